/*
 * Builds one bitmap file for each supported combination of depth, header kind, compression and row
 * order, along with the picture it should decode to. BmpSampleTable walks the combinations,
 * Supported drops those that can't be expressed, and Encode fills in palette, masks and pixel data
 * before WriteBmp turns the record into bytes. Stored data and expected colours come from the same
 * per-pixel function, so the two stay in step. IndexedBmp is the shorter way in, for pixel data
 * the caller has already laid out.
 */
#include "tests/support/bmp_samples.h"

namespace {

constexpr int kWidth = 7;  // odd, so rows need padding at every depth
constexpr int kHeight = 5;

// Channels must be 0 to 255: nothing is masked, so a larger value would spill into the channel
// above. Bgr(1, 2, 3) is 0x010203, which stored low byte first gives blue, green, red.
std::uint32_t Bgr(std::uint32_t Red, std::uint32_t Green, std::uint32_t Blue) {
  return Red << 16 | Green << 8 | Blue;
}

std::string HeaderName(TBmpHeaderKind Kind) {
  switch (Kind) {
    case TBmpHeaderKind::Core: return "core";
    case TBmpHeaderKind::Info: return "info";
    case TBmpHeaderKind::V4: return "v4";
    case TBmpHeaderKind::V5: return "v5";
  }
  return "?";
}

std::string CompressionName(TBmpCompression Compression) {
  switch (Compression) {
    case TBmpCompression::Rgb: return "rgb";
    case TBmpCompression::Rle8: return "rle8";
    case TBmpCompression::Rle4: return "rle4";
    case TBmpCompression::BitFields: return "bitfields";
  }
  return "?";
}

// Masks used for bit-field samples: 5-6-5 for 16 bits, odd widths for 32.
std::array<std::uint32_t, 3> SampleMasks(int BitsPerPixel) {
  if (BitsPerPixel == 16) return {0xF800, 0x07E0, 0x001F};
  // Ten bits per channel, with the top two bits in no mask. Each channel is wider than a byte, so
  // decoding has to scale down.
  return {0x3FF00000, 0x000FFC00, 0x000003FF};
}

bool Supported(int Bpp, TBmpHeaderKind Header, TBmpCompression Compression, bool TopDown) {
  // A core header has no compression field and only 16 bits of height, so it can state neither
  // RLE, nor masks, nor a negative height.
  if (Header == TBmpHeaderKind::Core && (Compression != TBmpCompression::Rgb || TopDown))
    return false;
  switch (Compression) {
    case TBmpCompression::Rgb: return true;
    case TBmpCompression::Rle8: return Bpp == 8;
    case TBmpCompression::Rle4: return Bpp == 4;
    case TBmpCompression::BitFields: return Bpp == 16 || Bpp == 32;
  }
  return false;
}

// Fills File.Pixels and Expected for one combination.
void Encode(TBmpSample& Sample, TBmpFile& File) {
  const int Bpp = Sample.BitsPerPixel;
  const bool Rle =
      Sample.Compression == TBmpCompression::Rle8 || Sample.Compression == TBmpCompression::Rle4;
  TPixelValue Value;
  std::function<std::uint32_t(std::uint32_t)> Colour;
  if (Bpp <= 8) {
    const int Colours = 1 << Bpp;
    File.Palette = SamplePalette(Colours);
    // Runs of equal indices next to changing ones, for both kinds of RLE code.
    Value = [Colours](int X, int Y) {
      // At 8 bits, row 0 gives 0 0 0 1 1 1 2 and row 1 gives 0 1 2 4 5 6 8. The modulo keeps every
      // index inside the palette.
      return static_cast<std::uint32_t>((X / 3 + Y * X) % Colours);
    };
    Colour = [Palette = File.Palette](std::uint32_t V) { return Palette[V]; };
  } else if (Bpp == 24) {
    // With X up to 6 and Y up to 4 the channels reach at most 216, 240 and 255, so none overflows.
    Value = [](int X, int Y) { return Bgr(X * 36, Y * 60, 255 - X * Y); };
    Colour = [](std::uint32_t V) { return V; };
  } else {
    // The layouts implied when a file carries no masks: 5-5-5 for 16 bits, a byte per channel for
    // 32. File.Masks stays empty for them.
    std::array<std::uint32_t, 3> Masks = {0x7C00, 0x03E0, 0x001F};
    if (Bpp == 32) Masks = {0xFF0000, 0x00FF00, 0x0000FF};
    if (Sample.Compression == TBmpCompression::BitFields) {
      Masks = SampleMasks(Bpp);
      File.Masks = Masks;
    }
    Value = [Bpp](int X, int Y) {
      const auto U = static_cast<std::uint32_t>(X), V = static_cast<std::uint32_t>(Y);
      // The last term sets the top two bits to X modulo 4, so 32-bit pixels also carry bits
      // outside the masks, which decoding must ignore.
      return (U * 0x2F1B3u + V * 0x1D3A5F7u + 0x40000000u * U) &
             (Bpp == 16 ? 0xFFFFu : 0xFFFFFFFFu);
    };
    Colour = [Masks](std::uint32_t V) {
      return Bgr(ScaleMasked(V, Masks[0]), ScaleMasked(V, Masks[1]), ScaleMasked(V, Masks[2]));
    };
  }
  File.Pixels = Rle ? EncodeRle(Bpp == 4, kWidth, kHeight, Sample.TopDown, Value)
                    : EncodeRows(Bpp, kWidth, kHeight, Sample.TopDown, Value);
  // Y counts from the top here whatever the stored order; the encoders alone do the flipping.
  for (int Y = 0; Y < kHeight; ++Y)
    for (int X = 0; X < kWidth; ++X) Sample.Expected.push_back(Colour(Value(X, Y)));
}

}  // namespace

