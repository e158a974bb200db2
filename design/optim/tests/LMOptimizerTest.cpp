/*
 * Drives LMOptimizer on small residual functions with known answers and checks its results, its
 * log and the exact order of its evaluations. A test hands a VectorTable of start values and
 * bounds and a residual function to a FunctionOptimizer and calls run. It then reads the solution
 * from table.values, the residual indexes asked from calls and the parameters tried from history.
 * The settings section named at construction decides between box and cosine mapping. The current
 * mapping method is static, so tests that depend on it set it through a scope object.
 * directIterates supplies a plain lmdif run to compare with.
 */
#include "design/optim/LMOptimizer.h"
#include "design/optim/MultiLMOptimizer.h"
#include "design/optim/tests/OptTestSupport.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <cminpack-1/cminpack.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using KTV::LMOptimizer;
using KTV::MultiLMOptimizer;
using KTV::OptParamBounds;
using KTV::test::FunctionOptimizer;
using KTV::test::LogCapture;
using KTV::test::ScopedMapping;
using KTV::test::VectorTable;

namespace
{

// Built-in sections: "LMOptimizer" maps by "box", "SulcusOptimizer" by "cosine".
const char* const kBox = "LMOptimizer";
const char* const kCosine = "SulcusOptimizer";
const char* const kLMOptimizerLogger = "morvane.optimization.lmoptimizer";

// Overrides one settings item for the life of the object and writes the earlier text back at the
// end, so that the next case starts from the configured value.
class ScopedOptimizerSetting
{
public:
    // The earlier text is read in the initialiser list, hence before the body overrides it; read
    // afterwards, it would be the test's own value and the destructor would restore nothing.
    ScopedOptimizerSetting(const std::string& section, const std::string& key, const std::string& value)
        : m_section(section), m_key(key), m_previous(KTV::Config::getString(section, key))
    {
        // A refused override is reported but does not stop the constructor, so the test goes on
        // with the old value and may fail again further down.
        EXPECT_EQ(KTV::Config::overrideItem(section, key, value), 0);
    }
    ~ScopedOptimizerSetting() { KTV::Config::overrideItem(m_section, m_key, m_previous); }
    // A copy would write the earlier text back when it dies, while the other object still relies
    // on its override.
    ScopedOptimizerSetting(const ScopedOptimizerSetting&) = delete;
    ScopedOptimizerSetting& operator=(const ScopedOptimizerSetting&) = delete;

private:
    std::string m_section;
    std::string m_key;
    std::string m_previous;
};

// Both residuals vanish only at (1, 1). At the usual start (-1.2, 1) they are 10 * (1 - 1.44) =
// -4.4 and 2.2. The function assigns by index, so f must already hold two elements.
void rosenbrock(const std::vector<double>& v, std::vector<double>& f)
{
    f[0] = 10.0 * (v[1] - v[0] * v[0]);
    f[1] = 1.0 - v[0];
}

// y = 2 exp(-0.5 t) sampled exactly at t = 0 ... 9.
void exponentialFit(const std::vector<double>& v, std::vector<double>& f)
{
    // The size of f sets the number of samples, which is 10 in the cases below. From the start (1,
    // 0) the first residual is 1 - 2 = -1; at (2, -0.5) all of them are zero.
    for (size_t k = 0; k < f.size(); ++k)
    {
        const double t = static_cast<double>(k);
        f[k] = v[0] * std::exp(v[1] * t) - 2.0 * std::exp(-0.5 * t);
    }
}

// Finds the first INFO message that begins with the banner; rfind with position 0 looks only at
// the start of the text. Without such a message the result is empty, so a comparison fails instead
// of reading a missing entry.
std::string settingBlock(const LogCapture& log)
{
    for (const std::string& message : log.messagesAt("INFO"))
        if (message.rfind("*** Optimization Setting ***", 0) == 0)
            return message;
    return {};
}

} // namespace

