// The parameter types the host implements, with their value shapes.
#pragma once

#include <optional>
#include <string_view>

namespace ofxhost {

enum class ParamKind {
  Integer,
  Integer2D,
  Integer3D,
  Double,
  Double2D,
  Double3D,
  RGB,
  RGBA,
  Boolean,
  Choice,
  String,
  Custom,
  Group,
  Page,
  PushButton
};

// From the API's type string ("OfxParamTypeDouble"); nullopt for anything the host does
// not implement (including the string-choice, bytes and parametric types).
std::optional<ParamKind> paramKindFromType(std::string_view type);
// True for type strings the API defines but this host does not offer.
bool isUnsupportedParamType(std::string_view type);

const char* paramTypeString(ParamKind kind);
// Short name for listings: "double", "rgb", "pushButton", ...
const char* paramKindName(ParamKind kind);

// Number of values one parameter value holds; 0 for group, page and push button.
int valueDimension(ParamKind kind);
bool hasValue(ParamKind kind);
// Integer, double and colour types (those with ranges).
bool isNumeric(ParamKind kind);
// Values held as whole numbers: the integer types, boolean and choice.
bool isIntegerValued(ParamKind kind);
bool isStringValued(ParamKind kind);
// Double, 2D and 3D doubles (increment, digits and double type apply).
bool isDoubleKind(ParamKind kind);
bool isColour(ParamKind kind);
// Keyframes interpolate linearly (numeric types); the others step.
bool interpolates(ParamKind kind);

}  // namespace ofxhost
