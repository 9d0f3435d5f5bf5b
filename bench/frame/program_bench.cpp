// The running program, watched from outside its code: Project1's entry
// steps with the real TForm1, whose device is wrapped right after FormShow
// in a forwarding device that reports each Flip. Prints one sample per run.
//   program_bench pacing SECONDS       ticks per second that reach RenderFrame
//   program_bench empty-timer SECONDS  ticks per second of a bare 10 ms TTimer
//   program_bench startup              ms from process start to the first frame
//   program_bench startup-stages       the same, step by step
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "bench/frame/clock.h"
#include "bench/frame/startup_stages.h"
#include "bench/series.h"
#include "platform/forms/application.h"
#include "tests/support/forwarding_device.h"

namespace {

// Counts events for Duration seconds from the first, then ends the run.
class TRateMeter {
 public:
  explicit TRateMeter(double Duration) : FDuration(Duration) {}
  void Tick() {
    const double Now = Seconds();
    if (FCount++ == 0) FFirst = Now;
    if (Now - FFirst < FDuration || FDone) return;
    FDone = true;
    FRate = static_cast<double>(FCount - 1) / (Now - FFirst);
    Application->Terminate();
  }
  double Rate() const { return FRate; }

 private:
  double FDuration;
  double FFirst = 0;
  long FCount = 0;
  bool FDone = false;
  double FRate = 0;
};

// Project1's entry, with the device watched once the form has been shown.
// The watch is left to the end of the process: the form's display owns the
// device, and lets go of it when the form goes.
void RunProgram(std::function<void()> OnFlipped) {
  Application->Initialize();
  Application->CreateForm(Form1);
  const auto Show = Form1->OnShow;
  Form1->OnShow = [Show, OnFlipped](TComponent* Sender) {
    Show(Sender);
    auto* Watch = new TForwardingDevice(*Device);
    Watch->After = [OnFlipped](const char* Operation) {
      if (std::strcmp(Operation, "Flip") == 0) OnFlipped();
    };
    Device = Watch;
  };
  Application->Run();
}

int Pacing(double Duration) {
  TRateMeter Meter(Duration);
  RunProgram([&] { Meter.Tick(); });
  PrintSeries({"pacing.program", "ticks/s", {Meter.Rate()}});
  return Meter.Rate() > 0 ? 0 : 1;
}

int EmptyTimer(double Duration) {
  TRateMeter Meter(Duration);
  Application->Initialize();
  TTimer Timer(10);
  Timer.OnTimer = [&](TComponent*) { Meter.Tick(); };
  Application->Run();
  PrintSeries({"pacing.empty_timer", "ticks/s", {Meter.Rate()}});
  return Meter.Rate() > 0 ? 0 : 1;
}

int StartUp() {
  double Elapsed = -1;
  RunProgram([&] {
    if (Elapsed >= 0) return;
    Elapsed = MillisecondsSinceProcessStart();
    Application->Terminate();
  });
  PrintSeries({"startup.program", "ms", {Elapsed}});
  return Elapsed >= 0 ? 0 : 1;
}

}  // namespace

int main(int Argc, char** Argv) {
  const char* Mode = Argc > 1 ? Argv[1] : "";
  const double Duration = Argc > 2 ? std::atof(Argv[2]) : 5.0;
  if (std::strcmp(Mode, "pacing") == 0) return Pacing(Duration);
  if (std::strcmp(Mode, "empty-timer") == 0) return EmptyTimer(Duration);
  if (std::strcmp(Mode, "startup") == 0) return StartUp();
  if (std::strcmp(Mode, "startup-stages") == 0) return StartUpStages();
  std::fprintf(stderr,
               "usage: program_bench pacing|empty-timer SECONDS | "
               "startup | startup-stages\n");
  return 2;
}
