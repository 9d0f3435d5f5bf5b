#include "bench/frame/startup_stages.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "bench/frame/clock.h"
#include "bench/series.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"
#include "platform/forms/application.h"
#include "tests/support/forwarding_device.h"
#include "tests/support/saved_carousel_state.h"

namespace {

// Steps in the order they happen, each the time since the step before.
class TStageClock {
 public:
  void Mark(std::string Step) {
    const double Now = MillisecondsSinceProcessStart();
    FSteps.push_back({std::move(Step), Now - FLast});
    FLast = Now;
  }
  void Print() const {
    double Total = 0;
    for (const auto& [Step, Milliseconds] : FSteps) {
      PrintSeries({"startup.stage." + Step, "ms", {Milliseconds}});
      Total += Milliseconds;
    }
    PrintSeries({"startup.staged", "ms", {Total}});
  }

 private:
  struct TStep {
    std::string Name;
    double Milliseconds;
  };
  std::vector<TStep> FSteps;
  double FLast = 0;
};

TStageClock Clock;
std::string Image;  // the image being loaded: "sheet" or "back"
bool FirstFrameStarted = false;

IDirect3D9* WINAPI TimedDirect3DCreate9(UINT SdkVersion) {
  IDirect3D9* Made = Direct3DCreate9(SdkVersion);
  Clock.Mark("direct3d");
  return Made;
}

void BeforeDeviceCall(const char* Operation) {
  if (std::strcmp(Operation, "NewTexture") == 0) Clock.Mark(Image + "_read");
  if (std::strcmp(Operation, "GetTextureSize") == 0 && !FirstFrameStarted) {
    FirstFrameStarted = true;
    Clock.Mark("first_tick_wait");
  }
}

void AfterDeviceCall(const char* Operation) {
  if (std::strcmp(Operation, "NewTexture") == 0) Clock.Mark(Image + "_texture");
  if (std::strcmp(Operation, "WritePixels") == 0) Clock.Mark(Image + "_write");
  if (std::strcmp(Operation, "Flip") == 0 && FirstFrameStarted) {
    Clock.Mark("first_frame");
    Application->Terminate();
  }
}

// The device of the timed steps; the form's display is not opened.
std::unique_ptr<TForwardingDevice> TimedDevice;

// The steps of TForm1::FormShow, with the device wrapped so that its
// calls can be timed, and Direct3DCreate9 timed on its own.
void TimedFormShow() {
  Clock.Mark("show");
  Direct3DCreate9Function = &TimedDirect3DCreate9;
  TimedDevice = std::make_unique<TForwardingDevice>(std::make_unique<TD3DDevice>(Form1->Handle()));
  TimedDevice->Before = &BeforeDeviceCall;
  TimedDevice->After = &AfterDeviceCall;
  Device = TimedDevice.get();
  Device->Initialize(kPictureSize.cx, kPictureSize.cy, 32, true);
  Clock.Mark("device");
  Image = "sheet";
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  Image = "back";
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
  Clock.Mark("show_rest");
}

}  // namespace

int StartUpStages() {
  const TSavedCarouselState Saved;  // the entry point and the scene objects the steps replace
  Clock.Mark("process");
  Application->Initialize();
  Clock.Mark("application");
  Application->CreateForm(Form1);
  Clock.Mark("form");
  Form1->OnShow = [](TComponent*) { TimedFormShow(); };
  // Each tick a frame, as Timer1Timer draws them on the form's own display.
  Form1->Timer1->OnTimer = [](TComponent*) { RenderFrame(); };
  Application->Run();
  if (TimedDevice) {
    Device->DisposeTexture(BackTex);
    Device->DisposeTexture(SheetTex);
    Device->Shutdown();
    TimedDevice.reset();
  }
  if (!FirstFrameStarted) return 1;
  Clock.Print();
  return 0;
}
