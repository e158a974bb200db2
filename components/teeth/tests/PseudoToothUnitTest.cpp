/*
 * Checks the tooth units that derive from the pseudo tooth unit, then the free functions that
 * compute root points for them. The plain unit tests cover type identity and setMatrix. The
 * storage tests run once per design back end: they write rows through the DAOs, clear the XML case
 * cache, load with a SelectRecCmd and compare the unit's state and its log. The root point tests
 * need no storage: rootPointHeights turns margin corners and model values into heights,
 * applyProbeDistances overrides those heights from probe results, and placeRootPoints turns them
 * into three points per side.
 */
#include "components/commands/update/SelectRecCmd.h"
#include "components/outputs/CoreFileUnitComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/PreppedUnitComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace Ids = KTV::TypeIds;
using KTV::Point3;
// The storage tests pass the same case to the DAOs and to indexTooth as a literal 7, so a change
// here has to be made there as well.
const brandel::CaseId kPseudoToothCase(7);

// The unit's own matrix is protected; its modification time tells whether setMatrix touched it.
class MatrixProbe : public KTV::PonticUnitComp
{
public:
    MatrixProbe() : PonticUnitComp("ToothUnit", kPseudoToothCase, 9) {}
    // VTK moves this time forward whenever the matrix is marked modified, so an equal value before
    // and after a call means the call wrote nothing.
    vtkMTimeType matrixTime() const { return getMatrix()->GetMTime(); }
};

} // namespace

TEST(PseudoToothUnit, UnitKindsChainToThePseudoUnitAndTheToothUnit)
{
    struct Case
    {
        const char* name;
        // A factory rather than a ready object, so each unit is created and destroyed inside its
        // own pass of the loop.
        std::function<KTV::PseudoToothUnitComp*()> make;
        int typeId;
    };
    const Case cases[] = {
        {"pontic", [] { return new KTV::PonticUnitComp("ToothUnit", kPseudoToothCase, 9); },
         Ids::PonticUnitComp},
        {"prepped", [] { return new KTV::PreppedUnitComp("ToothUnit", kPseudoToothCase, 9); },
         Ids::PreppedUnitComp},
        {"core file", [] { return new KTV::CoreFileUnitComp("ToothUnit", kPseudoToothCase, 9); },
         Ids::CoreFileUnitComp},
        {"pseudo", [] { return new KTV::PseudoToothUnitComp("ToothUnit", kPseudoToothCase, 9); },
         Ids::PseudoToothUnitComp},
    };
    const int kinds[] = {Ids::PonticUnitComp, Ids::PreppedUnitComp, Ids::CoreFileUnitComp};
    for (const Case& c : cases)
    {
        // The units are deleted through the base pointer, so PseudoToothUnitComp has to keep a
        // virtual destructor.
        std::unique_ptr<KTV::PseudoToothUnitComp> unit(c.make());
        EXPECT_EQ(unit->getTypeId(), c.typeId) << c.name;
        EXPECT_EQ(unit->getNumber(), 9) << c.name;
        EXPECT_TRUE(unit->isA(Ids::PseudoToothUnitComp)) << c.name;
        EXPECT_TRUE(unit->isA(Ids::ToothUnitComp)) << c.name;
        // A unit must answer to its own kind and deny its siblings. For the plain pseudo unit no
        // entry of kinds equals its type id, so all three answers must be false.
        for (int kind : kinds)
            EXPECT_EQ(unit->isA(kind), kind == c.typeId) << c.name << " " << kind;
    }
}

