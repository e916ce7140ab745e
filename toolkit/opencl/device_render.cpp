// The shared pieces of a render on the host's OpenCL queue.
#include "device_render.h"

#include <cstdio>
#include <string>

#include "transfer.h"

namespace Tessaro::Embedded {
extern const char kDeviceImageHeader[];
extern const char kTransferKernels[];
}  // namespace Tessaro::Embedded

namespace Tessaro::Cl {

namespace {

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

std::string floatDefine(const char* name, float value) {
  char text[96];
  std::snprintf(text, sizeof text, "#define %s %af\n", name, static_cast<double>(value));
  return text;
}

}  // namespace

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

Kernel::Kernel(const Program& program, const char* name) : api_(program.api) {
  cl_int error = CL_SUCCESS;
  kernel_ = api_->clCreateKernel(program.program, name, &error);
  if (!kernel_) fail(error);
}

Kernel::~Kernel() { api_->clReleaseKernel(kernel_); }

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

void FrameBuffer::clear(cl_command_queue queue, std::size_t bytes) {
  const cl_uchar zero = 0;
  check(api_->clEnqueueFillBuffer(queue, memory_, &zero, sizeof zero, 0, bytes, 0, nullptr, nullptr));
}

cl_command_queue renderQueue(const OFX::RenderArguments& args) {
  const auto queue = static_cast<cl_command_queue>(args.pOpenCLCmdQ);
  if (!queue) failRender();
  return queue;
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
