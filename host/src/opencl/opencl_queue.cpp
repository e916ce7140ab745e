// A command queue of the host's device and the device buffers of its frames' images: packed
// rows, row 0 the bottom row (pixel (x1, y1) at offset 0), then guard bytes that show writes
// past the end. A buffer is written only when its image's content changed since (the image's
// unique identifier), and released once a frame no longer uses its image.
#include <algorithm>
#include <cstring>
#include <map>

#include "opencl/opencl_state.h"

namespace ofxhost {

namespace {

// Gives each host image a device buffer, uploads its pixels when they are out of date, and brings
// results back to be stored or compared. A buffer is found by the image's address, and a content
// identifier beside it tells whether an upload can be skipped. deviceImage() has to come before
// readBack() or compare(), which fail without a buffer. Transfers block and pass through host
// memory, with the guard bytes travelling along each time. The queue shares ownership of its
// device, which keeps the context alive for as long as the buffers need it.
constexpr std::size_t kGuardBytes = 64;
constexpr std::byte kSentinel{0x5A};

Outcome failed(const char* call, cl_int error) {
  return Outcome::fail(Failure::Render, "OpenCL render: " + openCLFailure(call, error));
}

// The factors are widened before they are multiplied, so a large image doesn't overflow int. A row
// 100 pixels wide at 4 bytes each takes 400 bytes, without padding.
std::size_t packedRowBytes(const HostImage& image) {
  return static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.bytesPerPixel());
}

// Pixels only, without the guard. At 400 bytes a row, 50 rows give 20000 bytes, and the buffer
// made for them has 20064.
std::size_t packedBytes(const HostImage& image) {
  return packedRowBytes(image) * static_cast<std::size_t>(image.height());
}

}  // namespace

struct OpenCLQueue::Buffers {
  struct Entry {
    cl_mem buffer = nullptr;
    std::size_t bytes = 0;  // the buffer's, rows and guard
    std::string content;    // the identifier of the image content the buffer holds
  };

  // The image's rows bottom up, then the guard, into `staging`.
  void stage(const HostImage& image) {
    const std::size_t rowBytes = packedRowBytes(image);
    // Fills everything with the sentinel. The rows then overwrite the front, which leaves the
    // guard at the end.
    staging.assign(packedBytes(image) + kGuardBytes, kSentinel);
    const OfxRectI& bounds = image.imageSpec().bounds;
    // Copied row by row through pixelAddress, so the host's own row layout doesn't have to be
    // packed.
    for (int row = 0; row < image.height(); ++row)
      std::memcpy(staging.data() + static_cast<std::size_t>(row) * rowBytes,
                  image.pixelAddress(bounds.x1, bounds.y1 + row), rowBytes);
  }

  // Takes the entry's size off the counts, so it must run before `bytes` is changed. The entry
  // itself stays in the map, and calling this again does nothing.
  void release(const opencl::Api& cl, Entry& entry) {
    if (!entry.buffer) return;
    cl.clReleaseMemObject(entry.buffer);
    entry.buffer = nullptr;
    counts.buffers -= 1;
    counts.bufferBytes -= entry.bytes;
  }

  // The key is the image's address and doesn't own the image. keepOnly() drops entries whose
  // images are no longer wanted.
  std::map<const HostImage*, Entry> entries;
  OpenCLHostCounts counts;
  // Kept between calls to reuse its memory. Each stage() or readBack() overwrites it.
  std::vector<std::byte> staging;
};

OpenCLQueue::OpenCLQueue(std::shared_ptr<OpenCLDevice> device, void* queue)
    : device_(std::move(device)), queue_(queue), buffers_(std::make_unique<Buffers>()) {}

Outcome OpenCLQueue::create(std::shared_ptr<OpenCLDevice> device, std::unique_ptr<OpenCLQueue>& queue) {
  const OpenCLDevice::State& state = *device->state_;
  cl_int error = CL_SUCCESS;
  // In order, as effects assume; no profiling.
  cl_command_queue made = state.api().clCreateCommandQueue(state.context, state.device, 0, &error);
  if (!made) return failed("clCreateCommandQueue", error);
  queue.reset(new OpenCLQueue(std::move(device), made));
  return Outcome::success();
}

// Waits for queued work before the buffers it may use are released. The device is a member, so its
// context outlives this body.
OpenCLQueue::~OpenCLQueue() {
  const opencl::Api& cl = device_->state_->api();
  const auto queue = static_cast<cl_command_queue>(queue_);
  cl.clFinish(queue);
  for (auto& [image, entry] : buffers_->entries) buffers_->release(cl, entry);
  cl.clReleaseCommandQueue(queue);
}

void* OpenCLQueue::handle() const { return queue_; }

