// The read-only file on every platform: what exists, what cannot be opened,
// its count of system reads, and a file that shrinks while it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "tests/support/image_test_support.h"

namespace {

TEST(FileExists, TrueForFilesOnly) {
  TTempDir Dir;
  const std::string File = Dir.Write("a.bmp", {1, 2, 3});
  std::filesystem::create_directories(Dir.Path("folder.bmp"));
  EXPECT_TRUE(FileExists(File));
  EXPECT_FALSE(FileExists(Dir.Path("folder.bmp")));
  EXPECT_FALSE(FileExists(Dir.Path("missing.bmp")));
  EXPECT_FALSE(FileExists(""));
}

TEST(ReadOnlyFile, MissingPathsAndFoldersCannotBeOpened) {
  TTempDir Dir;
  std::filesystem::create_directories(Dir.Path("folder.bmp"));
  for (const std::string& Name : {Dir.Path("missing.bmp"), Dir.Path("folder.bmp")}) {
    SCOPED_TRACE(Name);
    ExpectImageError([&] { TReadOnlyFile File(Name); }, "Cannot open file " + Name);
  }
}

// Each read goes to the system once, and none goes there for data known to
// be at their end.
TEST(ReadOnlyFile, CountsItsSystemReadsAndMakesNoneAtTheEnd) {
  TTempDir Dir;
  TReadOnlyFile File(Dir.Write("a.bmp", {1, 2, 3, 4, 5}));
  EXPECT_EQ(File.SystemReads(), 0u);
  unsigned char Bytes[8] = {};
  EXPECT_EQ(File.Read(Bytes, 2), 2u);
  EXPECT_EQ(File.SystemReads(), 1u);
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 3u);  // from the block read ahead
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 0u);
  EXPECT_EQ(File.SystemReads(), 1u);
}

// Windows shuts writers out while the file is open; elsewhere another
// program may cut it short under the reader.
#ifndef _WIN32
TEST(ReadOnlyFile, AFileCutShortWhileOpenEndsWhereItNowEnds) {
  TTempDir Dir;
  const std::string Name = Dir.Write("a.bmp", {1, 2, 3, 4, 5});
  TReadOnlyFile File(Name);
  std::filesystem::resize_file(Name, 2);
  unsigned char Bytes[5] = {};
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 2u);
  EXPECT_EQ(Bytes[0], 1);
  EXPECT_EQ(Bytes[1], 2);
  EXPECT_EQ(File.Remaining(), 0u);
  EXPECT_EQ(File.Read(Bytes, sizeof Bytes), 0u);
}
#endif

}  // namespace
