// processVeyraScope: the scope's image function over float working images, and its two
// halves for a render that carries the frame a row at a time.
#pragma once

#include "float_image.h"
#include "scope_frame.h"
#include "scope_params.h"
#include "scope_row.h"

namespace Tessaro::Scope {

// Sizes `destination` like `source` and fills it with the monitoring picture, the source
// alpha kept. With the master switch off, or an opacity of 0.0001 or less (or not a
// number), it is a plain copy of the source. `rowsBottomUp` says that working-image row 0
// is the bottom of the picture, as in every OFX render.
void processVeyraScope(const FloatImage& source, FloatImage& destination, const ScopeParams& params,
                       bool rowsBottomUp);

// Whether a snapshot shows the scope at all; if not, the picture is the source unchanged.
bool showsScope(const ScopeParams& params);

// The per-frame half: whether the scope shows, and if so its frame values (in mode 5 the
// histogram from sampleHistogram, as makeScopeFrame takes it).
struct ScopePass {
  bool shows = false;
  ScopeFrame frame;
};

template <typename SampleHistogram>
ScopePass makeScopePass(int width, int height, const ScopeParams& params, bool rowsBottomUp,
                        SampleHistogram&& sampleHistogram) {
  ScopePass pass;
  pass.shows = showsScope(params);
  if (pass.shows) pass.frame = makeScopeFrame(width, height, params, rowsBottomUp, sampleHistogram);
  return pass;
}

// The row half: row y of the picture in `out`, or the source row `in` itself where the scope
// does not show.
inline const float* scopePassRow(const ScopePass& pass, const float* in, float* out, int y) {
  if (!pass.shows) return in;
  scopeRow(pass.frame, in, out, y);
  return out;
}

}  // namespace Tessaro::Scope
