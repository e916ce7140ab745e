/* ofxMessage.h: messages to the user, V1 and its V2 extension (V1 is a prefix of V2). */
#ifndef _ofxMessage_h_
#define _ofxMessage_h_

#include "ofxCore.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares message kinds and two forms of one suite. Both share this name, so the version given to
   fetchSuite decides which struct the returned pointer may be read as. */
#define kOfxMessageSuite "OfxMessageSuite"

#define kOfxMessageFatal "OfxMessageFatal"
#define kOfxMessageError "OfxMessageError"
#define kOfxMessageWarning "OfxMessageWarning"
#define kOfxMessageMessage "OfxMessageMessage"
#define kOfxMessageLog "OfxMessageLog"
/* The answer comes back as the status, kOfxStatReplyYes or kOfxStatReplyNo. */
#define kOfxMessageQuestion "OfxMessageQuestion"

typedef struct OfxMessageSuiteV1 {
  OfxStatus (*message)(void* handle, const char* messageType, const char* messageId, const char* format, ...);
} OfxMessageSuiteV1;

typedef struct OfxMessageSuiteV2 {
  /* Arguments after format follow printf rules, so their types must match it. */
  OfxStatus (*message)(void* handle, const char* messageType, const char* messageId, const char* format, ...);
  OfxStatus (*setPersistentMessage)(void* handle, const char* messageType, const char* messageId,
                                    const char* format, ...);
  OfxStatus (*clearPersistentMessage)(void* handle);
} OfxMessageSuiteV2;

#ifdef __cplusplus
}
#endif

#endif
