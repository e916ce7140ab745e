// VeyraBars on OpenCL: the program's text, the per-frame values and the one kernel of a frame.
#include "bars_opencl.h"

#include <cstdio>
#include <memory>
#include <string>

#include "bars_geometry.h"
#include "bars_guides.h"
#include "bars_matte.h"
#include "device_render.h"
#include "transfer.h"

extern "C" {
#include "bars_cl_frame.h"
}

namespace Tessaro::Embedded {
extern const char kBarsClFrameHeader[];
extern const char kBarsKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Bars {

namespace {

// A float constant of the plug-in as OpenCL C, bit for bit.
std::string floatDefine(const char* name, float value) {
  char text[96];
  std::snprintf(text, sizeof text, "#define %s %af\n", name, static_cast<double>(value));
  return text;
}

std::string colourDefines(const char* name, const float (&colour)[3]) {
  const std::string prefix = std::string("BARS_") + name;
  return floatDefine((prefix + "_R").c_str(), colour[0]) + floatDefine((prefix + "_G").c_str(), colour[1]) +
         floatDefine((prefix + "_B").c_str(), colour[2]);
}

// The whole program: the transfers, the bars' constants from their own headers, the frame's
// struct and the kernel.
std::string programSource() {
  std::string text = Cl::transferSource();
  text += floatDefine("BARS_BORDER_STRENGTH", kBorderStrength);
  text += colourDefines("GOLD", kGold);
  text += colourDefines("WHITE", kGuideWhite);
  text += colourDefines("AMBER", kGuideAmber);
  text += floatDefine("BARS_THIRD_LOW", kThirdLow);
  text += floatDefine("BARS_THIRD_HIGH", kThirdHigh);
  text += floatDefine("BARS_PHI_LOW", kPhiLow);
  text += floatDefine("BARS_PHI_HIGH", kPhiHigh);
  text += floatDefine("BARS_ACTION_MARGIN", kActionMargin);
  text += floatDefine("BARS_TITLE_MARGIN", kTitleMargin);
  text += Embedded::kBarsClFrameHeader;
  text += Embedded::kBarsKernels;
  return text;
}

Cl::ProgramCache& programs() {
  static Cl::ProgramCache cache(programSource);
  return cache;
}

// The kernel's copy of the frame's values.
BarsClFrame clFrame(const FrameGeometry& g, const GuideFrame& guides, const PackPlan& plan) {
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

static_assert(sizeof(BarsClFrame) == 4 * 38, "int and float fields only, laid out alike on both sides");

}  // namespace

void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const BarsParams& params) {
  const std::unique_ptr<OFX::Image> output(outputClip.fetchImage(args.time));
  const std::unique_ptr<OFX::Image> source(sourceClip.fetchImage(args.time));
  if (!output || !source) return;
  const OfxRectI rect = output->getBounds();
  const int width = rect.x2 - rect.x1;
  const int height = rect.y2 - rect.y1;
  if (width <= 0 || height <= 0) return;
  const TessaroDeviceImage outputImage = Cl::deviceImage(*output);
  if (outputImage.depth == TESSARO_DEPTH_NONE) return;  // as on the CPU: nothing converts to it
  const TessaroDeviceImage sourceImage = Cl::deviceImage(*source);

  const cl_command_queue queue = Cl::renderQueue(args);
  const Cl::Program program = programs().forQueue(queue);
  const auto sourceMemory = static_cast<cl_mem>(source->getOpenCLMem());
  const auto outputMemory = static_cast<cl_mem>(output->getOpenCLMem());
  if (!sourceMemory || !outputMemory) Cl::failRender();

  // The CPU's own per-frame values; the guide's depend on the geometry's.
  const PackPlan plan = packPlan(width, params.splitWipe, params.active);
  const FrameGeometry geometry = frameGeometry(width, height, params);
  const BarsClFrame values = clFrame(geometry, guideFrame(geometry, params), plan);

  Cl::Kernel render(program, "barsRender");
  render.buffer(sourceMemory).argument(sourceImage).buffer(outputMemory).argument(outputImage);
  render.argument(rect.x1).argument(rect.y1).argument(values);
  render.enqueue(queue, static_cast<std::size_t>(width), static_cast<std::size_t>(height));
}

void releaseOpenCL() { programs().release(); }

}  // namespace Tessaro::Bars
