/*
 * Checks the penalties and debug messages of ContactSurfaceValidator for parametric and
 * statistical crowns. SurfaceCase derives world directions from the crown's frame, build() puts
 * contact surface grids into a box feature and creates the gap output from it, and solve() runs a
 * fresh rule and returns its penalties. samples() repeats the sampling of one side, so the tests
 * can work out the expected penalty sample by sample. This relies on penalties and samples coming
 * in the same order. build() must run before solve() where a surface is wanted; without it the
 * crown has no gap output.
 */
#include "design/constraints/crown/contacts/ContactSurfaceValidator.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/crowninit/CrownSurfaceSampler.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::PointMatrix;
using KTV::Vector3;

// A 60 mm square through centre spanned by two unit vectors, as a 2 x 2 grid.
PointMatrix spannedSquare(const Point3& centre, const Vector3& a, const Vector3& b)
{
    PointMatrix grid(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
        {
            const double s = r == 0 ? -30.0 : 30.0;
            const double t = c == 0 ? -30.0 : 30.0;
            grid.getPoint(r, c) = Point3(centre.x + a.x * s + b.x * t, centre.y + a.y * s + b.y * t,
                                         centre.z + a.z * s + b.z * t);
        }
    return grid;
}

// A crown whose case holds the gap output of its tooth built from a box with the given contact
// surface grids (empty: none).
struct SurfaceCase
{
    explicit SurfaceCase(int toothNumber) : tooth(toothNumber), features(10003206)
    {
        KTV::CrownComp& crown = *tooth.tree.crown;
        o = crown.localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
        // A world direction is the difference of two transformed points, so the crown's position
        // cancels out. dirY and dirZ are the crown's negative y and z axes in the world.
        dirY = Vector3(o, crown.localToWorldPoint(Point3(0.0, -1.0, 0.0), false));
        dirY.normalize();
        dirZ = Vector3(o, crown.localToWorldPoint(Point3(0.0, 0.0, -1.0), false));
        dirZ.normalize();
        // The cross product gives the third direction at right angles to both, used to span
        // squares that face along dirZ.
        dirX = dirY.cross(dirZ);
        dirX.normalize();
    }
    // A square across dirZ at distance along dirZ from the crown's origin.
    PointMatrix acrossFacial(double along) const
    {
        // The square is spanned by dirX and dirY, so rays along dirZ meet it head-on, and along
        // sets how far ahead of the crown's origin it stands.
        return spannedSquare(Point3(o.x + dirZ.x * along, o.y + dirZ.y * along, o.z + dirZ.z * along), dirX,
                             dirY);
    }
    void build(const PointMatrix& facial, const PointMatrix& lingual, const PointMatrix& occlusal)
    {
        // Features are filed by arch, 0 for upper and 1 for lower, and the tooth list below must
        // use the same index.
        const int arch = tooth.tree.crown->isUpper() ? 0 : 1;
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureSoftTissue>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureOpposingTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureAdjacentTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeaturePreppedTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureContralateralTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureRestoration>());
        // The grids are filled before the box is handed over, because the move leaves this pointer
        // empty.
        auto box = std::make_unique<KTV::FeatureBox>();
        *box->grid("facial contact surface") = facial;
        *box->grid("lingual contact surface") = lingual;
        *box->grid("occlusal contact surface") = occlusal;
        features.addGapFeature(arch, 0, std::move(box));
        // Crown numbers are the tooth number plus 200, so crown 219 belongs to tooth 19.
        features.gapTeeth[arch] = {{tooth.tree.crown->getNumber() - 200}};
        // The outputs are created from the features and tooth lists, so both must be complete by
        // now.
        std::vector<KTV::Dfd2OutputComp*> outputs = KTV::createGapOutputs(tooth.tree.id, 0, &features);
        // ASSERT_EQ returns from the enclosing function, so build() has to be void. A failure
        // leaves only build(), not the calling test, and output then stays null.
        ASSERT_EQ(outputs.size(), 1u);
        output = outputs.front();
        tooth.tree.root->addChild(output);
    }
    std::vector<double> solve()
    {
        // The rule is given the address of weights, so weights is declared first and outlives it.
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::ContactSurfaceValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        EXPECT_FALSE(rule.allowDuplicate());
        return rule.penalties;
    }
    // The sampler's grid of a side kind, row by row, crown frame.
    std::vector<Point3> samples(int kind)
    {
        // Kind 1 is compared with the facial penalties and kind 2 with the lingual ones. The
        // points stay in the crown's frame, so a caller that needs world distances must convert
        // them.
        KTV::CrownSurfaceSampler sampler(tooth.crownModel, 0);
        PointMatrix points;
        PointMatrix normals;
        sampler.sample(kind, points, normals);
        std::vector<Point3> out;
        for (unsigned r = 0; r < points.rows(); ++r)
            for (unsigned c = 0; c < points.cols(); ++c)
                out.push_back(points.getPoint(r, c));
        return out;
    }

    KTV::test::ParametricCrownTooth tooth;
    KTV::Dfd2Features features;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    Point3 o;
    Vector3 dirX;
    Vector3 dirY;
    Vector3 dirZ;
};