// Runs the same problems through both mappings, with and without bounds, because a mapping may
// change the path of the search but not the minimum it reaches.
TEST(LMOptimizer, ClassicProblemsConvergeToTheirKnownMinimum)
{
    struct Case
    {
        const char* section;
        int functions;
        FunctionOptimizer::Residuals residuals;
        std::vector<double> start;
        std::vector<OptParamBounds> bounds;
        std::vector<double> optimum;
    };
    // An empty bounds list leaves the parameters unbounded. The third case repeats the second with
    // [-2, 2] on both parameters, which contains the start as well as the optimum, so the bounds
    // must not shift the answer.
    const std::vector<Case> cases = {
        {kCosine, 2, rosenbrock, {-1.2, 1.0}, {}, {1.0, 1.0}},
        {kBox, 2, rosenbrock, {-1.2, 1.0}, {}, {1.0, 1.0}},
        {kBox,
         2,
         rosenbrock,
         {-1.2, 1.0},
         {OptParamBounds(0, -2, 2, 100), OptParamBounds(0, -2, 2, 100)},
         {1.0, 1.0}},
        {kCosine, 10, exponentialFit, {1.0, 0.0}, {}, {2.0, -0.5}},
        {kBox, 10, exponentialFit, {1.0, 0.0}, {}, {2.0, -0.5}},
    };
    for (const Case& c : cases)
    {
        VectorTable table(c.start, c.bounds);
        FunctionOptimizer optimizer(c.section, c.functions, &table, c.residuals);
        const int code = optimizer.run(2000);
        // Codes 1 to 4 are lmdif's convergence results. 0 means improper input, and 5 to 8 mean
        // that the evaluation limit was reached or a tolerance was too small, so these count as
        // failures here.
        EXPECT_GE(code, 1) << c.section;
        EXPECT_LE(code, 4) << c.section;
        EXPECT_EQ(optimizer.getStatus(), LMOptimizer::statusText(code));
        for (size_t i = 0; i < c.optimum.size(); ++i)
            EXPECT_NEAR(table.values[i], c.optimum[i], 1e-3) << c.section << " parameter " << i;
        EXPECT_LT(optimizer.getCost(), 1e-8) << c.section;
        EXPECT_GT(optimizer.getEvaluations(), 0);
        // The static pointer still refers to this optimizer after run has returned. It is compared
        // here, while the object is alive, since each pass of the loop destroys its own.
        EXPECT_EQ(LMOptimizer::s_currentOptimizer, &optimizer);
    }
}

// Pushes a parameter against its upper bound with both mappings. Box needs an extra residual per
// parameter for this, asked under index 1000 + parameter, while cosine holds the limit by the
// mapping alone.
TEST(LMOptimizer, BoxBoundedRunStopsAtItsBoundAndAsksBoundCostsLast)
{
    // The free minimum x = 3 lies outside [0, 2].
    VectorTable table({1.0}, {OptParamBounds(0, 0.0, 2.0, 100.0)});
    // The residual is v - 3, so the cost falls all the way up to the bound; at 2.0 it is still
    // (-1) * (-1) = 1, and the run has to end without reaching zero.
    FunctionOptimizer optimizer(
        kBox, 1, &table, [](const std::vector<double>& v, std::vector<double>& f) { f[0] = v[0] - 3.0; });
    optimizer.run(500);
    EXPECT_NEAR(table.values[0], 2.0, 0.03);
    // No tolerance on this side: the result may stay up to 0.03 short of the bound but must not
    // pass it, not even by rounding.
    EXPECT_LE(table.values[0], 2.0);
    // Every evaluation asks residual 0 then the bound cost of parameter 0.
    ASSERT_FALSE(optimizer.calls.empty());
    // One residual and one parameter make two requests per evaluation, so calls reads 0, 1000, 0,
    // 1000 and so on. The check before the loop keeps it from passing on an empty list.
    for (size_t k = 0; k < optimizer.calls.size(); ++k)
        EXPECT_EQ(optimizer.calls[k], k % 2 == 0 ? 0 : 1000) << k;

    VectorTable free({1.0}, {OptParamBounds(0, 0.0, 2.0, 100.0)});
    // Same problem and bounds by the cosine route, which comes closer to the bound (1e-3 instead
    // of 0.03) and must never ask index 1000.
    FunctionOptimizer cosine(kCosine, 1, &free,
                             [](const std::vector<double>& v, std::vector<double>& f) { f[0] = v[0] - 3.0; });
    cosine.run(500);
    EXPECT_NEAR(free.values[0], 2.0, 1e-3);
    EXPECT_EQ(std::count(cosine.calls.begin(), cosine.calls.end(), 1000), 0)
        << "cosine adds no bound residual";
}

