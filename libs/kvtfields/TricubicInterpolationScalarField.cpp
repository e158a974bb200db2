#include "kvtfields/TricubicInterpolationScalarField.h"

namespace kvt {

namespace {

// Cubic Hermite basis: rows a0..a3, columns f(0), f(1), f'(0), f'(1).
constexpr double g_hermite[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}};

// Axes differentiated by each corner datum kind, as bits x = 1, y = 2, z = 4.
constexpr unsigned g_datum_axes[8] = {0, 1, 2, 4, 3, 5, 6, 7};

TricubicInterpolationScalarField::Matrix BuildTricubicMatrix() {
  TricubicInterpolationScalarField::Matrix matrix;
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const int row = i + 4 * j + 16 * k;
        for (int d = 0; d < 8; ++d) {
          for (int v = 0; v < 8; ++v) {
            const int exponent[3] = {i, j, k};
            double entry = 1.0;
            for (int axis = 0; axis < 3; ++axis) {
              const int side = (v >> axis) & 1;
              const int derivative = (g_datum_axes[d] >> axis) & 1;
              entry *= g_hermite[exponent[axis]][2 * derivative + side];
            }
            matrix(row, 8 * d + v) = entry;
          }
        }
      }
    }
  }
  return matrix;
}

} // namespace

const TricubicInterpolationScalarField::Matrix TricubicInterpolationScalarField::mg_tricubic_matrix =
    BuildTricubicMatrix();

namespace {

// The coefficients a0..a3 of the cubic with values u0, u1 and slopes d0, d1 at 0 and 1: H (u0, u1, d0, d1).
inline void Hermite(double u0, double u1, double d0, double d1, double* o_coefficients, int i_stride) {
  o_coefficients[0] = u0;
  o_coefficients[i_stride] = d0;
  o_coefficients[2 * i_stride] = 3.0 * (u1 - u0) - 2.0 * d0 - d1;
  o_coefficients[3 * i_stride] = 2.0 * (u0 - u1) + d0 + d1;
}

// The same for a line without slopes.
inline void Hermite(double u0, double u1, double* o_coefficients, int i_stride) {
  o_coefficients[0] = u0;
  o_coefficients[i_stride] = 0.0;
  o_coefficients[2 * i_stride] = 3.0 * (u1 - u0);
  o_coefficients[3 * i_stride] = 2.0 * (u0 - u1);
}

} // namespace

TricubicInterpolationScalarField::TricubicInterpolationScalarField(
    const std::array<double, 8>& i_values, const std::array<Eigen::Vector3d, 8>& i_gradients) {
  // The matrix is the tensor product H (x) H (x) H of the Hermite basis over the corner data arranged as a
  // 4 x 4 x 4 block b[c][b][a] (per axis the index 2 e + s selects f(s) for e = 0, f'(s) for e = 1). With
  // zero mixed derivatives only entries with at most one index >= 2 are set, so H is applied along x, then
  // y, then z to the lines that carry data only: the same coefficients as the dense product, with a
  // fraction of the work.
  const auto value = [&](int sx, int sy, int sz) { return i_values[sx + 2 * sy + 4 * sz]; };
  const auto gradient = [&](int sx, int sy, int sz) -> const Eigen::Vector3d& {
    return i_gradients[sx + 2 * sy + 4 * sz];
  };
  double along_x[4][4][4]; // [c][b][i]
  for (int c = 0; c < 4; ++c) {
    for (int b = 0; b < 4; ++b) {
      double* line = along_x[c][b];
      if (b < 2 && c < 2) {
        Hermite(value(0, b, c), value(1, b, c), gradient(0, b, c).x(), gradient(1, b, c).x(), line, 1);
      } else if (c < 2) {
        Hermite(gradient(0, b - 2, c).y(), gradient(1, b - 2, c).y(), line, 1);
      } else if (b < 2) {
        Hermite(gradient(0, b, c - 2).z(), gradient(1, b, c - 2).z(), line, 1);
      } else {
        line[0] = line[1] = line[2] = line[3] = 0.0;
      }
    }
  }
  double along_y[4][4][4]; // [c][j][i]
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i < 4; ++i) {
      if (c < 2) {
        Hermite(along_x[c][0][i], along_x[c][1][i], along_x[c][2][i], along_x[c][3][i], &along_y[c][0][i], 4);
      } else {
        Hermite(along_x[c][0][i], along_x[c][1][i], &along_y[c][0][i], 4);
      }
    }
  }
  double* coefficients = m_polynomial_coefficients.data();
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      Hermite(along_y[0][j][i], along_y[1][j][i], along_y[2][j][i], along_y[3][j][i],
              coefficients + i + 4 * j, 16);
    }
  }
}

TricubicInterpolationScalarField::~TricubicInterpolationScalarField() = default;

double TricubicInterpolationScalarField::Evaluate_(const Eigen::Vector3d& i_point) const {
  const double x = i_point.x(), y = i_point.y(), z = i_point.z();
  const double* c = m_polynomial_coefficients.data();
  double value = 0.0;
  for (int k = 3; k >= 0; --k) {
    double in_y = 0.0;
    for (int j = 3; j >= 0; --j) {
      const double* row = c + 4 * j + 16 * k;
      const double in_x = ((row[3] * x + row[2]) * x + row[1]) * x + row[0];
      in_y = in_y * y + in_x;
    }
    value = value * z + in_y;
  }
  return value;
}

EvaluationAndGradient<3>
TricubicInterpolationScalarField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const double x = i_point.x(), y = i_point.y(), z = i_point.z();
  const double* c = m_polynomial_coefficients.data();
  double value = 0.0, dx = 0.0, dy = 0.0, dz = 0.0;
  for (int k = 3; k >= 0; --k) {
    double in_y = 0.0, in_y_dx = 0.0, in_y_dy = 0.0;
    for (int j = 3; j >= 0; --j) {
      const double* row = c + 4 * j + 16 * k;
      const double in_x = ((row[3] * x + row[2]) * x + row[1]) * x + row[0];
      const double in_x_dx = (3.0 * row[3] * x + 2.0 * row[2]) * x + row[1];
      in_y_dy = in_y_dy * y + in_y;
      in_y = in_y * y + in_x;
      in_y_dx = in_y_dx * y + in_x_dx;
    }
    dz = dz * z + value;
    value = value * z + in_y;
    dx = dx * z + in_y_dx;
    dy = dy * z + in_y_dy;
  }
  return {value, Eigen::Vector3d(dx, dy, dz)};
}

template <int A>
Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate(const AxisAlignedLine<3, double, A>& i_line) const {
  constexpr int inner_axis = (A + 2) % 3;
  constexpr int outer_axis = (A + 1) % 3;
  constexpr int stride[3] = {1, 4, 16};
  const double inner = i_line.GetPoint()[inner_axis];
  const double outer = i_line.GetPoint()[outer_axis];
  std::array<double, 4> result{};
  for (int m = 0; m < 4; ++m) {
    double sum = 0.0;
    for (int q = 3; q >= 0; --q) {
      double in_inner = 0.0;
      for (int r = 3; r >= 0; --r) {
        in_inner = in_inner * inner +
                   m_polynomial_coefficients[m * stride[A] + q * stride[outer_axis] + r * stride[inner_axis]];
      }
      sum = sum * outer + in_inner;
    }
    result[m] = sum;
  }
  return Polynomial<3, double>(result);
}

template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<0>(const AxisAlignedLine<3, double, 0>&) const;
template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<1>(const AxisAlignedLine<3, double, 1>&) const;
template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<2>(const AxisAlignedLine<3, double, 2>&) const;

} // namespace kvt
