/* ScopeClFrame: the scope's per-frame values as its OpenCL kernels read them, in C that
 * compiles as C++ for the plug-in and as OpenCL C for the kernels (the program embeds this
 * text). A kernel takes it by value. Only int and float fields, so both sides lay it out
 * alike. The values are those of the CPU's ScopeFrame (scope_frame.h). */
#ifndef SCOPE_CL_FRAME_H
#define SCOPE_CL_FRAME_H

#define SCOPE_LEGEND_FALSE_COLOR 0
#define SCOPE_LEGEND_STOP_ZONES 1
#define SCOPE_LEGEND_SIGNAL_STOPS 2

#define SCOPE_SIGNAL_VIDEO 0
#define SCOPE_SIGNAL_SCENE_LOG 1
#define SCOPE_SIGNAL_PQ 2
#define SCOPE_SIGNAL_HLG 3

typedef struct ScopeClFrame {
  int width;
  int height;
  int showsScope; /* the scope shows at all; else the processed picture is the source */
  int mode;       /* 0..6 */
  float opacity;
  float keep;
  int zebraPhase;
  float highClip;
  float lowClip;
  float skinTarget;
  float gamutCeiling;
  float gamutDivisor;
  float falseColorLow;
  float falseColorUpper[9];
  /* The input signal's decoding (SignalDecoder) and the measures at the band edges. */
  int signalKind; /* SCOPE_SIGNAL_* */
  float cut;
  float toeQuadratic;
  float toeSlope;
  float toeOffset;
  float exponentSlope;
  float exponentOffset;
  float subtract;
  float red;
  float green;
  float blue;
  float stopThresholds[8];
  float signalStopThresholds[14];
  int referenceWhite;
  float referenceWhiteStops;
  /* The scale bar and the histogram box, in display rows from the top. */
  int drawScale;
  int legend; /* SCOPE_LEGEND_* */
  int barTop;
  int barBottom;
  int barSide;
  int boxLeft;
  int boxTop;
  int boxWidth;
  int boxHeight;
  /* The way back. */
  int split;
  int active;
  int divider;
} ScopeClFrame;

#endif
