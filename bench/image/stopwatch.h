// Wall-clock time of one call, in milliseconds.
#pragma once

#include <chrono>

template <typename TCall>
double MillisecondsOf(TCall&& Call) {
  const auto Start = std::chrono::steady_clock::now();
  Call();
  const auto End = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(End - Start).count();
}
