#include "kvtmath3d/RootFinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kvt {
namespace {

using RootFinding::RegulaFalsi;

std::string InvalidArgumentText(const std::function<double(double)>& i_function, const Range<double>& i_range,
                                double i_tolerance) {
  try {
    RegulaFalsi(i_function, i_range, i_tolerance);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no exception";
}

TEST(RootFinding, LinearFunctionIsSolvedInOneStep) {
  int calls = 0;
  const double root = RegulaFalsi(
      [&](double x) {
        ++calls;
        return x - 0.25;
      },
      {0.0, 1.0}, 1e-12);
  EXPECT_EQ(0.25, root);
  EXPECT_EQ(3, calls); // both ends, then one step
}

TEST(RootFinding, ZeroAtAnEndIsFound) {
  EXPECT_EQ(0.0, RegulaFalsi([](double x) { return x; }, {0.0, 1.0}, 1e-9));
  EXPECT_EQ(1.0, RegulaFalsi([](double x) { return x - 1.0; }, {0.0, 1.0}, 1e-9));
}

TEST(RootFinding, RetainedEndKeepsItsValue) {
  std::vector<double> evaluated;
  const double tolerance = 1e-10;
  const double root = RegulaFalsi(
      [&](double x) {
        evaluated.push_back(x);
        return x * x - 2.0;
      },
      {0.0, 2.0}, tolerance);
  EXPECT_LE(std::abs(root * root - 2.0), tolerance);
  EXPECT_NEAR(std::sqrt(2.0), root, 1e-9);
  // Plain false position from below: every step lies below the root and the end 2 never moves,
  // and the search stops at the first step within the tolerance.
  for (std::size_t k = 2; k < evaluated.size(); ++k) {
    EXPECT_LT(evaluated[k], std::sqrt(2.0));
  }
  for (std::size_t k = 2; k + 1 < evaluated.size(); ++k) {
    EXPECT_GT(std::abs(evaluated[k] * evaluated[k] - 2.0), tolerance);
  }
  EXPECT_EQ(root, evaluated.back());
}

TEST(RootFinding, ArgumentsAreCheckedInOrder) {
  const auto parabola = [](double x) { return x * x + 1.0; };
  EXPECT_EQ("[RootFinding] Cannot find a root with tolerance <= 0.0.",
            InvalidArgumentText(parabola, {1.0, 0.0}, 0.0));
  EXPECT_EQ("[RootFinding] Empty range given.", InvalidArgumentText(parabola, {1.0, 0.0}, 1e-6));
  EXPECT_EQ("[RootFinding] The function does not cross zero on the starting search interval.",
            InvalidArgumentText(parabola, {-1.0, 1.0}, 1e-6));
  EXPECT_THROW(RegulaFalsi(std::function<double(double)>(), {0.0, 1.0}, 1e-6), std::bad_function_call);
}

TEST(RootFinding, NanValueGivesNan) {
  const auto holed = [](double x) {
    return x == 0.0 || x == 1.0 ? x - 0.5 : std::numeric_limits<double>::quiet_NaN();
  };
  EXPECT_TRUE(std::isnan(RegulaFalsi(holed, {0.0, 1.0}, 1e-9)));
}

// With an infinite end value every step lands on the finite end: the bracket never changes.
TEST(RootFinding, InfiniteEndValueEndsAtTheFiniteEnd) {
  int calls = 0;
  const auto f = [&](double x) {
    ++calls;
    return x == 0.0 ? -std::numeric_limits<double>::infinity() : x - 0.5;
  };
  EXPECT_EQ(1.0, RegulaFalsi(f, {0.0, 1.0}, 1e-12));
  EXPECT_EQ(3, calls);
}

// A field that jumps across zero never comes within the tolerance: the search must still end,
// at the jump.
TEST(RootFinding, JumpAcrossZeroEndsAtTheJump) {
  struct Case {
    double jump;
    double low;
    double high;
  };
  // Symmetric jumps bisect; lopsided ones crawl and need many steps or the halving fallback.
  const Case cases[] = {{0.3, -1.0, 1.0}, {0.7, -2.0, 0.5}, {0.3, -1.0, 100.0}, {0.3, -1.0, 1e6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.high);
    int calls = 0;
    const auto step = [&](double x) {
      ++calls;
      return x < c.jump ? c.low : c.high;
    };
    const double root = RegulaFalsi(step, {0.0, 1.0}, 1e-6);
    EXPECT_NEAR(c.jump, root, 1e-15);
    EXPECT_LE(calls, 2 + RootFinding::mg_regula_falsi_maximum_iterations +
                         RootFinding::mg_bisection_maximum_iterations);
  }
}

// A tolerance below what f can reach near its zero ends when the bracket stops changing.
TEST(RootFinding, UnreachableToleranceEndsAtTheBestEstimate) {
  const double root = RegulaFalsi([](double x) { return x * x * x - 2.0; }, {0.0, 2.0}, 1e-300);
  EXPECT_NEAR(std::cbrt(2.0), root, 1e-15);
}

} // namespace
} // namespace kvt
