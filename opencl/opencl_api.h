// The OpenCL 1.2 API as this project calls it: the Khronos C header at version 1.2, and the
// table of entry points a host or an effect uses, filled at run time from the system's OpenCL
// library (see opencl_library.h). Nothing here links against OpenCL.
#pragma once

// OpenCL 1.2 is what wine's opencl.dll forwards and what hosts ask of effects; its calls that
// 2.0 deprecated (clCreateCommandQueue) are the ones to use here.
#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#ifndef CL_USE_DEPRECATED_OPENCL_1_2_APIS
#define CL_USE_DEPRECATED_OPENCL_1_2_APIS
#endif
#include <CL/cl.h>

namespace opencl {

// Pointers to the entry points, each named and typed as the API declares it. Every one is
// set in a table that opencl::Library hands out.
struct Api {
  // Platforms and devices.
  decltype(&::clGetPlatformIDs) clGetPlatformIDs = nullptr;
  decltype(&::clGetPlatformInfo) clGetPlatformInfo = nullptr;
  decltype(&::clGetDeviceIDs) clGetDeviceIDs = nullptr;
  decltype(&::clGetDeviceInfo) clGetDeviceInfo = nullptr;
  // Contexts and command queues.
  decltype(&::clCreateContext) clCreateContext = nullptr;
  decltype(&::clGetContextInfo) clGetContextInfo = nullptr;
  decltype(&::clRetainContext) clRetainContext = nullptr;
  decltype(&::clReleaseContext) clReleaseContext = nullptr;
  decltype(&::clCreateCommandQueue) clCreateCommandQueue = nullptr;
  decltype(&::clGetCommandQueueInfo) clGetCommandQueueInfo = nullptr;
  decltype(&::clRetainCommandQueue) clRetainCommandQueue = nullptr;
  decltype(&::clReleaseCommandQueue) clReleaseCommandQueue = nullptr;
  decltype(&::clFlush) clFlush = nullptr;
  decltype(&::clFinish) clFinish = nullptr;
  // Buffers.
  decltype(&::clCreateBuffer) clCreateBuffer = nullptr;
  decltype(&::clCreateSubBuffer) clCreateSubBuffer = nullptr;
  decltype(&::clGetMemObjectInfo) clGetMemObjectInfo = nullptr;
  decltype(&::clRetainMemObject) clRetainMemObject = nullptr;
  decltype(&::clReleaseMemObject) clReleaseMemObject = nullptr;
  decltype(&::clEnqueueReadBuffer) clEnqueueReadBuffer = nullptr;
  decltype(&::clEnqueueWriteBuffer) clEnqueueWriteBuffer = nullptr;
  decltype(&::clEnqueueReadBufferRect) clEnqueueReadBufferRect = nullptr;
  decltype(&::clEnqueueWriteBufferRect) clEnqueueWriteBufferRect = nullptr;
  decltype(&::clEnqueueCopyBuffer) clEnqueueCopyBuffer = nullptr;
  decltype(&::clEnqueueCopyBufferRect) clEnqueueCopyBufferRect = nullptr;
  decltype(&::clEnqueueFillBuffer) clEnqueueFillBuffer = nullptr;
  decltype(&::clEnqueueMapBuffer) clEnqueueMapBuffer = nullptr;
  decltype(&::clEnqueueUnmapMemObject) clEnqueueUnmapMemObject = nullptr;
  // Programs and kernels.
  decltype(&::clCreateProgramWithSource) clCreateProgramWithSource = nullptr;
  decltype(&::clBuildProgram) clBuildProgram = nullptr;
  decltype(&::clGetProgramInfo) clGetProgramInfo = nullptr;
  decltype(&::clGetProgramBuildInfo) clGetProgramBuildInfo = nullptr;
  decltype(&::clRetainProgram) clRetainProgram = nullptr;
  decltype(&::clReleaseProgram) clReleaseProgram = nullptr;
  decltype(&::clCreateKernel) clCreateKernel = nullptr;
  decltype(&::clGetKernelInfo) clGetKernelInfo = nullptr;
  decltype(&::clGetKernelWorkGroupInfo) clGetKernelWorkGroupInfo = nullptr;
  decltype(&::clSetKernelArg) clSetKernelArg = nullptr;
  decltype(&::clRetainKernel) clRetainKernel = nullptr;
  decltype(&::clReleaseKernel) clReleaseKernel = nullptr;
  decltype(&::clEnqueueNDRangeKernel) clEnqueueNDRangeKernel = nullptr;
  // Events and ordering.
  decltype(&::clWaitForEvents) clWaitForEvents = nullptr;
  decltype(&::clGetEventInfo) clGetEventInfo = nullptr;
  decltype(&::clGetEventProfilingInfo) clGetEventProfilingInfo = nullptr;
  decltype(&::clRetainEvent) clRetainEvent = nullptr;
  decltype(&::clReleaseEvent) clReleaseEvent = nullptr;
  decltype(&::clEnqueueMarkerWithWaitList) clEnqueueMarkerWithWaitList = nullptr;
  decltype(&::clEnqueueBarrierWithWaitList) clEnqueueBarrierWithWaitList = nullptr;
};

// The API's name of an error code ("CL_OUT_OF_RESOURCES"), or "unknown OpenCL error".
const char* errorName(cl_int error);

// Whether a failed call ran out of memory, on the device or on the host (an effect then
// answers kOfxStatGPUOutOfMemory rather than kOfxStatGPURenderFailed).
bool isOutOfMemory(cl_int error);

}  // namespace opencl
