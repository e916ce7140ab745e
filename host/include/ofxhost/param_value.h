// Parameter values and keyframes: what a value at a time is for each parameter type.
//
// Numeric types (integer, double, colour, 2D and 3D) interpolate linearly between keys;
// integer results are rounded to the nearest whole number, halves away from zero.
// Boolean, choice, string and custom values step: the key at or before the time.
// Before the first key every type holds the first key, after the last the last key.
// Without keys the parameter's plain value applies at every time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ofxhost/param_kind.h"

namespace ofxhost {

struct ParamValue {
  std::vector<double> numbers;  // one per dimension; whole numbers for integer-valued types
  std::string text;             // string and custom types

  bool operator==(const ParamValue&) const = default;
};

using Keyframes = std::map<double, ParamValue>;

// The value a parameter holds at `time`.
ParamValue valueAtTime(ParamKind kind, const ParamValue& plain, const Keyframes& keys, double time);

// d(value)/dt per dimension: the slope of the key segment holding `time` (the segment
// to the right at a key), 0 outside the keys or without keys.
std::vector<double> derivativeAtTime(ParamKind kind, const Keyframes& keys, double time);

// The integral of the value from time1 to time2 per dimension (negative if time2 < time1).
std::vector<double> integralOverTime(ParamKind kind, const ParamValue& plain, const Keyframes& keys,
                                     double time1, double time2);

// A parameter's default value as its descriptor's OfxParamPropDefault holds it.
ParamValue zeroValue(ParamKind kind);

}  // namespace ofxhost
