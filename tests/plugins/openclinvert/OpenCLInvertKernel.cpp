// The invert fixture on OpenCL: its kernel, the program cache and one frame's commands. All of
// it goes on the host's queue, and the render returns without waiting for it.
#include "OpenCLInvertKernel.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ofxsImageEffect.h"
#include "opencl_library.h"

namespace TessaroTest {
namespace {

// OpenCL C 1.2. The same operations in the same order as OpenCLInvertPixels.h, no contraction
// into fused multiply-adds; the scales come from the C++ constants as arguments. Samples are
// assembled from bytes (little-endian, as the host stores them), so no alignment is assumed.
constexpr const char* kKernelSource = R"kernel(
#pragma OPENCL FP_CONTRACT OFF
#ifdef TESSARO_BREAK_BUILD
#error "the host's test asked for a failing build"
#endif

float clampUnit(float v) { return v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

float loadSample(__global const uchar* at, int depth, float byteScale, float shortScale) {
  if (depth == 0) return (float)at[0] * byteScale;
  if (depth == 1) return (float)((uint)at[0] | ((uint)at[1] << 8)) * shortScale;
  return as_float((uint)at[0] | ((uint)at[1] << 8) | ((uint)at[2] << 16) | ((uint)at[3] << 24));
}

void storeSample(__global uchar* at, int depth, float value) {
  if (depth == 0) {
    at[0] = (uchar)(clampUnit(value) * 255.0f + 0.5f);
  } else if (depth == 1) {
    const ushort v = (ushort)(clampUnit(value) * 65535.0f + 0.5f);
    at[0] = (uchar)v;
    at[1] = (uchar)(v >> 8);
  } else {
    const uint v = as_uint(value);
    at[0] = (uchar)v;
    at[1] = (uchar)(v >> 8);
    at[2] = (uchar)(v >> 16);
    at[3] = (uchar)(v >> 24);
  }
}

__kernel void invert(__global const uchar* source, int sourceRowBytes, int sourceWidth, int sourceHeight,
                     int sourceX, int sourceY, int sourceChannels, __global uchar* output, int outputRowBytes,
                     int outputChannels, int depth, float byteScale, float shortScale) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  const int bytes = depth == 0 ? 1 : (depth == 1 ? 2 : 4);
  const int sx = x + sourceX;
  const int sy = y + sourceY;
  const bool inside = sx >= 0 && sy >= 0 && sx < sourceWidth && sy < sourceHeight;
  __global uchar* out = output + (size_t)y * outputRowBytes + (size_t)x * outputChannels * bytes;
  for (int c = 0; c < outputChannels; ++c) {
    float v = 0.0f;
    if (inside) {
      __global const uchar* in = source + (size_t)sy * sourceRowBytes + (size_t)sx * sourceChannels * bytes;
      v = c < sourceChannels ? loadSample(in + c * bytes, depth, byteScale, shortScale) : 1.0f;
    }
    storeSample(out + c * bytes, depth, c < 3 ? 1.0f - v : v);
  }
}
)kernel";

// Defines the macro that turns on the #error at the top of the kernel source, so the build fails
// inside the OpenCL compiler itself.
constexpr const char* kBreakingOption = "-D TESSARO_BREAK_BUILD";

// The library and the programs, one per context and build options, for the plug-in's life.
struct OpenCLState {
  // One built program. The context and the broken flag together are the key programFor looks up,
  // and each entry owns one reference to its program and one to its context, both given back in
  // releaseOpenCL.
  struct Program {
    cl_context context;  // retained while the program is kept
    bool broken;
    cl_program program;
  };