TEST(LMOptimizer, StatusTextPerReturnCode)
{
    // The position in the array is the return code. The texts are compared character by character,
    // so the double spaces after "too small." count as well.
    const char* const texts[] = {
        "Improper input parameters.",
        "Both actual and predicted relative reductions in the sum of squares are at most FTOL.",
        "Relative error between two consecutive iterates is at most XTOL.",
        "Conditions for INFO = 1 and INFO = 2 both hold.",
        "The cosine of the angle between FVEC and any column of the Jacobian is at most GTOL in absolute "
        "value.",
        "Number of calls to FCN has reached or exceeded MAXFEV.",
        "FTOL is too small.  No further reduction in the sum of squares is possible.",
        "XTOL is too small.  No further improvement in the approximate solution X is possible.",
        "GTOL is too small.  FVEC is orthogonal to the columns of the Jacobian to machine precision."};
    for (int code = 0; code <= 8; ++code)
        EXPECT_STREQ(LMOptimizer::statusText(code), texts[code]);
    // -1 is also what a run returns when its time limit stops it, so such a run reports this text.
    for (int code : {-1, -2, 9})
        EXPECT_STREQ(LMOptimizer::statusText(code), "Unknown return code.");
}

// Checks that the setting is compared as exact text: only "cosine" turns off bound cost,
// normalisation and scaling together, and every other text turns all three on.
TEST(LMOptimizer, MappingMethodSettingChoosesTheThreeFlags)
{
    struct Case
    {
        std::string section;
        const char* value; // null: keep the built-in value
        const char* method;
        int flags;
    };
    // Capital letters and a trailing blank are enough to miss "cosine". The last case names a
    // section that has no such item, which leads to "box" and a warning.
    const std::vector<Case> cases = {
        {kCosine, nullptr, "cosine", 0}, {kBox, nullptr, "box", 1},
        {kBox, "Cosine", "Cosine", 1},   {kBox, "cosine ", "cosine ", 1},
        {kBox, "cosine", "cosine", 0},   {"NoSuchOptimizerSection", nullptr, "box", 1},
    };
    for (const Case& c : cases)
    {
        // Held by pointer because only some cases override the setting. It dies at the end of each
        // pass, so the next case sees the built-in value again.
        std::unique_ptr<ScopedOptimizerSetting> setting;
        if (c.value)
            setting = std::make_unique<ScopedOptimizerSetting>(c.section, "BoundsMappingMethod", c.value);
        // The first parameter is bounded to [0, 1], the second has default bounds. The minimum
        // (0.25, 0.5) lies inside, so the bounds do not decide the result.
        VectorTable table({0.5, 0.5}, {OptParamBounds(0, 0.0, 1.0, 100.0), OptParamBounds()});
        FunctionOptimizer optimizer(c.section, 2, &table,
                                    [](const std::vector<double>& v, std::vector<double>& f)
                                    {
                                        f[0] = v[0] - 0.25;
                                        f[1] = v[1] - 0.5;
                                    });
        optimizer.setAdjustment(false, 0);
        LogCapture log(kLMOptimizerLogger);
        ScopedMapping previous("box");
        // A text that only resembles "cosine" takes the box flags, and the mappings refuse it.
        const bool refused = c.flags == 1 && std::string(c.method) != "box";
        if (refused)
        {
            // The failure line is reached only if run returns normally; the case name is added to
            // tell the two refused texts apart.
            try
            {
                optimizer.run(100);
                ADD_FAILURE() << c.method;
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "unknown bounds mapping method");
            }
        }
        else
            optimizer.run(100);
        const std::string flag = std::to_string(c.flags);
        // The block is expected for the refused texts too, so it has to be logged before the
        // mappings throw. The number of functions stays 2 even with the box flags, as bound
        // residuals are not counted in it.
        EXPECT_EQ(settingBlock(log),
                  std::string("*** Optimization Setting ***\nnumber of functions: 2\n") + "bounds mapping: " +
                      c.method + "\nuse bounds cost: " + flag + "\nuse parameter normalization: " + flag +
                      "\nuse parameter scaling: " + flag + "\n****************************")
            << c.section << " " << (c.value ? c.value : "");
        // Bound residuals are asked only with the box flags.
        if (!refused)
        {
            // Index 1001 belongs to the second parameter, the one with default bounds, so the box
            // route asks a bound residual even for a parameter without limits of its own.
            EXPECT_EQ(std::count(optimizer.calls.begin(), optimizer.calls.end(), 1001) > 0, c.flags == 1);
        }
        // The caller's method was set to "box" above, so the cosine cases show a real change and
        // return, and the refused ones show that an exception restores it too.
        EXPECT_EQ(LMOptimizer::s_currentMappingMethod, "box") << "the run restores the caller's method";
        const auto warnings = log.messagesAt("WARN");
        if (c.section == "NoSuchOptimizerSection")
        {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0],
                      "NoSuchOptimizerSection*BoundsMappingMethod not found: using box method by "
                      "default...");
        }
        else
            EXPECT_TRUE(warnings.empty());
    }
}

