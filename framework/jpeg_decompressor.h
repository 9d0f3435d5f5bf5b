// A libjpeg decompressor over a block of memory. libjpeg's errors come back
// as "JPEG error #<code>"; its warnings are ignored. The decompressor is
// destroyed on every path, so libjpeg leaves no memory behind.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t

#include <jpeglib.h>

struct TJpegErrorManager {
  jpeg_error_mgr Pub;  // first, so libjpeg's pointer to it is a pointer to us
  std::jmp_buf Jump;
};

class TJpegDecompressor {
 public:
  TJpegDecompressor(const unsigned char* Data, std::size_t Size);
  ~TJpegDecompressor();
  TJpegDecompressor(const TJpegDecompressor&) = delete;
  TJpegDecompressor& operator=(const TJpegDecompressor&) = delete;

  jpeg_decompress_struct& Info() { return FInfo; }
  void ReadHeader();
  void CalcOutputDimensions();
  void Start();
  // Reads all output rows; row Y goes to First + Y * Pitch.
  void ReadRows(unsigned char* First, std::ptrdiff_t Pitch);

 private:
  template <typename TCall>
  void Guarded(TCall&& Call);

  TJpegErrorManager FError;
  jpeg_decompress_struct FInfo;
};
