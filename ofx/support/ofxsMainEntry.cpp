// The central main-entry dispatcher: checks an action's handle and arguments, reads its
// in-arguments, calls the factory or the instance, writes the out-arguments, and turns
// every exception into a status.
#include <cstring>
#include <stdexcept>
#include <string>

#include "ofxsEnumStrings.h"
#include "ofxsImageEffect.h"
#include "ofxsLiveInstances.h"
#include "ofxsRegistry.h"
#include "ofxsStatusFirewall.h"
#include "ofxsSuites.h"

namespace OFX::Private {
namespace {

// Routes each host action to plug-in code and turns the result into an OFX status. mainEntryStr
// runs dispatch inside the status firewall; dispatch finds the plug-in's entry, then handles load,
// unload, describe, create and destroy itself and passes the rest to dispatchInstanceAction. That
// function checks the arguments, recovers the effect object from the handle and calls a small
// function that unpacks the in-arguments, calls the effect and writes its answer.
// kOfxStatReplyDefault tells the host that the plug-in supplied no answer of its own. Reads marked
// kTolerant are for properties a host may leave out.
constexpr bool kTolerant = false;

// Which of an action's pointers must be non-NULL.
struct Required {
  bool handle = false;
  bool inArgs = false;
  bool outArgs = false;
};

// The values follow the field order handle, inArgs, outArgs.
constexpr Required kHandle{true, false, false};
constexpr Required kHandleIn{true, true, false};
constexpr Required kHandleOut{true, false, true};
constexpr Required kHandleInOut{true, true, true};

void checkArguments(const Required& required, const void* handle, OfxPropertySetHandle inArgs,
                    OfxPropertySetHandle outArgs) {
  // A pointer is tested only if the action needs it. With kHandleIn, a NULL inArgs throws, while a
  // NULL outArgs passes.
  if ((required.handle && !handle) || (required.inArgs && !inArgs) || (required.outArgs && !outArgs)) {
    throw Exception::Suite(kOfxStatErrBadHandle);
  }
}

OfxImageEffectHandle effectHandle(const void* handle) {
  // The entry point receives a const pointer, but the suite functions and factories take the plain
  // handle type, so the const is dropped in this one place.
  return static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
}

OfxPointD readRenderScale(const PropertySet& in) {
  // Index 0 is the x scale and index 1 the y scale.
  return {in.propGetDouble(kOfxImageEffectPropRenderScale, 0),
          in.propGetDouble(kOfxImageEffectPropRenderScale, 1)};
}

OfxRectI readRenderWindow(const PropertySet& in) {
  // The four integers come in the order x1, y1, x2, y2, matching the fields of OfxRectI.
  return {
      in.propGetInt(kOfxImageEffectPropRenderWindow, 0), in.propGetInt(kOfxImageEffectPropRenderWindow, 1),
      in.propGetInt(kOfxImageEffectPropRenderWindow, 2), in.propGetInt(kOfxImageEffectPropRenderWindow, 3)};
}

// An unknown field leaves eFieldNone.
FieldEnum readFieldToRender(const PropertySet& in) {
  return mapStrToFieldEnum(in.propGetString(kOfxImageEffectPropFieldToRender)).value_or(eFieldNone);
}

// The GPU flags and queues and the status flags are optional in every argument set.
template <class Arguments>
void readOptionalRenderFlags(const PropertySet& in, Arguments& args) {
  // The render, begin-sequence and end-sequence arguments are separate types filled by this one
  // template, so each of them needs members with these names.
  args.isEnabledOpenCLRender = in.propGetInt(kOfxImageEffectPropOpenCLEnabled, 0, kTolerant) != 0;
  args.isEnabledCudaRender = in.propGetInt(kOfxImageEffectPropCudaEnabled, 0, kTolerant) != 0;
  args.isEnabledMetalRender = in.propGetInt(kOfxImageEffectPropMetalEnabled, 0, kTolerant) != 0;
  args.pOpenCLCmdQ = in.propGetPointer(kOfxImageEffectPropOpenCLCommandQueue, 0, kTolerant);
  args.pCudaStream = in.propGetPointer(kOfxImageEffectPropCudaStream, 0, kTolerant);
  args.pMetalCmdQ = in.propGetPointer(kOfxImageEffectPropMetalCommandQueue, 0, kTolerant);
  args.sequentialRenderStatus = in.propGetInt(kOfxImageEffectPropSequentialRenderStatus, 0, kTolerant) != 0;
  args.interactiveRenderStatus = in.propGetInt(kOfxImageEffectPropInteractiveRenderStatus, 0, kTolerant) != 0;
}

// ---- actions on the binary and on descriptors

OfxStatus load(PluginEntry& entry) {
  // The suites must be in place before the factory's own load runs, since that code may call the
  // host.
  loadAction();
  try {
    entry.factory->load();
  } catch (...) {
    // The host will not send unload for a failed load: undo the count here.
    unloadAction();
    throw;
  }
  return kOfxStatOK;
}

OfxStatus unload(PluginEntry& entry) {
  // The factory goes first, while the suites are still there: unloadAction forgets them when the
  // last load is matched.
  entry.factory->unload();
  unloadAction();
  entry.descriptors.clear();
  return kOfxStatOK;
}

OfxStatus describe(PluginEntry& entry, const void* handle) {
  auto desc = std::make_unique<ImageEffectDescriptor>(effectHandle(handle));
  entry.factory->describe(*desc);
  // The descriptor is stored only once the factory has returned. If describe throws, the new
  // descriptor is destroyed and the entry keeps what it had; a repeated describe replaces the
  // earlier one. eContextNone is the key for this description that belongs to no context.
  entry.descriptors[eContextNone] = std::move(desc);
  return kOfxStatOK;
}

OfxStatus describeInContext(PluginEntry& entry, const void* handle, const PropertySet& in) {
  auto desc = std::make_unique<ImageEffectDescriptor>(effectHandle(handle));
  // The context arrives as a string in the in-arguments and becomes both the factory's argument
  // and the storage key, so each context keeps its own descriptor.
  const ContextEnum context = mapToContextEnum(in.propGetString(kOfxImageEffectPropContext));
  entry.factory->describeInContext(*desc, context);
  entry.descriptors[context] = std::move(desc);
  return kOfxStatOK;
}

// ---- actions on instances

OfxStatus createInstance(PluginEntry& entry, const void* handle) {
  const OfxImageEffectHandle effect = effectHandle(handle);
  OfxPropertySetHandle propsHandle = nullptr;
  // Create is dispatched with only a handle required, so the context is read from the effect's own
  // property set and not from the in-arguments.
  throwUnlessOK(member(effectSuite().getPropertySet)(effect, &propsHandle));
  PropertySet props(propsHandle);
  const ContextEnum context = mapToContextEnum(props.propGetString(kOfxImageEffectPropContext));
  try {
    std::unique_ptr<ImageEffect> instance(entry.factory->createInstance(effect, context));
    // This throw lands in the catch below, so a factory that returns null is cleaned up like one
    // that throws.
    if (!instance) throw std::runtime_error("the factory made no instance");
    // From here on OfxPropInstanceData owns it; destroyInstance deletes it.
    instance.release();
  } catch (...) {
    // A constructor that threw after the effect registered itself must not leave a
    // dangling pointer in the host's instance data.
    props.propSetPointer(kOfxPropInstanceData, nullptr, 0, kTolerant);
    throw;
  }
  return kOfxStatOK;
}

OfxStatus destroyInstance(const void* handle) {
  // The lookup throws unless the handle leads to a live instance, so delete is not reached for a
  // handle that has none.
  delete retrieveImageEffectPointer(effectHandle(handle));
  return kOfxStatOK;
}

OfxStatus render(ImageEffect& effect, const PropertySet& in) {
  RenderArguments args;
  args.time = in.propGetDouble(kOfxPropTime);
  args.renderScale = readRenderScale(in);
  args.renderWindow = readRenderWindow(in);
  args.fieldToRender = readFieldToRender(in);
  readOptionalRenderFlags(in, args);
  // Read here and not in the shared helper, because the sequence actions do not fill in this flag.
  args.renderQualityDraft = in.propGetInt(kOfxImageEffectPropRenderQualityDraft, 0, kTolerant) != 0;
  effect.render(args);
  return kOfxStatOK;
}

OfxStatus beginSequenceRender(ImageEffect& effect, const PropertySet& in) {
  BeginSequenceRenderArguments args;
  args.frameRange = {in.propGetDouble(kOfxImageEffectPropFrameRange, 0),
                     in.propGetDouble(kOfxImageEffectPropFrameRange, 1)};
  args.frameStep = in.propGetDouble(kOfxImageEffectPropFrameStep);
  args.renderScale = readRenderScale(in);
  args.isInteractive = in.propGetInt(kOfxPropIsInteractive) != 0;
  readOptionalRenderFlags(in, args);
  effect.beginSequenceRender(args);
  // The effect's method has run by now; the default reply only says that it has nothing to report
  // back.
  return kOfxStatReplyDefault;
}

OfxStatus endSequenceRender(ImageEffect& effect, const PropertySet& in) {
  EndSequenceRenderArguments args;
  args.renderScale = readRenderScale(in);
  args.isInteractive = in.propGetInt(kOfxPropIsInteractive) != 0;
  readOptionalRenderFlags(in, args);
  effect.endSequenceRender(args);
  return kOfxStatReplyDefault;
}

OfxStatus isIdentity(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
  IsIdentityArguments args;
  args.time = in.propGetDouble(kOfxPropTime);
  args.renderScale = readRenderScale(in);
  args.renderWindow = readRenderWindow(in);
  args.fieldToRender = readFieldToRender(in);
  Clip* identityClip = nullptr;
  // Starts at the requested time, so an effect that names a clip but leaves the time alone means
  // the same frame. Asked at time 10, it yields 10 unless the effect changes it, for example to 9
  // for the frame before.
  double identityTime = args.time;
  // Returning true without choosing a clip counts as no identity, since there would be no name to
  // give the host. Nothing has been written to out at this point.
  if (!effect.isIdentity(args, identityClip, identityTime) || !identityClip) return kOfxStatReplyDefault;
  out.propSetString(kOfxPropName, identityClip->name());
  out.propSetDouble(kOfxPropTime, identityTime);
  return kOfxStatOK;
}

OfxStatus getRegionOfDefinition(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
  RegionOfDefinitionArguments args;
  args.renderScale = readRenderScale(in);
  args.time = in.propGetDouble(kOfxPropTime);
  OfxRectD rod{};
  // On false the zeroed rectangle is never sent; the host falls back to its own default region.
  if (!effect.getRegionOfDefinition(args, rod)) return kOfxStatReplyDefault;
  out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.x1, 0);
  out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.y1, 1);
  out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.x2, 2);
  out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.y2, 3);
  return kOfxStatOK;
}

