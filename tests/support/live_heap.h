// Live heap bytes while a call runs, and their peak, counted through the
// sanitizers' allocation hooks: every malloc and operator new of the
// process, libraries included. Only sanitized native builds have the hooks;
// elsewhere Available() is false and nothing is counted.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAROUSEL_LIVE_HEAP_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

class TLiveHeap {
 public:
  static bool Available() {
#ifdef CAROUSEL_LIVE_HEAP_HOOKS
    return true;
#else
    return false;
#endif
  }

  // Counting starts from zero: bytes freed that were allocated before take
  // the count below it, so the peak is the rise above the starting level.
  static void Start() {
    InstallHooks();
    GLive.store(0);
    GPeak.store(0);
    GCounting.store(true);
  }
  // Ends counting and gives the peak rise in bytes since Start.
  static std::int64_t Stop() {
    GCounting.store(false);
    return GPeak.load();
  }

  template <typename TCall>
  static std::int64_t PeakDuring(TCall&& Call) {
    Start();
    try {
      Call();
    } catch (...) {
      Stop();
      throw;
    }
    return Stop();
  }

 private:
  static void Add(std::int64_t Bytes) {
    if (!GCounting.load(std::memory_order_relaxed)) return;
    const std::int64_t Live = GLive.fetch_add(Bytes, std::memory_order_relaxed) + Bytes;
    std::int64_t Peak = GPeak.load(std::memory_order_relaxed);
    while (Live > Peak && !GPeak.compare_exchange_weak(Peak, Live, std::memory_order_relaxed)) {
    }
  }
#ifdef CAROUSEL_LIVE_HEAP_HOOKS
  static void OnMalloc(const volatile void*, std::size_t Size) {
    Add(static_cast<std::int64_t>(Size));
  }
  static void OnFree(const volatile void* Pointer) {
    const void* Block = const_cast<const void*>(Pointer);
    if (Block && __sanitizer_get_ownership(Block))
      Add(-static_cast<std::int64_t>(__sanitizer_get_allocated_size(Block)));
  }
  static void InstallHooks() {
    static const bool Installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)Installed;
  }
#else
  static void InstallHooks() {}
#endif

  static inline std::atomic<std::int64_t> GLive{0};
  static inline std::atomic<std::int64_t> GPeak{0};
  static inline std::atomic<bool> GCounting{false};
};
