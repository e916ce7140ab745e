// Rendering on OpenCL, as a host running on a GPU does: the host's device and context, one
// in-order command queue per instance, and each frame's images in device buffers of packed
// rows (row 0 at the bottom), which the effect gets instead of host memory.
//
// Nothing here links against OpenCL: the system's library is found when a device is opened,
// so the host runs on a machine without OpenCL and says so only when asked to use it.
//
// What is counted, and why: the device memory and transfers the host itself makes are known
// exactly. What the effect does with OpenCL goes through its own calls, which the host cannot
// see; with `countEffectCalls` the device puts a counting library (host/opencl_counter) where
// the effect finds the system's library, and reads from it the bytes the effect moved between
// host and device and the device objects it holds. A driver's own figure of used device memory
// is no help: OpenCL reports only the capacity (CL_DEVICE_GLOBAL_MEM_SIZE).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ofxhost/image.h"
#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"

namespace ofxhost {

// The device memory and transfers the host makes for one queue's renders.
struct OpenCLHostCounts {
  std::uint64_t bytesToDevice = 0;    // images uploaded: inputs, and the output's first contents
  std::uint64_t bytesFromDevice = 0;  // outputs read back, inputs read back to check them
  std::size_t buffers = 0;            // device buffers held now (the latest frame's images)
  std::uint64_t bufferBytes = 0;      // their bytes
  std::uint64_t peakBufferBytes = 0;  // the most held at once
};

// What the effect did through the counting library, in all since the device was opened.
// `measured` is false when the counting library could not stand between the effect and the
// system's library; `why` then says why, and every figure is 0 and meaningless.
struct OpenCLEffectCounts {
  bool measured = false;
  std::string why;
  std::uint64_t calls = 0;            // every OpenCL call that passed through the counter
  std::uint64_t bytesToDevice = 0;    // buffer and image writes, maps for writing, host pointers copied in
  std::uint64_t bytesFromDevice = 0;  // buffer and image reads, maps for reading
  std::uint64_t memObjectsCreated = 0;
  std::uint64_t memObjectsLive = 0;  // created and not yet released to zero references
  std::uint64_t memBytesLive = 0;    // their sizes (sub-buffers count as 0 bytes)
  std::uint64_t programsLive = 0;
  std::uint64_t kernelsLive = 0;
  std::uint64_t kernelsEnqueued = 0;
  std::uint64_t waits = 0;  // clFinish and clWaitForEvents calls: the host synchronises, not the effect
};

class OpenCLDevice {
 public:
  struct Options {
    unsigned index = 0;             // counting the devices of every platform in order
    bool countEffectCalls = false;  // see the file comment
  };

  // Opens the system's OpenCL library and makes a context on the chosen device. Fails
  // (Failure::Usage) with one line naming what is missing: the library, a platform, the device.
  static Outcome open(const Options& options, std::shared_ptr<OpenCLDevice>& device);
  ~OpenCLDevice();
  OpenCLDevice(const OpenCLDevice&) = delete;
  OpenCLDevice& operator=(const OpenCLDevice&) = delete;

  // "<device name> (<platform name>, <OpenCL version>)".
  const std::string& description() const;
  OpenCLEffectCounts effectCounts() const;

 private:
  friend class OpenCLQueue;
  struct State;
  explicit OpenCLDevice(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// One in-order command queue and the device buffers of the images its renders used. Used by
// one thread at a time; several queues of one device may render at once.
class OpenCLQueue {
 public:
  static Outcome create(std::shared_ptr<OpenCLDevice> device, std::unique_ptr<OpenCLQueue>& queue);
  ~OpenCLQueue();  // waits for the queue, releases its buffers and the queue
  OpenCLQueue(const OpenCLQueue&) = delete;
  OpenCLQueue& operator=(const OpenCLQueue&) = delete;

  // The cl_command_queue, as the render arguments carry it.
  void* handle() const;
  OpenCLDevice& device() const { return *device_; }

  // The device copy of an image: a buffer of its packed rows followed by guard bytes, made on
  // first use and written again whenever the image's content changed since (its unique
  // identifier), so a still input is uploaded once. Failure::Render naming the OpenCL error.
  Outcome deviceImage(const HostImage& image, DeviceImage& device);
  // Waits until everything enqueued has run.
  Outcome finish();
  // Reads the device copy back into the image, which is then in step with it, and says whether
  // its guard bytes are intact.
  Outcome readBack(HostImage& image, bool& guardsIntact);
  // Takes the device copy as the image's content without reading it (a host that keeps its
  // frames on the device and never looks at them).
  void keepOnDevice(const HostImage& image);
  // Whether the device copy still holds the image's bytes, and whether its guard bytes are intact.
  Outcome compare(const HostImage& image, bool& sameBytes, bool& guardsIntact);
  // Releases the buffers of every image not in `images` (those of earlier frames).
  void keepOnly(const std::vector<const HostImage*>& images);

  OpenCLHostCounts counts() const;

 private:
  struct Buffers;
  OpenCLQueue(std::shared_ptr<OpenCLDevice> device, void* queue);

  std::shared_ptr<OpenCLDevice> device_;
  void* queue_;
  std::unique_ptr<Buffers> buffers_;
};

}  // namespace ofxhost
