// Saving a case stores the occlusal adjustment only when its values changed: the opposing cast's
// placement moves with it.
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <memory>

namespace KTV::detail
{

// Gives the case's evaluator a small bite of its own: the opened case's cube casts give none.
struct OcclusalEvaluatorAccess
{
    static void arrange(OcclusalEvaluator& e)
    {
        CObj3D lower, upper;
        for (CObj3D* mesh : {&lower, &upper})
        {
            const double z = mesh == &lower ? 0.0 : 0.05;
            for (int j = 0; j <= 4; ++j)
                for (int i = 0; i <= 4; ++i)
                    mesh->addPoint(Point3(i - 2.0, j - 2.0, z));
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                {
                    const int k = j * 5 + i;
                    mesh->addFace(IndexTriple(k, k + 1, k + 5));
                    mesh->addFace(IndexTriple(k + 1, k + 6, k + 5));
                }
        }
        e.m_lowerOctree.setMesh(lower);
        e.m_upperOctree.setMesh(upper);
        e.m_evaluatedJaw = 102;
        e.m_opposingJaw = 101;
        e.m_ccs = XForm();
        OccEvalProbePoint probe;
        probe.point = Point3(0, 0, 0);
        e.m_probes = {probe};
        e.m_valid = true;
    }
    static void adjust(OcclusalEvaluator& e)
    {
        e.m_adjustment = XForm(0.0, 0.0, 0.0, Triplet(0, 0, -0.45), Triplet(1, 1, 1));
        e.m_adjustmentStatus = "Auto-Corrected";
        e.m_current.moveUD = -0.45;
    }
};

} // namespace KTV::detail

namespace
{

class CaseSaveAdjustment : public KTV::test::OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
    }
    bool save()
    {
        brandel::SaveCaseCommand command;
        bus.send(command, "Editor");
        return command.succeeded;
    }
    static double upperCastShift()
    {
        std::unique_ptr<KTV::TransformerDAO> dao(KTV::TransformerDAOFactory::getDAO(""));
        return dao->read(kCase, 101).m[11];
    }
};

TEST_F(CaseSaveAdjustment, OnlyAChangedAdjustmentIsStored)
{
    open();
    KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::instance(nullptr, false);
    ASSERT_NE(evaluator, nullptr);
    KTV::detail::OcclusalEvaluatorAccess::arrange(*evaluator);
    EXPECT_TRUE(save());
    EXPECT_DOUBLE_EQ(upperCastShift(), 0.0) << "unchanged: nothing stored";

    KTV::detail::OcclusalEvaluatorAccess::arrange(*evaluator);
    KTV::detail::OcclusalEvaluatorAccess::adjust(*evaluator);
    EXPECT_TRUE(save());
    EXPECT_NEAR(upperCastShift(), -0.45, 1e-12) << "the opposing cast moved with the adjustment";
}

} // namespace