  // Guards the two members below. programFor and releaseOpenCL hold it for their whole bodies.
  std::mutex mutex;
  std::unique_ptr<opencl::Library> library;
  std::vector<Program> programs;
};

// A function-local static, constructed on the first call; C++ makes that construction safe when
// two render threads arrive together.
OpenCLState& openCLState() {
  static OpenCLState state;
  return state;
}

// Turns an OpenCL error into the status the host sees. Being noreturn, it lets callers go on to
// use a handle after testing it for null.
[[noreturn]] void fail(cl_int error) {
  throw OFX::Exception::Suite(opencl::isOutOfMemory(error) ? kOfxStatGPUOutOfMemory
                                                           : kOfxStatGPURenderFailed);
}

void check(cl_int error) {
  if (error != CL_SUCCESS) fail(error);
}

// The program for the queue's context, built on first use. Returns the library's table too.
cl_program programFor(cl_command_queue queue, bool broken, const opencl::Api*& api) {
  OpenCLState& state = openCLState();
  // Held through the build as well, so a second render in the same context waits and then finds
  // the finished program instead of building its own.
  std::lock_guard lock(state.mutex);
  if (!state.library) {
    std::string problem;
    // A failed open leaves the pointer null, so the next render tries again.
    state.library = opencl::Library::open(problem);
    if (!state.library) throw OFX::Exception::Suite(kOfxStatGPURenderFailed);
  }
  const opencl::Api& cl = state.library->api();
  // The caller uses this table after the lock is gone. It points into the library, so
  // releaseOpenCL must not run while a render is still under way.
  api = &cl;
  cl_context context = nullptr;
  // The query hands back the context without adding a reference, hence the explicit retain further
  // down before it is stored.
  check(cl.clGetCommandQueueInfo(queue, CL_QUEUE_CONTEXT, sizeof context, &context, nullptr));
  // Comparing handles is enough: a kept context is retained, so its handle cannot be freed and
  // reused for a different context.
  for (const OpenCLState::Program& kept : state.programs)
    if (kept.context == context && kept.broken == broken) return kept.program;
  cl_int error = CL_SUCCESS;
  const char* source = kKernelSource;
  // One string with null lengths, which OpenCL reads as null-terminated.
  cl_program program = cl.clCreateProgramWithSource(context, 1, &source, nullptr, &error);
  if (!program) fail(error);
  // No device list means all devices of the program's context, and no callback makes the call
  // return after the build has finished.
  error = cl.clBuildProgram(program, 0, nullptr, broken ? kBreakingOption : "", nullptr, nullptr);
  // A failed program is released and not kept, so a later render with the same options builds, and
  // fails, afresh.
  if (error != CL_SUCCESS) {
    cl.clReleaseProgram(program);
    // A program that does not build is no allocation failure, whatever the code says.
    throw OFX::Exception::Suite(kOfxStatGPURenderFailed);
  }
  check(cl.clRetainContext(context));
  state.programs.push_back({context, broken, program});
  return program;
}

// The kernel's arguments in its order.
void setArguments(const opencl::Api& cl, cl_kernel kernel, const OpenCLInvertJob& job) {
  const auto source = static_cast<cl_mem>(job.source);
  const auto output = static_cast<cl_mem>(job.output);
  // The enum values 0, 1 and 2 are what the kernel's depth tests compare against.
  const int depth = static_cast<int>(job.depth);
  const float byteScale = kByteScale;
  const float shortScale = kShortScale;
  cl_uint index = 0;
  // The position comes from the order of the calls below, so a parameter added to the kernel needs
  // its call at the same place here. OpenCL copies each value during the call, so pointers to
  // locals are fine.
  auto argument = [&](std::size_t size, const void* value) {
    check(cl.clSetKernelArg(kernel, index++, size, value));
  };
  argument(sizeof source, &source);
  argument(sizeof job.sourceRowBytes, &job.sourceRowBytes);
  argument(sizeof job.sourceWidth, &job.sourceWidth);
  argument(sizeof job.sourceHeight, &job.sourceHeight);
  argument(sizeof job.sourceX, &job.sourceX);
  argument(sizeof job.sourceY, &job.sourceY);
  argument(sizeof job.sourceChannels, &job.sourceChannels);
  argument(sizeof output, &output);
  argument(sizeof job.outputRowBytes, &job.outputRowBytes);
  argument(sizeof job.outputChannels, &job.outputChannels);
  argument(sizeof depth, &depth);
  argument(sizeof byteScale, &byteScale);
  argument(sizeof shortScale, &shortScale);
}

// The wrong way, on purpose: the frame read to the host, inverted there and written back.
void invertOnHost(const opencl::Api& cl, cl_command_queue queue, const OpenCLInvertJob& job) {
  const int bytes = sampleBytes(job.depth);
  // Whole rows including any padding, so the byte offsets below match those in the device buffer.
  std::vector<unsigned char> source(static_cast<std::size_t>(job.sourceRowBytes) * job.sourceHeight);
  std::vector<unsigned char> output(static_cast<std::size_t>(job.outputRowBytes) * job.height);
  // OpenCL rejects a read of zero bytes. With an empty source no pixel is inside, so nothing is
  // read from the vector either. The read blocks, as the loop needs the data at once.
  if (!source.empty())
    check(cl.clEnqueueReadBuffer(queue, static_cast<cl_mem>(job.source), CL_TRUE, 0, source.size(),
                                 source.data(), 0, nullptr, nullptr));
  for (int y = 0; y < job.height; ++y) {
    for (int x = 0; x < job.width; ++x) {
      // With sourceX = -2, output columns 0 and 1 lie outside the source and column 2 reads source
      // column 0.
      const int sx = x + job.sourceX;
      const int sy = y + job.sourceY;
      const bool inside = sx >= 0 && sy >= 0 && sx < job.sourceWidth && sy < job.sourceHeight;
      unsigned char* out = output.data() + static_cast<std::size_t>(y) * job.outputRowBytes +
                           static_cast<std::size_t>(x) * job.outputChannels * bytes;
      for (int c = 0; c < job.outputChannels; ++c) {
        // Outside the source the sample stays 0, so colour channels store 1 and alpha stores 0.
        float v = 0.0f;
        if (inside) {
          const unsigned char* in = source.data() + static_cast<std::size_t>(sy) * job.sourceRowBytes +
                                    static_cast<std::size_t>(sx) * job.sourceChannels * bytes;
          // A channel the source lacks reads as 1, which makes an RGB source opaque in an RGBA
          // output.
          v = c < job.sourceChannels ? loadSample(in + c * bytes, job.depth) : 1.0f;
        }
        // A byte of 64 reads as about 0.251, inverts to about 0.749 and is stored as 191, that is
        // 255 - 64.
        storeSample(out + c * bytes, job.depth, invertChannel(v, c));
      }
    }
  }
  // The write covers full rows, so padding after a row's last pixel becomes zero, whereas the
  // kernel touches pixel bytes alone. It blocks because the vector dies on return.
  if (!output.empty())
    check(cl.clEnqueueWriteBuffer(queue, static_cast<cl_mem>(job.output), CL_TRUE, 0, output.size(),
                                  output.data(), 0, nullptr, nullptr));
}

// Allocates and fills a temporary buffer in the queue's context. The fill makes the device really
// use the memory.
void scratchOnDevice(const opencl::Api& cl, cl_command_queue queue, const OpenCLInvertJob& job) {
  cl_context context = nullptr;
  check(cl.clGetCommandQueueInfo(queue, CL_QUEUE_CONTEXT, sizeof context, &context, nullptr));
  cl_int error = CL_SUCCESS;
  cl_mem scratch = cl.clCreateBuffer(context, CL_MEM_READ_WRITE, job.scratchBytes, nullptr, &error);
  if (!scratch) fail(error);
  const unsigned char zero = 0;
  error =
      cl.clEnqueueFillBuffer(queue, scratch, &zero, sizeof zero, 0, job.scratchBytes, 0, nullptr, nullptr);
  // Released at once: OpenCL keeps it until the fill has run.
  if (!job.leakScratch) cl.clReleaseMemObject(scratch);
  // Checked after the release, so a failed fill does not keep the buffer.
  check(error);
}

// Fills a single byte through the queue. Any fault other than PastOutput goes to the source's
// first byte.
void writeWhereNotAllowed(const opencl::Api& cl, cl_command_queue queue, const OpenCLInvertJob& job) {
  const unsigned char mark = 0xA5;
  const bool past = job.fault == OpenCLInvertJob::Fault::PastOutput;
  // With 64 bytes per row and 4 rows the offset is 256, one beyond the last row's byte 255. The
  // buffer has to extend past its rows, or OpenCL refuses the fill and check throws.
  const std::size_t offset = past ? static_cast<std::size_t>(job.outputRowBytes) * job.height : 0;
  check(cl.clEnqueueFillBuffer(queue, static_cast<cl_mem>(past ? job.output : job.source), &mark, sizeof mark,
                               offset, sizeof mark, 0, nullptr, nullptr));
}

}  // namespace

