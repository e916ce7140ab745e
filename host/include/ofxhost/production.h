// Rendering as a production host does. Around the render action it sends, in the order the
// standard gives them:
//   before the first frame: getClipPreferences (asked again after an edit of one of the
//     effect's clip-preferences slave parameters), getTimeDomain (general context only),
//     beginSequenceRender;
//   for each frame: getRegionOfDefinition, isIdentity, then either the copy of the clip the
//     effect names as its identity, or getRegionsOfInterest and render;
//   after the last frame: endSequenceRender.
// Every action carries the render scale. Inputs are scaled to it, cut to the regions of
// interest the effect asks for and converted to its clip preferences; the output covers the
// region of definition it gives, clipped to the project's extent. An effect without inputs
// (a generator, or the general context with none connected) fills the project's frame, as an
// editing host shows it: the rendered region, transparent black around it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ofxhost/image.h"
#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"
#include "ofxhost/render.h"

namespace ofxhost {

struct ProductionInput {
  std::string clip;     // an input clip of the instance's context
  PixelBuffer picture;  // at full resolution, row 0 at the top
};

struct ProductionSettings {
  // The host's images before clip preferences.
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  RowLayout layout = RowLayout::Packed;
  double scale = 1.0;  // render scale of both axes, 0 < scale <= 1
  // Connected clips whose image fetch answers kOfxStatFailed (a host with no frame there).
  std::vector<std::string> failingClips;
  bool checkInputs = true;  // verify that the effect leaves its input images alone
  OpenCLRender openCL;      // the renders (and the sequence bracket) on OpenCL when it names a queue
};

// What a clip delivers after the clip preferences.
struct ClipFormat {
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  double pixelAspect = 1.0;
};

struct ClipPreferences {
  std::map<std::string, ClipFormat> clips;  // every connected clip and the output
  std::string premultiplication;            // the output's
  bool frameVarying = false;                // the output changes from frame to frame on its own
  bool continuousSamples = false;
  double frameRate = 0;
  std::string fieldOrder;
};

struct ProducedFrame {
  std::unique_ptr<HostImage> output;  // in the output clip's format, at the render scale
  std::string identityClip;           // non-empty when the effect was an identity and this clip was copied
  double identityTime = 0;
};

// Renders frames of one instance, which must outlive it.
class ProductionRender {
 public:
  ProductionRender(Instance& instance, ProductionSettings settings, std::vector<ProductionInput> inputs);
  ~ProductionRender();  // ends a sequence left open
  ProductionRender(const ProductionRender&) = delete;
  ProductionRender& operator=(const ProductionRender&) = delete;

  // Asks the effect's clip preferences and applies them. begin() asks them once; render()
  // asks again when a slave parameter changed since. Fails for inputs the context does not
  // take or lacks (Failure::Usage) and for preferences this host cannot honour.
  Outcome askClipPreferences();
  const ClipPreferences& preferences() const { return preferences_; }
  Outcome begin(double first, double last);
  Outcome render(double time, ProducedFrame& frame);
  Outcome end();

 private:
  struct ConnectedInput {
    Clip* clip = nullptr;
    PixelBuffer scaled;  // the picture at the render scale
    OfxRectD region{};   // canonical region of definition
    bool failing = false;
  };

  // Once: the inputs on their clips, checked; later calls give the first call's outcome.
  Outcome connectInputs();
  Outcome connectEachInput();
  Outcome askTimeDomain();
  OfxRectD defaultRegionOfDefinition() const;
  std::unique_ptr<HostImage> inputImage(const ConnectedInput& input, const OfxRectI& region) const;
  Outcome identityCopy(const std::string& clip, const OfxRectI& window, HostImage& output);
  // For an effect without inputs: the frame's output becomes the project's frame with the
  // rendered image in it.
  void placeInProjectFrame(ProducedFrame& frame) const;

  Instance& instance_;
  ProductionSettings settings_;
  std::vector<ProductionInput> pictures_;
  std::map<std::string, ConnectedInput> inputs_;
  bool connected_ = false;
  Outcome connection_;
  bool preferencesAsked_ = false;
  ClipPreferences preferences_;
  bool inSequence_ = false;
  double first_ = 0;
  double last_ = 0;
};

// Whether a caching host may show the frame rendered at `rendered` again at `time`: the
// effect did not declare its output frame varying, and no parameter's value differs between
// the two times (the inputs being stills).
bool mayReuseFrame(const Instance& instance, const ClipPreferences& preferences, double rendered,
                   double time);

}  // namespace ofxhost