TEST(PseudoToothUnit, SetMatrixTouchesTheTransformOnlyWhenAnElementChanges)
{
    MatrixProbe unit;
    KTV::Matrix<double> matrix(4, 4);
    matrix.setIdentity();
    // Taken after construction, so modifications made while the unit was being built do not count
    // against setMatrix.
    const vtkMTimeType before = unit.matrixTime();
    unit.setMatrix(matrix);
    EXPECT_EQ(unit.matrixTime(), before) << "the identity is already there";

    // One translation element and one diagonal element, so both the last column and the rotation
    // part are seen to be copied.
    matrix(0, 3) = 2.5;
    matrix(1, 1) = -1.0;
    unit.setMatrix(matrix);
    EXPECT_GT(unit.matrixTime(), before);
    EXPECT_EQ(unit.getTransform()(0, 3), 2.5);
    EXPECT_EQ(unit.getTransform()(1, 1), -1.0);

    // The expected text is that of the matrix's own bounds check, so setMatrix must let the
    // exception from reading a missing fourth row or column reach the caller unchanged.
    KTV::Matrix<double> small(3, 3);
    small.setIdentity();
    try
    {
        unit.setMatrix(small);
        ADD_FAILURE() << "a 3 x 3 matrix was accepted";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Matrix<T>::operator(): Index out of range!");
    }
}

namespace
{

// The default design pool over the test's folder; a pontic unit of tooth 9 under the case root.
class PseudoToothUnitStorage : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        // The base class sets up the design pool first; the unit is added once that is done.
        DesignPoolTest::SetUp();
        m_unit = new KTV::PonticUnitComp("ToothUnit", kPseudoToothCase, 9);
        m_root.addChild(m_unit);
    }

    KTV::QuorvaneCaseComp m_root{kPseudoToothCase, 0};
    // A plain pointer for the tests' convenience; the unit hangs in the tree under m_root.
    KTV::PonticUnitComp* m_unit = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, PseudoToothUnitStorage, KTV::test::designBackEnds(),
                         KTV::test::backEndName);

} // namespace

TEST_P(PseudoToothUnitStorage, MissingTransformerGivesTheIdentityAndOneErrorAndTheSetsStillLoad)
{
    indexTooth(7, 9);
    std::unique_ptr<KTV::TransformParametersDAO> sets(KTV::TransformParametersDAOFactory::getDAO(""));
    KTV::TransformParameters abutment;
    abutment.setAngleFl(70.0);
    sets->create(7, 9, abutment);
    KTV::TransformParameters crown;
    crown.setCenterFl(0.5);
    // The crown's set is stored under 200 plus the tooth number, here 209, while the abutment's
    // set uses the bare tooth number 9. Swapping the two would load each set into the wrong place.
    sets->create(7, 209, crown);
    // Makes the load read what was stored instead of finding the case already cached.
    KTV::XmlCaseDAO::clearCache();
    // Moves the unit off the identity beforehand; otherwise the matrix check below would pass even
    // if the load left the transform alone.
    m_unit->translateX(1.5);

    KTV::test::LogCapture log("morvane.zpr.components.pseudotoothunitcomp");
    KTV::SelectRecCmd select;
    m_unit->dbselect(select);
    // Comparing the whole list checks the count too: a second error, for instance one about the
    // parameter sets, would fail here.
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"No transformer found for a pseudo tooth unit: 7 9"}));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(m_unit->getTransform()(i, j), i == j ? 1.0 : 0.0) << i << " " << j;
    EXPECT_EQ(m_unit->getAbutmentTransformParameters().getAngleFl(), 70.0);
    EXPECT_EQ(m_unit->getCrownTransformParameters().getCenterFl(), 0.5);
    // The test set neither of these on the crown's parameters, so they show values filled in
    // without the caller's help.
    EXPECT_EQ(m_unit->getCrownTransformParameters().getVersion(), "12.7.3-1");
    EXPECT_EQ(m_unit->getCrownTransformParameters().getOperation(), "ZPR6 Operation");
}

