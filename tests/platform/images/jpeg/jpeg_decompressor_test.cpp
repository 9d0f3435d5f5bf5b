// The decompressor's view of the file after its header: whether it comes in
// several scans, which tells the fuzzers' budget to count libjpeg's
// coefficients of the whole image.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/images/jpeg/jpeg_decompressor.h"
#include "tests/support/jpeg_writer.h"

namespace {

TEST(JpegDecompressor, KnowsWhetherTheFileComesInSeveralScans) {
  for (const int Components : {1, 3}) {
    for (const bool Progressive : {false, true}) {
      SCOPED_TRACE(testing::Message() << Components << " components"
                                      << (Progressive ? ", progressive" : ", baseline"));
      const std::vector<std::uint8_t> File =
          WriteJpeg({.Components = Components, .Progressive = Progressive}, JpegTestPixel);
      TJpegDecompressor Jpeg(File.data(), File.size());
      Jpeg.ReadHeader();
      EXPECT_EQ(Jpeg.HasMultipleScans(), Progressive);
    }
  }
}

}  // namespace
