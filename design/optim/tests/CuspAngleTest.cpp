/*
 * Checks the rule that derives a cusp angle from the slope between two reference points and then
 * either penalises the crown's deviation from it or sets it. CuspCase supplies the tooth tree and
 * a gap output whose feature box holds the points. Each test places points, calls init with a
 * part, then solve, and reads the suggested angle, the penalties, the part's record or the log.
 * The rule object keeps state between solves, so most tests create a new one per case.
 */
#include "design/optim/CuspAngle.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureBox.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "geometry/tests/LogCapture.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using KTV::CuspAngle;
using KTV::Point3;

namespace
{

const double kDegrees = 3.141592653589793 / 180.0;
const char* const kLogger = "morvane.zpr.constraints.cuspangle";

// Which list of the box carries the sloped pair. Neither leaves the cusp list one point short of
// the four that the rule asks for.
enum class Points
{
    Interstices,
    Cusps,
    Neither
};

// One tooth of a case tree whose gap output holds a box; the box's two reference points are placed
// in the part's own frame so that the line between them rises by the given slope.
class CuspCase
{
public:
    // The teeth are split into two arches, up to 16 and above, and the box is registered for the
    // arch of the tooth. Without the output the box still exists, but the tree offers no way to
    // reach it.
    CuspCase(int tooth, std::vector<int> gapTeeth, bool withOutput = true)
        : tree(10003206, tooth), features(7)
    {
        auto box = std::make_unique<KTV::FeatureBox>();
        // The pointer is taken before ownership moves to the features, and it stays usable for as
        // long as the features keep the box.
        m_box = box.get();
        features.addGapFeature(tooth > 16 ? 1 : 0, 0, std::move(box));
        features.gapTeeth[tooth > 16 ? 1 : 0] = {gapTeeth};
        if (withOutput)
        {
            auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, 0, &features, 1);
            output->setTeeth(gapTeeth);
            tree.root->addChild(output);
        }
    }

    // Fills the chosen list with four points; points 0/1 or 2/3 carry the slope (degrees) in the
    // frame of part.
    void placeSlope(KTV::ToothPartComp* part, Points kind, double slopeDegrees, double length = 6.0)
    {
        // The two heights differ by 2 while the requested slope concerns x and y alone, so a rule
        // that let z into the angle would miss the expected value. With slope 10 and length 6, b
        // is about (4.91, 3.04).
        const Point3 a(-1.0, 2.0, 0.7);
        const Point3 b(a.x + length * std::cos(slopeDegrees * kDegrees),
                       a.y + length * std::sin(slopeDegrees * kDegrees), -1.3);
        // The first two points are fillers on a 45 degree line. Reading the wrong pair would thus
        // give an angle far from the small slopes used in the tests.
        const std::vector<Point3> local = {Point3(9, 9, 9), Point3(8, 8, 8), a, b};
        std::vector<Point3> world;
        for (const Point3& p : local)
            world.push_back(toWorld(part, p));
        // Both lists are emptied first, so that a second call on the same box leaves only the
        // chosen kind. The test that switches between cusps and interstices depends on this.
        m_box->pointList("facial interstice points")->clear();
        m_box->pointList("cusp points")->clear();
        if (kind == Points::Interstices)
            *m_box->pointList("facial interstice points") = world;
        else if (kind == Points::Cusps)
            *m_box->pointList("cusp points") = {world[2], world[3], world[0], world[1]};
        else
            *m_box->pointList("cusp points") = {world[2], world[3], world[0]};
    }

    static Point3 toWorld(KTV::ToothPartComp* part, const Point3& local)
    {
        // The two component types have their own conversions, so the type is found at run time.
        // The part passed in must be a crown or an abutment.
        if (auto* crown = dynamic_cast<KTV::CrownComp*>(part))
            return crown->localToWorldPoint(local, false);
        return dynamic_cast<KTV::AbutmentComp*>(part)->localToWorldPoint(local, false);
    }

    KTV::test::ToothTree tree;
    KTV::Dfd2Features features;

private:
    // Not owned; the box belongs to features.
    KTV::FeatureBox* m_box = nullptr;
};

} // namespace

