// The objects behind the handles a plug-in receives: effect descriptors and instances,
// their parameter sets, parameters, clips and fetched images. Their addresses are the
// handles; each registers itself while alive.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ofxImageEffect.h"
#include "ofxhost/handles.h"
#include "ofxhost/image.h"
#include "ofxhost/param_kind.h"
#include "ofxhost/param_value.h"
#include "ofxhost/property_set.h"

namespace ofxhost {

class Host;
struct EffectBase;

// The OfxParamSetHandle of an effect.
struct ParamSetObject {
  static constexpr HandleKind kHandleKind = HandleKind::ParamSet;
  explicit ParamSetObject(EffectBase& effect) : owner(effect) {}
  ParamSetObject(const ParamSetObject&) = delete;
  ParamSetObject& operator=(const ParamSetObject&) = delete;

  OfxParamSetHandle handle() { return reinterpret_cast<OfxParamSetHandle>(this); }

  EffectBase& owner;
  int editDepth = 0;  // paramEditBegin nesting
  HandleToken token{kHandleKind, this};
};

struct EffectBase {
  static constexpr HandleKind kHandleKind = HandleKind::Effect;
  EffectBase(Host& owner, std::string what) : host(owner), props(std::move(what)) {}
  EffectBase(Host& owner, const PropertySet& copyFrom, std::string what)
      : host(owner), props(copyFrom, std::move(what)) {}
  EffectBase(const EffectBase&) = delete;
  EffectBase& operator=(const EffectBase&) = delete;
  virtual ~EffectBase() = default;
  virtual bool isInstance() const = 0;

  OfxImageEffectHandle handle() { return reinterpret_cast<OfxImageEffectHandle>(this); }

  Host& host;
  PropertySet props;
  ParamSetObject paramSet{*this};
  HandleToken token{kHandleKind, this};
};

struct ClipDescriptor {
  explicit ClipDescriptor(const std::string& clipName)
      : name(clipName), props("clip descriptor '" + clipName + "'") {}
  std::string name;
  PropertySet props;
};

struct ParamDescriptor {
  ParamDescriptor(const std::string& paramName, ParamKind paramKind)
      : name(paramName), kind(paramKind), props("parameter descriptor '" + paramName + "'") {}
  ParamDescriptor(const ParamDescriptor& other)
      : name(other.name), kind(other.kind), props(other.props, other.props.what()) {}
  std::string name;
  ParamKind kind;
  PropertySet props;
};

// The describe descriptor (context empty) or one context's descriptor.
struct EffectDescriptor final : EffectBase {
  EffectDescriptor(Host& owner, std::string what) : EffectBase(owner, std::move(what)) {}
  // A context descriptor starts as a copy of the describe descriptor.
  EffectDescriptor(Host& owner, const EffectDescriptor& from, const std::string& contextName)
      : EffectBase(owner, from.props, "effect descriptor for " + contextName), context(contextName) {
    for (const auto& p : from.params) params.push_back(std::make_unique<ParamDescriptor>(*p));
  }
  bool isInstance() const override { return false; }
  ClipDescriptor* findClip(const std::string& name) const;
  ParamDescriptor* findParam(const std::string& name) const;

  std::string context;
  bool describing = false;  // inside its describe action: clips and parameters may be defined
  std::vector<std::unique_ptr<ClipDescriptor>> clips;
  std::vector<std::unique_ptr<ParamDescriptor>> params;  // in definition order
};

struct Instance;

struct Param {
  static constexpr HandleKind kHandleKind = HandleKind::Param;
  Param(Instance& owner, const ParamDescriptor& descriptor);
  Param(const Param&) = delete;
  Param& operator=(const Param&) = delete;

  OfxParamHandle handle() { return reinterpret_cast<OfxParamHandle>(this); }

  Instance& instance;
  std::string name;
  ParamKind kind;
  PropertySet props;
  ParamValue value;  // the value at every time while there are no keys
  Keyframes keys;
  std::string returnedText;  // what the last string get handed out
  HandleToken token{kHandleKind, this};
};

struct Clip {
  static constexpr HandleKind kHandleKind = HandleKind::Clip;
  Clip(Instance& owner, const ClipDescriptor& descriptor);
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  OfxImageClipHandle handle() { return reinterpret_cast<OfxImageClipHandle>(this); }

  Instance& instance;
  std::string name;
  PropertySet props;
  // Canonical region of definition, once a production render has worked it out; until then
  // a clip's region is its image's bounds during a render and the project outside one.
  std::optional<OfxRectD> regionOfDefinition;
  HandleToken token{kHandleKind, this};
};

// One clipGetImage answer; its property set is the image handle.
struct FetchedImage {
  FetchedImage(const HostImage& pixels, const std::string& clipName)
      : image(pixels), clip(clipName), props("image of clip '" + clipName + "'") {}
  const HostImage& image;
  std::string clip;
  PropertySet props;
};

// Where an image's pixels are for a GPU render: a device object (an OpenCL buffer's cl_mem)
// whose rows are rowBytes apart, row 0 at the bottom as in host memory.
struct DeviceImage {
  void* data = nullptr;
  std::ptrdiff_t rowBytes = 0;
};

// The images of the frame being rendered.
struct FrameImages {
  bool active = false;
  double time = 0;
  HostImage* output = nullptr;
  // Input clip name -> its image; a clip without one answers kOfxStatFailed.
  std::map<std::string, const HostImage*> inputs;
  OfxPointD renderScale{1.0, 1.0};
  // In a GPU render, each image's device copy, which the plug-in gets instead of host memory.
  std::map<const HostImage*, DeviceImage> device;
};

struct Instance final : EffectBase {
  Instance(Host& owner, EffectDescriptor& contextDescriptor, std::string what)
      : EffectBase(owner, std::move(what)),
        descriptor(contextDescriptor),
        context(contextDescriptor.context) {}
  bool isInstance() const override { return true; }
  Param* findParam(const std::string& name) const;
  Clip* findClip(const std::string& name) const;

  EffectDescriptor& descriptor;
  std::string context;
  std::vector<std::unique_ptr<Param>> params;  // in definition order
  std::vector<std::unique_ptr<Clip>> clips;
  double time = 0;                // the instance's current time (time line, paramGetValue)
  mutable std::mutex valueMutex;  // guards parameter values and keys

  bool creating = false;   // inside createInstance: plug-in sets send nothing
  int changeDepth = 0;     // nesting of instance-changed brackets
  int changeFailures = 0;  // nested brackets the plug-in failed
  FrameImages frame;
  bool inSequence = false;  // between begin and end sequence render
  // A clip-preferences slave parameter changed since the preferences were last asked.
  bool clipPreferencesChanged = false;
  std::mutex imageMutex;
  std::map<const PropertySet*, std::unique_ptr<FetchedImage>> outstanding;
  int imagesFetched = 0;
  int progressDepth = 0;
};

}  // namespace ofxhost
