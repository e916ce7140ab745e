// Keyframe interpolation, derivative and integral of parameter values.
#include "ofxhost/param_value.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ofxhost {

namespace {

// The value between two keys at fraction f of the way, unrounded.
std::vector<double> lerp(const ParamValue& a, const ParamValue& b, double f) {
  std::vector<double> result(a.numbers.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    // When b has fewer components than a, a's own value is the target, so that component stays
    // constant.
    const double to = i < b.numbers.size() ? b.numbers[i] : a.numbers[i];
    result[i] = a.numbers[i] + (to - a.numbers[i]) * f;
  }
  return result;
}

std::vector<double> linearAt(const ParamValue& plain, const Keyframes& keys, double time) {
  if (keys.empty()) return plain.numbers;
  // upper_bound finds the first key strictly later than time, so a time exactly on a key makes
  // that key the earlier one.
  const auto after = keys.upper_bound(time);
  if (after == keys.begin()) return after->second.numbers;
  const auto before = std::prev(after);
  if (after == keys.end() || before->first == time) return before->second.numbers;
  // Time lies strictly between the two keys here, so the divisor is positive; keys at 10 and 20
  // with time 12.5 give 0.25.
  const double f = (time - before->first) / (after->first - before->first);
  return lerp(before->second, after->second, f);
}

}  // namespace

ParamValue valueAtTime(ParamKind kind, const ParamValue& plain, const Keyframes& keys, double time) {
  if (keys.empty()) return plain;
  // Kinds that do not interpolate hold the latest key at or before time; ahead of the first key,
  // the first key's value applies.
  if (!interpolates(kind)) {
    auto after = keys.upper_bound(time);
    if (after == keys.begin()) return after->second;
    return std::prev(after)->second;
  }
  ParamValue result;
  result.numbers = linearAt(plain, keys, time);
  // Rounding comes after interpolation, and std::round takes halves away from zero: 2.5 becomes 3
  // and -2.5 becomes -3.
  if (isIntegerValued(kind))
    for (double& v : result.numbers) v = std::round(v);
  return result;
}

std::vector<double> derivativeAtTime(ParamKind kind, const Keyframes& keys, double time) {
  std::vector<double> result(static_cast<std::size_t>(valueDimension(kind)), 0.0);
  if (keys.size() < 2 || !interpolates(kind)) return result;
  const auto after = keys.upper_bound(time);
  // The curve is flat outside the keys, so the slope stays zero; a time on the last key counts as
  // outside.
  if (after == keys.begin() || after == keys.end()) return result;
  const auto before = std::prev(after);
  const double span = after->first - before->first;
  for (std::size_t i = 0; i < result.size() && i < before->second.numbers.size(); ++i)
    result[i] = (after->second.numbers[i] - before->second.numbers[i]) / span;
  return result;
}

std::vector<double> integralOverTime(ParamKind kind, const ParamValue& plain, const Keyframes& keys,
                                     double time1, double time2) {
  const auto dims = static_cast<std::size_t>(valueDimension(kind));
  std::vector<double> result(dims, 0.0);
  if (time1 == time2) return result;
  const double sign = time2 < time1 ? -1.0 : 1.0;
  const double from = std::min(time1, time2);
  const double to = std::max(time1, time2);
  // The value is linear between consecutive break points (the keys inside the range),
  // so the trapezoid rule is exact on each piece.
  std::vector<double> points{from};
  // Keys lying on a limit are skipped because the limits are added themselves, so no piece has
  // zero width.
  for (auto it = keys.upper_bound(from); it != keys.end() && it->first < to; ++it)
    points.push_back(it->first);
  points.push_back(to);
  // With keys 0 at time 0 and 10 at time 10, the range 5 to 15 splits at 10: 37.5 plus 50 gives
  // 87.5, or -87.5 with the limits swapped.
  for (std::size_t p = 0; p + 1 < points.size(); ++p) {
    const std::vector<double> a = linearAt(plain, keys, points[p]);
    const std::vector<double> b = linearAt(plain, keys, points[p + 1]);
    const double width = points[p + 1] - points[p];
    for (std::size_t i = 0; i < dims && i < a.size() && i < b.size(); ++i)
      result[i] += 0.5 * (a[i] + b[i]) * width;
  }
  for (double& v : result) v *= sign;
  return result;
}

ParamValue zeroValue(ParamKind kind) {
  ParamValue value;
  if (!isStringValued(kind)) value.numbers.assign(static_cast<std::size_t>(valueDimension(kind)), 0.0);
  return value;
}

}  // namespace ofxhost
