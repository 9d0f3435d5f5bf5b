// The read-only file on every platform: what exists, what cannot be opened,
// its count of system reads, what it leaves open, and a file that shrinks
// while it is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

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

TEST(ReadOnlyFile, GivesSmallFilesByteForByte) {
  TTempDir Dir;
  for (const std::vector<std::uint8_t>& Bytes :
       {std::vector<std::uint8_t>{}, {7}, {1, 2, 3, 4, 5}}) {
    SCOPED_TRACE(Bytes.size());
    TReadOnlyFile File(Dir.Write("a.bmp", Bytes));
    EXPECT_EQ(File.Remaining(), Bytes.size());
    std::vector<std::uint8_t> Read(Bytes.size() + 4);
    Read.resize(File.Read(Read.data(), Read.size()));
    EXPECT_EQ(Read, Bytes);
    EXPECT_EQ(File.Remaining(), 0u);
    EXPECT_EQ(File.SystemReads(), Bytes.empty() ? 0u : 1u);
  }
}

#ifdef __linux__
std::size_t OpenDescriptors() {
  const std::filesystem::directory_iterator Fds("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(Fds), end(Fds)));
}

// Read or refused, a file leaves no descriptor open behind it.
TEST(ReadOnlyFile, LeavesNoDescriptorOpen) {
  TTempDir Dir;
  const std::string Name = Dir.Write("a.bmp", {1, 2, 3});
  std::filesystem::create_directories(Dir.Path("folder.bmp"));
  const std::size_t Before = OpenDescriptors();
  for (int I = 0; I < 3; ++I) {
    TReadOnlyFile File(Name);
    EXPECT_EQ(File.Remaining(), 3u);
  }
  for (int I = 0; I < 3; ++I) EXPECT_THROW(TReadOnlyFile File(Dir.Path("folder.bmp")), TImageError);
  EXPECT_EQ(OpenDescriptors(), Before);
}
#endif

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