// Gets the program, makes the optional scratch buffer, then either takes the host round trip or
// enqueues the kernel. The device fault applies to the kernel path alone.
void renderOnOpenCL(const OpenCLInvertJob& job) {
  const auto queue = static_cast<cl_command_queue>(job.queue);
  if (!queue || !job.source || !job.output) throw OFX::Exception::Suite(kOfxStatGPURenderFailed);
  const opencl::Api* api = nullptr;
  cl_program program = programFor(queue, job.breakBuild, api);
  const opencl::Api& cl = *api;
  // Comes before the size test, so an empty frame still gets its scratch buffer.
  if (job.scratchBytes > 0) scratchOnDevice(cl, queue, job);
  // OpenCL 1.2 rejects a global size of zero, so an empty frame ends here without an error.
  if (job.width <= 0 || job.height <= 0) return;
  if (job.hostRoundTrip) {
    invertOnHost(cl, queue, job);
    return;
  }
  cl_int error = CL_SUCCESS;
  // A kernel object per render: two instances may render at once in one context.
  cl_kernel kernel = cl.clCreateKernel(program, "invert", &error);
  if (!kernel) fail(error);
  // setArguments and check throw, and the kernel is a plain handle, so it has to be released by
  // hand before the exception goes on.
  try {
    setArguments(cl, kernel, job);
    // Width first, as the kernel takes x from dimension 0 and y from dimension 1: one work item
    // per output pixel.
    const std::size_t global[2] = {static_cast<std::size_t>(job.width), static_cast<std::size_t>(job.height)};
    check(cl.clEnqueueNDRangeKernel(queue, kernel, 2, nullptr, global, nullptr, 0, nullptr, nullptr));
  } catch (...) {
    cl.clReleaseKernel(kernel);
    throw;
  }
  // The enqueued command keeps what it needs, so the kernel can be released before it has run.
  cl.clReleaseKernel(kernel);
  if (job.fault != OpenCLInvertJob::Fault::None) writeWhereNotAllowed(cl, queue, job);
}

// Gives back what programFor stored. A later render would open the library and build again.
void releaseOpenCL() {
  OpenCLState& state = openCLState();
  std::lock_guard lock(state.mutex);
  // No library means no program was ever kept, as on a run without OpenCL renders.
  if (!state.library) return;
  const opencl::Api& cl = state.library->api();
  for (const OpenCLState::Program& kept : state.programs) {
    cl.clReleaseProgram(kept.program);
    cl.clReleaseContext(kept.context);
  }
  state.programs.clear();
  // Last, because the release calls above go through the library's own function table.
  state.library.reset();
}

}  // namespace TessaroTest
