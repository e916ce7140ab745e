// VeyraScope on OpenCL: the program's text, the per-frame values and the commands of a frame.
#include "scope_opencl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device_render.h"
#include "program_text.h"
#include "scope_frame.h"
#include "scope_process.h"
#include "signals/pq_table.h"
#include "signals/signal_light.h"
#include "transfer.h"

extern "C" {
#include "scope_cl_frame.h"
}

namespace Tessaro::Embedded {
// Program text linked into the plug-in as character arrays of unstated length, so programSource
// appends them as null-terminated strings.
extern const char kScopeClFrameHeader[];
extern const char kScopeKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Scope {

namespace {

// Flattens the colours into r, g, b runs, so colour i starts at float 3 * i of the kernel's table
// and 10 colours make 30 floats. A single colour is passed by its address with a count of 1. The
// count must not exceed the array behind the pointer.
std::string palette(const char* name, const Rgb* colours, std::size_t count) {
  std::vector<float> flat;
  for (std::size_t i = 0; i < count; ++i) flat.insert(flat.end(), {colours[i].r, colours[i].g, colours[i].b});
  return Cl::constantTable(name, flat.data(), flat.size());
}

// The whole program: the transfers, the scope's constants from its own tables, the frame's
// struct and the kernels.
std::string programSource() {
  namespace H = HistogramColours;
  std::string text = Cl::transferSource();
  // The kernel names count from one: kExp2Series[0] becomes SCOPE_EXP2_C1 and kExp2Series[4]
  // becomes SCOPE_EXP2_C5.
  for (int k = 0; k < 5; ++k) {
    text += Cl::floatDefine("SCOPE_EXP2_C" + std::to_string(k + 1), Signals::kExp2Series[k]);
  }
  // Written as a whole number, not through floatDefine, so that the kernels can use it as an int.
  text += "#define SCOPE_PQ_STEPS " + std::to_string(Signals::kPqTableSteps) + "\n";
  text += Cl::floatDefine("SCOPE_BAR_REACH", H::kBarReach);
  text += Cl::floatDefine("SCOPE_CAP_DEPTH", H::kCapDepth);
  text += Cl::floatDefine("SCOPE_LAMP_SHARE", H::kLampShare);
  text += Cl::floatDefine("SCOPE_STOP_TICK_HALF_WIDTH", kStopTickHalfWidth);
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
  // The table is read as one run of floats from the first entry's level, with entry i at 2 * i and
  // 2 * i + 1. This needs entries of exactly two floats without padding, and at least one entry.
  text += Cl::constantTable("kPqTable", &pq.front().level, 2 * pq.size());
  // The struct's text comes before the kernels because OpenCL C, like C, needs a type declared
  // before it is used.
  text += Embedded::kScopeClFrameHeader;
  text += Embedded::kScopeKernels;
  return text;
}

// The cache is built at the first call and is the one object that both rendering and release
// reach. It receives the function rather than its text, so getting the cache does not itself
// assemble the source.
Cl::ProgramCache& programs() {
  static Cl::ProgramCache cache(programSource);
  return cache;
}

// Maps by name, so reordering the enum cannot shift the codes the kernels compare with. A value
// outside the enumerators is treated as video.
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
  // Reached by FalseColor and by a value outside the enumerators.
  return SCOPE_LEGEND_FALSE_COLOR;
}

// The kernels' copy of the frame's values.
ScopeClFrame clFrame(const ScopeFrame& frame, bool shows, const PackPlan& plan) {
  // Zeroed first, so a field added to the struct without a line here reaches the kernels as 0, not
  // as a random value.
  ScopeClFrame c{};
  c.width = frame.width;
  c.height = frame.height;
  // Flags travel as 0 or 1 because OpenCL C does not allow bool in a kernel's arguments.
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
  // The bounds 9, 8 and 14 of the loops here are the array sizes in scope_cl_frame.h and must
  // change with them.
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

// 38 single fields and arrays of 9, 8 and 14 make 69 values of 4 bytes, 276 bytes in all. An added
// field or a wider type stops the build, but two swapped fields keep the size and pass.
static_assert(sizeof(ScopeClFrame) == 4 * 69, "int and float fields only, laid out alike on both sides");

// Counts (128 bins, then the high and the low clip counts) and levels (128 levels, then the
// two fractions) of mode 5's histogram.
constexpr std::size_t kHistogramValues = kHistogramBins + 2;

}  // namespace

// Mode 5 needs its steps in this order: clear the counts, count, turn the counts into levels,
// paint. Each reads what the one before wrote. Other modes only paint.
void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const ScopeParams& params) {
  const std::optional<Cl::DeviceFrame> device = Cl::deviceFrame(sourceClip, outputClip, args, programs());
  if (!device) return;
  const int width = device->width;
  const int height = device->height;
  const PackPlan plan = packPlan(width, params.wipe, params.active);
  // When this is false, mode 5's counting is skipped as well, and the render kernel learns of it
  // through showsScope.
  const bool shows = plan.readsProcessed() && showsScope(params);
  const ScopeFrame frame = makeScopeFrameWithoutHistogram(width, height, params, true);
  const ScopeClFrame values = clFrame(frame, shows, plan);

  // Declared outside the block so that the levels still exist when the render kernel is enqueued.
  // Both stay null outside mode 5.
  std::unique_ptr<Cl::FrameBuffer> counts;
  std::unique_ptr<Cl::FrameBuffer> levels;
  if (shows && frame.mode == kHistogramMode) {
    const LumaSampler sampler(width, height, params.highClip, params.lowClip);
    // Rounds up so that a last partial step still gives a sample: with a step of 4, a width of
    // 1920 gives 480 columns and 1921 gives 481.
    const int columns = (width + sampler.columnStep() - 1) / sampler.columnStep();
    const int rows = sampler.sampledRows();
    // The kernel gets one step instead of a list of rows, so the sampled rows must be evenly
    // spaced. With a single row there is no second one to measure to, and 1 stands in.
    const int rowStep = rows > 1 ? sampler.sampledRow(1) : 1;
    counts = std::make_unique<Cl::FrameBuffer>(device->program, kHistogramValues * sizeof(cl_int));
    levels = std::make_unique<Cl::FrameBuffer>(device->program, kHistogramValues * sizeof(cl_float));
    // A new OpenCL buffer has undefined contents, so the counts must be zeroed before anything is
    // added to them.
    counts->clear(device->queue, kHistogramValues * sizeof(cl_int));
    Cl::Kernel count(device->program, "scopeHistogramCount");
    // The arguments carry no index here, so the order of these calls has to match the kernel's
    // parameter list.
    count.buffer(device->sourceMemory).argument(device->sourceImage);
    count.argument(device->rect.x1).argument(device->rect.y1);
    count.argument(sampler.columnStep()).argument(rowStep).argument(params.highClip).argument(params.lowClip);
    count.buffer(counts->memory());
    count.enqueue(device->queue, static_cast<std::size_t>(columns), static_cast<std::size_t>(rows));
    Cl::Kernel level(device->program, "scopeHistogramLevels");
    // Columns times rows is the number of samples taken: 480 by 270 gives 129600. A single
    // work-item then fills all the levels.
    level.buffer(counts->memory()).argument(columns * rows).buffer(levels->memory());
    level.enqueue(device->queue, 1, 1);
  }

  Cl::Kernel render(device->program, "scopeRender");
  // The levels argument is set in every mode, as null when there is no histogram, because a kernel
  // cannot be enqueued with an argument unset.
  render.images(*device).argument(values).buffer(levels ? levels->memory() : nullptr);
  render.enqueueOver(*device);
}

void releaseOpenCL() { programs().release(); }

}  // namespace Tessaro::Scope
