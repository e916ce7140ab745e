// The aspect presets and guide options of VeyraBars, and targetRatio, which turns a snapshot's
// preset into the window's width / height ratio.
#pragma once

#include <array>

#include "bars_params.h"

namespace Tessaro::Bars {

struct AspectPreset {
  const char* label;  // the choice option, UTF-8
  float ratio;        // width / height; unused for the custom entry (index 0)
};

// Option order of "aspectPreset". Index 0 reads the keyframeable custom ratio instead.
// 1.333333 is the six-decimal constant users see in the label, deliberately not 4/3.
constexpr std::array<AspectPreset, 13> kAspectPresets = {{
    {"00. Custom Aspect Ratio (Keyframeable)", 0.0f},
    {"01. 2.39:1 Cinemascope Anamorphic", 2.39f},
    {"02. 2.35:1 Classic Cinema Scope", 2.35f},
    {"03. 2.76:1 Ultra-Wide 70mm Epic", 2.76f},
    {"04. 2.20:1 65mm Large Format", 2.2f},
    {"05. 2.00:1 Univisium / Streaming Cinema", 2.0f},
    {"06. 1.85:1 Theatrical Flat", 1.85f},
    {"07. 1.66:1 European Arthouse", 1.66f},
    {"08. 1.43:1 Large Format Tall", 1.43f},
    {"09. 1.33:1 Classic 4:3 Academy / Indie", 1.333333f},
    {"10. 1.00:1 Editorial Square", 1.0f},
    {"11. 4:5 Portrait Commercial", 0.8f},
    {"12. 9:16 Vertical Reels / Shorts", 0.5625f},
}};

// Option order of "guideOverlay"; the drawing of each is in bars_guides.h.
constexpr std::array<const char*, 7> kGuideLabels = {
    "None (Clean Output)",
    "Rule of Thirds",
    "Golden Ratio (Phi Grid)",
    "Center Crosshair",
    "Dynamic Symmetry Diagonals",
    "9:16 Vertical Safe Zone (Inside 16:9)",
    "Broadcast Action / Title Safe (90%/80%)",
};

// The custom ratio's clamp. Wider than the parameter's range (0.5 to 3.2) on purpose: a
// host that ignores the range still gets a usable window.
constexpr float kMinCustomRatio = 0.45f;
constexpr float kMaxCustomRatio = 3.5f;

// The preset's ratio for presets 1 to 12. Preset 0 and any index outside 1 to 12 give
// customRatio clamped to [0.45, 3.5]; NaN gives 0.45.
float targetRatio(const BarsParams& params);

}  // namespace Tessaro::Bars
