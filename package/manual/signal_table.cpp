// The input signals' middle grey and reach, for the manual.
#include "signal_table.h"

#include <cmath>
#include <cstdio>

#include "signals/input_signal.h"
#include "signals/signal_encoding.h"

namespace Tessaro::Manual {

// Builds one row per entry of kInputSignals, in that order, by encoding middle grey to a code
// value and decoding code value 1.0 back to light.
std::vector<SignalRow> signalRows() {
  using namespace Scope::Signals;
  std::vector<SignalRow> rows;
  for (int signal = 0; signal < kInputSignalCount; ++signal) {
    const InputSignal& entry = kInputSignals[signal];
    const double grey = middleGreyLight(entry.kind);
    const double code = encodeNeutral(signal, grey);
    char text[96];
    if (isHdr(entry.kind)) {
      std::snprintf(text, sizeof text, "%.1f %% (%.0f of 1023), %.0f cd/m\xc2\xb2", 100.0 * code,
                    code * 1023.0, grey);
    } else {
      std::snprintf(text, sizeof text, "%.1f %% (%.0f of 1023)", 100.0 * code, code * 1023.0);
    }
    // The row's strings copy the text, so the buffer is free for the second figure.
    SignalRow row{entry.option, text, {}};
    // Both values are light on one scale, so a top 16 times grey reads 4.0 stops over.
    const double top = decodeNeutral(signal, 1.0);
    std::snprintf(text, sizeof text, "%.1f stops over", std::log2(top / grey));
    row.top = text;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace Tessaro::Manual
