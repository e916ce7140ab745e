// BarsParams: the bars' parameter snapshot for one render, with the page's defaults. It holds
// raw parameter values; clamping happens where they are used.
#pragma once

namespace Tessaro::Bars {

struct BarsParams {
  bool active = true;         // master switch; off shows the source
  int preset = 1;             // aspect preset option index
  float customRatio = 2.39f;  // width / height, used by preset 0
  float barOpacity = 1.0f;
  float cornerRound = 0.0f;
  float edgeFeather = 0.08f;
  float offsetX = 0.0f;                      // reframe, fraction of the frame width
  float offsetY = 0.0f;                      // reframe, fraction of the frame height
  float matteColor[3] = {0.0f, 0.0f, 0.0f};  // red, green, blue
  bool hairlineBorder = false;
  int guideOverlay = 0;
  float guideOpacity = 0.45f;
  float splitWipe = 1.0f;  // split-wipe position, fraction of the output width
  // Not a parameter: the source clip's pixel aspect ratio (displayed pixel width / height),
  // read at render time. Framing follows the picture as displayed.
  float pixelAspect = 1.0f;
};

}  // namespace Tessaro::Bars
