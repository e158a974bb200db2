/*
 * Checks how ContactPoint measures and closes the distance between a crown and its neighbours,
 * using flat faces set at known distances from the contact points. AdjusterCase reads the contact
 * points in world coordinates, and addTooth() hangs the faces under a gap output in the crown's
 * tree, where the rule finds them after init() and solve(). Expected values include the minimum
 * contact distance of -0.01, so a gap of 0.5 asks for 0.51. Rules built with 1 also depend on the
 * global activeToothNumber, which must be put back to 0.
 */
#include "design/constraints/crown/contacts/ContactPoint.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/octree/Octree.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace contact_adjuster_checks
{

using KTV::Point3;
using KTV::Vector3;

// t is a length in millimetres only if v has unit length, which is why the fixture normalizes its
// directions.
Point3 along(const Point3& p, const Vector3& v, double t)
{
    return Point3(p.x + v.x * t, p.y + v.y * t, p.z + v.z * t);
}

// A 40 mm square through centre spanned by a and b, as a 2 x 2 grid.
KTV::PointMatrix faceGrid(const Point3& centre, const Vector3& a, const Vector3& b)
{
    KTV::PointMatrix grid(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
            grid.getPoint(r, c) = along(along(centre, a, r == 0 ? -20.0 : 20.0), b, c == 0 ? -20.0 : 20.0);
    return grid;
}

// Tooth 19 with a parametric crown and a gap output; adjacent teeth are faces across the line
// through the two contact points, at a distance from the contact point along the outward direction.
struct AdjusterCase
{
    explicit AdjusterCase(int number = 19) : tooth(number), features(10003206)
    {
        KTV::CrownComp& crown = *tooth.tree.crown;
        crown.getModel()->update();
        // The contact points are kept as world values from before the rule runs, so faces are
        // placed against the starting crown even if it is changed later.
        left = crown.localToWorldPoint(crown.getModel()->getLeftContactPoint(), false);
        right = crown.localToWorldPoint(crown.getModel()->getRightContactPoint(), false);
        // dirL runs from the right contact point to the left one, so it points outward on the left
        // and inward on the right.
        dirL = Vector3(right, left);
        dirL.normalize();
        // The helper axis must not be nearly parallel to dirL: for dirL = (0, 1, 0) a cross
        // product with the y axis would be zero and could not be normalized, so x is used from 0.9
        // upwards.
        across1 = dirL.cross(std::fabs(dirL.y) < 0.9 ? Vector3(0.0, 1.0, 0.0) : Vector3(1.0, 0.0, 0.0));
        across1.normalize();
        across2 = dirL.cross(across1);
        across2.normalize();
        output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({number});
        tooth.tree.root->addChild(output);
    }

    // Side 1 faces the left contact, side 0 the right one.
    void addTooth(bool leftSide, double distance)
    {
        // The sign is turned for the right side, so a positive distance leaves a gap on either
        // side and a negative one puts the face inside the crown. The face lies across dirL, so
        // its distance along dirL is the same wherever a ray meets it.
        const Point3 centre = leftSide ? along(left, dirL, distance) : along(right, dirL, -distance);
        auto* adjacent =
            new KTV::AdjacentToothComp("AdjacentTeeth", tooth.tree.id, 0, faceGrid(centre, across1, across2));
        adjacent->setSide(leftSide ? 1 : 0);
        output->addChild(adjacent);
    }

    KTV::test::ParametricCrownTooth tooth;
    KTV::Dfd2Features features;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    Point3 left;
    Point3 right;
    Vector3 dirL;
    Vector3 across1;
    Vector3 across2;
};

TEST(ContactPoint, ContactDistanceClosesGapsAndOverlapsBelowTwoMillimetres)
{
    AdjusterCase c;
    c.addTooth(true, 0.0);
    KTV::Octree* octree = c.output->getAdjacentTooth(1)->getSurfaceOctree();
    ASSERT_NE(octree, nullptr);
    KTV::ContactPoint rule(0);
    EXPECT_DOUBLE_EQ(rule.minimumContactDistance, -0.01);
    struct Case
    {
        double gap; // of the sample before the face along dirL; negative inside
        double result;
        bool behind;
    };
    // An open gap grows by the 0.01 of required overlap (0.5 gives 0.51) and an overlap shrinks by
    // it (1.0 gives 0.99, flagged as behind). An overlap of 2.5 is past the 2 mm limit and reads
    // as the miss value -1, while a gap of 3.2 is still reported here.
    const Case cases[] = {{0.5, 0.51, false}, {-1.0, 0.99, true}, {-2.5, -1.0, false}, {3.2, 3.21, false}};
    for (const Case& k : cases)
    {
        // The face passes through the left contact point, so stepping back by the gap puts the
        // sample before it; a negative gap puts the sample beyond it.
        const Point3 sample = along(c.left, c.dirL, -k.gap);
        bool behind = false;
        Point3 contact;
        KTV::PointVector nearPoints;
        EXPECT_NEAR(rule.contactDistance(octree, {sample}, c.dirL, behind, contact, nearPoints), k.result,
                    1e-9)
            << k.gap;
        EXPECT_EQ(behind, k.behind) << k.gap;
        // Near points are those less than 0.5 from the face. A gap of exactly 0.5 does not count,
        // so these four rows expect an empty list.
        EXPECT_EQ(nearPoints.getPoints().size(), std::fabs(k.gap) < 0.5 ? 1u : 0u) << k.gap;
    }
    // The nearest ahead and the deepest inside (below 2) win; inside wins over ahead.
    bool behind = false;
    Point3 contact;
    KTV::PointVector nearPoints;
    // Two samples lie 0.8 and 0.3 before the face and two lie 0.4 and 1.2 beyond it. The deepest
    // gives 1.2 - 0.01 = 1.19, and the ones at 0.3 and 0.4 are the two near points.
    const std::vector<Point3> samples = {along(c.left, c.dirL, -0.8), along(c.left, c.dirL, -0.3),
                                         along(c.left, c.dirL, 0.4), along(c.left, c.dirL, 1.2)};
    EXPECT_NEAR(rule.contactDistance(octree, samples, c.dirL, behind, contact, nearPoints), -0.01 + 1.2,
                1e-9);
    EXPECT_TRUE(behind);
    EXPECT_NEAR(contact.distance(samples[3]), 0.0, 1e-12);
    EXPECT_EQ(nearPoints.getPoints().size(), 2u);
}

TEST(ContactPoint, ParametricCrownWidensToMeetItsNeighbours)
{
    struct Case
    {
        const char* name;
        bool leftSide;
        double distance;
        double widthChange;
        double centreChange;
    };
    // The centre moves by half the width change, so the opposite side stays where it was: a left
    // gap of 0.5 widens by 0.51 and shifts the centre by -0.255. A gap of 3 is too wide to close
    // and changes nothing.
    const Case cases[] = {
        {"left gap 0.5", true, 0.5, 0.51, -0.255},
        {"right gap 0.5", false, 0.5, 0.51, 0.255},
        {"left overlap 1.0", true, -1.0, -0.99, 0.495},
        {"left gap 3", true, 3.0, 0.0, 0.0},
    };
    for (const Case& k : cases)
    {
        AdjusterCase c;
        c.addTooth(k.leftSide, k.distance);
        // This has to be a copy, because solve() changes the crown's parameters and a reference
        // would then show the new values.
        const KTV::CrownParameters before = c.tooth.tree.crown->getAnatomicalCrownParameters();
        const double centre = c.tooth.tree.crown->getTransformParameters()->getCenterMd();
        KTV::ContactPoint rule(0);
        rule.init(c.tooth.tree.crown, nullptr);
        rule.solve();
        const KTV::CrownParameters& after = c.tooth.tree.crown->getAnatomicalCrownParameters();
        EXPECT_NEAR(after.getContactWidthMd() - before.getContactWidthMd(), k.widthChange, 1e-6) << k.name;
        EXPECT_NEAR(c.tooth.tree.crown->getTransformParameters()->getCenterMd() - centre, k.centreChange,
                    1e-6)
            << k.name;
        // The cusp width must scale with the contact width, so their ratio is compared rather than
        // the widths.
        EXPECT_NEAR(after.getCuspWidthMd() / after.getContactWidthMd(),
                    before.getCuspWidthMd() / before.getContactWidthMd(), 1e-12)
            << k.name;
    }
}

TEST(ContactPoint, ActiveToothRuleLeavesOtherTeethAndBoundParametricIncisorsAlone)
{
    struct Case
    {
        const char* name;
        int tooth;
        int active;
        bool bind;
        bool changed;
    };
    // All rows have the same 0.5 gap, so only the active tooth and the pairing decide whether the
    // width changes.
    const Case cases[] = {
        {"active tooth keeping contact", 19, 19, false, true},
        {"another tooth active", 19, 18, false, false},
        {"no active tooth", 19, 0, false, false},
        {"bound parametric central incisor", 9, 9, true, false},
    };
    for (const Case& k : cases)
    {
        AdjusterCase c(k.tooth);
        if (k.bind)
        {
            KTV::test::addCrown(c.tooth.tree, 8, new KTV::test::EllipseAnterior());
            c.tooth.tree.crown->setPairedFlag(true);
        }
        c.addTooth(true, 0.5);
        // Near enough to keep its contact.
        c.tooth.tree.crown->setContactState(2);
        KTV::activeToothNumber = k.active;
        const double width = c.tooth.tree.crown->getAnatomicalCrownParameters().getContactWidthMd();
        KTV::ContactPoint rule(1);
        rule.init(c.tooth.tree.crown, nullptr);
        rule.solve();
        EXPECT_EQ(c.tooth.tree.crown->getAnatomicalCrownParameters().getContactWidthMd() != width, k.changed)
            << k.name;
    }
    // The active tooth is shared by the whole process. The loop uses only EXPECT checks, which do
    // not return early, so a failed row still reaches this reset.
    KTV::activeToothNumber = 0;
}

TEST(ContactPoint, MeasureAddsBothSidesAndAMissingContactCountsOne)
{
    AdjusterCase c;
    c.addTooth(true, 0.5);
    c.addTooth(false, 0.2);
    const double width = c.tooth.tree.crown->getAnatomicalCrownParameters().getContactWidthMd();
    // The gaps become 0.5 + 0.01 and 0.2 + 0.01, together 0.72.
    EXPECT_NEAR(KTV::ContactPoint::measure(c.tooth.tree.crown), 0.51 + 0.21, 1e-6);
    // Measuring changes nothing.
    EXPECT_EQ(c.tooth.tree.crown->getAnatomicalCrownParameters().getContactWidthMd(), width);

    AdjusterCase far;
    far.addTooth(true, 0.5);
    // A right tooth the rays never reach: -1, counted as 1.
    auto* missed = new KTV::AdjacentToothComp("AdjacentTeeth", far.tooth.tree.id, 0,
                                              faceGrid(Point3(0.0, -100.0, 0.0), far.dirL, far.across1));
    // The square is spanned by dirL itself, so a ray along dirL runs parallel to it. Side 0 makes
    // it the right neighbour.
    missed->setSide(0);
    far.output->addChild(missed);
    EXPECT_NEAR(KTV::ContactPoint::measure(far.tooth.tree.crown), 0.51 + 1.0, 1e-6);
}

TEST(ContactPoint, ConstructorLogsTheMinimumContactDistanceInMicrons)
{
    // The capture has to exist before the rule is built, since the constructor writes the message;
    // -0.01 mm reads as -10 microns.
    KTV::test::LogCapture log("morvane.zpr.constraints.contactpoint");
    KTV::ContactPoint rule(0);
    const std::vector<std::string> info = log.messagesAt("INFO");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0], "Minimum contact distance to adjacent teeth is set to -10 microns.");
}

} // namespace contact_adjuster_checks
