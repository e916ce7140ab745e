// tessaro-encode-signal: writes a scene-linear Rec. 709 photograph as a camera log signal
// would carry it, for the manual's pictures of the scope on a log timeline: the exposure is
// moved by whole or fractional stops, the primaries are converted to the signal's gamut, and
// each channel is encoded with the signal's published curve. The D65 gamuts convert without
// chromatic adaptation; the signal's own white is taken as it is.
//
// Usage: tessaro-encode-signal --signal N --exposure STOPS --in FILE --out FILE
// N is the index of a camera log or ACEScct input signal; FILE is read and written through
// OpenImageIO (a .png output is 16-bit).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "image_io.h"
#include "ofxhost/image.h"
#include "signals/chromaticity.h"
#include "signals/input_signal.h"
#include "signals/signal_encoding.h"

namespace {

using namespace Tessaro::Scope::Signals;

int fail(const std::string& problem) {
  std::fprintf(stderr, "tessaro-encode-signal: %s\n", problem.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--signal", "--exposure", "--in", "--out"}) {
    if (!options.count(required) || argc % 2 != 1)
      return fail("usage: tessaro-encode-signal --signal N --exposure STOPS --in FILE --out FILE");
  }
  const int signal = std::atoi(options["--signal"].c_str());
  if (signal < 0 || signal >= kInputSignalCount || kInputSignals[signal].kind != SignalKind::SceneLog)
    return fail("--signal must name a camera log or ACEScct signal");
  const double gain = std::exp2(std::atof(options["--exposure"].c_str()));

  ofxhost::PixelBuffer pixels;
  if (const ofxhost::Outcome read = ofxhost::readInputImage(options["--in"], pixels); !read.ok())
    return fail(read.message);

  const Matrix3 toSignal = inverse(rgbToXyz(kInputSignals[signal].gamut)) * rgbToXyz(kBt709);
  for (int row = 0; row < pixels.height; ++row) {
    for (int x = 0; x < pixels.width; ++x) {
      float* p = pixels.pixel(x, row);
      const double rgb[3] = {gain * p[0], gain * p[1], gain * p[2]};
      for (int c = 0; c < 3; ++c) {
        const double light =
            toSignal.m[c][0] * rgb[0] + toSignal.m[c][1] * rgb[1] + toSignal.m[c][2] * rgb[2];
        p[c] = static_cast<float>(encodeChannel(signal, light));
      }
      p[3] = 1.0f;
    }
  }

  ofxhost::ImageSpec layout;
  layout.depth = ofxhost::BitDepth::Short;
  layout.bounds = {0, 0, pixels.width, pixels.height};
  ofxhost::HostImage image(layout);
  if (!ofxhost::copyIntoImage(pixels, image)) return fail("cannot hold the picture");
  if (const ofxhost::Outcome written = ofxhost::writeOutputImage(options["--out"], image); !written.ok())
    return fail(written.message);
  return 0;
}