TEST(CuspAngle, SuggestionCorrectsIncisorsAndClampsToFifteenDegrees)
{
    struct Case
    {
        int tooth;
        double slope;
        Points points;
        double suggestion;
    };
    // With cusp points, teeth 7, 8 and 24 gain 5 degrees and teeth 9, 10, 25 and 26 lose 5, while
    // tooth 3 is not corrected. Interstice points get no correction, so tooth 7 at slope 2 gives 7
    // or 2. The clamp comes last: tooth 9 at -12 becomes -17 and then -15, whereas clamping first
    // would leave -17.
    const Case cases[] = {
        {8, 10.0, Points::Cusps, 15.0},         {8, 12.0, Points::Cusps, 15.0},
        {8, -3.0, Points::Cusps, 2.0},          {9, -12.0, Points::Cusps, -15.0},
        {9, 4.0, Points::Cusps, -1.0},          {10, 2.0, Points::Cusps, -3.0},
        {7, 2.0, Points::Cusps, 7.0},           {7, 2.0, Points::Interstices, 2.0},
        {3, 7.5, Points::Cusps, 7.5},           {3, 21.0, Points::Cusps, 15.0},
        {3, -40.0, Points::Interstices, -15.0}, {24, 1.0, Points::Cusps, 6.0},
        {26, 1.0, Points::Cusps, -4.0},         {25, 0.0, Points::Cusps, -5.0},
    };
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    for (const Case& c : cases)
    {
        CuspCase fixture(c.tooth, {c.tooth});
        fixture.placeSlope(fixture.tree.crown, c.points, c.slope);
        CuspAngle rule(1, &weights);
        rule.init(fixture.tree.crown, nullptr);
        rule.solve();
        EXPECT_NEAR(rule.getSuggestedAngle(), c.suggestion, 1e-9)
            << "tooth " << c.tooth << " slope " << c.slope;
        ASSERT_EQ(rule.penalties.size(), 1u);
    }
}

// The order of the three solves is the point of this test. One rule object is used throughout, and
// solving once with interstice points changes what later solves with cusp points return.
TEST(CuspAngle, FourIntersticePointsDropTheLateralCorrectionForGood)
{
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    CuspCase fixture(7, {7});
    CuspAngle rule(1, &weights);
    rule.init(fixture.tree.crown, nullptr);

    fixture.placeSlope(fixture.tree.crown, Points::Cusps, 3.0);
    rule.solve();
    // Slope 3 plus the 5 degrees for tooth 7.
    EXPECT_NEAR(rule.getSuggestedAngle(), 8.0, 1e-9) << "lateral correction before";

    fixture.placeSlope(fixture.tree.crown, Points::Interstices, 3.0);
    rule.solve();
    EXPECT_NEAR(rule.getSuggestedAngle(), 3.0, 1e-9);

    fixture.placeSlope(fixture.tree.crown, Points::Cusps, 3.0);
    rule.solve();
    // The same points as in the first solve now give 3 instead of 8. Getting the correction back
    // takes a new rule object.
    EXPECT_NEAR(rule.getSuggestedAngle(), 3.0, 1e-9) << "the correction stays 0 for this object";
}

TEST(CuspAngle, ModeOnePenalisesTheWeightedDifferenceOtherModesSetTheAngle)
{
    KTV::OptWeightConfig weights("Crown.Default", 2.5);
    for (int mode : {1, 0})
    {
        CuspCase fixture(3, {3});
        fixture.tree.crown->getCrownParameters()->setCuspAngle(4.0);
        fixture.placeSlope(fixture.tree.crown, Points::Cusps, 10.0);
        CuspAngle rule(mode, &weights);
        rule.init(fixture.tree.crown, nullptr);
        // Opened after init, so it records the messages of solve alone.
        KTV::test::LogCapture log(kLogger);
        rule.solve();
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (mode == 1)
        {
            ASSERT_EQ(rule.penalties.size(), 1u);
            // The suggestion of 10 differs from the current angle of 4 by 6, and the weight 2.5
            // makes that 15. The crown itself must stay at 4 in this mode.
            EXPECT_NEAR(rule.penalties[0], 2.5 * 6.0, 1e-9);
            EXPECT_DOUBLE_EQ(fixture.tree.crown->getCrownParameters()->getCuspAngle(), 4.0);
            const std::vector<std::string> lines = log.messagesAt("DEBUG");
            ASSERT_FALSE(lines.empty());
            // rfind with position 0 matches only at the start of the string, so this is a prefix
            // test and leaves the printed number open.
            EXPECT_EQ(lines.back().rfind(rule.name + " - TOTAL PENALTY =", 0), 0u) << lines.back();
            EXPECT_TRUE(info.empty());
            continue;
        }
        // Outside mode 1 the rule acts directly: it writes the angle and logs the change, and
        // leaves no penalty.
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_NEAR(fixture.tree.crown->getCrownParameters()->getCuspAngle(), 10.0, 1e-9);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].rfind("Adjusted parameter: name=CuspAngle, old value=4", 0), 0u) << info[0];
        EXPECT_NE(info[0].find(", new value=10"), std::string::npos) << info[0];
    }
    {
        // An abutment alone in its gap is adjusted through its own record.
        CuspCase fixture(4, {4});
        // The slope is placed in the abutment's own frame, because that is the part handed to the
        // rule.
        fixture.placeSlope(fixture.tree.abutment, Points::Cusps, -6.0);
        CuspAngle rule(0, &weights);
        rule.init(fixture.tree.abutment, nullptr);
        rule.solve();
        EXPECT_NEAR(fixture.tree.abutment->getAbutmentParameters()->getCuspAngle(), -6.0, 1e-9);
        EXPECT_NEAR(rule.getSuggestedAngle(), -6.0, 1e-9);
    }
}

