/* opencl_call_counts.h: what the counting OpenCL library (host/opencl_counter) counts of the
 * OpenCL calls that pass through it, and the two functions by which the host starts it and
 * reads it. Plain C, shared by the library and the host that loads it. */
#ifndef TESSARO_OPENCL_CALL_COUNTS_H
#define TESSARO_OPENCL_CALL_COUNTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TessaroOpenCLCallCounts {
  uint64_t calls;           /* of every entry point: none means the effect went past the counter */
  uint64_t bytesToDevice;   /* writes of buffers and images, maps for writing, host memory copied in */
  uint64_t bytesFromDevice; /* reads of buffers and images, maps for reading */
  uint64_t memObjectsCreated;
  uint64_t memObjectsLive; /* created, and not yet released to zero references */
  uint64_t memBytesLive;   /* the sizes of those (sub-buffers count 0) */
  uint64_t programsLive;
  uint64_t kernelsLive;
  uint64_t kernelsEnqueued;
  uint64_t waits; /* clFinish and clWaitForEvents */
} TessaroOpenCLCallCounts;

/* Points every entry point at the real OpenCL library at `path` (UTF-8), which it loads. 0 on
 * success; otherwise the library is unusable and tessaroOpenCLCounterProblem says why. */
typedef int (*TessaroOpenCLCounterStart)(const char* path);
typedef const char* (*TessaroOpenCLCounterProblem)(void);
typedef void (*TessaroOpenCLCounterRead)(TessaroOpenCLCallCounts* counts);
/* The real library it was started on (UTF-8), or "" before. */
typedef const char* (*TessaroOpenCLCounterForwardsTo)(void);

#define TESSARO_OPENCL_COUNTER_START "tessaroOpenCLCounterStart"
#define TESSARO_OPENCL_COUNTER_PROBLEM "tessaroOpenCLCounterProblem"
#define TESSARO_OPENCL_COUNTER_READ "tessaroOpenCLCounterRead"
#define TESSARO_OPENCL_COUNTER_FORWARDS_TO "tessaroOpenCLCounterForwardsTo"

#ifdef __cplusplus
}
#endif

#endif