// Each per-clip answer goes to the out-argument named after the clip.
class OutArgsSetter : public RegionOfInterestSetter, public FramesNeededSetter, public ClipPreferencesSetter {
 public:
  // Only a reference is kept, so the setter must not outlive the property set. The actions below
  // create it on the stack for a single call.
  explicit OutArgsSetter(PropertySet& out) : _out(out) {}
  // Decides the reply: true once an answer has been written, which the actions turn into
  // kOfxStatOK; otherwise the host is told to use its defaults.
  bool didSomething() const { return _didSomething; }

  void setRegionOfInterest(const Clip& clip, const OfxRectD& roi) override {
    // For a clip named "Source" the property is "OfxImageClipPropRoI_Source", with x1, y1, x2 and
    // y2 at indices 0 to 3.
    const std::string name = "OfxImageClipPropRoI_" + clip.name();
    _out.propSetDouble(name.c_str(), roi.x1, 0);
    _out.propSetDouble(name.c_str(), roi.y1, 1);
    _out.propSetDouble(name.c_str(), roi.x2, 2);
    _out.propSetDouble(name.c_str(), roi.y2, 3);
    _didSomething = true;
  }
  void setFramesNeeded(const Clip& clip, const OfxRangeD& range) override {
    // Frames are needed from inputs, so a request for the output clip is dropped. It does not
    // count as an answer either: an effect that sets only this still gets the default reply.
    if (clip.name() == kOfxImageEffectOutputClipName) return;
    const std::string name = "OfxImageClipPropFrameRange_" + clip.name();
    _out.propSetDouble(name.c_str(), range.min, 0);
    _out.propSetDouble(name.c_str(), range.max, 1);
    _didSomething = true;
  }
  void setClipComponents(const Clip& clip, PixelComponentEnum components) override {
    // A custom value has no standard name to send, so the host's choice stands and the flag stays
    // as it was. setClipBitDepth does the same.
    if (components == ePixelComponentCustom) return;
    setString("OfxImageClipPropComponents_" + clip.name(), mapPixelComponentEnumToString(components));
  }
  void setClipBitDepth(const Clip& clip, BitDepthEnum depth) override {
    if (depth == eBitDepthCustom) return;
    setString("OfxImageClipPropDepth_" + clip.name(), mapBitDepthEnumToString(depth));
  }
  void setPixelAspectRatio(const Clip& clip, double par) override {
    const std::string name = "OfxImageClipPropPAR_" + clip.name();
    _out.propSetDouble(name.c_str(), par, 0);
    _didSomething = true;
  }
  void setOutputFrameVarying(bool varying) override {
    // The output setters from here on use fixed property names, because they describe the effect's
    // result and not one named clip.
    _out.propSetInt(kOfxImageEffectFrameVarying, varying ? 1 : 0, 0);
    _didSomething = true;
  }
  void setOutputHasContinuousSamples(bool continuous) override {
    _out.propSetInt(kOfxImageClipPropContinuousSamples, continuous ? 1 : 0, 0);
    _didSomething = true;
  }
  void setOutputPremultiplication(PreMultiplicationEnum premultiplication) override {
    setString(kOfxImageEffectPropPreMultiplication, mapPreMultiplicationEnumToString(premultiplication));
  }
  void setOutputFrameRate(double frameRate) override {
    _out.propSetDouble(kOfxImageEffectPropFrameRate, frameRate, 0);
    _didSomething = true;
  }
  void setOutputFielding(FieldEnum fielding) override {
    setString(kOfxImageClipPropFieldOrder, mapFieldEnumToString(fielding));
  }

