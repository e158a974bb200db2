// Cast-feature outputs: feature lookups by output type, the gap's tooth list, context children,
// contact planes and feature transforms over a two-arch feature model.
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/PlaneComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureInterstice.h"
#include "design/features/FeatureOcclusalPlane.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"

#include "components/outputs/tests/GridFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    // The upper gap is filled and the lower one left mostly empty, so one model serves both
    // outcomes of the predicates and planes. Arch 1 gets no cast feature, which the lookup and
    // creation tests rely on.
    Dfd2OutputCompTest() : features(77)
    {
        features.addCastFeature(0, std::make_unique<FeaturePlane>());
        addGap(0, {8, 9}, true);
        addGap(1, {19, 20, 21}, false);
    }

    // Builds the eight features as locals, fills them, and then hands them to the model. The
    // filled variant gets meshes and two contact plane lists; the other gets interstice rows and a
    // restoration marked empty. The teeth go in last, at the same index as the features.
    void addGap(int arch, const std::vector<int>& teeth, bool filled)
    {
        // The index has to be read before the first feature goes in, because adding one makes the
        // gap exist and would change the size. With no gaps yet it is 0, and all eight calls below
        // then use that same 0.
        const int gap = int(features.gaps[arch].size());
        auto tissue = std::make_unique<FeatureSoftTissue>();
        auto restoration = std::make_unique<FeatureRestoration>();
        auto adjacent = std::make_unique<FeatureAdjacentTeeth>(2);
        auto box = std::make_unique<FeatureBox>();
        auto opposing = std::make_unique<FeatureOpposingTeeth>();
        opposing->mesh = flatGrid(2, 2);
        // Same class as the real opposing teeth but under another name. It lets the transform test
        // show that the special treatment of opposing teeth follows the feature's name and not its
        // type.
        auto lookalike = std::make_unique<FeatureOpposingTeeth>();
        lookalike->name = "opposing teeth copy";
        lookalike->mesh = flatGrid(2, 2);
        if (filled)
        {
            tissue->mesh = flatGrid(3, 3);
            restoration->mesh = flatGrid(2, 2);
            restoration->setEmpty(false);
            // Slot 0 of the two keeps its empty mesh, so this gap has a neighbour on side 1 but
            // none on side 0.
            adjacent->teeth[1].mesh = flatGrid(2, 2);
            *box->pointList("left contact plane") = {Point3(0, 0, 1), Point3(1, 0, 1), Point3(0, 1, 1)};
            *box->pointList("right contact plane") = {Point3(0, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)};
        }
        else
        {
            // The feature object is still added to the gap. The lower gap therefore tests a
            // restoration that is present but empty, not one that is absent.
            restoration->setEmpty(true);
            // Each row holds three points that span a plane: row r is (0, 0, 10r), (1, 0, 10r),
            // (0, 1, 10r). The rows give the planes z = 0, 10 and 20, far enough apart that
            // picking a wrong row shows in the distance check.
            PointMatrix rows(3, 3);
            for (unsigned r = 0; r < 3; ++r)
                for (unsigned c = 0; c < 3; ++c)
                    rows.getPoint(r, c) = Point3(c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0, 10.0 * r);
            *box->grid("interstice planes") = rows;
        }
        // From here on the model owns the features and the local pointers are null, so all filling
        // has to happen above this point.
        features.addGapFeature(arch, gap, std::move(tissue));
        features.addGapFeature(arch, gap, std::move(opposing));
        features.addGapFeature(arch, gap, std::move(adjacent));
        features.addGapFeature(arch, gap, std::make_unique<FeaturePreppedTeeth>());
        features.addGapFeature(arch, gap, std::make_unique<FeatureContralateralTeeth>());
        features.addGapFeature(arch, gap, std::move(restoration));
        features.addGapFeature(arch, gap, std::move(box));
        features.addGapFeature(arch, gap, std::move(lookalike));
        // The tooth lists run parallel to the gaps, so the list is first grown to hold the index.
        // For gap 0 that means size 1.
        features.gapTeeth[arch].resize(std::size_t(gap) + 1);
        features.gapTeeth[arch][std::size_t(gap)] = teeth;
    }

    // Makes an output of type 1 for the given teeth. No arch code is set: the tooth list alone
    // decides which gap of the model the output reads, and a list that matches no gap gives an
    // output without features.
    std::unique_ptr<Dfd2OutputComp> gapOutput(const std::vector<int>& teeth)
    {
        // The last argument is the output type: 0 for a cast, 1 for a gap; the general output
        // reports 2. The model is passed by address, so changes made through one output are seen
        // by the others.
        auto output = std::make_unique<Dfd2OutputComp>("Dfd2Output", brandel::CaseId(77), 0, &features, 1);
        output->setTeeth(teeth);
        return output;
    }

    // Shared by the outputs of a test through a plain pointer. Being a fixture member, it outlives
    // outputs that are local to the test body.
    Dfd2Features features;
};

