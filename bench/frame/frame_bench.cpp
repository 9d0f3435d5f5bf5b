// The frame: RenderFrame through a device that does nothing (the frame
// logic's own cost), then whole ticks through TD3DDevice (the frame's start,
// then the frame, as the form's timer draws them), full screen 640 x 480 on
// Direct3D 9, with the demo images, taking turns with the same frame's
// Direct3D calls replayed straight on the device (the peer).
// Runs in the images' folder.
//   frame_bench [RUNS]
//   frame_bench trace    one frame of each, marked on stderr for a trace
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wrl/client.h>

#include "app/Unit1_frame.h"
#include "bench/frame/clock.h"
#include "bench/frame/frame_stream.h"
#include "bench/frame/peer_window.h"
#include "bench/series.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"
#include "tests/support/key_stubs.h"
#include "tests/support/null_device.h"
#include "tests/support/saved_carousel_state.h"

namespace {

constexpr int kLogicFramesPerRun = 20000;
constexpr int kWarmUpFrames = 50;
constexpr int kDeviceFramesPerRun = 100;

// Nanoseconds per frame, one sample per run of many frames.
TSeries TimeFrameLogic(int Runs) {
  const TSavedCarouselState Saved;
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
  return Series;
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

// Milliseconds of each call of Frame, appended to Series; messages are
// handled between frames, untimed.
template <typename TFrame>
void TimeFrames(TSeries& Series, int Frames, TFrame&& Frame) {
  for (int I = 0; I < Frames; ++I, PumpMessages()) {
    const double Start = Seconds();
    Frame();
    Series.Samples.push_back((Seconds() - Start) * 1e3);
  }
}

template <typename TFrame>
void WarmUp(TFrame&& Frame) {
  for (int I = 0; I < kWarmUpFrames; ++I, PumpMessages()) Frame();
}

// The frame's Direct3D calls as our device makes them, captured on the
// recording fake with this device's texture capabilities, bound to the
// textures loaded here (the sheet first, as the capture loads them).
std::optional<TFrameStream> PeerStream(HWND Window, IDirect3DDevice9& D3DDevice) {
  D3DCAPS9 Caps{};
  D3DDevice.GetDeviceCaps(&Caps);
  const auto Log = CaptureCarouselFrame(Window, Caps.TextureCaps, "./cardring.bmp", "./back.bmp");
  if (!Log) return std::nullopt;
  auto Stream = TFrameStream::FromLog(*Log);
  if (!Stream) return std::nullopt;
  Stream->BindTextures({{1, SheetTex->Texture.Get()}, {2, BackTex->Texture.Get()}});
  std::fprintf(stderr, "frame_bench: the peer replays %zu calls, %zu of them draws\n",
               Stream->Calls().size(), Stream->Draws());
  return Stream;
}

// One steady frame of ours and then one of the peer, each between two lines
// on stderr, so that a Direct3D trace of the run (WINEDEBUG=+d3d9) shows the
// two streams side by side.
template <typename TOurs, typename TPeer>
bool TraceOneFrameEach(TOurs&& Ours, TPeer&& Peer) {
  Ours();
  Peer();
  PumpMessages();
  std::fprintf(stderr, "frame_bench: ours begins\n");
  Ours();
  std::fprintf(stderr, "frame_bench: peer begins\n");
  Peer();
  std::fprintf(stderr, "frame_bench: peer ends\n");
  return true;
}

// The carousel's frames and the peer's, in turns; for comparison also
// frames that only clear and present. With no runs, the trace instead.
bool TimeDeviceFrames(HWND Window, TD3DDevice& D3D, int Runs) {
  const TSavedCarouselState Saved;
  Device = &D3D;
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
  if (!SheetTex || !BackTex) return false;
  Microsoft::WRL::ComPtr<IDirect3DDevice9> D3DDevice;
  SheetTex->Texture->GetDevice(D3DDevice.GetAddressOf());
  const auto Stream = PeerStream(Window, *D3DDevice.Get());
  if (!Stream) return false;
  const auto Peer = [&] { Stream->Replay(*D3DDevice.Get()); };
  const auto Tick = [&] {
    D3D.StartFrame();
    RenderFrame();
  };

  if (Runs == 0) return TraceOneFrameEach(Tick, Peer);

  TSeries Empty{"frame.d3d9_empty", "ms", {}};
  WarmUp(EmptyFrame);
  TimeFrames(Empty, Runs * kDeviceFramesPerRun, EmptyFrame);
  PrintSeries(Empty);

  TSeries Ours{"frame.d3d9", "ms", {}};
  TSeries Limit{"frame.d3d9_peer", "ms", {}};
  WarmUp(Tick);
  WarmUp(Peer);
  // Frame by frame in turns, so that both meet the same load on the machine.
  for (int I = 0; I < Runs * kDeviceFramesPerRun; ++I) {
    TimeFrames(Ours, 1, Tick);
    TimeFrames(Limit, 1, Peer);
  }
  PrintSeries(Ours);
  PrintSeries(Limit);

  D3D.DisposeTexture(BackTex);
  D3D.DisposeTexture(SheetTex);
  return true;
}

}  // namespace

int main(int Argc, char** Argv) {
  const bool Trace = Argc > 1 && std::strcmp(Argv[1], "trace") == 0;
  const int Runs = Trace ? 0 : Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 7;
  AsyncKeyState = &NoKeyPressed;
  if (!Trace) PrintSeries(TimeFrameLogic(Runs));

  const HWND Window = MakeWindow();
  TD3DDevice D3D(Window);
  if (!D3D.Initialize(kPictureSize.cx, kPictureSize.cy, 32, true)) {
    std::fprintf(stderr, "frame_bench: no full-screen Direct3D 9 device\n");
    return 1;
  }
  const bool Timed = TimeDeviceFrames(Window, D3D, Runs);
  D3D.Shutdown();
  if (!Timed) {
    std::fprintf(stderr,
                 "frame_bench: cardring.bmp and back.bmp must be in "
                 "the working folder\n");
    return 1;
  }
  return 0;
}
