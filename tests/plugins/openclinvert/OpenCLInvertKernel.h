// The OpenCL side of the invert fixture: the system's OpenCL library, opened on the first
// OpenCL render and kept until unload, the program built once per context (and build options),
// and the render of one frame on the host's queue. Failures throw OFX::Exception::Suite with
// kOfxStatGPUOutOfMemory for an allocation failure and kOfxStatGPURenderFailed for any other,
// which the support layer returns from the render action.
#pragma once

#include <cstddef>

#include "OpenCLInvertPixels.h"

namespace TessaroTest {

// One frame: the source and output buffers (cl_mem) with their row pitches, the output's size,
// and where the output's first pixel lies in the source.
struct OpenCLInvertJob {
  void* queue = nullptr;  // cl_command_queue
  void* source = nullptr;
  void* output = nullptr;
  int sourceRowBytes = 0;
  int outputRowBytes = 0;
  int width = 0;
  int height = 0;
  int sourceWidth = 0;
  int sourceHeight = 0;
  int sourceX = 0;  // output pixel (0, 0) is source pixel (sourceX, sourceY)
  int sourceY = 0;
  SampleDepth depth = SampleDepth::Float;
  int sourceChannels = 4;
  int outputChannels = 4;
  // What the fixture does besides the inversion, for the host's tests.
  bool breakBuild = false;       // build the program with an option that makes it fail
  std::size_t scratchBytes = 0;  // a temporary buffer made and filled on the device
  bool leakScratch = false;      // ... and not released
  bool hostRoundTrip = false;    // read the source to the host, invert there, write the output
  // A write where the host must notice it: a byte just past the output's rows, or the source's
  // first byte.
  enum class Fault { None, PastOutput, IntoSource } fault = Fault::None;
};

void renderOnOpenCL(const OpenCLInvertJob& job);

// Releases the programs and the library: the plug-in's unload.
void releaseOpenCL();

}  // namespace TessaroTest
