// The render pipeline both effects share: fetch the output and the source image, take the
// parameter snapshot, copy the source into a working image, run the effect's image function,
// and copy the result back with the master switch and the split wipe.
#pragma once

#include <memory>

#include "float_image.h"
#include "ofxsImageEffect.h"
#include "transfer.h"

namespace Tessaro {

// What the back-transfer needs from a snapshot.
struct Composition {
  float splitFraction;
  bool active;
};

// buildSnapshot(time) -> Snapshot; process(const FloatImage& source, FloatImage& processed,
// const Snapshot&); compositionOf(const Snapshot&) -> Composition.
// A missing image ends the render quietly with the output untouched; host refusals and
// allocation failures leave as the support library's exceptions, releasing everything.
template <typename BuildSnapshot, typename Process, typename CompositionOf>
void renderPipeline(OFX::Clip& sourceClip, OFX::Clip& outputClip, double time, BuildSnapshot&& buildSnapshot,
                    Process&& process, CompositionOf&& compositionOf) {
  // Declared in fetch order so that they are released in the reverse order.
  const std::unique_ptr<OFX::Image> output(outputClip.fetchImage(time));
  const std::unique_ptr<OFX::Image> source(sourceClip.fetchImage(time));
  if (!output || !source) return;

  const auto snapshot = buildSnapshot(time);
  const OfxRectI rect = output->getBounds();

  FloatImage sourceWork;
  FloatImage processed;
  if (!unpackOfxImage(source.get(), rect, sourceWork)) return;
  process(static_cast<const FloatImage&>(sourceWork), processed, snapshot);
  const Composition composition = compositionOf(snapshot);
  packOfxImage(processed, sourceWork, output.get(), rect, composition.splitFraction, composition.active);
}

}  // namespace Tessaro
