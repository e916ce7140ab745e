// The working rows of a render, kept by the instance from frame to frame.
//
// A render carries the frame a row at a time (render_pipeline.h): each host thread unpacks
// a few source rows, computes one processed row and packs it into the output while those
// rows are still in its cache. The rows live here, one block per thread index, and are
// reused by the next render, so a steady sequence of frames allocates nothing and touches no
// fresh page. The storage only grows: it holds at most threads x rows x width x 16 bytes of
// the largest frame the instance rendered (UHD, 2 threads, 4 rows: 0.5 MiB) and is freed
// with the instance. An instance renders one frame at a time, so nothing here is shared.
#pragma once

#include <cstddef>
#include <vector>

#include "frame_allocator.h"

namespace Tessaro {

class RowScratch {
 public:
  // Room for `threads` blocks of `rows` rows of `width` RGBA pixels. The values are unset:
  // every row is written before it is read. May throw std::bad_alloc.
  void reserve(unsigned int threads, int rows, int width) {
    // Whole cache lines per row, so that no two threads' rows share one.
    rowValues_ = (static_cast<std::size_t>(width) * 4 + kLineFloats - 1) / kLineFloats * kLineFloats;
    threadValues_ = rowValues_ * static_cast<std::size_t>(rows);
    const std::size_t needed = threadValues_ * threads;
    if (storage_.size() < needed) storage_.resize(needed);
  }

  float* row(unsigned int thread, int index) {
    return storage_.data() + threadValues_ * thread + rowValues_ * static_cast<std::size_t>(index);
  }

  std::size_t bytes() const { return storage_.size() * sizeof(float); }

 private:
  static constexpr std::size_t kLineFloats = 16;  // 64 bytes
  std::vector<float, FrameAllocator<float>> storage_;
  std::size_t rowValues_ = 0;
  std::size_t threadValues_ = 0;
};

}  // namespace Tessaro
