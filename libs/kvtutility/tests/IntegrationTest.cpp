/*
 * Checks the two trapezoidal integrators with functions of known result and with lambdas that
 * record where they are evaluated. The recorded samples matter as much as the sum, since their
 * number, order and exact end point are tested too.
 */
#include "kvtutility/Integration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(Integration, EquidistantRuleIsExactForLinearFunctions) {
  const auto identity = [](double x) { return x; };
  // Trapezoids follow a straight line exactly, so the sample count must not change the result; the
  // tolerance only absorbs rounding.
  for (unsigned n : {2u, 3u, 7u, 100u})
    EXPECT_NEAR(0.5, kvt::IntegrateTrapezoidalRuleEquidistant(identity, 0.0, 1.0, n), 1e-12) << n;
  // One trapezoid with two samples.
  EXPECT_DOUBLE_EQ(0.5 * (1.0 + 9.0) * 2.0,
                   kvt::IntegrateTrapezoidalRuleEquidistant([](double x) { return x * x; }, 1.0, 3.0, 2));
}

TEST(Integration, EmptyIntervalReturnsZeroBeforeAnyCheck) {
  int calls = 0;
  const auto counting = [&calls](double) { return ++calls, 1.0; };
  // Neither the sample count 0 here nor the null function below would be accepted for a real
  // interval.
  EXPECT_EQ(0.0, kvt::IntegrateTrapezoidalRuleEquidistant(counting, 2.0, 2.0, 0));
  EXPECT_EQ(0, calls);
  EXPECT_EQ(0.0, kvt::IntegrateTrapezoidalRuleEquidistant(nullptr, 2.0, 2.0, 5));
}

TEST(Integration, EquidistantRuleEvaluatesInIncreasingOrderEndingExactlyAtUpperBound) {
  std::vector<double> samples;
  kvt::IntegrateTrapezoidalRuleEquidistant([&samples](double x) { return samples.push_back(x), 0.0; }, 0.0,
                                           0.7, 4);
  ASSERT_EQ(4u, samples.size());
  EXPECT_EQ(0.0, samples.front());
  // Compared exactly on purpose: adding up steps of 0.7 / 3 could miss the bound by a rounding
  // error.
  EXPECT_EQ(0.7, samples.back());
  for (std::size_t i = 1; i < samples.size(); ++i)
    EXPECT_LT(samples[i - 1], samples[i]);
}

TEST(Integration, StepRuleTakesWholeStepsThenRemainder) {
  std::vector<double> samples;
  const auto linear = [&samples](double x) { return samples.push_back(x), x; };
  EXPECT_NEAR(0.5, kvt::IntegrateTrapezoidalRule(linear, 0.0, 1.0, 0.3), 1e-12);
  // Four samples for three whole steps, then the remainder trapezoid over [0.9, 1].
  ASSERT_EQ(6u, samples.size());
  EXPECT_NEAR(0.9, samples[3], 1e-12);
  EXPECT_NEAR(0.9, samples[4], 1e-12);
  EXPECT_EQ(1.0, samples[5]);

  // The lambda appends to the same vector, so it is emptied first. A step of 2 does not fit into
  // [0, 1], which leaves only the remainder trapezoid with its two ends.
  samples.clear();
  EXPECT_NEAR(0.5, kvt::IntegrateTrapezoidalRule(linear, 0.0, 1.0, 2.0), 1e-12);
  EXPECT_EQ((std::vector<double>{0.0, 1.0}), samples);
}

TEST(Integration, InvalidArgumentsThrowWithTheirTexts) {
  const auto f = [](double x) { return x; };
  const struct {
    std::function<double()> call;
    const char* text;
  } cases[] = {
      {[&] { return kvt::IntegrateTrapezoidalRuleEquidistant(f, 0.0, 1.0, 1); },
       "i_nb_samples should at least be 2 if i_from != i_to."},
      {[&] { return kvt::IntegrateTrapezoidalRule(f, 0.0, 1.0, 0.0); }, "i_sample_step cannot be <= 0.0."},
      {[&] { return kvt::IntegrateTrapezoidalRule(f, 0.0, 1.0, -1.0); }, "i_sample_step cannot be <= 0.0."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only if the call did not throw; the failure is recorded and the loop goes on.
      ADD_FAILURE() << c.text;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(c.text, error.what());
    }
  }
  EXPECT_THROW(kvt::IntegrateTrapezoidalRuleEquidistant(nullptr, 0.0, 1.0, 2), std::bad_function_call);
}
