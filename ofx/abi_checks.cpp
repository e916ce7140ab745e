// Compile-time checks of the OFX C ABI: sizes and member offsets that a host relies on.
// Compiled into every plug-in and host build, natively and for Win64, so a layout slip
// fails the build instead of crashing inside someone's host.
#include <cstddef>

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

namespace {

// Turns a member's 1-based position into its byte offset in a table made only of 8-byte pointers:
// slot(1) is 0, slot(4) is 24. Positions start at 1, since 0 would wrap to a huge unsigned value.
// OfxPlugin mixes ints with pointers, so its offsets are written out instead.
constexpr std::size_t slot(int member) { return 8 * static_cast<std::size_t>(member - 1); }

static_assert(sizeof(OfxStatus) == 4);
static_assert(sizeof(OfxTime) == 8);
// Handles are pointers, so these hold only in a 64-bit build; a 32-bit one stops here.
static_assert(sizeof(OfxPropertySetHandle) == 8 && sizeof(OfxImageEffectHandle) == 8);
static_assert(sizeof(OfxParamHandle) == 8 && sizeof(OfxMutexHandle) == 8 && sizeof(OfxInteractHandle) == 8);

static_assert(sizeof(OfxPointI) == 8 && sizeof(OfxPointD) == 16);
static_assert(sizeof(OfxRangeI) == 8 && sizeof(OfxRangeD) == 16);
static_assert(sizeof(OfxRectI) == 16 && sizeof(OfxRectD) == 32);
// Size alone would not notice two members of the same type changing places, so the order is pinned
// by offset as well.
static_assert(offsetof(OfxRectI, x1) == 0 && offsetof(OfxRectI, y1) == 4);
static_assert(offsetof(OfxRectI, x2) == 8 && offsetof(OfxRectI, y2) == 12);
static_assert(offsetof(OfxRectD, y2) == 24);
static_assert(sizeof(OfxRGBAColourB) == 4 && sizeof(OfxRGBAColourS) == 8);
static_assert(sizeof(OfxRGBAColourF) == 16 && sizeof(OfxRGBAColourD) == 32);
// Three components with no padding: 3 x 1 and 3 x 2 bytes here, 3 x 4 and 3 x 8 below. Pixels in
// an array therefore follow each other without gaps.
static_assert(sizeof(OfxRGBColourB) == 3 && sizeof(OfxRGBColourS) == 6);
static_assert(sizeof(OfxRGBColourF) == 12 && sizeof(OfxRGBColourD) == 24);
static_assert(sizeof(OfxBytes) == 16 && offsetof(OfxBytes, length) == 8);

static_assert(sizeof(OfxHost) == 16);
static_assert(offsetof(OfxHost, host) == 0 && offsetof(OfxHost, fetchSuite) == 8);

static_assert(sizeof(OfxPlugin) == 48);
static_assert(offsetof(OfxPlugin, pluginApi) == 0);
// The int ends at 12, and four bytes of padding bring the next pointer to 16. The two version
// numbers at 24 and 28 fill eight bytes together, so setHost follows at 32 without padding.
static_assert(offsetof(OfxPlugin, apiVersion) == 8);
static_assert(offsetof(OfxPlugin, pluginIdentifier) == 16);
static_assert(offsetof(OfxPlugin, pluginVersionMajor) == 24);
static_assert(offsetof(OfxPlugin, pluginVersionMinor) == 28);
static_assert(offsetof(OfxPlugin, setHost) == 32);
static_assert(offsetof(OfxPlugin, mainEntry) == 40);

// 144 bytes are 18 pointers. The total catches an added or dropped member, the offsets below catch
// a listed one that moved; propGetDimension, at 136, is the last.
static_assert(sizeof(OfxPropertySuiteV1) == 144);
static_assert(offsetof(OfxPropertySuiteV1, propSetPointer) == slot(1));
static_assert(offsetof(OfxPropertySuiteV1, propSetInt) == slot(4));
static_assert(offsetof(OfxPropertySuiteV1, propSetIntN) == slot(8));
static_assert(offsetof(OfxPropertySuiteV1, propGetPointer) == slot(9));
static_assert(offsetof(OfxPropertySuiteV1, propGetString) == slot(10));
static_assert(offsetof(OfxPropertySuiteV1, propGetIntN) == slot(16));
static_assert(offsetof(OfxPropertySuiteV1, propReset) == slot(17));
static_assert(offsetof(OfxPropertySuiteV1, propGetDimension) == slot(18));

// 13 pointers, the last at byte 96.
static_assert(sizeof(OfxImageEffectSuiteV1) == 104);
static_assert(offsetof(OfxImageEffectSuiteV1, getPropertySet) == slot(1));
static_assert(offsetof(OfxImageEffectSuiteV1, clipDefine) == slot(3));
static_assert(offsetof(OfxImageEffectSuiteV1, clipGetImage) == slot(6));
static_assert(offsetof(OfxImageEffectSuiteV1, clipReleaseImage) == slot(7));
static_assert(offsetof(OfxImageEffectSuiteV1, abort) == slot(9));
static_assert(offsetof(OfxImageEffectSuiteV1, imageMemoryUnlock) == slot(13));

static_assert(sizeof(OfxParameterSuiteV1) == 144);
static_assert(offsetof(OfxParameterSuiteV1, paramDefine) == slot(1));
// Callers reach a suite function by its offset, so a shifted member would still compile and then
// call a different function.
static_assert(offsetof(OfxParameterSuiteV1, paramGetValue) == slot(5));
static_assert(offsetof(OfxParameterSuiteV1, paramGetValueAtTime) == slot(6));
static_assert(offsetof(OfxParameterSuiteV1, paramSetValue) == slot(9));
static_assert(offsetof(OfxParameterSuiteV1, paramSetValueAtTime) == slot(10));
static_assert(offsetof(OfxParameterSuiteV1, paramGetKeyIndex) == slot(13));
static_assert(offsetof(OfxParameterSuiteV1, paramEditEnd) == slot(18));

static_assert(sizeof(OfxMemorySuiteV1) == 16);
// Nine pointers, with mutexTryLock last at byte 64.
static_assert(sizeof(OfxMultiThreadSuiteV1) == 72);
static_assert(offsetof(OfxMultiThreadSuiteV1, multiThreadNumCPUs) == slot(2));
static_assert(offsetof(OfxMultiThreadSuiteV1, multiThreadIsSpawnedThread) == slot(4));
static_assert(offsetof(OfxMultiThreadSuiteV1, mutexUnLock) == slot(8));
static_assert(offsetof(OfxMultiThreadSuiteV1, mutexTryLock) == slot(9));

static_assert(sizeof(OfxMessageSuiteV1) == 8 && sizeof(OfxMessageSuiteV2) == 24);
// Offset 8 leaves room for one pointer ahead of it, which is the whole size of the V1 suite.
static_assert(offsetof(OfxMessageSuiteV2, setPersistentMessage) == slot(2));
// Both versions hold 24 bytes, so size cannot tell them apart; the version number passed to
// fetchSuite has to.
static_assert(sizeof(OfxProgressSuiteV1) == 24 && sizeof(OfxProgressSuiteV2) == 24);
static_assert(sizeof(OfxTimeLineSuiteV1) == 24);
static_assert(sizeof(OfxInteractSuiteV1) == 24);

// Status codes cross between separately built binaries as plain ints, so their values are as fixed
// as the layouts.
static_assert(kOfxStatOK == 0 && kOfxStatFailed == 1 && kOfxStatErrMissingHostFeature == 4);
static_assert(kOfxStatErrMemory == 8 && kOfxStatErrBadHandle == 9 && kOfxStatErrValue == 11);
static_assert(kOfxStatReplyDefault == 14 && kOfxStatErrImageFormat == 1000);
static_assert(kOfxImageEffectPluginApiVersion == 1);

}  // namespace