// A cast lookup on a gap output, or a gap lookup on a cast output, throws, whereas a feature that
// is merely absent gives a null pointer. Callers have to tell these two results apart.
TEST_F(Dfd2OutputCompTest, FeatureLookupsRequireTheirOutputType)
{
    Dfd2OutputComp cast("Dfd2Output", brandel::CaseId(77), 0, &features, 0);
    // Code 101 reads arch 0 of the model, which holds the plane; 102 below reads arch 1, which has
    // no cast feature and so answers null.
    cast.setArchCode(101);
    EXPECT_NE(cast.getCastFeature("plane"), nullptr);
    cast.setArchCode(102);
    EXPECT_EQ(cast.getCastFeature("plane"), nullptr);
    // Written as try and catch so that the message text can be compared as well. ADD_FAILURE
    // covers the case where nothing is thrown, and being non-fatal it lets the rest of the test
    // run.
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

// The tooth list has to match as a whole and in order. {8} is a part of the upper gap and {9, 8}
// its reverse, and both give an empty feature list rather than an error.
TEST_F(Dfd2OutputCompTest, GapFeaturesBelongToTheGapWithTheSameTeeth)
{
    // Eight counts the features as added by addGap, including the empty ones and the renamed
    // opposing teeth.
    EXPECT_EQ(gapOutput({8, 9})->getGapFeatures().size(), 8u);
    EXPECT_EQ(gapOutput({19, 20, 21})->getGapFeatures().size(), 8u);
    EXPECT_TRUE(gapOutput({8})->getGapFeatures().empty());
    EXPECT_TRUE(gapOutput({9, 8})->getGapFeatures().empty());
}

// The predicates look at the content of a feature, not just its presence. Both gaps have a soft
// tissue feature, but the lower one has no mesh and so answers false.
TEST_F(Dfd2OutputCompTest, FeaturePredicatesReadTheGapsFeatures)
{
    auto upper = gapOutput({8, 9});
    auto lower = gapOutput({19, 20, 21});
    EXPECT_TRUE(upper->hasSoftTissue());
    EXPECT_FALSE(lower->hasSoftTissue());
    EXPECT_TRUE(upper->hasRestoration());
    EXPECT_TRUE(upper->isRestorationUsed());
    EXPECT_FALSE(upper->isRestorationUnused());
    // Used and unused are not opposites: the lower gap has an empty restoration, so it reports no
    // restoration and is not called unused either.
    EXPECT_FALSE(lower->hasRestoration());
    EXPECT_FALSE(lower->isRestorationUnused());
    EXPECT_FALSE(upper->hasAdjacentTooth(0));
    EXPECT_TRUE(upper->hasAdjacentTooth(1));
    // There are two slots, 0 and 1. An index past them has to answer false and not read beyond the
    // end.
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
    // A tooth outside the list gives the largest size_t value, not an index. Check for it before
    // using the result to index anything.
    EXPECT_EQ(lower->indexOfTooth(8), ~std::size_t(0));
    // With an empty list there is no last element to compare with, so the answer is false for any
    // tooth.
    EXPECT_FALSE(gapOutput({})->isLastTooth(0));
}

// The context lookups search the output's children by kind, and for adjacent teeth also by side.
// They return the child itself, so the test compares pointers.
TEST_F(Dfd2OutputCompTest, ChildLookupsFindTheFirstChildOfTheirKind)
{
    auto output = gapOutput({8, 9});
    EXPECT_EQ(output->getSoftTissue(), nullptr);
    auto* right = new AdjacentToothComp("AdjacentTeeth", brandel::CaseId(77), 0, flatGrid(2, 2));
    // The other adjacent tooth keeps the side it was constructed with, which the lookup for side 0
    // below finds.
    right->setSide(1);
    auto* left = new AdjacentToothComp("AdjacentTeeth", brandel::CaseId(77), 0, flatGrid(2, 2));
    auto* tissue = new SoftTissueComp("SoftTissue", brandel::CaseId(77), 0, flatGrid(2, 2));
    auto* target = new RestorationTargetComp("RestorationTarget", brandel::CaseId(77), 0, flatGrid(2, 2),
                                             flatGrid(2, 2));
    auto* opposing =
        new OpposingTeethComp("OpposingTeeth", brandel::CaseId(77), 0, flatGrid(2, 2), flatGrid(2, 2));
    // The right tooth goes in before the left one, so asking for side 0 has to pass over a child
    // of the matching kind with the wrong side. A lookup that went by position would return the
    // wrong tooth.
    for (brandel::ZPRComponent* child :
         std::vector<brandel::ZPRComponent*>{right, left, tissue, target, opposing})
        output->addChild(child);
    EXPECT_EQ(output->getSoftTissue(), tissue);
    EXPECT_EQ(output->getRestorationTarget(), target);
    EXPECT_EQ(output->getOpposingTeeth(), opposing);
    EXPECT_EQ(output->getAdjacentTooth(1), right);
    EXPECT_EQ(output->getAdjacentTooth(0), left);
    // A neighbouring component counts only at the outer ends of the gap: tooth 9 is the last and
    // has it on side 1, tooth 8 is the first and has it on side 0. Towards the inside, the
    // neighbour is another tooth of the same gap, so the answer is null.
    EXPECT_EQ(output->getAdjacentToothOnSide(9, 1), right);
    EXPECT_EQ(output->getAdjacentToothOnSide(8, 0), left);
    EXPECT_EQ(output->getAdjacentToothOnSide(8, 1), nullptr);
    EXPECT_EQ(output->getAdjacentToothOnSide(9, 0), nullptr);
    // Without gingival children each index gives null, and a negative index is accepted and gives
    // null as well.
    EXPECT_EQ(output->getGingivalMargin(0), nullptr);
    EXPECT_EQ(output->getGingivalSulcus(-1), nullptr);
    EXPECT_FALSE(output->hasGingivalData(8));
}

// Each row of the table calls one of the two plane getters. At the ends of the gap the box's
// contact planes are used; where interstice rows are wanted, the row follows from the tooth's
// position. A plane that can't be had comes back invalid instead of as an error.
TEST_F(Dfd2OutputCompTest, ContactPlanesComeFromTheBoxOrItsIntersticeRows)
{
    auto upper = gapOutput({8, 9});
    auto lower = gapOutput({19, 20, 21});
    // Interstice row r of the lower box lies in the plane z = 10 r.
    const struct
    {
        // The flag after the output picks the getter: true for the trailing plane, false for the
        // leading one. The last number is a height on the expected plane and is read only for
        // available planes of the lower gap.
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
        // With first tooth 19, the trailing plane of 19 is row 19 - 19 + 1 = 1, z = 10. The same
        // sum for 21 would give row 3 of a three-row grid, so the last tooth takes the last row,
        // 2. Leading planes use tooth - first: 19 gives row 0 and 21 gives row 2.
        const Plane4 plane = c.trailing ? c.output->getTrailingContactPlane(c.tooth, c.interstices)
                                        : c.output->getLeadingContactPlane(c.tooth, c.interstices);
        EXPECT_EQ(plane.isValid(), c.available) << c.tooth << (c.trailing ? " trailing" : " leading");
        // The lower planes are horizontal, so the x and y of the probe point don't matter and z
        // alone decides. The upper planes have other orientations and are probed separately after
        // the loop.
        if (c.available && c.output == lower.get())
        {
            EXPECT_NEAR(plane.distance(Point3(3.0, -2.0, c.zOnPlane)), 0.0, 1e-12) << c.tooth;
        }
    }
    // The right contact list has x = 0 in all three points, so (0, 5, 5) lies on its plane. The
    // left list has z = 1 throughout, which puts (5, 5, 1) on that one.
    EXPECT_NEAR(upper->getLeadingContactPlane(8, false).distance(Point3(0.0, 5.0, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(upper->getTrailingContactPlane(9, false).distance(Point3(5.0, 5.0, 1.0)), 0.0, 1e-12);
}

// The opposing teeth have a transform of their own, apart from the other gap features. Meshes
// start at z = 0 and a shift adds 5, so a value of 10 would show that a feature had been moved
// twice.
TEST_F(Dfd2OutputCompTest, TransformsMoveTheirOwnFeaturesOnly)
{
    XForm shift;
    // Row 2, column 3 of the homogeneous matrix is the translation along z.
    shift(2, 3) = 5.0;
    auto upper = gapOutput({8, 9});
    // The lookup goes by name and returns the base type; the casts hold because addGap created
    // these classes under these names. The pointers refer to the model's own features, so they
    // show the new coordinates after each transform.
    auto* opposing = static_cast<FeatureOpposingTeeth*>(upper->getGapFeature("opposing teeth"));
    auto* lookalike = static_cast<FeatureOpposingTeeth*>(upper->getGapFeature("opposing teeth copy"));
    auto* tissue = static_cast<FeatureSoftTissue*>(upper->getGapFeature("soft tissue"));

    // Moves the gap's features except the one named "opposing teeth". The copy has the same class
    // but another name, and it does move.
    upper->transformGapFeatures(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 0.0);
    EXPECT_EQ(lookalike->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);

    // Moves the opposing teeth alone: they go from 0 to 5, while the tissue stays at 5 instead of
    // reaching 10.
    upper->transformOpposingTeeth(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);

    // A gap output leaves the cast features alone, and the reverse.
    Dfd2OutputComp cast("Dfd2Output", brandel::CaseId(77), 0, &features, 0);
    // The calls that don't fit the output's type do nothing here. Unlike the feature lookups, they
    // don't throw.
    cast.setArchCode(102);
    cast.transformGapFeatures(shift);
    cast.transformOpposingTeeth(shift);
    upper->transformCastFeatures(shift);
    EXPECT_EQ(opposing->mesh.getPoint(0, 0).z, 5.0);
    EXPECT_EQ(tissue->mesh.getPoint(0, 0).z, 5.0);
}

} // namespace

namespace
{
using namespace KTV;
using test::flatGrid;

// Names and type identifiers of the children, in order.
std::vector<std::pair<std::string, int>> childrenOf(const Dfd2OutputComp& output)
{
    // The casts in the tests below show what three of these stand for: 9286 is a plane, 9259 a
    // mesh surface and 9333 a sphere.
    const int types[] = {9286, 9259, 9306, 9333};
    std::vector<std::pair<std::string, int>> out;
    for (brandel::Component* child : output.getChildren())
    {
        // Stays 0 for a child of none of the listed types. The search doesn't stop at a match, so
        // a child that answers to several of them is recorded with the last one, and the order of
        // the list matters.
        int type = 0;
        for (int t : types)
            if (static_cast<brandel::ZPRComponent*>(child)->isA(t))
                type = t;
        out.emplace_back(child->getName(), type);
    }
    return out;
}

// Children come in a fixed order: plane, occlusal plane, arch, then the segmentation entries. The
// feature lookups and the positions used below depend on that order.
TEST(Dfd2OutputCreationTest, CastOutputHoldsItsPlanesArchSegmentsAndRestoration)
{
    Dfd2Features features(5);
    const std::vector<Point3> triangle{Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};
    auto plane = std::make_unique<FeaturePlane>();
    plane->points = triangle;
    features.addCastFeature(0, std::move(plane));
    auto occlusal = std::make_unique<FeatureOcclusalPlane>();
    occlusal->points = triangle;
    features.addCastFeature(0, std::move(occlusal));
    auto arch = std::make_unique<FeatureArch>();
    // Four points become a mesh surface of one row and four columns, which is checked on the third
    // child below.
    arch->points = {Point3(0, 0, 0), Point3(1, 1, 0), Point3(2, 1, 0), Point3(3, 0, 0)};
    features.addCastFeature(0, std::move(arch));
    auto segmentation = std::make_unique<FeatureSegmentation>();
    segmentation->segments.resize(2);
    for (FeatureInterstice& interstice : segmentation->segments)
        interstice.points = triangle;
    features.addCastFeature(0, std::move(segmentation));
    auto restoration = std::make_unique<FeatureRestoration>();
    restoration->mesh = flatGrid(2, 2);
    restoration->secondMesh = flatGrid(2, 2);
    features.addCastFeature(0, std::move(restoration));

    // The factory returns a raw pointer that the caller has to own. It gives null when the arch
    // has no cast features, as for arch 1 at the end of this test.
    std::unique_ptr<Dfd2OutputComp> output(createCastOutput(brandel::CaseId(5), 0, 0, &features));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->getOutputType(), 0);
    EXPECT_EQ(output->getArchCode(), 101);
    EXPECT_EQ(output->getName(), "Dfd2Output");
    // Three children share the name CastSegmentation, so the type identifier is needed to tell the
    // two segment planes from the last one.
    const std::vector<std::pair<std::string, int>> expected{
        {"CastPlane", 9286},        {"OcclusalPlane", 9286},    {"CastArch", 9259},
        {"CastSegmentation", 9286}, {"CastSegmentation", 9286}, {"CastSegmentation", 9306}};
    EXPECT_EQ(childrenOf(*output), expected);
    auto* castArch = static_cast<MeshSurfaceComp*>(*std::next(output->getChildren().begin(), 2));
    EXPECT_EQ(castArch->getGrid().rows(), 1u);
    EXPECT_EQ(castArch->getGrid().cols(), 4u);

    EXPECT_EQ(createCastOutput(brandel::CaseId(5), 0, 1, &features), nullptr);
}

// Extra features turn into children by their type string: a plane feature gives one plane per row,
// a mesh one surface, a point feature one sphere per point, and a curve nothing. Points are left
// out unless the configuration allows them.
TEST(Dfd2OutputCreationTest, GeneralOutputShowsPlanesMeshesAndPointsWhenAllowed)
{
    Dfd2Features features(5);
    // With points allowed this gives 1 + 3 spheres, 2 planes and 1 mesh, seven children in all.
    // Without them three remain.
    const struct
    {
        const char* type;
        unsigned rows, cols;
    } extras[] = {{"point", 1, 1}, {"point", 1, 3}, {"plane", 2, 3}, {"mesh", 2, 2}, {"curve", 2, 2}};
    for (const auto& e : extras)
    {
        auto feature = std::make_unique<FeatureEnvironment>();
        feature->id = e.type;
        feature->mesh = flatGrid(e.rows, e.cols);
        feature->size = 7.0;
        // Plane rows: (0, 0, r), (1, 0, r), (0, 1, r).
        if (std::string(e.type) == "plane")
            for (unsigned r = 0; r < e.rows; ++r)
            {
                // The rows of flatGrid are straight lines, and three points on a line don't span a
                // plane. They are replaced by triangles, so row 0 gives the plane z = 0 and row 1
                // the plane z = 1.
                feature->mesh.getPoint(r, 0) = Point3(0.0, 0.0, r);
                feature->mesh.getPoint(r, 1) = Point3(1.0, 0.0, r);
                feature->mesh.getPoint(r, 2) = Point3(0.0, 1.0, r);
            }
        features.extraFeatures.push_back(std::move(feature));
    }
    const std::pair<std::string, int> plane{"GeneralFeature", 9286}, mesh{"GeneralFeature", 9259},
        sphere{"GeneralFeature", 9333};

    std::unique_ptr<Dfd2OutputComp> hidden(createGeneralOutput(brandel::CaseId(5), 0, &features));
    EXPECT_EQ(hidden->getOutputType(), 2);
    EXPECT_EQ(childrenOf(*hidden), (std::vector<std::pair<std::string, int>>{plane, plane, mesh}));

    // The setting is global and is read while the output is being created. It can therefore be
    // switched back right after the call, before the checks, so that other tests don't see it.
    Config::overrideItem("DebugTools", "EnableVisibilityOfExtraPointFeatures", "yes");
    std::unique_ptr<Dfd2OutputComp> shown(createGeneralOutput(brandel::CaseId(5), 0, &features));
    Config::overrideItem("DebugTools", "EnableVisibilityOfExtraPointFeatures", "no");
    EXPECT_EQ(childrenOf(*shown),
              (std::vector<std::pair<std::string, int>>{sphere, sphere, sphere, sphere, plane, plane, mesh}));
    // A lone point shows as a sphere of 0.3, points of a longer list as spheres of 0.1.
    double bounds[6];
    // VTK orders the bounds as x min, x max, y min, y max, z min, z max. The sphere's centre lies
    // in z = 0, so the z maximum equals its radius.
    static_cast<SphereComp*>(shown->getChildren().front())->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[5], 0.3, 1e-6);
    static_cast<SphereComp*>(*std::next(shown->getChildren().begin()))->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[5], 0.1, 1e-6);
    // Plane features span their size in both directions.
    static_cast<PlaneComp*>(*std::next(shown->getChildren().begin(), 5))->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[1] - bounds[0], 7.0, 1e-6);
    EXPECT_NEAR(bounds[3] - bounds[2], 7.0, 1e-6);
    EXPECT_NEAR(bounds[4], 1.0, 1e-6);

    // A missing feature model is allowed: the output is still created, just without children.
    std::unique_ptr<Dfd2OutputComp> none(createGeneralOutput(brandel::CaseId(5), 0, nullptr));
    EXPECT_TRUE(none->getChildren().empty());
}

