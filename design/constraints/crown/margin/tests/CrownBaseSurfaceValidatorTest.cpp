/*
 * Checks the penalties, recompute behaviour, reports and weights of the crown base surface
 * validator, and the shared access to its model. A stub surface with fixed lists replaces the real
 * geometry, so the expected penalties are simple products of a measure and a weight.
 * BaseSurfaceTooth builds a fresh tooth with this surface, and the tests bind a rule to its
 * abutment with init before they call solve.
 */
#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/ToothTree.h"
#include "design/models/BaseSurface.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A base surface whose recompute fills the four lists with fixed values (the fillet list only with
// its flag) and counts its runs; the geometry itself is the base surface's own test's business.
class ListedBaseSurface : public KTV::BaseSurface
{
public:
    // Reports stale until the first recompute and whenever an update is forced, which lets the
    // tests count forced runs through recomputes.
    bool needsUpdate() override { return forceUpdate || !m_computed; }

    void recompute() override
    {
        ++recomputes;
        m_computed = true;
        // Records the preference that was in place during this run, so a reader can tell whose
        // inputs produced the lists.
        seenPreferenceOffset = preference.getOcclusalOffset();
        coneMeasures = {0.5, 0.25};
        angleMeasures = {1.0};
        keepOutMeasures = {0.01, 0.02};
        // Cleared first, so a run without the flag does not show the list of an earlier run with
        // it.
        filletMeasures.clear();
        if (collectFilletPenalty)
            filletMeasures = {0.2};
        if (makeInvalid)
        {
            valid = false;
            setViolationText("keep out violation");
            setActionText("increase margin dimensions");
        }
    }

    // Atomic because the last test has two threads working on one surface.
    std::atomic<int> recomputes{0};
    double seenPreferenceOffset = -1.0;
    bool makeInvalid = false;

private:
    bool m_computed = false;
};

class ListedAbutment : public KTV::test::CountingAbutment
{
public:
    ListedAbutment(const brandel::CaseId& caseId, int tooth) : CountingAbutment(caseId, tooth)
    {
        // The base constructor has already made a surface, which is deleted before the stub takes
        // its place. The extra pointer gives the tests the stub's own type without a cast.
        delete m_baseSurface;
        surface = new ListedBaseSurface();
        m_baseSurface = surface;
    }
    ListedBaseSurface* surface = nullptr;
};

struct BaseSurfaceTooth
{
    BaseSurfaceTooth() : tree(10003206, 19, false)
    {
        abutment = new ListedAbutment(tree.id, 19);
        tree.unit->addChild(abutment);
        tree.unit->abutment = abutment;
        // Created with the abutment as its parent, so no pointer to it is kept here.
        new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, 19, abutment);
    }
    KTV::test::ToothTree tree;
    ListedAbutment* abutment = nullptr;
};

TEST(CrownBaseSurfaceValidator, WeightedListsInOptimisation)
{
    struct Row
    {
        const char* name;
        bool fillet;
        std::vector<double> expected;
    };
    const std::vector<Row> rows = {
        {"abutment and margin set-ups: no fillet list", false, {10.0, 5.0, 1.0, 2.0, 4.0}},
        {"tooth-root set-up: fillet list weighted 5", true, {10.0, 5.0, 1.0, 2.0, 4.0, 1.0}},
    };
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BaseSurfaceTooth tooth;
        KTV::CrownBaseSurfaceValidator rule(1, &weights, row.fillet);
        rule.init(tooth.abutment, tooth.abutment);
        // The flag is set for a weighted rule before its first solve, and the check after solve
        // expects it to be cleared.
        EXPECT_TRUE(rule.keepOnCallingThread);
        EXPECT_TRUE(rule.allowDuplicate());
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), row.expected.size());
        for (std::size_t i = 0; i < row.expected.size(); ++i)
            EXPECT_NEAR(rule.penalties[i], row.expected[i], 1e-12) << i;
        EXPECT_FALSE(rule.keepOnCallingThread);
    }
}

