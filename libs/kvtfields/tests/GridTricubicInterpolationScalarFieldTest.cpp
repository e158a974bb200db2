/*
 * Checks interpolation on a regular grid from a value and a gradient stored at each vertex. Sample
 * fills both layers from a function and its hand-written derivative, and a field built on them is
 * compared with that function, with itself across a cell face, and with its own results beyond the
 * box. Other tests fix the order of constructor checks, the shared ownership of the layers, and
 * equal results when many threads evaluate one field.
 */
#include "kvtfields/GridTricubicInterpolationScalarField.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Vector = Eigen::Vector3d;
using Grid3 = kvt::Grid::RegularGrid<3, double>;
using kvt::Grid::CellIndex;
using kvt::Grid::VertexIndex;
using Field = kvt::GridTricubicInterpolationScalarField;

// Samples stored per vertex of a grid topology.
template <typename T> class VectorLayer : public kvt::Grid::MutableLayer<VertexIndex<3>, T> {
public:
  // The topology counts cells, and each axis has one vertex more: 4 x 6 x 2 cells need 5 * 7 * 3 =
  // 105 elements.
  explicit VectorLayer(const kvt::Size<3, unsigned int>& i_topology)
      : m_topology(i_topology), m_elements((i_topology[0] + 1) * (i_topology[1] + 1) * (i_topology[2] + 1)) {}
  const kvt::Size<3, unsigned int>& GetTopology() const override { return m_topology; }
  T& At(const VertexIndex<3>& i_index) override { return m_elements[Offset(i_index)]; }
  const T& At(const VertexIndex<3>& i_index) const override { return m_elements[Offset(i_index)]; }

private:
  // x runs fastest, then y, then z. With 4 x 6 x 2 cells, vertex (1, 2, 1) lands at 1 + 5 * (2 + 7
  // * 1) = 46. The cast on z widens the products that follow to size_t. Nothing is range checked,
  // so each index must stay within 0 to the cell count of its axis.
  std::size_t Offset(const VertexIndex<3>& i_index) const {
    return i_index[0] + (m_topology[0] + 1) * (i_index[1] + (m_topology[1] + 1) * std::size_t(i_index[2]));
  }
  kvt::Size<3, unsigned int> m_topology;
  std::vector<T> m_elements;
};

// The layers are held by shared pointers because a field shares them instead of taking a copy,
// which lets a test watch their lifetime.
struct Sampled {
  Grid3 grid;
  std::shared_ptr<VectorLayer<double>> values;
  std::shared_ptr<VectorLayer<Vector>> gradients;
};

// Both functions receive world positions, and grad must be the derivative of f per world unit; a
// mismatch would make the stored slopes contradict the stored values.
Sampled Sample(const Grid3& i_grid, const std::function<double(const Vector&)>& f,
               const std::function<Vector(const Vector&)>& grad) {
  Sampled s{i_grid, std::make_shared<VectorLayer<double>>(i_grid.GetTopology()),
            std::make_shared<VectorLayer<Vector>>(i_grid.GetTopology())};
  const auto& n = i_grid.GetTopology();
  // The bounds are inclusive because vertices, not cells, are visited; stopping at n would leave
  // the upper faces unfilled.
  for (unsigned k = 0; k <= n[2]; ++k)
    for (unsigned j = 0; j <= n[1]; ++j)
      for (unsigned i = 0; i <= n[0]; ++i) {
        const Vector p = i_grid.GetVertexPosition(VertexIndex<3>(i, j, k));
        s.values->At(VertexIndex<3>(i, j, k)) = f(p);
        s.gradients->At(VertexIndex<3>(i, j, k)) = grad(p);
      }
  return s;
}

// The box reaches from (-1, 2, 0.5) to (3, 5, 1.5), with cells of 1 x 0.5 x 0.5. Since the cell
// size is not 1 on y and z, a gradient left in cell units would come out wrong there.
const Grid3 g_grid(kvt::Rect<3, double>(Vector(-1, 2, 0.5), Vector(4, 3, 1)),
                   kvt::Size<3, unsigned int>(4, 6, 2));

