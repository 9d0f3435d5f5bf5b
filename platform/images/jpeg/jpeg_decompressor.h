// A libjpeg decompressor over a block of memory. libjpeg's errors come back
// as "JPEG error #<code>"; its warnings are ignored. The decompressor is
// destroyed on every path, so libjpeg leaves no memory behind.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t
#include <type_traits>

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
  // After ReadHeader: whether the file comes in several scans, so that
  // libjpeg keeps the coefficients of the whole image.
  bool HasMultipleScans();
  void CalcOutputDimensions();
  void Start();
  // Reads all output rows; row Y goes to First + Y * Pitch. After each batch
  // of rows, Batch(FirstRow, Count) may work on them while they are hot.
  // Once the last row is in, the rest of the data up to the end of the image
  // are read too: an error there raises like any other. Rows a source that
  // stops delivering never gives are made black and handed to Batch last
  // (libjpeg's memory source does not stop: it makes up an end of image).
  void ReadRows(unsigned char* First, std::ptrdiff_t Pitch);
  template <typename TBatch>
  void ReadRows(unsigned char* First, std::ptrdiff_t Pitch, TBatch&& Batch);

 private:
  // Calls one of libjpeg's functions on FInfo with error_exit armed, and
  // raises "JPEG error #<code>" once libjpeg's jump out of it has landed.
  // It takes a plain function and arguments without destructors only, since
  // the jump skips the destructors of everything it leaves.
  template <typename TResult, typename... TParams>
  TResult Guarded(TResult (*Call)(j_decompress_ptr, TParams...),
                  std::type_identity_t<TParams>... Args);
  // Reads up to 16 rows; returns how many arrived.
  JDIMENSION ReadBatch(unsigned char* First, std::ptrdiff_t Pitch);
  void BlackenMissingRows(unsigned char* First, std::ptrdiff_t Pitch, std::size_t RowBytes);
  void Finish();

  TJpegErrorManager FError;
  jpeg_decompress_struct FInfo;
};

template <typename TBatch>
void TJpegDecompressor::ReadRows(unsigned char* First, std::ptrdiff_t Pitch, TBatch&& Batch) {
  const std::size_t RowBytes = std::size_t{FInfo.output_width} * FInfo.output_components;
  while (FInfo.output_scanline < FInfo.output_height) {
    const JDIMENSION Row = FInfo.output_scanline;
    const JDIMENSION Count = ReadBatch(First, Pitch);
    if (Count == 0) break;
    Batch(Row, Count);
  }
  // A source that stops delivering leaves the remaining rows black.
  const JDIMENSION Missing = FInfo.output_scanline;
  if (Missing == FInfo.output_height) {
    Finish();
    return;
  }
  BlackenMissingRows(First, Pitch, RowBytes);
  Batch(Missing, FInfo.output_height - Missing);
}
