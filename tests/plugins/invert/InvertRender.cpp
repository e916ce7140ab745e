// The test invert render: fetches the images, reads the parameters at the frame time and
// runs the pixel actions over the output's bounds, rows split over the host's threads.
#include <cstdint>
#include <memory>

#include "InvertPixels.h"
#include "InvertPlugin.h"

namespace TessaroTest {
namespace {

PixelFormat formatOf(const OFX::Image& image) {
  PixelFormat format;
  switch (image.getPixelDepth()) {
    case OFX::eBitDepthUByte:
      format.depth = SampleDepth::UByte;
      break;
    case OFX::eBitDepthUShort:
      format.depth = SampleDepth::UShort;
      break;
    case OFX::eBitDepthFloat:
      format.depth = SampleDepth::Float;
      break;
    default:
      format.depth = SampleDepth::Unsupported;
      break;
  }
  switch (image.getPixelComponents()) {
    case OFX::ePixelComponentRGBA:
      format.channels = 4;
      break;
    case OFX::ePixelComponentRGB:
      format.channels = 3;
      break;
    default:
      format.channels = 0;
      break;
  }
  return format;
}

// Everything a row needs, fixed for the frame and only read by the row threads.
struct FrameJob {
  OFX::Image* output = nullptr;
  const OFX::Image* source = nullptr;
  PixelFormat outputFormat;
  PixelFormat sourceFormat;
  PixelAction action = PixelAction::Copy;
  InvertSettings settings;
  double time = 0.0;
};

void processRow(const FrameJob& job, int y) {
  const OfxRectI& bounds = job.output->getBounds();
  for (int x = bounds.x1; x < bounds.x2; ++x) {
    void* target = job.output->getPixelAddress(x, y);
    if (job.action == PixelAction::Coordinates) {
      storeCoordinates(target, job.outputFormat, x, y, job.time);
      continue;
    }
    const Rgba source = loadPixel(job.source->getPixelAddress(x, y), job.sourceFormat);
    storePixel(target, job.outputFormat,
               job.action == PixelAction::Invert ? invertPixel(source, job.settings) : source);
  }
}

// Each thread index takes one contiguous block of rows, sized from the thread count the
// host actually launched.
class RowProcessor : public OFX::MultiThread::Processor {
 public:
  explicit RowProcessor(const FrameJob& job) : _job(job) {}

  void multiThreadFunction(unsigned int threadIndex, unsigned int threadCount) override {
    if (threadCount == 0 || threadIndex >= threadCount) return;
    const OfxRectI& bounds = _job.output->getBounds();
    const std::int64_t rows = static_cast<std::int64_t>(bounds.y2) - bounds.y1;
    if (rows <= 0) return;
    const std::int64_t first = bounds.y1 + rows * threadIndex / threadCount;
    const std::int64_t end = bounds.y1 + rows * (threadIndex + 1) / threadCount;
    for (std::int64_t y = first; y < end; ++y) processRow(_job, static_cast<int>(y));
  }

 private:
  const FrameJob& _job;
};

}  // namespace

void InvertPlugin::render(const OFX::RenderArguments& args) {
  std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
  std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
  if (!output || !source) return;

  FrameJob job;
  job.settings.enabled = _enabled->getValueAtTime(args.time);
  _mode->getValueAtTime(args.time, job.settings.mode);
  job.settings.mix = static_cast<float>(_mix->getValueAtTime(args.time));
  double tint[3] = {};
  _tint->getValueAtTime(args.time, tint[0], tint[1], tint[2]);
  for (int c = 0; c < 3; ++c) job.settings.tint[c] = static_cast<float>(tint[c]);
  job.settings.gain = static_cast<float>(_gain->getValueAtTime(args.time));
  // Read like every other parameter, though no pixel depends on it yet.
  static_cast<void>(_seed->getValueAtTime(args.time));

  job.output = output.get();
  job.source = source.get();
  job.outputFormat = formatOf(*output);
  job.sourceFormat = formatOf(*source);
  job.action = chooseAction(job.settings);
  job.time = args.time;

  RowProcessor processor(job);
  processor.multiThread();
}

}  // namespace TessaroTest
