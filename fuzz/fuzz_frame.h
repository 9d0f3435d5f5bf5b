// The frame both fuzz targets run in: fuzz_frame.cpp caps the pictures when
// libFuzzer starts, and each read runs through CheckedRead, which turns what
// the sanitizers cannot see into a finding.
#pragma once

#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "platform/images/bitmap.h"
#include "platform/images/image_error.h"
#include "tests/support/live_heap.h"

// Runs Read with the live heap counted. An image error is a reader's answer
// to bad input, not a finding; a heap that peaks beyond Budget bytes is.
template <typename TRead>
void CheckedRead(const char* What, std::int64_t Budget, TRead&& Read) {
  const std::int64_t Peak = TLiveHeap::PeakDuring([&] {
    try {
      Read();
    } catch (const TImageError&) {
    }
  });
  CheckHeapPeak(What, Peak, Budget);
}

// A read into a fresh bitmap by Fill, whose rows are then touched the way
// the texture loader takes them.
template <typename TFill>
void CheckedBitmapRead(const char* What, std::int64_t Budget, TFill&& Fill) {
  CheckedRead(What, Budget, [&] {
    TBitmap Bitmap;
    Fill(Bitmap);
    TouchRows(Bitmap);
  });
}
