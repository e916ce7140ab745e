// Converting normalised defaults of spatial double parameters to canonical coordinates.
#include "properties/spatial_defaults.h"

#include <string_view>

#include "ofxParam.h"

namespace ofxhost {

namespace {

enum class Axis { X, Y };

// What one value of a spatial parameter measures along an axis.
struct SpatialValue {
  Axis axis = Axis::X;
  bool position = false;  // a position moves by the project offset, a size does not
};

// The spatial double types and the parameter they apply to; each value in order.
struct SpatialType {
  std::string_view doubleType;
  ParamKind kind;
  int values;
  SpatialValue value[2];
};

constexpr SpatialType kSpatialTypes[] = {
    {kOfxParamDoubleTypeX, ParamKind::Double, 1, {{Axis::X, false}, {}}},
    {kOfxParamDoubleTypeXAbsolute, ParamKind::Double, 1, {{Axis::X, true}, {}}},
    {kOfxParamDoubleTypeY, ParamKind::Double, 1, {{Axis::Y, false}, {}}},
    {kOfxParamDoubleTypeYAbsolute, ParamKind::Double, 1, {{Axis::Y, true}, {}}},
    {kOfxParamDoubleTypeXY, ParamKind::Double2D, 2, {{Axis::X, false}, {Axis::Y, false}}},
    {kOfxParamDoubleTypeXYAbsolute, ParamKind::Double2D, 2, {{Axis::X, true}, {Axis::Y, true}}},
};

// The spatial type of a parameter, or nullptr; a type on a parameter it does not apply to
// (XY on a 1D double) is not spatial.
const SpatialType* spatialTypeOf(const PropertySet& props, ParamKind kind) {
  if (!isDoubleKind(kind) || !props.has(kOfxParamPropDoubleType)) return nullptr;
  const std::string doubleType = props.getString(kOfxParamPropDoubleType);
  for (const SpatialType& type : kSpatialTypes)
    if (type.kind == kind && type.doubleType == doubleType) return &type;
  return nullptr;
}

}  // namespace

bool isSpatialDouble(const PropertySet& props, ParamKind kind) {
  return spatialTypeOf(props, kind) != nullptr;
}

bool hasNormalisedDefault(const PropertySet& props, ParamKind kind) {
  return spatialTypeOf(props, kind) && props.has(kOfxParamPropDefaultCoordinateSystem) &&
         props.getString(kOfxParamPropDefaultCoordinateSystem) == kOfxParamCoordinatesNormalised;
}

ParamValue instanceDefault(const PropertySet& props, ParamKind kind, const ParamValue& declared,
                           const HostSettings& settings) {
  if (!hasNormalisedDefault(props, kind)) return declared;
  const SpatialType& type = *spatialTypeOf(props, kind);
  const OfxPointD size = settings.projectSizeUsed();
  ParamValue value = declared;
  for (int i = 0; i < type.values && i < static_cast<int>(value.numbers.size()); ++i) {
    const SpatialValue& v = type.value[i];
    const bool x = v.axis == Axis::X;
    value.numbers[i] = value.numbers[i] * (x ? size.x : size.y) +
                       (v.position ? (x ? settings.projectOffset.x : settings.projectOffset.y) : 0.0);
  }
  return value;
}

}  // namespace ofxhost
