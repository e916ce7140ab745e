// Opening an OpenCL device: the system's library (behind the effect-call counter when asked),
// the platforms and devices it offers, and a context on the chosen device.
#include <vector>

#include "opencl/opencl_state.h"

namespace ofxhost {

namespace {

// Finds an OpenCL device by its place in one flat list, makes a context on it and later reports
// what the effect's call counter has read. Opening runs in a fixed order: the counter, if asked
// for, then the library, the device list, the context and the description. Everything made on the
// way sits in one State object, so an early return releases what exists so far. The caller's
// pointer is set only at the end. Failures here are reported as usage errors, because they concern
// what was asked for on the command line.
Outcome usage(const std::string& problem) {
  return Outcome::fail(Failure::Usage, "--gpu opencl: " + problem);
}

// Asks twice: first for the size, then for the text itself. A failed or empty answer gives "?", so
// the result can go straight into a message without a check.
std::string platformText(const opencl::Api& cl, cl_platform_id platform, cl_platform_info what) {
  std::size_t size = 0;
  if (cl.clGetPlatformInfo(platform, what, 0, nullptr, &size) != CL_SUCCESS || size == 0) return "?";
  std::string text(size, '\0');
  if (cl.clGetPlatformInfo(platform, what, size, text.data(), nullptr) != CL_SUCCESS) return "?";
  // The size OpenCL reports includes the terminating zero, which a std::string would keep as a
  // character. A name "ABC" arrives as 4 bytes and is cut to 3.
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  return text;
}

// Works as platformText does, for a device's properties.
std::string deviceText(const opencl::Api& cl, cl_device_id device, cl_device_info what) {
  std::size_t size = 0;
  if (cl.clGetDeviceInfo(device, what, 0, nullptr, &size) != CL_SUCCESS || size == 0) return "?";
  std::string text(size, '\0');
  if (cl.clGetDeviceInfo(device, what, size, text.data(), nullptr) != CL_SUCCESS) return "?";
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  return text;
}

struct DeviceEntry {
  cl_platform_id platform;
  cl_device_id device;
};

// Every device of every platform, platforms in the library's order.
Outcome listDevices(const opencl::Api& cl, std::vector<DeviceEntry>& devices) {
  cl_uint platformCount = 0;
  const cl_int counted = cl.clGetPlatformIDs(0, nullptr, &platformCount);
  // The ICD loader answers CL_PLATFORM_NOT_FOUND_KHR (-1001) when no driver is installed.
  if (counted != CL_SUCCESS || platformCount == 0)
    return usage("the OpenCL library finds no platform (no OpenCL driver is installed)");
  // A second call fills the list, since the first one only gave the count.
  std::vector<cl_platform_id> platforms(platformCount);
  if (cl_int error = cl.clGetPlatformIDs(platformCount, platforms.data(), nullptr); error != CL_SUCCESS)
    return usage(openCLFailure("clGetPlatformIDs", error));
  for (cl_platform_id platform : platforms) {
    cl_uint deviceCount = 0;
    // A platform without devices answers with an error here. It is passed over, so one unusable
    // driver doesn't hide the devices of the others.
    if (cl.clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 0, nullptr, &deviceCount) != CL_SUCCESS) continue;
    std::vector<cl_device_id> found(deviceCount);
    if (cl.clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, deviceCount, found.data(), nullptr) != CL_SUCCESS)
      continue;
    // The position in this list is the index the user gives. With two devices on the first
    // platform and one on the second, index 2 is the second platform's device.
    for (cl_device_id device : found) devices.push_back({platform, device});
  }
  if (devices.empty()) return usage("no OpenCL platform has a device");
  return Outcome::success();
}

}  // namespace

std::string openCLFailure(const char* call, cl_int error) {
  return std::string(call) + " failed: " + opencl::errorName(error) + " (" + std::to_string(error) + ")";
}

