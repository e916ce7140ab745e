// Powers and logarithms in double precision from additions, multiplications and divisions
// alone, for the per-frame band edges of the input signals. The C runtimes of Linux and
// Windows round their own exp2 and pow differently in the last place; these series give the
// same double on every platform, so a threshold rounded to float is the same everywhere.
// Accurate to a few units in the last place of a double, far below a float's step.
#pragma once

namespace Tessaro::Scope::Signals {

inline constexpr double kLn2 = 0.693147180559945309417232121458176568;

// e^x for |x| <= ln(2) / 2, by its Taylor series.
constexpr double expSmall(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 30; ++k) {
    term *= x / k;
    sum += term;
  }
  return sum;
}

// 2^x for finite x whose result is a normal double.
constexpr double exactExp2(double x) {
  // x = n + f with n whole and |f| <= 1/2; 2^f = e^(f ln 2).
  double n = static_cast<double>(static_cast<long long>(x));
  if (x - n > 0.5) n += 1.0;
  if (x - n < -0.5) n -= 1.0;
  double result = expSmall((x - n) * kLn2);
  for (; n > 0.0; n -= 1.0) result *= 2.0;
  for (; n < 0.0; n += 1.0) result *= 0.5;
  return result;
}

// log2(x) for a positive normal x.
constexpr double exactLog2(double x) {
  // x = m 2^e with m in [1/sqrt 2, sqrt 2]; ln m = 2 atanh((m - 1) / (m + 1)).
  double exponent = 0.0;
  while (x > 1.4142135623730951) {
    x *= 0.5;
    exponent += 1.0;
  }
  while (x < 0.7071067811865476) {
    x *= 2.0;
    exponent -= 1.0;
  }
  const double s = (x - 1.0) / (x + 1.0);
  const double s2 = s * s;
  double term = s;
  double sum = 0.0;
  for (int k = 1; k < 60; k += 2) {
    sum += term / k;
    term *= s2;
  }
  return exponent + 2.0 * sum / kLn2;
}

// base^power for a positive base.
constexpr double exactPow(double base, double power) { return exactExp2(power * exactLog2(base)); }

}  // namespace Tessaro::Scope::Signals