TEST_P(PseudoToothUnitStorage, StoredTransformerIsLoadedAndASelectionWithoutTheToothChangesNothing)
{
    indexTooth(7, 9);
    std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
    KTV::Transformer shifted;
    for (int i = 0; i < 4; ++i)
        shifted.m[5 * i] = 1.0;
    // The 16 elements lie row by row: 5 * i walks the diagonal 0, 5, 10, 15, and index 7 is row 1,
    // column 3, the y translation read back below as (1, 3).
    shifted.m[7] = -3.0;
    ASSERT_NE(transformers->create(7, 9, shifted), -1);
    KTV::XmlCaseDAO::clearCache();

    auto selection = std::make_shared<KTV::RecordSelection>();
    // The selection names 3, not this unit's tooth 9, so dbselect must leave the transform as it
    // was, with 0.0 in the y translation.
    selection->set(3, KTV::RecordSelection::Transformer, 1);
    KTV::SelectRecCmd other(KTV::Command::Targets(), selection);
    m_unit->dbselect(other);
    EXPECT_EQ(m_unit->getTransform()(1, 3), 0.0);

    // Capturing starts after the skipped selection, so the empty error list speaks for the real
    // load alone.
    KTV::test::LogCapture log("morvane.zpr.components.pseudotoothunitcomp");
    KTV::SelectRecCmd select;
    m_unit->dbselect(select);
    EXPECT_EQ(m_unit->getTransform()(1, 3), -3.0);
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
}

namespace
{

// A posterior gap's margin: facial at z -4, lingual at z 4, left and right at x -/+5, heights
// around 1 (y grows toward the root).
KTV::detail::MarginCorners posteriorMargin()
{
    // The order is facial, lingual, left, right. The four heights differ on purpose, so a mix-up
    // of corners shows in the expected values.
    return {Point3(0.0, 1.0, -4.0), Point3(0.0, 1.2, 4.0), Point3(-5.0, 0.8, 0.0), Point3(5.0, 0.6, 0.0)};
}

KTV::detail::RootModelValues modelValues()
{
    // The tests below repeat several of these numbers as literals, such as 0.6, 0.5, 0.1 and 0.2
    // in the mode zero test, so a change here must be carried over to them.
    KTV::detail::RootModelValues v;
    v.b1 = 0.5;
    v.b2 = 0.2;
    v.b3 = 0.1;
    v.k = 0.6;
    v.g1 = 6.0;
    v.g2 = 7.0;
    v.g3 = 11.0;
    return v;
}

struct Lists
{
    std::vector<Point3> facial, lingual, left, right;
};

// Holds margin and model values fixed, so the results differ by the heights alone.
Lists place(const KTV::detail::RootPointHeights& heights)
{
    Lists out;
    KTV::detail::placeRootPoints(heights, posteriorMargin(), modelValues(), out.facial, out.lingual, out.left,
                                 out.right);
    return out;
}

} // namespace

TEST(RootPoints, ModeAndHeightsFollowToothClassAndFlags)
{
    const KTV::detail::MarginCorners m = posteriorMargin();
    struct Case
    {
        bool anterior, anteriorAlt, posteriorAlt;
        int mode;
        double hf, hl, hL, hr; // before the margin heights are taken off
    };
    // The anterior alternative counts only together with the anterior flag: the second row sets it
    // alone and still gets mode 0. Either class with its own alternative gives mode 2.
    const Case cases[] = {
        {false, false, false, 0, 5.0, 5.0, 5.0, 5.0}, {false, true, false, 0, 5.0, 5.0, 5.0, 5.0},
        {true, false, false, 1, 7.0, 5.0, 5.0, 5.0},  {true, true, false, 2, 8.0, 7.0, 6.0, 6.0},
        {false, false, true, 2, 8.0, 7.0, 6.0, 6.0},
    };
    for (const Case& c : cases)
    {
        const KTV::detail::RootPointHeights h =
            KTV::detail::rootPointHeights(m, modelValues(), c.anterior, c.anteriorAlt, c.posteriorAlt);
        SCOPED_TRACE(testing::Message() << c.anterior << c.anteriorAlt << c.posteriorAlt);
        EXPECT_EQ(h.mode, c.mode);
        // In the anterior row, for example, 7.0 less the facial margin height 1.0 leaves 6.0, and
        // 5.0 less the lingual 1.2 leaves 3.8.
        EXPECT_DOUBLE_EQ(h.hf, c.hf - m.f.y);
        EXPECT_DOUBLE_EQ(h.hl, c.hl - m.l.y);
        EXPECT_DOUBLE_EQ(h.hL, c.hL - m.L.y);
        EXPECT_DOUBLE_EQ(h.hr, c.hr - m.R.y);
        EXPECT_DOUBLE_EQ(h.h, 6.0 - m.centre().y);
        // 8.0 is the z span from facial to lingual, -4 to 4, and 10.0 the x span from left to
        // right. The corners' height differences do not enter, or the first would be slightly over
        // 8.
        EXPECT_DOUBLE_EQ(h.s, 0.37 * 8.0);
        EXPECT_DOUBLE_EQ(h.t, 0.3 * 10.0);
        EXPECT_DOUBLE_EQ(h.e1, 2.0); // 6 - 4
        EXPECT_DOUBLE_EQ(h.e2, 3.0); // 7 - 4
        EXPECT_DOUBLE_EQ(h.w, 0.5);  // 0.5 (11 - 10) = 0.5
    }
}

