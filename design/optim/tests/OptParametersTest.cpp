/*
 * Checks how one optimiser number becomes a real parameter value and back: bounds with their two
 * mappings first, then the normaliser, then whole tables, and last the text an optimiser report
 * keeps. The mapping is a per-thread setting rather than an argument, so tests that convert
 * bounded values hold a ScopedMapping throughout. In box mode toReal also writes boundCost into
 * the bounds object, so that cost describes the last conversion only.
 */
#include "design/optim/MultiOptParameters.h"
#include "design/optim/Normalizer.h"
#include "design/optim/OptParamBounds.h"
#include "design/optim/OptimizerReport.h"
#include "design/optim/tests/OptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

using KTV::MultiOptParameters;
using KTV::Normalizer;
using KTV::OptParamBounds;
using KTV::test::ScopedMapping;
using KTV::test::VectorTable;

// The expected pairs follow real = 4 + 2 * cos(internal) for bounds 2 and 6: 0 gives the upper
// bound, pi the lower one and pi / 2 the middle. The direction is reversed, so raising the
// internal value from 0 to pi lowers the real one.
TEST(OptParamBounds, CosineMappingCoversTheRangeAndClampsOutsideValues)
{
    ScopedMapping mapping("cosine");
    OptParamBounds bounds(0, 2.0, 6.0, 100.0);
    struct Case
    {
        double internal;
        double real;
    };
    for (const Case& c : {Case{0.0, 6.0}, Case{M_PI, 2.0}, Case{M_PI / 2, 4.0}})
    {
        EXPECT_NEAR(bounds.toReal(c.internal), c.real, 1e-12) << c.internal;
        // The way back is compared more loosely because an inverse cosine is steep near the
        // bounds: a rounding error around 1e-16 can grow to about 1e-8 in the angle.
        EXPECT_NEAR(bounds.toInternal(c.real), c.internal, 1e-7) << c.real;
        EXPECT_EQ(bounds.boundCost, 0.0);
    }
    struct Outside
    {
        double real;
        double internal;
    };
    // A real value outside the range must become the angle of the nearest bound; an inverse cosine
    // of an argument beyond 1 would give NaN.
    for (const Outside& c : {Outside{1.0, M_PI}, Outside{-50.0, M_PI}, Outside{7.0, 0.0}, Outside{1e9, 0.0}})
        EXPECT_NEAR(bounds.toInternal(c.real), c.internal, 1e-12) << c.real;
    // Any internal value lands inside the bounds.
    for (double x = -10.0; x < 10.0; x += 0.37)
    {
        const double real = bounds.toReal(x);
        EXPECT_GE(real, 2.0);
        EXPECT_LE(real, 6.0);
    }
}

// The cost starts 0.01 inside a bound and grows linearly, times the weight 100. At -0.1 the value
// is 0.11 past that margin and costs 11; at 1.2 it is 0.21 past 0.99 and costs 21. Exactly 0.01 is
// still free.
TEST(OptParamBounds, BoxMappingClampsAndChargesWithinOneHundredthOfABound)
{
    ScopedMapping mapping("box");
    struct Case
    {
        double internal;
        double real;
        double cost;
    };
    for (const Case& c : {Case{0.5, 0.5, 0.0}, Case{0.005, 0.005, 0.5}, Case{-0.1, 0.0, 11.0},
                          Case{1.2, 1.0, 21.0}, Case{0.995, 0.995, 0.5}, Case{0.01, 0.01, 0.0}})
    {
        OptParamBounds bounds(0, 0.0, 1.0, 100.0);
        // A stale cost is planted so that the test fails if toReal adds to boundCost or leaves it
        // alone instead of replacing it.
        bounds.boundCost = 99.0;
        EXPECT_DOUBLE_EQ(bounds.toReal(c.internal), c.real) << c.internal;
        EXPECT_NEAR(bounds.boundCost, c.cost, 1e-9) << c.internal;
        EXPECT_EQ(bounds.toInternal(c.internal), c.internal) << "box keeps values outside the bounds";
    }
    OptParamBounds heavy(0, 0.0, 1.0, 10.0);
    heavy.toReal(-0.1);
    EXPECT_NEAR(heavy.boundCost, 1.1, 1e-12);
}

