// The counting OpenCL library (host/opencl_counter) put between an effect and the system's
// OpenCL library, so that the host can say what the effect moved and held on the device.
//
// How it gets there: an effect finds OpenCL by asking for the library's usual name
// (libOpenCL.so.1, OpenCL.dll), and the system answers with a library of that name the process
// has loaded already before it searches. So the host finds which file the system's search
// gives, loads the counter from the program's folder first and starts it on that file, and
// makes its own calls to that file directly: they are not counted. Where the system keeps the
// first library loaded under the name, or another copy was loaded before, the counter cannot
// stand in front and the host says that it did not measure. The counter also counts every call
// that passes through it: an effect that rendered on OpenCL without a single one went past it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "opencl_call_counts.h"
#include "platform/platform.h"

namespace ofxhost {

class EffectCallCounter {
 public:
  // The system's OpenCL library by its usual name.
  static const char* systemLibraryName();
  // The counter's file: opencl-counter/<usual name> in the program's folder.
  static std::filesystem::path counterFile();

  // Installs the counter in front of the system's library and gives back that library's file
  // in `systemLibrary`; nullptr with the reason in `why` when it cannot.
  static std::unique_ptr<EffectCallCounter> install(std::string& systemLibrary, std::string& why);
  ~EffectCallCounter();  // leaves the counter loaded (see the .cpp)
  EffectCallCounter(const EffectCallCounter&) = delete;
  EffectCallCounter& operator=(const EffectCallCounter&) = delete;

  TessaroOpenCLCallCounts read() const;

 private:
  EffectCallCounter(platform::LibraryHandle library, TessaroOpenCLCounterRead read)
      : library_(library), read_(read) {}

  platform::LibraryHandle library_;
  TessaroOpenCLCounterRead read_;
};

}  // namespace ofxhost
