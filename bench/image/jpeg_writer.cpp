/*
 * Compresses computed test pixels into a JPEG file through a buffer of one row. WriteJpeg takes
 * libjpeg's compressor through its required order of create, destination, settings, start, rows
 * and finish, and has FillRow compute each row just before it is handed over. A file that cannot
 * be opened or closed throws.
 */
#include "bench/image/jpeg_writer.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "bench/image/test_pixels.h"

namespace {

void FillRow(std::vector<unsigned char>& Row, int Width, int Y, bool Colour) {
  for (int X = 0; X < Width; ++X) {
    if (!Colour) {
      Row[static_cast<std::size_t>(X)] = TestGrey(X, Y);
      continue;
    }
    // TestColour gives blue first but JCS_RGB wants red first, so bytes 0 and 2 change places.
    unsigned char Bgr[3];
    TestColour(X, Y, Bgr);
    Row[3 * static_cast<std::size_t>(X)] = Bgr[2];
    Row[3 * static_cast<std::size_t>(X) + 1] = Bgr[1];
    Row[3 * static_cast<std::size_t>(X) + 2] = Bgr[0];
  }
}

}  // namespace

// libjpeg's default error handler ends the process on an error, which is
// acceptable for a benchmark's own set-up.
void WriteJpeg(const std::string& FileName, int Width, int Height, bool Colour) {
  std::FILE* File = std::fopen(FileName.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + FileName);
  jpeg_compress_struct Info;
  jpeg_error_mgr Error;
  Info.err = jpeg_std_error(&Error);
  jpeg_create_compress(&Info);
  jpeg_stdio_dest(&Info, File);
  Info.image_width = static_cast<JDIMENSION>(Width);
  Info.image_height = static_cast<JDIMENSION>(Height);
  Info.input_components = Colour ? 3 : 1;
  Info.in_color_space = Colour ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults are derived from in_color_space, so that must be set before this call.
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 90, TRUE);
  jpeg_start_compress(&Info, TRUE);
  std::vector<unsigned char> Row(static_cast<std::size_t>(Width) * (Colour ? 3 : 1));
  while (Info.next_scanline < Info.image_height) {
    FillRow(Row, Width, static_cast<int>(Info.next_scanline), Colour);
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (std::fclose(File) != 0) throw std::runtime_error("cannot write " + FileName);
}