TEST(CuspAngle, AnAbutmentInAWideGapTakesTheCrownsAngleWithoutPenalty)
{
    KTV::OptWeightConfig weights;
    // Two teeth in the gap are what makes the rule pass over the points and use the crown's angle.
    CuspCase fixture(8, {8, 9});
    fixture.tree.crown->getCrownParameters()->setCuspAngle(7.25);
    fixture.placeSlope(fixture.tree.abutment, Points::Cusps, 1.0);
    CuspAngle rule(1, &weights);
    rule.init(fixture.tree.abutment, nullptr);
    rule.solve();
    // The points alone would give 1 + 5 = 6 for tooth 8, so 7.25 can only come from the crown.
    // There is no penalty even though the mode is 1.
    EXPECT_DOUBLE_EQ(rule.getSuggestedAngle(), 7.25);
    EXPECT_TRUE(rule.penalties.empty());
}

TEST(CuspAngle, EarlyStopsKeepNoSuggestionAndLogWhy)
{
    KTV::OptWeightConfig weights;
    struct Case
    {
        const char* label;
        std::vector<int> gapTeeth;
        bool withOutput;
        Points points;
        const char* message;
    };
    // Each case breaks a different precondition: an output in the tree, at most two teeth in the
    // gap, and four feature points.
    const Case cases[] = {
        {"no output", {8}, false, Points::Cusps, "Error in computing ideal cusp angle: dfd is not available"},
        {"three teeth",
         {7, 8, 9},
         true,
         Points::Cusps,
         "Error in computing ideal cusp angle: more than 2 units in a gap"},
        {"three cusp points",
         {8},
         true,
         Points::Neither,
         "Error in computing ideal cusp angle: invalid number of feature points"},
    };
    for (const Case& c : cases)
    {
        CuspCase fixture(8, c.gapTeeth, c.withOutput);
        fixture.placeSlope(fixture.tree.crown, c.points, 4.0);
        CuspAngle rule(1, &weights);
        rule.init(fixture.tree.crown, nullptr);
        // A leftover value from an earlier solve; the rule has to clear it even when it stops
        // early.
        rule.penalties = {3.0};
        KTV::test::LogCapture log(kLogger);
        rule.solve();
        // -9999 marks that no angle was found. It lies far outside the clamped range of -15 to 15,
        // so it cannot be mistaken for a suggestion.
        EXPECT_EQ(rule.getSuggestedAngle(), -9999.0) << c.label;
        EXPECT_TRUE(rule.penalties.empty()) << c.label;
        EXPECT_EQ(log.lines(), std::vector<std::string>({std::string("DEBUG ") + c.message})) << c.label;
    }
}

