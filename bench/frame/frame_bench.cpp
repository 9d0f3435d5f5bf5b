// The frame: RenderFrame through a device that does nothing (the frame
// logic's own cost), then whole frames through TD3DDevice, full screen
// 640 x 480 on Direct3D 9, with the demo images. Runs in their folder.
//   frame_bench [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Unit1.h"
#include "bench/frame/clock.h"
#include "bench/frame/null_device.h"
#include "bench/series.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"

namespace {

constexpr int kLogicFramesPerRun = 20000;
constexpr int kWarmUpFrames = 50;
constexpr int kDeviceFramesPerRun = 100;

// Nanoseconds per frame, one sample per run of many frames.
TSeries TimeFrameLogic(int Runs) {
  TNullDevice Null;
  Device = &Null;
  SheetTex = Null.NewTexture(500, 300);
  BackTex = Null.NewTexture(64, 64);
  for (int I = 0; I < kLogicFramesPerRun; ++I) RenderFrame();
  TSeries Series{"frame.logic", "ns", {}};
  for (int Run = 0; Run < Runs; ++Run) {
    const double Start = Seconds();
    for (int I = 0; I < kLogicFramesPerRun; ++I) RenderFrame();
    Series.Samples.push_back((Seconds() - Start) * 1e9 / kLogicFramesPerRun);
  }
  Null.DisposeTexture(BackTex);
  Null.DisposeTexture(SheetTex);
  Device = nullptr;
  return Series;
}

HWND MakeWindow() {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"FrameBench";
  RegisterClassExW(&Class);
  return CreateWindowExW(0, L"FrameBench", L"frame bench", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                         nullptr, nullptr, Class.hInstance, nullptr);
}

void PumpMessages() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&Message);
}

void EmptyFrame() {
  Device->ClearScreen(0xFF200080);
  Device->BeginDraw();
  Device->EndDraw();
  Device->Flip();
}

// Milliseconds of each call of Frame; messages are handled between frames,
// untimed.
template <typename TFrame>
TSeries TimeFrames(const char* Id, int Frames, TFrame&& Frame) {
  TSeries Series{Id, "ms", {}};
  for (int I = 0; I < kWarmUpFrames; ++I, PumpMessages()) Frame();
  for (int I = 0; I < Frames; ++I, PumpMessages()) {
    const double Start = Seconds();
    Frame();
    Series.Samples.push_back((Seconds() - Start) * 1e3);
  }
  return Series;
}

// The carousel's frames, and for comparison frames that only clear and
// present: the least any frame costs on this device.
TSeries TimeDeviceFrames(TD3DDevice& D3D, int Runs) {
  Device = &D3D;
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
  if (!SheetTex || !BackTex) return {};
  PrintSeries(TimeFrames("frame.d3d9_empty", Runs * kDeviceFramesPerRun, EmptyFrame));
  TSeries Series = TimeFrames("frame.d3d9", Runs * kDeviceFramesPerRun, RenderFrame);
  D3D.DisposeTexture(BackTex);
  D3D.DisposeTexture(SheetTex);
  Device = nullptr;
  return Series;
}

}  // namespace

int main(int Argc, char** Argv) {
  const int Runs = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 7;
  AsyncKeyState = &NoKeyPressed;
  PrintSeries(TimeFrameLogic(Runs));

  const HWND Window = MakeWindow();
  TD3DDevice D3D(Window);
  if (!D3D.Initialize(640, 480, 32, true)) {
    std::fprintf(stderr, "frame_bench: no full-screen Direct3D 9 device\n");
    return 1;
  }
  const TSeries Frames = TimeDeviceFrames(D3D, Runs);
  D3D.Shutdown();
  if (Frames.Samples.empty()) {
    std::fprintf(stderr, "frame_bench: cardring.bmp and back.bmp must be in the working folder\n");
    return 1;
  }
  PrintSeries(Frames);
  return 0;
}
