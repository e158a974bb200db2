/*
 * Places artificial opposing teeth at a known distance from a crown and checks how the occlusion
 * fit reacts. Each flat 2 x 2 grid hangs as an OpposingTeethComp under a gap output for the
 * crown's tooth, and fitOcclusionToOpposing then runs the fit. The outcome is read from the
 * crown's parameters and from the rule's log. The fit depends on the global fitOcclusionRequested,
 * so the tests also check that it is false again afterwards, even after an exception, and that a
 * rule solved outside a fit changes nothing.
 */
#include "design/constraints/crown/contacts/OcclusionOpposingTeeth.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;

// The crown's highest point along its axis towards the occlusal end (case coordinates), from its
// surface mesh.
double crownTop(KTV::CrownComp& crown, const Point3& o, const Vector3& u)
{
    // The lowest double lets points with a negative height count too; a mesh without points would
    // return this value unchanged.
    double top = -std::numeric_limits<double>::max();
    // The model has to be updated before its output is read, and the caller must have switched
    // meshEnabled on.
    crown.getModel()->update();
    const auto polyData = crown.getOutput();
    for (vtkIdType i = 0; i < polyData->GetNumberOfPoints(); ++i)
    {
        double q[3];
        polyData->GetPoint(i, q);
        // Mesh points are in the crown's local coordinates while o and u are in case coordinates,
        // so each point is converted before projection. The result is in millimetres only if u has
        // unit length.
        const Point3 w = crown.localToWorldPoint(Point3(q[0], q[1], q[2]), false);
        top = std::max(top, (w.x - o.x) * u.x + (w.y - o.y) * u.y + (w.z - o.z) * u.z);
    }
    return top;
}

// Crown 219 with a gap output of tooth 19 whose opposing teeth are a wide plane across the crown's
// axis, gap mm above the crown's highest point.
struct OpposingCase
{
    // Measures the crown first and then builds the plane from that height, so the gap holds for
    // whatever shape the model produces.
    explicit OpposingCase(double gap) : tooth(19), features(10003206)
    {
        KTV::CrownComp& crown = *tooth.tree.crown;
        crown.getModel()->meshEnabled = true;
        const Point3 o = crown.localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
        // The crown's local -y axis, taken as the difference of two converted points so that the
        // crown's placement is included.
        Vector3 u(o, crown.localToWorldPoint(Point3(0.0, -1.0, 0.0), false));
        u.normalize();
        // Crossing with the x axis fails when u is nearly parallel to it, as the product would be
        // too short to normalize; from 0.9 on the y axis is used instead. Together a and b span
        // the plane perpendicular to u.
        Vector3 a = u.cross(std::fabs(u.x) < 0.9 ? Vector3(1.0, 0.0, 0.0) : Vector3(0.0, 1.0, 0.0));
        a.normalize();
        Vector3 b = u.cross(a);
        b.normalize();
        const double along = crownTop(crown, o, u) + gap;
        KTV::PointMatrix plane(2, 2);
        for (unsigned r = 0; r < 2; ++r)
            for (unsigned c = 0; c < 2; ++c)
            {
                // The corners lie 30 mm to either side of the axis, a 60 mm square that reaches
                // well beyond the crown.
                const double s = r == 0 ? -30.0 : 30.0;
                const double t = c == 0 ? -30.0 : 30.0;
                plane.getPoint(r, c) =
                    Point3(o.x + u.x * along + a.x * s + b.x * t, o.y + u.y * along + a.y * s + b.y * t,
                           o.z + u.z * along + a.z * s + b.z * t);
            }
        output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({19});
        tooth.tree.root->addChild(output);
        output->addChild(new KTV::OpposingTeethComp("OpposingTeeth", tooth.tree.id, 0, plane, plane));
    }
    KTV::test::ParametricCrownTooth tooth;
    KTV::Dfd2Features features;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
};

