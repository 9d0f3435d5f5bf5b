/*
 * Runs a call in a forked child and passes back through a pipe how far it raised the child's peak
 * memory. The parent's own memory and state stay as they were.
 */
#include "bench/image/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::int64_t PeakResidentBytes() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  // The kernel gives the figure in kB: "VmHWM: 5120 kB" yields 5242880.
  while (std::getline(Status, Line))
    if (Line.rfind("VmHWM:", 0) == 0) return std::stoll(Line.substr(6)) * 1024;
  return -1;
}

bool ResetPeak() {
  std::ofstream ClearRefs("/proc/self/clear_refs");
  ClearRefs << "5";
  ClearRefs.flush();
  return static_cast<bool>(ClearRefs);
}

[[noreturn]] void MeasureInChild(const std::function<void()>& Call, int Out) {
  std::int64_t Rise = -1;
  // Without the reset, an earlier higher peak would hide the rise.
  if (ResetPeak()) {
    const std::int64_t Before = PeakResidentBytes();
    try {
      Call();
      Rise = PeakResidentBytes() - Before;
    } catch (...) {
    }
  }
  const bool Written = write(Out, &Rise, sizeof Rise) == sizeof Rise;
  // Skips the exit handlers and stdio buffers inherited from the parent.
  _exit(Written ? 0 : 1);
}

}  // namespace

std::int64_t PeakBytesOf(const std::function<void()>& Call) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  std::fflush(stdout);
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    MeasureInChild(Call, Pipe[1]);
  }
  // With this end still open, read would wait forever if the child died without writing.
  close(Pipe[1]);
  std::int64_t Rise = -1;
  if (Child < 0 || read(Pipe[0], &Rise, sizeof Rise) != sizeof Rise) Rise = -1;
  close(Pipe[0]);
  if (Child > 0) waitpid(Child, nullptr, 0);
  return Rise;
}