TEST(RootPoints, ModeZeroPutsEveryThirdPointAtTheCentreHeight)
{
    const KTV::detail::MarginCorners m = posteriorMargin();
    const KTV::detail::RootPointHeights h =
        KTV::detail::rootPointHeights(m, modelValues(), false, false, false);
    const Lists out = place(h);
    for (const std::vector<Point3>* list : {&out.facial, &out.lingual, &out.left, &out.right})
    {
        ASSERT_EQ(list->size(), 3u);
        // The height was 6.0 less the centre's y, so adding that y back puts all four third points
        // at y = 6.0.
        EXPECT_DOUBLE_EQ((*list)[2].y, h.h + m.centre().y);
    }
    // The points near the margin sit k below it, pushed by the bottom indents.
    EXPECT_DOUBLE_EQ(out.facial[0].y, m.f.y + 0.6);
    // The signs point inward from each side: facial z goes from -4 to -3.5, lingual z from 4 to
    // 3.9, left x from -5 to -4.8 and right x from 5 to 4.8.
    EXPECT_DOUBLE_EQ(out.facial[0].z, m.f.z + 0.5);
    EXPECT_DOUBLE_EQ(out.lingual[0].z, m.l.z - 0.1);
    EXPECT_DOUBLE_EQ(out.left[0].x, m.L.x + 0.2);
    EXPECT_DOUBLE_EQ(out.right[0].x, m.R.x - 0.2);
    // Second points: the heights added to the margin points.
    EXPECT_DOUBLE_EQ(out.facial[1].y, m.f.y + h.hf);
    // Here the shift goes outward: facial z is -4 - 0.5 * 2 = -5, lingual z is 4 + 1.2 * 3 = 7.6
    // and left x is -5 - 0.3 * 0.5 = -5.15.
    EXPECT_DOUBLE_EQ(out.facial[1].z, m.f.z - 0.5 * h.e1);
    EXPECT_DOUBLE_EQ(out.lingual[1].z, m.l.z + 1.2 * h.e2);
    EXPECT_DOUBLE_EQ(out.left[1].x, m.L.x - 0.3 * h.w);
    // Third points: s along the facial-lingual line from each end, t along the left-right line.
    EXPECT_NEAR(std::hypot(out.left[2].x - out.left[1].x, out.left[2].z - out.left[1].z), h.t, 1e-9)
        << "the left-right line is level in z";
}

