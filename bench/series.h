// A measured figure: its samples, printed as one JSON line for
// scripts/bench_report.py, which takes medians and ratios.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct TSeries {
  std::string Id;    // e.g. "bmp24.ours"
  std::string Unit;  // "ms", "ns", "bytes", "ticks/s"
  std::vector<double> Samples;
};

inline void PrintSeries(const TSeries& Series) {
  std::printf("{\"id\": \"%s\", \"unit\": \"%s\", \"samples\": [", Series.Id.c_str(),
              Series.Unit.c_str());
  for (std::size_t I = 0; I < Series.Samples.size(); ++I)
    std::printf("%s%.9g", I ? ", " : "", Series.Samples[I]);
  std::printf("]}\n");
  std::fflush(stdout);
}
