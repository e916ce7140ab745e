// The counting library's own exports: starting it on the real library, and reading its figures;
// and the following of the device objects an effect made through it.
#include "counter_state.h"
#include "forwarding.h"
#include "system_library.h"

namespace opencl_counter {

// The single State shared by the counted entry points and the exports below. The first call
// creates it, and the language makes that initialisation happen once even if threads race for it.
// Its function slots are null until tessaroOpenCLCounterStart has filled them, so starting must
// come before any counted call.
State& state() {
  // Never destroyed: an effect may release its objects while the process shuts down.
  static State* instance = new State;
  return *instance;
}

// Starts a record with the one reference that creation gives. Assigning rather than inserting
// means a handle value seen before gets a fresh record instead of keeping an old one.
void State::track(const void* object, ObjectKind kind, std::uint64_t bytes) {
  std::lock_guard lock(objectsMutex);
  objects[object] = {kind, 1, bytes};
}

void State::retain(const void* object) {
  std::lock_guard lock(objectsMutex);
  const auto found = objects.find(object);
  // A handle without a record was not made through the counted calls; it is left alone rather than
  // added with a guessed count.
  if (found != objects.end()) found->second.references += 1;
}

void State::release(const void* object) {
  std::lock_guard lock(objectsMutex);
  const auto found = objects.find(object);
  if (found == objects.end()) return;
  // Created once and retained once, an object has 2 references: the first release leaves 1, the
  // second erases the record. Erasing at 0 also keeps the unsigned count from wrapping.
  if (--found->second.references == 0) objects.erase(found);
}

// Adds to the figures in `counts` rather than setting them, so the caller must hand in zeroed
// ones. The lock is held for the whole walk, since a concurrent track could rehash the map.
void State::countLive(TessaroOpenCLCallCounts& counts) {
  std::lock_guard lock(objectsMutex);
  for (const auto& [object, tracked] : objects) {
    switch (tracked.kind) {
      case ObjectKind::Memory:
        counts.memObjectsLive += 1;
        counts.memBytesLive += tracked.bytes;
        break;
      case ObjectKind::Program:
        counts.programsLive += 1;
        break;
      case ObjectKind::Kernel:
        counts.kernelsLive += 1;
        break;
    }
  }
}

namespace {

// Fills the slots one by one and stops at the first that fails, leaving the later ones null. A
// newly counted function needs its slot in RealCalls and an entry here, or its wrapper would call
// through null.
bool resolveCounted(void* library, RealCalls& real, std::string& missing) {
  // Generic because each slot has its own function pointer type.
  auto entry = [&](auto& slot, const char* name) {
    return opencl::system::findEntry(library, slot, name, missing);
  };
  return entry(real.clCreateBuffer, "clCreateBuffer") && entry(real.clCreateSubBuffer, "clCreateSubBuffer") &&
         entry(real.clCreateImage, "clCreateImage") && entry(real.clCreateImage2D, "clCreateImage2D") &&
         entry(real.clCreateImage3D, "clCreateImage3D") &&
         entry(real.clRetainMemObject, "clRetainMemObject") &&
         entry(real.clReleaseMemObject, "clReleaseMemObject") &&
         entry(real.clEnqueueReadBuffer, "clEnqueueReadBuffer") &&
         entry(real.clEnqueueWriteBuffer, "clEnqueueWriteBuffer") &&
         entry(real.clEnqueueReadBufferRect, "clEnqueueReadBufferRect") &&
         entry(real.clEnqueueWriteBufferRect, "clEnqueueWriteBufferRect") &&
         entry(real.clEnqueueReadImage, "clEnqueueReadImage") &&
         entry(real.clEnqueueWriteImage, "clEnqueueWriteImage") &&
         entry(real.clEnqueueMapBuffer, "clEnqueueMapBuffer") &&
         entry(real.clEnqueueMapImage, "clEnqueueMapImage") &&
         entry(real.clCreateProgramWithSource, "clCreateProgramWithSource") &&
         entry(real.clCreateProgramWithBinary, "clCreateProgramWithBinary") &&
         entry(real.clCreateProgramWithBuiltInKernels, "clCreateProgramWithBuiltInKernels") &&
         entry(real.clLinkProgram, "clLinkProgram") && entry(real.clRetainProgram, "clRetainProgram") &&
         entry(real.clReleaseProgram, "clReleaseProgram") && entry(real.clCreateKernel, "clCreateKernel") &&
         entry(real.clCreateKernelsInProgram, "clCreateKernelsInProgram") &&
         entry(real.clRetainKernel, "clRetainKernel") && entry(real.clReleaseKernel, "clReleaseKernel") &&
         entry(real.clEnqueueNDRangeKernel, "clEnqueueNDRangeKernel") &&
         entry(real.clEnqueueTask, "clEnqueueTask") && entry(real.clFinish, "clFinish") &&
         entry(real.clWaitForEvents, "clWaitForEvents") &&
         entry(real.clGetMemObjectInfo, "clGetMemObjectInfo") && entry(real.clGetImageInfo, "clGetImageInfo");
}

}  // namespace

}  // namespace opencl_counter

extern "C" {

// Returns 0 when every function was found and 1 otherwise, with the reason left for
// tessaroOpenCLCounterProblem.
TESSARO_COUNTER_EXPORT int tessaroOpenCLCounterStart(const char* path) {
  using namespace opencl_counter;
  State& s = state();
  std::string reason;
  // Kept for the life of the process, like the effect's references to this library.
  const std::string file = path ? path : "";
  void* library = opencl::system::openPath(file, reason);
  // Appended rather than concatenated: GCC 12 warns wrongly (-Wrestrict) about the latter here.
  if (!library) {
    s.problem.assign("cannot load ").append(file).append(": ").append(reason);
    return 1;
  }
  std::string missing;
  // The counted functions come first; the forwarded ones are looked up only if those were all
  // found. Both report through `missing`.
  const bool complete =
      resolveCounted(library, s.real, missing) &&
      forwardEverything([&](const char* name) { return opencl::system::findFunction(library, name); },
                        missing);
  if (!complete) {
    s.problem.assign(file).append(" has no ").append(missing);
    return 1;
  }
  // Set only after everything resolved, so a failed start does not change it.
  s.forwardsTo = file;
  return 0;
}

// The pointer refers to the state's own string: the caller must not free it, and a later start may
// invalidate it.
TESSARO_COUNTER_EXPORT const char* tessaroOpenCLCounterForwardsTo() {
  return opencl_counter::state().forwardsTo.c_str();
}

TESSARO_COUNTER_EXPORT const char* tessaroOpenCLCounterProblem() {
  return opencl_counter::state().problem.c_str();
}

TESSARO_COUNTER_EXPORT void tessaroOpenCLCounterRead(TessaroOpenCLCallCounts* counts) {
  using namespace opencl_counter;
  if (!counts) return;
  State& s = state();
  *counts = TessaroOpenCLCallCounts{};
  // Counted and merely forwarded calls are tallied apart; their sum is the total. Each figure is
  // loaded separately, so calls running meanwhile may show in one and not yet in another.
  counts->calls = s.calls + forwardedCalls();
  counts->bytesToDevice = s.bytesToDevice;
  counts->bytesFromDevice = s.bytesFromDevice;
  counts->memObjectsCreated = s.memObjectsCreated;
  counts->kernelsEnqueued = s.kernelsEnqueued;
  counts->waits = s.waits;
  // Relies on `counts` having been zeroed above, because countLive adds to it.
  s.countLive(*counts);
}

}  // extern "C"
