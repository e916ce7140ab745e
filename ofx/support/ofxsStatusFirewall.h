// The exception firewall of every C entry point: runs a body and turns whatever it
// throws into the OFX status the host sees, so no exception crosses the C boundary.
#pragma once

#include <exception>
#include <new>

#include "ofxsCore.h"

namespace OFX::Private {

// Caught in this order: Suite gives its own status; HostInadequate and
// PropertyUnknownToHost give kOfxStatErrMissingHostFeature; std::bad_alloc gives
// kOfxStatErrMemory; any other std::exception and anything else give kOfxStatFailed.
template <class Body>
OfxStatus runWithStatusFirewall(Body&& body) noexcept {
  try {
    return body();
  } catch (const Exception::Suite& e) {
    return e.status();
  } catch (const Exception::HostInadequate&) {
    return kOfxStatErrMissingHostFeature;
  } catch (const Exception::PropertyUnknownToHost&) {
    return kOfxStatErrMissingHostFeature;
  } catch (const std::bad_alloc&) {
    return kOfxStatErrMemory;
  } catch (const std::exception&) {
    return kOfxStatFailed;
  } catch (...) {
    return kOfxStatFailed;
  }
}

}  // namespace OFX::Private
