// The render pipeline both effects share: fetch the output and the source image, take the
// parameter snapshot, then carry the frame through in one pass, a row at a time on the
// host's threads: unpack the source rows a processed row needs into float rows, compute the
// processed row, and pack it into the output with the master switch and the split wipe
// while all of it is still in the thread's cache.
//
// The values are those of the three whole-frame passes over float working images
// (unpackOfxImage, the effect's image function, packOfxImage): the same row functions run on
// the same pixels, only their rows live in a few reused rows per thread (RowScratch) instead
// of two frame-sized images, so a frame costs one read of the source and one write of the
// output, and a sequence of frames touches no fresh memory.
#pragma once

#include <memory>
#include <optional>

#include "frame_source.h"
#include "ofxsImageEffect.h"
#include "parallel_rows.h"
#include "row_scratch.h"
#include "source_rows.h"
#include "transfer.h"

namespace Tessaro {

// What the back-transfer needs from a snapshot.
struct Composition {
  float splitFraction;
  bool active;
};

// SourceRowSlots: the most source rows one processed row reads, plus one if those need not
// include its own row (which the split wipe shows); at most SourceRows::kMaxSlots.
// An effect's part of a render, as one object:
//   snapshot(time) -> Snapshot: the parameters at the render time.
//   composition(const Snapshot&) -> Composition.
//   frame(const Snapshot&, FrameSource&) -> Frame: the per-frame constants, computed once
//     on the calling thread; may read source rows, also on the host's threads.
//   row(const Frame&, SourceRows&, int y, float* out) const -> const float*: processed row
//     y, written into `out` (width RGBA floats, possibly the output image's own row), or a
//     source row handed back unchanged. Runs on the host's threads; writes nothing but `out`.
// A missing image ends the render quietly with the output untouched; host refusals and
// allocation failures leave as the support library's exceptions, releasing everything.
template <int SourceRowSlots, typename Effect>
void renderPipeline(OFX::Clip& sourceClip, OFX::Clip& outputClip, double time, RowScratch& scratch,
                    Effect& effect) {
  // Declared in fetch order so that they are released in the reverse order.
  const std::unique_ptr<OFX::Image> output(outputClip.fetchImage(time));
  const std::unique_ptr<OFX::Image> source(sourceClip.fetchImage(time));
  if (!output || !source) return;

  const auto snapshot = effect.snapshot(time);
  const OfxRectI rect = output->getBounds();
  const int width = rect.x2 - rect.x1;
  const int height = rect.y2 - rect.y1;
  if (width <= 0 || height <= 0) return;

  const Composition composition = effect.composition(snapshot);
  const PackPlan plan = packPlan(width, composition.splitFraction, composition.active);
  const HostLayout sourceLayout = hostLayout(*source);
  const HostLayout outputLayout = hostLayout(*output);
  constexpr int kSlots = SourceRowSlots;
  static_assert(kSlots >= 1 && kSlots <= SourceRows::kMaxSlots);
  const unsigned int threads = rowThreads(height);
  scratch.reserve(threads, kSlots + 1, width);

  // Without a processed column (master off, or a split at 0) the effect has nothing to do.
  using Frame = decltype(effect.frame(snapshot, std::declval<FrameSource&>()));
  std::optional<Frame> frame;
  if (plan.readsProcessed()) {
    FrameSource frameSource(*source, sourceLayout, rect, scratch, threads, kSlots);
    frame.emplace(effect.frame(snapshot, frameSource));
  }

  parallelForRowBlocks(height, threads, [&](RowBlock block, unsigned int thread) {
    SourceRows rows(*source, sourceLayout, rect, scratch, thread, kSlots);
    float* processedRow = scratch.row(thread, kSlots);
    for (int y = block.first; y < block.last; ++y) {
      // A float RGBA output row takes the processed row in place; the split wipe's source
      // columns are then written over it.
      float* inPlace = frame ? floatRowInPlace(*output, outputLayout, rect, y) : nullptr;
      const float* processed =
          frame ? effect.row(*frame, rows, y, inPlace ? inPlace : processedRow) : nullptr;
      if (processed == inPlace) processed = nullptr;
      const float* sourceRow = plan.readsSource() ? rows.row(y) : nullptr;
      packRow(processed, sourceRow, *output, outputLayout, rect, y, plan);
    }
  });
}

}  // namespace Tessaro
