/*
 * Checks the minimum that a grid-sampled field takes along an axis-parallel segment, which runs
 * from the query point p to p minus the sweep length along the axis. SampleField fills two vertex
 * layers with values and gradients of an analytic function and wraps them in a grid field, which
 * the sweeps then read. Expected results come from closed forms for a quadratic bowl and from a
 * brute-force walk for a wavy function. The remaining tests cover rejection of an empty grid,
 * cloning and the quadratic solver.
 */
#include "kvtfields/AxisAlignedSweepScalarField.h"

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using kvt::Grid::VertexIndex;
using GridField = kvt::GridTricubicInterpolationScalarField;

// Samples per grid vertex, x fastest.
template <typename T> class DenseVertexLayer final : public kvt::Grid::MutableLayer<VertexIndex<3>, T> {
public:
  // A topology counts cells, and each axis has one more vertex than cells: 4 x 2 x 2 cells need 5
  // * 3 * 3 = 45 samples. Widening the first factor makes the whole product run in size_t.
  explicit DenseVertexLayer(const kvt::Size<3, unsigned int>& i_topology)
      : m_topology(i_topology),
        m_samples(std::size_t(i_topology[0] + 1) * (i_topology[1] + 1) * (i_topology[2] + 1)) {}
  const kvt::Size<3, unsigned int>& GetTopology() const override { return m_topology; }
  T& At(const VertexIndex<3>& i_vertex) override { return m_samples[Index(i_vertex)]; }
  const T& At(const VertexIndex<3>& i_vertex) const override { return m_samples[Index(i_vertex)]; }

private:
  // With 4 x 2 x 2 cells, vertex (1, 2, 1) lands at (1 * 3 + 2) * 5 + 1 = 26. Nothing is range
  // checked, so each component must be at most the cell count of its axis.
  std::size_t Index(const VertexIndex<3>& v) const {
    return (std::size_t(v[2]) * (m_topology[1] + 1) + v[1]) * (m_topology[0] + 1) + v[0];
  }
  kvt::Size<3, unsigned int> m_topology;
  std::vector<T> m_samples;
};

// The gradient must be the true derivative of f, because both are stored at the same vertices and
// together shape the interpolant.
GridField SampleField(const kvt::Grid::RegularGrid<3, double>& i_grid,
                      const std::function<double(const Vector&)>& f,
                      const std::function<Vector(const Vector&)>& gradient) {
  const auto& n = i_grid.GetTopology();
  auto values = std::make_shared<DenseVertexLayer<double>>(n);
  auto gradients = std::make_shared<DenseVertexLayer<Vector>>(n);
  // The bounds are inclusive because vertices, not cells, are visited; stopping at < n would leave
  // the last layer of samples unset.
  for (unsigned k = 0; k <= n[2]; ++k) {
    for (unsigned j = 0; j <= n[1]; ++j) {
      for (unsigned i = 0; i <= n[0]; ++i) {
        const Vector p = i_grid.GetVertexPosition(VertexIndex<3>(i, j, k));
        values->At(VertexIndex<3>(i, j, k)) = f(p);
        gradients->At(VertexIndex<3>(i, j, k)) = gradient(p);
      }
    }
  }
  return GridField(i_grid, values, gradients);
}

// A sum of one-variable quadratics is reproduced exactly by the cell patches, so sweeps have closed forms.
const Vector bowl_centre(1.3, 0.7, 0.45);
double Bowl(const Vector& p) {
  return (p - bowl_centre).squaredNorm();
}
Vector BowlGradient(const Vector& p) {
  return 2 * (p - bowl_centre);
}
const kvt::Grid::RegularGrid<3, double> bowl_grid(kvt::Rect<3, double>(Vector(0, 0, 0), Vector(4, 2, 1)),
                                                  kvt::Size<3, unsigned int>(4, 2, 2));
