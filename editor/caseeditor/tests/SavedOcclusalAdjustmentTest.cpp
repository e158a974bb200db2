// Saving a case stores the occlusal adjustment only when its values changed: the opposing cast's
// placement moves with it.
#include "TempFolder.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/features/CObj3D.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureXForm.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "geometry/octree/Octree.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// A case opened by the case editor with a bite to evaluate: implants at teeth 8 (upper) and 24
// (lower) with their statistical crowns and placements, the lower cast's dfd2 features (evaluation
// frame, restoration and three tooth segments on a half cast) and both arches' octree files 0.05
// apart.
class OcclusalCaseEditor : public KTV::test::OpenedProductCaseTest
{
protected:
    KTV::test::GeneratedCase generatedCase() const override { return {kCase, {8, 24}, "", false}; }

    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        for (const auto& [section, key, value] : kSettings)
            ASSERT_EQ(KTV::Config::overrideItem(section, key, value), 0) << key;
        allowAnatomicalCrowns();

        const std::filesystem::path models =
            std::filesystem::path(KTV::DataPaths::models("")) / std::to_string(kCase);
        std::filesystem::create_directories(models);
        const std::string number = std::to_string(kCase);
        ASSERT_TRUE(KTV::Octree(flatPatch(-20, 20, -4, 4, 1.0))
                        .Save((models / (number + "-lower-octree.bin")).string()));
        ASSERT_TRUE(KTV::Octree(flatPatch(-21, 21, -12, 12, 1.05))
                        .Save((models / (number + "-upper-octree.bin")).string()));
        writeDfd2();

        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(transformers);
        KTV::Transformer zero;
        zero.m[0] = zero.m[5] = zero.m[10] = zero.m[15] = 1.0;
        // The implants' placements, 0.1 inch (2.54) along y.
        KTV::Transformer placed = zero;
        placed.m[7] = 2.54;
        for (int tooth : {8, 24})
            ASSERT_NE(transformers->create(kCase, tooth, placed, "ZPR6 Operation"), -1) << tooth;
    }
    void TearDown() override
    {
        editor.reset();
        for (const auto& [section, key, value] : kRestored)
            KTV::Config::overrideItem(section, key, value);
        OpenedProductCaseTest::TearDown();
    }

    // Unit cells at height y over [x0, x1] x [z0, z1].
    static KTV::CObj3D flatPatch(int x0, int x1, int z0, int z1, double y)
    {
        KTV::CObj3D mesh;
        const int w = x1 - x0 + 1;
        for (int j = 0; j <= z1 - z0; ++j)
            for (int i = 0; i < w; ++i)
                mesh.addPoint(KTV::Point3(x0 + i, y, z0 + j));
        for (int j = 0; j < z1 - z0; ++j)
            for (int i = 0; i + 1 < w; ++i)
            {
                const int k = j * w + i;
                mesh.addFace(KTV::IndexTriple(k, k + w, k + 1));
                mesh.addFace(KTV::IndexTriple(k + 1, k + w, k + w + 1));
            }
        return mesh;
    }
    // The lower cast's features: its evaluation frame looks along +y; segment planes at x = 20, 10
    // and 0 (teeth 5, 4 and 3).
    static void writeDfd2()
    {
        KTV::Dfd2Features features(kCase);
        auto ccs = std::make_unique<KTV::FeatureXForm>("ccs:");
        ccs->xform = KTV::XForm(KTV::Triplet(1, 0, 0), KTV::Triplet(0, 0, -1), KTV::Triplet(0, 1, 0),
                                KTV::Triplet(0, 0, 0), KTV::Triplet(1, 1, 1));
        features.addCastFeature(1, std::move(ccs));
        auto restoration = std::make_unique<KTV::FeatureRestoration>();
        restoration->mesh = KTV::PointMatrix(2, 2);
        restoration->secondMesh = KTV::PointMatrix(2, 2);
        features.addCastFeature(1, std::move(restoration));
        auto segmentation = std::make_unique<KTV::FeatureSegmentation>();
        for (const auto& [x, tooth] : {std::pair{20.0, 5}, std::pair{10.0, 4}, std::pair{0.0, 3}})
        {
            KTV::FeatureInterstice segment;
            segment.points = {KTV::Point3(x, 1, 0), KTV::Point3(x, 2, 0), KTV::Point3(x, 1, 1)};
            segmentation->addSegment(segment, tooth);
        }
        segmentation->useRestoration = true;
        segmentation->halfCast = true;
        features.addCastFeature(1, std::move(segmentation));
        ASSERT_TRUE(features.save());
    }
    bool save()
    {
        brandel::SaveCaseCommand command;
        bus.send(command, "Editor");
        return command.succeeded;
    }
    static KTV::Transformer stored(int kind)
    {
        std::unique_ptr<KTV::TransformerDAO> dao(KTV::TransformerDAOFactory::getDAO(""));
        return dao->read(kCase, kind);
    }

    struct Setting
    {
        const char* section;
        const char* key;
        const char* value;
    };
    static constexpr Setting kSettings[] = {
        {"Workflow", "System", "NULL"},
        {"DebugTools", "EnableDFDLoadAndSave", "yes"},
        {"OcclusalEvaluation", "Load", "yes"},
        {"OcclusalEvaluation", "ComputeOctreesOnTheFly", "no"},
        {"OcclusalEvaluation", "UseLocalFileCaching", "no"},
        {"OcclusalEvaluation", "ProbeSamplingRate", "0.5"},
    };
    static constexpr Setting kRestored[] = {
        {"DebugTools", "EnableDFDLoadAndSave", "no"},
        {"OcclusalEvaluation", "Load", "no"},
        {"OcclusalEvaluation", "ComputeOctreesOnTheFly", "yes"},
        {"OcclusalEvaluation", "UseLocalFileCaching", "yes"},
        {"OcclusalEvaluation", "ProbeSamplingRate", "0.05"},
    };
};

