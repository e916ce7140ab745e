/* ofxProgress.h: progress reporting, V1 and V2 (different first members, not a prefix). */
#ifndef _ofxProgress_h_
#define _ofxProgress_h_

#include "ofxCore.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Names the progress suite and declares two layouts for its table of host functions, each
   reporting its outcome as an OfxStatus. */
#define kOfxProgressSuite "OfxProgressSuite"

typedef struct OfxProgressSuiteV1 {
  OfxStatus (*progressStart)(void* effectInstance, const char* label);
  OfxStatus (*progressUpdate)(void* effectInstance, double progress);
  OfxStatus (*progressEnd)(void* effectInstance);
} OfxProgressSuiteV1;

/* progressStart takes a third argument here, so a table obtained as one version must not be called
   through the other type. */
typedef struct OfxProgressSuiteV2 {
  OfxStatus (*progressStart)(void* effectInstance, const char* message, const char* messageId);
  OfxStatus (*progressUpdate)(void* effectInstance, double progress);
  OfxStatus (*progressEnd)(void* effectInstance);
} OfxProgressSuiteV2;

#ifdef __cplusplus
}
#endif

#endif
