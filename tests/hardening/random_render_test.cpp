// Randomized renders of both effects through the host: frame sizes from 1 x 1 to 4096 x 1,
// source bounds inside, across and outside the output's, every depth, component layout and
// row layout, hostile pixel values, every parameter at, inside and far outside its range,
// render windows smaller than the output and sources the host cannot deliver.
// Every case must render without a fault and keep the alpha and pass-through rules.
//
// Seeded and bounded: TESSARO_HARDENING_SEED (default: from the clock, printed),
// TESSARO_HARDENING_CASES (most cases, default 4000), TESSARO_HARDENING_SECONDS (stop
// starting new cases after this long, default 40), TESSARO_HARDENING_CASE (run only that
// case of the seed's sequence, to reproduce a failure). It prints a digest of every output,
// to compare two builds over the same seed and cases.
#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "hardening_support.h"
#include "ofxhost/render.h"

namespace Tessaro::Hardening {
namespace {

using ofxhost::BitDepth;
using ofxhost::Components;
using ofxhost::HostImage;
using ofxhost::ImageSpec;
using ofxhost::RowLayout;

std::optional<std::uint64_t> envNumber(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  return std::strtoull(text, nullptr, 10);
}

// One case's random stream: independent of the cases before it.
std::mt19937_64 caseRandom(std::uint64_t seed, std::uint64_t index) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
  return std::mt19937_64(sequence);
}

int uniform(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

template <typename T, std::size_t N>
const T& pickFrom(std::mt19937_64& random, const T (&table)[N]) {
  return table[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

struct Size {
  int width;
  int height;
};

Size randomSize(std::mt19937_64& random) {
  static const Size kEdgeSizes[] = {{1, 1},  {1, 4096}, {4096, 1}, {2, 2},   {3, 1},   {1, 3},
                                    {5, 31}, {31, 31},  {32, 32},  {33, 17}, {6, 40},  {7, 33},
                                    {0, 8},  {8, 0},    {0, 0},    {2, 4096}, {4095, 2}};
  const int kind = uniform(random, 0, 9);
  if (kind < 3) return pickFrom(random, kEdgeSizes);
  if (kind < 9) return {uniform(random, 1, 200) | uniform(random, 0, 1), uniform(random, 1, 150)};
  return {uniform(random, 200, 700), uniform(random, 100, 400)};
}

// The source's bounds against the output's: equal, inside, shifted across, outside, larger.
OfxRectI sourceBounds(std::mt19937_64& random, const OfxRectI& out) {
  const int w = out.x2 - out.x1;
  const int h = out.y2 - out.y1;
  OfxRectI b = out;
  switch (uniform(random, 0, 5)) {
    case 0:
    case 1:
      return out;
    case 2:  // inside
      b.x1 += uniform(random, 0, w / 2);
      b.y1 += uniform(random, 0, h / 2);
      b.x2 -= uniform(random, 0, (b.x2 - b.x1) / 2);
      b.y2 -= uniform(random, 0, (b.y2 - b.y1) / 2);
      return b;
    case 3: {  // shifted, partly covering
      const int dx = uniform(random, -w, w);
      const int dy = uniform(random, -h, h);
      return {b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy};
    }
    case 4: {  // entirely outside
      const int dx = w + uniform(random, 0, 50);
      const int dy = uniform(random, -h, h);
      return uniform(random, 0, 1) ? OfxRectI{b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy}
                                   : OfxRectI{b.x1 - dx, b.y1 - dy, b.x2 - dx, b.y2 - dy};
    }
    default:  // larger on every side
      return {b.x1 - uniform(random, 0, 9), b.y1 - uniform(random, 0, 9), b.x2 + uniform(random, 0, 9),
              b.y2 + uniform(random, 0, 9)};
  }
}

double hostileDouble(std::mt19937_64& random, double low, double high) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  switch (uniform(random, 0, 11)) {
    case 0:
      return low;
    case 1:
      return high;
    case 2:
    case 3:
    case 4:
      return std::uniform_real_distribution<double>(low, high)(random);
    case 5:
      return low - std::uniform_real_distribution<double>(0.0, 10.0)(random);
    case 6:
      return high + std::uniform_real_distribution<double>(0.0, 10.0)(random);
    case 7:
      return uniform(random, 0, 1) ? -1e300 : 1e300;
    case 8:
      return nan;
    case 9:
      return uniform(random, 0, 1) ? inf : -inf;
    case 10:
      return uniform(random, 0, 1) ? -0.0 : std::numeric_limits<double>::denorm_min();
    default:
      return uniform(random, 0, 1) ? 3.5e38 : -3.5e38;  // beyond float: narrows to infinity
  }
}

// Sets every value parameter of the instance; returns the stored values by name.
std::vector<std::pair<std::string, std::vector<double>>> setHostileParams(ofxhost::Instance& instance,
                                                                           std::mt19937_64& random) {
  std::vector<std::pair<std::string, std::vector<double>>> stored;
  for (const auto& param : instance.params) {
    std::vector<double> numbers;
    switch (param->kind) {
      case ofxhost::ParamKind::Boolean:
        numbers = {static_cast<double>(uniform(random, 0, 7) == 0 ? uniform(random, -1, 2) : uniform(random, 0, 1))};
        break;
      case ofxhost::ParamKind::Choice: {
        const int options = param->props.dimensionOf(kOfxParamPropChoiceOption);
        static const int kFar[] = {-1, -2, -1000, INT_MIN, INT_MAX, 1000};
        const int kind = uniform(random, 0, 5);
        const int index = kind < 3 ? uniform(random, 0, options - 1)
                                   : (kind == 3 ? options : (kind == 4 ? options + 1 : pickFrom(random, kFar)));
        numbers = {static_cast<double>(index)};
        break;
      }
      case ofxhost::ParamKind::Double: {
        const double low = param->props.getDouble(kOfxParamPropMin);
        const double high = param->props.getDouble(kOfxParamPropMax);
        numbers = {hostileDouble(random, std::max(low, -1e6), std::min(high, 1e6))};
        break;
      }
      case ofxhost::ParamKind::RGB:
      case ofxhost::ParamKind::RGBA:
        for (int c = 0; c < ofxhost::valueDimension(param->kind); ++c) numbers.push_back(hostileDouble(random, 0, 1));
        break;
      default:
        continue;
    }
    ofxhost::storeValue(*param, ofxhost::ParamValue{numbers, {}});
    stored.emplace_back(param->name, numbers);
  }
  return stored;
}

// Frame times a host may send: fractions, negatives and times far beyond any timeline
// (never NaN or infinite: a time is a position on the timeline).
double hostileTime(std::mt19937_64& random) {
  static const double kTimes[] = {0.0, 1.0, 23.5, -3.0, -0.25, 1e6, -1e7, 2147483648.5, 1e300, -1e300};
  return uniform(random, 0, 1) ? uniform(random, 0, 500) : pickFrom(random, kTimes);
}

double storedNumber(const std::vector<std::pair<std::string, std::vector<double>>>& stored, const std::string& name) {
  for (const auto& [n, v] : stored)
    if (n == name) return v.front();
  return 0.0;
}

// The split column the back-transfer uses: the wipe fraction clamped to [0, 1] (NaN: 0),
// times the width, rounded half away from zero, all in single precision.
int splitColumn(double wipe, int width) {
  const float f = static_cast<float>(wipe);
  const float s = f >= 1.0f ? 1.0f : (f > 0.0f ? f : 0.0f);
  return static_cast<int>(std::roundf(static_cast<float>(width) * s));
}

struct CaseSetup {
  Effect effect;
  ImageSpec outputSpec;
  ImageSpec sourceSpec;
  double time = 0;
  bool missingSource = false;            // the host has no source image for the frame
  std::optional<OfxRectI> renderWindow;  // a window smaller than the output, which is still rendered whole
  std::vector<std::pair<std::string, std::vector<double>>> params;

  std::string describe(std::uint64_t seed, std::uint64_t index) const {
    std::ostringstream text;
    const OfxRectI o = outputSpec.bounds;
    const OfxRectI s = sourceSpec.bounds;
    text << "case " << index << " of seed " << seed << " (TESSARO_HARDENING_SEED=" << seed
         << " TESSARO_HARDENING_CASE=" << index << "): " << effectName(effect) << ", output " << o.x1 << ","
         << o.y1 << "-" << o.x2 << "," << o.y2 << " " << ofxhost::depthName(outputSpec.depth) << " "
         << ofxhost::componentsName(outputSpec.components) << " " << ofxhost::layoutName(outputSpec.layout)
         << ", source " << s.x1 << "," << s.y1 << "-" << s.x2 << "," << s.y2 << " "
         << ofxhost::componentsName(sourceSpec.components) << " " << ofxhost::layoutName(sourceSpec.layout)
         << (missingSource ? " (not delivered)" : "") << ", time " << time;
    if (renderWindow)
      text << ", window " << renderWindow->x1 << "," << renderWindow->y1 << "-" << renderWindow->x2 << ","
           << renderWindow->y2;
    text << ", params";
    for (const auto& [name, numbers] : params) {
      text << " " << name << "=";
      for (std::size_t i = 0; i < numbers.size(); ++i) text << (i ? "," : "") << numbers[i];
    }
    return text.str();
  }
};

// Checks a rendered case; returns the first broken rule, or nothing.
std::string checkCase(const CaseSetup& setup, const HostImage& source, const HostImage& output) {
  const OfxRectI o = setup.outputSpec.bounds;
  const int width = o.x2 - o.x1;
  const BitDepth depth = setup.outputSpec.depth;
  const bool outputAlpha = setup.outputSpec.components == Components::RGBA;
  const bool active = storedNumber(setup.params, "masterActive") != 0.0;
  const int split = active ? splitColumn(storedNumber(setup.params, "splitWipe"), width) : 0;
  const bool divider = active && split > 2 && split < width - 2;
  // Bars resample the picture (alpha included) when they reframe; then only an all-opaque
  // source pins the output alpha.
  const bool reframes = setup.effect == Effect::Bars &&
                        (storedNumber(setup.params, "offsetX") != 0.0 || storedNumber(setup.params, "offsetY") != 0.0);
  const BitDepth sourceDepth = source.imageSpec().depth;
  bool opaqueSource = true;
  for (int y = o.y1; y < o.y2 && opaqueSource; ++y)
    for (int x = o.x1; x < o.x2 && opaqueSource; ++x)
      opaqueSource = passThroughBits(source, sourceDepth, x, y, 3) == oneBits(sourceDepth);

  const int channels = outputAlpha ? 4 : 3;
  for (int y = o.y1; y < o.y2; ++y) {
    for (int x = o.x1; x < o.x2; ++x) {
      const int column = x - o.x1;
      const bool showsSource = column > split || (column == split && !divider);
      for (int c = 0; c < channels; ++c) {
        const std::uint32_t got = storedBits(output, x, y, c);
        const std::uint32_t expected = passThroughBits(source, depth, x, y, c);
        const auto where = [&] {
          std::ostringstream text;
          text << "pixel (" << x << ", " << y << ") component " << c << " is " << got << ", expected " << expected;
          return text.str();
        };
        if (showsSource && got != expected)
          return (active ? "right of the split the source must show: " : "switched off the output must be the source: ") +
                 where();
        if (c == 3 && !showsSource) {
          if (!reframes && got != expected) return "the effect changed alpha: " + where();
          if (reframes && opaqueSource && std::fabs(output.component(x, y, 3) - 1.0f) > 1e-6f)
            return "an opaque source lost its opacity: " + where();
        }
      }
    }
  }
  return {};
}

ImageSpec randomSpec(std::mt19937_64& random, BitDepth depth, OfxRectI bounds) {
  static const Components kComponents[] = {Components::RGBA, Components::RGB};
  static const RowLayout kLayouts[] = {RowLayout::Packed, RowLayout::Padded, RowLayout::Negative};
  return ImageSpec{depth, pickFrom(random, kComponents), bounds, pickFrom(random, kLayouts)};
}

struct EffectHost {
  std::unique_ptr<ofxhost::Host> host;
  ofxhost::Instance* instance = nullptr;
};

// Host thread settings change every so often: serial hosts, hosts reporting 0 processors,
// more processors reported than threads.
ofxhost::HostSettings settingsFor(std::uint64_t index) {
  ofxhost::HostSettings settings;
  switch ((index / 50) % 3) {
    case 0:
      settings.threads = 1;
      settings.reportedCpus = 1;
      break;
    case 1:
      settings.threads = 2;
      settings.reportedCpus = 0;
      break;
    default:
      settings.threads = 3;
      settings.reportedCpus = 8;
      break;
  }
  return settings;
}

TEST(RandomRender, HostileFramesAndValuesKeepTheRules) {
  using Clock = std::chrono::steady_clock;
  const std::uint64_t seed = envNumber("TESSARO_HARDENING_SEED")
                                 .value_or(static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()));
  const std::uint64_t maxCases = envNumber("TESSARO_HARDENING_CASES").value_or(4000);
  const auto seconds = std::chrono::seconds(envNumber("TESSARO_HARDENING_SECONDS").value_or(40));
  const std::optional<std::uint64_t> onlyCase = envNumber("TESSARO_HARDENING_CASE");
  std::printf("random render seed %" PRIu64 " (set TESSARO_HARDENING_SEED to repeat)\n", seed);

  EffectHost hosts[2];
  const auto start = Clock::now();
  std::uint64_t ran = 0;
  // Every output's bytes, in case order: the same seed and case count give the same digest
  // exactly when the plug-ins wrote the same bytes, which shows a change that must not alter
  // any output (a faster path, a new option at its default) did not.
  std::uint64_t digest = 0;
  std::uint64_t first = onlyCase.value_or(0);
  std::uint64_t last = onlyCase ? *onlyCase + 1 : maxCases;
  for (std::uint64_t index = first; index < last; ++index) {
    if (!onlyCase && Clock::now() - start > seconds) break;
    std::mt19937_64 random = caseRandom(seed, index);
    CaseSetup setup;
    setup.effect = uniform(random, 0, 1) ? Effect::Bars : Effect::Scope;
    EffectHost& slot = hosts[setup.effect == Effect::Bars ? 1 : 0];
    // Hosts are made afresh every 50 cases with that block's settings, so a case run on
    // its own (TESSARO_HARDENING_CASE) meets the same host as in the whole sequence.
    if (index % 50 == 0 || onlyCase)
      for (EffectHost& h : hosts) h = {};
    if (!slot.host) {
      std::string problem;
      slot.host = loadEffect(setup.effect, settingsFor(index), problem);
      ASSERT_TRUE(slot.host) << problem;
      slot.instance = createFilterInstance(*slot.host, problem);
      ASSERT_TRUE(slot.instance) << problem;
    }

    static const BitDepth kDepths[] = {BitDepth::Byte, BitDepth::Short, BitDepth::Float};
    const BitDepth depth = pickFrom(random, kDepths);
    const Size size = randomSize(random);
    const int x1 = uniform(random, -300, 300);
    const int y1 = uniform(random, -300, 300);
    const OfxRectI outputBounds{x1, y1, x1 + size.width, y1 + size.height};
    setup.outputSpec = randomSpec(random, depth, outputBounds);
    setup.sourceSpec = randomSpec(random, depth, size.width > 0 && size.height > 0
                                                     ? sourceBounds(random, outputBounds)
                                                     : outputBounds);
    setup.time = hostileTime(random);
    setup.params = setHostileParams(*slot.instance, random);

    HostImage source(setup.sourceSpec);
    HostImage output(setup.outputSpec);
    fillHostile(source, random);
    fillHostile(output, random);  // whatever the host had there: every pixel must be written
    const std::uint64_t outputBefore = output.storageHash();

    ofxhost::FrameRequest request;
    request.time = setup.time;
    request.output = &output;
    setup.missingSource = uniform(random, 0, 29) == 0;
    request.source = setup.missingSource ? nullptr : &source;
    if (uniform(random, 0, 3) == 0) {
      const int wx = uniform(random, x1, outputBounds.x2);
      const int wy = uniform(random, y1, outputBounds.y2);
      setup.renderWindow = OfxRectI{wx, wy, uniform(random, wx, outputBounds.x2), uniform(random, wy, outputBounds.y2)};
      request.renderWindow = setup.renderWindow;
    }
    const ofxhost::Outcome rendered = ofxhost::renderFrame(*slot.instance, request);
    const std::string described = setup.describe(seed, index);
    ASSERT_TRUE(rendered.ok()) << rendered.message << "\n" << described;
    const std::vector<std::string> faults = slot.host->faults();
    ASSERT_TRUE(faults.empty()) << faults.front() << "\n" << described;
    slot.host->clearLogs();
    if (size.width == 0 || size.height == 0 || setup.missingSource) {
      ASSERT_EQ(output.storageHash(), outputBefore) << "an empty output, or one without a source, was written\n"
                                                    << described;
    } else {
      const std::string broken = checkCase(setup, source, output);
      ASSERT_TRUE(broken.empty()) << broken << "\n" << described;
    }
    digest = (digest ^ output.storageHash()) * 1099511628211ull;
    ++ran;
  }
  std::printf("random render cases: %" PRIu64 " (seed %" PRIu64 "), outputs digest %016" PRIx64 "\n", ran,
              seed, digest);
  RecordProperty("cases", static_cast<int>(ran));
  EXPECT_GT(ran, 0u);
}

}  // namespace
}  // namespace Tessaro::Hardening
