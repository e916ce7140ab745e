// A gamut as its makers publish it, primaries and white point in CIE 1931 xy, and the
// luminance weights that follow from them: the Y row of its normalised primary matrix
// (SMPTE RP 177), computed here rather than pasted. Gamuts with the same white convert with
// the product of one matrix and the other's inverse.
#pragma once

namespace Tessaro::Scope::Signals {

struct Chromaticity {
  double x;
  double y;
};

struct Gamut {
  Chromaticity red;
  Chromaticity green;
  Chromaticity blue;
  Chromaticity white;
};

// Y = red * R + green * G + blue * B for linear light in the gamut; the three sum to 1.
struct LuminanceWeights {
  double red;
  double green;
  double blue;
};

// CIE 1931 2-degree D65, as ITU-R BT.709 and BT.2020 and most camera gamuts state it.
inline constexpr Chromaticity kD65{0.3127, 0.3290};

// A 3 x 3 matrix of linear light, rows by columns.
struct Matrix3 {
  double m[3][3];
};

namespace Detail {
constexpr double determinant(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}
}  // namespace Detail

constexpr Matrix3 inverse(const Matrix3& a) {
  const auto& m = a.m;
  const double d = Detail::determinant(m);
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The cofactor of m[j][i], from the cyclic neighbours of row j and column i.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      r.m[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / d;
    }
  }
  return r;
}

constexpr Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  }
  return r;
}

// The normalised primary matrix: the primaries' XYZ at Y = 1 are the columns of P, scaled by
// the S that makes their sum the white at Y = 1 (P S = W).
constexpr Matrix3 rgbToXyz(const Gamut& gamut) {
  const Chromaticity primaries[3] = {gamut.red, gamut.green, gamut.blue};
  Matrix3 p{};
  for (int i = 0; i < 3; ++i) {
    p.m[0][i] = primaries[i].x / primaries[i].y;
    p.m[1][i] = 1.0;
    p.m[2][i] = (1.0 - primaries[i].x - primaries[i].y) / primaries[i].y;
  }
  const double w[3] = {gamut.white.x / gamut.white.y, 1.0,
                       (1.0 - gamut.white.x - gamut.white.y) / gamut.white.y};
  const Matrix3 toScale = inverse(p);
  Matrix3 npm{};
  for (int i = 0; i < 3; ++i) {
    const double s = toScale.m[i][0] * w[0] + toScale.m[i][1] * w[1] + toScale.m[i][2] * w[2];
    for (int row = 0; row < 3; ++row) npm.m[row][i] = p.m[row][i] * s;
  }
  return npm;
}

// The Y row of the normalised primary matrix.
constexpr LuminanceWeights luminanceWeights(const Gamut& gamut) {
  const Matrix3 npm = rgbToXyz(gamut);
  return {npm.m[1][0], npm.m[1][1], npm.m[1][2]};
}

// ITU-R BT.709-6, item 1.3 and 1.4, and ITU-R BT.2020-2, Table 3.
inline constexpr Gamut kBt709{{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, kD65};
inline constexpr Gamut kBt2020{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65};

}  // namespace Tessaro::Scope::Signals
