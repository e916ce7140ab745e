// The integer depths' conversions over runs of channel values, as an RGBA row holds them:
// floats to bytes or shorts on the way back, and bytes or shorts to floats on the way in.
//
// Each value takes exactly the operations of its one-value form (toChannelFloat,
// fromChannelFloat), four values to an SSE2 register, which every x86-64 processor has:
// the same single-precision multiplies and adds in the same order, the clamp as a maximum
// and then a minimum with the operands that give a not-a-number 0, and truncation. So a run
// gives the bytes its values give one at a time, and the compiler need not find the vector
// loop itself (it did not for the byte and short stores, at nine instructions a channel).
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tessaro {

constexpr float kRoundingBias = 0.5f;

// A byte or short channel as a float: the integer times `scale`.
template <typename T>
inline float toChannelFloat(T value, float scale) {
  return static_cast<float>(value) * scale;
}

// A float as a byte or short channel: clamped to [0, 1] with NaN giving 0, scaled, the
// rounding bias added, truncated.
template <typename T>
inline T fromChannelFloat(float value, float scale) {
  const float positive = value > 0.0f ? value : 0.0f;  // NaN gives 0
  const float clamped = positive < 1.0f ? positive : 1.0f;
  return static_cast<T>(clamped * scale + kRoundingBias);
}

namespace integer_runs_detail {

// Four floats to four integers, lane by lane as fromChannelFloat. MAXPS and MINPS return
// their second operand where the comparison fails, so max(v, 0) is `v > 0 ? v : 0` and
// min(p, 1) is `p < 1 ? p : 1`, not-a-number lanes included.
inline __m128i quantize4(const float* from, __m128 scale) {
  const __m128 positive = _mm_max_ps(_mm_loadu_ps(from), _mm_setzero_ps());
  const __m128 clamped = _mm_min_ps(positive, _mm_set1_ps(1.0f));
  return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, scale), _mm_set1_ps(kRoundingBias)));
}

// Eight integers in [0, 65535] as eight unsigned shorts. SSE2 packs signed words only, so
// the values are moved down by 32768 and back up in 16 bits.
inline __m128i packUnsignedShorts(__m128i low, __m128i high) {
  const __m128i half = _mm_set1_epi32(32768);
  const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(low, half), _mm_sub_epi32(high, half));
  return _mm_xor_si128(packed, _mm_set1_epi16(static_cast<short>(0x8000)));
}

}  // namespace integer_runs_detail

// to[i] = fromChannelFloat<T>(from[i], scale) for i below `count`. `to` need not be aligned.
template <typename T>
void quantizeRun(const float* from, unsigned char* to, std::size_t count, float scale) {
  static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>);
  using namespace integer_runs_detail;
  const __m128 lanesScale = _mm_set1_ps(scale);
  std::size_t i = 0;
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    for (; i + 16 <= count; i += 16) {
      // The integers are at most 255, so neither pack saturates.
      const __m128i words0 =
          _mm_packs_epi32(quantize4(from + i, lanesScale), quantize4(from + i + 4, lanesScale));
      const __m128i words1 =
          _mm_packs_epi32(quantize4(from + i + 8, lanesScale), quantize4(from + i + 12, lanesScale));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(words0, words1));
    }
  } else {
    for (; i + 8 <= count; i += 8) {
      const __m128i shorts =
          packUnsignedShorts(quantize4(from + i, lanesScale), quantize4(from + i + 4, lanesScale));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 2), shorts);
    }
  }
  for (; i < count; ++i) {
    const T value = fromChannelFloat<T>(from[i], scale);
    std::memcpy(to + i * sizeof(T), &value, sizeof(T));
  }
}

// to[i] = toChannelFloat<T>(from[i], scale) for i below `count`. `from` need not be aligned.
template <typename T>
void expandRun(const unsigned char* from, float* to, std::size_t count, float scale) {
  static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>);
  const __m128 lanesScale = _mm_set1_ps(scale);
  const __m128i zero = _mm_setzero_si128();
  auto store4 = [&](float* at, __m128i integers) {
    _mm_storeu_ps(at, _mm_mul_ps(_mm_cvtepi32_ps(integers), lanesScale));
  };
  std::size_t i = 0;
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    for (; i + 16 <= count; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i words0 = _mm_unpacklo_epi8(bytes, zero);
      const __m128i words1 = _mm_unpackhi_epi8(bytes, zero);
      store4(to + i, _mm_unpacklo_epi16(words0, zero));
      store4(to + i + 4, _mm_unpackhi_epi16(words0, zero));
      store4(to + i + 8, _mm_unpacklo_epi16(words1, zero));
      store4(to + i + 12, _mm_unpackhi_epi16(words1, zero));
    }
  } else {
    for (; i + 8 <= count; i += 8) {
      const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 2));
      store4(to + i, _mm_unpacklo_epi16(words, zero));
      store4(to + i + 4, _mm_unpackhi_epi16(words, zero));
    }
  }
  for (; i < count; ++i) {
    T value;
    std::memcpy(&value, from + i * sizeof(T), sizeof(T));
    to[i] = toChannelFloat<T>(value, scale);
  }
}

}  // namespace Tessaro
