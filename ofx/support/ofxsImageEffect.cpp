// The effect instance: its construction and destruction protocol, clips, project
// properties, messages, progress and time line.
#include "ofxsImageEffect.h"

#include "ofxsEnumStrings.h"
#include "ofxsLiveInstances.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Runs in the ImageEffect initialiser list before the Registration exists, so a throw here leaves
// nothing to undo.
PropertySet fetchEffectProps(OfxImageEffectHandle handle) {
  OfxPropertySetHandle props = nullptr;
  throwUnlessOK(Private::member(Private::effectSuite().getPropertySet)(handle, &props));
  return PropertySet(props);
}

// The message, progress and time line calls below pass the instance as an untyped pointer; this
// keeps the conversion in one place.
void* instanceHandle(OfxImageEffectHandle handle) { return static_cast<void*>(handle); }

}  // namespace

// The effect enters the live list first and the host's property second. If the property cannot be
// set, this constructor has not finished and its destructor will not run, so the catch block takes
// the effect off the list by hand.
ImageEffect::Registration::Registration(ImageEffect* effect, PropertySet& props)
    : _effect(effect), _props(props) {
  Private::registerLiveInstance(effect);
  try {
    _props.propSetPointer(kOfxPropInstanceData, effect);
  } catch (...) {
    Private::unregisterLiveInstance(effect);
    throw;
  }
}

ImageEffect::Registration::~Registration() {
  Private::unregisterLiveInstance(_effect);
  // The final false makes the write tolerant, because an exception leaving a destructor would end
  // the process.
  _props.propSetPointer(kOfxPropInstanceData, nullptr, 0, false);
}

// Members are built in the order the header declares them, and that order matters: _registration
// needs _effectProps, and it comes before _context so that an invalid context, or a failure in the
// body below, destroys it and withdraws the effect again. The pointer is published while the
// object is still under construction.
ImageEffect::ImageEffect(OfxImageEffectHandle handle)
    : _effectHandle(handle),
      _effectProps(fetchEffectProps(handle)),
      _registration(this, _effectProps),
      _context(mapToContextEnum(_effectProps.propGetString(kOfxImageEffectPropContext))) {
  OfxParamSetHandle paramSet = nullptr;
  throwUnlessOK(Private::member(Private::effectSuite().getParamSet)(handle, &paramSet));
  OfxPropertySetHandle paramSetProps = nullptr;
  // The fetched property set is not kept; the call makes construction fail when the host cannot
  // supply one.
  throwUnlessOK(Private::member(Private::parameterSuite().paramSetGetPropertySet)(paramSet, &paramSetProps));
  setParamSetHandle(paramSet);
}

// Members go in reverse order: the clips first, then _registration, which clears the instance
// pointer, then _effectProps. The base ParamSet is destroyed last.
ImageEffect::~ImageEffect() = default;

// The host is asked once for each name. A failed fetch throws before anything is stored, so a
// later call with that name asks again.
Clip* ImageEffect::fetchClip(const std::string& name) {
  auto found = _fetchedClips.find(name);
  if (found != _fetchedClips.end()) return found->second.get();
  OfxImageClipHandle clipHandle = nullptr;
  OfxPropertySetHandle clipProps = nullptr;
  throwUnlessOK(Private::member(Private::effectSuite().clipGetHandle)(_effectHandle, name.c_str(),
                                                                      &clipHandle, &clipProps));
  // A host can report success and still give no handle, so that case is turned into an error here.
  if (!clipHandle) throw Exception::Suite(kOfxStatErrBadHandle);
  if (!clipProps) {
    // The host may leave the property set out; ask for it separately.
    throwUnlessOK(Private::member(Private::effectSuite().clipGetPropertySet)(clipHandle, &clipProps));
  }
  // Clip's constructor is private and open to ImageEffect as a friend, which std::make_unique
  // could not use.
  std::unique_ptr<Clip> clip(new Clip(name, clipHandle, clipProps));
  // Taken before the move empties clip. The address stays valid as the map grows, because the map
  // holds a pointer to the clip and not the clip itself.
  Clip* result = clip.get();
  _fetchedClips.emplace(name, std::move(clip));
  return result;
}

// Without the suite or its abort entry this answers false, so a render loop that polls it simply
// runs on.
bool ImageEffect::abort() const {
  const OfxImageEffectSuiteV1* suite = Private::gSuites.effect;
  return suite && suite->abort && suite->abort(_effectHandle) != 0;
}

// This and the property getters below ask the host on each call and cache nothing, so they follow
// changes to the project.
OfxPointD ImageEffect::getProjectSize() const {
  return {_effectProps.propGetDouble(kOfxImageEffectPropProjectSize, 0),
          _effectProps.propGetDouble(kOfxImageEffectPropProjectSize, 1)};
}

