// The read-only file on Windows: its share mode, and UTF-8 names.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "tests/support/image_test_support.h"

namespace {

// Checks how TReadOnlyFile shares a file with other handles and how it treats UTF-8 names, using
// real files in a temporary folder. Plain Win32 handles play the other program: OpenForTest opens
// an existing file with a chosen access and share mode, and a refusal comes back as
// INVALID_HANDLE_VALUE. The order of opening matters in each sharing test, because Windows checks
// a new handle against those already open.
HANDLE OpenForTest(const std::string& Name, DWORD Access, DWORD Share) {
  return CreateFileA(Name.c_str(), Access, Share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(ReadOnlyFile, OtherReadersAreAllowedWritersShutOut) {
  TTempDir Dir;
  const std::string Name = Dir.Write("a.bmp", {1, 2, 3, 4, 5});
  TReadOnlyFile File(Name);
  HANDLE Reader = OpenForTest(Name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(Reader, INVALID_HANDLE_VALUE);
  CloseHandle(Reader);
  // This handle offers to share both reading and writing, so a refusal can only come from the
  // share mode that File holds.
  HANDLE Writer = OpenForTest(Name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(Writer, INVALID_HANDLE_VALUE);
  if (Writer != INVALID_HANDLE_VALUE) CloseHandle(Writer);
  EXPECT_EQ(File.Remaining(), 5u);
  unsigned char Bytes[8];
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 5u);
  EXPECT_EQ(File.Remaining(), 0u);
}

TEST(ReadOnlyFile, WritersMayOpenTheFileOnceItIsClosed) {
  TTempDir Dir;
  const std::string Name = Dir.Write("a.bmp", {1, 2, 3});
  { TReadOnlyFile File(Name); }
  // Share mode 0 asks for the file exclusively, so a handle left open by TReadOnlyFile would make
  // this fail.
  HANDLE Writer = OpenForTest(Name, GENERIC_WRITE, 0);
  EXPECT_NE(Writer, INVALID_HANDLE_VALUE);
  if (Writer != INVALID_HANDLE_VALUE) CloseHandle(Writer);
}

TEST(ReadOnlyFile, AFileHeldByAWriterCannotBeOpened) {
  TTempDir Dir;
  const std::string Name = Dir.Write("held.bmp", {1});
  // The writer lets others read, so the refusal below comes from TReadOnlyFile not accepting a
  // writer beside it.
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
  ASSERT_NE(File, INVALID_HANDLE_VALUE);
  const char Byte = 1;
  DWORD Written = 0;
  EXPECT_TRUE(WriteFile(File, &Byte, 1, &Written, nullptr));
  // Opened with share mode 0, the file could not be opened by the test until this handle is
  // closed.
  CloseHandle(File);
}

// A byte that is not UTF-8 would stand as U+FFFD: the name must not reach
// the file that really has U+FFFD there.
TEST(ReadOnlyFile, ANameThatIsNotUtf8OpensNoFile) {
  TTempDir Dir;
  const std::string Folder = Dir.Path("");
  WriteWideNamedFile(std::filesystem::path(Folder) / L"a\uFFFD.bmp");
  const std::string Utf8Name = Folder + "a\xEF\xBF\xBD.bmp";
  EXPECT_TRUE(FileExists(Utf8Name));
  EXPECT_EQ(TReadOnlyFile(Utf8Name).Remaining(), 1u);

  // The byte 0xFF occurs nowhere in UTF-8. A lenient conversion would turn it into U+FFFD and find
  // the file made above.
  const std::string NotUtf8 = Folder + "a\xFF.bmp";
  EXPECT_FALSE(FileExists(NotUtf8));
  ExpectImageError([&] { TReadOnlyFile File(NotUtf8); }, "Cannot open file " + NotUtf8);
}

}  // namespace
