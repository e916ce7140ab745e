// The shared pieces of a render on the host's OpenCL queue.
#include "device_render.h"

#include <string>

#include "program_text.h"
#include "transfer.h"

namespace Tessaro::Embedded {
// Null-terminated OpenCL C texts: transferSource appends each up to its terminator.
extern const char kDeviceImageHeader[];
extern const char kTransferKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Cl {

namespace {

// Unsupported leaves the switch and becomes TESSARO_DEPTH_NONE, the value deviceFrame tests on the
// output.
int deviceDepth(const HostLayout& layout) {
  switch (layout.format) {
    case PixelFormat::Byte:
      return TESSARO_DEPTH_BYTE;
    case PixelFormat::Short:
      return TESSARO_DEPTH_SHORT;
    case PixelFormat::Float:
      return TESSARO_DEPTH_FLOAT;
    case PixelFormat::Unsupported:
      break;
  }
  return TESSARO_DEPTH_NONE;
}

}  // namespace

// A format hostLayout does not convert still gives the bounds and row bytes, with 0 channels and
// TESSARO_DEPTH_NONE.
TessaroDeviceImage deviceImage(const OFX::Image& image) {
  const HostLayout layout = hostLayout(image);
  const OfxRectI& bounds = image.getBounds();
  TessaroDeviceImage device{};
  device.x1 = bounds.x1;
  device.y1 = bounds.y1;
  device.x2 = bounds.x2;
  device.y2 = bounds.y2;
  device.rowBytes = image.getOpenCLRowBytes();
  device.channels = layout.channels;
  device.depth = deviceDepth(layout);
  return device;
}

// When creation fails, fail throws out of the constructor, so the destructor does not run and
// never sees a null kernel.
Kernel::Kernel(const Program& program, const char* name) : api_(program.api) {
  cl_int error = CL_SUCCESS;
  kernel_ = api_->clCreateKernel(program.program, name, &error);
  if (!kernel_) fail(error);
}

Kernel::~Kernel() { api_->clReleaseKernel(kernel_); }

// An empty range returns before the launch, since OpenCL versions before 2.1 reject a global size
// of 0. The null local size leaves the work-group size to the OpenCL implementation.
void Kernel::enqueue(cl_command_queue queue, std::size_t width, std::size_t height) {
  if (width == 0 || height == 0) return;
  const std::size_t global[2] = {width, height};
  check(api_->clEnqueueNDRangeKernel(queue, kernel_, 2, nullptr, global, nullptr, 0, nullptr, nullptr));
}

FrameBuffer::FrameBuffer(const Program& program, std::size_t bytes) : api_(program.api) {
  cl_int error = CL_SUCCESS;
  memory_ = api_->clCreateBuffer(program.context, CL_MEM_READ_WRITE, bytes, nullptr, &error);
  if (!memory_) fail(error);
}

FrameBuffer::~FrameBuffer() { api_->clReleaseMemObject(memory_); }

// The pattern is a single byte, so `bytes` need not be a multiple of any element size; it must not
// exceed the size the buffer was created with.
void FrameBuffer::clear(cl_command_queue queue, std::size_t bytes) {
  const cl_uchar zero = 0;
  check(api_->clEnqueueFillBuffer(queue, memory_, &zero, sizeof zero, 0, bytes, 0, nullptr, nullptr));
}

// The cases that end quietly are all decided before the queue is looked at, so an empty frame
// neither fails for a missing queue nor builds a program. On a throw further down, the frame's
// pointers release the fetched images.
std::optional<DeviceFrame> deviceFrame(OFX::Clip& sourceClip, OFX::Clip& outputClip,
                                       const OFX::RenderArguments& args, ProgramCache& programs) {
  DeviceFrame frame;
  frame.output.reset(outputClip.fetchImage(args.time));
  frame.source.reset(sourceClip.fetchImage(args.time));
  if (!frame.output || !frame.source) return std::nullopt;
  frame.rect = frame.output->getBounds();
  frame.width = frame.rect.x2 - frame.rect.x1;
  frame.height = frame.rect.y2 - frame.rect.y1;
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  frame.outputImage = deviceImage(*frame.output);
  // As on the CPU: nothing converts to it.
  if (frame.outputImage.depth == TESSARO_DEPTH_NONE) return std::nullopt;
  // A source of an unconverted format does not end the render here: its TESSARO_DEPTH_NONE goes on
  // to the kernel.
  frame.sourceImage = deviceImage(*frame.source);

  frame.queue = static_cast<cl_command_queue>(args.pOpenCLCmdQ);
  if (!frame.queue) failRender();
  // Throws if the program cannot be had; the first render on a context and device builds it here,
  // while other renders wait on the cache's lock.
  frame.program = programs.forQueue(frame.queue);
  frame.sourceMemory = static_cast<cl_mem>(frame.source->getOpenCLMem());
  frame.outputMemory = static_cast<cl_mem>(frame.output->getOpenCLMem());
  if (!frame.sourceMemory || !frame.outputMemory) failRender();
  return frame;
}

// Fills indices 0 to 5 on a fresh kernel, so it has to come before any other argument; an effect's
// own arguments then start at 6.
Kernel& Kernel::images(const DeviceFrame& frame) {
  return buffer(frame.sourceMemory)
      .argument(frame.sourceImage)
      .buffer(frame.outputMemory)
      .argument(frame.outputImage)
      .argument(frame.rect.x1)
      .argument(frame.rect.y1);
}

void Kernel::enqueueOver(const DeviceFrame& frame) {
  enqueue(frame.queue, static_cast<std::size_t>(frame.width), static_cast<std::size_t>(frame.height));
}

std::string transferSource() {
  std::string text = "#pragma OPENCL FP_CONTRACT OFF\n";
  text += floatDefine("TESSARO_BYTE_TO_FLOAT", kByteToFloat);
  text += floatDefine("TESSARO_SHORT_TO_FLOAT", kShortToFloat);
  text += floatDefine("TESSARO_FLOAT_TO_BYTE", kFloatToByte);
  text += floatDefine("TESSARO_FLOAT_TO_SHORT", kFloatToShort);
  text += floatDefine("TESSARO_ROUNDING_BIAS", kRoundingBias);
  text += floatDefine("TESSARO_DIVIDER_GREY", kDividerGrey);
  text += Embedded::kDeviceImageHeader;
  text += Embedded::kTransferKernels;
  return text;
}

}  // namespace Tessaro::Cl
