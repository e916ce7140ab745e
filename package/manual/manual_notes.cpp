// The explanations beside every control in the parameter tables.
#include "manual_notes.h"

namespace Tessaro::Manual {

// The keys are script names of the scope's controls and groups; the values are HTML, with bold
// tags and links. The links to #modes and #log-hdr lead to ids set in manual_page.cpp, so renaming
// an id there breaks them here. Group texts start in lower case, while control texts are whole
// sentences. Wording such as "the button above" relies on the order in which the controls are
// listed.
const ParameterNotes& scopeNotes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Numbers in the texts are typed by hand and follow no constant: with the highlight clip
  // at 0.95 the orange band starts at 90 IRE, and with a skin target of 0.62 the untinted range
  // runs from 48 to 76 IRE.
  static const ParameterNotes notes = {
      {"mainGroup", "the everyday controls."},
      {"toggleMaster",
       "Switches the scope off and on again, for a quick look at the clean picture. Press it again to "
       "return."},
      {"masterActive",
       "The switch the button above flips. Off: the clip passes through untouched, in every mode."},
      {"scopeMode",
       "Which monitoring view is painted over the picture. Each view is described under "
       "<a href=\"#modes\">Monitoring modes</a>. The zebras crawl on a still or a freeze frame too, as "
       "in playback."},
      {"showLegendBar",
       "Draws a horizontal scale along the bottom of the frame, coloured like the current view. In the "
       "false colour and stop zone views it runs from 0 to 100 IRE of the signal with a dark tick every 10 "
       "IRE; in the signal stops view from 6.5 stops under to 6.5 stops over middle grey, with a tick at "
       "every stop, a full-height tick at middle grey and, on PQ and HLG, a mark rising from the bottom "
       "at HDR reference white. Not shown in the other views."},
      {"overlayOpacity",
       "How strongly the view covers the picture: 1 shows the view alone, 0.5 mixes it half and half with "
       "the picture, 0 (or almost 0) shows the picture."},
      {"splitWipe",
       "Shows the view only left of a vertical line at this fraction of the frame width; right of it you "
       "see the untouched picture. 1 is the whole frame, 0 none of it."},
      {"inputSignal",
       "The signal the timeline hands the effect: video (Rec.709, gamma 2.2), a camera log in its wide "
       "gamut, or HDR PQ or HLG. The two stop views decode it to light and count stops from its own "
       "middle grey; the other views read its code values as delivered. See <a href=\"#log-hdr\">Log and "
       "HDR timelines</a>."},
      {"resetAll",
       "Puts every control of VeyraScope back to its default, including the calibration below, and "
       "switches the scope on in the false colour view. It leaves <b>5. Input Signal</b> as it is: that "
       "describes the timeline, not how you like the scope set."},
      {"calibGroup", "the thresholds the views measure against."},
      {"highClipIRE",
       "Where highlights count as clipped, as a fraction of full scale (0.95 is 95 IRE). Moves the red "
       "band of false colour (and the orange band 5 IRE below it), the highlight zebras, the red histogram "
       "bars and the highlight clip lamp."},
      {"lowClipIRE",
       "Where shadows count as crushed (0.03 is 3 IRE). Moves the purple band of false colour, the shadow "
       "zebras, the blue histogram bars and the shadow clip lamp."},
      {"skinTargetIRE",
       "The exposure you want faces to sit at (0.62 is 62 IRE). The skin-tone check tints skin more than "
       "14 IRE below it cyan-blue and more than 14 IRE above it red."},
      {"gamutLimit",
       "The saturation above which the gamut guard flags a colour in magenta. Lower it to be stricter; "
       "very dark or nearly neutral colours are never flagged."},
  };
  return notes;
}

// Names such as mainGroup, masterActive, splitWipe and resetAll occur in both tables with
// different texts, so main has to pair scopeNotes with the scope's description and barsNotes with
// that of the bars. The texts of aspectPreset and customRatio point at each other, one at the
// ratio below and the other at the menu above, so a change to either control or to their order
// touches both.
const ParameterNotes& barsNotes() {
  // Two texts give sizes as proportions. A corner radius of 14 % is 140 pixels at full rounding on
  // a window whose shorter side is 1000 pixels. A guide line of 1/576 of the frame height on each
  // side is 1.875 pixels each way at 1080 lines, 3.75 in all. If the plug-in's proportions change,
  // these sentences have to change with them.
  static const ParameterNotes notes = {
      {"mainGroup", "the everyday controls."},
      {"toggleMaster", "Switches the bars off and on again, to compare with the full frame."},
      {"masterActive", "The switch the button above flips. Off: the clip passes through untouched."},
      {"aspectPreset",
       "The shape of the picture window, as width to height. Picking a preset also copies its ratio into "
       "the custom ratio below, so switching to Custom starts from the last preset you picked. Anamorphic "
       "(non-square-pixel) footage is framed as it is displayed, corners and guides included."},
      {"customRatio",
       "The window's ratio when the menu above is set to Custom. It can be keyframed, for example to open "
       "up from 2.39:1 to 16:9 over a shot. Ignored with any other preset."},
      {"barOpacity",
       "1 gives solid bars. Lower values make them translucent, so you can judge the framing while still "
       "seeing what lies outside it; 0 hides the bars."},
      {"offsetY",
       "Moves the picture up (positive) or down (negative) behind the fixed window, as a fraction of the "
       "frame height, to reframe a shot. The uncovered edge repeats the last row of pixels."},
      {"offsetX",
       "Moves the picture right (positive) or left (negative) behind the window, as a fraction "
       "of the frame width."},
      {"splitWipe",
       "Shows the bars only left of a vertical line at this fraction of the frame width; right of it you "
       "see the untouched picture."},
      {"resetAll",
       "Puts every control of VeyraBars back to its default: solid black 2.39:1 bars, no "
       "guides, no reframing."},
      {"gateGroup", "the look of the window edge and the bars."},
      {"cornerRound",
       "Rounds the corners of the window like a film gate: 0 is square, 1 the roundest (a radius of 14 % "
       "of the window's shorter side)."},
      {"edgeFeather", "Softens the window edge. Even at 0 the edge keeps a slight anti-aliasing."},
      {"hairlineBorder", "Draws a thin gold line along the window edge, over the bars."},
      {"matteColor",
       "The colour of the bars. Black is the cinema look; a brand colour works for social "
       "media frames."},
      {"guideGroup", "framing guides drawn inside the window only."},
      {"guideOverlay",
       "Which composition guide to draw inside the window. Lines are thin (about 1/576 of the frame "
       "height on each side of the line) and white or amber."},
      {"guideOpacity", "How strongly the guide lines show over the picture."},
  };
  return notes;
}

}  // namespace Tessaro::Manual
