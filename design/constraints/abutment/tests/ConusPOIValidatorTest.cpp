// The conus path-of-insertion rule: its clearance penalties, the lines it samples, the angle
// penalty and the abutments it refuses.
#include "design/constraints/abutment/ConusPOIValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(ConusPoiClearance, PenaltiesByKindDistanceAndSide)
{
    // In these rows a forward hit costs 2 - s, doubled once s drops below 1: s = 1.0 costs 1.0 but
    // s = 0.999 costs 2 * 1.001 = 2.002. A reverse hit costs 4 + 10 * s, so 3.0 gives 34, except
    // for kind 1, which ignores it. A miss costs a flat 10 for kind 0 and nothing for kind 1.
    const struct
    {
        int kind;
        bool hit, reverse;
        double s;
        double penalty;
        // A reverse hit offers its distance negated as the candidate. Kind 0 offers candidates
        // too, but they are not counted.
        bool hasCandidate, counted;
        double candidate;
    } rows[] = {
        {1, true, false, 1.0, 1.0, true, true, 1.0},    {1, true, false, 0.999, 2.002, true, true, 0.999},
        {2, true, false, 2.0, 0.0, true, true, 2.0},    {0, true, false, 1.5, 0.5, true, false, 1.5},
        {0, true, true, 3.0, 34.0, true, false, -3.0},  {1, true, true, 3.0, 0.0, false, false, 0.0},
        {2, true, true, 1.0, 14.0, true, true, -1.0},   {0, false, false, 0.0, 10.0, false, false, 0.0},
        {1, false, false, 0.0, 0.0, false, false, 0.0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.kind) + " " + std::to_string(row.s) +
                     (row.reverse ? " reverse" : ""));
        const KTV::detail::ConusClearance c =
            KTV::detail::conusClearance(row.kind, row.hit, row.reverse, row.s);
        EXPECT_NEAR(c.penalty, row.penalty, 1e-12);
        EXPECT_EQ(c.hasCandidate, row.hasCandidate);
        EXPECT_EQ(c.counted, row.counted);
        if (row.hasCandidate)
        {
            EXPECT_DOUBLE_EQ(c.candidate, row.candidate);
        }
    }
}

TEST(ConusPoiClearance, ConnectorLinesSampledFacialAndLingual)
{
    auto kinds = [](int n)
    {
        std::vector<int> out;
        for (int m = 0; m < n; ++m)
            out.push_back(KTV::detail::connectorLineKind(m, n));
        return out;
    };
    EXPECT_EQ(kinds(10), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 1, 1, 1}));
    EXPECT_EQ(kinds(20),
              (std::vector<int>{1, 1, 1, 1, -1, -1, -1, 2, 2, 2, 2, 2, 2, 2, -1, -1, -1, 1, 1, 1}));
}

TEST(ConusPoiClearance, TiltBeyondTheImplantLimitCostsItsExcess)
{
    // One degree over the limit at weight 100 costs 100; the limit itself is still free.
    EXPECT_NEAR(KTV::detail::poiImplantPenalty(31.0, 30.0, 100.0), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(KTV::detail::poiImplantPenalty(30.0, 30.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(KTV::detail::poiImplantPenalty(5.0, 30.0, 100.0), 0.0);
}

TEST(ConusPoiValidator, OtherAbutmentsAreRefusedWithAWarning)
{
    KTV::test::AbutmentTooth tooth;
    KTV::ConusPOIValidator rule;
    rule.init(tooth.tree.abutment, nullptr);
    KTV::test::LogCapture log("morvane.zpr.constraints.conuspoivalidator");
    rule.solve();
    // Only the start of the name is compared, and the expected warning is built from the full
    // name.
    EXPECT_EQ(rule.name.rfind("ConusPOIValidator", 0), 0u);
    EXPECT_EQ(log.messagesAt("WARN"), std::vector<std::string>{rule.name + " is only for conus abutments."});
    EXPECT_TRUE(rule.penalties.empty());
    // The angles start at 0, so reading -9999 shows that the getter wrote its marker for values
    // not computed.
    double lingual = 0.0, md = 0.0;
    rule.getPoiAngles(lingual, md);
    EXPECT_DOUBLE_EQ(lingual, -9999.0);
    EXPECT_DOUBLE_EQ(md, -9999.0);
    EXPECT_DOUBLE_EQ(rule.getPoiImplantAngle(), -9999.0);
    // The point starts away from the origin to make it visible that the call overwrites its
    // argument.
    KTV::Point3 point(1.0, 1.0, 1.0), hit;
    KTV::PointMatrix patch;
    EXPECT_DOUBLE_EQ(rule.measureOcclusalClearance(point, hit, patch), -9999.0);
    EXPECT_EQ(point, KTV::Point3(0.0, 0.0, 0.0)) << "the stored sample, at the origin before any solve";
}

} // namespace
