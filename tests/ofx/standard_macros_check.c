/* The project's OFX headers followed by the standard's spelling of the status codes and of the
 * GPU render names, as a plug-in that includes both sets of headers sees them. A macro defined
 * again with other tokens or other spacing between them is a redefinition, which -Werror makes
 * an error; the test compiles this file as C and as C++ and passes when nothing is reported. */
#include "ofxCore.h"
#include "ofxGPURender.h"
#include "ofxImageEffect.h"
#include "ofxInteract.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxPixels.h"
#include "ofxProgress.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"
#include "standard_macro_spellings.h"

/* The codes keep their values whichever definition the compiler took. */
typedef char
    status_codes_agree[(kOfxStatOK == 0 && kOfxStatFailed == 1 && kOfxStatErrFatal == 2 &&
                        kOfxStatErrUnknown == 3 && kOfxStatErrMissingHostFeature == 4 &&
                        kOfxStatErrUnsupported == 5 && kOfxStatErrExists == 6 && kOfxStatErrFormat == 7 &&
                        kOfxStatErrMemory == 8 && kOfxStatErrBadHandle == 9 && kOfxStatErrBadIndex == 10 &&
                        kOfxStatErrValue == 11 && kOfxStatReplyYes == 12 && kOfxStatReplyNo == 13 &&
                        kOfxStatReplyDefault == 14 && kOfxStatErrImageFormat == 1000)
                           ? 1
                           : -1];
typedef char gpu_status_codes_agree[(kOfxStatGPUOutOfMemory == 1001 && kOfxStatGLOutOfMemory == 1001 &&
                                     kOfxStatGPURenderFailed == 1002 && kOfxStatGLRenderFailed == 1002)
                                        ? 1
                                        : -1];
