// Image loading: our bitmap and JPEG classes against stb_image, libjpeg-turbo
// alone and a plain copy, on large pictures of the benchmark's own making.
// Prints one JSON line per figure (see bench/series.h).
//   image_bench FOLDER [RUNS]
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "bench/image/bounded_reads.h"
#include "bench/image/loaders.h"
#include "bench/image/peak_memory.h"
#include "bench/image/small_bmp_set.h"
#include "bench/image/stb_load.h"
#include "bench/image/stopwatch.h"
#include "bench/image/test_images.h"
#include "bench/series.h"

namespace {

enum class TPeer : std::uint8_t { Stb, BareJpeg, None };

struct TCase {
  std::string Name;
  std::string File;
  bool Jpeg;
  TPeer Peer;
};

volatile unsigned Sink;  // keeps the loads from being optimised away

constexpr std::size_t kPictureBytes = std::size_t{kTestImageSide} * kTestImageSide * 4;

unsigned OurLoad(const TCase& Case) {
  return Case.Jpeg ? OurJpegLoad(Case.File) : OurBitmapLoad(Case.File);
}

unsigned PeerLoad(const TCase& Case) {
  return Case.Peer == TPeer::Stb ? StbLoad(Case.File) : BareJpegLoad(Case.File);
}

const char* PeerName(TPeer Peer) { return Peer == TPeer::Stb ? "stb" : "libjpeg"; }

// Ours, its peer and (for bitmaps) the copy take turns, so that a busy
// moment of the machine falls on all of them alike.
void TimeCase(const TCase& Case, int Runs) {
  TSeries Ours{Case.Name + ".ours", "ms", {}};
  TSeries Peer{Case.Name + "." + PeerName(Case.Peer), "ms", {}};
  TSeries Copy{Case.Name + ".copy", "ms", {}};
  TSeries WarmCopy{Case.Name + ".copy_warm", "ms", {}};
  TSeries Bare32{Case.Name + ".libjpeg32", "ms", {}};
  auto Source = std::make_unique<unsigned char[]>(kPictureBytes);  // zeroed: touched
  auto Warm = std::make_unique<unsigned char[]>(kPictureBytes);
  Sink = OurLoad(Case);  // file into the page cache
  for (int Run = 0; Run < Runs; ++Run) {
    Ours.Samples.push_back(MillisecondsOf([&] { Sink = OurLoad(Case); }));
    if (Case.Peer != TPeer::None)
      Peer.Samples.push_back(MillisecondsOf([&] { Sink = PeerLoad(Case); }));
    if (Case.Jpeg)
      Bare32.Samples.push_back(MillisecondsOf([&] { Sink = BareJpegLoad(Case.File, true); }));
    if (!Case.Jpeg)
      Copy.Samples.push_back(
          MillisecondsOf([&] { Sink = CopyIntoNewMemory(Source.get(), kPictureBytes); }));
    if (!Case.Jpeg)
      WarmCopy.Samples.push_back(MillisecondsOf(
          [&] { Sink = CopyIntoWarmMemory(Source.get(), Warm.get(), kPictureBytes); }));
  }
  PrintSeries(Ours);
  if (Case.Peer != TPeer::None) PrintSeries(Peer);
  if (!Case.Jpeg) PrintSeries(Copy);
  if (!Case.Jpeg) PrintSeries(WarmCopy);
  if (Case.Jpeg) PrintSeries(Bare32);
}

double FileBytes(const std::string& FileName) {
  struct stat Status;
  return stat(FileName.c_str(), &Status) == 0 ? static_cast<double>(Status.st_size) : -1;
}

void MeasurePeaks(const TCase& Case, int Runs) {
  TSeries Ours{Case.Name + ".peak.ours", "bytes", {}};
  TSeries Peer{Case.Name + ".peak." + PeerName(Case.Peer), "bytes", {}};
  for (int Run = 0; Run < Runs; ++Run) {
    Ours.Samples.push_back(static_cast<double>(PeakBytesOf([&] { Sink = OurLoad(Case); })));
    if (Case.Peer != TPeer::None)
      Peer.Samples.push_back(static_cast<double>(PeakBytesOf([&] { Sink = PeerLoad(Case); })));
  }
  PrintSeries(Ours);
  if (Case.Peer != TPeer::None) PrintSeries(Peer);
  PrintSeries({Case.Name + ".picture", "bytes", {static_cast<double>(kPictureBytes)}});
  PrintSeries({Case.Name + ".file", "bytes", {FileBytes(Case.File)}});
}

}  // namespace

int main(int Argc, char** Argv) {
  // Pictures get memory of their own from the system and give it back when
  // freed (a fixed threshold stops glibc from raising it), so that neither
  // the timings nor the peaks profit from memory an earlier load left warm.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  if (Argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", Argv[0]);
    return 2;
  }
  const int Runs = Argc > 2 ? std::max(1, std::atoi(Argv[2])) : 7;
  try {
    const TTestImages Images = MakeTestImages(Argv[1]);
    const TCase Cases[] = {
        {.Name = "bmp24", .File = Images.Bmp24, .Jpeg = false, .Peer = TPeer::Stb},
        {.Name = "bmp8", .File = Images.Bmp8, .Jpeg = false, .Peer = TPeer::Stb},
        {.Name = "rle8", .File = Images.Rle8, .Jpeg = false, .Peer = TPeer::None},
        {.Name = "jpeg_colour", .File = Images.JpegColour, .Jpeg = true, .Peer = TPeer::BareJpeg},
        {.Name = "jpeg_grey", .File = Images.JpegGrey, .Jpeg = true, .Peer = TPeer::BareJpeg},
    };
    for (const TCase& Case : Cases) TimeCase(Case, Runs);
    for (const TCase& Case : Cases) MeasurePeaks(Case, 3);
    TimeSmallBmpSet(std::string(Argv[1]) + "/small", "small_bmp", Runs);
    MeasureBoundedReads(Argv[1], 3);
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "image_bench: %s\n", Error.what());
    return 1;
  }
  return 0;
}
