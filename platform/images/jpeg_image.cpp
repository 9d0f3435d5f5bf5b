#include "platform/images/jpeg_image.h"

#include <algorithm>

#include "platform/images/image_bytes.h"
#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "platform/images/jpeg/jpeg_decompressor.h"

namespace {

constexpr int kReducedColours = 236;

enum class TJpegOutput : std::uint8_t { NativeDepth, As32Bit };

void ChooseOutput(jpeg_decompress_struct& Info, bool ReduceColours, TJpegOutput Output) {
  Info.scale_num = 1;
  Info.scale_denom = 1;
  Info.dct_method = JDCT_ISLOW;
  Info.do_block_smoothing = TRUE;
  if (Info.num_components == 1 || ReduceColours) {
    Info.quantize_colors = TRUE;
    Info.desired_number_of_colors = kReducedColours;
    if (Info.num_components != 1) Info.out_color_space = JCS_RGB;
  } else {
    Info.out_color_space = Output == TJpegOutput::As32Bit ? JCS_EXT_BGRX : JCS_EXT_BGR;
  }
}

// The quantizer's colour map as a palette: one grey channel or red, green, blue.
TPalette PaletteOf(const jpeg_decompress_struct& Info) {
  TPalette Palette{};
  if (!Info.quantize_colors) return Palette;
  const int Colours = std::min(Info.actual_number_of_colors, 256);
  for (int I = 0; I < Colours; ++I) {
    const std::uint32_t Red = Info.colormap[0][I];
    const std::uint32_t Green = Info.out_color_components == 3 ? Info.colormap[1][I] : Red;
    const std::uint32_t Blue = Info.out_color_components == 3 ? Info.colormap[2][I] : Red;
    Palette[static_cast<std::size_t>(I)] = Blue | Green << 8 | Red << 16;
  }
  return Palette;
}

// What both outputs share: the header, the output settings, rows for the
// picture (with room for 32 bits, so widening needs no second picture) and
// the start of decompression.
TPixelRows StartDecoding(TJpegDecompressor& Jpeg, bool ReduceColours, TJpegOutput Output) {
  auto& Info = Jpeg.Info();
  Jpeg.ReadHeader();
  ChooseOutput(Info, ReduceColours, Output);
  Jpeg.CalcOutputDimensions();
  const int Depth = Info.output_components * 8;
  TPixelRows Rows(Info.output_width, Info.output_height, Depth, TRowOrder::BottomUp, 32);
  Jpeg.Start();
  return Rows;
}

// Row 0 is the top row; rows are stored bottom-up.
std::ptrdiff_t TopDownPitch(const TPixelRows& Rows) {
  return -static_cast<std::ptrdiff_t>(Rows.Stride());
}

}  // namespace

void TJPEGImage::LoadFromFile(const std::string& FileName) {
  TReadOnlyFile File(FileName);
  LoadFromStream(File);
}

void TJPEGImage::LoadFromStream(TByteSource& Source) {
  const std::uint64_t Size = Source.Remaining();
  if (Size > TPixelRows::MaxPictureBytes()) RaiseImageError(kImageTooLarge);
  auto Data = AllocateImageBytes(static_cast<std::size_t>(Size));
  ReadExact(Source, Data.get(), static_cast<std::size_t>(Size));
  TJpegDecompressor Jpeg(Data.get(), static_cast<std::size_t>(Size));
  Jpeg.ReadHeader();
  FWidth = static_cast<std::int32_t>(Jpeg.Info().image_width);
  FHeight = static_cast<std::int32_t>(Jpeg.Info().image_height);
  FData = std::move(Data);
  FSize = static_cast<std::size_t>(Size);
}

TPicture TJPEGImage::Decode() const {
  TJpegDecompressor Jpeg(FData.get(), FSize);
  TPixelRows Rows = StartDecoding(Jpeg, FReduceColours, TJpegOutput::NativeDepth);
  // The colour map goes with libjpeg's memory when the image is finished.
  const TPalette Palette = PaletteOf(Jpeg.Info());
  if (Rows.Height() > 0) Jpeg.ReadRows(Rows.Row(0), TopDownPitch(Rows));
  return TPicture{.Rows = std::move(Rows), .Palette = Palette};
}

TPicture TJPEGImage::DecodeAs32Bit() const {
  // Colour comes out as blue, green, red, X words, final as libjpeg writes
  // them; palette rows are widened through the palette in place as soon as
  // they arrive, while they are hot.
  TJpegDecompressor Jpeg(FData.get(), FSize);
  TPixelRows Rows = StartDecoding(Jpeg, FReduceColours, TJpegOutput::As32Bit);
  const bool Quantized = Jpeg.Info().quantize_colors;
  const TPalette Palette = PaletteOf(Jpeg.Info());
  const auto Widen = [&](JDIMENSION First, JDIMENSION Count) {
    if (!Quantized) return;
    for (JDIMENSION Y = First; Y < First + Count; ++Y)
      ExpandIndexedRowInPlace(Rows.Row(static_cast<std::int32_t>(Y)), Rows.Width(), Palette);
  };
  if (Rows.Height() > 0) Jpeg.ReadRows(Rows.Row(0), TopDownPitch(Rows), Widen);
  Rows.SetBitsPerPixel(32);
  return TPicture{.Rows = std::move(Rows)};
}