 private:
  void setString(const std::string& name, const char* value) {
    // The flag is set after the write, so a write that throws does not count as an answer. Taking
    // the name as a std::string lets callers pass either a constant or a name built from a clip.
    _out.propSetString(name.c_str(), value, 0);
    _didSomething = true;
  }

  PropertySet& _out;
  bool _didSomething = false;
};

OfxStatus getRegionsOfInterest(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
  RegionsOfInterestArguments args;
  args.time = in.propGetDouble(kOfxPropTime);
  args.renderScale = readRenderScale(in);
  args.regionOfInterest = {in.propGetDouble(kOfxImageEffectPropRegionOfInterest, 0),
                           in.propGetDouble(kOfxImageEffectPropRegionOfInterest, 1),
                           in.propGetDouble(kOfxImageEffectPropRegionOfInterest, 2),
                           in.propGetDouble(kOfxImageEffectPropRegionOfInterest, 3)};
  // A fresh setter for each action starts with the flag false, so answers given to an earlier
  // action cannot affect this reply.
  OutArgsSetter setter(out);
  effect.getRegionsOfInterest(args, setter);
  return setter.didSomething() ? kOfxStatOK : kOfxStatReplyDefault;
}

OfxStatus getFramesNeeded(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
  FramesNeededArguments args;
  args.time = in.propGetDouble(kOfxPropTime);
  OutArgsSetter setter(out);
  effect.getFramesNeeded(args, setter);
  return setter.didSomething() ? kOfxStatOK : kOfxStatReplyDefault;
}

