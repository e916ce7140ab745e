// Helpers of the hardening tests.
#include "hardening_support.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Tessaro::Hardening {

using ofxhost::BitDepth;

// Gives the tests one way to load a plug-in, feed it values and inspect its pixels. A test loads
// an effect into a host, creates a filter instance on it, stores parameters and then renders.
// Pixels are read and written as raw bits in the image's own depth, so comparisons are exact: a
// NaN matches itself, and -0.0 differs from 0.0. The expected pass-through values and the hostile
// fills both go through these raw accessors.
const char* effectName(Effect effect) { return effect == Effect::Scope ? "VeyraScope" : "VeyraBars"; }

const char* bundlePath(Effect effect) { return effect == Effect::Scope ? VEYRASCOPE_BUNDLE : VEYRABARS_BUNDLE; }

std::unique_ptr<ofxhost::Host> loadEffect(Effect effect, ofxhost::HostSettings settings, std::string& problem) {
  // The settings arrive by value, so this overrides the caller's choice without changing the
  // caller's object.
  settings.echoMessages = false;
  auto host = std::make_unique<ofxhost::Host>(std::move(settings));
  const ofxhost::Outcome loaded = host->load(bundlePath(effect));
  if (!loaded.ok()) {
    problem = loaded.message;
    // Returning here destroys the half-set-up host; only the copied message survives.
    return nullptr;
  }
  return host;
}

ofxhost::Instance* createFilterInstance(ofxhost::Host& host, std::string& problem) {
  ofxhost::Instance* instance = nullptr;
  const ofxhost::Outcome created = host.createInstance(kOfxImageEffectContextFilter, &instance);
  // Written on failure only, so callers test the returned pointer and not the text.
  if (!created.ok()) problem = created.message;
  return instance;
}

void storeUnchecked(ofxhost::Instance& instance, const std::string& name, std::vector<double> numbers) {
  ofxhost::Param* param = instance.findParam(name);
  // A name the effect does not have is skipped without a report.
  if (param) ofxhost::storeValue(*param, ofxhost::ParamValue{std::move(numbers), {}});
}

// The address is not checked here: (x, y) must lie within the image's bounds and c below its
// component count.
std::uint32_t storedBits(const ofxhost::HostImage& image, int x, int y, int c) {
  const std::byte* p = image.pixelAddress(x, y);
  switch (image.imageSpec().depth) {
    case BitDepth::Byte:
      return std::to_integer<std::uint32_t>(p[c]);
    case BitDepth::Short: {
      std::uint16_t v;
      // Component c starts at byte 2 * c, so c = 2 reads bytes 4 and 5. Copying avoids any
      // alignment or aliasing demand on the row's bytes.
      std::memcpy(&v, p + 2 * c, sizeof v);
      return v;
    }
    case BitDepth::Float: {
      std::uint32_t v;
      std::memcpy(&v, p + 4 * c, sizeof v);
      return v;
    }
  }
  return 0;
}

void setStoredBits(ofxhost::HostImage& image, int x, int y, int c, std::uint32_t bits) {
  std::byte* p = image.pixelAddress(x, y);
  switch (image.imageSpec().depth) {
    case BitDepth::Byte:
      // Higher bits are dropped: 0x1FF is stored as 0xFF.
      p[c] = static_cast<std::byte>(bits & 0xFFu);
      return;
    case BitDepth::Short: {
      const auto v = static_cast<std::uint16_t>(bits & 0xFFFFu);
      std::memcpy(p + 2 * c, &v, sizeof v);
      return;
    }
    case BitDepth::Float:
      std::memcpy(p + 4 * c, &bits, sizeof bits);
      return;
  }
}

std::uint32_t zeroBits(BitDepth) { return 0; }

std::uint32_t oneBits(BitDepth depth) {
  switch (depth) {
    case BitDepth::Byte:
      return 255;
    case BitDepth::Short:
      return 65535;
    case BitDepth::Float:
      return std::bit_cast<std::uint32_t>(1.0f);
  }
  return 0;
}

std::uint32_t passThroughBits(const ofxhost::HostImage& source, BitDepth depth, int x, int y, int c) {
  // Must come first, since storedBits would read through the null address. It also makes alpha
  // opaque outside an RGB source.
  if (!source.pixelAddress(x, y)) return c == 3 ? oneBits(depth) : zeroBits(depth);
  // For example, c = 3 of a short RGB source yields 65535.
  if (c >= source.components()) return oneBits(depth);
  return storedBits(source, x, y, c);
}

namespace {

std::uint32_t hostileFloatBits(std::mt19937_64& random) {
  static const float kSpecial[] = {std::numeric_limits<float>::quiet_NaN(),
                                   -std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::max(),
                                   -std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::min(),
                                   -0.0f,
                                   1e30f,
                                   -1e30f,
                                   65504.0f,
                                   -0.5f,
                                   1.0f,
                                   2.5f,
                                   0.0f};
  // Six draws in ten give an ordinary value from 0 up to 1; the other four pick evenly from the 16
  // special ones, 2.5 % each.
  std::uniform_int_distribution<int> pick(0, 9);
  if (pick(random) < 6) return std::bit_cast<std::uint32_t>(std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
  std::uniform_int_distribution<std::size_t> special(0, std::size(kSpecial) - 1);
  return std::bit_cast<std::uint32_t>(kSpecial[special(random)]);
}

}  // namespace

void fillHostile(ofxhost::HostImage& image, std::mt19937_64& random) {
  const OfxRectI b = image.imageSpec().bounds;
  const BitDepth depth = image.imageSpec().depth;
  const std::uint32_t top = depth == BitDepth::Byte ? 255u : 65535u;
  std::uniform_int_distribution<std::uint32_t> integer(0, top);
  std::uniform_int_distribution<int> extreme(0, 7);
  for (int y = b.y1; y < b.y2; ++y) {
    for (int x = b.x1; x < b.x2; ++x) {
      for (int c = 0; c < image.components(); ++c) {
        std::uint32_t bits = 0;
        if (depth == BitDepth::Float) {
          bits = hostileFloatBits(random);
        } else {
          // One draw in eight forces 0 and one forces the maximum, which a uniform draw over 65536
          // values would seldom hit. The number of draws varies, so changing this shifts all later
          // values of a seeded sequence.
          const int e = extreme(random);
          bits = e == 0 ? 0u : (e == 1 ? top : integer(random));
        }
        setStoredBits(image, x, y, c, bits);
      }
    }
  }
  image.renewIdentifier();
}

std::vector<std::byte> imageBytes(const ofxhost::HostImage& image) { return ofxhost::packedRowsTopDown(image); }

}  // namespace Tessaro::Hardening
