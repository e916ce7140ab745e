// FrameSource: the source image as an effect's per-frame step reads it, before the rows run.
//
// A per-frame step that reads many source rows (the scope's histogram samples about 240)
// would otherwise read them all on the calling thread while the host's other threads wait.
// forRowBlocks splits such work over the same threads, and the same working rows, that the
// rows of the render use next, so it costs no memory of its own.
#pragma once

#include "host_pixels.h"
#include "parallel_rows.h"
#include "row_scratch.h"
#include "source_rows.h"

namespace Tessaro {

class FrameSource {
 public:
  // `threads` and `slots` as the render's rows use them; `scratch` holds room for both.
  FrameSource(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, RowScratch& scratch,
              unsigned int threads, int slots)
      : image_(image), layout_(layout), rect_(rect), scratch_(scratch), threads_(threads), slots_(slots) {}

  int width() const { return rect_.x2 - rect_.x1; }
  int height() const { return rect_.y2 - rect_.y1; }

  // The most blocks forRowBlocks runs; every thread index it passes is below it.
  unsigned int threads() const { return threads_; }

  // Calls fn(block, thread, rows) for every block of the items [0, count), split as
  // parallelForRowBlocks splits rows, on the host's threads; `rows` is that thread's view of
  // the source. Returns when all blocks have returned.
  template <typename Fn>
  void forRowBlocks(int count, Fn&& fn) {
    parallelForRowBlocks(count, threads_, [&](RowBlock block, unsigned int thread) {
      SourceRows rows(image_, layout_, rect_, scratch_, thread, slots_);
      fn(block, thread, rows);
    });
  }

 private:
  const OFX::Image& image_;
  const HostLayout& layout_;
  OfxRectI rect_;
  RowScratch& scratch_;
  unsigned int threads_;
  int slots_;
};

}  // namespace Tessaro
