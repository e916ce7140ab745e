// Preloaded into the ofxhost program (LD_PRELOAD) to make it a process on a machine without
// OpenCL: loading the OpenCL library by its name fails as it fails there, everything else loads.
#include <dlfcn.h>

#include <cstring>

namespace {

constexpr const char* kMissing = "libOpenCL.so.1: cannot open shared object file: No such file or directory";
thread_local bool failedHere = false;

using Open = void* (*)(const char*, int);
using Error = char* (*)();

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
  if (file && std::strstr(file, "libOpenCL.so")) {
    failedHere = true;
    return nullptr;
  }
  failedHere = false;
  return real(file, mode);
}

__attribute__((visibility("default"))) char* dlerror() {
  static const auto real = reinterpret_cast<Error>(dlsym(RTLD_NEXT, "dlerror"));
  if (failedHere) {
    failedHere = false;
    return const_cast<char*>(kMissing);
  }
  return real();
}
}
