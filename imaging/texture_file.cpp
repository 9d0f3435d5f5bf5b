#include "imaging/texture_file.h"

#include <cstdint>

#include "imaging/desktop_colours.h"
#include "imaging/internal/texture_file_at_depth.h"
#include "platform/images/bitmap.h"
#include "platform/images/io/file_names.h"
#include "platform/images/io/read_only_file.h"
#include "platform/images/jpeg_image.h"

namespace {

// A new texture that goes back to its device unless the load completes.
class TTextureGuard {
 public:
  TTextureGuard(TGfxDevice* Device, PTextureInfo Info) : FDevice(Device), FInfo(Info) {}
  ~TTextureGuard() {
    if (FInfo) FDevice->DisposeTexture(FInfo);
  }
  TTextureGuard(const TTextureGuard&) = delete;
  TTextureGuard& operator=(const TTextureGuard&) = delete;
  PTextureInfo Get() const { return FInfo; }
  PTextureInfo Release() {
    PTextureInfo Info = FInfo;
    FInfo = nullptr;
    return Info;
  }

 private:
  TGfxDevice* FDevice;
  PTextureInfo FInfo;
};

bool IsJpegName(const std::string& FileName) {
  return LowerCaseAscii(ExtractFileExt(FileName)) == ".jpg";
}

void LoadJpeg(TBitmap& Bitmap, const std::string& FileName, bool FewColours) {
  TJPEGImage Jpeg;
  Jpeg.SetReduceColours(FewColours);
  Jpeg.LoadFromFile(FileName);
  Bitmap.AssignAs32Bit(Jpeg);  // decoding and conversion in one pass
}

// Row 0 and the signed distance to row 1, as the bitmap lays them out.
void WriteBitmap(TGfxDevice* Device, PTextureInfo Info, TBitmap& Bitmap) {
  const unsigned char* Row0 = Bitmap.ScanLine(0);
  const unsigned char* Row1 = Bitmap.ScanLine(1);
  const auto Pitch = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(Row1) -
                                               reinterpret_cast<std::intptr_t>(Row0));
  Device->WritePixels(Info, Row0, Bitmap.Width(), Bitmap.Height(), 32, Pitch);
}

// Both loaders; FewColours: colour JPEGs are reduced to 236 colours.
PTextureInfo LoadTexture(TGfxDevice* Device, const std::string& FileName, bool FewColours) {
  // Nothing at all for a missing file or a directory.
  if (!FileExists(FileName)) return nullptr;
  // The picture in 32 bits per pixel, as both readers give it; the bitmap
  // goes on every way out.
  TBitmap Bitmap;
  if (IsJpegName(FileName)) LoadJpeg(Bitmap, FileName, FewColours);
  else Bitmap.LoadFromFile(FileName);
  // The device may refuse the texture.
  TTextureGuard Texture(Device, Device->NewTexture(Bitmap.Width(), Bitmap.Height()));
  if (!Texture.Get()) return nullptr;
  // Fill it; whether the device managed is not examined.
  WriteBitmap(Device, Texture.Get(), Bitmap);
  return Texture.Release();
}

}  // namespace

PTextureInfo LoadTextureFromFile(TGfxDevice* Device, const std::string& FileName) {
  return LoadTexture(Device, FileName, DesktopHadFewColours());
}

PTextureInfo LoadTextureFromFile(TGfxDevice* Device, const std::string& FileName,
                                 int DesktopBitsPerPixel) {
  return LoadTexture(Device, FileName, IsFewColourDepth(DesktopBitsPerPixel));
}