TEST(OptParamBounds, UnboundedValuesPassBothMappingsWithoutCost)
{
    for (const char* method : {"box", "cosine"})
    {
        ScopedMapping mapping(method);
        OptParamBounds bounds;
        EXPECT_FALSE(bounds.bounded);
        EXPECT_EQ(bounds.boundWeight, 100.0);
        EXPECT_EQ(bounds.lower, -std::numeric_limits<double>::max());
        EXPECT_EQ(bounds.upper, std::numeric_limits<double>::max());
        for (double v : {-1e12, -3.5, 0.0, 7.25, 1e12})
        {
            EXPECT_EQ(bounds.toReal(v), v) << method;
            EXPECT_EQ(bounds.toInternal(v), v) << method;
            EXPECT_EQ(bounds.boundCost, 0.0) << method;
        }
    }
}

TEST(OptParamBounds, OtherMappingTextsAreRefused)
{
    for (const char* method : {"", "Cosine", "box ", "linear"})
    {
        ScopedMapping mapping(method);
        // Built outside the try block: an unknown mapping must not stop construction, only a
        // conversion, in either direction.
        OptParamBounds bounds(0, 0.0, 1.0, 100.0);
        for (int route = 0; route < 2; ++route)
            try
            {
                if (route == 0)
                    bounds.toReal(0.5);
                else
                    bounds.toInternal(0.5);
                ADD_FAILURE() << "accepted \"" << method << "\"";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "unknown bounds mapping method");
            }
    }
}

// Equal bounds are as invalid as reversed ones, and the constructor with the two extra limits
// refuses them as well.
TEST(OptParamBounds, EmptyOrReversedBoundsAreRefusedWithTheirValues)
{
    struct Case
    {
        double lower;
        double upper;
        const char* text;
    };
    for (const Case& c : {Case{3.0, 3.0, "lower=3, upper=3\n"}, Case{2.5, -1.0, "lower=2.5, upper=-1\n"}})
    {
        try
        {
            OptParamBounds(1, c.lower, c.upper, 100.0);
            ADD_FAILURE() << c.text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      std::string("OptParamBounds::checkSanity: Invalid bounds specified. ") + c.text);
        }
        EXPECT_THROW(OptParamBounds(0, c.lower, c.upper, 1.0, 2.0, 100.0), std::runtime_error);
    }
    const OptParamBounds relative(1, -2.0, 3.0, 50.0);
    EXPECT_TRUE(relative.relative);
    EXPECT_TRUE(relative.bounded);
    EXPECT_EQ(relative.boundWeight, 50.0);
    EXPECT_FALSE(OptParamBounds(0, -2.0, 3.0, 50.0).relative);
}

// Resolving adds the offsets to the value: 10 - 2 = 8 and 10 + 3 = 13. The limits then give max(8,
// minLower) and min(13, maxUpper), unless both are 0. With 9 and 0 the result is 9 to 0, a
// reversed range, and resolveRelative does not throw, so later code has to cope with a lower bound
// that is not below the upper.
TEST(OptParamBounds, RelativeBoundsResolveAroundTheValueWithBothLimits)
{
    struct Case
    {
        double minLower;
        double maxUpper;
        double lower;
        double upper;
    };
    // Either limit being non-zero applies both, so a max upper of 0 caps the upper bound at 0.
    for (const Case& c : {Case{0.0, 0.0, 8.0, 13.0}, Case{9.0, 20.0, 9.0, 13.0}, Case{0.0, 12.0, 8.0, 12.0},
                          Case{9.0, 0.0, 9.0, 0.0}, Case{-5.0, 0.0, 8.0, 0.0}})
    {
        OptParamBounds bounds(1, -2.0, 3.0, c.minLower, c.maxUpper, 100.0);
        bounds.resolveRelative(10.0);
        EXPECT_FALSE(bounds.relative);
        EXPECT_EQ(bounds.lower, c.lower) << c.minLower << " " << c.maxUpper;
        EXPECT_EQ(bounds.upper, c.upper) << c.minLower << " " << c.maxUpper;
    }
}

TEST(Normalizer, MapsTheRangeToUnitAndBack)
{
    const Normalizer normalizer(2.0, 6.0);
    for (double v : {2.0, 3.0, 6.0, -1.0, 10.0})
        EXPECT_DOUBLE_EQ(normalizer.backward(normalizer.forward(v)), v);
    // (3 - 2) / (6 - 2) = 0.25. Values outside the range are not clamped: -1 becomes -0.75 and 10
    // becomes 2, which is why they survive the round trip above.
    EXPECT_DOUBLE_EQ(normalizer.forward(3.0), 0.25);
    EXPECT_DOUBLE_EQ(normalizer.backward(0.5), 4.0);
}

