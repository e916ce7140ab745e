// A VeyraScope instance in the project's host, for the tests.
#include "scope_host_session.h"

#include <gtest/gtest.h>

#include "ofxhost/render.h"

namespace Tessaro::Scope::Testing {

// Loads the plug-in bundle into a host of its own and drives one filter instance through parameter
// edits, button presses and renders. A failed setup leaves the instance null, and the other calls
// dereference it, so ready() must be checked first. Pictures keep row 0 at the top while host
// images count rows from the bottom, so readBack flips them for comparison.
ScopeSession::ScopeSession(unsigned threads) {
  ofxhost::HostSettings settings;
  settings.threads = threads;
  settings.echoMessages = false;
  host_ = std::make_unique<ofxhost::Host>(settings);
  ofxhost::Outcome outcome = host_->load(VEYRASCOPE_BUNDLE);
  if (outcome.ok()) outcome = host_->createInstance("OfxImageEffectContextFilter", &instance_);
  if (!outcome.ok()) {
    instance_ = nullptr;
    problem_ = outcome.message;
  }
}

bool ScopeSession::set(const std::string& name, double value) {
  const ofxhost::Outcome outcome = ofxhost::setValue(*instance_, name, {{value}, {}});
  // The message is replaced only on failure and outlives later successes, so it is meaningful only
  // right after a call returned false.
  if (!outcome.ok()) problem_ = outcome.message;
  return outcome.ok();
}

bool ScopeSession::key(const std::string& name, double time, double value) {
  const ofxhost::Outcome outcome = ofxhost::setKey(*instance_, name, time, {{value}, {}});
  if (!outcome.ok()) problem_ = outcome.message;
  return outcome.ok();
}

bool ScopeSession::press(const std::string& name) {
  const ofxhost::Outcome outcome = ofxhost::pressButton(*instance_, name);
  if (!outcome.ok()) problem_ = outcome.message;
  return outcome.ok();
}

double ScopeSession::valueAt(const std::string& name, double time) const {
  const auto value = ofxhost::valueAt(*instance_, name, time);
  // A missing or non-numeric value gives -12345, a number no test expects, so the comparison fails
  // instead of reading an empty list. Only the first component is returned.
  return value && !value->numbers.empty() ? value->numbers[0] : -12345.0;
}

std::unique_ptr<ofxhost::HostImage> ScopeSession::render(const ofxhost::PixelBuffer& picture,
                                                         ofxhost::BitDepth depth, double time) {
  ofxhost::ImageSpec imageSpec;
  imageSpec.depth = depth;
  imageSpec.bounds = {0, 0, picture.width, picture.height};
  // The request holds plain pointers to both images, so they must outlive renderFrame; the source
  // is then dropped and the output passes to the caller.
  ofxhost::HostImage source(imageSpec);
  EXPECT_TRUE(ofxhost::copyIntoImage(picture, source));
  auto output = std::make_unique<ofxhost::HostImage>(imageSpec);
  ofxhost::FrameRequest request;
  request.time = time;
  request.output = output.get();
  request.source = &source;
  const ofxhost::Outcome outcome = ofxhost::renderFrame(*instance_, request);
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the output
  // is therefore returned even after a failed render.
  EXPECT_TRUE(outcome.ok()) << outcome.message;
  // front() is evaluated only when the check fails, so never on an empty list.
  EXPECT_TRUE(host_->faults().empty()) << host_->faults().front();
  return output;
}

ofxhost::PixelBuffer readBack(const ofxhost::HostImage& image) {
  ofxhost::PixelBuffer pixels;
  pixels.width = image.width();
  pixels.height = image.height();
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  const OfxRectI& bounds = image.imageSpec().bounds;
  for (int row = 0; row < pixels.height; ++row) {
    for (int x = 0; x < pixels.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        const bool alpha = c == 3;
        // With bounds from 0 to 48, row 0 reads y = 47. Images of three components have no alpha
        // to read, so it is filled with 1.
        pixels.pixel(x, row)[c] =
            alpha && image.components() == 3 ? 1.0f : image.component(bounds.x1 + x, bounds.y2 - 1 - row, c);
      }
    }
  }
  return pixels;
}

ofxhost::PixelBuffer flatPicture(int width, int height, float r, float g, float b, float a) {
  ofxhost::PixelBuffer pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    pixels.rgba[i] = r;
    pixels.rgba[i + 1] = g;
    pixels.rgba[i + 2] = b;
    pixels.rgba[i + 3] = a;
  }
  return pixels;
}

}  // namespace Tessaro::Scope::Testing
