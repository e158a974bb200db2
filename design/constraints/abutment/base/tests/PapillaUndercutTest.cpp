/*
 * Checks the papilla undercut rule in its two modes on one abutment tooth. Without weights the
 * rule sits on the abutment and reports an undercut by warnings and an invalid shift; with weights
 * it sits on the margin and returns one penalty per sample. Each row tilts the insertion
 * direction, sets the change flags and then solves once.
 */
#include "design/constraints/abutment/base/PapillaUndercut.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One case: the input state and what the rule must leave behind.
struct PapillaRow
{
    const char* what;
    // 0 builds the reporting rule, 1 the weighted rule for the optimisation.
    int mode;
    double tiltDegrees; // insertion direction turned towards -x
    bool flat;
    bool changed; // margin record or core flagged as changed
    bool reported;
    std::size_t penalties;
};

TEST(PapillaUndercut, UndercutIsReportedOrPenalisedUnlessTheMarginIsFlat)
{
    const std::vector<PapillaRow> rows = {
        {"upright: no undercut", 0, 0.0, false, true, false, 0},
        {"tilted past the horizontal: reported", 0, 100.0, false, true, true, 0},
        {"tilted, flat margin: check off", 0, 100.0, true, true, false, 0},
        {"tilted, nothing changed: not checked", 0, 100.0, false, false, false, 0},
        {"optimisation upright: one zero per sample", 1, 0.0, false, false, false, 32},
        {"optimisation tilted: one value per sample", 1, 100.0, false, false, false, 32},
        {"optimisation, flat margin: nothing", 1, 100.0, true, true, false, 0},
    };
    for (const PapillaRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        KTV::test::AbutmentTooth tooth;
        KTV::MarginParameters margin = tooth.margin->getParams();
        margin.setFlatMargin(row.flat ? 1 : 0);
        tooth.margin->setMarginParameters(margin);
        tooth.link();
        // At 100 degrees the direction is about (-0.98, -0.17, 0): its y has turned negative, so
        // it points below the horizontal. At 0 degrees it is (0, 1, 0).
        const double t = row.tiltDegrees * M_PI / 180.0;
        tooth.setPoi(-std::sin(t), std::cos(t), 0.0);
        // The margin and core flags follow the row while both papilla flags are cleared, so a
        // papilla left flagged cannot trigger the check in the row where nothing changed.
        tooth.margin->getParams().setModified(row.changed);
        tooth.margin->getParams().getLeftPapilla().setModified(false);
        tooth.margin->getParams().getRightPapilla().setModified(false);
        tooth.record().setCoreChanged(row.changed);
        ASSERT_EQ(tooth.margin->getParams().isModified(), row.changed);

        KTV::test::LogCapture log("morvane.zpr.constraints.papillaundercut");
        KTV::OptWeightConfig weights("Default", 5.0);
        std::unique_ptr<KTV::PapillaUndercut> rule =
            row.mode == 0 ? std::make_unique<KTV::PapillaUndercut>()
                          : std::make_unique<KTV::PapillaUndercut>(1, &weights);
        // The component has to match the mode, the abutment for reporting and the margin for the
        // optimisation.
        rule->init(row.mode == 0 ? static_cast<brandel::Component*>(tooth.tree.abutment) : tooth.margin,
                   nullptr);
        rule->solve();

        EXPECT_EQ(tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_EQ(warnings[0], "VIOLATION (Tooth 8): margin undercut in POI direction");
            EXPECT_EQ(warnings[1], "   ACTION (Tooth 8): adjust papilla location, or POI");
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
        }
        ASSERT_EQ(rule->penalties.size(), row.penalties);
        double sum = 0.0;
        for (double p : rule->penalties)
        {
            EXPECT_GE(p, 0.0);
            sum += p;
        }
        // The tilted core undercuts at some samples, the upright one nowhere.
        if (row.mode == 1 && !row.flat)
        {
            // The count of 32 is the same with and without an undercut, so the sum is what tells
            // the two apart.
            EXPECT_EQ(sum > 0.0, row.tiltDegrees > 0.0);
        }
    }
}

TEST(PapillaUndercut, SecondRuleForTheSameToothIsKept)
{
    KTV::PapillaUndercut rule;
    EXPECT_EQ(rule.name, "PapillaUndercut");
    EXPECT_TRUE(rule.allowDuplicate());
    EXPECT_FALSE(rule.runAfterInterrupt);
}

} // namespace
