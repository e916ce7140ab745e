// The command line of ofxhost: verbs, options and their values, checked before any
// plug-in is loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ofxhost/image.h"
#include "ofxhost/outcome.h"

namespace ofxhost::cli {

// A parameter option, applied in command-line order.
struct ParamSetting {
  enum class Kind { Set, Key, Press, Pick };
  Kind kind = Kind::Set;
  std::string name;
  double time = 0;    // Key
  std::string value;  // Set, Key, Pick
};

// An input clip and the file that feeds it.
struct ClipFile {
  std::string clip;
  std::string file;
};

struct Arguments {
  std::string verb;  // "describe", "render", "bench", "scan", "help"
  std::string bundle;
  std::string root;     // scan --root: the standard folder as a system mounted there has it
  std::string plugin;   // identifier or OfxGetPlugin index; empty: the first (describe: all)
  std::string context;  // the API's context string; empty: the plug-in's first the host offers
  bool json = false;
  bool strict = false;          // refuse what production hosts let pass with a warning
  std::vector<ClipFile> clips;  // --in is the clip "Source"
  std::string output;
  int sizeWidth = 0;  // --size; 0: from the inputs
  int sizeHeight = 0;
  double time = 0;
  bool hasFrameRange = false;  // render --frames A-B
  int firstFrame = 0;
  int lastFrame = 0;
  double scale = 1.0;  // render scale
  double pixelAspect = 1.0;
  // The project's pictures within its frame (canonical): --project-offset and --project-size.
  std::optional<OfxPointD> projectOffset;
  std::optional<OfxPointD> projectSize;
  bool minimal = false;  // only the render action, as before the production sequence
  std::vector<ParamSetting> settings;
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  RowLayout rows = RowLayout::Packed;
  std::optional<unsigned> threads;
  std::optional<unsigned> cpus;
  bool missingSource = false;
  int width = 0;
  int height = 0;
  int frames = 20;  // bench
  // --gpu: "opencl" renders on OpenCL (render and bench); empty on the CPU.
  std::string gpu;
  unsigned clDevice = 0;     // --cl-device: counting the devices of every platform in order
  bool gpuFallback = false;  // --gpu-fallback: a frame the GPU render fails is rendered again on the CPU
  bool memory = false;       // bench: also print the memory figures
  bool copy = false;         // bench: also time the host's copy of the frame beside every render
};

// Failures are Failure::Usage with one line naming the problem.
Outcome parseArguments(const std::vector<std::string>& words, Arguments& out);

std::string usageText();

}  // namespace ofxhost::cli