// The order is casts, gaps of arch 0, gaps of arch 1, general output. Arch 1 has no cast features
// and adds no cast output, which leaves 1 + 2 + 1 = 4.
TEST_F(Dfd2OutputCompTest, OutputsComeAsCastsThenGapsByArchThenTheGeneralOne)
{
    features.gapNeighbours[0] = {{7, 10}};
    // A second lower gap with no teeth and no features. It must not produce an output, or the
    // count below would be five.
    features.gapTeeth[1].push_back({});
    std::vector<Dfd2OutputComp*> outputs = createDfd2Outputs(brandel::CaseId(77), 0, &features);
    // Ownership is taken before the first assertion, since a failing ASSERT leaves the function at
    // once and would leak the outputs.
    std::vector<std::unique_ptr<Dfd2OutputComp>> owned(outputs.begin(), outputs.end());
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0]->getOutputType(), 0);
    EXPECT_EQ(outputs[0]->getArchCode(), 101);
    EXPECT_EQ(outputs[1]->getTeeth(), (std::vector<int>{8, 9}));
    EXPECT_EQ(outputs[1]->getNeighbour(0), 7);
    EXPECT_EQ(outputs[1]->getNeighbour(1), 10);
    EXPECT_EQ(outputs[2]->getTeeth(), (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(outputs[3]->getOutputType(), 2);
}

} // namespace

