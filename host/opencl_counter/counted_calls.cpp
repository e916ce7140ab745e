// The entry points the counter counts: each calls the real library's function and notes what
// the call moved between host and device, made, retained, released, enqueued or waited for.
//
// Every call is counted too, so the host can tell an effect that went past the counter from one
// that made no call. What counts as moved: the bytes of buffer and image reads and writes (rectangles as
// their regions), of maps (for reading: from the device; for writing: to it), and of host memory a new object
// copies or uses (CL_MEM_COPY_HOST_PTR, CL_MEM_USE_HOST_PTR). Copies between device objects and fills move
// nothing across.
#include "counter_state.h"

using opencl_counter::ObjectKind;
using opencl_counter::state;

namespace {

// Asks the real library directly, so the counter's own question adds nothing to `calls`. The size
// comes from the object itself rather than from creation arguments, which lets buffers,
// sub-buffers and images share one path. A failed query gives 0: the object is then still followed
// and counted as created, but adds no bytes.
std::uint64_t memSize(cl_mem object) {
  std::size_t size = 0;
  if (state().real.clGetMemObjectInfo(object, CL_MEM_SIZE, sizeof size, &size, nullptr) != CL_SUCCESS)
    return 0;
  return size;
}

// Bytes of an image region without padding: the element size times width, height and depth in
// pixels. A 1920 x 1080 x 1 region of 16-byte elements gives 33,177,600. Row and slice pitches
// play no part. If the element size cannot be had the result is 0, so the transfer adds nothing.
std::uint64_t imageBytes(cl_mem image, const std::size_t region[3]) {
  std::size_t element = 0;
  if (state().real.clGetImageInfo(image, CL_IMAGE_ELEMENT_SIZE, sizeof element, &element, nullptr) !=
      CL_SUCCESS)
    return 0;
  // Widening the first factor keeps the whole product in 64 bits, also where size_t has only 32.
  return static_cast<std::uint64_t>(element) * region[0] * region[1] * region[2];
}

// OpenCL gives a buffer rectangle's region as a width in bytes, then rows, then slices, so the
// plain product is already bytes: {256, 10, 2} gives 5120. There is no element size to multiply
// by, unlike in imageBytes.
std::uint64_t regionBytes(const std::size_t region[3]) {
  return static_cast<std::uint64_t>(region[0]) * region[1] * region[2];
}

// A new memory object: followed, and the host memory it takes counted as moved to the device.
cl_mem madeMemory(cl_mem object, cl_mem_flags flags, bool subBuffer) {
  // Creation failed: there is nothing to follow, and the real library has already had the caller's
  // `error` pointer to report through.
  if (!object) return object;
  const std::uint64_t size = memSize(object);
  state().memObjectsCreated += 1;
  // A sub-buffer shares its parent's storage, so its own size would count the same bytes twice. A
  // 1 MiB buffer with a 256 KiB sub-buffer shows as two live objects holding 1 MiB.
  state().track(object, ObjectKind::Memory, subBuffer ? 0 : size);
  // The object's full size is added once, at creation, whenever the runtime really copies or reads
  // the host memory.
  if (flags & (CL_MEM_COPY_HOST_PTR | CL_MEM_USE_HOST_PTR)) state().bytesToDevice += size;
  return object;
}

// The two tests are independent, so a map for both reading and writing counts in both directions:
// 4096 bytes mapped with CL_MAP_READ | CL_MAP_WRITE add 4096 to each figure.
void mapped(cl_map_flags flags, std::uint64_t bytes) {
  if (flags & CL_MAP_READ) state().bytesFromDevice += bytes;
  if (flags & (CL_MAP_WRITE | CL_MAP_WRITE_INVALIDATE_REGION)) state().bytesToDevice += bytes;
}

// The status is an argument, so the real release has already returned when this body runs, and a
// refused release leaves the record as it was. The object may be gone by then; its handle serves
// only as a lookup key and is not dereferenced. The status goes back to the caller unchanged.
cl_int released(const void* object, cl_int status) {
  if (status == CL_SUCCESS) state().release(object);
  return status;
}

// Counterpart of released: only a retain the real library accepted raises the followed reference
// count, which keeps the record in step with the references the caller really holds.
cl_int retained(const void* object, cl_int status) {
  if (status == CL_SUCCESS) state().retain(object);
  return status;
}

}  // namespace

