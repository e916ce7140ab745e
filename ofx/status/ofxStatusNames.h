// The names of the OFX status codes, in one table that both the C++ support layer and the
// host print from, so a new code is one row here. Header-only: the host takes it without the
// support layer, and each plug-in keeps its copy hidden like the rest of its code.
#pragma once

#include "ofxCore.h"
#include "ofxGPURender.h"
#include "ofxImageEffect.h"

struct OfxStatusName {
  OfxStatus status;
  const char* name;  // as the API spells the constant
};

// Every status code of the API. The GPU codes also have GL spellings with the same values;
// the table names each value once, by its current spelling.
inline constexpr OfxStatusName kOfxStatusNames[] = {
    {kOfxStatOK, "kOfxStatOK"},
    {kOfxStatFailed, "kOfxStatFailed"},
    {kOfxStatErrFatal, "kOfxStatErrFatal"},
    {kOfxStatErrUnknown, "kOfxStatErrUnknown"},
    {kOfxStatErrMissingHostFeature, "kOfxStatErrMissingHostFeature"},
    {kOfxStatErrUnsupported, "kOfxStatErrUnsupported"},
    {kOfxStatErrExists, "kOfxStatErrExists"},
    {kOfxStatErrFormat, "kOfxStatErrFormat"},
    {kOfxStatErrMemory, "kOfxStatErrMemory"},
    {kOfxStatErrBadHandle, "kOfxStatErrBadHandle"},
    {kOfxStatErrBadIndex, "kOfxStatErrBadIndex"},
    {kOfxStatErrValue, "kOfxStatErrValue"},
    {kOfxStatReplyYes, "kOfxStatReplyYes"},
    {kOfxStatReplyNo, "kOfxStatReplyNo"},
    {kOfxStatReplyDefault, "kOfxStatReplyDefault"},
    {kOfxStatErrImageFormat, "kOfxStatErrImageFormat"},
    {kOfxStatGPUOutOfMemory, "kOfxStatGPUOutOfMemory"},
    {kOfxStatGPURenderFailed, "kOfxStatGPURenderFailed"},
};

// The name of a status code ("kOfxStatErrBadHandle"), or "unknown status" for a value the
// API does not define.
inline const char* ofxStatusName(OfxStatus status) {
  for (const OfxStatusName& entry : kOfxStatusNames) {
    if (entry.status == status) return entry.name;
  }
  return "unknown status";
}