OfxStatus getClipPreferences(ImageEffect& effect, PropertySet& out) {
  OutArgsSetter setter(out);
  // This action has no in-arguments, so the effect is given nothing but the setter.
  effect.getClipPreferences(setter);
  return setter.didSomething() ? kOfxStatOK : kOfxStatReplyDefault;
}

OfxStatus getTimeDomain(ImageEffect& effect, PropertySet& out) {
  OfxRangeD range{};
  // Both ends of the range are written together or not at all, to indices 0 and 1.
  if (!effect.getTimeDomain(range)) return kOfxStatReplyDefault;
  out.propSetDouble(kOfxImageEffectPropFrameRange, range.min, 0);
  out.propSetDouble(kOfxImageEffectPropFrameRange, range.max, 1);
  return kOfxStatOK;
}

InstanceChangeReason readChangeReason(const PropertySet& in) {
  // Shared by the begin, changed and end actions, which all carry the reason under the same
  // property.
  return mapToInstanceChangedReason(in.propGetString(kOfxPropChangeReason));
}

OfxStatus instanceChanged(ImageEffect& effect, const PropertySet& in) {
  InstanceChangedArgs args;
  args.reason = readChangeReason(in);
  args.time = in.propGetDouble(kOfxPropTime);
  args.renderScale = readRenderScale(in);
  // The type says whether the name refers to a parameter or a clip; the name alone could not tell
  // them apart.
  const std::string type = in.propGetString(kOfxPropType);
  const std::string name = in.propGetString(kOfxPropName);
  // Exactly these two type strings; anything else is not a change we can route.
  if (type == kOfxTypeParameter) {
    effect.changedParam(args, name);
  } else if (type == kOfxTypeClip) {
    effect.changedClip(args, name);
  }
  return kOfxStatReplyDefault;
}

