// A picture in memory: read from a Windows bitmap file or decoded from a JPEG
// image, converted to 32 bits per pixel, and its rows handed out by address.
#pragma once

#include <cstdint>
#include <string>

#include "platform/images/io/byte_source.h"
#include "platform/images/jpeg_image.h"
#include "platform/images/picture.h"

class TBitmap {
 public:
  // An empty picture of 0 x 0 pixels.
  TBitmap() = default;

  // Replaces the picture by the file's. Bitmap files come out in 32 bits;
  // a 32-bit file without bit-field masks keeps its stored row order.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TByteSource& Source);
  // Takes a picture as a reader hands it over: its rows in either order,
  // with or without room for 32 bits, and for 8-bit rows their palette.
  void Assign(TPicture Picture);
  // Takes the JPEG image's decoded picture (24 bits, or 8 with a palette).
  void Assign(const TJPEGImage& Image);
  // The colours of Assign followed by ConvertTo32Bit, in one decoding pass.
  void AssignAs32Bit(const TJPEGImage& Image);
  // Converts 24-bit and 8-bit palette pictures to 32 bits per pixel, stored
  // bottom-up; 32-bit pictures stay. Raises "Bitmap image is not valid" for
  // any other depth, keeping the picture.
  void ConvertTo32Bit();

  std::int32_t Width() const { return FPicture.Rows.Width(); }
  std::int32_t Height() const { return FPicture.Rows.Height(); }
  int BitsPerPixel() const { return FPicture.Rows.BitsPerPixel(); }
  const TPalette& Palette() const { return FPicture.Palette; }

  // Address of row Row counted from the top. Row Height is accepted as the
  // address one row beyond the last in storage order, so that row 1 minus
  // row 0 is the pitch also for a picture one row high; it is never to be
  // read. Raises "Scan line index out of range" for any other row.
  unsigned char* ScanLine(std::int32_t Row);

 private:
  void ConvertInPlace();

  TPicture FPicture;
};
