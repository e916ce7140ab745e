// The suites the host offers, one static table of C functions each.
#pragma once

#include "ofxImageEffect.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxProgress.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"

namespace ofxhost::suites {

const OfxPropertySuiteV1* property();
const OfxImageEffectSuiteV1* imageEffect();
const OfxParameterSuiteV1* parameter();
const OfxMemorySuiteV1* memory();
const OfxMultiThreadSuiteV1* multiThread();
// V2 begins with V1's member, so it also answers V1 requests.
const OfxMessageSuiteV2* message();
const OfxProgressSuiteV1* progressV1();
const OfxProgressSuiteV2* progressV2();
const OfxTimeLineSuiteV1* timeLine();

}  // namespace ofxhost::suites