TEST(ContactSurfaceValidator, LingualSurfaceAheadOfAnIncisorWeighsTenfold)
{
    SurfaceCase c(8);
    // Only the lingual grid is filled, so the penalties come from that side alone and can be
    // matched with its samples by index.
    c.build(PointMatrix(), c.acrossFacial(20.0), PointMatrix());
    KTV::test::LogCapture log("morvane.zpr.constraints.contactsurfacevalidator");
    const std::vector<double> values = c.solve();
    const std::vector<Point3> lingual = c.samples(2);
    ASSERT_EQ(values.size(), lingual.size());
    // The fixed count pins the sampling density: comparing with the sampler alone would not show a
    // change that affects both.
    ASSERT_EQ(values.size(), 60u);
    for (std::size_t j = 0; j < values.size(); ++j)
    {
        // The distance along dirZ from the sample to the plane 20 mm facially, weighted 2 x 10.
        const Point3 s = c.tooth.tree.crown->localToWorldPoint(lingual[j], false);
        // The dot product gives how far the sample already lies along dirZ from the origin, and
        // the rest up to 20 is what the ray travels. A sample 3 mm along leaves 17, so its penalty
        // is 17 * 2 * 10 = 340.
        const double d =
            20.0 - ((s.x - c.o.x) * c.dirZ.x + (s.y - c.o.y) * c.dirZ.y + (s.z - c.o.z) * c.dirZ.z);
        EXPECT_NEAR(values[j], d * 2.0 * 10.0, 1e-6) << j;
    }
    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    // Facial and occlusal sides have no surface: their summaries read 0.
    EXPECT_EQ(debug.front(), "^^^^^^ [208] facial Contact Dist : 0");
    EXPECT_NE(std::find(debug.begin(), debug.end(), "^^^^^^ [208] occlusal Contact Dist : 0"), debug.end());
}

TEST(ContactSurfaceValidator, MissedCanineSamplesFallBackToTheirHeight)
{
    // The facial surface runs along dirZ beside the crown: no ray meets it, no extended surface.
    SurfaceCase c(6);
    // The square is moved 40 mm sideways and spanned by dirZ and dirY, so rays along dirZ run
    // parallel to it and cannot cross it.
    const Point3 aside(c.o.x + c.dirX.x * 40.0, c.o.y + c.dirX.y * 40.0, c.o.z + c.dirX.z * 40.0);
    c.build(spannedSquare(aside, c.dirZ, c.dirY), PointMatrix(), PointMatrix());
    KTV::test::LogCapture log("morvane.zpr.constraints.contactsurfacevalidator");
    const std::vector<double> values = c.solve();
    const std::vector<Point3> facial = c.samples(1);
    ASSERT_EQ(values.size(), facial.size());
    // A missed sample is charged its negated y in the crown's frame, without a weight: y = -4
    // gives 4. The values are compared exactly because nothing but the sign changes.
    for (std::size_t j = 0; j < values.size(); ++j)
        EXPECT_EQ(values[j], -facial[j].y) << j;
    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    // One warning is expected for each sample. The size is cast because std::count returns a
    // signed number.
    EXPECT_EQ(
        std::count(debug.begin(), debug.end(), "WARNING: INTERSECTION WITH CONTACT SURFACE NOT FOUND..."),
        static_cast<long>(facial.size()));
}

