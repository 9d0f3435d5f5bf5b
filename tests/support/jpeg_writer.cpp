/*
 * Compresses a picture into a JPEG in memory, asking a callback for each pixel, and offers a
 * repeatable pattern for that callback. Rows are built and handed to libjpeg one at a time, top
 * first.
 */
#include "tests/support/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<std::uint8_t> WriteJpeg(const TJpegParams& Params,
                                    const std::function<std::uint32_t(int X, int Y)>& Pixel) {
  jpeg_compress_struct Info;
  jpeg_error_mgr Error;
  Info.err = jpeg_std_error(&Error);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  // libjpeg allocates the output and may replace it as it grows; Buffer and Size are final only
  // after jpeg_finish_compress.
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = static_cast<JDIMENSION>(Params.Width);
  Info.image_height = static_cast<JDIMENSION>(Params.Height);
  Info.input_components = Params.Components;
  Info.in_color_space = Params.Components == 1   ? JCS_GRAYSCALE
                        : Params.Components == 4 ? JCS_CMYK
                                                 : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality, sampling and progression
  // adjust the defaults and must follow.
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, Params.Quality, TRUE);
  // libjpeg's defaults sample the luminance 2 x 2 against the chroma; 1 x 1 keeps every component
  // at full size.
  if (!Params.SubsampleChroma)
    Info.comp_info[0].h_samp_factor = Info.comp_info[0].v_samp_factor = 1;
  if (Params.Progressive) jpeg_simple_progression(&Info);
  jpeg_start_compress(&Info, TRUE);
  std::vector<JSAMPLE> Row(static_cast<std::size_t>(Params.Width * Params.Components));
  while (Info.next_scanline < Info.image_height) {
    const int Y = static_cast<int>(Info.next_scanline);
    for (int X = 0; X < Params.Width; ++X) {
      const std::uint32_t P = Pixel(X, Y);
      JSAMPLE* Out = Row.data() + X * Params.Components;
      if (Params.Components == 1) {
        Out[0] = static_cast<JSAMPLE>(P & 0xFF);
      } else if (Params.Components == 4) {  // the ink that leaves the colour, no black
        // The cast keeps the low byte, dropping the ones that inversion sets above it: 0xFF8000
        // gives inks 0x00, 0x7F, 0xFF.
        Out[0] = static_cast<JSAMPLE>(~P >> 16);
        Out[1] = static_cast<JSAMPLE>(~P >> 8);
        Out[2] = static_cast<JSAMPLE>(~P);
        Out[3] = 0;
      } else {
        Out[0] = static_cast<JSAMPLE>(P >> 16);
        Out[1] = static_cast<JSAMPLE>(P >> 8);
        Out[2] = static_cast<JSAMPLE>(P);
      }
    }
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  std::vector<std::uint8_t> File(Buffer, Buffer + Size);
  jpeg_destroy_compress(&Info);
  // jpeg_destroy_compress leaves the memory destination's buffer to the caller, so it is freed
  // here, after the copy.
  std::free(Buffer);
  return File;
}

std::uint32_t JpegTestPixel(int X, int Y) {
  const auto R = static_cast<std::uint32_t>((X * 13 + Y * 3) & 0xFF);
  // Gives a hard edge along the diagonal. At (2, 3) red is 35, green 220 and blue 42, so the pixel
  // is 0x23DC2A.
  const auto G = static_cast<std::uint32_t>(X < Y ? 220 : 40);
  const auto B = static_cast<std::uint32_t>((X * Y * 7) & 0xFF);
  return R << 16 | G << 8 | B;
}
