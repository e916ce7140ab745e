// Tests of toolkit/integer_runs: a run converts every value as the one-value form does, for
// every run length around the vector widths and from every misaligned start.
#include "integer_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "transfer.h"

namespace Tessaro {
namespace {

// The values where a clamp, the rounding or a lane could go wrong: both signs of zero, not
// a number, the infinities, the smallest and largest floats, either side of 0, 1 and of the
// boundaries between neighbouring integers.
std::vector<float> edgeValues(float scale) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::quiet_NaN(),
                               inf,
                               -inf,
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               1.0f,
                               std::nextafter(1.0f, 0.0f),
                               std::nextafter(1.0f, 2.0f),
                               0.5f,
                               -0.5f,
                               2.0f};
  // A boundary is the point (k + 0.5) / scale where the rounded integer changes. Taking k as step
  // * 997 modulo the scale spreads the 64 boundaries over the range: with a scale of 255, step 1
  // gives k = 232 and step 2 gives k = 209. The two neighbouring floats fall just either side,
  // where a different rounding shows.
  for (int step = 0; step < 64; ++step) {
    const float boundary = (static_cast<float>(step * 997 % static_cast<int>(scale)) + 0.5f) / scale;
    values.push_back(boundary);
    values.push_back(std::nextafter(boundary, 0.0f));
    values.push_back(std::nextafter(boundary, 1.0f));
  }
  return values;
}

// The one-value form is the reference: results are compared as exact integers, so a run may not
// round, clamp or treat NaN differently from fromChannelFloat.
template <typename T>
void expectRunsQuantizeLikeOneValue(float scale) {
  const std::vector<float> values = edgeValues(scale);
  for (std::size_t offset = 0; offset < 4; ++offset) {
    // Lengths go 0, 1, 2 up to 40 and then 69, 98 and on by 29, so short runs with any leftover
    // tail are covered one by one and longer ones are sampled.
    for (std::size_t count = 0; count + offset <= values.size(); count += (count < 40 ? 1 : 29)) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << ", count " << count);
      // The three spare bytes leave room for a start shifted by one and for a marker byte after
      // the run.
      std::vector<unsigned char> run(count * sizeof(T) + 3, 0xA5);
      quantizeRun<T>(values.data() + offset, run.data() + offset % 2, count, scale);
      for (std::size_t i = 0; i < count; ++i) {
        T stored;
        // With an odd start a 16-bit result is not aligned, so it is copied out instead of being
        // read through a T pointer.
        std::memcpy(&stored, run.data() + offset % 2 + i * sizeof(T), sizeof(T));
        ASSERT_EQ(stored, fromChannelFloat<T>(values[offset + i], scale)) << "value " << values[offset + i];
      }
      EXPECT_EQ(run[offset % 2 + count * sizeof(T)], 0xA5) << "written past the run";
    }
  }
}

template <typename T>
void expectRunsExpandLikeOneValue(float scale, const std::vector<T>& integers) {
  for (std::size_t offset = 0; offset < 3; ++offset) {
    for (std::size_t count = 0; count + offset <= integers.size(); count += (count < 40 ? 1 : 23)) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << ", count " << count);
      // The integers are placed one byte into the buffer, which puts 16-bit values at odd offsets.
      // The extra element in the size makes room for that shift.
      std::vector<unsigned char> bytes((integers.size() + 1) * sizeof(T));
      std::memcpy(bytes.data() + 1, integers.data() + offset, count * sizeof(T));
      // The marker is negative because an unsigned integer times a positive scale cannot give -7,
      // so an overwritten last element is noticed.
      std::vector<float> run(count + 1, -7.0f);
      expandRun<T>(bytes.data() + 1, run.data(), count, scale);
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(run[i], toChannelFloat<T>(integers[offset + i], scale))
            << "integer " << integers[offset + i];
      EXPECT_EQ(run[count], -7.0f) << "written past the run";
    }
  }
}

TEST(IntegerRuns, FloatsQuantizeAsOneValueDoes) {
  expectRunsQuantizeLikeOneValue<std::uint8_t>(kFloatToByte);
  expectRunsQuantizeLikeOneValue<std::uint16_t>(kFloatToShort);
}

TEST(IntegerRuns, IntegersExpandAsOneValueDoes) {
  std::vector<std::uint8_t> bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  expectRunsExpandLikeOneValue<std::uint8_t>(kByteToFloat, bytes);
  std::vector<std::uint16_t> shorts;
  for (int s = 0; s < 65536; s += 251) shorts.push_back(static_cast<std::uint16_t>(s));
  shorts.insert(shorts.end(), {32767, 32768, 65534, 65535});
  expectRunsExpandLikeOneValue<std::uint16_t>(kShortToFloat, shorts);
}

}  // namespace
}  // namespace Tessaro
