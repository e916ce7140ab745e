// The exception firewall of every suite function: no C++ exception reaches the plug-in.
#pragma once

#include <new>

#include "ofxCore.h"

namespace ofxhost {

template <class Body>
OfxStatus guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return kOfxStatErrMemory;
  } catch (...) {
    return kOfxStatFailed;
  }
}

}  // namespace ofxhost
