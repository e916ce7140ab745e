// VeyraBars on OpenCL: the program's text, the per-frame values and the one kernel of a frame.
#include "bars_opencl.h"

#include <optional>
#include <string>

#include "bars_geometry.h"
#include "bars_guides.h"
#include "bars_matte.h"
#include "device_render.h"
#include "program_text.h"
#include "transfer.h"

extern "C" {
#include "bars_cl_frame.h"
}

namespace Tessaro::Embedded {
// Paints a frame with one OpenCL kernel fed by the same geometry, guide and pack functions the CPU
// uses. The program text is assembled from generated defines and embedded sources, and its builds
// live in a cache shared by all renders. For each frame, renderOnOpenCL computes the values,
// clFrame flattens them into one struct, and the kernel is enqueued with the images and that
// struct.
extern const char kBarsClFrameHeader[];
extern const char kBarsKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Bars {

namespace {

// Takes a reference to an array of exactly three floats, so a colour of another size fails to
// compile. GOLD becomes BARS_GOLD_R, BARS_GOLD_G and BARS_GOLD_B.
std::string colourDefines(const char* name, const float (&colour)[3]) {
  const std::string prefix = std::string("BARS_") + name;
  return Cl::floatDefine(prefix + "_R", colour[0]) + Cl::floatDefine(prefix + "_G", colour[1]) +
         Cl::floatDefine(prefix + "_B", colour[2]);
}

// The whole program: the transfers, the bars' constants from their own headers, the frame's
// struct and the kernel.
std::string programSource() {
  std::string text = Cl::transferSource();
  text += Cl::floatDefine("BARS_BORDER_STRENGTH", kBorderStrength);
  text += colourDefines("GOLD", kGold);
  text += colourDefines("WHITE", kGuideWhite);
  text += colourDefines("AMBER", kGuideAmber);
  text += Cl::floatDefine("BARS_THIRD_LOW", kThirdLow);
  text += Cl::floatDefine("BARS_THIRD_HIGH", kThirdHigh);
  text += Cl::floatDefine("BARS_PHI_LOW", kPhiLow);
  text += Cl::floatDefine("BARS_PHI_HIGH", kPhiHigh);
  text += Cl::floatDefine("BARS_ACTION_MARGIN", kActionMargin);
  text += Cl::floatDefine("BARS_TITLE_MARGIN", kTitleMargin);
  // The struct must come before the kernel text that names it, and the defines before both, since
  // a macro only affects the text after it.
  text += Embedded::kBarsClFrameHeader;
  text += Embedded::kBarsKernels;
  return text;
}

// The cache is built on the first call and receives programSource as a function, not its text. If
// no render came first, the release at unload is that first call.
Cl::ProgramCache& programs() {
  static Cl::ProgramCache cache(programSource);
  return cache;
}

// The kernel's copy of the frame's values.
BarsClFrame clFrame(const FrameGeometry& g, const GuideFrame& guides, const PackPlan& plan) {
  // The braces zero every field, so one added to the struct but forgotten below reaches the kernel
  // as 0. Flags travel as int 1 or 0 because OpenCL C does not allow bool in kernel arguments.
  BarsClFrame c{};
  c.width = g.width;
  c.height = g.height;
  c.unitsPerColumn = g.unitsPerColumn;
  c.unitsPerRow = g.unitsPerRow;
  c.cx = g.cx;
  c.cy = g.cy;
  c.opacity = g.opacity;
  c.dx = g.dx;
  c.dy = g.dy;
  c.reframing = g.reframing ? 1 : 0;
  for (int k = 0; k < 3; ++k) c.matte[k] = g.matte[k];
  c.lineWidth = g.lineWidth;
  c.border = g.border ? 1 : 0;
  c.cornerRadius = g.cornerRadius;
  c.straightX = g.straightX;
  c.straightY = g.straightY;
  c.halfFeather = g.halfFeather;
  c.featherDivisor = g.featherDivisor;
  c.guideIndex = guides.index;
  c.guideAlpha = guides.alpha;
  c.guidesEnabled = guides.enabled ? 1 : 0;
  c.guideLeft = guides.left;
  c.guideBottom = guides.bottom;
  c.winWDivisor = guides.winWDivisor;
  c.winHDivisor = guides.winHDivisor;
  c.lx = guides.lx;
  c.ly = guides.ly;
  c.arm = guides.arm;
  c.slope = guides.slope;
  c.winH = guides.winH;
  c.diagonalHalf = guides.diagonalHalf;
  c.safeHalf = guides.safeHalf;
  c.safeHalfWidth = guides.safeHalfWidth;
  c.split = plan.split;
  c.active = plan.active ? 1 : 0;
  c.divider = plan.divider ? 1 : 0;
  return c;
}

// The 38 counts four-byte slots: 36 fields, with matte taking three. It catches padding or a
// changed field count, but not two swapped fields of the same size.
static_assert(sizeof(BarsClFrame) == 4 * 38, "int and float fields only, laid out alike on both sides");

}  // namespace

void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const BarsParams& params) {
  const std::optional<Cl::DeviceFrame> device = Cl::deviceFrame(sourceClip, outputClip, args, programs());
  if (!device) return;
  // The CPU's own per-frame values; the guide's depend on the geometry's.
  const PackPlan plan = packPlan(device->width, params.splitWipe, params.active);
  const FrameGeometry geometry = frameGeometry(device->width, device->height, params);
  const BarsClFrame values = clFrame(geometry, guideFrame(geometry, params), plan);

  Cl::Kernel render(device->program, "barsRender");
  render.images(*device).argument(values);
  render.enqueueOver(*device);
}

void releaseOpenCL() { programs().release(); }

}  // namespace Tessaro::Bars
