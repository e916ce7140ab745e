// The table of input signals in the manual: where each puts middle grey and how far above it
// its code value 1.0 reaches, from the scope's own signal table and the published encodings.
#pragma once

#include <vector>

#include "manual_page.h"

namespace Tessaro::Manual {

std::vector<SignalRow> signalRows();

}  // namespace Tessaro::Manual
