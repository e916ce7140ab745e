/* standard_macro_spellings.h: macros defined as the standard's headers define them, token for
 * token and with the same spacing between tokens, for the check that the project's headers
 * define the same macros alike (standard_macros_check.c): every status code, and the names of
 * the GPU render extension. */
#ifndef TESSARO_TEST_STANDARD_MACRO_SPELLINGS_H
#define TESSARO_TEST_STANDARD_MACRO_SPELLINGS_H

/* clang-format off */
#define kOfxStatOK 0
#define kOfxStatFailed  ((int)1)
#define kOfxStatErrFatal ((int)2)
#define kOfxStatErrUnknown ((int)3)
#define kOfxStatErrMissingHostFeature ((int) 4)
#define kOfxStatErrUnsupported ((int) 5)
#define kOfxStatErrExists  ((int) 6)
#define kOfxStatErrFormat ((int) 7)
#define kOfxStatErrMemory  ((int) 8)
#define kOfxStatErrBadHandle ((int) 9)
#define kOfxStatErrBadIndex ((int)10)
#define kOfxStatErrValue ((int) 11)
#define kOfxStatReplyYes ((int) 12)
#define kOfxStatReplyNo ((int) 13)
#define kOfxStatReplyDefault ((int) 14)
#define kOfxStatErrImageFormat ((int) 1000)

#define kOfxStatGPUOutOfMemory  ((int) 1001)
#define kOfxStatGLOutOfMemory  ((int) 1001)
#define kOfxStatGPURenderFailed ((int) 1002)
#define kOfxStatGLRenderFailed ((int) 1002)

#define kOfxImageEffectPropOpenCLRenderSupported "OfxImageEffectPropOpenCLRenderSupported"
#define kOfxImageEffectPropOpenCLSupported "OfxImageEffectPropOpenCLSupported"
#define kOfxImageEffectPropOpenCLEnabled "OfxImageEffectPropOpenCLEnabled"
#define kOfxImageEffectPropOpenCLCommandQueue "OfxImageEffectPropOpenCLCommandQueue"
#define kOfxImageEffectPropOpenCLImage "OfxImageEffectPropOpenCLImage"
#define kOfxImageEffectPropCudaRenderSupported "OfxImageEffectPropCudaRenderSupported"
#define kOfxImageEffectPropCudaEnabled "OfxImageEffectPropCudaEnabled"
#define kOfxImageEffectPropCudaStreamSupported "OfxImageEffectPropCudaStreamSupported"
#define kOfxImageEffectPropCudaStream "OfxImageEffectPropCudaStream"
#define kOfxImageEffectPropMetalRenderSupported "OfxImageEffectPropMetalRenderSupported"
#define kOfxImageEffectPropMetalEnabled "OfxImageEffectPropMetalEnabled"
#define kOfxImageEffectPropMetalCommandQueue "OfxImageEffectPropMetalCommandQueue"
#define kOfxImageEffectPropOpenGLRenderSupported "OfxImageEffectPropOpenGLRenderSupported"
#define kOfxImageEffectPropOpenGLEnabled "OfxImageEffectPropOpenGLEnabled"
/* clang-format on */

#endif
