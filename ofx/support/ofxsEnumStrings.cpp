// Tables of enumerator and OFX string, and the look-ups over them.
#include "ofxsEnumStrings.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace OFX {
namespace {

// Translates between the layer's enumerators and the OFX strings exchanged with the host. Constant
// arrays of pairs hold the correspondence, and two linear searches, toString and fromString, read
// them in either direction. The public functions further down pick a table and decide what a miss
// means: a fallback string when writing, and a catch-all enumerator, an empty optional or an
// exception when reading. N must equal the number of rows, since a spare entry would hold a null
// text that fromString would then compare with.
template <class Enum, std::size_t N>
using Table = std::array<std::pair<Enum, const char*>, N>;

// Returns the text of the first row whose enumerator matches. The pointers come from constexpr
// tables, so they stay valid for the whole run and callers need not copy or free them.
template <class Enum, std::size_t N>
const char* toString(const Table<Enum, N>& table, Enum value, const char* fallback) {
  for (const auto& [enumerator, text] : table) {
    if (enumerator == value) return text;
  }
  return fallback;
}

// The comparison is by content, exact and case-sensitive. If two rows shared a text, the earlier
// one would win.
template <class Enum, std::size_t N>
std::optional<Enum> fromString(const Table<Enum, N>& table, const std::string& text) {
  for (const auto& [enumerator, name] : table) {
    if (text == name) return enumerator;
  }
  return std::nullopt;
}

// eContextNone has no row, so it is written as the fallback and no string is ever read as it.
constexpr Table<ContextEnum, 6> kContexts{{
    {eContextGenerator, kOfxImageEffectContextGenerator},
    {eContextFilter, kOfxImageEffectContextFilter},
    {eContextTransition, kOfxImageEffectContextTransition},
    {eContextPaint, kOfxImageEffectContextPaint},
    {eContextGeneral, kOfxImageEffectContextGeneral},
    {eContextRetimer, kOfxImageEffectContextRetimer},
}};

// eBitDepthCustom is left out because it stands for any string not listed. The trip is therefore
// not symmetric: an unlisted depth reads as eBitDepthCustom, and writing that back gives
// kOfxBitDepthNone.
constexpr Table<BitDepthEnum, 5> kBitDepths{{
    {eBitDepthNone, kOfxBitDepthNone},
    {eBitDepthUByte, kOfxBitDepthByte},
    {eBitDepthUShort, kOfxBitDepthShort},
    {eBitDepthHalf, kOfxBitDepthHalf},
    {eBitDepthFloat, kOfxBitDepthFloat},
}};

// ePixelComponentCustom has no row, for the same reason as the custom depth.
constexpr Table<PixelComponentEnum, 4> kComponents{{
    {ePixelComponentNone, kOfxImageComponentNone},
    {ePixelComponentRGBA, kOfxImageComponentRGBA},
    {ePixelComponentRGB, kOfxImageComponentRGB},
    {ePixelComponentAlpha, kOfxImageComponentAlpha},
}};

// Used for writing only; reading goes through the shorter table below.
constexpr Table<FieldEnum, 6> kFields{{
    {eFieldNone, kOfxImageFieldNone},
    {eFieldBoth, kOfxImageFieldBoth},
    {eFieldLower, kOfxImageFieldLower},
    {eFieldUpper, kOfxImageFieldUpper},
    {eFieldSingle, kOfxImageFieldSingle},
    {eFieldDoubled, kOfxImageFieldDoubled},
}};

// Only these field values are read back from the host.
constexpr Table<FieldEnum, 4> kReadableFields{{
    {eFieldNone, kOfxImageFieldNone},
    {eFieldBoth, kOfxImageFieldBoth},
    {eFieldLower, kOfxImageFieldLower},
    {eFieldUpper, kOfxImageFieldUpper},
}};

// These reuse field strings under another enumeration: kOfxImageFieldSingle is eFieldExtractSingle
// here but eFieldSingle in kFields.
constexpr Table<FieldExtractionEnum, 3> kFieldExtractions{{
    {eFieldExtractBoth, kOfxImageFieldBoth},
    {eFieldExtractSingle, kOfxImageFieldSingle},
    {eFieldExtractDoubled, kOfxImageFieldDoubled},
}};

constexpr Table<RenderSafetyEnum, 3> kRenderSafeties{{
    {eRenderUnsafe, kOfxImageEffectRenderUnsafe},
    {eRenderInstanceSafe, kOfxImageEffectRenderInstanceSafe},
    {eRenderFullySafe, kOfxImageEffectRenderFullySafe},
}};

constexpr Table<PreMultiplicationEnum, 3> kPreMultiplications{{
    {eImageOpaque, kOfxImageOpaque},
    {eImagePreMultiplied, kOfxImagePreMultiplied},
    {eImageUnPreMultiplied, kOfxImageUnPreMultiplied},
}};

constexpr Table<InstanceChangeReason, 3> kChangeReasons{{
    {eChangeUserEdit, kOfxChangeUserEdited},
    {eChangePluginEdit, kOfxChangePluginEdited},
    {eChangeTime, kOfxChangeTime},
}};

// Searched by string only; nothing here turns an origin back into text.
constexpr Table<NativeOriginEnum, 3> kNativeOrigins{{
    {eNativeOriginBottomLeft, kOfxHostNativeOriginBottomLeft},
    {eNativeOriginTopLeft, kOfxHostNativeOriginTopLeft},
    {eNativeOriginCenter, kOfxHostNativeOriginCenter},
}};

// eDummyParam has no row because it is the answer for a type string that is not listed. A new
// parameter type needs a row here and a larger count, or it will be read as eDummyParam.
constexpr Table<ParamTypeEnum, 17> kParamTypes{{
    {eStringParam, kOfxParamTypeString},
    {eIntParam, kOfxParamTypeInteger},
    {eInt2DParam, kOfxParamTypeInteger2D},
    {eInt3DParam, kOfxParamTypeInteger3D},
    {eDoubleParam, kOfxParamTypeDouble},
    {eDouble2DParam, kOfxParamTypeDouble2D},
    {eDouble3DParam, kOfxParamTypeDouble3D},
    {eRGBParam, kOfxParamTypeRGB},
    {eRGBAParam, kOfxParamTypeRGBA},
    {eBooleanParam, kOfxParamTypeBoolean},
    {eChoiceParam, kOfxParamTypeChoice},
    {eStrChoiceParam, kOfxParamTypeStrChoice},
    {eCustomParam, kOfxParamTypeCustom},
    {eGroupParam, kOfxParamTypeGroup},
    {ePageParam, kOfxParamTypePage},
    {ePushButtonParam, kOfxParamTypePushButton},
    {eParametricParam, kOfxParamTypeParametric},
}};

constexpr Table<CacheInvalidationEnum, 3> kCacheInvalidations{{
    {eCacheInvalidateValueChange, kOfxParamInvalidateValueChange},
    {eCacheInvalidateValueChangeToEnd, kOfxParamInvalidateValueChangeToEnd},
    {eCacheInvalidateValueAll, kOfxParamInvalidateAll},
}};

// This table and the two after it are only searched by enumerator, so their strings are written
// and never read back here.
constexpr Table<DoubleTypeEnum, 11> kDoubleTypes{{
    {eDoubleTypePlain, kOfxParamDoubleTypePlain},
    {eDoubleTypeAngle, kOfxParamDoubleTypeAngle},
    {eDoubleTypeScale, kOfxParamDoubleTypeScale},
    {eDoubleTypeTime, kOfxParamDoubleTypeTime},
    {eDoubleTypeAbsoluteTime, kOfxParamDoubleTypeAbsoluteTime},
    {eDoubleTypeX, kOfxParamDoubleTypeX},
    {eDoubleTypeXAbsolute, kOfxParamDoubleTypeXAbsolute},
    {eDoubleTypeY, kOfxParamDoubleTypeY},
    {eDoubleTypeYAbsolute, kOfxParamDoubleTypeYAbsolute},
    {eDoubleTypeXY, kOfxParamDoubleTypeXY},
    {eDoubleTypeXYAbsolute, kOfxParamDoubleTypeXYAbsolute},
}};

constexpr Table<DefaultCoordinateSystemEnum, 2> kCoordinateSystems{{
    {eCoordinatesCanonical, kOfxParamCoordinatesCanonical},
    {eCoordinatesNormalised, kOfxParamCoordinatesNormalised},
}};

constexpr Table<Message::MessageTypeEnum, 6> kMessageTypes{{
    {Message::eMessageFatal, kOfxMessageFatal},
    {Message::eMessageError, kOfxMessageError},
    {Message::eMessageMessage, kOfxMessageMessage},
    {Message::eMessageWarning, kOfxMessageWarning},
    {Message::eMessageLog, kOfxMessageLog},
    {Message::eMessageQuestion, kOfxMessageQuestion},
}};

// Being noreturn lets the callers end with this call instead of a return value. For the text Foo,
// a context look-up reports: unknown context 'Foo'.
[[noreturn]] void throwUnknown(const char* what, const std::string& text) {
  throw std::invalid_argument(std::string("unknown ") + what + " '" + text + "'");
}

}  // namespace