// ---- the dispatch table

bool is(const char* action, const char* name) { return std::strcmp(action, name) == 0; }

// The arguments come in twice: the raw handles so that checkArguments can test them for NULL, and
// the wrapped sets for reading and writing.
OfxStatus dispatchInstanceAction(const char* action, const void* handle, const PropertySet& in,
                                 PropertySet& out, OfxPropertySetHandle inArgs,
                                 OfxPropertySetHandle outArgs) {
  struct InstanceAction {
    const char* name;
    Required required;
  };
  // This table decides which actions are accepted and which pointers they need; the chain of tests
  // below makes the calls. A new action has to be added to both: without a row its branch is never
  // reached, and without a branch it ends in the default reply with nothing called.
  static constexpr InstanceAction kActions[] = {
      {kOfxImageEffectActionRender, kHandleIn},
      {kOfxImageEffectActionBeginSequenceRender, kHandleIn},
      {kOfxImageEffectActionEndSequenceRender, kHandleIn},
      {kOfxImageEffectActionIsIdentity, kHandleInOut},
      {kOfxImageEffectActionGetRegionOfDefinition, kHandleInOut},
      {kOfxImageEffectActionGetRegionsOfInterest, kHandleInOut},
      {kOfxImageEffectActionGetFramesNeeded, kHandleInOut},
      {kOfxImageEffectActionGetClipPreferences, kHandleOut},
      {kOfxImageEffectActionGetTimeDomain, kHandleOut},
      {kOfxActionBeginInstanceChanged, kHandleIn},
      {kOfxActionInstanceChanged, kHandleIn},
      {kOfxActionEndInstanceChanged, kHandleIn},
      {kOfxActionPurgeCaches, kHandle},
      {kOfxActionSyncPrivateData, kHandle},
      {kOfxActionBeginInstanceEdit, kHandle},
      {kOfxActionEndInstanceEdit, kHandle},
  };
  const InstanceAction* known = nullptr;
  for (const InstanceAction& candidate : kActions) {
    if (is(action, candidate.name)) known = &candidate;
  }
  // This comes before the argument check, so an action outside the table gets the default reply
  // even when its pointers are NULL.
  if (!known) return kOfxStatReplyDefault;  // not trapped, e.g. OpenGL or colourspace actions
  checkArguments(known->required, handle, inArgs, outArgs);

  // Throws if the handle has no live instance, so the reference is valid for every branch below.
  ImageEffect& effect = *retrieveImageEffectPointer(effectHandle(handle));
  if (is(action, kOfxImageEffectActionRender)) return render(effect, in);
  if (is(action, kOfxImageEffectActionBeginSequenceRender)) return beginSequenceRender(effect, in);
  if (is(action, kOfxImageEffectActionEndSequenceRender)) return endSequenceRender(effect, in);
  if (is(action, kOfxImageEffectActionIsIdentity)) return isIdentity(effect, in, out);
  if (is(action, kOfxImageEffectActionGetRegionOfDefinition)) return getRegionOfDefinition(effect, in, out);
  if (is(action, kOfxImageEffectActionGetRegionsOfInterest)) return getRegionsOfInterest(effect, in, out);
  if (is(action, kOfxImageEffectActionGetFramesNeeded)) return getFramesNeeded(effect, in, out);
  if (is(action, kOfxImageEffectActionGetClipPreferences)) return getClipPreferences(effect, out);
  if (is(action, kOfxImageEffectActionGetTimeDomain)) return getTimeDomain(effect, out);
  if (is(action, kOfxActionBeginInstanceChanged)) {
    effect.beginChanged(readChangeReason(in));
    return kOfxStatReplyDefault;
  }
  if (is(action, kOfxActionInstanceChanged)) return instanceChanged(effect, in);
  if (is(action, kOfxActionEndInstanceChanged)) {
    effect.endChanged(readChangeReason(in));
    return kOfxStatReplyDefault;
  }
  // These four have no result to pass on, so they share the final reply. At most one of the tests
  // matches.
  if (is(action, kOfxActionPurgeCaches)) effect.purgeCaches();
  if (is(action, kOfxActionSyncPrivateData)) effect.syncPrivateData();
  if (is(action, kOfxActionBeginInstanceEdit)) effect.beginEdit();
  if (is(action, kOfxActionEndInstanceEdit)) effect.endEdit();
  return kOfxStatReplyDefault;
}

