// The counting library's state: the real library's functions it calls, the figures it keeps
// and the device objects an effect made through it, which it follows until their last release.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "opencl_api.h"
#include "opencl_call_counts.h"

#ifdef _WIN32
#define TESSARO_COUNTER_EXPORT __declspec(dllexport)
#else
#define TESSARO_COUNTER_EXPORT __attribute__((visibility("default")))
#endif

namespace opencl_counter {

// The real library's functions behind the counted entry points, and the two it asks sizes of.
struct RealCalls {
  decltype(&::clCreateBuffer) clCreateBuffer = nullptr;
  decltype(&::clCreateSubBuffer) clCreateSubBuffer = nullptr;
  decltype(&::clCreateImage) clCreateImage = nullptr;
  decltype(&::clCreateImage2D) clCreateImage2D = nullptr;
  decltype(&::clCreateImage3D) clCreateImage3D = nullptr;
  decltype(&::clRetainMemObject) clRetainMemObject = nullptr;
  decltype(&::clReleaseMemObject) clReleaseMemObject = nullptr;
  decltype(&::clEnqueueReadBuffer) clEnqueueReadBuffer = nullptr;
  decltype(&::clEnqueueWriteBuffer) clEnqueueWriteBuffer = nullptr;
  decltype(&::clEnqueueReadBufferRect) clEnqueueReadBufferRect = nullptr;
  decltype(&::clEnqueueWriteBufferRect) clEnqueueWriteBufferRect = nullptr;
  decltype(&::clEnqueueReadImage) clEnqueueReadImage = nullptr;
  decltype(&::clEnqueueWriteImage) clEnqueueWriteImage = nullptr;
  decltype(&::clEnqueueMapBuffer) clEnqueueMapBuffer = nullptr;
  decltype(&::clEnqueueMapImage) clEnqueueMapImage = nullptr;
  decltype(&::clCreateProgramWithSource) clCreateProgramWithSource = nullptr;
  decltype(&::clCreateProgramWithBinary) clCreateProgramWithBinary = nullptr;
  decltype(&::clCreateProgramWithBuiltInKernels) clCreateProgramWithBuiltInKernels = nullptr;
  decltype(&::clLinkProgram) clLinkProgram = nullptr;
  decltype(&::clRetainProgram) clRetainProgram = nullptr;
  decltype(&::clReleaseProgram) clReleaseProgram = nullptr;
  decltype(&::clCreateKernel) clCreateKernel = nullptr;
  decltype(&::clCreateKernelsInProgram) clCreateKernelsInProgram = nullptr;
  decltype(&::clRetainKernel) clRetainKernel = nullptr;
  decltype(&::clReleaseKernel) clReleaseKernel = nullptr;
  decltype(&::clEnqueueNDRangeKernel) clEnqueueNDRangeKernel = nullptr;
  decltype(&::clEnqueueTask) clEnqueueTask = nullptr;
  decltype(&::clFinish) clFinish = nullptr;
  decltype(&::clWaitForEvents) clWaitForEvents = nullptr;
  decltype(&::clGetMemObjectInfo) clGetMemObjectInfo = nullptr;
  decltype(&::clGetImageInfo) clGetImageInfo = nullptr;
};

enum class ObjectKind { Memory, Program, Kernel };

// Objects made through the counter, with the references the API gave out for them.
struct TrackedObject {
  ObjectKind kind;
  std::uint64_t references;
  std::uint64_t bytes;  // memory objects: their size (sub-buffers 0)
};

struct State {
  RealCalls real;
  std::string problem;
  std::string forwardsTo;

  std::atomic<std::uint64_t> calls{0};  // of the counted entry points (forwarding.h has the rest)
  std::atomic<std::uint64_t> bytesToDevice{0};
  std::atomic<std::uint64_t> bytesFromDevice{0};
  std::atomic<std::uint64_t> memObjectsCreated{0};
  std::atomic<std::uint64_t> kernelsEnqueued{0};
  std::atomic<std::uint64_t> waits{0};

  std::mutex objectsMutex;
  std::unordered_map<const void*, TrackedObject> objects;

  void track(const void* object, ObjectKind kind, std::uint64_t bytes);
  void retain(const void* object);
  void release(const void* object);
  // Live objects of each kind and the bytes of the memory ones.
  void countLive(TessaroOpenCLCallCounts& counts);
};

State& state();

}  // namespace opencl_counter
