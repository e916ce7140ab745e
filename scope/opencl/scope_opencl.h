// VeyraScope's render on the host's OpenCL queue: the per-frame values from the CPU's frame
// (scope_frame.h), mode 5's histogram counted and levelled on the device, and the picture
// painted there, as the CPU paints it (scope_kernels.cl). The program is built once per
// context and device and kept until the plug-in unloads.
#pragma once

#include "ofxsImageEffect.h"
#include "scope_params.h"

namespace Tessaro::Scope {

// Renders the frame of `args`, whose OpenCL is enabled, with the snapshot's values: enqueues
// everything on the host's queue and returns without waiting. A missing image ends the render
// quietly; OpenCL failures leave as the GPU statuses.
void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const ScopeParams& params);

// Releases the programs, at the plug-in's unload.
void releaseOpenCL();

}  // namespace Tessaro::Scope
