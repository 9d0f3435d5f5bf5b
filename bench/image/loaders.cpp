/*
 * Loads one picture per call by different routes, so that their times and memory can be compared.
 * The bitmap and JPEG classes end in a 32-bit TBitmap, while the bare route drives libjpeg by hand
 * from a file read into memory, with matching settings. The two copy functions do no decoding and
 * differ only in whether the target memory is new. No state is kept between calls.
 */
#include "bench/image/loaders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "platform/images/bitmap.h"
#include "platform/images/jpeg_image.h"

namespace {

// A picture without rows has no first byte to read and gives 0.
unsigned FirstByte(TBitmap& Bitmap) { return Bitmap.Height() > 0 ? *Bitmap.ScanLine(0) : 0; }

std::vector<unsigned char> WholeFile(const std::string& FileName) {
  std::FILE* File = std::fopen(FileName.c_str(), "rb");
  if (!File) throw std::runtime_error("cannot open " + FileName);
  std::fseek(File, 0, SEEK_END);
  const long Size = std::ftell(File);
  std::fseek(File, 0, SEEK_SET);
  std::vector<unsigned char> Data(static_cast<std::size_t>(Size));
  const std::size_t Got = std::fread(Data.data(), 1, Data.size(), File);
  std::fclose(File);
  if (Got != Data.size()) throw std::runtime_error("cannot read " + FileName);
  return Data;
}

// Must run between jpeg_read_header, which fills in num_components and resets these fields to
// defaults, and jpeg_start_decompress, which acts on them.
void ChooseOurSettings(jpeg_decompress_struct& Info, bool Straight32) {
  Info.dct_method = JDCT_ISLOW;
  Info.do_block_smoothing = TRUE;
  if (Info.num_components == 1) {
    Info.quantize_colors = TRUE;
    Info.desired_number_of_colors = 236;
  } else {
    Info.out_color_space = Straight32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  }
}

}  // namespace

unsigned OurBitmapLoad(const std::string& FileName) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(FileName);
  Bitmap.ConvertTo32Bit();
  return FirstByte(Bitmap);
}

unsigned OurJpegLoad(const std::string& FileName) {
  TBitmap Bitmap;
  {
    // The inner block destroys the JPEG object before the final conversion, so the two do not
    // overlap in memory.
    TJPEGImage Jpeg;
    Jpeg.LoadFromFile(FileName);
    Bitmap.AssignAs32Bit(Jpeg);  // as the loader does
  }
  Bitmap.ConvertTo32Bit();
  return FirstByte(Bitmap);
}

// The quantizer's colour map as 32-bit words, as our class widens with it.
std::vector<std::uint32_t> PaletteWords(const jpeg_decompress_struct& Info) {
  // Entries past the colours in use stay 0. A grey of 0x80 becomes 0x00808080, the same value in
  // blue, green and red.
  std::vector<std::uint32_t> Words(256, 0);
  for (int I = 0; I < Info.actual_number_of_colors; ++I) {
    const std::uint32_t Grey = Info.colormap[0][I];
    Words[static_cast<std::size_t>(I)] = Grey | Grey << 8 | Grey << 16;
  }
  return Words;
}

// libjpeg's default error handler ends the process; the files are our own.
unsigned BareJpegLoad(const std::string& FileName, bool Straight32) {
  const std::vector<unsigned char> Data = WholeFile(FileName);
  jpeg_decompress_struct Info;
  jpeg_error_mgr Error;
  Info.err = jpeg_std_error(&Error);
  jpeg_create_decompress(&Info);
  // libjpeg reads straight from Data and makes no copy, so Data must outlive the decompression.
  jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&Info, TRUE);
  ChooseOurSettings(Info, Straight32);
  jpeg_start_decompress(&Info);
  // Greyscale widened to 32 bits: 16 palette rows at a time, then through
  // the colour map into the picture.
  const bool Widen = Straight32 && Info.quantize_colors;
  // The output sizes and the colour map are valid only after jpeg_start_decompress.
  const std::size_t Width = Info.output_width;
  const std::size_t OutBytes = Widen ? 4 : static_cast<std::size_t>(Info.output_components);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, rounded up to 16.
  const std::size_t Stride = (Width * OutBytes + 3) / 4 * 4;
  auto Pixels = std::make_unique_for_overwrite<unsigned char[]>(Stride * Info.output_height);
  std::vector<unsigned char> Scratch(Widen ? Width * 16 : 0);
  const std::vector<std::uint32_t> Palette =
      Widen ? PaletteWords(Info) : std::vector<std::uint32_t>();
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Rows[16];
    const JDIMENSION First = Info.output_scanline;
    // Keeps the last batch inside the picture: with 20 rows, the batch starting at row 16 asks for
    // 4.
    const JDIMENSION Count = std::min<JDIMENSION>(16, Info.output_height - First);
    for (JDIMENSION I = 0; I < Count; ++I)
      Rows[I] = Widen ? Scratch.data() + I * Width : Pixels.get() + (First + I) * Stride;
    // libjpeg may deliver fewer rows than asked for, so only Got rows are widened and the next
    // batch starts from the updated output_scanline.
    const JDIMENSION Got = jpeg_read_scanlines(&Info, Rows, Count);
    for (JDIMENSION I = 0; Widen && I < Got; ++I) {
      const unsigned char* In = Rows[I];
      const std::uint32_t* Map = Palette.data();
      unsigned char* Out = Pixels.get() + (First + I) * Stride;
      for (std::size_t X = 0; X < Width; ++X) {
        const std::uint32_t Word = Map[In[X]];
        std::memcpy(Out + 4 * X, &Word, 4);
      }
    }
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return Pixels[0];
}

unsigned CopyIntoNewMemory(const unsigned char* Source, std::size_t Bytes) {
  // Left uninitialised, so that the copy itself is the first to touch the pages. Bytes must be at
  // least 1 for the read below.
  auto Target = std::make_unique_for_overwrite<unsigned char[]>(Bytes);
  std::memcpy(Target.get(), Source, Bytes);
  return Target[Bytes / 2];
}

unsigned CopyIntoWarmMemory(const unsigned char* Source, unsigned char* Target, std::size_t Bytes) {
  std::memcpy(Target, Source, Bytes);
  return Target[Bytes / 2];
}
