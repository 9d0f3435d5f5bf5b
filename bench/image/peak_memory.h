// Peak memory of one call, measured in a child process of its own: the
// child resets its peak resident set (clear_refs 5), notes it, makes the
// call and reports how far the peak rose (VmHWM). Pages count once they are
// touched, so this is the memory the call really used, allocator slack and
// libraries included.
#pragma once

#include <cstdint>
#include <functional>

// Bytes above the baseline, or -1 when the child failed.
std::int64_t PeakBytesOf(const std::function<void()>& Call);
