// Core of the OFX C++ support layer: the shared enumerations, the exception classes that
// carry host refusals, and the property-set wrapper every other class is built on.
#pragma once

#include <stdexcept>
#include <string>

#include "ofxCore.h"
#include "ofxGPURender.h"
#include "ofxImageEffect.h"
#include "ofxInteract.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxPixels.h"
#include "ofxProgress.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"

// Three-component points; the C API has none, plug-in code expects them here.
struct Ofx3DPointI {
  int x, y, z;
};
struct Ofx3DPointD {
  double x, y, z;
};

namespace OFX {

enum ContextEnum {
  eContextNone,
  eContextGenerator,
  eContextFilter,
  eContextTransition,
  eContextPaint,
  eContextGeneral,
  eContextRetimer
};

enum BitDepthEnum {
  eBitDepthNone,
  eBitDepthUByte,
  eBitDepthUShort,
  eBitDepthHalf,
  eBitDepthFloat,
  eBitDepthCustom
};

enum PixelComponentEnum {
  ePixelComponentNone,
  ePixelComponentRGBA,
  ePixelComponentRGB,
  ePixelComponentAlpha,
  ePixelComponentCustom
};

enum FieldEnum { eFieldNone, eFieldBoth, eFieldLower, eFieldUpper, eFieldSingle, eFieldDoubled };

enum FieldExtractionEnum { eFieldExtractBoth, eFieldExtractSingle, eFieldExtractDoubled };

enum RenderSafetyEnum { eRenderUnsafe, eRenderInstanceSafe, eRenderFullySafe };

enum PreMultiplicationEnum { eImageOpaque, eImagePreMultiplied, eImageUnPreMultiplied };

enum InstanceChangeReason { eChangeUserEdit, eChangePluginEdit, eChangeTime };

enum NativeOriginEnum { eNativeOriginBottomLeft, eNativeOriginTopLeft, eNativeOriginCenter };

namespace Exception {

// A suite call answered with an error status; the main entry returns that status.
class Suite : public std::exception {
 public:
  explicit Suite(OfxStatus status) noexcept : _status(status) {}
  OfxStatus status() const noexcept { return _status; }
  operator OfxStatus() const noexcept { return _status; }
  const char* what() const noexcept override;

 private:
  OfxStatus _status;
};

// Base of the exceptions that carry a text. A std::runtime_error member holds it, so
// copying the exception (as throw and catch may) never allocates or throws.
class MessageException : public std::exception {
 public:
  explicit MessageException(const char* what) : _message(what ? what : "") {}
  const char* what() const noexcept override { return _message.what(); }

 private:
  std::runtime_error _message;
};

// The host does not know a property the library asked for (ErrUnknown, ErrUnsupported).
class PropertyUnknownToHost : public MessageException {
 public:
  using MessageException::MessageException;
};

// The host refused a property value (ErrValue).
class PropertyValueIllegalToHost : public MessageException {
 public:
  using MessageException::MessageException;
};

// A parameter or clip was fetched as the wrong type.
class TypeRequest : public MessageException {
 public:
  using MessageException::MessageException;
};

// The host lacks a suite or capability the library needs.
class HostInadequate : public MessageException {
 public:
  using MessageException::MessageException;
};

}  // namespace Exception

// OK, ReplyYes, ReplyNo and ReplyDefault pass; ErrMemory throws std::bad_alloc; any
// other status throws Exception::Suite carrying it.
void throwSuiteStatusException(OfxStatus status);

// Like throwSuiteStatusException, but only kOfxStatOK passes: for calls whose result
// is unusable unless they succeeded.
void throwUnlessOK(OfxStatus status);

// A suite the library needs is absent: throws Exception::Suite(kOfxStatErrUnsupported).
void throwHostMissingSuiteException(std::string name);

// The name of a status code ("kOfxStatErrBadHandle"), or "unknown status".
const char* mapStatusToString(OfxStatus status);

// Maps the status of a property-suite call to the library's exceptions:
// OK, Yes, No and Default pass; ErrUnknown and ErrUnsupported throw
// PropertyUnknownToHost (unless that switch is off); ErrMemory throws std::bad_alloc;
// ErrValue throws PropertyValueIllegalToHost; anything else throws Suite(status).
void throwPropertyStatusException(OfxStatus status, const char* propertyName);

// Wraps one host property set. Calls with throwOnFailure true turn a refusal into an
// exception (throwPropertyStatusException); with false a failed get returns 0, 0.0,
// nullptr or "" and a failed set is ignored. Cheap to copy: it holds only the handle.
class PropertySet {
 public:
  explicit PropertySet(OfxPropertySetHandle handle = nullptr) : _handle(handle) {}

  void propSetHandle(OfxPropertySetHandle handle) { _handle = handle; }
  OfxPropertySetHandle propSetHandle() const { return _handle; }

  // Whether ErrUnknown and ErrUnsupported throw PropertyUnknownToHost (on by default).
  static void setThrowOnUnsupportedProperties(bool enabled);
  static bool getThrowOnUnsupportedProperties();

  int propGetDimension(const char* property, bool throwOnFailure = true) const;
  void propReset(const char* property, bool throwOnFailure = true);

  void propSetPointer(const char* property, void* value, int index, bool throwOnFailure = true);
  void propSetString(const char* property, const std::string& value, int index, bool throwOnFailure = true);
  void propSetDouble(const char* property, double value, int index, bool throwOnFailure = true);
  void propSetInt(const char* property, int value, int index, bool throwOnFailure = true);

  void propSetPointer(const char* property, void* value, bool throwOnFailure = true) {
    propSetPointer(property, value, 0, throwOnFailure);
  }
  void propSetString(const char* property, const std::string& value, bool throwOnFailure = true) {
    propSetString(property, value, 0, throwOnFailure);
  }
  void propSetDouble(const char* property, double value, bool throwOnFailure = true) {
    propSetDouble(property, value, 0, throwOnFailure);
  }
  void propSetInt(const char* property, int value, bool throwOnFailure = true) {
    propSetInt(property, value, 0, throwOnFailure);
  }

  void* propGetPointer(const char* property, int index, bool throwOnFailure = true) const;
  std::string propGetString(const char* property, int index, bool throwOnFailure = true) const;
  double propGetDouble(const char* property, int index, bool throwOnFailure = true) const;
  int propGetInt(const char* property, int index, bool throwOnFailure = true) const;

  void* propGetPointer(const char* property, bool throwOnFailure = true) const {
    return propGetPointer(property, 0, throwOnFailure);
  }
  std::string propGetString(const char* property, bool throwOnFailure = true) const {
    return propGetString(property, 0, throwOnFailure);
  }
  double propGetDouble(const char* property, bool throwOnFailure = true) const {
    return propGetDouble(property, 0, throwOnFailure);
  }
  int propGetInt(const char* property, bool throwOnFailure = true) const {
    return propGetInt(property, 0, throwOnFailure);
  }

  // Appends at index = current dimension, the way variable-length properties grow.
  void propAppendString(const char* property, const std::string& value, bool throwOnFailure = true);

 private:
  OfxPropertySetHandle _handle;
};

}  // namespace OFX
