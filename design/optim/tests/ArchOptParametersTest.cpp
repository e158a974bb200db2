/*
 * Checks the table of values that an arch fit is optimised over: three rotations, three shifts,
 * then one coefficient per eigenvalue. A table is built from a transform, coefficients and
 * eigenvalues, yet counts no entries until reset fills in names and bounds. initNormalizers then
 * maps the bounds to 0..1, after which getVector and setFromVector work in internal values. The
 * tests follow that order of calls and compare with limits worked out by hand.
 */
#include "design/optim/ArchOptParameters.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/tests/OptTestSupport.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Triplet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KTV::ArchOptParameters;
using KTV::Triplet;
using KTV::XForm;

namespace
{

const double kTenDegrees = 0.17453292519943295;

XForm placement(double ax, double ay, double az, Triplet shift)
{
    // Unit scale keeps the matrix a plain rotation and shift, so the angles can be read back
    // without dividing a scale out.
    return XForm(ax, ay, az, shift, Triplet(1.0, 1.0, 1.0));
}

} // namespace

TEST(ArchOptParameters, AnglesAndShiftsComeBackFromTheThreeAngleTransform)
{
    struct Case
    {
        double ax, ay, az;
    };
    // The third case turns by more than pi / 2 about Z. An arcsine alone would bring 2.5 back as
    // about 0.64 (pi - 2.5), so the quadrant has to survive as well.
    for (const Case& c : {Case{0.0, 0.0, 0.08726646259971647}, Case{0.1, -0.2, 0.3}, Case{-0.7, 0.5, 2.5},
                          Case{0.0, 0.0, 0.0}})
    {
        ArchOptParameters table(placement(c.ax, c.ay, c.az, Triplet(1.0, -2.0, 3.5)), {}, {});
        EXPECT_NEAR(table.getRotationX(), c.ax, 1e-12) << c.ax << " " << c.ay << " " << c.az;
        EXPECT_NEAR(table.getRotationY(), c.ay, 1e-12);
        EXPECT_NEAR(table.getRotationZ(), c.az, 1e-12);
        EXPECT_DOUBLE_EQ(table.getShiftX(), 1.0);
        EXPECT_DOUBLE_EQ(table.getShiftY(), -2.0);
        EXPECT_DOUBLE_EQ(table.getShiftZ(), 3.5);
        EXPECT_EQ(table.getCount(), 0) << "empty until reset";
    }
}

TEST(ArchOptParameters, FiveDegreesAboutZGiveNarrowBoundsAroundTheAngle)
{
    const double angle = 0.08726646259971647;
    ArchOptParameters table(placement(0.0, 0.0, angle, Triplet(4.0, 5.0, 6.0)), {0.0, 0.0, 0.0, 0.0},
                            {1.0, 4.0, 9.0, 16.0});
    // The ranges are centred on the start placement: shift X of 4 may run from 1 to 7, and 5
    // degrees about Z from -5 to 15 degrees.
    table.reset(placement(0.0, 0.0, angle, Triplet(4.0, 5.0, 6.0)), false);

    ASSERT_EQ(table.getCount(), 10);
    const char* names[] = {"RotationX", "RotationY", "RotationZ", "ShiftX",   "ShiftY",
                           "ShiftZ",    "PCACoef0",  "PCACoef1",  "PCACoef2", "PCACoef3"};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(table.getParameterName(i), names[i]);
        EXPECT_EQ(table.getScale(i), 1.0);
        EXPECT_TRUE(table.getBounds(i).bounded);
        EXPECT_FALSE(table.getBounds(i).relative) << "resolved by reset";
        EXPECT_EQ(table.getBounds(i).boundWeight, 100.0);
    }
    EXPECT_NEAR(table.getRotationZ(), angle, 1e-15);
    EXPECT_NEAR(table.getRotationX(), 0.0, 1e-15);
    EXPECT_NEAR(table.getRotationY(), 0.0, 1e-15);
    EXPECT_NEAR(table.getBounds(2).lower, angle - kTenDegrees, 1e-15);
    EXPECT_NEAR(table.getBounds(2).upper, angle + kTenDegrees, 1e-15);
    EXPECT_NEAR(table.getBounds(0).lower, -kTenDegrees, 1e-15);
    struct Shift
    {
        int index;
        double start;
    };
    for (const Shift& s : {Shift{3, 4.0}, Shift{4, 5.0}, Shift{5, 6.0}})
    {
        EXPECT_DOUBLE_EQ(table.getBounds(s.index).lower, s.start - 3.0);
        EXPECT_DOUBLE_EQ(table.getBounds(s.index).upper, s.start + 3.0);
    }
    for (int k = 0; k < 4; ++k)
    {
        // The limit is three square roots of the eigenvalue, so 1, 4, 9, 16 give 3, 6, 9, 12.
        // Coefficients begin at index 6, behind the rotations and shifts.
        const double limit = 3.0 * (k + 1);
        EXPECT_DOUBLE_EQ(table.getBounds(6 + k).lower, -limit);
        EXPECT_DOUBLE_EQ(table.getBounds(6 + k).upper, limit);
    }
}

