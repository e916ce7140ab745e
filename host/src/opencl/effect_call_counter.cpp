// Installing the counting OpenCL library in front of the system's, and reading it.
#include "opencl/effect_call_counter.h"

namespace ofxhost {

namespace {

template <class Function>
Function functionOf(platform::LibraryHandle library, const char* name) {
  return reinterpret_cast<Function>(platform::findSymbol(library, name));
}

}  // namespace

const char* EffectCallCounter::systemLibraryName() {
#ifdef _WIN32
  return "OpenCL.dll";
#else
  return "libOpenCL.so.1";
#endif
}

std::filesystem::path EffectCallCounter::counterFile() {
  return platform::executableFolder() / "opencl-counter" / systemLibraryName();
}

std::unique_ptr<EffectCallCounter> EffectCallCounter::install(std::string& systemLibrary, std::string& why) {
  const char* name = systemLibraryName();
  // Appended rather than concatenated: GCC 12 warns wrongly (-Wrestrict) about the latter here.
  std::string before = "the system's OpenCL library (";
  before.append(name).append(")");
  std::string error;
  if (platform::LibraryHandle loaded = platform::loadedLibrary(name)) {
    // A device opened earlier in this process has put the counter there already: share it.
    const auto read = functionOf<TessaroOpenCLCounterRead>(loaded, TESSARO_OPENCL_COUNTER_READ);
    const auto forwardsTo =
        functionOf<TessaroOpenCLCounterForwardsTo>(loaded, TESSARO_OPENCL_COUNTER_FORWARDS_TO);
    platform::LibraryHandle counter =
        read && forwardsTo ? platform::openLibrary(counterFile(), error) : nullptr;
    if (counter != loaded) {
      platform::closeLibrary(counter);
      why = before + " was loaded before the counter could stand in front of it";
      return nullptr;
    }
    systemLibrary = forwardsTo();
    return std::unique_ptr<EffectCallCounter>(new EffectCallCounter(counter, read));
  }
  // Which file the system's search gives: load it, ask, and let it go again.
  platform::LibraryHandle system = platform::openLibrary(platform::pathFromUtf8(name), error);
  if (!system) {
    why = before + " does not load: " + error;
    return nullptr;
  }
  const std::filesystem::path file = platform::libraryFile(system);
  platform::closeLibrary(system);
  if (file.empty() || platform::loadedLibrary(name)) {
    why = before + (file.empty() ? " does not say where it was loaded from" : " stays loaded once loaded");
    return nullptr;
  }

  platform::LibraryHandle counter = platform::openLibrary(counterFile(), error);
  if (!counter) {
    why = "the counting library does not load: " + error;
    return nullptr;
  }
  const auto start = functionOf<TessaroOpenCLCounterStart>(counter, TESSARO_OPENCL_COUNTER_START);
  const auto problem = functionOf<TessaroOpenCLCounterProblem>(counter, TESSARO_OPENCL_COUNTER_PROBLEM);
  const auto read = functionOf<TessaroOpenCLCounterRead>(counter, TESSARO_OPENCL_COUNTER_READ);
  if (!start || !problem || !read) {
    platform::closeLibrary(counter);
    // Wine loads its own OpenCL.dll for any file of that name unless told to prefer the file.
    why = "the system loaded its own OpenCL library in place of ";
    why.append(platform::utf8FromPath(counterFile()));
#ifdef _WIN32
    why.append(" (under wine, WINEDLLOVERRIDES=opencl=n,b lets the file load)");
#endif
    return nullptr;
  }
  if (start(platform::utf8FromPath(file).c_str()) != 0) {
    why = std::string("the counting library cannot start: ") + problem();
    platform::closeLibrary(counter);
    return nullptr;
  }
#ifndef _WIN32
  // What an effect asking for the name now gets: on Linux the first library loaded under the
  // soname, which must be the counter. (Windows answers from a look-up cache under wine, so
  // there the figures themselves show whether the effect's calls came through; see read().)
  if (platform::loadedLibrary(name) != counter) {
    why = std::string("an effect asking for ") + name + " would not get the counter";
    platform::closeLibrary(counter);
    return nullptr;
  }
#endif
  systemLibrary = platform::utf8FromPath(file);
  return std::unique_ptr<EffectCallCounter>(new EffectCallCounter(counter, read));
}

// The counter stays loaded for the life of the process: it holds the system's library, and a
// device opened later in the process finds it in front and shares it.
EffectCallCounter::~EffectCallCounter() = default;

TessaroOpenCLCallCounts EffectCallCounter::read() const {
  TessaroOpenCLCallCounts counts{};
  read_(&counts);
  return counts;
}

}  // namespace ofxhost