TEST(CuspAngle, CoincidentPointsGiveOneZeroPenaltyInModeOneAndNoChangeOtherwise)
{
    KTV::OptWeightConfig weights("Crown.Default", 3.0);
    for (int mode : {1, 0})
    {
        CuspCase fixture(5, {5});
        fixture.tree.crown->getCrownParameters()->setCuspAngle(2.0);
        // Length 0 makes the points coincide in x and y while their heights still differ, which
        // shows that the distance is measured in the plane.
        fixture.placeSlope(fixture.tree.crown, Points::Cusps, 0.0, 0.0);
        CuspAngle rule(mode, &weights);
        rule.init(fixture.tree.crown, nullptr);
        rule.solve();
        EXPECT_EQ(rule.getSuggestedAngle(), -9999.0);
        // Unlike the early stops above, mode 1 still reports one penalty here, with the value 0.
        // The other mode reports none and leaves the angle at 2.
        EXPECT_EQ(rule.penalties, mode == 1 ? std::vector<double>{0.0} : std::vector<double>{});
        EXPECT_DOUBLE_EQ(fixture.tree.crown->getCrownParameters()->getCuspAngle(), 2.0);
    }
}

TEST(CuspAngle, IsNoDuplicateAndIgnoresPartsOtherThanCrownsAndAbutments)
{
    KTV::OptWeightConfig weights;
    CuspAngle rule(1, &weights);
    EXPECT_FALSE(rule.allowDuplicate());
    EXPECT_EQ(rule.name, "CuspAngle");
    EXPECT_TRUE(rule.parallelSafe);
    // solve is called without init, so the rule has no part; it must return quietly and keep the
    // marker value.
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
    EXPECT_EQ(rule.getSuggestedAngle(), -9999.0);
}

TEST(CuspAngle, NeighbouringCrownsGiveTheirFirstReferencePoint)
{
    KTV::fixtures::DataRoot data("cusp-angle");
    // The templates are written before createLSMCrown builds the neighbours' models, and data
    // stays in scope until the test ends.
    KTV::fixtures::writeArchTemplates(data.acm());
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    // Tooth 4 between crowns 3 and 5 of the same restoration; the box alone says 0 degrees.
    CuspCase fixture(4, {4});
    // A slope of 0 makes the source of the result visible: if the rule used the box, the
    // suggestion would be 0.
    fixture.placeSlope(fixture.tree.crown, Points::Cusps, 0.0);
    std::vector<KTV::CrownComp*> neighbours;
    // Tooth 3 comes first, so it gives q1 and tooth 5 gives q2; the reverse order would flip the
    // sign of the expected angle.
    for (int tooth : {3, 5})
    {
        auto* unit = new KTV::test::TreeUnit(fixture.tree.id, tooth);
        fixture.tree.restoration->addChild(unit);
        // The neighbours sit 8 mm to either side, the second 1.5 mm higher.
        unit->setTransform(KTV::XForm(0.0, 0.0, 0.0,
                                      KTV::Triplet(tooth == 3 ? -8.0 : 8.0, tooth == 3 ? 0.0 : 1.5, 0.0),
                                      KTV::Triplet(1.0, 1.0, 1.0)));
        auto* crown = new KTV::CrownComp("Crown", fixture.tree.id, tooth);
        unit->addChild(crown);
        crown->setModel(KTV::createLSMCrown(tooth, "PCA"));
        neighbours.push_back(crown);
    }
    // The reference point of a statistical crown is its morph point 0, the facial cusp tip.
    for (KTV::CrownComp* crown : neighbours)
    {
        const Point3 reference = crown->getModel()->getFirstReferencePoint();
        EXPECT_LT(reference.distance(crown->getModel()->getFacialCuspTip()), 1e-12);
    }
    auto local = [&](KTV::CrownComp* neighbour)
    {
        Point3 out;
        // Both points are brought into the frame of the crown on tooth 4, since the angle is
        // measured there and not in the world.
        fixture.tree.crown->toLocalPoint(
            out, neighbour->localToWorldPoint(neighbour->getModel()->getFirstReferencePoint(), false), false);
        return out;
    };
    const Point3 q1 = local(neighbours[0]);
    const Point3 q2 = local(neighbours[1]);
    const double d = std::hypot(q2.x - q1.x, q2.y - q1.y);
    // Guards the division below.
    ASSERT_GT(d, 0.0);
    // The expectation is computed from the models because their reference points depend on the
    // templates. If both points had the same place in their own frames, the offsets of 16 and 1.5
    // would give asin(1.5 / 16.07), about 5.4 degrees. Tooth 4 gets no incisor correction.
    const double expected = std::max(-15.0, std::min(15.0, std::asin((q2.y - q1.y) / d) / kDegrees));

    CuspAngle rule(1, &weights);
    rule.init(fixture.tree.crown, nullptr);
    rule.solve();
    EXPECT_NEAR(rule.getSuggestedAngle(), expected, 1e-9);
}
