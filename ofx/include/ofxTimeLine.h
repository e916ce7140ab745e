/* ofxTimeLine.h: the host's time line. */
#ifndef _ofxTimeLine_h_
#define _ofxTimeLine_h_

#include "ofxCore.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Names the time line suite and declares its table of host functions, which deliver times through
   pointers and their outcome as an OfxStatus. */
#define kOfxTimeLineSuite "OfxTimeLineSuite"

typedef struct OfxTimeLineSuiteV1 {
  OfxStatus (*getTime)(void* instance, double* time);
  OfxStatus (*gotoTime)(void* instance, double time);
  OfxStatus (*getTimeBounds)(void* instance, double* firstTime, double* lastTime);
} OfxTimeLineSuiteV1;

#ifdef __cplusplus
}
#endif

#endif