TEST(ArchOptParameters, ResetClampsCoefficientsToThreeDeviationsOrZeroesThem)
{
    const std::vector<double> eigenvalues = {4.0, 0.25};
    const XForm start = placement(0.0, 0.0, 0.0, Triplet(0.0, 0.0, 0.0));
    {
        // With sqrt(4) = 2 as one deviation, the first coefficient of 10 lies five deviations out
        // and must be cut to 6.
        ArchOptParameters table(start, {5.0 * 2.0, -1.0}, eigenvalues);
        table.reset(start, false);
        EXPECT_DOUBLE_EQ(table.getCoefficients()[0], 3.0 * 2.0);
        EXPECT_DOUBLE_EQ(table.getCoefficients()[1], -1.0) << "inside 3 * sqrt(0.25)";
    }
    {
        ArchOptParameters table(start, {5.0, -1.0}, eigenvalues);
        // Passing true zeroes both coefficients although 5 and -1 lie inside their limits of 6 and
        // 1.5. The bounds still come from the eigenvalues, not from the zeroed values.
        table.reset(start, true);
        EXPECT_EQ(table.getCoefficients(), std::vector<double>({0.0, 0.0}));
        EXPECT_DOUBLE_EQ(table.getBounds(6).upper, 6.0);
        EXPECT_DOUBLE_EQ(table.getBounds(7).lower, -1.5);
    }
}

TEST(ArchOptParameters, VectorRoundTripWritesTheMembersThroughTheNormalisers)
{
    KTV::test::ScopedMapping mapping("cosine");
    const XForm start = placement(0.05, -0.02, 0.3, Triplet(10.0, 20.0, 30.0));
    ArchOptParameters table(start, {0.5, -0.25}, {1.0, 1.0});
    table.reset(start, false);
    // Has to come after reset, which creates the entries that receive converters. The real ranges
    // then no longer show in getBounds, which reads 0..1 for the eight entries (six for the
    // placement, two coefficients).
    table.initNormalizers();
    for (int i = 0; i < table.getCount(); ++i)
    {
        EXPECT_EQ(table.getBounds(i).lower, 0.0);
        EXPECT_EQ(table.getBounds(i).upper, 1.0);
        EXPECT_TRUE(table.getAdapter(i)->hasConverters());
    }
    std::vector<double> internal(static_cast<size_t>(table.getCount()));
    EXPECT_EQ(table.getVector(internal.data()), 8);
    table.setFromVector(internal.data());
    EXPECT_NEAR(table.getRotationX(), 0.05, 1e-9);
    EXPECT_NEAR(table.getRotationZ(), 0.3, 1e-9);
    EXPECT_NEAR(table.getShiftY(), 20.0, 1e-8);
    EXPECT_NEAR(table.getCoefficients()[1], -0.25, 1e-9);

    // The lowest internal value of the cosine mapping is the upper bound: shift + 3 mm.
    std::vector<double> top(internal.size(), 0.0);
    table.setFromVector(top.data());
    EXPECT_NEAR(table.getShiftX(), 13.0, 1e-9);
    EXPECT_NEAR(table.getRotationY(), -0.02 + kTenDegrees, 1e-9);
    // This coefficient started at 0.5 but ends at 3, not 3.5: its range is centred on zero, unlike
    // the shifts and rotations, which are centred on their start values.
    EXPECT_NEAR(table.getCoefficients()[0], 3.0, 1e-9);
}
