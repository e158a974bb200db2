// The emergence-profile start widths between the lead-in and the margin's reach, on the real
// fixture margin and base surface.
#include "data/material/DetermineMaterial.h"
#include "data/records/LeadIn.h"
#include "design/constraints/abutment/base/EpsStartHeightValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The horizontal reach of the margin's facial, left, lingual and right points in the base frame.
std::vector<double> marginReach(AbutmentTooth& tooth)
{
    // The margin and the base surface come from the same tooth, but their points are in different
    // frames, so neither can be compared with the other before the mapping below.
    KTV::BaseSurface& base = *tooth.tree.abutment->getBaseSurface();
    KTV::Margin& margin = *tooth.margin->getMarginModel();
    base.update();
    KTV::Transformer toBase;
    base.getTransform().toTransformer(toBase);
    toBase.invert();
    // The inverted base transform combined with the margin's own transform takes margin points
    // straight into the base frame.
    const KTV::XForm frame(KTV::XForm(toBase), margin.getTransform());
    std::vector<double> reach;
    for (const KTV::Point3& p :
         {margin.getFacialPoint(), margin.getLeftPoint(), margin.getLingualPoint(), margin.getRightPoint()})
    {
        const KTV::Point3 q = frame.transformPoint(p);
        // The height y is left out, so a point at (3, -2, 4) has a reach of 5 whatever its height.
        reach.push_back(std::hypot(q.x, q.z));
    }
    return reach;
}

// Each row sets four start widths, runs the rule once and compares the record with the same clamp
// worked out by hand, side by side in the order facial, left, lingual, right.
TEST(EpsStartWidth, WidthsClampedBetweenLeadInAndMarginInSideOrder)
{
    KTV::DetermineMaterial::clearAnswers();
    struct Row
    {
        const char* what;
        double facial, left, lingual, right; // start widths; negative: margin reach + |value|
        bool written;
    };
    const std::vector<Row> rows = {
        {"all inside", 2.0, 2.1, 2.2, 2.3, false},
        {"wider than the margin", -0.5, 2.0, -1.0, 2.0, true},
        {"narrower than the lead-in", 0.5, 1.0, 2.0, 2.0, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth(19);
        tooth.tree.abutment->interface().interfaceDia = 2.5;
        tooth.tree.abutment->interface().leadinDia = 3.0;
        tooth.tree.abutment->interface().leadinHeight = 0.5;
        // A lead-in diameter of 3.0 gives the lower limit 1.5, so the widths 0.5 and 1.0 of the
        // last row must be raised and the rest left alone.
        const double lower = KTV::LeadIn(tooth.tree.abutment->getInterfaceParameters()).leadInRadius2;
        ASSERT_NEAR(lower, 1.5, 1e-12);
        const std::vector<double> reach = marginReach(tooth);
        for (double r : reach)
            ASSERT_GT(r, 2.5) << "the fixture margin lies outside the widths of the table";
        const double given[4] = {row.facial, row.left, row.lingual, row.right};
        double width[4];
        // Subtracting a negative entry adds it to the reach: -0.5 on a reach of 4.0 asks for 4.5,
        // which the rule must bring back to 4.0.
        for (int i = 0; i < 4; ++i)
            width[i] = given[i] < 0.0 ? reach[static_cast<std::size_t>(i)] - given[i] : given[i];
        KTV::AbutmentParameters a = tooth.record();
        a.setEpsFacialWidth(width[0]);
        a.setEpsLeftWidth(width[1]);
        a.setEpsLingualWidth(width[2]);
        a.setEpsRightWidth(width[3]);
        tooth.tree.abutment->setAbutmentParameters(a);
        // The flag is cleared after the parameters are set, so that a raised flag below can come
        // from the rule's own writing and not from this preparation.
        tooth.record().setBaseChanged(false);

        KTV::EpsStartHeightValidator rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        const KTV::AbutmentParameters& r = tooth.record();
        const double result[4] = {r.getEpsFacialWidth(), r.getEpsLeftWidth(), r.getEpsLingualWidth(),
                                  r.getEpsRightWidth()};
        for (int i = 0; i < 4; ++i)
        {
            const double expected = std::max(lower, std::min(width[i], reach[static_cast<std::size_t>(i)]));
            EXPECT_NEAR(result[i], expected, 1e-12) << "side " << i;
        }
        EXPECT_EQ(r.isBaseChanged(), row.written);
        EXPECT_TRUE(rule.penalties.empty());
    }
    KTV::DetermineMaterial::clearAnswers();
}

// The lead-in radius is put 1.0 beyond the farthest margin point, which leaves no valid range on
// any side. The starts lie above the radius, at 1.0, exactly on it and at the margin's reach, and
// all four must end on the radius.
TEST(EpsStartWidth, LeadInAboveTheMarginWins)
{
    KTV::DetermineMaterial::clearAnswers();
    AbutmentTooth tooth(19);
    const std::vector<double> reach = marginReach(tooth);
    const double lower = *std::max_element(reach.begin(), reach.end()) + 1.0;
    // The interface stores a diameter, so the wanted radius is doubled.
    tooth.tree.abutment->interface().leadinDia = 2.0 * lower;
    tooth.tree.abutment->interface().leadinHeight = 0.5;
    KTV::AbutmentParameters a = tooth.record();
    a.setEpsFacialWidth(lower + 3.0);
    a.setEpsLeftWidth(1.0);
    a.setEpsLingualWidth(lower);
    a.setEpsRightWidth(reach[3]);
    tooth.tree.abutment->setAbutmentParameters(a);
    KTV::EpsStartHeightValidator rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    const KTV::AbutmentParameters& r = tooth.record();
    for (double w :
         {r.getEpsFacialWidth(), r.getEpsLeftWidth(), r.getEpsLingualWidth(), r.getEpsRightWidth()})
        EXPECT_NEAR(w, lower, 1e-12);
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
