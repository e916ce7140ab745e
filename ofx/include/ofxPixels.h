/* ofxPixels.h: pixel structs of the standard depths and layouts. */
#ifndef _ofxPixels_h_
#define _ofxPixels_h_

#ifdef __cplusplus
extern "C" {
#endif

/* Members lie in memory order, red first, so a row of pixels can be addressed as an array of these
   structs. */
typedef struct OfxRGBAColourB {
  unsigned char r, g, b, a;
} OfxRGBAColourB;

typedef struct OfxRGBAColourS {
  unsigned short r, g, b, a;
} OfxRGBAColourS;

typedef struct OfxRGBAColourF {
  float r, g, b, a;
} OfxRGBAColourF;

typedef struct OfxRGBAColourD {
  double r, g, b, a;
} OfxRGBAColourD;

typedef struct OfxRGBColourB {
  unsigned char r, g, b;
} OfxRGBColourB;

/* Three shorts without padding: 6 bytes per pixel, so neighbouring pixels aren't 4-byte aligned. */
typedef struct OfxRGBColourS {
  unsigned short r, g, b;
} OfxRGBColourS;

typedef struct OfxRGBColourF {
  float r, g, b;
} OfxRGBColourF;

typedef struct OfxRGBColourD {
  double r, g, b;
} OfxRGBColourD;

#ifdef __cplusplus
}
#endif

#endif
