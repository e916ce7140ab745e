// The OpenCL objects behind ofxhost::OpenCLDevice, shared by the device and its queues.
#pragma once

#include <memory>
#include <string>

#include "ofxhost/opencl.h"
#include "opencl/effect_call_counter.h"
#include "opencl_library.h"

namespace ofxhost {

struct OpenCLDevice::State {
  ~State();

  // Declared in the order they are made; released in reverse.
  std::unique_ptr<EffectCallCounter> counter;  // nullptr unless the effect's calls are counted
  std::string notCountedBecause;
  std::unique_ptr<opencl::Library> library;
  cl_platform_id platform = nullptr;
  cl_device_id device = nullptr;
  cl_context context = nullptr;
  std::string description;

  const opencl::Api& api() const { return library->api(); }
};

// "clCreateBuffer failed: CL_MEM_OBJECT_ALLOCATION_FAILURE (-4)".
std::string openCLFailure(const char* call, cl_int error);

}  // namespace ofxhost