double Wavy(const Vector& p) {
  return std::sin(p.x()) * std::cos(0.7 * p.y()) + 0.3 * p.z() * p.z();
}
// Partial derivatives of Wavy, written out by hand; change both functions together.
Vector WavyGradient(const Vector& p) {
  return Vector(std::cos(p.x()) * std::cos(0.7 * p.y()), -0.7 * std::sin(p.x()) * std::sin(0.7 * p.y()),
                0.6 * p.z());
}

TEST(GridTricubicInterpolationScalarField, VerticesReturnTheirSamples) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const Field field(s.grid, s.values, s.gradients);
  for (unsigned k = 0; k <= 2; ++k)
    for (unsigned j = 0; j <= 6; ++j)
      for (unsigned i = 0; i <= 4; ++i) {
        const VertexIndex<3> v(i, j, k);
        const Vector p = g_grid.GetVertexPosition(v);
        const auto r = field.EvaluateWithGradient(p);
        // Vertices on an upper face have no cell starting at them and are evaluated at the far end
        // of the last cell, where rounding may enter. They are held only to the tolerance below.
        if (i < 4 && j < 6 && k < 2) {
          EXPECT_EQ(r.evaluation, s.values->At(v)); // corner 0 of its own cell
        }
        EXPECT_NEAR(r.evaluation, s.values->At(v), 1e-12);
        EXPECT_LT((r.gradient - s.gradients->At(v)).norm(), 1e-12) << i << j << k;
      }
}

// Values and slopes at both ends of an interval fix a cubic, and a quadratic is a special case of
// one. The function is a sum of one quadratic per axis without mixed terms, so the field has to
// reproduce it between the vertices up to rounding.
TEST(GridTricubicInterpolationScalarField, ReproducesAQuadraticInWorldUnits) {
  const auto f = [](const Vector& p) { return p.squaredNorm() - 3 * p.x() + p.z(); };
  const auto grad = [](const Vector& p) { return Vector(2 * p.x() - 3, 2 * p.y(), 2 * p.z() + 1); };
  const Sampled s = Sample(g_grid, f, grad);
  const Field field(s.grid, s.values, s.gradients);
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> u(0, 1);
  for (int n = 0; n < 300; ++n) {
    const Vector p = Vector(-1, 2, 0.5) + Vector(4 * u(rng), 3 * u(rng), u(rng));
    const auto r = field.EvaluateWithGradient(p);
    EXPECT_NEAR(r.evaluation, f(p), 1e-11);
    EXPECT_LT((r.gradient - grad(p)).norm(), 1e-10);
    EXPECT_EQ(field.Evaluate(p), r.evaluation);
  }
}

TEST(GridTricubicInterpolationScalarField, ValueAndGradientAgreeAcrossAnInteriorFace) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const Field field(s.grid, s.values, s.gradients);
  const double x = 1.0; // the face between cells 1 and 2 along x
  for (double y : {2.1, 3.3, 4.9}) {
    // nextafter gives the largest double below 1.0, which still belongs to cell 1, while 1.0
    // itself belongs to cell 2. The two results therefore come from different cells at practically
    // the same point.
    const auto below = field.EvaluateWithGradient(Vector(std::nextafter(x, -10.0), y, 0.8));
    const auto above = field.EvaluateWithGradient(Vector(x, y, 0.8));
    EXPECT_NEAR(below.evaluation, above.evaluation, 1e-12);
    EXPECT_LT((below.gradient - above.gradient).norm(), 1e-9);
  }
  // Confirms that the comparison above did cross a face: (1 - (-1)) / 1 = 2.
  EXPECT_EQ(g_grid.GetCellIndex(Vector(x, 2.1, 0.8))[0], 2u);
  EXPECT_EQ(g_grid.GetCellIndex(Vector(3, 5, 1.5)), CellIndex<3>(3, 5, 1)); // upper face: last cell
}

