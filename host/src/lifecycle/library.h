// The loaded plug-in binary, closed when the host lets go of it.
#pragma once

#include "ofxhost/host.h"
#include "platform/platform.h"

namespace ofxhost {

struct Host::Library {
  platform::LibraryHandle handle = nullptr;
  OfxPlugin* (*getPlugin)(int) = nullptr;  // the binary's OfxGetPlugin
  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() { platform::closeLibrary(handle); }
};

}  // namespace ofxhost
