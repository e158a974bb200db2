// Cast-feature outputs: feature lookups by output type, the gap's tooth list, context children,
// contact planes and feature transforms over a two-arch feature model.
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"

#include "components/outputs/tests/GridFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
using namespace KTV;
using test::flatGrid;

// Upper arch: a cast plane and the gap 8-9 with every gap feature filled; lower arch: the gap
// 19-21 whose box has three interstice rows and no contact planes, with empty soft tissue and an
// empty restoration.
class Dfd2OutputCompTest : public ::testing::Test
{
protected:
    Dfd2OutputCompTest() : features(77)
    {
        features.addCastFeature(0, std::make_unique<FeaturePlane>());
        addGap(0, {8, 9}, true);
        addGap(1, {19, 20, 21}, false);
    }

    void addGap(int arch, const std::vector<int>& teeth, bool filled)
    {
        const int gap = int(features.gaps[arch].size());
        auto tissue = std::make_unique<FeatureSoftTissue>();
        auto restoration = std::make_unique<FeatureRestoration>();
        auto adjacent = std::make_unique<FeatureAdjacentTeeth>(2);
        auto box = std::make_unique<FeatureBox>();
        auto opposing = std::make_unique<FeatureOpposingTeeth>();
        opposing->mesh = flatGrid(2, 2);
        auto lookalike = std::make_unique<FeatureOpposingTeeth>();
        lookalike->name = "opposing teeth copy";
        lookalike->mesh = flatGrid(2, 2);
        if (filled)
        {
            tissue->mesh = flatGrid(3, 3);
            restoration->mesh = flatGrid(2, 2);
            restoration->setEmpty(false);
            adjacent->teeth[1].mesh = flatGrid(2, 2);
            *box->pointList("left contact plane") = {Point3(0, 0, 1), Point3(1, 0, 1), Point3(0, 1, 1)};
            *box->pointList("right contact plane") = {Point3(0, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)};
        }
        else
        {
            restoration->setEmpty(true);
            PointMatrix rows(3, 3);
            for (unsigned r = 0; r < 3; ++r)
                for (unsigned c = 0; c < 3; ++c)
                    rows.getPoint(r, c) = Point3(c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0, 10.0 * r);
            *box->grid("interstice planes") = rows;
        }
        features.addGapFeature(arch, gap, std::move(tissue));
        features.addGapFeature(arch, gap, std::move(opposing));
        features.addGapFeature(arch, gap, std::move(adjacent));
        features.addGapFeature(arch, gap, std::make_unique<FeaturePreppedTeeth>());
        features.addGapFeature(arch, gap, std::make_unique<FeatureContralateralTeeth>());
        features.addGapFeature(arch, gap, std::move(restoration));
        features.addGapFeature(arch, gap, std::move(box));
        features.addGapFeature(arch, gap, std::move(lookalike));
        features.gapTeeth[arch].resize(std::size_t(gap) + 1);
        features.gapTeeth[arch][std::size_t(gap)] = teeth;
    }

    std::unique_ptr<Dfd2OutputComp> gapOutput(const std::vector<int>& teeth)
    {
        auto output = std::make_unique<Dfd2OutputComp>("Dfd2Output", brandel::CaseId(77), 0, &features, 1);
        output->setTeeth(teeth);
        return output;
    }

    Dfd2Features features;
};

TEST_F(Dfd2OutputCompTest, FeatureLookupsRequireTheirOutputType)
{
    Dfd2OutputComp cast("Dfd2Output", brandel::CaseId(77), 0, &features, 0);
    cast.setArchCode(101);
    EXPECT_NE(cast.getCastFeature("plane"), nullptr);
    cast.setArchCode(102);
    EXPECT_EQ(cast.getCastFeature("plane"), nullptr);
    try
    {
        cast.getGapFeature("box");
        ADD_FAILURE() << "a cast output answered a gap feature";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "calling Dfd2OutputComp::getGapFeature with illegal output type...");
    }
    auto gap = gapOutput({8, 9});
    try
    {
        gap->getCastFeature("plane");
        ADD_FAILURE() << "a gap output answered a cast feature";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "calling Dfd2OutputComp::getCastFeature with illegal output type...");
    }
    EXPECT_EQ(gap->getGapFeature("box")->name, "box");
    EXPECT_EQ(cast.getId(), 0);
    EXPECT_TRUE(cast.isA(9188));
    EXPECT_FALSE(cast.isA(9148));
}

