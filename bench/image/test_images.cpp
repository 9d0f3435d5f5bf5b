#include "bench/image/test_images.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "bench/image/bmp_writer.h"
#include "bench/image/jpeg_writer.h"

namespace {

bool Exists(const std::string& FileName) {
  struct stat Status;
  return stat(FileName.c_str(), &Status) == 0;
}

// The generators are deterministic, so files from an earlier run are kept;
// a file appears under its name only once it is complete.
template <typename TWrite>
std::string Made(const std::string& FileName, TWrite&& Write) {
  if (Exists(FileName)) return FileName;
  const std::string Part = FileName + ".part";
  Write(Part);
  if (std::rename(Part.c_str(), FileName.c_str()) != 0)
    throw std::runtime_error("cannot rename " + Part);
  return FileName;
}

}  // namespace

TTestImages MakeTestImages(const std::string& Folder) {
  std::filesystem::create_directories(Folder);
  const int Side = kTestImageSide;
  TTestImages Images;
  Images.Bmp24 =
      Made(Folder + "/colour24.bmp", [&](const std::string& F) { WriteBmp24(F, Side, Side); });
  Images.Bmp8 =
      Made(Folder + "/indexed8.bmp", [&](const std::string& F) { WriteBmp8(F, Side, Side); });
  Images.Rle8 = Made(Folder + "/rle8.bmp", [&](const std::string& F) { WriteRle8(F, Side, Side); });
  Images.JpegColour =
      Made(Folder + "/colour.jpg", [&](const std::string& F) { WriteJpeg(F, Side, Side, true); });
  Images.JpegGrey =
      Made(Folder + "/grey.jpg", [&](const std::string& F) { WriteJpeg(F, Side, Side, false); });
  return Images;
}
