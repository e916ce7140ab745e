// The allocator of the working images' storage. A working image is allocated and freed on
// every render; a frame-sized block is handed out on 2 MiB boundaries and, on Linux, marked
// for transparent huge pages, so the first touch of a fresh 33 MB (1080p) or 133 MB (UHD)
// image costs a few dozen page faults instead of tens of thousands.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Tessaro {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
inline constexpr std::size_t kSmallAlignment = 64;

template <typename T>
struct FrameAllocator {
  using value_type = T;

  FrameAllocator() = default;
  template <typename U>
  FrameAllocator(const FrameAllocator<U>&) noexcept {}

  static std::size_t blockBytes(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    return bytes >= kLargePage ? (bytes + kLargePage - 1) / kLargePage * kLargePage : bytes;
  }
  static std::align_val_t alignment(std::size_t n) {
    return std::align_val_t{n * sizeof(T) >= kLargePage ? kLargePage : kSmallAlignment};
  }

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T) - kLargePage) throw std::bad_alloc();
    void* block = ::operator new(blockBytes(n), alignment(n));
#if defined(__linux__)
    // Only advice: a kernel without huge pages ignores it and nothing changes.
    if (n * sizeof(T) >= kLargePage) madvise(block, blockBytes(n), MADV_HUGEPAGE);
#endif
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t n) noexcept { ::operator delete(block, blockBytes(n), alignment(n)); }

  // Growing leaves new values unset: FloatImage::allocate zeroes them itself, row by row on
  // the host's threads, which also spreads the first touch of fresh pages over those threads.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const FrameAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Tessaro
