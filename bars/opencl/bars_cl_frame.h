/* BarsClFrame: the bars' per-frame values as their OpenCL kernel reads them, in C that
 * compiles as C++ for the plug-in and as OpenCL C for the kernel (the program embeds this
 * text). The kernel takes it by value. Only int and float fields, so both sides lay it out
 * alike. The values are those of the CPU's FrameGeometry (bars_geometry.h) and GuideFrame
 * (bars_guides.h), and of the way back's PackPlan (transfer.h). */
#ifndef BARS_CL_FRAME_H
#define BARS_CL_FRAME_H

typedef struct BarsClFrame {
  int width;
  int height;
  /* The window, the matte, the border and the reframe (FrameGeometry). */
  float unitsPerColumn;
  float unitsPerRow;
  float cx;
  float cy;
  float opacity;
  float dx;
  float dy;
  int reframing;
  float matte[3];
  float lineWidth;
  int border;
  float cornerRadius;
  float straightX;
  float straightY;
  float halfFeather;
  float featherDivisor;
  /* The guide (GuideFrame); its line width and units are the geometry's. */
  int guideIndex;
  float guideAlpha;
  int guidesEnabled;
  float guideLeft;
  float guideBottom;
  float winWDivisor;
  float winHDivisor;
  float lx;
  float ly;
  float arm;
  float slope;
  float winH;
  float diagonalHalf;
  float safeHalf;
  float safeHalfWidth;
  /* The way back. */
  int split;
  int active;
  int divider;
} BarsClFrame;

#endif