TEST(CrownBaseSurfaceValidator, OnlyTheFirstSolveForcesTheRecompute)
{
    BaseSurfaceTooth tooth;
    // Brings the surface up to date beforehand, so the second run counted below can only come from
    // the rule forcing it.
    tooth.abutment->surface->update();
    ASSERT_EQ(tooth.abutment->surface->recomputes, 1);
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::CrownBaseSurfaceValidator rule(1, &weights, false);
    rule.init(tooth.abutment, tooth.abutment);
    KTV::test::LogCapture log("morvane.zpr.constraints.crownbasesurfacevalidator");
    rule.solve();
    EXPECT_EQ(tooth.abutment->surface->recomputes, 2);
    rule.solve();
    rule.solve();
    EXPECT_EQ(tooth.abutment->surface->recomputes, 2);
    // Still five after three solves, so each solve replaces the penalties instead of adding to
    // them.
    EXPECT_EQ(rule.penalties.size(), 5u);

    const std::vector<std::string> debug = log.messagesAt("DEBUG");
    const std::string bound = rule.name;
    // The first solve alone must supply these five lines; the sums in them are unweighted, such as
    // 0.5 + 0.25 = 0.75 for the cone.
    ASSERT_GE(debug.size(), 5u);
    EXPECT_EQ(debug[0], bound + " - cpenalty sum: 0.75");
    EXPECT_EQ(debug[1], bound + " - apenalty sum: 1");
    EXPECT_EQ(debug[2], bound + " - kpenalty sum: " + KTV::toString(0.01 + 0.02));
    EXPECT_EQ(debug[3], bound + " - fpenalty sum: 0");
    // A search from position 0 that returns 0 is a prefix test, which leaves the total itself
    // open.
    EXPECT_EQ(debug[4].rfind(bound + " - TOTAL PENALTY =", 0), 0u);
}

TEST(CrownBaseSurfaceValidator, ValidationReportsTheModelWithoutPenalties)
{
    BaseSurfaceTooth tooth;
    tooth.abutment->surface->makeInvalid = true;
    KTV::CrownBaseSurfaceValidator rule;
    EXPECT_FALSE(rule.keepOnCallingThread);
    rule.init(tooth.abutment, tooth.abutment);
    KTV::test::LogCapture log("morvane.zpr.constraints.crownbasesurfacevalidator");
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
    // The report also marks the tooth's crown as invalid, which the weighted rule further down
    // must not do.
    EXPECT_FALSE(tooth.tree.crown->shiftValid());
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("): keep out violation"), std::string::npos);
    EXPECT_NE(warnings[1].find("): increase margin dimensions"), std::string::npos);

    // The same invalid model in optimisation gives penalties and no report.
    BaseSurfaceTooth other;
    other.abutment->surface->makeInvalid = true;
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    KTV::CrownBaseSurfaceValidator weighted(1, &weights, false);
    weighted.init(other.abutment, other.abutment);
    KTV::test::LogCapture quiet("morvane.zpr.constraints.crownbasesurfacevalidator");
    weighted.solve();
    EXPECT_EQ(weighted.penalties.size(), 5u);
    EXPECT_TRUE(quiet.messagesAt("WARN").empty());
    EXPECT_TRUE(other.tree.crown->shiftValid());
}

TEST(CrownBaseSurfaceValidator, WeightsFromTheSettingsAndTheDefaultConstructor)
{
    KTV::OptWeightConfig weights("Margin.Default", 1.0);
    BaseSurfaceTooth tooth;
    // Weighted defaults 20, 1, 200, 5 unless the set names them; the setter keeps the keep-out one.
    KTV::CrownBaseSurfaceValidator rule(1, &weights, true);
    EXPECT_EQ(rule.getKeepOutWeight(), 200.0);
    // Set before solve: the keep-out entries become 0 but keep their places, so the list still has
    // six values.
    rule.setKeepOutWeight(0.0);
    rule.init(tooth.abutment, tooth.abutment);
    rule.solve();
    EXPECT_EQ(rule.penalties, (std::vector<double>{10.0, 5.0, 1.0, 0.0, 0.0, 1.0}));
    KTV::CrownBaseSurfaceValidator plain;
    EXPECT_EQ(plain.getKeepOutWeight(), 0.0);
}

TEST(BaseSurfaceUpdateAndRead, RulesOfOnePassShareTheModelSafely)
{
    // Two rules of one pass hand their inputs and read the lists at once: every read sees the
    // inputs it passed and whole lists.
    BaseSurfaceTooth tooth;
    ListedBaseSurface& surface = *tooth.abutment->surface;
    std::atomic<int> torn{0};
    // Each thread uses its own offset and fillet flag, so a model computed from the other thread's
    // inputs shows up as a wrong offset or a wrong fillet count.
    auto work = [&](bool fillet, double offset)
    {
        KTV::Preference preference;
        preference.setOcclusalOffset(offset);
        for (int i = 0; i < 200; ++i)
            surface.updateAndRead(preference, fillet, true,
                                  [&](const KTV::BaseSurface& model)
                                  {
                                      // The cast holds because the surface is the stub created by
                                      // ListedAbutment.
                                      const auto& s = static_cast<const ListedBaseSurface&>(model);
                                      if (s.filletMeasures.size() != (fillet ? 1u : 0u) ||
                                          s.coneMeasures.size() != 2u || s.seenPreferenceOffset != offset)
                                          ++torn;
                                  });
    };
    std::thread first(work, true, 0.5);
    std::thread second(work, false, 1.5);
    first.join();
    second.join();
    EXPECT_EQ(torn, 0);
    // Two threads of 200 calls each make 400: each call must recompute once, with none skipped or
    // shared.
    EXPECT_EQ(surface.recomputes, 400);
}

} // namespace