namespace
{
using namespace KTV;
using test::flatGrid;

std::vector<std::string> namesOf(const Dfd2OutputComp& output)
{
    std::vector<std::string> names;
    for (brandel::Component* child : output.getChildren())
        names.push_back(child->getName());
    return names;
}

// Empty features leave no child behind. The lower gap has no soft tissue, adjacent tooth or
// restoration target, and it shows three contact planes, one for each interstice row, where the
// upper gap shows its two contact lists.
TEST_F(Dfd2OutputCompTest, GapContextChildrenFollowTheFeatures)
{
    std::vector<Dfd2OutputComp*> outputs = createGapOutputs(brandel::CaseId(77), 0, &features);
    std::vector<std::unique_ptr<Dfd2OutputComp>> owned(outputs.begin(), outputs.end());
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(namesOf(*outputs[0]),
              (std::vector<std::string>{"SoftTissue", "Mesh Surface", "OpposingTeeth", "OpposingTeeth",
                                        "AdjacentTeeth", "ContralateralTeeth", "RestorationTarget",
                                        "RestorationTarget", "ContactPlane", "ContactPlane"}));
    EXPECT_EQ(namesOf(*outputs[1]),
              (std::vector<std::string>{"OpposingTeeth", "OpposingTeeth", "ContralateralTeeth",
                                        "ContactPlane", "ContactPlane", "ContactPlane"}));

    Dfd2OutputComp& upper = *outputs[0];
    // The extended soft tissue has one row more, reaching 100 times the first row step outwards.
    auto* extended = static_cast<MeshSurfaceComp*>(*std::next(upper.getChildren().begin()));
    ASSERT_EQ(extended->getGrid().rows(), 4u);
    // The rows of the tissue lie at y = 0, 1 and 2. The new first row starts from the second one
    // and goes 100 steps of 0 - 1 = -1, which gives y = -99. The old last row moves to index 3 and
    // keeps y = 2.
    EXPECT_DOUBLE_EQ(extended->getGrid().getPoint(0, 2).y, 1.0 + 100.0 * (0.0 - 1.0));
    EXPECT_DOUBLE_EQ(extended->getGrid().getPoint(3, 2).y, 2.0);
    AdjacentToothComp* right = upper.getAdjacentTooth(1);
    ASSERT_NE(right, nullptr);
    // Both values fit the box's left contact list, which serves the trailing side: its first point
    // is (0, 0, 1), and the step to its second is (1, 0, 0). The right list starts at z = 0.
    EXPECT_EQ(right->getContactPoint().z, 1.0);
    EXPECT_EQ(right->getContactDirection().x, 1.0);
    EXPECT_EQ(upper.getAdjacentTooth(0), nullptr);
    EXPECT_NE(upper.getSoftTissue(), nullptr);
    EXPECT_NE(upper.getOpposingTeeth(), nullptr);
    EXPECT_NE(upper.getRestorationTarget(), nullptr);
}

// Follows a box with surfaces, points and gingival data through to the finished children. Tests by
// position rely on the full name list being checked first.
TEST(Dfd2GapContextTest, BoxSurfacesPointsAndGingivaBecomeComponents)
{
    Dfd2Features features(6);
    const int arch = 0;
    // These features stay empty, but they have to be there: a gap that lacks a mandatory one is
    // skipped with an error and would give no output at all.
    features.addGapFeature(arch, 0, std::make_unique<FeatureSoftTissue>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureOpposingTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureAdjacentTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeaturePreppedTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureContralateralTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureRestoration>());
    auto box = std::make_unique<FeatureBox>();
    *box->grid("facial contact surface") = flatGrid(3, 4);
    *box->grid("lingual contact surface") = flatGrid(3, 4, 5.0);
    *box->grid("occlusal contact surface") = flatGrid(2, 4, 2.0);
    *box->pointList("left contact plane") = {Point3(0, 0, 0), Point3(0, 0, 2), Point3(1, 0, 0)};
    *box->pointList("contact points") = {Point3(1, 1, 1), Point3(2, 2, 2)};
    // Two margins but one sulcus: the second tooth gets a margin without a sulcus, which the check
    // of the gingival data at the end depends on.
    box->gingivalMargins = {PointVector({Point3(0, 0, 0), Point3(1, 0, 0)}), PointVector({Point3(2, 0, 0)})};
    // Two rings of radius 1, at z = 0 and z = -1. The four columns are left open; closing the ring
    // is up to the code under test.
    PointMatrix ring(2, 4);
    const double xs[4] = {1, 0, -1, 0}, ys[4] = {0, 1, 0, -1};
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 4; ++c)
            ring.getPoint(r, c) = Point3(xs[c], ys[c], -double(r));
    box->gingivalSulci = {ring};
    features.addGapFeature(arch, 0, std::move(box));
    features.gapTeeth[arch] = {{8, 9}};

