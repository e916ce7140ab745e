// The per-context program cache of an effect's OpenCL kernels.
#include "program_cache.h"

#include "ofxsImageEffect.h"

namespace Tessaro::Cl {

namespace {

// Division as on the CPU, where the device can: without the option OpenCL allows 2.5 units in
// the last place. Contraction into fused multiply-adds is off in every program's text.
std::string buildOptions(const opencl::Api& cl, cl_device_id device) {
  cl_device_fp_config config = 0;
  if (cl.clGetDeviceInfo(device, CL_DEVICE_SINGLE_FP_CONFIG, sizeof config, &config, nullptr) == CL_SUCCESS &&
      (config & CL_FP_CORRECTLY_ROUNDED_DIVIDE_SQRT) != 0) {
    return "-cl-fp32-correctly-rounded-divide-sqrt";
  }
  return "";
}

}  // namespace

void fail(cl_int error) {
  throw OFX::Exception::Suite(opencl::isOutOfMemory(error) ? kOfxStatGPUOutOfMemory
                                                           : kOfxStatGPURenderFailed);
}

void failRender() { throw OFX::Exception::Suite(kOfxStatGPURenderFailed); }

ProgramCache::ProgramCache(std::function<std::string()> source) : source_(std::move(source)) {}

// The plug-in's unload releases the programs. Without one (a host that ends without
// unloading) the process is going: OpenCL is left alone rather than called during teardown.
ProgramCache::~ProgramCache() = default;

Program ProgramCache::forQueue(cl_command_queue queue) {
  std::lock_guard lock(mutex_);
  if (!library_) {
    std::string problem;
    library_ = opencl::Library::open(problem);
    if (!library_) failRender();
  }
  const opencl::Api& cl = library_->api();
  cl_context context = nullptr;
  cl_device_id device = nullptr;
  check(cl.clGetCommandQueueInfo(queue, CL_QUEUE_CONTEXT, sizeof context, &context, nullptr));
  check(cl.clGetCommandQueueInfo(queue, CL_QUEUE_DEVICE, sizeof device, &device, nullptr));
  for (const Kept& kept : kept_) {
    if (kept.context == context && kept.device == device) return {&cl, kept.program, context, device};
  }

  const std::string text = source_();
  const char* lines = text.c_str();
  cl_int error = CL_SUCCESS;
  cl_program program = cl.clCreateProgramWithSource(context, 1, &lines, nullptr, &error);
  if (!program) fail(error);
  const std::string options = buildOptions(cl, device);
  error = cl.clBuildProgram(program, 1, &device, options.c_str(), nullptr, nullptr);
  if (error != CL_SUCCESS) {
    cl.clReleaseProgram(program);
    // A program that does not build is a failed render, whatever code the build gave.
    failRender();
  }
  error = cl.clRetainContext(context);
  if (error != CL_SUCCESS) {
    cl.clReleaseProgram(program);
    fail(error);
  }
  kept_.push_back({context, device, program});
  return {&cl, program, context, device};
}

void ProgramCache::release() {
  std::lock_guard lock(mutex_);
  if (!library_) return;
  const opencl::Api& cl = library_->api();
  for (const Kept& kept : kept_) {
    cl.clReleaseProgram(kept.program);
    cl.clReleaseContext(kept.context);
  }
  kept_.clear();
  library_.reset();
}

}  // namespace Tessaro::Cl
