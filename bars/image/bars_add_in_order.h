// addInOrder: a + b that keeps its operands in the formula's order, for the reframe's sums.
//
// When both terms of a sum are not a number (a not-a-number pixel beside an infinite one
// that a zero weight turns into one), x86 returns the first operand's, sign and payload. The
// compiler treats an add as commutative and may swap its operands, differently in every
// build and loop; written out, the first term stays first, so every build and every row
// path give the same bits. Internal linkage: each instruction-set build keeps its own copy.
#pragma once

namespace Tessaro::Bars {
namespace {

// Value: float, or a vector of floats (Float4, Float4x2).
template <typename Value>
inline Value addInOrder(Value a, Value b) {
#if defined(__x86_64__) && defined(__AVX__)
  if constexpr (sizeof(Value) == sizeof(float)) {
    __asm__("vaddss %2, %1, %0" : "=x"(a) : "x"(a), "x"(b));
  } else {
    __asm__("vaddps %2, %1, %0" : "=x"(a) : "x"(a), "x"(b));
  }
#elif defined(__x86_64__)
  if constexpr (sizeof(Value) == sizeof(float)) {
    __asm__("addss %1, %0" : "+x"(a) : "x"(b));
  } else {
    __asm__("addps %1, %0" : "+x"(a) : "x"(b));
  }
#else
  a = a + b;
#endif
  return a;
}

}  // namespace
}  // namespace Tessaro::Bars