    std::vector<Dfd2OutputComp*> outputs = createGapOutputs(brandel::CaseId(6), 0, &features);
    ASSERT_EQ(outputs.size(), 1u);
    std::unique_ptr<Dfd2OutputComp> output(outputs.front());
    const std::vector<std::string> expected{
        "ContralateralTeeth",   "ContactSurface",       "ArchBandTool",         "ContactSurface",
        "ContactSurface",       "ContactSurface",       "ContactSurface",       "Mesh Surface",
        "ContactPlane",         "FeaturePoint",         "FeaturePoint",         "GingivalMarginSulcus",
        "GingivalMarginSulcus", "GingivalMarginSulcus", "GingivalMarginSulcus", "GingivalMarginSulcus",
        "GingivalMarginSulcus", "Mesh Surface",         "Mesh Surface"};
    EXPECT_EQ(namesOf(*output), expected);

    // Copied into a vector so that a child can be picked by its index in the expected name list.
    std::vector<brandel::Component*> children(output->getChildren().begin(), output->getChildren().end());
    // Computed facial extension: three rows 10 mm either side along the left contact direction (z).
    auto* facialExtension = static_cast<MeshSurfaceComp*>(children[5]);
    ASSERT_EQ(facialExtension->getGrid().rows(), 3u);
    EXPECT_DOUBLE_EQ(facialExtension->getGrid().getPoint(0, 1).z, 10.0);
    EXPECT_DOUBLE_EQ(facialExtension->getGrid().getPoint(2, 1).z, -10.0);
    // Combined: facial without its last row, occlusal without its last row, lingual reversed.
    auto* combined = static_cast<MeshSurfaceComp*>(children[7]);
    // Facial gives 3 - 1 = 2 rows, occlusal 2 - 1 = 1, and lingual all 3. Row 2 is therefore
    // occlusal, at z = 2, and row 3 is the lingual surface's last row, at z = 5 and y = 2.
    ASSERT_EQ(combined->getGrid().rows(), 6u);
    EXPECT_EQ(output->getCombinedSurface(), combined);
    // Empty extended grids give no extended surfaces.
    EXPECT_EQ(output->getFacialExtendedSurface(), nullptr);
    EXPECT_EQ(output->getLingualExtendedSurface(), nullptr);
    EXPECT_EQ(combined->getGrid().getPoint(2, 0).z, 2.0);
    EXPECT_EQ(combined->getGrid().getPoint(3, 0).z, 5.0);
    EXPECT_EQ(combined->getGrid().getPoint(3, 0).y, 2.0);
    // Gingival margins carry their tooth; the closed sulcus repeats its first column.
    EXPECT_EQ(static_cast<brandel::ZPRComponent*>(children[11])->getToothNumber(), 8);
    EXPECT_EQ(static_cast<brandel::ZPRComponent*>(children[12])->getToothNumber(), 9);
    auto* sulcus = static_cast<MeshSurfaceComp*>(output->getGingivalSulcus(0));
    ASSERT_NE(sulcus, nullptr);
    // Four columns plus the repeated first one. Column 4 must equal column 0, whose x is 1.
    EXPECT_EQ(sulcus->getGrid().cols(), 5u);
    EXPECT_EQ(sulcus->getGrid().getPoint(1, 4).x, 1.0);
    auto* extendedSulcus = static_cast<MeshSurfaceComp*>(children[18]);
    // One row is added above and one below the two rings, so row 0 and row 3 are the new ones.
    ASSERT_EQ(extendedSulcus->getGrid().rows(), 4u);
    // The top ring lies in z = 0 turning about +z (its mean counts the repeated point twice): row 0
    // rises 10 mm along +z, the last row leaves the lowest ring 10 mm along (1, 0, 1) / sqrt 2.
    EXPECT_NEAR(extendedSulcus->getGrid().getPoint(0, 0).z, 10.0, 1e-9);
    EXPECT_NEAR(extendedSulcus->getGrid().getPoint(3, 0).x, 1.0 + 10.0 / std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(output->hasGingivalData(8));
    // Tooth 9 has a margin component, but with a single point and no sulcus, and that isn't enough
    // to count as gingival data.
    EXPECT_FALSE(output->hasGingivalData(9));
}

// The extended grids have 4 and 5 rows where the plain surfaces have 3, so a getter that returned
// the wrong surface would show in the row count.
TEST(Dfd2GapContextTest, ExtendedAndCombinedSurfacesAreKept)
{
    Dfd2Features features(6);
    const int arch = 0;
    features.addGapFeature(arch, 0, std::make_unique<FeatureSoftTissue>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureOpposingTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureAdjacentTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeaturePreppedTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureContralateralTeeth>());
    features.addGapFeature(arch, 0, std::make_unique<FeatureRestoration>());
    auto box = std::make_unique<FeatureBox>();
    *box->grid("facial contact surface") = flatGrid(3, 4);
    *box->grid("lingual contact surface") = flatGrid(3, 4, 5.0);
    *box->grid("facial contact surface extended") = flatGrid(4, 4, -1.0);
    *box->grid("lingual contact surface extended") = flatGrid(5, 4, 6.0);
    features.addGapFeature(arch, 0, std::move(box));
    features.gapTeeth[arch] = {{8, 9}};

    std::vector<Dfd2OutputComp*> outputs = createGapOutputs(brandel::CaseId(6), 0, &features);
    ASSERT_EQ(outputs.size(), 1u);
    std::unique_ptr<Dfd2OutputComp> output(outputs.front());
    // Going through a const reference makes the calls below use the const forms of the getters.
    const Dfd2OutputComp& constOutput = *output;
    ASSERT_NE(constOutput.getFacialExtendedSurface(), nullptr);
    ASSERT_NE(constOutput.getLingualExtendedSurface(), nullptr);
    EXPECT_EQ(constOutput.getFacialExtendedSurface()->getGrid().rows(), 4u);
    EXPECT_EQ(constOutput.getLingualExtendedSurface()->getGrid().rows(), 5u);
    EXPECT_EQ(constOutput.getFacialExtendedSurface()->getParent(), output.get());
    // Without an occlusal surface there is no combined surface.
    EXPECT_EQ(constOutput.getCombinedSurface(), nullptr);
}

// A faulty gap costs its own output and nothing more: the gaps before and after it are still
// created, and the log names the gap, the arch and the missing feature.
TEST_F(Dfd2OutputCompTest, AGapWithoutAMandatoryFeatureIsSkippedWithAnError)
{
    // Index 1 is the next gap after the one the fixture put into arch 0. It receives soft tissue
    // and nothing else, so the search for the opposing teeth fails.
    features.addGapFeature(0, 1, std::make_unique<FeatureSoftTissue>());
    features.gapTeeth[0].push_back({11});
    // Has to exist before the outputs are created, since the error is logged during that call.
    test::LogCapture log;
    std::vector<Dfd2OutputComp*> outputs = createGapOutputs(brandel::CaseId(77), 0, &features);
    std::vector<std::unique_ptr<Dfd2OutputComp>> owned(outputs.begin(), outputs.end());
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0]->getTeeth(), (std::vector<int>{8, 9}));
    EXPECT_EQ(outputs[1]->getTeeth(), (std::vector<int>{19, 20, 21}));
    EXPECT_TRUE(log.contains("gap 1 of arch 0 has no \"opposing teeth\" feature", "ERROR")) << log.text();
}

} // namespace
