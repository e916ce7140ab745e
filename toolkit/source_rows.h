// SourceRows: one thread's view of the source image as float rows, unpacked on demand.
//
// row(y) unpacks row y of the render rectangle into one of a few slots the first time it is
// asked for and hands out that slot while it stays among the most recently used, so a row
// function that reads neighbouring rows (the bars' reframe reads two) unpacks each row once
// per thread. A pointer stays valid until `slots` other rows have been asked for. A float
// RGBA row that the image holds whole already is such a row: it is handed out in place.
#pragma once

#include <array>

#include "host_pixels.h"
#include "row_scratch.h"
#include "transfer.h"

namespace Tessaro {

class SourceRows {
 public:
  static constexpr int kMaxSlots = 4;

  // The rows live in rows [0, slots) of `thread`'s block of `scratch`.
  SourceRows(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, RowScratch& scratch,
             unsigned int thread, int slots)
      : image_(image), layout_(layout), rect_(rect), slots_(slots < kMaxSlots ? slots : kMaxSlots) {
    for (int i = 0; i < slots_; ++i) slot_[i] = {scratch.row(thread, i), -1, 0};
  }

  int width() const { return rect_.x2 - rect_.x1; }
  int height() const { return rect_.y2 - rect_.y1; }

  // Row y (0 <= y < height()) as width() RGBA floats.
  const float* row(int y) {
    if (const float* inPlace = floatRowInPlace(image_, layout_, rect_, y)) return inPlace;
    Slot* oldest = &slot_[0];
    for (int i = 0; i < slots_; ++i) {
      Slot& s = slot_[i];
      if (s.y == y) {
        s.lastUse = ++clock_;
        return s.values;
      }
      if (s.lastUse < oldest->lastUse) oldest = &s;
    }
    unpackRow(image_, layout_, rect_, y, oldest->values);
    oldest->y = y;
    oldest->lastUse = ++clock_;
    return oldest->values;
  }

 private:
  struct Slot {
    float* values = nullptr;
    int y = -1;
    unsigned int lastUse = 0;
  };
  const OFX::Image& image_;
  HostLayout layout_;
  OfxRectI rect_;
  int slots_;
  std::array<Slot, kMaxSlots> slot_{};
  unsigned int clock_ = 0;
};

}  // namespace Tessaro
