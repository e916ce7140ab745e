// A VeyraScope instance in the project's host, for the tests that drive the built bundle:
// set and key parameters, press buttons, render a picture at a depth and a time.
#pragma once

#include <memory>
#include <string>

#include "ofxhost/host.h"
#include "ofxhost/image.h"
#include "ofxhost/instance.h"

namespace Tessaro::Scope::Testing {

class ScopeSession {
 public:
  // Loads the bundle into a host with `threads` OS threads and creates a filter instance.
  explicit ScopeSession(unsigned threads = 2);

  bool ready() const { return instance_ != nullptr; }
  const std::string& problem() const { return problem_; }
  ofxhost::Host& host() { return *host_; }
  ofxhost::Instance& instance() { return *instance_; }

  // Plain sets and keys; false (with problem()) when the host refuses.
  bool set(const std::string& name, double value);
  bool key(const std::string& name, double time, double value);
  bool press(const std::string& name);
  double valueAt(const std::string& name, double time = 0.0) const;

  // Renders `picture` (row 0 at the top) as a source of `depth` at `time` into an output of
  // the same kind. Fails the current test when the render or the host's checks fail.
  std::unique_ptr<ofxhost::HostImage> render(const ofxhost::PixelBuffer& picture, ofxhost::BitDepth depth,
                                             double time = 0.0);

 private:
  std::unique_ptr<ofxhost::Host> host_;
  ofxhost::Instance* instance_ = nullptr;
  std::string problem_;
};

// An image as RGBA floats with row 0 at the top, for comparisons.
ofxhost::PixelBuffer readBack(const ofxhost::HostImage& image);

// A picture of one colour.
ofxhost::PixelBuffer flatPicture(int width, int height, float r, float g, float b, float a = 1.0f);

}  // namespace Tessaro::Scope::Testing
