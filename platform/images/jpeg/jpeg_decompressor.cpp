#include "platform/images/jpeg/jpeg_decompressor.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/images/image_error.h"
#include "platform/images/pixel_rows.h"

// libjpeg calls back through C function pointers. error_exit must not
// return: it jumps back into the guarded call that is running.
extern "C" {
static void JumpBack(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TJpegErrorManager*>(Info->err)->Jump, 1);
}
static void IgnoreMessage(j_common_ptr, int) {}
static void IgnoreOutput(j_common_ptr) {}
}

namespace {

// What a guarded call hands back: libjpeg's result, or nothing from its
// functions that have none.
template <typename TResult>
struct TGuardedResult {
  TResult Value{};
};
template <>
struct TGuardedResult<void> {};

// The frame that setjmp marks. A longjmp out of libjpeg skips the
// destructors of all that lies between: here only libjpeg's C code and the
// arguments copied into it, which the checks below keep free of
// destructors. Nothing else runs inside; the exception is raised only after
// the jump has landed.
template <typename TResult, typename... TParams>
bool CallArmed(TJpegErrorManager& Error, TGuardedResult<TResult>& Result,
               TResult (*Call)(TParams...), std::type_identity_t<TParams>... Args) {
  static_assert((std::is_trivially_destructible_v<TParams> && ...),
                "a jump out of libjpeg would skip the destructor of an argument");
  static_assert(std::is_trivially_destructible_v<TGuardedResult<TResult>>,
                "a jump out of libjpeg would skip the destructor of the result");
  if (setjmp(Error.Jump) != 0) return false;
  if constexpr (std::is_void_v<TResult>) Call(Args...);
  else Result.Value = Call(Args...);
  return true;
}

}  // namespace

template <typename TResult, typename... TParams>
TResult TJpegDecompressor::Guarded(TResult (*Call)(j_decompress_ptr, TParams...),
                                   std::type_identity_t<TParams>... Args) {
  TGuardedResult<TResult> Result;
  if (!CallArmed(FError, Result, Call, &FInfo, Args...)) RaiseJpegError(FError.Pub.msg_code);
  if constexpr (!std::is_void_v<TResult>) return Result.Value;
}

TJpegDecompressor::TJpegDecompressor(const unsigned char* Data, std::size_t Size) {
  if (Size > ULONG_MAX) RaiseImageError(kImageTooLarge);
  std::memset(&FInfo, 0, sizeof FInfo);
  FInfo.err = jpeg_std_error(&FError.Pub);
  FError.Pub.error_exit = JumpBack;
  FError.Pub.emit_message = IgnoreMessage;
  FError.Pub.output_message = IgnoreOutput;
  try {
    Guarded(jpeg_CreateDecompress, JPEG_LIB_VERSION, sizeof FInfo);
    // libjpeg's own arrays (progressive coefficients, two-pass colour
    // reduction) are bounded like the pictures themselves.
    FInfo.mem->max_memory_to_use =
        static_cast<long>(std::min<std::uint64_t>(2 * TPixelRows::MaxPictureBytes(), LONG_MAX));
    Guarded(jpeg_mem_src, Data, static_cast<unsigned long>(Size));
  } catch (const TImageError&) {
    jpeg_destroy_decompress(&FInfo);
    throw;
  }
}

TJpegDecompressor::~TJpegDecompressor() { jpeg_destroy_decompress(&FInfo); }

void TJpegDecompressor::ReadHeader() { Guarded(jpeg_read_header, TRUE); }

bool TJpegDecompressor::HasMultipleScans() { return Guarded(jpeg_has_multiple_scans) != FALSE; }

void TJpegDecompressor::CalcOutputDimensions() { Guarded(jpeg_calc_output_dimensions); }

void TJpegDecompressor::Start() { Guarded(jpeg_start_decompress); }

void TJpegDecompressor::Finish() { Guarded(jpeg_finish_decompress); }

void TJpegDecompressor::ReadRows(unsigned char* First, std::ptrdiff_t Pitch) {
  ReadRows(First, Pitch, [](JDIMENSION, JDIMENSION) {});
}

JDIMENSION TJpegDecompressor::ReadBatch(unsigned char* First, std::ptrdiff_t Pitch) {
  JSAMPROW Rows[16];
  const JDIMENSION Wanted = std::min<JDIMENSION>(16, FInfo.output_height - FInfo.output_scanline);
  for (JDIMENSION I = 0; I < Wanted; ++I)
    Rows[I] = First + static_cast<std::ptrdiff_t>(FInfo.output_scanline + I) * Pitch;
  return Guarded(jpeg_read_scanlines, Rows, Wanted);
}

void TJpegDecompressor::BlackenMissingRows(unsigned char* First, std::ptrdiff_t Pitch,
                                           std::size_t RowBytes) {
  for (JDIMENSION Y = FInfo.output_scanline; Y < FInfo.output_height; ++Y)
    std::memset(First + static_cast<std::ptrdiff_t>(Y) * Pitch, 0, RowBytes);
}
