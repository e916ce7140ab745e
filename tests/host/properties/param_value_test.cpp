// Tests of parameter values at a time: linear keys for numeric types (integers rounded),
// stepped keys for booleans and choices, holding before the first and after the last
// key; derivatives and integrals of the linear pieces.
#include "ofxhost/param_value.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace ofxhost {
namespace {

using test::numbers;

// There is no field for the plain value: the cases share one of 42, which none of the keys can
// produce, so a 42 where keys exist would show that they were passed over.
struct ValueCase {
  const char* name;
  ParamKind kind;
  Keyframes keys;
  double time;
  std::vector<double> expected;
};

TEST(ParamValue, ValuesAtATimeFollowTheKeysOfEachType) {
  const ParamValue plain = numbers({42});
  const Keyframes doubleKeys = {{10, numbers({0})}, {20, numbers({1})}, {30, numbers({-1})}};
  const Keyframes rgbKeys = {{0, numbers({0, 1, 0.5})}, {4, numbers({1, 0, 0.5})}};
  // The slope is 2.5 per unit of time, which sets up the rounding cases: time 0.9 gives 2.25 and
  // so 2, time 1.0 gives 2.5 and so 3.
  const Keyframes intKeys = {{0, numbers({0})}, {4, numbers({10})}};
  // The first key is 1 and stands at 5, so the 1 expected at time 0 comes from holding that key
  // backwards, not from a default of zero.
  const Keyframes boolKeys = {{5, numbers({1})}, {10, numbers({0})}};
  const Keyframes choiceKeys = {{0, numbers({2})}, {3, numbers({0})}, {6, numbers({1})}};
  const ValueCase cases[] = {
      {"double between keys", ParamKind::Double, doubleKeys, 15, {0.5}},
      {"double on a key", ParamKind::Double, doubleKeys, 20, {1}},
      {"double on the second segment", ParamKind::Double, doubleKeys, 25, {0}},
      {"double before the first key", ParamKind::Double, doubleKeys, -100, {0}},
      {"double after the last key", ParamKind::Double, doubleKeys, 1000, {-1}},
      {"rgb a quarter of the way", ParamKind::RGB, rgbKeys, 1, {0.25, 0.75, 0.5}},
      {"rgb before the first key", ParamKind::RGB, rgbKeys, -1, {0, 1, 0.5}},
      {"rgb after the last key", ParamKind::RGB, rgbKeys, 9, {1, 0, 0.5}},
      {"integer rounds down below a half", ParamKind::Integer, intKeys, 0.9, {2}},
      {"integer rounds up from a half", ParamKind::Integer, intKeys, 1.0, {3}},
      {"integer after the last key", ParamKind::Integer, intKeys, 5, {10}},
      {"boolean before the first key", ParamKind::Boolean, boolKeys, 0, {1}},
      {"boolean steps, no blend", ParamKind::Boolean, boolKeys, 9.99, {1}},
      {"boolean on the second key", ParamKind::Boolean, boolKeys, 10, {0}},
      {"choice holds the key at or before", ParamKind::Choice, choiceKeys, 2.5, {2}},
      {"choice on a key", ParamKind::Choice, choiceKeys, 3, {0}},
      {"choice after the last key", ParamKind::Choice, choiceKeys, 99, {1}},
      {"no keys: the plain value", ParamKind::Double, {}, 7, {42}},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(valueAtTime(c.kind, plain, c.keys, c.time).numbers, c.expected);
  }
}

TEST(ParamValue, StringsStepLikeChoices) {
  Keyframes keys;
  keys[1].text = "one";
  keys[2].text = "two";
  ParamValue plain;
  plain.text = "plain";
  EXPECT_EQ(valueAtTime(ParamKind::String, plain, keys, 1.5).text, "one");
  // Before the first key the first key's text counts, not the plain one, which comes into use when
  // there are no keys.
  EXPECT_EQ(valueAtTime(ParamKind::String, plain, keys, 0).text, "one");
  EXPECT_EQ(valueAtTime(ParamKind::String, plain, {}, 0).text, "plain");
}

TEST(ParamValue, DerivativeIsTheSlopeOfTheSegment) {
  const Keyframes keys = {{0, numbers({0, 10})}, {2, numbers({1, 10})}, {4, numbers({-1, 0})}};
  EXPECT_EQ(derivativeAtTime(ParamKind::Double2D, keys, 1), (std::vector<double>{0.5, 0}));
  // On a key the segment that starts there counts: from 2 to 4 the values fall by 2 and by 10, so
  // the slopes are -1 and -5. The segment before would give 0.5 and 0.
  EXPECT_EQ(derivativeAtTime(ParamKind::Double2D, keys, 2), (std::vector<double>{-1, -5}));
  EXPECT_EQ(derivativeAtTime(ParamKind::Double2D, keys, -1), (std::vector<double>{0, 0}));
  // No segment starts at the last key, so the slope is zero there, as it is in the held stretch
  // before the first key.
  EXPECT_EQ(derivativeAtTime(ParamKind::Double2D, keys, 4), (std::vector<double>{0, 0}));
}

TEST(ParamValue, IntegralAddsTheLinearPiecesAndTheHeldEnds) {
  const Keyframes keys = {{0, numbers({0})}, {2, numbers({2})}};
  // 0..2 rises from 0 to 2 (area 2), 2..5 holds 2 (area 6), -1..0 holds 0.
  EXPECT_DOUBLE_EQ(integralOverTime(ParamKind::Double, {}, keys, -1, 5)[0], 8.0);
  // Swapping the limits changes the sign and nothing else.
  EXPECT_DOUBLE_EQ(integralOverTime(ParamKind::Double, {}, keys, 5, -1)[0], -8.0);
  // Without keys the plain value is held throughout: 3 over a length of 2.
  EXPECT_DOUBLE_EQ(integralOverTime(ParamKind::Double, numbers({3}), {}, 1, 3)[0], 6.0);
}

}  // namespace
}  // namespace ofxhost
