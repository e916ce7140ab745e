// Stand-ins for the few host suite members the support layer's unit tests need: an
// in-memory property store with injectable failures, effect handles that are such stores, an
// image release counter and a sequential multi-thread suite. Installed for one test by
// ScopedFakeSuites.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "ofxsSuites.h"

namespace OfxTest {

using PropertyValue = std::variant<int, double, std::string, void*>;

// One property set. A property named in failures answers that status to every call.
struct FakePropertySet {
  std::map<std::string, std::vector<PropertyValue>> values;
  std::map<std::string, OfxStatus> failures;

  OfxPropertySetHandle handle() { return reinterpret_cast<OfxPropertySetHandle>(this); }
  // The same store as the properties of an effect (descriptor or instance).
  OfxImageEffectHandle effect() { return reinterpret_cast<OfxImageEffectHandle>(this); }
};

// Counts and multi-thread behaviour seen by the fake suites of the current test.
struct FakeHostState {
  int imagesReleased = 0;
  unsigned int reportedCPUs = 1;
  OfxStatus numCPUsStatus = kOfxStatOK;
  OfxStatus multiThreadStatus = kOfxStatOK;
  int multiThreadCalls = 0;
  unsigned int lastThreadsAsked = 0;
};

extern FakeHostState gFakeHost;

// Installs the fake property, image-effect and multi-thread suites (each optional) and
// restores the previous suites on destruction.
class ScopedFakeSuites {
 public:
  struct Options {
    bool property = true;
    bool effect = true;
    bool thread = true;
  };
  ScopedFakeSuites() : ScopedFakeSuites(Options{}) {}
  explicit ScopedFakeSuites(Options options);
  ScopedFakeSuites(const ScopedFakeSuites&) = delete;
  ScopedFakeSuites& operator=(const ScopedFakeSuites&) = delete;
  ~ScopedFakeSuites();

 private:
  OFX::Private::HostSuites _saved;
};

}  // namespace OfxTest
