// The toolkit probe plug-in loaded in the project's host, ready to render: a small fixture
// for the toolkit tests that go through a real host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ofxhost/host.h"
#include "ofxhost/image.h"
#include "ofxhost/instance.h"
#include "ofxhost/render.h"

namespace probe {

struct ProbeHost {
  explicit ProbeHost(ofxhost::HostSettings settings) : host(std::move(settings)) {
    const ofxhost::Outcome loaded = host.load(TOOLKIT_PROBE_BUNDLE);
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    if (!loaded.ok()) return;
    const ofxhost::Outcome created = host.createInstance(kOfxImageEffectContextFilter, &instance);
    EXPECT_TRUE(created.ok()) << created.message;
  }

  void set(const std::string& name, std::vector<double> numbers) {
    if (!instance) return;  // the constructor has reported why
    const ofxhost::Outcome outcome =
        ofxhost::setValue(*instance, name, ofxhost::ParamValue{std::move(numbers), {}});
    EXPECT_TRUE(outcome.ok()) << outcome.message;
  }

  // Renders at time 0 and checks the plug-in left no fault behind.
  void render(ofxhost::HostImage& output, const ofxhost::HostImage* source) {
    if (!instance) return;
    ofxhost::FrameRequest request;
    request.output = &output;
    request.source = source;
    const ofxhost::Outcome outcome = ofxhost::renderFrame(*instance, request);
    EXPECT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_TRUE(host.faults().empty()) << host.faults().front();
  }

  ofxhost::Host host;
  ofxhost::Instance* instance = nullptr;
};

inline ofxhost::HostSettings threads(unsigned osThreads, unsigned reportedCpus) {
  ofxhost::HostSettings settings;
  settings.threads = osThreads;
  settings.reportedCpus = reportedCpus;
  settings.echoMessages = false;
  return settings;
}

inline ofxhost::HostImage image(ofxhost::BitDepth depth, ofxhost::Components components, OfxRectI bounds,
                                ofxhost::RowLayout layout = ofxhost::RowLayout::Packed) {
  return ofxhost::HostImage(ofxhost::ImageSpec{depth, components, bounds, layout});
}

}  // namespace probe
