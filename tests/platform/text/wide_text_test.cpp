// UTF-8 to UTF-16: valid text exactly, other bytes as U+FFFD and said so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/text/wide_text.h"
#include "tests/platform/text/windows_utf8_rules.h"

namespace {

struct TWideTextCase {
  const char* Utf8;
  const wchar_t* Text;
  bool Exact;
};

// clang-format off
const TWideTextCase WideTextCases[] = {
    {.Utf8 = "",                     .Text = L"",                   .Exact = true},
    {.Utf8 = "a",                    .Text = L"a",                  .Exact = true},   // one UTF-16 unit
    {.Utf8 = "back.bmp",             .Text = L"back.bmp",           .Exact = true},
    {.Utf8 = "caf\xC3\xA9",          .Text = L"caf\u00E9",          .Exact = true},
    {.Utf8 = "\xE2\x82\xAC 5",       .Text = L"\u20AC 5",           .Exact = true},
    {.Utf8 = "\xF0\x9D\x84\x9E",     .Text = L"\xD834\xDD1E",       .Exact = true},   // a surrogate pair
    {.Utf8 = "a\xEF\xBF\xBD.bmp",    .Text = L"a\uFFFD.bmp",        .Exact = true},   // a real U+FFFD
    {.Utf8 = "a\xFF.bmp",            .Text = L"a\uFFFD.bmp",        .Exact = false},
    {.Utf8 = "a\xC3",                .Text = L"a\uFFFD",            .Exact = false},  // cut short
    {.Utf8 = "\xC0\xAF",             .Text = L"\uFFFD\uFFFD",       .Exact = false},  // "/" too long
};
// clang-format on

void ExpectEachCaseConverts() {
  for (const TWideTextCase& Case : WideTextCases) {
    const TWideText Wide = WideFromUtf8(Case.Utf8);
    EXPECT_EQ(Wide.Text, Case.Text) << Case.Utf8;
    EXPECT_EQ(Wide.Exact, Case.Exact) << Case.Utf8;
  }
}

TEST(WideFromUtf8, ConvertsUtf8AndMarksTheBytesItReplaced) { ExpectEachCaseConverts(); }

// Wine takes flags for UTF-8 that Windows refuses: under Windows' rule the
// texts convert all the same, none comes out empty there.
TEST(WideFromUtf8, AsksWithTheFlagsWindowsTakesForUtf8) {
  const TWindowsUtf8Rules Rules;
  ASSERT_TRUE(Rules.InPlace());
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  ExpectEachCaseConverts();
}

// How many U+FFFD stand for it differs between systems; none lets the
// surrogate through.
TEST(WideFromUtf8, AnEncodedSurrogateBecomesReplacementCharacters) {
  const TWideText Wide = WideFromUtf8("\xED\xA0\x80");
  EXPECT_FALSE(Wide.Exact);
  EXPECT_FALSE(Wide.Text.empty());
  EXPECT_THAT(Wide.Text, ::testing::Each(L'\uFFFD'));
}

// Win32 counts the bytes in an int: a longer text is refused without a byte
// read (the view here is longer than its buffer, so a read would show).
TEST(WideFromUtf8, ATextLongerThanWin32CountsIsRefused) {
  const char Bytes[] = "ab";
  const std::size_t Longest = static_cast<std::size_t>(std::numeric_limits<int>::max());
  const TWideText Wide = WideFromUtf8(std::string_view(Bytes, Longest + 1));
  EXPECT_TRUE(Wide.Text.empty());
  EXPECT_FALSE(Wide.Exact);
}

}  // namespace