// Sampling runs during static initialization and reads bowl_centre and bowl_grid, so this
// definition has to stay below both of them.
const GridField bowl = SampleField(bowl_grid, Bowl, BowlGradient);

struct SweepCase {
  const char* name;
  int axis;
  double length;
  Vector point;
  double value;
  Vector gradient;
};

// The axis is a template argument, so an axis known only at run time has to be mapped to an
// instantiation here. Any value other than 0 and 1 sweeps along z.
kvt::EvaluationAndGradient<3> Sweep(int i_axis, double i_length, const Vector& i_point) {
  switch (i_axis) {
  case 0:
    return kvt::AxisAlignedSweepScalarField<0>(bowl, i_length).EvaluateWithGradient(i_point);
  case 1:
    return kvt::AxisAlignedSweepScalarField<1>(bowl, i_length).EvaluateWithGradient(i_point);
  default:
    return kvt::AxisAlignedSweepScalarField<2>(bowl, i_length).EvaluateWithGradient(i_point);
  }
}

TEST(AxisAlignedSweepScalarField, ValuesAndGradientsAtCharacteristicPoints) {
  // The first sweep along x covers x from 1 to 3 and meets the bowl's centre at 1.3, which leaves
  // 0.3^2 + 0.05^2 = 0.0925. Outside the box the field holds its boundary value: the segment from
  // 5 to 7 is measured at x = 4, giving 2.7^2 + 0.0925 = 7.3825, with no slope along x. A minimum
  // at a segment end moves with the point and so keeps its slope, as in the two cases with -0.6.
  const SweepCase cases[] = {
      {"zero length: the grid field", 0, 0, {3, 1, 0.5}, Bowl({3, 1, 0.5}), BowlGradient({3, 1, 0.5})},
      {"interior minimum along x", 0, 2, {3, 1, 0.5}, 0.0925, {0, 0.6, 0.1}},
      {"negative length sweeps up", 0, -3, {1, 1, 0.5}, 0.0925, {0, 0.6, 0.1}},
      {"negative length, minimum at the far end", 0, -1, {0, 1, 0.5}, 0.1825, {-0.6, 0.6, 0.1}},
      {"minimum at the near end", 0, 1, {1, 1, 0.5}, 0.1825, {-0.6, 0.6, 0.1}},
      {"segment above the grid along x", 0, 2, {7, 1, 0.5}, 7.3825, {0, 0.6, 0.1}},
      {"segment below the grid along x", 0, 1, {-1, 1, 0.5}, 1.7825, {0, 0.6, 0.1}},
      {"beyond the box across the sweep", 0, 2, {3, 5, 0.5}, 1.6925, {0, 0, 0.1}},
      {"interior minimum along y", 1, 1.5, {2, 1.5, 0.2}, 0.5525, {1.4, 0, -0.5}},
      {"interior minimum along z", 2, -1, {2, 1, 0}, 0.58, {1.4, 0.6, 0}},
  };
  for (const SweepCase& c : cases) {
    const auto result = Sweep(c.axis, c.length, c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

// A wavy field that the patches only approximate: compare with a dense walk along the interpolant.
double Wave(const Vector& p) {
  return std::sin(2 * p.x()) * std::cos(p.y()) + 0.3 * std::sin(3 * p.z() + p.x());
}
// Has to be kept in step with Wave by hand; the 0.9 is the amplitude 0.3 times the factor 3 of z.
Vector WaveGradient(const Vector& p) {
  return Vector(2 * std::cos(2 * p.x()) * std::cos(p.y()) + 0.3 * std::cos(3 * p.z() + p.x()),
                -std::sin(2 * p.x()) * std::sin(p.y()), 0.9 * std::cos(3 * p.z() + p.x()));
}

TEST(AxisAlignedSweepScalarField, MatchesADenseWalkAlongTheSegmentAndItsDifferences) {
  const kvt::Grid::RegularGrid<3, double> grid(kvt::Rect<3, double>(Vector(-1, -2, 0), Vector(5, 4, 2)),
                                               kvt::Size<3, unsigned int>(7, 5, 3));
  const GridField wave = SampleField(grid, Wave, WaveGradient);
  // The negative length makes the segment run upwards from p, which is why the walk below adds up
  // to 2.5 to y.
  const kvt::AxisAlignedSweepScalarField<1> field(wave, -2.5);
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 60; ++i) {
    const Vector p(-1.5 + 6 * u(rng), -4 + 6 * u(rng), -0.5 + 3 * u(rng));
    double walked = INFINITY;
    for (int s = 0; s <= 5000; ++s) {
      walked = std::min(walked, wave.Evaluate(p + Vector(0, 2.5 * s / 5000.0, 0)));
    }
    const double swept = field.Evaluate(p);
    // The bound is one-sided and tight because the walked points lie on the segment, so none can
    // be below the true minimum. The looser check after it allows for the step of 0.0005, which
    // can miss the minimum by up to half a step.
    EXPECT_LE(swept, walked + 1e-12) << p.transpose();
    EXPECT_NEAR(swept, walked, 1e-6) << p.transpose();
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, p, 1e-4);
  }
}

// The x axis has no cells while the sweep runs along z, so the rejection is not limited to the
// swept axis. The layers still hold 1 * 3 * 3 vertices, and the grid field is built outside the
// expectation, so only the sweep's constructor may throw.
TEST(AxisAlignedSweepScalarField, GridWithoutCellsIsRejectedAtConstruction) {
  const kvt::Grid::RegularGrid<3, double> empty(kvt::Rect<3, double>(Vector(0, 0, 0), Vector(1, 1, 1)),
                                                kvt::Size<3, unsigned int>(0, 2, 2));
  const GridField field(empty, std::make_shared<DenseVertexLayer<double>>(empty.GetTopology()),
                        std::make_shared<DenseVertexLayer<Vector>>(empty.GetTopology()));
  EXPECT_THROW(kvt::AxisAlignedSweepScalarField<2>(field, 1.0), std::invalid_argument);
}

TEST(AxisAlignedSweepScalarField, CloneSharesTheLayersAndAnswersAlike) {
  const kvt::AxisAlignedSweepScalarField<0> field(bowl, 2.0);
  const auto clone = static_cast<const kvt::IScalarField<3>&>(field).Clone();
  // Compared without a tolerance: the clone has to give the identical number, not merely a close
  // one.
  EXPECT_EQ(clone->Evaluate(Vector(3, 1, 0.5)), field.Evaluate(Vector(3, 1, 0.5)));
  EXPECT_EQ(field.GetSweepLength(), 2.0);
}

TEST(AxisAlignedSweepScalarField, QuadraticRootsAvoidCancellation) {
  double roots[2];
  // Coefficients are passed constant term first: -2 - t + t^2. The roots are not in ascending
  // order, as 2 is expected before -1. The count is asserted before the roots are read because the
  // array starts uninitialized.
  ASSERT_EQ(kvt::detail::SolveQuadratic(-2, -1, 1, roots), 2); // (t - 2)(t + 1)
  EXPECT_DOUBLE_EQ(roots[0], 2);
  EXPECT_DOUBLE_EQ(roots[1], -1);
  ASSERT_EQ(kvt::detail::SolveQuadratic(1e-8, 1, 0, roots), 1); // linear
  EXPECT_DOUBLE_EQ(roots[0], -1e-8);
  ASSERT_EQ(kvt::detail::SolveQuadratic(1, -2, 1, roots), 1); // double root
  EXPECT_DOUBLE_EQ(roots[0], 1);
  EXPECT_EQ(kvt::detail::SolveQuadratic(1, 0, 1, roots), 0);
  // A NaN coefficient has to yield a count of zero, so that no NaN root reaches the caller.
  EXPECT_EQ(kvt::detail::SolveQuadratic(NAN, 0, 1, roots), 0);
}

} // namespace
