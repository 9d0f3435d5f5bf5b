/*
 * Builds the main form over a fake Direct3D 9 and takes it down again. The constructor swaps in
 * the fake functions before creating the form; tests then drive the form and search the calls the
 * fake recorded.
 */
#include "tests/app/fake_display_scene.h"

#include <windows.h>

#include "tests/support/bmp_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/key_stubs.h"

namespace {

// One colour all over: the 32-bit texel it becomes is 0xFF000000 | Colour.
void WriteUniformBmp(const std::filesystem::path& Path, int Width, int Height,
                     std::uint32_t Colour) {
  TBmpFile File;
  File.Width = Width;
  File.Height = Height;
  File.BitsPerPixel = 24;
  File.Pixels = EncodeRows(24, Width, Height, false, [Colour](int, int) { return Colour; });
  WriteFileBytes(Path.string(), WriteBmp(File));
}

}  // namespace

TFakeDisplayScene::TFakeDisplayScene(bool WithImages) {
  Direct3DCreate9Function = &FakeDirect3DCreate9;
  AsyncKeyState = &NoKeyPressed;
  World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
  if (WithImages) {
    FFormerFolder = std::filesystem::current_path();
    // The process id keeps test processes running at once out of each other's folder.
    FFolder = std::filesystem::temp_directory_path() /
              ("carousel-display-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(FFolder);
    // A 24-bit file has no alpha, so the mask cuts 0xFF112233 to 0x112233.
    WriteUniformBmp(FFolder / "cardring.bmp", 500, 300, kSheetTexel & 0xFFFFFFu);
    WriteUniformBmp(FFolder / "back.bmp", 64, 48, kTileTexel & 0xFFFFFFu);
    std::filesystem::current_path(FFolder);
  }
  Application->Initialize();
  Application->OnException = [this](const std::string& Message) { Reports.push_back(Message); };
  Application->CreateForm(Form1);
}

TFakeDisplayScene::~TFakeDisplayScene() {
  Application->DestroyComponents();
  // The handler captured this scene, so it must not outlive it.
  Application->OnException = nullptr;
  if (!FFolder.empty()) {
    // Windows will not remove a process's current directory, so step out first.
    std::filesystem::current_path(FFormerFolder);
    std::error_code Ignored;
    std::filesystem::remove_all(FFolder, Ignored);
  }
}

std::size_t TFakeDisplayScene::IndexOfCall(const std::string& Name, int N) const {
  // N drops only on a name match: for Clear, Present, Present, the second Present gives 2.
  for (std::size_t I = 0; I < World.Calls.size(); ++I)
    if (World.Calls[I].Name == Name && --N == 0) return I;
  return World.Calls.size();
}

bool PressAltEnter() {
  WORD Key = VK_RETURN;
  Form1->FormKeyDown(Form1, Key, static_cast<TShiftState>(TShiftKey::Alt));
  return Key == 0;
}
