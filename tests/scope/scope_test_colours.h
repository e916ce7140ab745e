// Test helpers for scope colours: exact comparison with the channel named in the message,
// and the float neighbours of a value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scope_pixel.h"

namespace Tessaro::Scope::Testing {

inline void expectColour(const Rgb& actual, const Rgb& expected) {
  EXPECT_EQ(actual.r, expected.r) << "red";
  EXPECT_EQ(actual.g, expected.g) << "green";
  EXPECT_EQ(actual.b, expected.b) << "blue";
}

inline void expectColourNear(const Rgb& actual, const Rgb& expected, float tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
  EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
  EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}

inline bool sameColour(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline float nextUp(float value) { return std::nextafter(value, std::numeric_limits<float>::infinity()); }
inline float nextDown(float value) { return std::nextafter(value, -std::numeric_limits<float>::infinity()); }

}  // namespace Tessaro::Scope::Testing
