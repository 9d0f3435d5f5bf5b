// Extension rule, ASCII lower-casing, existence test and the read-only open.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/images/image_error.h"
#include "platform/images/io/file_names.h"
#include "platform/images/io/read_only_file.h"
#include "tests/support/image_test_support.h"

namespace {

TEST(ExtractFileExt, RunsFromTheLastDotUnlessABackslashOrColonFollows) {
  // The last dot counts only if no backslash or colon comes after it: "a.b:c" has none, while in
  // "a.b\c.bmp" the second dot follows the backslash and wins. The dot itself belongs to the
  // result.
  const std::pair<const char*, const char*> Cases[] = {
      {"photo.jpg", ".jpg"},
      {"PHOTO.JPG", ".JPG"},
      {"archive.tar.gz", ".gz"},
      {"picture", ""},
      {"", ""},
      {".", "."},
      {"name.", "."},
      {"./images.jpg/picture", ".jpg/picture"},  // "/" does not end it
      {"dir.jpg\\picture", ""},
      {"C:picture", ""},
      {"a.b:c", ""},
      {"a.b\\c.bmp", ".bmp"},
  };
  for (const auto& [Name, Extension] : Cases) EXPECT_EQ(ExtractFileExt(Name), Extension) << Name;
}

TEST(LowerCaseAscii, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(LowerCaseAscii(".JPG"), ".jpg");
  // The characters @ [ ` { stand directly before and after A-Z and a-z in ASCII, so a range one
  // too wide would change them.
  EXPECT_EQ(LowerCaseAscii("AZaz@[`{09"), "azaz@[`{09");
  EXPECT_EQ(LowerCaseAscii("\xC3\x89.J\xC4\xB0PG"), "\xC3\x89.j\xC4\xB0pg");  // É and İ stay
}

TEST(FileExists, TrueForFilesOnly) {
  TTempDir Dir;
  const std::string File = Dir.Write("a.bmp", {1, 2, 3});
  // A folder with a bitmap's extension shows that the name alone doesn't make it a file.
  std::filesystem::create_directories(Dir.Path("folder.bmp"));
  EXPECT_TRUE(FileExists(File));
  EXPECT_FALSE(FileExists(Dir.Path("folder.bmp")));
  EXPECT_FALSE(FileExists(Dir.Path("missing.bmp")));
  EXPECT_FALSE(FileExists(""));
}

// Never creates a file. Failure is INVALID_HANDLE_VALUE, not null, and the caller closes the
// handle.
HANDLE OpenForTest(const std::string& Name, DWORD Access, DWORD Share) {
  return CreateFileA(Name.c_str(), Access, Share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(ReadOnlyFile, OtherReadersAreAllowedWritersShutOut) {
  TTempDir Dir;
  const std::string Name = Dir.Write("a.bmp", {1, 2, 3, 4, 5});
  TReadOnlyFile File(Name);
  // Both opens share reading and writing themselves, so only the sharing granted by File decides
  // which succeeds. File must stay open throughout.
  HANDLE Reader = OpenForTest(Name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(Reader, INVALID_HANDLE_VALUE);
  CloseHandle(Reader);
  HANDLE Writer = OpenForTest(Name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(Writer, INVALID_HANDLE_VALUE);
  if (Writer != INVALID_HANDLE_VALUE) CloseHandle(Writer);
  EXPECT_EQ(File.Remaining(), 5u);
  unsigned char Bytes[8];
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 5u);
  EXPECT_EQ(File.Remaining(), 0u);
}

TEST(ReadOnlyFile, AFileHeldByAWriterCannotBeOpened) {
  TTempDir Dir;
  const std::string Name = Dir.Write("held.bmp", {1});
  // This writer lets others read. The open below still fails, because TReadOnlyFile won't share
  // with a writer that is already there.
  HANDLE Writer = OpenForTest(Name, GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(Writer, INVALID_HANDLE_VALUE);
  ExpectImageError([&] { TReadOnlyFile File(Name); }, "Cannot open file " + Name);
  CloseHandle(Writer);
  ExpectImageError([&] { TReadOnlyFile File(Dir.Path("missing.bmp")); },
                   "Cannot open file " + Dir.Path("missing.bmp"));
}

// Creates a file of one byte under a UTF-16 name.
void WriteWideNamedFile(const std::filesystem::path& Name) {
  HANDLE File = CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_NE(File, INVALID_HANDLE_VALUE);
  const char Byte = 1;
  DWORD Written = 0;
  EXPECT_TRUE(WriteFile(File, &Byte, 1, &Written, nullptr));
  CloseHandle(File);
}

// A byte that is not UTF-8 would stand as U+FFFD: the name must not reach
// the file that really has U+FFFD there.
TEST(ReadOnlyFile, ANameThatIsNotUtf8OpensNoFile) {
  TTempDir Dir;
  const std::string Folder = Dir.Path("");
  WriteWideNamedFile(std::filesystem::path(Folder) / L"a\uFFFD.bmp");
  // EF BF BD is U+FFFD in UTF-8. The name is appended without a separator, so Folder has to end in
  // one.
  const std::string Utf8Name = Folder + "a\xEF\xBF\xBD.bmp";
  // Proves first that the file can be reached by its proper name; otherwise the refusals below
  // would mean nothing.
  EXPECT_TRUE(FileExists(Utf8Name));
  EXPECT_EQ(TReadOnlyFile(Utf8Name).Remaining(), 1u);

  // The byte FF never occurs in UTF-8. A lenient conversion would turn it into U+FFFD and open the
  // file created above.
  const std::string NotUtf8 = Folder + "a\xFF.bmp";
  EXPECT_FALSE(FileExists(NotUtf8));
  ExpectImageError([&] { TReadOnlyFile File(NotUtf8); }, "Cannot open file " + NotUtf8);
}

}  // namespace