TEST_F(OcclusalCaseEditor, OpensWithAPassAndSavesOneAdjustmentThroughTheEditor)
{
    open();
    write("AnatomicalCrown", true);

    // The open evaluated the bite: both posterior classes of the half cast touch.
    KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::existing();
    ASSERT_NE(evaluator, nullptr);
    ASSERT_TRUE(evaluator->isValid());
    KTV::OccEvalResult opened;
    evaluator->evaluate(opened, KTV::XForm(), false);
    EXPECT_EQ(opened.toString(), "Pass");
    EXPECT_NEAR(opened.minDistance, 0.05, 1e-9);

    // One adjustment, saved through the editor: the opposing cast moves 0.45 down the evaluation
    // direction (world -y) with the upper teeth; the case files keep no evaluation records.
    const KTV::Transformer before = stored(101);
    const KTV::Transformer upperTooth = stored(8), lowerTooth = stored(24);
    KTV::detail::OcclusalEvaluatorAccess::adjust(*evaluator);
    ASSERT_TRUE(save());
    const KTV::Transformer after = stored(101);
    EXPECT_NEAR(after.m[3] - before.m[3], 0.0, 1e-12);
    EXPECT_NEAR(after.m[7] - before.m[7], -0.45, 1e-12);
    EXPECT_NEAR(after.m[11] - before.m[11], 0.0, 1e-12);
    // The upper tooth's placement moves with its cast, the lower one's stays.
    EXPECT_NEAR(stored(8).m[7] - upperTooth.m[7], -0.45, 1e-12);
    EXPECT_EQ(stored(24).m[7], lowerTooth.m[7]);
    // Saved once: saving again stores nothing more.
    ASSERT_TRUE(save());
    EXPECT_NEAR(stored(101).m[7] - before.m[7], -0.45, 1e-12);
}

} // namespace
