// Status codes as exceptions and back: the throwing rules for suite and property calls.
#include <new>

#include "ofxStatusNames.h"
#include "ofxsCore.h"

namespace OFX {

const char* Exception::Suite::what() const noexcept { return mapStatusToString(_status); }

// The three reply statuses pass as success because they are ordinary answers of an action or suite
// call. A memory failure becomes std::bad_alloc, so callers catch it as they would a failed new,
// and the remaining codes travel inside Exception::Suite.
void throwSuiteStatusException(OfxStatus status) {
  switch (status) {
    case kOfxStatOK:
    case kOfxStatReplyYes:
    case kOfxStatReplyNo:
    case kOfxStatReplyDefault:
      return;
    case kOfxStatErrMemory:
      throw std::bad_alloc();
    default:
      throw Exception::Suite(status);
  }
}

// Stricter than throwSuiteStatusException: kOfxStatReplyDefault returns quietly there but throws
// here.
void throwUnlessOK(OfxStatus status) {
  if (status == kOfxStatOK) return;
  if (status == kOfxStatErrMemory) throw std::bad_alloc();
  throw Exception::Suite(status);
}

// The suite's name is dropped, so what() reports only the unsupported status.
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
      // With the switch off, an unknown property returns like a success, and the caller cannot
      // tell the two apart.
      if (PropertySet::getThrowOnUnsupportedProperties())
        throw Exception::PropertyUnknownToHost(propertyName);
      return;
    case kOfxStatErrMemory:
      throw std::bad_alloc();
    case kOfxStatErrValue:
      throw Exception::PropertyValueIllegalToHost(propertyName);
    // Other codes, such as a bad handle or index, lose the property name.
    default:
      throw Exception::Suite(status);
  }
}

const char* mapStatusToString(OfxStatus status) { return ofxStatusName(status); }

}  // namespace OFX