TEST(GridTricubicInterpolationScalarField, OutsideTheBoxContinuesTheNearestBoxPoint) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const Field field(s.grid, s.values, s.gradients);
  const Vector inside(3, 3.2, 0.9); // on the upper x face
  const auto at_face = field.EvaluateWithGradient(inside);
  const auto beyond = field.EvaluateWithGradient(Vector(7, 3.2, 0.9));
  EXPECT_EQ(beyond.evaluation, at_face.evaluation);
  // Past the face the value no longer changes with x, so that component is exactly zero, while y
  // and z keep the slopes of the face point.
  EXPECT_EQ(beyond.gradient.x(), 0.0);
  EXPECT_EQ(beyond.gradient.y(), at_face.gradient.y());
  EXPECT_EQ(beyond.gradient.z(), at_face.gradient.z());
  // This point is outside on all three axes, so the nearest box point is the corner (-1, 5, 0.5)
  // and no slope remains.
  const auto far = field.EvaluateWithGradient(Vector(-9, 100, -5));
  EXPECT_EQ(far.gradient, Vector::Zero());
  EXPECT_EQ(far.evaluation, field.Evaluate(Vector(-1, 5, 0.5)));
}

// Only y is NaN, yet the x and z components of the gradient must turn NaN as well, so that no part
// of the result looks usable.
TEST(GridTricubicInterpolationScalarField, NaNCoordinateGivesNaNValueAndGradient) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const Field field(s.grid, s.values, s.gradients);
  const Vector p(0.5, std::numeric_limits<double>::quiet_NaN(), 1);
  EXPECT_TRUE(std::isnan(field.Evaluate(p)));
  const auto r = field.EvaluateWithGradient(p);
  EXPECT_TRUE(std::isnan(r.evaluation));
  EXPECT_TRUE(r.gradient.array().isNaN().all());
}

// Runs the action and requires an exception of the given type or one derived from it, with exactly
// this message. The specific handler has to stand before the one for std::exception, which would
// otherwise catch everything first. ADD_FAILURE does not return, so the caller's later checks
// still run.
template <typename Exception>
void ExpectFailure(const std::function<void()>& i_action, const std::string& i_message) {
  try {
    i_action();
    ADD_FAILURE() << "no exception, expected: " << i_message;
  } catch (const Exception& e) {
    EXPECT_EQ(e.what(), i_message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong exception type: " << e.what();
  }
}

// Several calls are wrong in more than one way, so the message shows which check runs first: null
// values, null gradients, topology of the values, then topology of the gradients.
TEST(GridTricubicInterpolationScalarField, FailuresCarryTheirMessagesInOrder) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const auto wrong_values = std::make_shared<VectorLayer<double>>(kvt::Size<3, unsigned int>(4, 6, 3));
  const auto wrong_gradients = std::make_shared<VectorLayer<Vector>>(kvt::Size<3, unsigned int>(5, 6, 2));
  ExpectFailure<std::invalid_argument>([&] { Field f(g_grid, nullptr, nullptr); },
                                       "ip_eval_layer cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>([&] { Field f(g_grid, wrong_values, nullptr); },
                                       "ip_grad_layer cannot be a null pointer.");
  ExpectFailure<std::invalid_argument>([&] { Field f(g_grid, wrong_values, wrong_gradients); },
                                       "i_eval_layer should have the same topology as i_grid.");
  ExpectFailure<std::invalid_argument>([&] { Field f(g_grid, s.values, wrong_gradients); },
                                       "i_grad_layer should have the same topology as i_grid.");
  ExpectFailure<std::invalid_argument>(
      [] { Grid3 g(kvt::Rect<3, double>::CreateEmpty(), kvt::Size<3, unsigned int>(1, 1, 1)); },
      "Specified grid geometry cannot be empty.");
  // The box has no extent along y but is not the empty box, so it gets past the geometry check and
  // fails on the cell size.
  ExpectFailure<std::invalid_argument>(
      [] {
        Grid3 g(kvt::Rect<3, double>(Vector(0, 0, 0), Vector(1, 0, 1)), kvt::Size<3, unsigned int>(1, 1, 1));
      },
      "Specified grid dimension results in zero-size cell.");
  // With 4 cells along x the last vertex is 4, and with 6 cells along y the last cell is 5, so
  // both indices are one too high.
  ExpectFailure<std::out_of_range>([] { g_grid.GetVertexPosition(VertexIndex<3>(5, 0, 0)); },
                                   "Vertex index out of bounds!");
  ExpectFailure<std::out_of_range>([] { g_grid.GetCellRect(CellIndex<3>(0, 6, 0)); },
                                   "Cell index out of bounds!");
  ExpectFailure<std::invalid_argument>([] { kvt::Grid::GetVertexIndex(CellIndex<3>(0, 0, 0), 8); },
                                       "i_vertex is not a vertex");
  // A grid without cells along an axis is accepted, but evaluating on it fails.
  const Grid3 flat(kvt::Rect<3, double>(Vector(0, 0, 0), Vector(1, 1, 1)),
                   kvt::Size<3, unsigned int>(2, 0, 2));
  // The counts (0, 0, 0) and (3, 0, 1) differ from the grid's (2, 0, 2), but the constructor has
  // to accept them: all three have an axis without cells. The error appears only on evaluation,
  // when there is no cell to clamp to.
  const auto empty_values = std::make_shared<VectorLayer<double>>(kvt::Size<3, unsigned int>(0, 0, 0));
  const auto empty_gradients = std::make_shared<VectorLayer<Vector>>(kvt::Size<3, unsigned int>(3, 0, 1));
  const Field flat_field(flat, empty_values, empty_gradients);
  ExpectFailure<std::logic_error>([&] { flat_field.Evaluate(Vector(0.5, 0.5, 0.5)); },
                                  "Cannot clamp a value to an empty range.");
}