OfxStatus dispatch(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                   OfxPropertySetHandle outArgs, const char* pluginUID) {
  // Must come first, since strcmp on a NULL action would be undefined.
  if (!action) throw std::invalid_argument("no action");
  PluginEntry* entry = findPluginEntry(pluginUID);
  if (!entry) throw std::invalid_argument("unknown plug-in");
  // Either handle may be NULL here. The wrappers are not read or written until the checks for the
  // chosen action have passed.
  const PropertySet in(inArgs);
  PropertySet out(outArgs);

  // Load and unload concern the binary and the factory, not an effect, so neither the handle nor
  // the arguments are checked or used.
  if (is(action, kOfxActionLoad)) return load(*entry);
  if (is(action, kOfxActionUnload)) return unload(*entry);
  if (is(action, kOfxActionDescribe)) {
    checkArguments(kHandle, handle, inArgs, outArgs);
    return describe(*entry, handle);
  }
  if (is(action, kOfxImageEffectActionDescribeInContext)) {
    checkArguments(kHandleIn, handle, inArgs, outArgs);
    return describeInContext(*entry, handle, in);
  }
  if (is(action, kOfxActionCreateInstance)) {
    checkArguments(kHandle, handle, inArgs, outArgs);
    return createInstance(*entry, handle);
  }
  if (is(action, kOfxActionDestroyInstance)) {
    // The handle is checked here because destroyInstance passes it straight to the host for the
    // lookup.
    checkArguments(kHandle, handle, inArgs, outArgs);
    return destroyInstance(handle);
  }
  return dispatchInstanceAction(action, handle, in, out, inArgs, outArgs);
}

}  // namespace

OfxStatus mainEntryStr(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                       OfxPropertySetHandle outArgs, const char* pluginUID) noexcept {
  // Since this function is noexcept, an exception that left it would end the process; the firewall
  // therefore wraps the whole dispatch, including the throws for a NULL action or an unknown
  // plug-in. The lambda can capture by reference because it is used only during this call.
  return runWithStatusFirewall([&] { return dispatch(action, handle, inArgs, outArgs, pluginUID); });
}

}  // namespace OFX::Private