// The cost is evaluated twice on the same parameters before the search starts. A difference of
// exactly 1e-5 must stay silent and a larger one must warn, which pins the comparison as strictly
// greater.
TEST(LMOptimizer, UnstableCostWarnsOnlyBeyondTheTolerance)
{
    // The smallest residual whose square is exactly 1e-5, so two costs differ by exactly 1e-5.
    double exact = std::sqrt(1e-5);
    // Rounding may leave the square of the root a little off 1e-5. This loop climbs until the
    // square has reached it, the next steps down while the square is above it.
    while (exact * exact < 1e-5)
        exact = std::nextafter(exact, 1.0);
    while (exact * exact > 1e-5)
        exact = std::nextafter(exact, 0.0);
    struct Case
    {
        double second;
        bool warns;
    };
    // If no double squares to exactly 1e-5, the loops end just below it. The boundary case would
    // then prove nothing and is skipped, while the warning case still runs.
    const bool exactFound = exact * exact == 1e-5;
    for (const Case& c : {Case{exact, false}, Case{0.01, true}})
    {
        if (!c.warns && !exactFound)
            continue;
        VectorTable table({0.0});
        int calls = 0;
        // Only the second call returns the case's value, all others return 0. The two costs
        // compared are therefore 0 and c.second squared.
        FunctionOptimizer optimizer(kCosine, 1, &table,
                                    [&calls, &c](const std::vector<double>&, std::vector<double>& f)
                                    { f[0] = ++calls == 2 ? c.second : 0.0; });
        LogCapture log(kLMOptimizerLogger);
        optimizer.run(10);
        const auto warnings = log.messagesAt("WARN");
        if (c.warns)
        {
            // Two separate messages in this order; the second cost is 0.01 * 0.01 = 0.0001. The
            // count is asserted first because the entries are then read by index.
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_EQ(warnings[0], "WARNING: Cost function is unstable.");
            EXPECT_EQ(warnings[1], "cost1: 0, cost2 = 0.0001");
        }
        else
            EXPECT_TRUE(warnings.empty());
    }
}

// Shows that a limit works only when a start clock is set and the limit is above zero. The other
// two cases use the same advancing clock and must still converge.
TEST(LMOptimizer, TimeLimitStopsTheRunOnlyWithAStartClockAndAPositiveLimit)
{
    struct Case
    {
        bool startClock;
        int limit;
        bool stops;
    };
    for (const Case& c : {Case{true, 2, true}, Case{true, 0, false}, Case{false, 2, false}})
    {
        VectorTable table({-1.2, 1.0});
        FunctionOptimizer optimizer(kCosine, 2, &table, rosenbrock);
        // Every reading of the clock moves it on by 0.4 s.
        long long now = 0;
        // Elapsed time depends only on how often the clock is read, not on the machine, so the run
        // stops after the same number of evaluations everywhere.
        optimizer.setClock([&now] { return now += 400; });
        int start = 0;
        if (c.startClock)
            optimizer.setStartClock(&start);
        optimizer.setTimeLimit(c.limit);
        const int code = optimizer.run(5000);
        if (c.stops)
        {
            // lmdif ends and returns the callback's value when that is negative, which is how the
            // stop shows up as -1 rather than as one of its own codes.
            EXPECT_EQ(code, -1);
            EXPECT_EQ(optimizer.getStatus(), "Unknown return code.");
            EXPECT_LT(optimizer.getEvaluations(), 20);
        }
        else
        {
            EXPECT_GE(code, 1);
            EXPECT_NEAR(table.values[0], 1.0, 1e-3);
        }
        // Holds in all three cases, since each reading lies later than the one before, even if no
        // start clock was given.
        EXPECT_GT(optimizer.getTimeConsumed(), 0.0);
    }
}

