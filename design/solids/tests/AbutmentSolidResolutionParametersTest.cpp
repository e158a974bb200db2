/*
 * Checks equality, inequality and copying of the resolution parameters one field at a time. A
 * table pairs each listed field with an edit. The test applies that edit to a default-constructed
 * object and compares it with an untouched one, so a mismatch can come only from the edited field.
 */
#include "design/solids/AbutmentSolidResolutionParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentSolidResolutionParameters;

struct FieldCase
{
    const char* field;
    // The double is the step to add; edits of flags and counts ignore it and toggle or increment
    // instead.
    std::function<void(AbutmentSolidResolutionParameters&, double)> change;
    // Selects the closeness check, which a toggle or increment would fail because it ignores the
    // small step.
    bool isDouble;
};

TEST(AbutmentSolidResolutionParameters, EqualityToleratesOneMillionthInEveryDoubleOnly)
{
    using R = AbutmentSolidResolutionParameters;
    // A field left out of the comparison is caught only if it has a row here.
    const std::vector<FieldCase> cases{
        {"cutEnabled", [](R& r, double) { r.cutEnabled = !r.cutEnabled; }, false},
        {"toolRadius", [](R& r, double d) { r.toolRadius += d; }, true},
        {"ToolCut", [](R& r, double) { r.ToolCut = !r.ToolCut; }, false},
        {"TopCut", [](R& r, double) { r.TopCut = !r.TopCut; }, false},
        {"TopCutWidth", [](R& r, double d) { r.TopCutWidth += d; }, true},
        {"TopCutHeight", [](R& r, double d) { r.TopCutHeight += d; }, true},
        {"CombineCuts", [](R& r, double) { r.CombineCuts = !r.CombineCuts; }, false},
        {"OcclusalBlend", [](R& r, double) { r.OcclusalBlend = !r.OcclusalBlend; }, false},
        {"OcclusalBlendRadius", [](R& r, double d) { r.OcclusalBlendRadius += d; }, true},
        {"OcclusalSmoothBlendRadius", [](R& r, double d) { r.OcclusalSmoothBlendRadius += d; }, true},
        {"crossingTolerance", [](R& r, double d) { r.crossingTolerance += d; }, true},
        {"NumMarginPoints", [](R& r, double) { ++r.NumMarginPoints; }, false},
        {"NumCoreProfilePoints", [](R& r, double) { ++r.NumCoreProfilePoints; }, false},
        {"spareFlag", [](R& r, double) { r.spareFlag = !r.spareFlag; }, false},
        {"NumBaseProfilePoints", [](R& r, double) { ++r.NumBaseProfilePoints; }, false},
        {"OcclusalTraingleSize", [](R& r, double d) { r.OcclusalTraingleSize += d; }, true},
        {"counterboreFairing", [](R& r, double) { r.counterboreFairing = !r.counterboreFairing; }, false},
        {"topEdgeInsertion", [](R& r, double) { r.topEdgeInsertion = !r.topEdgeInsertion; }, false},
        {"blendRowCount", [](R& r, double) { ++r.blendRowCount; }, false},
        {"wallRowCount", [](R& r, double) { ++r.wallRowCount; }, false},
        {"topCutRadiusFactor", [](R& r, double d) { r.topCutRadiusFactor += d; }, true},
        {"AngleViolationBuffer", [](R& r, double d) { r.AngleViolationBuffer += d; }, true},
    };
    const R reference;
    EXPECT_TRUE(reference == R());
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.field);
        R changed;
        // Starts from defaults in every round, so edits never add up across fields.
        c.change(changed, 2e-6);
        EXPECT_FALSE(changed == reference);
        EXPECT_TRUE(changed != reference);
        if (c.isDouble)
        {
            R close;
            // Half the tolerance, on a new object: added to the earlier 2e-6 it would make 2.5e-6
            // and compare unequal.
            c.change(close, 0.5e-6);
            EXPECT_TRUE(close == reference);
        }
        // The edited field is already outside the tolerance from its default, so a copy that
        // dropped it would compare unequal.
        R copy(changed);
        EXPECT_TRUE(copy == changed);
    }
}

} // namespace
