// The minimal start-up program plus what any first frame with our two
// textures needs of the runtime: both textures made in the managed pool at
// the sizes ours get (500 x 300 and 64 x 64 where any size is accepted),
// locked, written and unlocked, the fixed-function states our device sets,
// one quad of each, and present. Shows which start-up costs belong to the
// runtime rather than to our code.
//   startup_textured_peer LEVELS   (0: the whole mipmap chain, as ours asks)
#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame/clock.h"
#include "bench/frame/peer_window.h"
#include "bench/series.h"
#include "platform/com/com_adopt.h"

using Microsoft::WRL::ComPtr;

namespace {

struct TVertex {
  float X, Y, Z, Rhw;
  D3DCOLOR Diffuse;
  float U, V;
};

void Write(IDirect3DTexture9& Texture, UINT Width, UINT Height) {
  D3DLOCKED_RECT Locked{};
  if (Texture.LockRect(0, &Locked, nullptr, 0) != D3D_OK) return;
  for (UINT Y = 0; Y < Height; ++Y)
    std::memset(static_cast<char*>(Locked.pBits) + std::ptrdiff_t{Locked.Pitch} * Y, 0x7F,
                Width * 4);
  Texture.UnlockRect(0);
}

void SetStates(IDirect3DDevice9& Device) {
  Device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  Device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  Device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  Device.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  Device.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  Device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  Device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  Device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
}

void DrawQuad(IDirect3DDevice9& Device, IDirect3DTexture9& Texture) {
  const TVertex Quad[4] = {{-0.5f, -0.5f, 0, 1, 0x80FFFFFF, 0, 0},
                           {99.5f, -0.5f, 0, 1, 0x80FFFFFF, 1, 0},
                           {99.5f, 99.5f, 0, 1, 0x80FFFFFF, 1, 1},
                           {-0.5f, 99.5f, 0, 1, 0x80FFFFFF, 0, 1}};
  Device.SetTexture(0, &Texture);
  Device.SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  Device.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, Quad, sizeof(TVertex));
}

}  // namespace

int main(int Argc, char** Argv) {
  const UINT Levels = Argc > 1 ? static_cast<UINT>(std::atoi(Argv[1])) : 0;
  const std::string Id = "startup.textured_peer.levels" + std::to_string(Levels) + ".";
  std::vector<std::pair<std::string, double>> Steps;
  double Last = 0;
  const auto Mark = [&](const char* Step) {
    const double Now = MillisecondsSinceProcessStart();
    Steps.emplace_back(Step, Now - Last);
    Last = Now;
  };
  Mark("process");
  const HWND Window = MakeWindow();
  const ComPtr<IDirect3D9> D3D = Adopt(Direct3DCreate9(31));
  if (!D3D) return 1;
  const ComPtr<IDirect3DDevice9> Device = CreateFullScreenDevice(*D3D.Get(), Window);
  if (!Device) return 1;
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  Device->Present(nullptr, nullptr, Window, nullptr);
  Mark("window_and_device");

  ComPtr<IDirect3DTexture9> Sheet, Back;
  if (Device->CreateTexture(500, 300, Levels, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                            Sheet.GetAddressOf(), nullptr) != D3D_OK ||
      Device->CreateTexture(64, 64, Levels, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                            Back.GetAddressOf(), nullptr) != D3D_OK)
    return 1;
  Mark("textures_made");
  Write(*Sheet.Get(), 500, 300);
  Mark("first_texture_written");
  Write(*Back.Get(), 64, 64);
  Mark("second_texture_written");

  SetStates(*Device.Get());
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF200080, 1.0f, 0);
  Device->BeginScene();
  DrawQuad(*Device.Get(), *Back.Get());
  DrawQuad(*Device.Get(), *Sheet.Get());
  Device->EndScene();
  Device->Present(nullptr, nullptr, Window, nullptr);
  Mark("first_frame");

  PrintSeries({Id + "total", "ms", {Last}});
  for (const auto& [Step, Milliseconds] : Steps) PrintSeries({Id + Step, "ms", {Milliseconds}});
  return 0;
}
