// The mappings between the layer's enumerations and the OFX strings that stand for them.
#pragma once

#include <optional>
#include <string>

#include "ofxsCore.h"
#include "ofxsMessage.h"
#include "ofxsParam.h"

namespace OFX {

// Contexts map one to one; an unknown string throws std::invalid_argument.
const char* mapContextEnumToString(ContextEnum context);
ContextEnum mapToContextEnum(const std::string& text);

// Depths and components map one to one; an unknown string maps to the Custom value.
const char* mapBitDepthEnumToString(BitDepthEnum depth);
BitDepthEnum mapStrToBitDepthEnum(const std::string& text);
const char* mapPixelComponentEnumToString(PixelComponentEnum component);
PixelComponentEnum mapStrToPixelComponentEnum(const std::string& text);
// Channels per pixel: RGBA 4, RGB 3, Alpha 1, anything else 0.
int pixelComponentCount(PixelComponentEnum component);

// Fields: every enumerator has a string, but only None, Both, Lower and Upper are read
// back; any other string gives no value and the caller decides.
const char* mapFieldEnumToString(FieldEnum field);
std::optional<FieldEnum> mapStrToFieldEnum(const std::string& text);

const char* mapFieldExtractionEnumToString(FieldExtractionEnum extraction);
const char* mapRenderSafetyEnumToString(RenderSafetyEnum safety);

// Premultiplication and change reasons: an unknown string throws std::invalid_argument.
const char* mapPreMultiplicationEnumToString(PreMultiplicationEnum premultiplication);
PreMultiplicationEnum mapStrToPreMultiplicationEnum(const std::string& text);
const char* mapInstanceChangedReasonToString(InstanceChangeReason reason);
InstanceChangeReason mapToInstanceChangedReason(const std::string& text);

// Native origin: an unknown or empty string gives no value.
std::optional<NativeOriginEnum> mapStrToNativeOriginEnum(const std::string& text);

// Parameter types: eDummyParam has no string (""), and an unknown string maps to it.
const char* mapParamTypeEnumToString(ParamTypeEnum type);
ParamTypeEnum mapStrToParamTypeEnum(const std::string& text);

const char* mapCacheInvalidationEnumToString(CacheInvalidationEnum invalidation);
const char* mapDoubleTypeEnumToString(DoubleTypeEnum type);
const char* mapDefaultCoordinateSystemEnumToString(DefaultCoordinateSystemEnum system);
const char* mapMessageTypeEnumToString(Message::MessageTypeEnum type);

}  // namespace OFX