// The body runs before the members are destroyed, so the library is still loaded for this call. A
// context exists only if a library was opened first, so api() is valid here.
OpenCLDevice::State::~State() {
  if (context) api().clReleaseContext(context);
}

OpenCLDevice::OpenCLDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defaulted here, where State is a complete type, as the unique_ptr needs in order to delete it.
OpenCLDevice::~OpenCLDevice() = default;

Outcome OpenCLDevice::open(const Options& options, std::shared_ptr<OpenCLDevice>& device) {
  auto state = std::make_unique<State>();
  std::string problem;
  std::string systemLibrary;
  if (options.countEffectCalls) {
    // Must come before the library is opened: it supplies the file name that is opened below.
    // Without a counter, the reason is kept for effectCounts().
    state->counter = EffectCallCounter::install(systemLibrary, state->notCountedBecause);
  } else {
    state->notCountedBecause = "the effect's OpenCL calls were not counted";
  }
  state->library =
      state->counter ? opencl::Library::openFile(systemLibrary, problem) : opencl::Library::open(problem);
  if (!state->library) return usage(problem);
  // api() reads through the library pointer, so it may be used only after the check above.
  const opencl::Api& cl = state->api();

  std::vector<DeviceEntry> devices;
  if (Outcome listed = listDevices(cl, devices); !listed.ok()) return listed;
  // Valid indexes end one below the size: with 2 devices, 0 and 1 pass and 2 is refused with a
  // list such as "0 A, 1 B".
  if (options.index >= devices.size()) {
    std::string known;
    for (std::size_t i = 0; i < devices.size(); ++i)
      known += (i ? ", " : "") + std::to_string(i) + " " + deviceText(cl, devices[i].device, CL_DEVICE_NAME);
    return Outcome::fail(Failure::Usage, "--cl-device " + std::to_string(options.index) +
                                             ": this system has " + std::to_string(devices.size()) +
                                             " OpenCL device(s): " + known);
  }
  state->platform = devices[options.index].platform;
  state->device = devices[options.index].device;
  // A list of name and value pairs that a zero must end.
  const cl_context_properties properties[] = {CL_CONTEXT_PLATFORM,
                                              reinterpret_cast<cl_context_properties>(state->platform), 0};
  cl_int error = CL_SUCCESS;
  state->context = cl.clCreateContext(properties, 1, &state->device, nullptr, nullptr, &error);
  if (!state->context) return usage(openCLFailure("clCreateContext", error));
  state->description = deviceText(cl, state->device, CL_DEVICE_NAME) + " (" +
                       platformText(cl, state->platform, CL_PLATFORM_NAME) + ", " +
                       deviceText(cl, state->device, CL_DEVICE_VERSION) + ")";
  device.reset(new OpenCLDevice(std::move(state)));
  return Outcome::success();
}

const std::string& OpenCLDevice::description() const { return state_->description; }

// Either `measured` is true and the figures are filled in, or `why` holds the reason there are
// none. Callers should look at `measured` first, so that missing figures aren't taken for zeros.
OpenCLEffectCounts OpenCLDevice::effectCounts() const {
  OpenCLEffectCounts counts;
  if (!state_->counter) {
    counts.why = state_->notCountedBecause;
    return counts;
  }
  const TessaroOpenCLCallCounts c = state_->counter->read();
  counts.measured = true;
  counts.calls = c.calls;
  counts.bytesToDevice = c.bytesToDevice;
  counts.bytesFromDevice = c.bytesFromDevice;
  counts.memObjectsCreated = c.memObjectsCreated;
  counts.memObjectsLive = c.memObjectsLive;
  counts.memBytesLive = c.memBytesLive;
  counts.programsLive = c.programsLive;
  counts.kernelsLive = c.kernelsLive;
  counts.kernelsEnqueued = c.kernelsEnqueued;
  counts.waits = c.waits;
  return counts;
}

}  // namespace ofxhost
