// VeyraBars' render on the host's OpenCL queue: the per-frame values from the CPU's own
// (FrameGeometry, GuideFrame, PackPlan) and the framed picture painted on the device, as the
// CPU paints it (bars_kernels.cl). The program is built once per context and device and kept
// until the plug-in unloads.
#pragma once

#include "bars_params.h"
#include "ofxsImageEffect.h"

namespace Tessaro::Bars {

// Renders the frame of `args`, whose OpenCL is enabled, with the snapshot's values: enqueues
// one kernel on the host's queue and returns without waiting. A missing image ends the render
// quietly; OpenCL failures leave as the GPU statuses.
void renderOnOpenCL(OFX::Clip& sourceClip, OFX::Clip& outputClip, const OFX::RenderArguments& args,
                    const BarsParams& params);

// Releases the programs, at the plug-in's unload.
void releaseOpenCL();

}  // namespace Tessaro::Bars
