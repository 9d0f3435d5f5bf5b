// The buffered source: the same bytes as reading the data directly, in few
// reads of the underlying data; and a bitmap file read in a handful of
// system calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/images/bitmap.h"
#include "platform/images/io/buffered_source.h"
#include "platform/images/io/read_only_file.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/image_test_support.h"

namespace {

// A buffered source over memory that counts its reads of the memory.
class TCountingSource : public TBufferedSource {
 public:
  // Keeps a reference, not a copy, so the vector must outlive the source. The base class gets the
  // full size up front and knows from it how much remains.
  explicit TCountingSource(const std::vector<std::uint8_t>& Data)
      : TBufferedSource(Data.size()), FData(Data) {}
  std::size_t Reads() const { return FReads; }
  std::size_t LargestRead() const { return FLargest; }

 protected:
  // Stands in for the system read. FPosition never passes the end of the data, so the subtraction
  // can't wrap, and a request beyond the end is answered short.
  std::size_t ReadUnbuffered(void* Buffer, std::size_t Count) override {
    ++FReads;
    // Records what was asked for, not what was delivered, so a request past the end shows up even
    // though it is served short.
    FLargest = std::max(FLargest, Count);
    const std::size_t Taken = std::min(Count, FData.size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, Taken);
    FPosition += Taken;
    return Taken;
  }

 private:
  const std::vector<std::uint8_t>& FData;
  std::size_t FPosition = 0;
  std::size_t FReads = 0;
  std::size_t FLargest = 0;
};

// I * 31 alone repeats every 256 bytes, and a block given twice or out of order could go
// unnoticed. The I / 251 term shifts the pattern: byte 0 is 0, byte 256 is 1.
std::vector<std::uint8_t> CountingBytes(std::size_t Size) {
  std::vector<std::uint8_t> Data(Size);
  for (std::size_t I = 0; I < Size; ++I) Data[I] = static_cast<std::uint8_t>(I * 31 + I / 251);
  return Data;
}

TEST(BufferedSource, GivesTheBytesInOrderWhateverTheRequestSizes) {
  constexpr std::size_t kBlock = TBufferedSource::kBlockBytes;
  // The 123 extra bytes leave a partial block at the end, where a short read is legitimate.
  const auto Data = CountingBytes(5 * kBlock + 123);
  struct TCase {
    const char* Name;
    std::vector<std::size_t> Requests;  // repeated until the data end
  };
  const TCase Cases[] = {
      {.Name = "small", .Requests = {1, 3, 14, 40, 1024}},
      {.Name = "a block exactly", .Requests = {kBlock}},
      {.Name = "small then large", .Requests = {7, 3 * kBlock + 5}},
      {.Name = "just under a block", .Requests = {kBlock - 1, 2}},
      {.Name = "all at once", .Requests = {Data.size()}},
      {.Name = "beyond the end", .Requests = {Data.size() + 1000}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TCountingSource Source(Data);
    std::vector<std::uint8_t> Out(Data.size() + 2000);
    std::size_t Done = 0;
    for (std::size_t I = 0; Source.Remaining() > 0; ++I) {
      EXPECT_EQ(Source.Remaining(), Data.size() - Done);
      // Limits the request to the room left in Out. The 2000 spare bytes let the case that asks
      // for 1000 too many go through unshortened.
      const std::size_t Want = std::min(Case.Requests[I % Case.Requests.size()], Out.size() - Done);
      const std::size_t Got = Source.Read(Out.data() + Done, Want);
      // Stops the test at once: a read that gave nothing while bytes remain would loop forever.
      ASSERT_GT(Got, 0u);
      // Short only at the end of the data.
      EXPECT_EQ(Got, std::min(Want, Data.size() - Done));
      Done += Got;
    }
    // Aimed at the start of Out on purpose: bytes wrongly delivered after the end would spoil the
    // comparison below.
    EXPECT_EQ(Source.Read(Out.data(), 10), 0u);
    Out.resize(Done);
    EXPECT_EQ(Out, Data);
    // Every read but the last asks a whole block or more: none is wasted.
    EXPECT_LE(Source.Reads(), Data.size() / kBlock + 2);
  }
}

TEST(BufferedSource, LargeRequestsGoStraightToTheCaller) {
  const auto Data = CountingBytes(3 * TBufferedSource::kBlockBytes);
  TCountingSource Source(Data);
  std::vector<std::uint8_t> Out(Data.size());
  EXPECT_EQ(Source.Read(Out.data(), Out.size()), Out.size());
  // One read for three blocks shows that the request was not split into block-sized pieces.
  EXPECT_EQ(Source.Reads(), 1u);
  EXPECT_EQ(Out, Data);
}

TEST(BufferedSource, NeverAsksBeyondTheEndOfTheData) {
  const auto Data = CountingBytes(1000);
  TCountingSource Source(Data);
  std::uint8_t Byte = 0;
  // The last call, which returns 0, must not reach the memory again, or the count below would be
  // 2. Asking for a full block instead of the 1000 bytes left would show in LargestRead.
  while (Source.Read(&Byte, 1) == 1) {
  }
  EXPECT_EQ(Source.Reads(), 1u);
  EXPECT_EQ(Source.LargestRead(), Data.size());
}

// A 256-colour bitmap, as the texture loader reads it, through each source.
TEST(FileReads, APaletteBitmapTakesAHandfulOfSystemReads) {
  const auto Bytes = IndexedBmp(8, TBmpCompression::Rgb, 100, 100,
                                EncodeRows(8, 100, 100, false, [](int X, int Y) {
                                  return static_cast<std::uint32_t>(X + Y) & 0xFF;
                                }));
  TTempDir Dir;
  const std::string FileName = Dir.Write("palette.bmp", Bytes);

  TBitmap FromFile;
  TReadOnlyFile Source(FileName);
  FromFile.LoadFromStream(Source);
  // The 100 rows alone are 10,000 bytes, so reading the headers, the palette and each row
  // separately would go far over this limit.
  EXPECT_LE(Source.SystemReads(), 2u);
  EXPECT_EQ(Source.Remaining(), 0u);

  TBitmap FromMemory = BitmapFromBytes(Bytes);
  EXPECT_EQ(PixelsOf(FromFile), PixelsOf(FromMemory));
}

TEST(FileReads, LargeFilesTakeOneSystemReadPerBlock) {
  TBmpFile File;
  File.Width = 1000;
  File.Height = 300;
  File.BitsPerPixel = 24;
  File.Pixels = EncodeRows(24, 1000, 300, false, [](int X, int Y) {
    // A row spans at most 2997, less than the step of 5000 between rows, so no two pixels are
    // alike and a misplaced block changes the picture.
    return static_cast<std::uint32_t>(X * 3 + Y * 5000);
  });
  const auto Bytes = WriteBmp(File);
  TTempDir Dir;
  TBitmap Bitmap;
  TReadOnlyFile Source(Dir.Write("large.bmp", Bytes));
  Bitmap.LoadFromStream(Source);
  // The file is 900,054 bytes: 300 rows of 3000 without padding, and 54 of headers. The 2 allows
  // for a partial block and one extra read.
  EXPECT_LE(Source.SystemReads(), Bytes.size() / TBufferedSource::kBlockBytes + 2);
  TBitmap FromMemory = BitmapFromBytes(Bytes);
  EXPECT_EQ(PixelsOf(Bitmap), PixelsOf(FromMemory));
}

}  // namespace
