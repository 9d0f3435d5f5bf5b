// Time for the Windows benchmarks: the performance counter in seconds, and
// how long ago this process was created.
#pragma once

#include <windows.h>

inline double Seconds() {
  static const double Period = [] {
    LARGE_INTEGER Frequency;
    QueryPerformanceFrequency(&Frequency);
    return 1.0 / static_cast<double>(Frequency.QuadPart);
  }();
  LARGE_INTEGER Now;
  QueryPerformanceCounter(&Now);
  return static_cast<double>(Now.QuadPart) * Period;
}

// Milliseconds from the creation of this process (GetProcessTimes) to now.
inline double MillisecondsSinceProcessStart() {
  FILETIME Created, Exited, Kernel, User, Now;
  GetProcessTimes(GetCurrentProcess(), &Created, &Exited, &Kernel, &User);
  GetSystemTimePreciseAsFileTime(&Now);
  const auto Ticks = [](const FILETIME& Time) {
    return static_cast<double>(ULARGE_INTEGER{{Time.dwLowDateTime, Time.dwHighDateTime}}.QuadPart);
  };
  return (Ticks(Now) - Ticks(Created)) / 10000.0;  // 100 ns units
}
