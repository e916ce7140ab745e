// The entry points of OpenCL 1.2 that the counting library passes on untouched, as a list for
// TESSARO_FORWARD(name) (forwarding.cpp). The ones it counts are defined in counted_calls.cpp;
// together they are every entry point of the 1.2 header, deprecated 1.1 ones included.
// clang-format off
#define TESSARO_FORWARDED_ENTRY_POINTS(TESSARO_FORWARD) \
  TESSARO_FORWARD(clBuildProgram) \
  TESSARO_FORWARD(clCompileProgram) \
  TESSARO_FORWARD(clCreateCommandQueue) \
  TESSARO_FORWARD(clCreateContext) \
  TESSARO_FORWARD(clCreateContextFromType) \
  TESSARO_FORWARD(clCreateSampler) \
  TESSARO_FORWARD(clCreateSubDevices) \
  TESSARO_FORWARD(clCreateUserEvent) \
  TESSARO_FORWARD(clEnqueueBarrier) \
  TESSARO_FORWARD(clEnqueueBarrierWithWaitList) \
  TESSARO_FORWARD(clEnqueueCopyBuffer) \
  TESSARO_FORWARD(clEnqueueCopyBufferRect) \
  TESSARO_FORWARD(clEnqueueCopyBufferToImage) \
  TESSARO_FORWARD(clEnqueueCopyImage) \
  TESSARO_FORWARD(clEnqueueCopyImageToBuffer) \
  TESSARO_FORWARD(clEnqueueFillBuffer) \
  TESSARO_FORWARD(clEnqueueFillImage) \
  TESSARO_FORWARD(clEnqueueMarker) \
  TESSARO_FORWARD(clEnqueueMarkerWithWaitList) \
  TESSARO_FORWARD(clEnqueueMigrateMemObjects) \
  TESSARO_FORWARD(clEnqueueNativeKernel) \
  TESSARO_FORWARD(clEnqueueUnmapMemObject) \
  TESSARO_FORWARD(clEnqueueWaitForEvents) \
  TESSARO_FORWARD(clFlush) \
  TESSARO_FORWARD(clGetCommandQueueInfo) \
  TESSARO_FORWARD(clGetContextInfo) \
  TESSARO_FORWARD(clGetDeviceIDs) \
  TESSARO_FORWARD(clGetDeviceInfo) \
  TESSARO_FORWARD(clGetEventInfo) \
  TESSARO_FORWARD(clGetEventProfilingInfo) \
  TESSARO_FORWARD(clGetExtensionFunctionAddress) \
  TESSARO_FORWARD(clGetExtensionFunctionAddressForPlatform) \
  TESSARO_FORWARD(clGetImageInfo) \
  TESSARO_FORWARD(clGetKernelArgInfo) \
  TESSARO_FORWARD(clGetKernelInfo) \
  TESSARO_FORWARD(clGetKernelWorkGroupInfo) \
  TESSARO_FORWARD(clGetMemObjectInfo) \
  TESSARO_FORWARD(clGetPlatformIDs) \
  TESSARO_FORWARD(clGetPlatformInfo) \
  TESSARO_FORWARD(clGetProgramBuildInfo) \
  TESSARO_FORWARD(clGetProgramInfo) \
  TESSARO_FORWARD(clGetSamplerInfo) \
  TESSARO_FORWARD(clGetSupportedImageFormats) \
  TESSARO_FORWARD(clReleaseCommandQueue) \
  TESSARO_FORWARD(clReleaseContext) \
  TESSARO_FORWARD(clReleaseDevice) \
  TESSARO_FORWARD(clReleaseEvent) \
  TESSARO_FORWARD(clReleaseSampler) \
  TESSARO_FORWARD(clRetainCommandQueue) \
  TESSARO_FORWARD(clRetainContext) \
  TESSARO_FORWARD(clRetainDevice) \
  TESSARO_FORWARD(clRetainEvent) \
  TESSARO_FORWARD(clRetainSampler) \
  TESSARO_FORWARD(clSetEventCallback) \
  TESSARO_FORWARD(clSetKernelArg) \
  TESSARO_FORWARD(clSetMemObjectDestructorCallback) \
  TESSARO_FORWARD(clSetUserEventStatus) \
  TESSARO_FORWARD(clUnloadCompiler) \
  TESSARO_FORWARD(clUnloadPlatformCompiler)
// clang-format on
