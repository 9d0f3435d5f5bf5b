// The memory source and the exact reads and skips over any source: what is
// handed out and what remains, and "Stream read error" when the data end
// first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/images/image_error.h"
#include "platform/images/io/byte_source.h"
#include "tests/support/image_test_support.h"

namespace {

TEST(MemorySource, HandsOutItsBytesInOrderAndCountsWhatRemains) {
  const std::vector<std::uint8_t> Data = {10, 11, 12, 13, 14};
  TMemorySource Source(Data.data(), Data.size());
  EXPECT_EQ(Source.Remaining(), 5u);
  std::uint8_t Bytes[8] = {};
  EXPECT_EQ(Source.Read(Bytes, 2), 2u);
  EXPECT_EQ(Bytes[0], 10);
  EXPECT_EQ(Bytes[1], 11);
  EXPECT_EQ(Source.Remaining(), 3u);
  EXPECT_EQ(Source.Read(Bytes, sizeof Bytes), 3u);  // only what is left
  EXPECT_EQ(Bytes[0], 12);
  EXPECT_EQ(Bytes[2], 14);
  EXPECT_EQ(Source.Remaining(), 0u);
  EXPECT_EQ(Source.Read(Bytes, sizeof Bytes), 0u);
}

TEST(ExactReads, TakeWhatTheyAskOrRaiseWhenTheDataEndFirst) {
  // More than one scratch buffer of skipping, so that a skip takes several reads.
  std::vector<std::uint8_t> Data(10000);
  for (std::size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<std::uint8_t>(I % 251);
  TMemorySource Source(Data.data(), Data.size());
  SkipExact(Source, 9000);
  EXPECT_EQ(Source.Remaining(), 1000u);
  std::uint8_t Bytes[4] = {};
  ReadExact(Source, Bytes, sizeof Bytes);
  EXPECT_EQ(Bytes[0], 9000 % 251);
  EXPECT_EQ(Bytes[3], 9003 % 251);
  ExpectImageError([&] { SkipExact(Source, 997); }, kStreamReadError);
  EXPECT_EQ(Source.Remaining(), 996u);  // a skip beyond the end takes nothing
  SkipExact(Source, 996);
  ExpectImageError([&] { ReadExact(Source, Bytes, 1); }, kStreamReadError);
  SkipExact(Source, 0);
}

}  // namespace