const char* mapContextEnumToString(ContextEnum context) { return toString(kContexts, context, ""); }

// There is no catch-all context to fall back on, so a miss becomes an exception.
ContextEnum mapToContextEnum(const std::string& text) {
  if (auto context = fromString(kContexts, text)) return *context;
  throwUnknown("context", text);
}

const char* mapBitDepthEnumToString(BitDepthEnum depth) {
  return toString(kBitDepths, depth, kOfxBitDepthNone);
}

// value_or turns a miss into eBitDepthCustom, so callers must handle that value rather than expect
// an exception.
BitDepthEnum mapStrToBitDepthEnum(const std::string& text) {
  return fromString(kBitDepths, text).value_or(eBitDepthCustom);
}

const char* mapPixelComponentEnumToString(PixelComponentEnum component) {
  return toString(kComponents, component, kOfxImageComponentNone);
}

PixelComponentEnum mapStrToPixelComponentEnum(const std::string& text) {
  return fromString(kComponents, text).value_or(ePixelComponentCustom);
}

// The default branch covers both ePixelComponentNone and ePixelComponentCustom.
int pixelComponentCount(PixelComponentEnum component) {
  switch (component) {
    case ePixelComponentRGBA:
      return 4;
    case ePixelComponentRGB:
      return 3;
    case ePixelComponentAlpha:
      return 1;
    default:
      return 0;
  }
}

