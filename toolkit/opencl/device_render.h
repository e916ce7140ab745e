// What an effect's render on the host's OpenCL queue shares: the images as the kernels see
// them, the program of the queue's device, a kernel object per render with its arguments in
// order, and the launch over the output's pixels. Everything is enqueued on the host's queue
// and nothing waits: the host synchronises. No frame data crosses to the host.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "device_image.h"
#include "ofxsImageEffect.h"
#include "program_cache.h"

namespace Tessaro::Cl {

// How a kernel addresses an image the host gave as an OpenCL buffer.
TessaroDeviceImage deviceImage(const OFX::Image& image);

// One render's images on the device, and the queue and program it runs with.
struct DeviceFrame {
  std::unique_ptr<OFX::Image> output;  // fetched first, released last
  std::unique_ptr<OFX::Image> source;
  OfxRectI rect{};  // the output's bounds: a kernel runs one work item per pixel of it
  int width = 0;
  int height = 0;
  TessaroDeviceImage sourceImage{};
  TessaroDeviceImage outputImage{};
  cl_mem sourceMemory = nullptr;
  cl_mem outputMemory = nullptr;
  cl_command_queue queue = nullptr;
  Program program;
};

// Fetches the frame's images, as the CPU's pipeline does, and the program for the host's
// queue. Empty, and the render ends quietly with the output as the host gave it, where the CPU
// path also does nothing: an image missing, no pixels, or an output of a format nothing
// converts to. A render without a queue or without device buffers fails.
std::optional<DeviceFrame> deviceFrame(OFX::Clip& sourceClip, OFX::Clip& outputClip,
                                       const OFX::RenderArguments& args, ProgramCache& programs);

// A kernel object for one render (two instances may render at once in one context), released
// with it; OpenCL keeps what the enqueued commands still need.
class Kernel {
 public:
  Kernel(const Program& program, const char* name);
  ~Kernel();
  Kernel(const Kernel&) = delete;
  Kernel& operator=(const Kernel&) = delete;

  // Sets the next argument: a value of a type the kernel declares alike, or a buffer.
  template <typename T>
  Kernel& argument(const T& value) {
    check(api_->clSetKernelArg(kernel_, next_++, sizeof value, &value));
    return *this;
  }
  Kernel& buffer(cl_mem memory) { return argument(memory); }
  // The arguments every picture kernel starts with: the source buffer and its image, the
  // output buffer and its image, and the origin of the output's bounds.
  Kernel& images(const DeviceFrame& frame);

  // Runs the kernel over width x height work items on the queue.
  void enqueue(cl_command_queue queue, std::size_t width, std::size_t height);
  // Over one work item per pixel of the frame's output.
  void enqueueOver(const DeviceFrame& frame);

 private:
  const opencl::Api* api_;
  cl_kernel kernel_ = nullptr;
  cl_uint next_ = 0;
};

// A device buffer for one render's per-frame values (a histogram's counts, say), released
// with the render; OpenCL keeps it until the commands that use it have run.
class FrameBuffer {
 public:
  FrameBuffer(const Program& program, std::size_t bytes);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;
  cl_mem memory() const { return memory_; }
  // Sets every byte to zero on the device.
  void clear(cl_command_queue queue, std::size_t bytes);

 private:
  const opencl::Api* api_;
  cl_mem memory_ = nullptr;
};

// The OpenCL C prelude every program starts with: the transfers' constants, as the CPU
// defines them, and the image struct and transfers (transfer.cl).
std::string transferSource();

}  // namespace Tessaro::Cl