Outcome OpenCLQueue::deviceImage(const HostImage& image, DeviceImage& device) {
  const OpenCLDevice::State& state = *device_->state_;
  const opencl::Api& cl = state.api();
  Buffers& b = *buffers_;
  // Creates an empty entry on first use. If making the buffer then fails, the entry stays without
  // one, which is why the readers test the buffer as well as the entry.
  Buffers::Entry& entry = b.entries[&image];
  const std::size_t bytes = packedBytes(image) + kGuardBytes;
  // An image that changed size needs a new buffer, as both the row offsets and the guard's
  // position depend on the size.
  if (entry.buffer && entry.bytes != bytes) b.release(cl, entry);
  if (!entry.buffer) {
    cl_int error = CL_SUCCESS;
    entry.buffer = cl.clCreateBuffer(state.context, CL_MEM_READ_WRITE, bytes, nullptr, &error);
    if (!entry.buffer) return failed("clCreateBuffer", error);
    entry.bytes = bytes;
    // The new buffer holds none of the old pixels, so the identifier left by a released one must
    // not suppress the upload below.
    entry.content.clear();
    b.counts.buffers += 1;
    b.counts.bufferBytes += bytes;
    b.counts.peakBufferBytes = std::max(b.counts.peakBufferBytes, b.counts.bufferBytes);
  }
  if (entry.content != image.uniqueIdentifier()) {
    b.stage(image);
    // The blocking write returns only once `staging` has been read, so the next image can reuse it
    // straight away.
    const cl_int error = cl.clEnqueueWriteBuffer(static_cast<cl_command_queue>(queue_), entry.buffer, CL_TRUE,
                                                 0, bytes, b.staging.data(), 0, nullptr, nullptr);
    if (error != CL_SUCCESS) return failed("clEnqueueWriteBuffer", error);
    // Recorded only after the write succeeded, so a failed upload is tried again at the next call.
    entry.content = image.uniqueIdentifier();
    b.counts.bytesToDevice += bytes;
  }
  device.data = entry.buffer;
  device.rowBytes = static_cast<std::ptrdiff_t>(packedRowBytes(image));
  return Outcome::success();
}

Outcome OpenCLQueue::finish() {
  const cl_int error = device_->state_->api().clFinish(static_cast<cl_command_queue>(queue_));
  return error == CL_SUCCESS ? Outcome::success() : failed("clFinish", error);
}

// Overwrites the host's pixels with the device's. The image must still have the size its buffer
// was made for, since rows and guard are located from its current size. `guardsIntact` is set only
// on success.
Outcome OpenCLQueue::readBack(HostImage& image, bool& guardsIntact) {
  Buffers& b = *buffers_;
  const auto found = b.entries.find(&image);
  if (found == b.entries.end() || !found->second.buffer)
    return Outcome::fail(Failure::Render, "OpenCL render: the image has no device copy to read back");
  const std::size_t rowBytes = packedRowBytes(image);
  const std::size_t rows = packedBytes(image);
  b.staging.resize(found->second.bytes);
  // The queue runs in order and the read blocks, so work queued earlier on it has finished before
  // the bytes arrive.
  const cl_int error = device_->state_->api().clEnqueueReadBuffer(
      static_cast<cl_command_queue>(queue_), found->second.buffer, CL_TRUE, 0, b.staging.size(),
      b.staging.data(), 0, nullptr, nullptr);
  if (error != CL_SUCCESS) return failed("clEnqueueReadBuffer", error);
  b.counts.bytesFromDevice += b.staging.size();
  const OfxRectI& bounds = image.imageSpec().bounds;
  for (int row = 0; row < image.height(); ++row)
    std::memcpy(image.pixelAddress(bounds.x1, bounds.y1 + row),
                b.staging.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
  guardsIntact = std::all_of(b.staging.begin() + static_cast<std::ptrdiff_t>(rows), b.staging.end(),
                             [](std::byte v) { return v == kSentinel; });
  // Host and device now hold the same pixels, so the next deviceImage() needs no upload while the
  // identifier stays the same.
  found->second.content = image.uniqueIdentifier();
  return Outcome::success();
}

// Marks the device copy as current without moving any bytes, for a result that stays on the
// device. The host's pixels are not updated, and a later deviceImage() with the same identifier
// won't overwrite the result.
void OpenCLQueue::keepOnDevice(const HostImage& image) {
  const auto found = buffers_->entries.find(&image);
  if (found != buffers_->entries.end()) found->second.content = image.uniqueIdentifier();
}

// Changes neither the image nor the recorded identifier. A damaged guard doesn't affect
// `sameBytes`, which covers the rows alone.
Outcome OpenCLQueue::compare(const HostImage& image, bool& sameBytes, bool& guardsIntact) {
  Buffers& b = *buffers_;
  const auto found = b.entries.find(&image);
  if (found == b.entries.end() || !found->second.buffer)
    return Outcome::fail(Failure::Render, "OpenCL render: the image has no device copy to compare");
  // Needs its own memory, because stage() below fills `staging` with the host's side of the
  // comparison.
  std::vector<std::byte> device(found->second.bytes);
  const cl_int error = device_->state_->api().clEnqueueReadBuffer(
      static_cast<cl_command_queue>(queue_), found->second.buffer, CL_TRUE, 0, device.size(), device.data(),
      0, nullptr, nullptr);
  if (error != CL_SUCCESS) return failed("clEnqueueReadBuffer", error);
  b.counts.bytesFromDevice += device.size();
  b.stage(image);
  const std::size_t rows = packedBytes(image);
  sameBytes = std::memcmp(device.data(), b.staging.data(), rows) == 0;
  guardsIntact = std::all_of(device.begin() + static_cast<std::ptrdiff_t>(rows), device.end(),
                             [](std::byte v) { return v == kSentinel; });
  return Outcome::success();
}

// An empty list releases every buffer.
void OpenCLQueue::keepOnly(const std::vector<const HostImage*>& images) {
  const opencl::Api& cl = device_->state_->api();
  Buffers& b = *buffers_;
  for (auto it = b.entries.begin(); it != b.entries.end();) {
    if (std::find(images.begin(), images.end(), it->first) != images.end()) {
      ++it;
      continue;
    }
    b.release(cl, it->second);
    // erase() returns the next entry, as the iterator to the erased one is no longer valid.
    it = b.entries.erase(it);
  }
}

OpenCLHostCounts OpenCLQueue::counts() const { return buffers_->counts; }

}  // namespace ofxhost
