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

// Runs libjpeg calls with error_exit armed. Nothing between the setjmp and
// a longjmp out of Call has a destructor, so the jump skips no cleanup; the
// exception is raised only after the jump has landed.
template <typename TCall>
bool RunGuarded(TJpegErrorManager& Error, TCall& Call) {
  if (setjmp(Error.Jump) != 0) return false;
  Call();
  return true;
}

}  // namespace

template <typename TCall>
void TJpegDecompressor::Guarded(TCall&& Call) {
  if (!RunGuarded(FError, Call)) RaiseJpegError(FError.Pub.msg_code);
}

TJpegDecompressor::TJpegDecompressor(const unsigned char* Data, std::size_t Size) {
  std::memset(&FInfo, 0, sizeof FInfo);
  FInfo.err = jpeg_std_error(&FError.Pub);
  FError.Pub.error_exit = JumpBack;
  FError.Pub.emit_message = IgnoreMessage;
  FError.Pub.output_message = IgnoreOutput;
  auto Create = [&] {
    jpeg_create_decompress(&FInfo);
    // libjpeg's own arrays (progressive coefficients, two-pass colour
    // reduction) are bounded like the pictures themselves.
    FInfo.mem->max_memory_to_use =
        static_cast<long>(std::min<std::uint64_t>(2 * TPixelRows::MaxPictureBytes(), LONG_MAX));
    jpeg_mem_src(&FInfo, Data, static_cast<unsigned long>(Size));
  };
  if (Size > ULONG_MAX) RaiseImageError(kImageTooLarge);
  if (!RunGuarded(FError, Create)) {
    jpeg_destroy_decompress(&FInfo);
    RaiseJpegError(FError.Pub.msg_code);
  }
}

TJpegDecompressor::~TJpegDecompressor() { jpeg_destroy_decompress(&FInfo); }

void TJpegDecompressor::ReadHeader() {
  Guarded([&] { jpeg_read_header(&FInfo, TRUE); });
}

void TJpegDecompressor::CalcOutputDimensions() {
  Guarded([&] { jpeg_calc_output_dimensions(&FInfo); });
}

void TJpegDecompressor::Start() {
  Guarded([&] { jpeg_start_decompress(&FInfo); });
}

void TJpegDecompressor::Finish() {
  Guarded([&] { jpeg_finish_decompress(&FInfo); });
}

void TJpegDecompressor::ReadRows(unsigned char* First, std::ptrdiff_t Pitch) {
  ReadRows(First, Pitch, [](JDIMENSION, JDIMENSION) {});
}

JDIMENSION TJpegDecompressor::ReadBatch(unsigned char* First, std::ptrdiff_t Pitch) {
  JDIMENSION Count = 0;
  Guarded([&] {
    JSAMPROW Rows[16];
    const JDIMENSION Wanted = std::min<JDIMENSION>(16, FInfo.output_height - FInfo.output_scanline);
    for (JDIMENSION I = 0; I < Wanted; ++I)
      Rows[I] = First + static_cast<std::ptrdiff_t>(FInfo.output_scanline + I) * Pitch;
    Count = jpeg_read_scanlines(&FInfo, Rows, Wanted);
  });
  return Count;
}

void TJpegDecompressor::BlackenMissingRows(unsigned char* First, std::ptrdiff_t Pitch,
                                           std::size_t RowBytes) {
  for (JDIMENSION Y = FInfo.output_scanline; Y < FInfo.output_height; ++Y)
    std::memset(First + static_cast<std::ptrdiff_t>(Y) * Pitch, 0, RowBytes);
}