OfxPointD ImageEffect::getProjectOffset() const {
  return {_effectProps.propGetDouble(kOfxImageEffectPropProjectOffset, 0),
          _effectProps.propGetDouble(kOfxImageEffectPropProjectOffset, 1)};
}

OfxPointD ImageEffect::getProjectExtent() const {
  return {_effectProps.propGetDouble(kOfxImageEffectPropProjectExtent, 0),
          _effectProps.propGetDouble(kOfxImageEffectPropProjectExtent, 1)};
}

double ImageEffect::getProjectPixelAspectRatio() const {
  return _effectProps.propGetDouble(kOfxImageEffectPropProjectPixelAspectRatio);
}

double ImageEffect::getEffectDuration() const {
  return _effectProps.propGetDouble(kOfxImageEffectInstancePropEffectDuration);
}

double ImageEffect::getFrameRate() const { return _effectProps.propGetDouble(kOfxImageEffectPropFrameRate); }

bool ImageEffect::isInteractive() const { return _effectProps.propGetInt(kOfxPropIsInteractive) != 0; }

void ImageEffect::setSequentialRender(bool sequential) {
  _effectProps.propSetInt(kOfxImageEffectInstancePropSequentialRender, sequential ? 1 : 0);
}

Message::MessageReplyEnum ImageEffect::sendMessage(Message::MessageTypeEnum type, const std::string& id,
                                                   const std::string& msg) {
  return Private::sendMessage(instanceHandle(_effectHandle), type, id, msg);
}

Message::MessageReplyEnum ImageEffect::setPersistentMessage(Message::MessageTypeEnum type,
                                                            const std::string& id, const std::string& msg) {
  return Private::setPersistentMessage(instanceHandle(_effectHandle), type, id, msg);
}

Message::MessageReplyEnum ImageEffect::clearPersistentMessage() {
  return Private::clearPersistentMessage(instanceHandle(_effectHandle));
}

// V2 is used when it has this entry, otherwise V1, whose call takes no message id, so messageId is
// dropped there. The returned status is ignored.
void ImageEffect::progressStart(const std::string& message, const std::string& messageId) {
  if (const OfxProgressSuiteV2* v2 = Private::gSuites.progressV2; v2 && v2->progressStart) {
    v2->progressStart(instanceHandle(_effectHandle), message.c_str(), messageId.c_str());
  } else if (const OfxProgressSuiteV1* v1 = Private::gSuites.progressV1; v1 && v1->progressStart) {
    v1->progressStart(instanceHandle(_effectHandle), message.c_str());
  }
}

// Only kOfxStatReplyNo means stop. The status starts as kOfxStatOK, so a host with no progress
// suite gives true, and so does an error such as kOfxStatFailed.
bool ImageEffect::progressUpdate(double fraction) {
  OfxStatus status = kOfxStatOK;
  if (const OfxProgressSuiteV2* v2 = Private::gSuites.progressV2; v2 && v2->progressUpdate) {
    status = v2->progressUpdate(instanceHandle(_effectHandle), fraction);
  } else if (const OfxProgressSuiteV1* v1 = Private::gSuites.progressV1; v1 && v1->progressUpdate) {
    status = v1->progressUpdate(instanceHandle(_effectHandle), fraction);
  }
  return status != kOfxStatReplyNo;
}

// Chooses the suite by the same rule as progressStart, but tests for its own entry.
void ImageEffect::progressEnd() {
  if (const OfxProgressSuiteV2* v2 = Private::gSuites.progressV2; v2 && v2->progressEnd) {
    v2->progressEnd(instanceHandle(_effectHandle));
  } else if (const OfxProgressSuiteV1* v1 = Private::gSuites.progressV1; v1 && v1->progressEnd) {
    v1->progressEnd(instanceHandle(_effectHandle));
  }
}

// The status is not checked; t starts at 0.0, which is the result when the host has no time line
// or leaves t alone.
double ImageEffect::timeLineGetTime() {
  double t = 0.0;
  if (const OfxTimeLineSuiteV1* suite = Private::gSuites.timeLine; suite && suite->getTime) {
    suite->getTime(instanceHandle(_effectHandle), &t);
  }
  return t;
}

void ImageEffect::timeLineGotoTime(double t) {
  if (const OfxTimeLineSuiteV1* suite = Private::gSuites.timeLine; suite && suite->gotoTime) {
    suite->gotoTime(instanceHandle(_effectHandle), t);
  }
}

// Both outputs are set first, so the caller gets 0 to 0, not stale values, when the suite is
// absent.
void ImageEffect::timeLineGetBounds(double& t1, double& t2) {
  t1 = 0.0;
  t2 = 0.0;
  if (const OfxTimeLineSuiteV1* suite = Private::gSuites.timeLine; suite && suite->getTimeBounds) {
    suite->getTimeBounds(instanceHandle(_effectHandle), &t1, &t2);
  }
}

}  // namespace OFX
