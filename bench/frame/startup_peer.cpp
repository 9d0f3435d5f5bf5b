// The least a program can do to show a first frame the way ours does: a
// window, the same full-screen Direct3D 9 device (640 x 480, X8R8G8B8,
// software vertex processing, one discarded back buffer), one clear and one
// present. Prints the milliseconds from process start to that present, and
// the steps on the way.
#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

#include "bench/frame/clock.h"
#include "bench/frame/peer_window.h"
#include "bench/series.h"
#include "platform/com/com_adopt.h"

using Microsoft::WRL::ComPtr;

int main() {
  double Last = 0;
  std::string Steps[5];
  double Milliseconds[5];
  int Count = 0;
  const auto Mark = [&](const char* Step) {
    const double Now = MillisecondsSinceProcessStart();
    Steps[Count] = Step;
    Milliseconds[Count++] = Now - Last;
    Last = Now;
  };
  Mark("process");
  const HWND Window = MakeWindow();
  Mark("window");
  const ComPtr<IDirect3D9> D3D = Adopt(Direct3DCreate9(31));
  if (!D3D) return 1;
  Mark("direct3d");
  const ComPtr<IDirect3DDevice9> Device = CreateFullScreenDevice(*D3D.Get(), Window);
  if (!Device) return 1;
  Mark("device");
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF200080, 1.0f, 0);
  Device->Present(nullptr, nullptr, Window, nullptr);
  Mark("present");
  PrintSeries({"startup.minimal", "ms", {Last}});
  for (int I = 0; I < Count; ++I)
    PrintSeries({"startup.peer." + Steps[I], "ms", {Milliseconds[I]}});
  return 0;
}
