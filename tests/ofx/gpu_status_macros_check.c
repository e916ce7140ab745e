/* The project's OFX headers followed by the standard's spelling of the GPU status codes, as a
 * plug-in that includes both sets of headers sees them. A macro defined again with other tokens
 * or other spacing between them is a redefinition, which -Werror makes an error; the test
 * compiles this file as C and as C++ and passes when nothing is reported. */
#include "ofxCore.h"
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
#include "standard_gpu_status.h"

/* The codes keep their values whichever definition the compiler took. */
typedef char gpu_status_codes_agree[(kOfxStatGPUOutOfMemory == 1001 && kOfxStatGLOutOfMemory == 1001 &&
                                     kOfxStatGPURenderFailed == 1002 && kOfxStatGLRenderFailed == 1002)
                                        ? 1
                                        : -1];
