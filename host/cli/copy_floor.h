// The physical floor of a filter in this host: the source image copied into the output
// image with memcpy, row by row, on the threads the host gives a plug-in. bench --copy
// times it beside every render, so a render's cost reads as a multiple of it.
#pragma once

#include "ofxhost/host.h"
#include "ofxhost/image.h"

namespace ofxhost::cli {

// Copies `source` into `output` (same bounds and layout) through the host's own
// multiThread, asking for as many threads as it reports processors (1 when it reports 0),
// each thread copying one contiguous block of rows as the plug-ins split them. Returns the
// wall time in milliseconds, or a negative value when the host refused the threads.
double timeHostCopy(Host& host, const HostImage& source, HostImage& output);

}  // namespace ofxhost::cli
