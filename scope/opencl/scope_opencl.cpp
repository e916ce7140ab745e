// VeyraScope on OpenCL: the program's text, the per-frame values and the commands of a frame.
#include "scope_opencl.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "device_render.h"
#include "scope_frame.h"
#include "scope_process.h"
#include "signals/pq_table.h"
#include "signals/signal_light.h"
#include "transfer.h"

extern "C" {
#include "scope_cl_frame.h"
}

namespace Tessaro::Embedded {
extern const char kScopeClFrameHeader[];
extern const char kScopeKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Scope {

namespace {

std::string hexFloat(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%af", static_cast<double>(value));
  return text;
}

std::string floatDefine(const std::string& name, float value) {
  std::string text = "#define ";
  text += name;
  text += ' ';
  text += hexFloat(value);
  text += '\n';
  return text;
}

// A table of floats as OpenCL C constant memory, its values bit for bit the plug-in's.
std::string constantTable(const char* name, const float* values, std::size_t count) {
  std::string text = std::string("__constant float ") + name + "[" + std::to_string(count) + "] = {";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += hexFloat(values[i]);
  }
  text += "};\n";
  return text;
}

std::string palette(const char* name, const Rgb* colours, std::size_t count) {
  std::string values;
  std::vector<float> flat;
  for (std::size_t i = 0; i < count; ++i) flat.insert(flat.end(), {colours[i].r, colours[i].g, colours[i].b});
  return constantTable(name, flat.data(), flat.size());
}

// The whole program: the transfers, the scope's constants from its own tables, the frame's
// struct and the kernels.
std::string programSource() {
  namespace H = HistogramColours;
  std::string text = Cl::transferSource();
  for (int k = 0; k < 5; ++k) {
    text += floatDefine("SCOPE_EXP2_C" + std::to_string(k + 1), Signals::kExp2Series[k]);
  }
  text += "#define SCOPE_PQ_STEPS " + std::to_string(Signals::kPqTableSteps) + "\n";
  text += floatDefine("SCOPE_BAR_REACH", H::kBarReach);
  text += floatDefine("SCOPE_CAP_DEPTH", H::kCapDepth);
  text += floatDefine("SCOPE_LAMP_SHARE", H::kLampShare);
  text += floatDefine("SCOPE_STOP_TICK_HALF_WIDTH", kStopTickHalfWidth);
  text += palette("kFalseColors", kFalseColors, kFalseColorBands);
  text += palette("kStopColors", kStopColors, kStopBands);
  text += palette("kSignalStopColors", kSignalStopColors, kSignalStopBands);
  text += palette("kHdrSignalStopColors", kHdrSignalStopColors, kSignalStopBands);
  text += palette("kBoxFrame", &H::kBoxFrame, 1);
  text += palette("kGridLine", &H::kGridLine, 1);
  text += palette("kHighLamp", &H::kHighLamp, 1);
  text += palette("kLowLamp", &H::kLowLamp, 1);
  text += palette("kBarClipped", &H::kBarClipped, 1);
  text += palette("kBarCrushed", &H::kBarCrushed, 1);
  text += palette("kBarSkin", &H::kBarSkin, 1);
  text += palette("kBarMid", &H::kBarMid, 1);
  text += palette("kScaleFrame", &ScaleBarColours::kFrame, 1);
  text += palette("kScaleTick", &ScaleBarColours::kTick, 1);
  const auto& pq = Signals::kPqTable.entries;
  text += constantTable("kPqTable", &pq.front().level, 2 * pq.size());
  text += Embedded::kScopeClFrameHeader;
  text += Embedded::kScopeKernels;
  return text;
}

Cl::ProgramCache& programs() {
  static Cl::ProgramCache cache(programSource);
  return cache;
}

int signalKind(Signals::SignalKind kind) {
  switch (kind) {
    case Signals::SignalKind::Video:
      return SCOPE_SIGNAL_VIDEO;
    case Signals::SignalKind::SceneLog:
      return SCOPE_SIGNAL_SCENE_LOG;
    case Signals::SignalKind::Pq:
      return SCOPE_SIGNAL_PQ;
    case Signals::SignalKind::Hlg:
      return SCOPE_SIGNAL_HLG;
  }
  return SCOPE_SIGNAL_VIDEO;
}

int legendOf(ScaleLegend legend) {
  switch (legend) {
    case ScaleLegend::StopZones:
      return SCOPE_LEGEND_STOP_ZONES;
    case ScaleLegend::SignalStops:
      return SCOPE_LEGEND_SIGNAL_STOPS;
    case ScaleLegend::FalseColor:
      break;
  }
  return SCOPE_LEGEND_FALSE_COLOR;
}

// The kernels' copy of the frame's values.
ScopeClFrame clFrame(const ScopeFrame& frame, bool shows, const PackPlan& plan) {
  ScopeClFrame c{};
  c.width = frame.width;
  c.height = frame.height;
  c.showsScope = shows ? 1 : 0;
  c.mode = frame.mode;
  c.opacity = frame.opacity;
  c.keep = frame.keep;
  c.zebraPhase = frame.zebraPhase;
  c.highClip = frame.highClip;
  c.lowClip = frame.lowClip;
  c.skinTarget = frame.skinTarget;
  c.gamutCeiling = frame.gamutCeiling;
  c.gamutDivisor = frame.gamutDivisor;
  c.falseColorLow = frame.falseColor.low;
  for (int k = 0; k < 9; ++k) c.falseColorUpper[k] = frame.falseColor.upper[k];
  const SignalZones& zones = frame.signal;
  const Signals::SignalDecoder& d = zones.decoder;
  c.signalKind = signalKind(d.kind);
  c.cut = d.cut;
  c.toeQuadratic = d.toeQuadratic;
  c.toeSlope = d.toeSlope;
  c.toeOffset = d.toeOffset;
  c.exponentSlope = d.exponentSlope;
  c.exponentOffset = d.exponentOffset;
  c.subtract = d.subtract;
  c.red = d.red;
  c.green = d.green;
  c.blue = d.blue;
  for (int k = 0; k < 8; ++k) c.stopThresholds[k] = zones.stopThresholds[k];
  for (int k = 0; k < 14; ++k) c.signalStopThresholds[k] = zones.signalStopThresholds[k];
  c.referenceWhite = zones.referenceWhite ? 1 : 0;
  c.referenceWhiteStops = referenceWhiteStops();
  c.drawScale = frame.drawScale ? 1 : 0;
  c.legend = legendOf(frame.scaleBar.legend);
  c.barTop = frame.scaleBar.geometry.top;
  c.barBottom = frame.scaleBar.geometry.bottom;
  c.barSide = frame.scaleBar.geometry.side;
  const HistogramBox& box = frame.histogramDisplay.box;
  c.boxLeft = box.left;
  c.boxTop = box.top;
  c.boxWidth = box.width;
  c.boxHeight = box.height;
  c.split = plan.split;
  c.active = plan.active ? 1 : 0;
  c.divider = plan.divider ? 1 : 0;
  return c;
}

static_assert(sizeof(ScopeClFrame) == 4 * 69, "int and float fields only, laid out alike on both sides");

// Counts (128 bins, then the high and the low clip counts) and levels (128 levels, then the
// two fractions) of mode 5's histogram.
constexpr std::size_t kHistogramValues = kHistogramBins + 2;

}  // namespace

void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const ScopeParams& params) {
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

  const PackPlan plan = packPlan(width, params.wipe, params.active);
  const bool shows = plan.readsProcessed() && showsScope(params);
  const ScopeFrame frame = makeScopeFrameWithoutHistogram(width, height, params, true);
  const ScopeClFrame values = clFrame(frame, shows, plan);

  std::unique_ptr<Cl::FrameBuffer> counts;
  std::unique_ptr<Cl::FrameBuffer> levels;
  if (shows && frame.mode == kHistogramMode) {
    const LumaSampler sampler(width, height, params.highClip, params.lowClip);
    const int columns = (width + sampler.columnStep() - 1) / sampler.columnStep();
    const int rows = sampler.sampledRows();
    const int rowStep = rows > 1 ? sampler.sampledRow(1) : 1;
    counts = std::make_unique<Cl::FrameBuffer>(program, kHistogramValues * sizeof(cl_int));
    levels = std::make_unique<Cl::FrameBuffer>(program, kHistogramValues * sizeof(cl_float));
    counts->clear(queue, kHistogramValues * sizeof(cl_int));
    Cl::Kernel count(program, "scopeHistogramCount");
    count.buffer(sourceMemory).argument(sourceImage).argument(rect.x1).argument(rect.y1);
    count.argument(sampler.columnStep()).argument(rowStep).argument(params.highClip).argument(params.lowClip);
    count.buffer(counts->memory());
    count.enqueue(queue, static_cast<std::size_t>(columns), static_cast<std::size_t>(rows));
    Cl::Kernel level(program, "scopeHistogramLevels");
    level.buffer(counts->memory()).argument(columns * rows).buffer(levels->memory());
    level.enqueue(queue, 1, 1);
  }

  Cl::Kernel render(program, "scopeRender");
  render.buffer(sourceMemory).argument(sourceImage).buffer(outputMemory).argument(outputImage);
  render.argument(rect.x1).argument(rect.y1).argument(values).buffer(levels ? levels->memory() : nullptr);
  render.enqueue(queue, static_cast<std::size_t>(width), static_cast<std::size_t>(height));
}

void releaseOpenCL() { programs().release(); }

}  // namespace Tessaro::Scope