TEST(RootPoints, ModeOneClampsTheHeightsAndKeepsTheThirdPointsOnTheirLines)
{
    KTV::detail::RootPointHeights h;
    h.mode = 1;
    h.h = 4.0;
    h.hf = 2.0; // raised to h + 1
    h.hl = 9.0; // lowered to hf + 1
    h.hL = 8.0; // lowered to h + 1
    h.hr = 3.0; // stays
    h.s = 1.0;
    h.t = 1.0;
    const KTV::detail::MarginCorners m = posteriorMargin();
    const Lists out = place(h);
    EXPECT_DOUBLE_EQ(out.facial[1].y - m.f.y, 5.0);
    // The lingual limit uses the facial height after its own clamp: 2.0 is first raised to 5.0,
    // then 9.0 is lowered to 5.0 + 1 = 6.0. Clamping in the other order would give 3.0.
    EXPECT_DOUBLE_EQ(out.lingual[1].y - m.l.y, 6.0);
    EXPECT_DOUBLE_EQ(out.left[1].y - m.L.y, 5.0);
    EXPECT_DOUBLE_EQ(out.right[1].y - m.R.y, 3.0);
    // Third points stay on the lines between the second points, s (t) from their ends.
    EXPECT_NEAR(out.facial[2].distance(out.facial[1]), 1.0, 1e-9);
    EXPECT_NEAR(out.lingual[2].distance(out.lingual[1]), 1.0, 1e-9);
    // The two parts add up to the whole distance only when the third point lies on the segment,
    // between its ends. Unlike in mode 0, y takes part here.
    EXPECT_NEAR(out.facial[1].distance(out.facial[2]) + out.facial[2].distance(out.lingual[1]),
                out.facial[1].distance(out.lingual[1]), 1e-9);
}

TEST(RootPoints, ProbeDistancesReplaceTheHeights)
{
    struct Case
    {
        const char* name;
        // The order is hf, hl, hL, hr and then h, the centre, last. Zero stands for nothing found.
        double d[5];
        double h, hf, hl, hL, hr;
    };
    // Start: h 3, hf 4, hl 5, hL 6, hr 7.
    const Case cases[] = {
        {"all found", {1.0, 2.0, 3.0, 4.0, 2.5}, 2.5, 1.0, 2.0, 3.0, 4.0},
        {"no centre: the largest", {1.0, 0.0, 3.5, 0.0, 0.0}, 3.5, 1.0, 3.5, 3.5, 3.5},
        {"nothing found", {0.0, 0.0, 0.0, 0.0, 0.0}, 3.0, 3.0, 3.0, 3.0, 3.0},
    };
    for (const Case& c : cases)
    {
        KTV::detail::RootPointHeights h;
        h.h = 3.0;
        h.hf = 4.0;
        h.hl = 5.0;
        h.hL = 6.0;
        h.hr = 7.0;
        // The centre is settled first: its own distance, else the largest found, else the old
        // value. Corners without a distance then take it, so in the last case 4, 5, 6 and 7 all
        // become 3.0.
        KTV::detail::applyProbeDistances(h, c.d);
        EXPECT_DOUBLE_EQ(h.h, c.h) << c.name;
        EXPECT_DOUBLE_EQ(h.hf, c.hf) << c.name;
        EXPECT_DOUBLE_EQ(h.hl, c.hl) << c.name;
        EXPECT_DOUBLE_EQ(h.hL, c.hL) << c.name;
        EXPECT_DOUBLE_EQ(h.hr, c.hr) << c.name;
    }
}

TEST(RootPoints, ProbeFindsTheTissueAlongTheAxisAndTellsWhenItLiesBehind)
{
    // Soft tissue: the plane y = 2 over x, z in [-10, 10].
    KTV::PointMatrix grid(11, 11);
    // Eleven points at a spacing of 2 reach from -10 to 10. The probed points lie between grid
    // points, so 1.5 is a distance along the axis, not one to the nearest grid point.
    for (unsigned r = 0; r < 11; ++r)
        for (unsigned c = 0; c < 11; ++c)
            grid.getPoint(r, c) = Point3(-10.0 + 2.0 * c, 2.0, -10.0 + 2.0 * r);
    const KTV::Octree tissue(grid);
    const KTV::Vector3 down(0.0, 1.0, 0.0);
    struct Case
    {
        Point3 p;
        double distance;
        bool reversed;
    };
    const Case cases[] = {
        {Point3(0.5, 0.5, 0.5), 1.5, false},   // tissue ahead, along +a
        {Point3(0.5, 3.25, -0.5), 1.25, true}, // the point already lies in the tissue
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected value, so the probe must write the flag in both
        // cases, not only when the tissue lies behind.
        bool reversed = !c.reversed;
        EXPECT_NEAR(KTV::detail::probeDistance(tissue, c.p, down, reversed), c.distance, 1e-9);
        EXPECT_EQ(reversed, c.reversed);
    }
}
