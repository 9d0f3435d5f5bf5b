// Helpers shared by the image tests: temporary files, pictures from bytes
// and as pixel lists, the picture limit, and checks of the exact error text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/images/bitmap.h"
#include "platform/images/image_error.h"
#include "platform/images/jpeg_image.h"
#include "platform/images/pixel_rows.h"
#include "tests/support/file_bytes.h"

// A fresh directory under the system's temporary directory, removed at the end.
class TTempDir {
 public:
  TTempDir() {
    std::random_device Random;
    FPath = std::filesystem::temp_directory_path() /
            ("carousel-imaging-" + std::to_string(Random()) + std::to_string(Random()));
    std::filesystem::create_directories(FPath);
  }
  ~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string Path(const std::string& Name) const { return (FPath / Name).string(); }
  std::string Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes) const {
    const std::string FileName = Path(Name);
    std::filesystem::create_directories(std::filesystem::path(FileName).parent_path());
    WriteFileBytes(FileName, Bytes);
    return FileName;
  }

 private:
  std::filesystem::path FPath;
};

inline TBitmap BitmapFromBytes(const std::vector<std::uint8_t>& Bytes) {
  TBitmap Bitmap;
  TMemorySource Source(Bytes.data(), Bytes.size());
  Bitmap.LoadFromStream(Source);
  return Bitmap;
}

inline TJPEGImage JpegFromBytes(const std::vector<std::uint8_t>& Bytes, bool Reduce = false) {
  TJPEGImage Jpeg;
  Jpeg.SetReduceColours(Reduce);
  TMemorySource Source(Bytes.data(), Bytes.size());
  Jpeg.LoadFromStream(Source);
  return Jpeg;
}

// The largest picture the readers take, set for as long as this lives.
class TPictureLimit {
 public:
  explicit TPictureLimit(std::uint64_t Bytes) : FSaved(TPixelRows::MaxPictureBytes()) {
    TPixelRows::SetMaxPictureBytes(Bytes);
  }
  ~TPictureLimit() { TPixelRows::SetMaxPictureBytes(FSaved); }
  TPictureLimit(const TPictureLimit&) = delete;
  TPictureLimit& operator=(const TPictureLimit&) = delete;

 private:
  std::uint64_t FSaved;
};

// The 32-bit picture top row first, fourth byte dropped: 0x00RRGGBB.
inline std::vector<std::uint32_t> PixelsOf(TBitmap& Bitmap) {
  std::vector<std::uint32_t> Pixels;
  for (std::int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    const unsigned char* Row = Bitmap.ScanLine(Y);
    for (std::int32_t X = 0; X < Bitmap.Width(); ++X) {
      std::uint32_t Pixel;
      std::memcpy(&Pixel, Row + 4 * X, 4);
      Pixels.push_back(Pixel & 0xFFFFFF);
    }
  }
  return Pixels;
}

// Row 1 minus row 0 in bytes; row 1 of a one-row picture is only an address.
inline std::intptr_t PitchOf(TBitmap& Bitmap) {
  return reinterpret_cast<std::intptr_t>(Bitmap.ScanLine(1)) -
         reinterpret_cast<std::intptr_t>(Bitmap.ScanLine(0));
}

// Runs Call and expects a TImageError with exactly Message.
template <typename TCall>
void ExpectImageError(TCall&& Call, const std::string& Message) {
  try {
    Call();
    ADD_FAILURE() << "no error, expected \"" << Message << "\"";
  } catch (const TImageError& Error) {
    EXPECT_EQ(Error.what(), Message);
  }
}