// Two stability evaluations, lmdif's first evaluation and the two columns of its first Jacobian
// make five calls, so the exception is thrown in the middle of the Jacobian.
TEST(LMOptimizer, EvaluationFailureEndsTheRunAndKeepsTheLastResult)
{
    VectorTable table({-1.2, 1.0});
    int calls = 0;
    FunctionOptimizer optimizer(kCosine, 2, &table,
                                [&calls](const std::vector<double>& v, std::vector<double>& f)
                                {
                                    if (++calls == 5)
                                        throw std::runtime_error("residual count changed");
                                    rosenbrock(v, f);
                                });
    ScopedMapping previous("box");
    EXPECT_THROW(optimizer.run(100), std::runtime_error);
    // Nothing had been run before, so the values that must survive are the initial ones: an empty
    // status and zero evaluations. The mapping method must be restored on this path as well.
    EXPECT_EQ(optimizer.getStatus(), "");
    EXPECT_EQ(optimizer.getEvaluations(), 0);
    EXPECT_EQ(LMOptimizer::s_currentMappingMethod, "box");
}

namespace
{

// Runs lmdif directly on the residuals (and n zero rows when bound residuals are joined),
// keeping the parameters of each evaluation.
std::vector<std::vector<double>> directIterates(const FunctionOptimizer::Residuals& residuals, int functions,
                                                std::vector<double> x, int zeroRows, int mode,
                                                std::vector<double> diag, int maxEvaluations)
{
    // Carries the state of the run through lmdif's void pointer. The callback has to become a
    // plain C function pointer, so its lambda cannot capture anything.
    struct Context
    {
        const FunctionOptimizer::Residuals* residuals;
        int functions;
        std::vector<std::vector<double>> history;
    } context{&residuals, functions, {}};
    const int n = static_cast<int>(x.size());
    const int m = functions + zeroRows;
    auto callback = [](void* p, int m, int n, const double* x, double* fvec, int)
    {
        auto* c = static_cast<Context*>(p);
        std::vector<double> values(x, x + n), f(static_cast<size_t>(c->functions));
        (*c->residuals)(values, f);
        // With nprint set to 1 lmdif also calls back once per iteration and once at its end just
        // to report. These calls are recorded like the others, so the history is longer than nfev.
        c->history.push_back(values);
        // Clearing all m rows first leaves the rows after the real residuals at zero. They add
        // nothing to the cost or the Jacobian and only make the system as large as the box
        // route's.
        std::fill(fvec, fvec + m, 0.0);
        std::copy(f.begin(), f.end(), fvec);
        return 0;
    };
    // Sizes required by lmdif: fvec and wa4 hold m values, fjac m * n, the others n.
    std::vector<double> fvec(static_cast<size_t>(m), 0.0), fjac(static_cast<size_t>(m * n)),
        qtf(static_cast<size_t>(n)), wa1(static_cast<size_t>(n)), wa2(static_cast<size_t>(n)),
        wa3(static_cast<size_t>(n)), wa4(static_cast<size_t>(m));
    std::vector<int> ipvt(static_cast<size_t>(n));
    // Keeps the scales given and fills up with 1.0 if there are none. lmdif reads them only in
    // mode 2; in mode 1 it sets the diagonal itself.
    diag.resize(static_cast<size_t>(n), 1.0);
    int nfev = 0;
    // The tolerances ftol and xtol are 1e-4 and gtol is 0. An epsfcn of 1e-4 gives a relative
    // difference step of 0.01, so -1.2 is probed at -1.188. Changing any of these moves the
    // iterates away from the optimizer's.
    lmdif(callback, &context, m, n, x.data(), fvec.data(), 1e-4, 1e-4, 0.0, maxEvaluations, 1e-4, diag.data(),
          mode, 100.0, 1, &nfev, fjac.data(), m, ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(),
          wa4.data());
    return context.history;
}

} // namespace

