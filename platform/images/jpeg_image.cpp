#include "platform/images/jpeg_image.h"

#include <algorithm>

#include "platform/images/bitmap.h"
#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "platform/images/jpeg/jpeg_decompressor.h"
#include "platform/images/pixel_rows.h"

namespace {

constexpr int kReducedColours = 236;

void ChooseOutput(jpeg_decompress_struct& Info, bool ReduceColours) {
  Info.scale_num = 1;
  Info.scale_denom = 1;
  Info.dct_method = JDCT_ISLOW;
  Info.do_block_smoothing = TRUE;
  if (Info.num_components == 1 || ReduceColours) {
    Info.quantize_colors = TRUE;
    Info.desired_number_of_colors = kReducedColours;
    if (Info.num_components != 1) Info.out_color_space = JCS_RGB;
  } else {
    Info.out_color_space = JCS_EXT_BGR;
  }
}

// The quantizer's colour map as a palette: one grey channel or red, green, blue.
TPalette PaletteOf(const jpeg_decompress_struct& Info) {
  TPalette Palette{};
  const int Colours = std::min(Info.actual_number_of_colors, 256);
  for (int I = 0; I < Colours; ++I) {
    const std::uint32_t Red = Info.colormap[0][I];
    const std::uint32_t Green = Info.out_color_components == 3 ? Info.colormap[1][I] : Red;
    const std::uint32_t Blue = Info.out_color_components == 3 ? Info.colormap[2][I] : Red;
    Palette[static_cast<std::size_t>(I)] = Blue | Green << 8 | Red << 16;
  }
  return Palette;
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
  FComponents = Jpeg.Info().num_components;
  FData = std::move(Data);
  FSize = static_cast<std::size_t>(Size);
}

void TJPEGImage::DecodeInto(TBitmap& Bitmap) const {
  // 1. Header and output settings, 2. the bitmap's rows, 3. decoding
  // straight into them, bottom row last in memory.
  TJpegDecompressor Jpeg(FData.get(), FSize);
  auto& Info = Jpeg.Info();
  Jpeg.ReadHeader();
  ChooseOutput(Info, FReduceColours);
  Jpeg.CalcOutputDimensions();
  const int Depth = Info.quantize_colors ? 8 : 24;
  // Rows with room for 32 bits: the conversion that follows needs no second picture.
  TPixelRows Rows(Info.output_width, Info.output_height, Depth, TRowOrder::BottomUp, 32);
  Jpeg.Start();
  if (Rows.Height() > 0) Jpeg.ReadRows(Rows.Row(0), -static_cast<std::ptrdiff_t>(Rows.Stride()));
  Bitmap.TakePicture(std::move(Rows), Info.quantize_colors ? PaletteOf(Info) : TPalette{});
}

void TJPEGImage::DecodeInto32Bit(TBitmap& Bitmap) const {
  // As DecodeInto, but colour comes out as blue, green, red, X words, and
  // palette rows are widened through the palette as soon as they arrive.
  TJpegDecompressor Jpeg(FData.get(), FSize);
  auto& Info = Jpeg.Info();
  Jpeg.ReadHeader();
  ChooseOutput(Info, FReduceColours);
  const bool Quantized = Info.quantize_colors;
  if (!Quantized) Info.out_color_space = JCS_EXT_BGRX;
  Jpeg.CalcOutputDimensions();
  TPixelRows Rows(Info.output_width, Info.output_height, Quantized ? 8 : 32, TRowOrder::BottomUp,
                  32);
  Jpeg.Start();
  const TPalette Palette = Quantized ? PaletteOf(Info) : TPalette{};
  const auto Widen = [&](JDIMENSION First, JDIMENSION Count) {
    for (JDIMENSION Y = First; Y < First + Count; ++Y) {
      unsigned char* Row = Rows.Row(static_cast<std::int32_t>(Y));
      if (Quantized) ExpandIndexedRowInPlace(Row, 8, Rows.Width(), Palette);
      else ClearFourthBytes(Row, Rows.Width());
    }
  };
  if (Rows.Height() > 0)
    Jpeg.ReadRows(Rows.Row(0), -static_cast<std::ptrdiff_t>(Rows.Stride()), Widen);
  Rows.SetBitsPerPixel(32);
  Bitmap.TakePicture(std::move(Rows));
}
