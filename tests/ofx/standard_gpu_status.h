/* standard_gpu_status.h: the GPU and GL render status codes defined as the standard's GPU
 * header defines them, token for token and with the same spacing between tokens, for the check
 * that the project's headers define the same macros alike (gpu_status_macros_check.c). */
#ifndef TESSARO_TEST_STANDARD_GPU_STATUS_H
#define TESSARO_TEST_STANDARD_GPU_STATUS_H

/* clang-format off */
#define kOfxStatGPUOutOfMemory  ((int) 1001)
#define kOfxStatGLOutOfMemory  ((int) 1001)
#define kOfxStatGPURenderFailed ((int) 1002)
#define kOfxStatGLRenderFailed ((int) 1002)
/* clang-format on */

#endif