TEST(LMOptimizer, IteratesEqualADirectLmdifCallOnTheSameResiduals)
{
    struct Case
    {
        const char* section;
        std::vector<double> scales;
        int zeroRows;
        int mode;
    };
    // Unbounded parameters: no normalisation, and the box route's bound residuals are zero rows.
    // A scale other than 1.0 switches lmdif to the caller's diagonal (mode 2).
    for (const Case& c :
         {Case{kCosine, {}, 0, 1}, Case{kBox, {1.0, 1.0}, 2, 1}, Case{kBox, {2.0, 0.5}, 2, 2}})
    {
        VectorTable table({-1.2, 1.0}, {}, c.scales);
        FunctionOptimizer optimizer(c.section, 2, &table, rosenbrock);
        // Adjustment probes would add evaluations that lmdif does not make and so break the count
        // below.
        optimizer.setAdjustment(false, 0);
        optimizer.run(200);
        const auto direct = directIterates(rosenbrock, 2, {-1.2, 1.0}, c.zeroRows, c.mode,
                                           c.scales.empty() ? std::vector<double>{} : c.scales, 200);
        // The framework evaluates twice before lmdif (stability) and once after (write-back).
        ASSERT_EQ(optimizer.history.size(), direct.size() + 3) << c.section;
        // Skips the two stability evaluations. The values are compared for equality, not
        // closeness, so a different tolerance, step or order of calls shows up at once.
        for (size_t k = 0; k < direct.size(); ++k)
            EXPECT_EQ(optimizer.history[k + 2], direct[k]) << c.section << " evaluation " << k;
        // lmdif's last callback reports the accepted parameters, even if its last trial was
        // rejected, and the write-back must evaluate exactly those.
        EXPECT_EQ(optimizer.history.back(), direct.back());
    }
}

// One unit is 0.01. From 0.5 the regular pass tries 0.49, 0.47, 0.44, then 0.51, 0.53, 0.56; the
// accelerated pass tries 0.47, 0.49, 0.48, then 0.53, 0.51, 0.52. Mode 0 runs both, mode 1 only
// the second.
TEST(LMOptimizer, AdjustmentProbesInsideTheUnitIntervalRegularThenAccelerated)
{
    struct Case
    {
        double start;
        int mode;
        std::vector<double> tail; // parameter values of the adjustment evaluations
    };
    // A flat cost never improves: regular probes lie 1, 3, 6 units away, accelerated 3, 1, 2.
    const std::vector<Case> cases = {
        {0.5,
         0,
         {0.5, 0.49, 0.47, 0.44, 0.51, 0.53, 0.56, 0.5, 0.5, 0.47, 0.49, 0.48, 0.53, 0.51, 0.52, 0.5}},
        {0.02, 0, {0.02, 0.01, 0.03, 0.05, 0.08, 0.02, 0.02, 0.05, 0.03, 0.04, 0.02}},
        {0.0, 0, {0.0, 0.01, 0.03, 0.06, 0.0, 0.0, 0.03, 0.01, 0.02, 0.0}},
        {1.0, 0, {1.0, 0.99, 0.97, 0.94, 1.0, 1.0, 0.97, 0.99, 0.98, 1.0}},
        {0.5, 1, {0.5, 0.5, 0.47, 0.49, 0.48, 0.53, 0.51, 0.52, 0.5}},
    };
    for (const Case& c : cases)
    {
        VectorTable table({c.start}, {OptParamBounds(0, 0.0, 1.0, 100.0)});
        FunctionOptimizer optimizer(kBox, 1, &table,
                                    [](const std::vector<double>&, std::vector<double>& f) { f[0] = 1.0; });
        optimizer.withBoundCost = false;
        optimizer.setAdjustment(true, c.mode);
        // No lmdif iterations (improper input), so only the adjustment moves the parameter.
        EXPECT_EQ(optimizer.run(0), 0);
        ASSERT_GE(optimizer.history.size(), c.tail.size());
        // Only the end of the history is compared, because the stability evaluations come before
        // the adjustment.
        const size_t offset = optimizer.history.size() - c.tail.size();
        for (size_t k = 0; k < c.tail.size(); ++k)
            EXPECT_NEAR(optimizer.history[offset + k][0], c.tail[k], 1e-9) << c.start << " probe " << k;
        // A direction ends at the first probe outside the interval. From 0.02 the regular pass
        // tries 0.01 and stops before -0.01; the accelerated pass would begin at -0.01, so it
        // tries nothing downwards. The start itself may lie on a bound, hence the exception for
        // it.
        for (const auto& values : optimizer.history)
            if (values[0] != c.start)
            {
                EXPECT_GT(values[0], 0.0);
                EXPECT_LT(values[0], 1.0);
            }
    }
}

