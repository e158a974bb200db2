/*
 * Checks how a crown is fitted over its abutment. The fit resets the crown's shape, takes over the
 * abutment's angles, sets the centres to zero and, over a custom abutment, scales the crown along
 * x from the margin width. FitTooth builds the unit and runs the rule, and the tests then read the
 * result from the crown's model and its transform record.
 */
#include "design/constraints/CrownFitToAbutment.h"

#include "components/abutments/NullAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace crown_fit_checks
{

// A unit of the tooth with margin, an abutment (custom, or a null abutment) and the crown holding
// a statistical crown of the templates.
struct FitTooth
{
    FitTooth(int tooth, bool nullAbutment) : tree(10003206, tooth, !nullAbutment)
    {
        KTV::test::crownShapeData();
        if (nullAbutment)
        {
            auto* none = new KTV::NullAbutmentComp("Abutment", tree.id, tooth);
            tree.unit->addChild(none);
            // The unit's abutment pointer is set by hand in addition to the child, since the tree
            // was built without a custom abutment.
            tree.unit->abutment = none;
            abutment = none;
        }
        else
        {
            abutment = tree.abutment;
        }
        margin = new KTV::MarginComp("Margin", tree.id, tooth);
        tree.unit->addChild(margin);
        model = new KTV::LSMCrown(tooth, 2, 0, false);
        tree.crown->setModel(model);
        model->update();
    }

    // Width of the reset crown along x, as the fit measures it.
    double resetWidth()
    {
        // The reset removes any earlier scale, so the bounds give the width at factor 1; the
        // update has to come before the mesh is read.
        model->resetShape();
        model->update();
        KTV::Triplet lo, hi;
        model->getMesh(false).getBounds(lo, hi);
        return hi.x - lo.x;
    }

    double scaleX()
    {
        KTV::Vector3 scale, shift, angles;
        model->getPlacement(scale, shift, angles);
        return scale.x;
    }

    void solve()
    {
        // A new rule for each call, so nothing remembered from an earlier solve can affect the
        // result.
        KTV::CrownFitToAbutment rule;
        rule.init(tree.crown, tree.crown);
        EXPECT_TRUE(rule.needsSolve());
        EXPECT_FALSE(rule.allowDuplicate());
        rule.solve();
    }

    KTV::test::ToothTree tree;
    KTV::AbutmentComp* abutment = nullptr;
    KTV::MarginComp* margin = nullptr;
    KTV::LSMCrown* model = nullptr;
};

TEST(CrownFitToAbutment, MesialDistalFactorFollowsTheMarginWidthByToothRow)
{
    struct Case
    {
        int tooth;
        double width;
        double factor;
    };
    // Tooth 5 falls linearly from 1.4 at width 3 to 1.2 at width 8, so 5.5 gives 1.4 - 0.2 * 2.5 /
    // 5 = 1.3. Widths 2 and 9 lie outside and keep the end values. Tooth 19 runs from 1.8 at 4 to
    // 1.2 at 10, with 1.5 halfway at 7.
    const Case cases[] = {{5, 3.0, 1.4}, {5, 8.0, 1.2},  {5, 5.5, 1.3},   {5, 2.0, 1.4},
                          {5, 9.0, 1.2}, {19, 4.0, 1.8}, {19, 10.0, 1.2}, {19, 7.0, 1.5}};
    for (const Case& c : cases)
    {
        FitTooth tooth(c.tooth, false);
        tooth.tree.crown->getMarginParameters()->setWidthMd(c.width);
        const double dx = tooth.resetWidth();
        ASSERT_GT(dx, 0.0);
        tooth.solve();
        // The fitted width is scale * dx, so dividing it by the margin width gives back the
        // factor, whatever the size of the template crown.
        EXPECT_NEAR(tooth.scaleX() * dx / c.width, c.factor, 1e-9) << c.tooth << " at " << c.width;
    }
}

TEST(CrownFitToAbutment, CrownTakesTheAbutmentAnglesAnteriorsTiltedBackFiveDegrees)
{
    struct Case
    {
        int tooth;
        bool nullAbutment;
        double angleFl;
    };
    // The abutment's angle is 12 in each case: tooth 8 gets 12 - 5 = 7, while tooth 19 keeps 12
    // over either kind of abutment.
    const Case cases[] = {{8, false, 7.0}, {19, false, 12.0}, {19, true, 12.0}};
    for (const Case& c : cases)
    {
        FitTooth tooth(c.tooth, c.nullAbutment);
        KTV::TransformParameters* a = tooth.abutment->getTransformParameters();
        ASSERT_NE(a, nullptr);
        a->setAngleFl(12.0);
        a->setAngleMd(80.0);
        a->setHexRotation(30.0);
        // The crown starts off centre, so the zero centres expected below must come from the fit.
        KTV::TransformParameters moved(*tooth.tree.crown->getTransformParameters());
        moved.setCenterFl(1.5);
        moved.setCenterMd(-0.5);
        tooth.tree.crown->setTransformParameters(moved);
        tooth.tree.crown->getMarginParameters()->setWidthMd(9.0);
        // A scaled crown: the fit resets it first.
        KTV::test::scaleAlongX(*tooth.model, 1.5);
        tooth.solve();
        const KTV::TransformParameters* t = tooth.tree.crown->getTransformParameters();
        EXPECT_DOUBLE_EQ(t->getAngleFl(), c.angleFl) << c.tooth;
        EXPECT_DOUBLE_EQ(t->getAngleMd(), 80.0) << c.tooth;
        EXPECT_DOUBLE_EQ(t->getHexRotation(), 30.0) << c.tooth;
        EXPECT_DOUBLE_EQ(t->getCenterFl(), 0.0) << c.tooth;
        EXPECT_DOUBLE_EQ(t->getCenterMd(), 0.0) << c.tooth;
        // Over a null abutment the crown is only re-oriented: its size factors stay reset.
        if (c.nullAbutment)
            EXPECT_DOUBLE_EQ(tooth.scaleX(), 1.0);
        else
            EXPECT_NE(tooth.scaleX(), 1.0);
    }
}

} // namespace crown_fit_checks
