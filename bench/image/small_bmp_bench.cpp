// The small bitmap set read by the Windows build (run under Wine by
// scripts/bench-wine.sh): our classes against stb_image on the same files.
// Prints one JSON line per figure (see bench/series.h).
//   small_bmp_bench [RUNS]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "bench/image/small_bmp_set.h"

int main(int Argc, char** Argv) {
  const int Runs = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 5;
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / "carousel-small-bmp-bench";
  try {
    TimeSmallBmpSet(Folder.string(), "small_bmp_windows", Runs);
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "small_bmp_bench: %s\n", Error.what());
    return 1;
  }
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
  return 0;
}
