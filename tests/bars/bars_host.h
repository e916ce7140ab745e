// VeyraBars loaded from its real bundle in the project's host, with one instance ready to
// edit and render: the fixture of the tests that go through a host.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "float_image.h"
#include "ofxhost/host.h"
#include "ofxhost/image.h"
#include "ofxhost/instance.h"
#include "ofxhost/render.h"

namespace Tessaro::Bars::Testing {

inline ofxhost::HostSettings quietSettings(unsigned threads = 1) {
  ofxhost::HostSettings settings;
  settings.threads = threads;
  settings.echoMessages = false;
  return settings;
}

struct BarsHost {
  explicit BarsHost(ofxhost::HostSettings settings = quietSettings(),
                    const std::string& context = kOfxImageEffectContextFilter)
      : host(std::move(settings)) {
    const ofxhost::Outcome loaded = host.load(VEYRABARS_BUNDLE);
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    if (!loaded.ok()) return;
    const ofxhost::Outcome created = host.createInstance(context, &instance);
    EXPECT_TRUE(created.ok()) << created.message;
  }

  bool ready() const { return instance != nullptr; }

  // A plain set: the plug-in is not told.
  void set(const std::string& name, std::vector<double> numbers) {
    expectOk(ofxhost::setValue(*instance, name, {std::move(numbers), {}}));
  }
  void key(const std::string& name, double time, std::vector<double> numbers) {
    expectOk(ofxhost::setKey(*instance, name, time, {std::move(numbers), {}}));
  }
  // A set the user made: the plug-in gets the user-edited change.
  void pick(const std::string& name, std::vector<double> numbers) {
    expectOk(ofxhost::userEdit(*instance, name, {std::move(numbers), {}}));
  }
  void press(const std::string& name) { expectOk(ofxhost::pressButton(*instance, name)); }
  void changed(const std::string& name, const std::string& reason) {
    expectOk(ofxhost::sendParamChanged(*instance, name, reason));
  }
  std::vector<double> value(const std::string& name, double time = 0.0) const {
    const std::optional<ofxhost::ParamValue> v = ofxhost::valueAt(*instance, name, time);
    EXPECT_TRUE(v.has_value()) << name;
    return v ? v->numbers : std::vector<double>{};
  }

  // Renders at `time` and checks that the plug-in left no fault behind.
  void render(ofxhost::HostImage& output, const ofxhost::HostImage& source, double time = 0.0) {
    ofxhost::FrameRequest request;
    request.time = time;
    request.output = &output;
    request.source = &source;
    expectOk(ofxhost::renderFrame(*instance, request));
    const std::vector<std::string> faults = host.faults();
    EXPECT_TRUE(faults.empty()) << faults.front();
  }

  static void expectOk(const ofxhost::Outcome& outcome) { EXPECT_TRUE(outcome.ok()) << outcome.message; }

  ofxhost::Host host;
  ofxhost::Instance* instance = nullptr;
};

inline ofxhost::HostImage hostImage(ofxhost::BitDepth depth, OfxRectI bounds,
                                    ofxhost::Components components = ofxhost::Components::RGBA) {
  return ofxhost::HostImage(ofxhost::ImageSpec{depth, components, bounds, ofxhost::RowLayout::Packed});
}

// A float RGBA host image holding a working image (row 0 at the bounds' first row).
inline ofxhost::HostImage hostImageOf(const FloatImage& pixels, int x1 = 0, int y1 = 0) {
  ofxhost::HostImage image =
      hostImage(ofxhost::BitDepth::Float, {x1, y1, x1 + pixels.width, y1 + pixels.height});
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      for (int c = 0; c < 4; ++c) image.setComponent(x1 + x, y1 + y, c, pixels.pixel(x, y)[c]);
    }
  }
  return image;
}

// The other way: every component of a host image as a float, row 0 at its first row.
inline FloatImage workingImageOf(const ofxhost::HostImage& image) {
  FloatImage pixels;
  pixels.allocate(image.width(), image.height());
  const OfxRectI b = image.imageSpec().bounds;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        pixels.pixel(x, y)[c] = c < image.components() ? image.component(b.x1 + x, b.y1 + y, c) : 1.0f;
      }
    }
  }
  return pixels;
}

}  // namespace Tessaro::Bars::Testing
