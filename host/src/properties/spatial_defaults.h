// Defaults of spatial double parameters declared in normalised coordinates. A spatial double
// (double types X, XAbsolute, Y, YAbsolute on a double; XY, XYAbsolute on a 2D double) holds
// canonical values, but may declare its default as fractions of the project
// (OfxParamPropDefaultCoordinateSystem normalised): 0.5, 0.5 is the middle of the project's
// pictures. The host converts such a default for each instance, from the project it gives
// that instance: a size is the fraction times the project size, a position the same plus the
// project offset. Every other default is used as declared.
#pragma once

#include "ofxhost/param_value.h"
#include "ofxhost/property_set.h"
#include "ofxhost/settings.h"

namespace ofxhost {

// Whether the parameter is a spatial double (a double type that applies to its kind).
bool isSpatialDouble(const PropertySet& props, ParamKind kind);
// Whether the parameter is a spatial double whose default is declared normalised.
bool hasNormalisedDefault(const PropertySet& props, ParamKind kind);

// The value an instance of the parameter starts at, from its declared default: converted to
// canonical coordinates for the host's project when it has a normalised default.
ParamValue instanceDefault(const PropertySet& props, ParamKind kind, const ParamValue& declared,
                           const HostSettings& settings);

}  // namespace ofxhost