TEST(LMOptimizer, AccelerationStartsFromTheRegularPassResult)
{
    VectorTable table({0.5}, {OptParamBounds(0, 0.0, 1.0, 100.0)});
    FunctionOptimizer optimizer(
        kBox, 1, &table, [](const std::vector<double>& v, std::vector<double>& f) { f[0] = v[0] - 0.4551; });
    optimizer.withBoundCost = false;
    optimizer.setAdjustment(true, 0);
    optimizer.run(0);
    const std::vector<double> tail = {0.5,  0.49, 0.48, 0.47, 0.46, 0.45, 0.43, 0.40, 0.47, 0.49,
                                      0.52, 0.46, 0.46, 0.43, 0.45, 0.44, 0.49, 0.47, 0.48, 0.46};
    ASSERT_GE(optimizer.history.size(), tail.size());
    const size_t offset = optimizer.history.size() - tail.size();
    for (size_t k = 0; k < tail.size(); ++k)
        EXPECT_NEAR(optimizer.history[offset + k][0], tail[k], 1e-9) << k;
    EXPECT_NEAR(table.values[0], 0.46, 1e-9);
    EXPECT_NEAR(optimizer.getCost(), 0.0049 * 0.0049, 1e-12);
}

// Joins two members with separate tables and checks the index mapping, the common solution and the
// ownership.
TEST(MultiLMOptimizer, JoinsResidualsAndParametersOfItsMembers)
{
    int deleted = 0;
    // Counts destructor calls in an integer of the test, which is declared outside the inner block
    // and so outlives the joined optimizer.
    struct Counted : FunctionOptimizer
    {
        Counted(int functions, VectorTable* table, Residuals r, int* deleted)
            : FunctionOptimizer("Member", functions, table, std::move(r)), deleted(deleted)
        {
        }
        ~Counted() override { ++*deleted; }
        int* deleted;
    };
    {
        MultiLMOptimizer joined(kBox);
        auto* firstTable =
            new VectorTable({0.0, 0.0}, {OptParamBounds(0, -3, 3, 100), OptParamBounds(0, -3, 3, 100)});
        auto* secondTable = new VectorTable({0.0, 0.0, 0.0});
        // The third residual repeats the first at half size, so the member has more residuals than
        // parameters but still a zero cost at (1, -2).
        auto* first = new Counted(
            3, firstTable,
            [](const std::vector<double>& v, std::vector<double>& f)
            {
                f[0] = v[0] - 1.0;
                f[1] = v[1] + 2.0;
                f[2] = 0.5 * (v[0] - 1.0);
            },
            &deleted);
        // Residuals 3 and 4 repeat parameters 0 and 1 through k % 3. All five vanish at (4, 5, 6).
        auto* second = new Counted(
            5, secondTable,
            [](const std::vector<double>& v, std::vector<double>& f)
            {
                for (size_t k = 0; k < 5; ++k)
                    f[k] = v[k % 3] - static_cast<double>(k % 3) - 4.0;
            },
            &deleted);
        joined.add(first);
        joined.add(second);
        EXPECT_EQ(joined.getFunctions(), 8);
        EXPECT_EQ(joined.getParameters()->getCount(), 5);
        ASSERT_EQ(joined.getMembers().size(), 2u);

        // Joined residual 4 is the second member's residual 1.
        second->calls.clear();
        first->evaluate(0);
        second->evaluate(0);
        // Removes the direct request just made, so that calls afterwards holds only what the
        // joined optimizer asked.
        second->calls.clear();
        // The first member owns indexes 0 to 2, so 4 becomes 4 - 3 = 1 of the second: 0 - 1 - 4 =
        // -5.
        EXPECT_DOUBLE_EQ(joined.evaluate(4), -5.0);
        EXPECT_EQ(second->calls, std::vector<int>{1});

        joined.run(500);
        EXPECT_NEAR(firstTable->values[0], 1.0, 1e-3);
        EXPECT_NEAR(firstTable->values[1], -2.0, 1e-3);
        EXPECT_NEAR(secondTable->values[0], 4.0, 1e-3);
        EXPECT_NEAR(secondTable->values[1], 5.0, 1e-3);
        EXPECT_NEAR(secondTable->values[2], 6.0, 1e-3);
        // The tables are read through raw pointers above, so those checks have to stay inside the
        // block that keeps the joined optimizer alive.
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2) << "the joined optimiser owns its members";
}