// Entry 0 is (13, 200, 255) and entry 1 is (110, 253, 226). As 97 is odd, the red values alone
// differ for up to 256 entries.
std::vector<std::uint32_t> SamplePalette(int Count) {
  std::vector<std::uint32_t> Palette;
  for (int I = 0; I < Count; ++I)
    Palette.push_back(Bgr((I * 97 + 13) & 0xFF, (I * 53 + 200) & 0xFF, (255 - I * 29) & 0xFF));
  return Palette;
}

std::vector<std::uint8_t> IndexedBmp(int Bpp, TBmpCompression Compression, int Width, int Height,
                                     std::vector<std::uint8_t> Pixels) {
  TBmpFile File;
  File.Width = Width;
  File.Height = Height;
  File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
  File.Compression = Compression;
  File.Palette = SamplePalette(1 << Bpp);
  File.Pixels = std::move(Pixels);
  return WriteBmp(File);
}

// Gives 46 samples: 30 uncompressed, 4 in RLE8, 4 in RLE4 and 8 with bit fields.
std::vector<TBmpSample> BmpSampleTable() {
  std::vector<TBmpSample> Samples;
  for (int Bpp : {1, 4, 8, 16, 24, 32})
    for (TBmpHeaderKind Header : {TBmpHeaderKind::Core, TBmpHeaderKind::Info, TBmpHeaderKind::V5})
      for (TBmpCompression Compression : {TBmpCompression::Rgb, TBmpCompression::Rle8,
                                          TBmpCompression::Rle4, TBmpCompression::BitFields})
        for (bool TopDown : {false, true}) {
          if (!Supported(Bpp, Header, Compression, TopDown)) continue;
          TBmpSample Sample{std::to_string(Bpp) + "bpp_" + HeaderName(Header) + "_" +
                                CompressionName(Compression) + (TopDown ? "_topdown" : "_bottomup"),
                            Bpp,
                            Header,
                            Compression,
                            TopDown,
                            kWidth,
                            kHeight,
                            {},
                            {}};
          TBmpFile File;
          File.Header = Header;
          File.Width = kWidth;
          File.Height = TopDown ? -kHeight : kHeight;
          File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
          File.Compression = Compression;
          // Has to come before WriteBmp, which reads the palette, masks and pixels set here.
          Encode(Sample, File);
          Sample.File = WriteBmp(File);
          Samples.push_back(std::move(Sample));
        }
  return Samples;
}