extern "C" {

// ---- memory objects

TESSARO_COUNTER_EXPORT cl_mem CL_API_CALL clCreateBuffer(cl_context context, cl_mem_flags flags, size_t size,
                                                         void* host, cl_int* error) {
  // Counted before the real call, so a call that fails still shows as one made. The other entry
  // points here keep the same order.
  state().calls += 1;
  return madeMemory(state().real.clCreateBuffer(context, flags, size, host, error), flags, false);
}

TESSARO_COUNTER_EXPORT cl_mem CL_API_CALL clCreateSubBuffer(cl_mem buffer, cl_mem_flags flags,
                                                            cl_buffer_create_type type, const void* info,
                                                            cl_int* error) {
  state().calls += 1;
  // Passes 0 instead of `flags`, so that no host memory is counted: a sub-buffer lives in storage
  // its parent already has. The `true` makes its followed size 0.
  return madeMemory(state().real.clCreateSubBuffer(buffer, flags, type, info, error), 0, true);
}

TESSARO_COUNTER_EXPORT cl_mem CL_API_CALL clCreateImage(cl_context context, cl_mem_flags flags,
                                                        const cl_image_format* format,
                                                        const cl_image_desc* description, void* host,
                                                        cl_int* error) {
  state().calls += 1;
  // The size is read back from the finished image, so it needs no working out from format,
  // description and pitches for each image type.
  return madeMemory(state().real.clCreateImage(context, flags, format, description, host, error), flags,
                    false);
}

TESSARO_COUNTER_EXPORT cl_mem CL_API_CALL clCreateImage2D(cl_context context, cl_mem_flags flags,
                                                          const cl_image_format* format, size_t width,
                                                          size_t height, size_t rowPitch, void* host,
                                                          cl_int* error) {
  state().calls += 1;
  // Same path as clCreateImage; the older 2D and 3D calls differ only in how they describe the
  // image.
  return madeMemory(
      state().real.clCreateImage2D(context, flags, format, width, height, rowPitch, host, error), flags,
      false);
}

TESSARO_COUNTER_EXPORT cl_mem CL_API_CALL clCreateImage3D(cl_context context, cl_mem_flags flags,
                                                          const cl_image_format* format, size_t width,
                                                          size_t height, size_t depth, size_t rowPitch,
                                                          size_t slicePitch, void* host, cl_int* error) {
  state().calls += 1;
  return madeMemory(state().real.clCreateImage3D(context, flags, format, width, height, depth, rowPitch,
                                                 slicePitch, host, error),
                    flags, false);
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clRetainMemObject(cl_mem object) {
  state().calls += 1;
  // The handle is followed by address alone, so buffers, sub-buffers and images all come through
  // this one pair of retain and release.
  return retained(object, state().real.clRetainMemObject(object));
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clReleaseMemObject(cl_mem object) {
  state().calls += 1;
  // The real release runs first, as an argument; the record drops a reference only if that
  // succeeded, and disappears with the last one.
  return released(object, state().real.clReleaseMemObject(object));
}

// ---- transfers

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueReadBuffer(cl_command_queue queue, cl_mem buffer,
                                                              cl_bool blocking, size_t offset, size_t size,
                                                              void* host, cl_uint waitCount,
                                                              const cl_event* waitList, cl_event* event) {
  state().calls += 1;
  // All arguments go through untouched, including the wait list and event, so the effect's own
  // synchronisation works as it would without the counter.
  const cl_int status = state().real.clEnqueueReadBuffer(queue, buffer, blocking, offset, size, host,
                                                         waitCount, waitList, event);
  // Added once the command is accepted, not when it completes: a non-blocking read counts here
  // although its data may arrive later. A refused command moves nothing and adds nothing.
  if (status == CL_SUCCESS) state().bytesFromDevice += size;
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueWriteBuffer(cl_command_queue queue, cl_mem buffer,
                                                               cl_bool blocking, size_t offset, size_t size,
                                                               const void* host, cl_uint waitCount,
                                                               const cl_event* waitList, cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueWriteBuffer(queue, buffer, blocking, offset, size, host,
                                                          waitCount, waitList, event);
  // As for reads, an accepted write counts its full `size` at once, blocking or not.
  if (status == CL_SUCCESS) state().bytesToDevice += size;
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL
clEnqueueReadBufferRect(cl_command_queue queue, cl_mem buffer, cl_bool blocking, const size_t* bufferOrigin,
                        const size_t* hostOrigin, const size_t* region, size_t bufferRowPitch,
                        size_t bufferSlicePitch, size_t hostRowPitch, size_t hostSlicePitch, void* host,
                        cl_uint waitCount, const cl_event* waitList, cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueReadBufferRect(
      queue, buffer, blocking, bufferOrigin, hostOrigin, region, bufferRowPitch, bufferSlicePitch,
      hostRowPitch, hostSlicePitch, host, waitCount, waitList, event);
  // Only the rectangle's own bytes count. The pitches and origins say where the rows lie, so a
  // 256-byte row read with a 1024-byte pitch still adds 256.
  if (status == CL_SUCCESS) state().bytesFromDevice += regionBytes(region);
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL
clEnqueueWriteBufferRect(cl_command_queue queue, cl_mem buffer, cl_bool blocking, const size_t* bufferOrigin,
                         const size_t* hostOrigin, const size_t* region, size_t bufferRowPitch,
                         size_t bufferSlicePitch, size_t hostRowPitch, size_t hostSlicePitch,
                         const void* host, cl_uint waitCount, const cl_event* waitList, cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueWriteBufferRect(
      queue, buffer, blocking, bufferOrigin, hostOrigin, region, bufferRowPitch, bufferSlicePitch,
      hostRowPitch, hostSlicePitch, host, waitCount, waitList, event);
  // The region is used only after the real library accepted it, so a call refused for a bad region
  // never reaches the multiplication.
  if (status == CL_SUCCESS) state().bytesToDevice += regionBytes(region);
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueReadImage(cl_command_queue queue, cl_mem image,
                                                             cl_bool blocking, const size_t* origin,
                                                             const size_t* region, size_t rowPitch,
                                                             size_t slicePitch, void* host, cl_uint waitCount,
                                                             const cl_event* waitList, cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueReadImage(queue, image, blocking, origin, region, rowPitch,
                                                        slicePitch, host, waitCount, waitList, event);
  // The region of an image is in pixels, hence imageBytes and not regionBytes. The element size is
  // asked for only after success, so a refused read costs no extra query.
  if (status == CL_SUCCESS) state().bytesFromDevice += imageBytes(image, region);
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueWriteImage(cl_command_queue queue, cl_mem image,
                                                              cl_bool blocking, const size_t* origin,
                                                              const size_t* region, size_t rowPitch,
                                                              size_t slicePitch, const void* host,
                                                              cl_uint waitCount, const cl_event* waitList,
                                                              cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueWriteImage(queue, image, blocking, origin, region, rowPitch,
                                                         slicePitch, host, waitCount, waitList, event);
  // Same measure as for image reads, added in the other direction: a 64 x 64 x 1 region of 4-byte
  // elements adds 16,384.
  if (status == CL_SUCCESS) state().bytesToDevice += imageBytes(image, region);
  return status;
}

TESSARO_COUNTER_EXPORT void* CL_API_CALL clEnqueueMapBuffer(cl_command_queue queue, cl_mem buffer,
                                                            cl_bool blocking, cl_map_flags flags,
                                                            size_t offset, size_t size, cl_uint waitCount,
                                                            const cl_event* waitList, cl_event* event,
                                                            cl_int* error) {
  state().calls += 1;
  void* mappedAt = state().real.clEnqueueMapBuffer(queue, buffer, blocking, flags, offset, size, waitCount,
                                                   waitList, event, error);
  // A map reports failure by a null pointer. Testing that, rather than `error`, also works when
  // the caller passed no error pointer. Bytes for writing are added now, although the caller fills
  // the mapping only afterwards.
  if (mappedAt) mapped(flags, size);
  return mappedAt;
}

TESSARO_COUNTER_EXPORT void* CL_API_CALL clEnqueueMapImage(cl_command_queue queue, cl_mem image,
                                                           cl_bool blocking, cl_map_flags flags,
                                                           const size_t* origin, const size_t* region,
                                                           size_t* rowPitch, size_t* slicePitch,
                                                           cl_uint waitCount, const cl_event* waitList,
                                                           cl_event* event, cl_int* error) {
  state().calls += 1;
  void* mappedAt = state().real.clEnqueueMapImage(queue, image, blocking, flags, origin, region, rowPitch,
                                                  slicePitch, waitCount, waitList, event, error);
  // The mapped region is measured without padding, even if the pitches returned to the caller are
  // wider than its rows.
  if (mappedAt) mapped(flags, imageBytes(image, region));
  return mappedAt;
}

// ---- programs and kernels

TESSARO_COUNTER_EXPORT cl_program CL_API_CALL clCreateProgramWithSource(cl_context context, cl_uint count,
                                                                        const char** strings,
                                                                        const size_t* lengths,
                                                                        cl_int* error) {
  state().calls += 1;
  cl_program program = state().real.clCreateProgramWithSource(context, count, strings, lengths, error);
  // Programs are followed for their number only, so their size is given as 0. A null program means
  // creation failed and leaves no record.
  if (program) state().track(program, ObjectKind::Program, 0);
  return program;
}

TESSARO_COUNTER_EXPORT cl_program CL_API_CALL clCreateProgramWithBinary(
    cl_context context, cl_uint deviceCount, const cl_device_id* devices, const size_t* lengths,
    const unsigned char** binaries, cl_int* binaryStatus, cl_int* error) {
  state().calls += 1;
  cl_program program = state().real.clCreateProgramWithBinary(context, deviceCount, devices, lengths,
                                                              binaries, binaryStatus, error);
  // The per-device results go to the caller through `binaryStatus`; here only the returned handle
  // decides whether there is something to follow.
  if (program) state().track(program, ObjectKind::Program, 0);
  return program;
}

TESSARO_COUNTER_EXPORT cl_program CL_API_CALL clCreateProgramWithBuiltInKernels(
    cl_context context, cl_uint deviceCount, const cl_device_id* devices, const char* names, cl_int* error) {
  state().calls += 1;
  cl_program program =
      state().real.clCreateProgramWithBuiltInKernels(context, deviceCount, devices, names, error);
  // Followed like a program from source, so clRetainProgram and clReleaseProgram treat all of them
  // alike.
  if (program) state().track(program, ObjectKind::Program, 0);
  return program;
}

TESSARO_COUNTER_EXPORT cl_program CL_API_CALL clLinkProgram(cl_context context, cl_uint deviceCount,
                                                            const cl_device_id* devices, const char* options,
                                                            cl_uint programCount, const cl_program* programs,
                                                            void(CL_CALLBACK* notify)(cl_program, void*),
                                                            void* userData, cl_int* error) {
  state().calls += 1;
  // The callback and its data are handed on as they are, so the real library calls the effect
  // directly, without passing through the counter.
  cl_program program = state().real.clLinkProgram(context, deviceCount, devices, options, programCount,
                                                  programs, notify, userData, error);
  // Linking makes a new program with a reference of its own; the input programs keep their records
  // and must still be released separately.
  if (program) state().track(program, ObjectKind::Program, 0);
  return program;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clRetainProgram(cl_program program) {
  state().calls += 1;
  return retained(program, state().real.clRetainProgram(program));
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clReleaseProgram(cl_program program) {
  state().calls += 1;
  return released(program, state().real.clReleaseProgram(program));
}

TESSARO_COUNTER_EXPORT cl_kernel CL_API_CALL clCreateKernel(cl_program program, const char* name,
                                                            cl_int* error) {
  state().calls += 1;
  cl_kernel kernel = state().real.clCreateKernel(program, name, error);
  // A new kernel starts with one reference, which clReleaseKernel takes away again; until then it
  // counts as live.
  if (kernel) state().track(kernel, ObjectKind::Kernel, 0);
  return kernel;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clCreateKernelsInProgram(cl_program program, cl_uint count,
                                                                   cl_kernel* kernels, cl_uint* made) {
  state().calls += 1;
  // The caller may pass null for `made`, but the loop below needs the number, so the real call
  // always writes to this local.
  cl_uint madeHere = 0;
  const cl_int status = state().real.clCreateKernelsInProgram(program, count, kernels, &madeHere);
  // Hands the number on only if the caller asked for it.
  if (made) *made = madeHere;
  // With `kernels` null the call merely asks how many kernels there are, so nothing was made to
  // follow. The loop also stops at `count`, the length of the caller's array: with room for 8 and
  // 3 kernels made, it follows 3.
  if (status == CL_SUCCESS && kernels)
    for (cl_uint i = 0; i < madeHere && i < count; ++i) state().track(kernels[i], ObjectKind::Kernel, 0);
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clRetainKernel(cl_kernel kernel) {
  state().calls += 1;
  return retained(kernel, state().real.clRetainKernel(kernel));
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clReleaseKernel(cl_kernel kernel) {
  state().calls += 1;
  return released(kernel, state().real.clReleaseKernel(kernel));
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueNDRangeKernel(cl_command_queue queue, cl_kernel kernel,
                                                                 cl_uint dimensions, const size_t* offset,
                                                                 const size_t* global, const size_t* local,
                                                                 cl_uint waitCount, const cl_event* waitList,
                                                                 cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueNDRangeKernel(queue, kernel, dimensions, offset, global, local,
                                                            waitCount, waitList, event);
  // Counts accepted commands, not work items or finished runs: a 1920 x 1080 global range adds 1,
  // just as a single item does.
  if (status == CL_SUCCESS) state().kernelsEnqueued += 1;
  return status;
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clEnqueueTask(cl_command_queue queue, cl_kernel kernel,
                                                        cl_uint waitCount, const cl_event* waitList,
                                                        cl_event* event) {
  state().calls += 1;
  const cl_int status = state().real.clEnqueueTask(queue, kernel, waitCount, waitList, event);
  // A task is a kernel run with a single work item, so it shares the figure of
  // clEnqueueNDRangeKernel.
  if (status == CL_SUCCESS) state().kernelsEnqueued += 1;
  return status;
}

// ---- waits

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clFinish(cl_command_queue queue) {
  state().calls += 1;
  // Counted before blocking and whatever the result. Blocking reads, writes and maps do not add to
  // this figure; only clFinish and clWaitForEvents do.
  state().waits += 1;
  return state().real.clFinish(queue);
}

TESSARO_COUNTER_EXPORT cl_int CL_API_CALL clWaitForEvents(cl_uint count, const cl_event* events) {
  state().calls += 1;
  // One call is one wait, however many events it lists: waiting for 5 events together adds 1,
  // waiting for them one by one adds 5.
  state().waits += 1;
  return state().real.clWaitForEvents(count, events);
}

}  // extern "C"