const char* mapFieldEnumToString(FieldEnum field) { return toString(kFields, field, kOfxImageFieldNone); }

// kOfxImageFieldSingle gives an empty optional here, although mapFieldEnumToString can produce it.
std::optional<FieldEnum> mapStrToFieldEnum(const std::string& text) {
  return fromString(kReadableFields, text);
}

// The table lists all three enumerators, so the fallback is reached only by a value cast from
// outside the enumeration.
const char* mapFieldExtractionEnumToString(FieldExtractionEnum extraction) {
  return toString(kFieldExtractions, extraction, kOfxImageFieldDoubled);
}

// As above, the fallback serves only out-of-range values; it is the middle level, neither unsafe
// nor fully safe.
const char* mapRenderSafetyEnumToString(RenderSafetyEnum safety) {
  return toString(kRenderSafeties, safety, kOfxImageEffectRenderInstanceSafe);
}

const char* mapPreMultiplicationEnumToString(PreMultiplicationEnum premultiplication) {
  return toString(kPreMultiplications, premultiplication, kOfxImageOpaque);
}

// Throws on a miss because the enumeration has no member for an unknown state, and picking one
// would misstate how colour relates to alpha.
PreMultiplicationEnum mapStrToPreMultiplicationEnum(const std::string& text) {
  if (auto premultiplication = fromString(kPreMultiplications, text)) return *premultiplication;
  throwUnknown("premultiplication", text);
}

const char* mapInstanceChangedReasonToString(InstanceChangeReason reason) {
  return toString(kChangeReasons, reason, kOfxChangeUserEdited);
}

InstanceChangeReason mapToInstanceChangedReason(const std::string& text) {
  if (auto reason = fromString(kChangeReasons, text)) return *reason;
  throwUnknown("change reason", text);
}

// The empty optional leaves the choice of a default origin to the caller.
std::optional<NativeOriginEnum> mapStrToNativeOriginEnum(const std::string& text) {
  return fromString(kNativeOrigins, text);
}

const char* mapParamTypeEnumToString(ParamTypeEnum type) { return toString(kParamTypes, type, ""); }

ParamTypeEnum mapStrToParamTypeEnum(const std::string& text) {
  return fromString(kParamTypes, text).value_or(eDummyParam);
}

// A value without a row is written as the plain value-change invalidation.
const char* mapCacheInvalidationEnumToString(CacheInvalidationEnum invalidation) {
  return toString(kCacheInvalidations, invalidation, kOfxParamInvalidateValueChange);
}

const char* mapDoubleTypeEnumToString(DoubleTypeEnum type) {
  return toString(kDoubleTypes, type, kOfxParamDoubleTypePlain);
}

const char* mapDefaultCoordinateSystemEnumToString(DefaultCoordinateSystemEnum system) {
  return toString(kCoordinateSystems, system, kOfxParamCoordinatesCanonical);
}

// A type without a row is written as an ordinary message, not as an error.
const char* mapMessageTypeEnumToString(Message::MessageTypeEnum type) {
  return toString(kMessageTypes, type, kOfxMessageMessage);
}

}  // namespace OFX
