// An effect's OpenCL programs: one per context and device, built the first time a render on
// that device asks for it and kept until the plug-in unloads. Renders of several instances may
// ask at once; the cache is locked while it looks and builds. The OpenCL library itself is
// found the first time too (opencl_library.h) and kept as long as the programs.
//
// Failures leave as the support library's exceptions with the GPU statuses: an allocation
// failure on the device or the host as kOfxStatGPUOutOfMemory, anything else (a program that
// does not build included) as kOfxStatGPURenderFailed.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "opencl_api.h"
#include "opencl_library.h"

namespace Tessaro::Cl {

[[noreturn]] void fail(cl_int error);
inline void check(cl_int error) {
  if (error != CL_SUCCESS) fail(error);
}
[[noreturn]] void failRender();

struct Program {
  const opencl::Api* api = nullptr;
  cl_program program = nullptr;
  cl_context context = nullptr;
  cl_device_id device = nullptr;
};

class ProgramCache {
 public:
  // `source` gives the program's whole OpenCL C text; it is asked once per build.
  explicit ProgramCache(std::function<std::string()> source);
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // The program for the queue's context and device.
  Program forQueue(cl_command_queue queue);

  // Releases every program and the contexts they hold; the next render builds anew.
  void release();

 private:
  struct Kept {
    cl_context context;  // retained while its program is kept
    cl_device_id device;
    cl_program program;
  };
  std::function<std::string()> source_;
  std::mutex mutex_;
  std::unique_ptr<opencl::Library> library_;
  std::vector<Kept> kept_;
};

}  // namespace Tessaro::Cl
