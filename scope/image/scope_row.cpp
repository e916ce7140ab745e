// scopeRow. The mode's colour, the histogram box included, runs through the frame's
// modeSpan (see scope_mode_spans.h); the scale bar's span runs its pixel function. The order
// of layers is: source, mode colour or histogram box, scale bar, blend with the source.
#include "scope_row.h"

#include "scope_blend_span.h"

namespace Tessaro::Scope {

void scopeRow(const ScopeFrame& frame, const float* in, float* out, int y) {
  const int width = frame.width;
  const int row = displayRow(y, frame.height, frame.rowsBottomUp);
  const ModeSpan modeSpan = frame.modeSpan;

  if (frame.drawScale && scaleBarOnRow(frame.scaleBar, row)) {
    const ColumnSpan span = scaleBarColumns(frame.scaleBar);
    modeSpan(frame, in, out, 0, span.first, row);
    const ScaleBarColumn* columns = frame.scaleBarTable.data();
    const ScaleBarRow kind = scaleBarRow(frame.scaleBar, row);
    const Rgb* zones = scaleBarZones(frame.scaleBar);
    blendSpan(frame, in, out, span.first, span.last,
              [columns, kind, zones, first = span.first](int x, float, float, float) {
                return scaleBarPixel(columns[x - first], kind, zones);
              });
    modeSpan(frame, in, out, span.last > span.first ? span.last : span.first, width, row);
    return;
  }

  modeSpan(frame, in, out, 0, width, row);
}

}  // namespace Tessaro::Scope