TEST(GridTricubicInterpolationScalarField, CopiesShareTheLayersAndKeepThemAlive) {
  Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const std::weak_ptr<VectorLayer<double>> watch = s.values;
  std::unique_ptr<kvt::IScalarField<3>> clone;
  const Vector p(0.3, 3.7, 1.1);
  double expected;
  {
    // The pointers are moved so that the test keeps no reference of its own. Otherwise the layers
    // would survive clone.reset() and the last check would fail.
    const Field source(s.grid, std::move(s.values), std::move(s.gradients));
    expected = source.Evaluate(p);
    clone = static_cast<const kvt::IScalarField<3>&>(source).Clone();
  }
  // The source is gone here, so the clone alone keeps the layers alive.
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(clone->Evaluate(p), expected);
  clone.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(GridTricubicInterpolationScalarField, ConcurrentEvaluationEqualsSerial) {
  const Sampled s = Sample(g_grid, Wavy, WavyGradient);
  const Field field(s.grid, s.values, s.gradients);
  std::mt19937 rng(9);
  // Reaches 20 percent of the box size past each side, so the threads also evaluate points outside
  // the box.
  std::uniform_real_distribution<double> u(-0.2, 1.2);
  std::vector<Vector> points(2000);
  for (auto& p : points)
    p = Vector(-1, 2, 0.5) + Vector(4 * u(rng), 3 * u(rng), u(rng));
  std::vector<kvt::EvaluationAndGradient<3>> serial;
  for (const auto& p : points)
    serial.push_back(field.EvaluateWithGradient(p));
  std::vector<std::thread> threads;
  // One counter per thread, so no two threads write to the same element; the counters are read
  // only after every join.
  std::vector<int> mismatches(12, 0);
  for (int t = 0; t < 12; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto r = field.EvaluateWithGradient(points[i]);
        // The comparison is exact, because the same point must give the same bits whichever thread
        // evaluates it.
        if (r.evaluation != serial[i].evaluation || r.gradient != serial[i].gradient)
          ++mismatches[t];
      }
    });
  }
  for (auto& t : threads)
    t.join();
  for (int m : mismatches)
    EXPECT_EQ(m, 0);
}

} // namespace