// A gap of 0.8 mm is closed by raising the crown, while 2.5 mm exceeds the limit of 2 and must
// leave both the parameters and the log untouched.
TEST(OcclusionOpposingTeeth, HeightFitCloseTheGapUpToTwoMillimetres)
{
    struct Row
    {
        const char* name;
        double gap;
        bool moves;
    };
    const std::vector<Row> rows = {{"0.8 mm short", 0.8, true},
                                   {"2.5 mm away: beyond the limit", 2.5, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OpposingCase c(row.gap);
        // Taken as a copy, because the fit changes the crown's own parameters.
        const KTV::CrownParameters before = c.tooth.tree.crown->getAnatomicalCrownParameters();
        KTV::test::LogCapture log("morvane.zpr.constraints.occlusionopposingteeth");
        c.tooth.tree.crown->fitOcclusionToOpposing();
        EXPECT_FALSE(KTV::fitOcclusionRequested);
        const KTV::CrownParameters& after = c.tooth.tree.crown->getAnatomicalCrownParameters();
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (!row.moves)
        {
            EXPECT_TRUE(info.empty());
            EXPECT_EQ(after.getFossaHeight(), before.getFossaHeight());
            continue;
        }
        ASSERT_EQ(info.size(), 1u);
        const std::string text = "Adjusting height by ";
        ASSERT_EQ(info[0].rfind(text, 0), 0u);
        // Cuts the number out of the message by dropping the leading text and the last four
        // characters. The comparisons to 1e-12 below rely on the log printing the height at nearly
        // full precision.
        const double h = KTV::toDouble(info[0].substr(text.size(), info[0].size() - text.size() - 4));
        // The 50 x 50 samples and the mesh's points lie on the same surface, each close to its
        // highest point.
        EXPECT_GT(h, 0.75);
        // The range is wider than the 0.8 mm gap because the rule samples the surface at other
        // points than the mesh vertices that crownTop measured.
        EXPECT_LT(h, 1.5);
        // Every height moves by h: contacts, cusps and fossa.
        EXPECT_NEAR(after.getFossaHeight() - before.getFossaHeight(), h, 1e-12);
        EXPECT_NEAR(after.getCuspHeightFacial() - before.getCuspHeightFacial(), h, 1e-12);
        EXPECT_NEAR(after.getContactHeightLeft() - before.getContactHeightLeft(), h, 1e-12);
        // The new height must also have reached the crown model, not just the crown's parameter
        // set.
        EXPECT_NEAR(c.tooth.crownModel->parameters.getFossaHeight(), after.getFossaHeight(), 1e-12);
    }
}

TEST(OcclusionOpposingTeeth, UpperIncisorTiltsTowardsTheTeethBehindIt)
{
    // Tooth 8 with the opposing teeth a wall 1 mm lingual of the crown's axis origin, across the
    // facial direction: the lingual rays find it, the crown tilts towards it.
    KTV::test::ParametricCrownTooth tooth(8);
    KTV::CrownComp& crown = *tooth.tree.crown;
    const Point3 o = crown.localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    // The local -z axis, which points facially here; the negative distance below therefore puts
    // the wall on the lingual side.
    Vector3 w(o, crown.localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
    w.normalize();
    Vector3 a = w.cross(std::fabs(w.y) < 0.9 ? Vector3(0.0, 1.0, 0.0) : Vector3(1.0, 0.0, 0.0));
    a.normalize();
    Vector3 b = w.cross(a);
    b.normalize();
    // Counted from the axis origin: the lingual extent plus 1, so the wall stands 1 mm clear of
    // the crown's lingual extent.
    const double lingual = -(tooth.crownModel->parameters.getLingualExtent() + 1.0);
    KTV::PointMatrix wall(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
        {
            const double s = r == 0 ? -30.0 : 30.0;
            const double t = c == 0 ? -30.0 : 30.0;
            wall.getPoint(r, c) =
                Point3(o.x + w.x * lingual + a.x * s + b.x * t, o.y + w.y * lingual + a.y * s + b.y * t,
                       o.z + w.z * lingual + a.z * s + b.z * t);
        }
    KTV::Dfd2Features features(10003206);
    auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
    output->setTeeth({8});
    tooth.tree.root->addChild(output);
    output->addChild(new KTV::OpposingTeethComp("OpposingTeeth", tooth.tree.id, 0, wall, wall));
    const double before = crown.getTransformParameters()->getAngleFl();
    KTV::test::LogCapture log("morvane.zpr.constraints.occlusionopposingteeth");
    crown.fitOcclusionToOpposing();
    const std::vector<std::string> info = log.messagesAt("INFO");
    ASSERT_FALSE(info.empty());
    // The tilt may take several steps, each with its own message, but no more than five in one
    // fit.
    ASSERT_LE(info.size(), 5u);
    EXPECT_EQ(info[0].rfind("Adjusting FL angle by ", 0), 0u);
    EXPECT_GT(crown.getTransformParameters()->getAngleFl(), before);
    EXPECT_EQ(crown.getAnatomicalCrownParameters().getFossaHeight(),
              tooth.crownModel->parameters.getFossaHeight());
}

// Uses the same 0.8 mm gap that makes the crown move in the height test, so an unchanged fossa
// here comes from solving outside a fit and not from a lack of work.
TEST(OcclusionOpposingTeeth, OnlyDuringTheOcclusionFit)
{
    OpposingCase c(0.8);
    const double fossa = c.tooth.tree.crown->getAnatomicalCrownParameters().getFossaHeight();
    KTV::OcclusionOpposingTeeth rule;
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(c.tooth.tree.crown, nullptr);
    KTV::test::LogCapture log("morvane.zpr.constraints.occlusionopposingteeth");
    // Called directly and not through fitOcclusionToOpposing, so the request flag is not set; the
    // rule must then return without logging at any level.
    rule.solve();
    EXPECT_EQ(c.tooth.tree.crown->getAnatomicalCrownParameters().getFossaHeight(), fossa);
    EXPECT_TRUE(log.lines().empty());
}

TEST(OcclusionOpposingTeeth, AStatisticalCrownWithoutItsRegionThrowsAndTheFlagIsCleared)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    // Without this region the fit cannot finish on a statistical crown and has to report it as
    // std::out_of_range.
    tooth.model->getRegions().erase("occlusal");
    KTV::Dfd2Features features(10003206);
    auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
    output->setTeeth({19});
    tooth.tree.root->addChild(output);
    KTV::PointMatrix plane(2, 2);
    // A plane at y = -30, 60 mm wide in x and z, gives the fit opposing teeth to work with.
    plane.getPoint(0, 0) = Point3(-30, -30, -30);
    plane.getPoint(0, 1) = Point3(30, -30, -30);
    plane.getPoint(1, 0) = Point3(-30, -30, 30);
    plane.getPoint(1, 1) = Point3(30, -30, 30);
    output->addChild(new KTV::OpposingTeethComp("OpposingTeeth", tooth.tree.id, 0, plane, plane));
    EXPECT_THROW(tooth.tree.crown->fitOcclusionToOpposing(), std::out_of_range);
    // The flag is global, so if it stayed set after the exception, later solves of the rule would
    // act as though a fit were still running.
    EXPECT_FALSE(KTV::fitOcclusionRequested);
}

} // namespace
