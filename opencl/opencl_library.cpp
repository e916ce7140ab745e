// Opening the system's OpenCL library and filling the table of entry points from it.
#include "opencl_library.h"

#include "system_library.h"

namespace opencl {

// Opens an OpenCL library at run time and hands it out only with a complete table of entry points.
// Both factories follow the same path: the system layer yields a handle, a Library takes ownership
// of it, and resolve looks up the functions by name. A failure at either step writes one line to
// `problem` and returns nullptr; on success `problem` is left untouched. The caller owns the
// result, and destroying it gives the handle back.
std::unique_ptr<Library> Library::open(std::string& problem) {
  std::string reason;
  void* handle = system::openOpenCL(reason);
  if (!handle) {
    problem = "no OpenCL library: " + reason;
    return nullptr;
  }
  // The Library owns the handle before resolve runs, so the early return below closes it through
  // the destructor. The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<Library> library(new Library(handle));
  std::string missing;
  if (!library->resolve(missing)) {
    problem = "the OpenCL library has no " + missing + ", which OpenCL 1.2 has";
    return nullptr;
  }
  return library;
}

// Takes the same steps as open but with the caller's file, and does not fall back to the system's
// library when that file fails. Both messages quote the path, so a host that tries several files
// can tell which one was refused.
std::unique_ptr<Library> Library::openFile(const std::string& path, std::string& problem) {
  std::string reason;
  void* handle = system::openPath(path, reason);
  if (!handle) {
    problem = "cannot load OpenCL library '" + path + "': " + reason;
    return nullptr;
  }
  std::unique_ptr<Library> library(new Library(handle));
  std::string missing;
  if (!library->resolve(missing)) {
    problem = "OpenCL library '" + path + "' has no " + missing + ", which OpenCL 1.2 has";
    return nullptr;
  }
  return library;
}

// The handle is never null here, since both factories return before constructing a Library when
// loading fails. Pointers taken from api() rely on the library staying loaded, so keep this object
// alive for as long as they are called.
Library::~Library() { system::close(handle_); }

// Looks up the entry points one by one and stops at the first that is absent, because &&
// short-circuits. If clCreateSubBuffer were absent, `missing` would hold that name and the slots
// after it would stay nullptr. Such a partly filled table never reaches a caller: both factories
// drop the Library when this returns false.
bool Library::resolve(std::string& missing) {
  // The slot is a generic reference because the entry points have different pointer types;
  // findEntry deduces the type and casts to it. The compiler therefore cannot check that the name
  // belongs to the slot, so the two must be kept matching by hand.
  auto entry = [&](auto& slot, const char* name) { return system::findEntry(handle_, slot, name, missing); };
  // An entry point added to Api needs a line in this chain too; otherwise its slot stays nullptr
  // although opening succeeds.
  return entry(api_.clGetPlatformIDs, "clGetPlatformIDs") &&
         entry(api_.clGetPlatformInfo, "clGetPlatformInfo") && entry(api_.clGetDeviceIDs, "clGetDeviceIDs") &&
         entry(api_.clGetDeviceInfo, "clGetDeviceInfo") && entry(api_.clCreateContext, "clCreateContext") &&
         entry(api_.clGetContextInfo, "clGetContextInfo") && entry(api_.clRetainContext, "clRetainContext") &&
         entry(api_.clReleaseContext, "clReleaseContext") &&
         entry(api_.clCreateCommandQueue, "clCreateCommandQueue") &&
         entry(api_.clGetCommandQueueInfo, "clGetCommandQueueInfo") &&
         entry(api_.clRetainCommandQueue, "clRetainCommandQueue") &&
         entry(api_.clReleaseCommandQueue, "clReleaseCommandQueue") && entry(api_.clFlush, "clFlush") &&
         entry(api_.clFinish, "clFinish") && entry(api_.clCreateBuffer, "clCreateBuffer") &&
         entry(api_.clCreateSubBuffer, "clCreateSubBuffer") &&
         entry(api_.clGetMemObjectInfo, "clGetMemObjectInfo") &&
         entry(api_.clRetainMemObject, "clRetainMemObject") &&
         entry(api_.clReleaseMemObject, "clReleaseMemObject") &&
         entry(api_.clEnqueueReadBuffer, "clEnqueueReadBuffer") &&
         entry(api_.clEnqueueWriteBuffer, "clEnqueueWriteBuffer") &&
         entry(api_.clEnqueueReadBufferRect, "clEnqueueReadBufferRect") &&
         entry(api_.clEnqueueWriteBufferRect, "clEnqueueWriteBufferRect") &&
         entry(api_.clEnqueueCopyBuffer, "clEnqueueCopyBuffer") &&
         entry(api_.clEnqueueCopyBufferRect, "clEnqueueCopyBufferRect") &&
         entry(api_.clEnqueueFillBuffer, "clEnqueueFillBuffer") &&
         entry(api_.clEnqueueMapBuffer, "clEnqueueMapBuffer") &&
         entry(api_.clEnqueueUnmapMemObject, "clEnqueueUnmapMemObject") &&
         entry(api_.clCreateProgramWithSource, "clCreateProgramWithSource") &&
         entry(api_.clBuildProgram, "clBuildProgram") && entry(api_.clGetProgramInfo, "clGetProgramInfo") &&
         entry(api_.clGetProgramBuildInfo, "clGetProgramBuildInfo") &&
         entry(api_.clRetainProgram, "clRetainProgram") && entry(api_.clReleaseProgram, "clReleaseProgram") &&
         entry(api_.clCreateKernel, "clCreateKernel") && entry(api_.clGetKernelInfo, "clGetKernelInfo") &&
         entry(api_.clGetKernelWorkGroupInfo, "clGetKernelWorkGroupInfo") &&
         entry(api_.clSetKernelArg, "clSetKernelArg") && entry(api_.clRetainKernel, "clRetainKernel") &&
         entry(api_.clReleaseKernel, "clReleaseKernel") &&
         entry(api_.clEnqueueNDRangeKernel, "clEnqueueNDRangeKernel") &&
         entry(api_.clWaitForEvents, "clWaitForEvents") && entry(api_.clGetEventInfo, "clGetEventInfo") &&
         entry(api_.clGetEventProfilingInfo, "clGetEventProfilingInfo") &&
         entry(api_.clRetainEvent, "clRetainEvent") && entry(api_.clReleaseEvent, "clReleaseEvent") &&
         entry(api_.clEnqueueMarkerWithWaitList, "clEnqueueMarkerWithWaitList") &&
         entry(api_.clEnqueueBarrierWithWaitList, "clEnqueueBarrierWithWaitList");
}

}  // namespace opencl
