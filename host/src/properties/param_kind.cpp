// Parameter type strings and value shapes.
#include "ofxhost/param_kind.h"

#include <array>
#include <utility>

#include "ofxParam.h"

namespace ofxhost {

namespace {

// Describes parameter kinds through one table, which ties each kind to its API type string, a
// short name and a number of values. Lookups go through that table in both directions, from type
// string to kind and from kind to its row. The predicates further down sort kinds into overlapping
// groups by explicit lists, so a new kind needs a row here and a look at each list.
struct KindInfo {
  ParamKind kind;
  const char* type;
  const char* name;
  int dimension;
};

// The dimension is the number of values a parameter holds: 4 for RGBA, and 0 for groups, pages and
// push buttons, which hold none. The array's size follows from its rows.
constexpr std::array kKinds = {
    KindInfo{ParamKind::Integer, kOfxParamTypeInteger, "integer", 1},
    KindInfo{ParamKind::Integer2D, kOfxParamTypeInteger2D, "integer2D", 2},
    KindInfo{ParamKind::Integer3D, kOfxParamTypeInteger3D, "integer3D", 3},
    KindInfo{ParamKind::Double, kOfxParamTypeDouble, "double", 1},
    KindInfo{ParamKind::Double2D, kOfxParamTypeDouble2D, "double2D", 2},
    KindInfo{ParamKind::Double3D, kOfxParamTypeDouble3D, "double3D", 3},
    KindInfo{ParamKind::RGB, kOfxParamTypeRGB, "rgb", 3},
    KindInfo{ParamKind::RGBA, kOfxParamTypeRGBA, "rgba", 4},
    KindInfo{ParamKind::Boolean, kOfxParamTypeBoolean, "boolean", 1},
    KindInfo{ParamKind::Choice, kOfxParamTypeChoice, "choice", 1},
    KindInfo{ParamKind::String, kOfxParamTypeString, "string", 1},
    KindInfo{ParamKind::Custom, kOfxParamTypeCustom, "custom", 1},
    KindInfo{ParamKind::Group, kOfxParamTypeGroup, "group", 0},
    KindInfo{ParamKind::Page, kOfxParamTypePage, "page", 0},
    KindInfo{ParamKind::PushButton, kOfxParamTypePushButton, "pushButton", 0},
};

const KindInfo& info(ParamKind kind) {
  for (const KindInfo& k : kKinds)
    if (k.kind == kind) return k;
  // Reached only for a kind without a row. It then passes for an integer, so callers always get a
  // valid reference.
  return kKinds.front();
}

}  // namespace

// Compares the text, not the pointers, so a string from a plug-in matches. An empty result covers
// unsupported types and unknown ones alike, and isUnsupportedParamType() tells them apart.
std::optional<ParamKind> paramKindFromType(std::string_view type) {
  for (const KindInfo& k : kKinds)
    if (type == k.type) return k.kind;
  return std::nullopt;
}

bool isUnsupportedParamType(std::string_view type) {
  return type == kOfxParamTypeStrChoice || type == kOfxParamTypeBytes || type == kOfxParamTypeParametric;
}

const char* paramTypeString(ParamKind kind) { return info(kind).type; }
const char* paramKindName(ParamKind kind) { return info(kind).name; }
int valueDimension(ParamKind kind) { return info(kind).dimension; }
bool hasValue(ParamKind kind) { return valueDimension(kind) > 0; }

// Boolean and Choice are left out although isIntegerValued() accepts them: their integers stand
// for a state or an entry, not a quantity.
bool isNumeric(ParamKind kind) {
  switch (kind) {
    case ParamKind::Integer:
    case ParamKind::Integer2D:
    case ParamKind::Integer3D:
    case ParamKind::Double:
    case ParamKind::Double2D:
    case ParamKind::Double3D:
    case ParamKind::RGB:
    case ParamKind::RGBA:
      return true;
    default:
      return false;
  }
}

bool isIntegerValued(ParamKind kind) {
  return kind == ParamKind::Integer || kind == ParamKind::Integer2D || kind == ParamKind::Integer3D ||
         kind == ParamKind::Boolean || kind == ParamKind::Choice;
}

bool isStringValued(ParamKind kind) { return kind == ParamKind::String || kind == ParamKind::Custom; }

// RGB and RGBA are not included here, though they are numeric. Code that handles every non-integer
// number must also ask isColour().
bool isDoubleKind(ParamKind kind) {
  return kind == ParamKind::Double || kind == ParamKind::Double2D || kind == ParamKind::Double3D;
}

bool isColour(ParamKind kind) { return kind == ParamKind::RGB || kind == ParamKind::RGBA; }

bool interpolates(ParamKind kind) { return isNumeric(kind); }

}  // namespace ofxhost