TEST_F(Dfd2OutputCompTest, GapFeaturesBelongToTheGapWithTheSameTeeth)
{
    EXPECT_EQ(gapOutput({8, 9})->getGapFeatures().size(), 8u);
    EXPECT_EQ(gapOutput({19, 20, 21})->getGapFeatures().size(), 8u);
    EXPECT_TRUE(gapOutput({8})->getGapFeatures().empty());
    EXPECT_TRUE(gapOutput({9, 8})->getGapFeatures().empty());
}

TEST_F(Dfd2OutputCompTest, FeaturePredicatesReadTheGapsFeatures)
{
    auto upper = gapOutput({8, 9});
    auto lower = gapOutput({19, 20, 21});
    EXPECT_TRUE(upper->hasSoftTissue());
    EXPECT_FALSE(lower->hasSoftTissue());
    EXPECT_TRUE(upper->hasRestoration());
    EXPECT_TRUE(upper->isRestorationUsed());
    EXPECT_FALSE(upper->isRestorationUnused());
    EXPECT_FALSE(lower->hasRestoration());
    EXPECT_FALSE(lower->isRestorationUnused());
    EXPECT_FALSE(upper->hasAdjacentTooth(0));
    EXPECT_TRUE(upper->hasAdjacentTooth(1));
    EXPECT_FALSE(upper->hasAdjacentTooth(2));
    EXPECT_FALSE(upper->hasInterstices());
    EXPECT_TRUE(lower->hasInterstices());
}

TEST_F(Dfd2OutputCompTest, ToothListAnswersPositions)
{
    auto lower = gapOutput({19, 20, 21});
    EXPECT_TRUE(lower->containsTooth(20));
    EXPECT_FALSE(lower->containsTooth(22));
    EXPECT_TRUE(lower->isFirstTooth(19));
    EXPECT_FALSE(lower->isFirstTooth(20));
    EXPECT_TRUE(lower->isLastTooth(21));
    EXPECT_EQ(lower->indexOfTooth(21), 2u);
    EXPECT_EQ(lower->indexOfTooth(8), ~std::size_t(0));
    EXPECT_FALSE(gapOutput({})->isLastTooth(0));
}

TEST_F(Dfd2OutputCompTest, ChildLookupsFindTheFirstChildOfTheirKind)
{
    auto output = gapOutput({8, 9});
    EXPECT_EQ(output->getSoftTissue(), nullptr);
    auto* right = new AdjacentToothComp("AdjacentTeeth", brandel::CaseId(77), 0, flatGrid(2, 2));
    right->setSide(1);
    auto* left = new AdjacentToothComp("AdjacentTeeth", brandel::CaseId(77), 0, flatGrid(2, 2));
    auto* tissue = new SoftTissueComp("SoftTissue", brandel::CaseId(77), 0, flatGrid(2, 2));
    auto* target = new RestorationTargetComp("RestorationTarget", brandel::CaseId(77), 0, flatGrid(2, 2),
                                             flatGrid(2, 2));
    auto* opposing =
        new OpposingTeethComp("OpposingTeeth", brandel::CaseId(77), 0, flatGrid(2, 2), flatGrid(2, 2));
    for (brandel::ZPRComponent* child :
         std::vector<brandel::ZPRComponent*>{right, left, tissue, target, opposing})
        output->addChild(child);
    EXPECT_EQ(output->getSoftTissue(), tissue);
    EXPECT_EQ(output->getRestorationTarget(), target);
    EXPECT_EQ(output->getOpposingTeeth(), opposing);
    EXPECT_EQ(output->getAdjacentTooth(1), right);
    EXPECT_EQ(output->getAdjacentTooth(0), left);
    EXPECT_EQ(output->getAdjacentToothOnSide(9, 1), right);
    EXPECT_EQ(output->getAdjacentToothOnSide(8, 0), left);
    EXPECT_EQ(output->getAdjacentToothOnSide(8, 1), nullptr);
    EXPECT_EQ(output->getAdjacentToothOnSide(9, 0), nullptr);
    EXPECT_EQ(output->getGingivalMargin(0), nullptr);
    EXPECT_EQ(output->getGingivalSulcus(-1), nullptr);
    EXPECT_FALSE(output->hasGingivalData(8));
}

