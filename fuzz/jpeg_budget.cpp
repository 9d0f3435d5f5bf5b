#include "fuzz/jpeg_budget.h"

#include "fuzz/fuzz_checks.h"
#include "platform/images/image_error.h"
#include "platform/images/jpeg/jpeg_decompressor.h"

namespace {

// libjpeg's strips of rows (input, upsampled, colour-converted, dithering
// errors), per pixel of width: measured on the widest files at under 100.
constexpr std::int64_t kStripBytesPerColumn = 160;
// Each row of a whole-image array is reached through a pointer.
constexpr std::int64_t kRowPointerBytes = sizeof(void*);

std::int64_t RoundUp(std::int64_t Value, std::int64_t Step) {
  return (Value + Step - 1) / Step * Step;
}

// Coefficients of every block, kept for a file of several scans.
std::int64_t CoefficientBytes(const jpeg_decompress_struct& Info) {
  std::int64_t Bytes = 0;
  for (int C = 0; C < Info.num_components; ++C) {
    const jpeg_component_info& Component = Info.comp_info[C];
    const std::int64_t BlockRows = RoundUp(Component.height_in_blocks, Component.v_samp_factor);
    Bytes += BlockRows * (RoundUp(Component.width_in_blocks, Component.h_samp_factor) *
                              static_cast<std::int64_t>(sizeof(JBLOCK)) +
                          kRowPointerBytes);
  }
  return Bytes;
}

std::int64_t BudgetFromHeader(TJpegDecompressor& Jpeg, bool ReduceColours) {
  const jpeg_decompress_struct& Info = Jpeg.Info();
  const std::int64_t Width = Info.image_width, Height = Info.image_height;
  const std::int64_t Picture = DeclaredPictureBytes(Width, Height);
  if (Picture == 0) return kHeapSlackBytes;
  const bool TwoPassReduction = ReduceColours && Info.num_components == 3;
  const std::int64_t Coefficients = Jpeg.HasMultipleScans() ? CoefficientBytes(Info) : 0;
  // The reduced picture is buffered whole, three bytes a pixel, each row
  // rounded up to 64 bytes and pointed to, the height to whole rows of blocks.
  const std::int64_t Reduction =
      TwoPassReduction ? (RoundUp(Width * 3, 64) + kRowPointerBytes) * RoundUp(Height, 32) : 0;
  return Picture + Coefficients + Reduction + kStripBytesPerColumn * Width + kHeapSlackBytes;
}

}  // namespace

std::int64_t JpegDecodeBudget(const std::uint8_t* Data, std::size_t Size, bool ReduceColours) {
  try {
    TJpegDecompressor Jpeg(Data, Size);
    Jpeg.ReadHeader();
    return BudgetFromHeader(Jpeg, ReduceColours);
  } catch (const TImageError&) {
    return kHeapSlackBytes;
  }
}
