// What the processor running the plug-in offers beyond the x86-64 baseline, asked once.
#pragma once

namespace Tessaro {

// True when the processor has AVX2 and the operating system saves its registers. The pixel
// loops built for AVX2 run only then; they give the same values as the baseline loops.
bool cpuHasAvx2();

}  // namespace Tessaro