TEST(ContactSurfaceValidator, InvalidOctreeAndMissingOutput)
{
    {
        SCOPED_TRACE("a surface beyond the octree's bounds has no valid octree: nothing added, logged once");
        SurfaceCase c(19);
        PointMatrix far = c.acrossFacial(5.0);
        // One extreme corner is enough to spoil the surface. The value is still finite, even in
        // single precision, where the largest number is about 3.4e38.
        far.getPoint(1, 1) = Point3(3.0e38, 0.0, 0.0);
        c.build(far, PointMatrix(), PointMatrix());
        KTV::test::LogCapture log("morvane.zpr.constraints.contactsurfacevalidator");
        EXPECT_TRUE(c.solve().empty());
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        // The count of 1 shows that the message is written once for the side and not once per
        // sample.
        EXPECT_EQ(
            std::count(
                debug.begin(), debug.end(),
                "ContactSurfaceValidator::solve: facial contact surface exists but has invalid octree."),
            1);
    }
    {
        SCOPED_TRACE("no gap output: three summaries of 0 and no penalty");
        // build() is not called here, so the tree holds no gap output for the rule to find.
        SurfaceCase c(19);
        KTV::test::LogCapture log("morvane.zpr.constraints.contactsurfacevalidator");
        EXPECT_TRUE(c.solve().empty());
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        // Four messages are expected, but only the three side summaries are compared by text.
        ASSERT_EQ(debug.size(), 4u);
        EXPECT_EQ(debug[0], "^^^^^^ [219] facial Contact Dist : 0");
        EXPECT_EQ(debug[1], "^^^^^^ [219] lingual Contact Dist : 0");
        EXPECT_EQ(debug[2], "^^^^^^ [219] occlusal Contact Dist : 0");
    }
}

TEST(ContactSurfaceValidator, StatisticalCrownsByClass)
{
    {
        SCOPED_TRACE("posterior: one 0 per region vertex of a side without surface");
        KTV::test::StatisticalCrownTooth tooth(19);
        KTV::Dfd2Features features(10003206);
        // This output is made directly, without a box feature, so the gap exists but has no
        // contact surfaces.
        auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({19});
        tooth.tree.root->addChild(output);
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::ContactSurfaceValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        auto& regions = tooth.model->getRegions();
        // The region sizes are added up, so a vertex that belongs to two regions is expected to
        // give two penalties.
        const std::size_t expected =
            regions.at("facial").size() + regions.at("lingual").size() + regions.at("occlusal").size();
        EXPECT_EQ(rule.penalties, std::vector<double>(expected, 0.0));
    }
    {
        SCOPED_TRACE("anterior: the sampler measure, which adds nothing without surfaces");
        // The anterior crown adds no penalties at all, where the posterior one above adds zeros,
        // so the length of the list depends on the class of the crown.
        KTV::test::StatisticalCrownTooth tooth(8);
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::ContactSurfaceValidator rule(1, &weights);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        // The capture starts after init(), so the first message it holds comes from solve().
        KTV::test::LogCapture log("morvane.zpr.constraints.contactsurfacevalidator");
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(log.messagesAt("DEBUG").front(), "^^^^^^ [208] facial Contact Dist : 0");
    }
}

} // namespace