TEST_F(Dfd2OutputCompTest, ContactPlanesComeFromTheBoxOrItsIntersticeRows)
{
    auto upper = gapOutput({8, 9});
    auto lower = gapOutput({19, 20, 21});
    // Interstice row r of the lower box lies in the plane z = 10 r.
    const struct
    {
        Dfd2OutputComp* output;
        bool trailing;
        int tooth;
        bool interstices;
        bool available;
        double zOnPlane;
    } cases[] = {
        {upper.get(), true, 9, false, true, 1.0},   // last tooth: the left contact plane
        {upper.get(), false, 8, false, true, 0.0},  // first tooth: the right contact plane (x = 0)
        {upper.get(), true, 8, true, false, 0.0},   // no interstice rows
        {lower.get(), true, 21, false, false, 0.0}, // no left contact plane, rows not wanted
        {lower.get(), true, 21, true, true, 20.0},  // the last row
        {lower.get(), true, 19, true, true, 10.0},  // row tooth - first + 1
        {lower.get(), true, 20, true, true, 20.0},
        {lower.get(), false, 19, true, true, 0.0},  // first tooth: row 0
        {lower.get(), false, 21, true, true, 20.0}, // row tooth - first
        {lower.get(), false, 20, false, false, 0.0},
    };
    for (const auto& c : cases)
    {
        const Plane4 plane = c.trailing ? c.output->getTrailingContactPlane(c.tooth, c.interstices)
                                        : c.output->getLeadingContactPlane(c.tooth, c.interstices);
        EXPECT_EQ(plane.isValid(), c.available) << c.tooth << (c.trailing ? " trailing" : " leading");
        if (c.available && c.output == lower.get())
        {
            EXPECT_NEAR(plane.distance(Point3(3.0, -2.0, c.zOnPlane)), 0.0, 1e-12) << c.tooth;
        }
    }
    EXPECT_NEAR(upper->getLeadingContactPlane(8, false).distance(Point3(0.0, 5.0, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(upper->getTrailingContactPlane(9, false).distance(Point3(5.0, 5.0, 1.0)), 0.0, 1e-12);
}

TEST_F(Dfd2OutputCompTest, TransformsMoveTheirOwnFeaturesOnly)
{
    XForm shift;
    shift(2, 3) = 5.0;
    auto upper = gapOutput({8, 9});
    auto* opposing = static_cast<FeatureOpposingTeeth*>(upper->getGapFeature("opposing teeth"));
    auto* lookalike = static_cast<FeatureOpposingTeeth*>(upper->getGapFeature("opposing teeth copy"));
    auto* tissue = static_cast<FeatureSoftTissue*>(upper->getGapFeature("soft tissue"));

    upper->transformGapFeatures(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 0.0);
    EXPECT_EQ(lookalike->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);

    upper->transformOpposingTeeth(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);

    // A gap output leaves the cast features alone, and the reverse.
    Dfd2OutputComp cast("Dfd2Output", brandel::CaseId(77), 0, &features, 0);
    cast.setArchCode(102);
    cast.transformGapFeatures(shift);
    cast.transformOpposingTeeth(shift);
    upper->transformCastFeatures(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);
}

} // namespace
