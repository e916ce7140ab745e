// Status codes as exceptions and back: the throwing rules for suite and property calls.
#include <new>

#include "ofxsCore.h"

namespace OFX {

// Turns host status codes into C++ exceptions and into printable names. Three functions apply
// different rules to a status: one lets replies pass, one accepts only kOfxStatOK, and one handles
// property calls, where the exception carries the property name. Running out of memory becomes
// std::bad_alloc in all three. Suite keeps the code itself, and its text is looked up only when
// asked for.
const char* Exception::Suite::what() const noexcept { return mapStatusToString(_status); }

void throwSuiteStatusException(OfxStatus status) {
  switch (status) {
    case kOfxStatOK:
    case kOfxStatReplyYes:
    case kOfxStatReplyNo:
    case kOfxStatReplyDefault:
      return;
    case kOfxStatErrMemory:
      // std::bad_alloc is not an Exception::Suite, so a handler for Suite alone misses it.
      throw std::bad_alloc();
    default:
      throw Exception::Suite(status);
  }
}

// kOfxStatReplyDefault, which throwSuiteStatusException lets through, is thrown here as a Suite.
void throwUnlessOK(OfxStatus status) {
  if (status == kOfxStatOK) return;
  if (status == kOfxStatErrMemory) throw std::bad_alloc();
  throw Exception::Suite(status);
}

// The name is ignored, so the exception does not tell which suite was absent.
void throwHostMissingSuiteException(std::string /*name*/) { throw Exception::Suite(kOfxStatErrUnsupported); }

void throwPropertyStatusException(OfxStatus status, const char* propertyName) {
  switch (status) {
    case kOfxStatOK:
    case kOfxStatReplyYes:
    case kOfxStatReplyNo:
    case kOfxStatReplyDefault:
      return;
    case kOfxStatErrUnknown:
    case kOfxStatErrUnsupported:
      // The switch is shared by all property sets and read at the moment of failure. When it is
      // off, this returns normally, and the caller cannot tell the refusal from success.
      if (PropertySet::getThrowOnUnsupportedProperties())
        throw Exception::PropertyUnknownToHost(propertyName);
      return;
    case kOfxStatErrMemory:
      throw std::bad_alloc();
    case kOfxStatErrValue:
      throw Exception::PropertyValueIllegalToHost(propertyName);
    default:
      throw Exception::Suite(status);
  }
}

// Returns string literals, so it allocates nothing and suits the noexcept what() above.
const char* mapStatusToString(OfxStatus status) {
  switch (status) {
    case kOfxStatOK:
      return "kOfxStatOK";
    case kOfxStatFailed:
      return "kOfxStatFailed";
    case kOfxStatErrFatal:
      return "kOfxStatErrFatal";
    case kOfxStatErrUnknown:
      return "kOfxStatErrUnknown";
    case kOfxStatErrMissingHostFeature:
      return "kOfxStatErrMissingHostFeature";
    case kOfxStatErrUnsupported:
      return "kOfxStatErrUnsupported";
    case kOfxStatErrExists:
      return "kOfxStatErrExists";
    case kOfxStatErrFormat:
      return "kOfxStatErrFormat";
    case kOfxStatErrMemory:
      return "kOfxStatErrMemory";
    case kOfxStatErrBadHandle:
      return "kOfxStatErrBadHandle";
    case kOfxStatErrBadIndex:
      return "kOfxStatErrBadIndex";
    case kOfxStatErrValue:
      return "kOfxStatErrValue";
    case kOfxStatReplyYes:
      return "kOfxStatReplyYes";
    case kOfxStatReplyNo:
      return "kOfxStatReplyNo";
    case kOfxStatReplyDefault:
      return "kOfxStatReplyDefault";
    case kOfxStatErrImageFormat:
      return "kOfxStatErrImageFormat";
    case kOfxStatGPUOutOfMemory:
      return "kOfxStatGPUOutOfMemory";
    case kOfxStatGPURenderFailed:
      return "kOfxStatGPURenderFailed";
    default:
      return "unknown status";
  }
}

}  // namespace OFX