TEST(Normalizer, EmptyRangeMapsEveryValueToZeroAndBackToItsBound)
{
    // A relative range can resolve to a single point (or less); it must not divide by zero.
    for (const auto& range : {std::pair<double, double>{10.0, 10.0}, std::pair<double, double>{10.0, 4.0}})
    {
        const Normalizer normalizer(range.first, range.second);
        for (double v : {10.0, 0.0, 12.5})
        {
            EXPECT_EQ(normalizer.forward(v), 0.0);
            EXPECT_TRUE(std::isfinite(normalizer.forward(v)));
        }
        // The round trip loses the input here: 12.5 goes forward to 0 and comes back as 10, the
        // first bound, whatever number is passed in.
        for (double x : {0.0, 0.5, 1.0})
            EXPECT_EQ(normalizer.backward(x), range.first);
    }
}

namespace
{

// Counts the destruction of its tables.
class CountedTable : public VectorTable
{
public:
    CountedTable(std::vector<double> values, std::vector<double> scales, int* deleted)
        : VectorTable(std::move(values), {}, std::move(scales)), m_deleted(deleted)
    {
    }
    ~CountedTable() override { ++*m_deleted; }

private:
    // Not owned; the counter must outlive the table because the destructor writes to it.
    int* m_deleted;
};

} // namespace

// The joined index runs through the members in the order of add: with sizes 2 and 3, index 2 is
// element 0 of the second table and has scale 0.3. The tables have no bounds, so the mapping
// passes their numbers through unchanged.
TEST(MultiOptParameters, MembersGetTheirSlicesAndScalesInOrder)
{
    ScopedMapping mapping("box");
    int deleted = 0;
    {
        MultiOptParameters joined;
        auto* first = new CountedTable({1.0, 2.0}, {0.1, 0.2}, &deleted);
        auto* second = new CountedTable({3.0, 4.0, 5.0}, {0.3, 0.4, 0.5}, &deleted);
        joined.add(first);
        joined.add(second);
        EXPECT_EQ(joined.getCount(), 5);

        double x[5] = {};
        EXPECT_EQ(joined.getVector(x), 5);
        EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0}));
        const double y[5] = {10.0, 20.0, 30.0, 40.0, 50.0};
        joined.setFromVector(y);
        EXPECT_EQ(first->values, (std::vector<double>{10.0, 20.0}));
        EXPECT_EQ(second->values, (std::vector<double>{30.0, 40.0, 50.0}));

        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(joined.getScale(i), 0.1 * (i + 1)) << i;
        for (int i : {5, 6, -1})
            try
            {
                joined.getScale(i);
                ADD_FAILURE() << i;
            }
            catch (const std::runtime_error& error)
            {
                // A member would throw std::out_of_range from its own at() call, so a
                // runtime_error with this text has to come from the joined table.
                EXPECT_STREQ(error.what(), "Fail to get the scale of an optimization parameter");
            }

        std::ostringstream printed;
        joined.print(printed);
        EXPECT_EQ(printed.str(), "10\n20\n30\n40\n50\n");
        std::istringstream input("1.5\n2.5\n3.5 4.5 5.5\n");
        joined.read(input);
        EXPECT_EQ(first->values, (std::vector<double>{1.5, 2.5}));
        EXPECT_EQ(second->values, (std::vector<double>{3.5, 4.5, 5.5}));
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2) << "the joined table owns its members";
}

TEST(OptParameters, BaseTableScalesByOneAndCopiesItsBounds)
{
    ScopedMapping mapping("box");
    VectorTable table({1.0}, {OptParamBounds(0, 0.0, 2.0, 100.0)});
    // The qualified call skips the override in VectorTable and reaches the base version.
    EXPECT_EQ(table.OptParameters::getScale(0), 1.0);
    const OptParamBounds bounds = table.getBounds(0);
    EXPECT_FALSE(bounds.relative);
    EXPECT_EQ(bounds.lower, 0.0);
    EXPECT_EQ(bounds.upper, 2.0);
    EXPECT_EQ(bounds.boundWeight, 100.0);
    EXPECT_THROW(table.getBounds(1), std::out_of_range);
}

TEST(OptimizerReport, WritesEachLevelWithItsPrefixUpToItsThreshold)
{
    struct Case
    {
        int level;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "DEBUG: d\nINFO: i\nWARN: w\nERROR: e\n"}, Case{1, "INFO: i\nWARN: w\nERROR: e\n"},
          Case{2, "WARN: w\nERROR: e\n"}, Case{3, "ERROR: e\n"}, Case{4, ""}})
    {
        KTV::OptimizerReport report;
        // The level is the lowest severity kept: 2 drops debug and info, and 4 lies above error,
        // so nothing is written.
        report.setLevel(c.level);
        report.debug("d");
        report.info("i");
        report.warn("w");
        report.error("e");
        EXPECT_EQ(report.getText(), c.text) << c.level;
    }
}
