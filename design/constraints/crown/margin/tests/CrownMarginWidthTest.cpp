/*
 * Checks the rule that narrows a crown overhanging its margin and gives the same width to the next
 * crown, whose margin is wider than it is. WidthPair builds both teeth from the two overhangs F
 * and G, and solveWidths runs the rule on the first crown, from which it reaches the neighbour. A
 * global setting picks the amount: the smaller overhang, a centred value or nothing. Since the
 * setting outlives a test, each test sets it back to "none" at its end.
 */
#include "design/constraints/crown/margin/CrownMarginWidth.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::MarginComp;

KTV::MarginComp* addMargin(KTV::ToothUnitComp& unit, int tooth, double widthMd)
{
    auto* margin = new MarginComp("Margin", unit.getCaseId(), tooth);
    unit.addChild(margin);
    KTV::MarginParameters p = margin->getParams();
    p.setWidthMd(widthMd);
    margin->setMarginParameters(p);
    return margin;
}

// Crown A of tooth `tooth` reaches g beyond its margin on the negative side, the next crown's
// margin reaches f beyond that crown on the positive side; both crowns 8 mm wide, cusps 6 mm.
struct WidthPair
{
    // The overhang counts on both sides of a centred margin, hence the factor 2. With g = 0.6 the
    // first margin is 6.8 wide under an 8 mm crown; with f = 0.8 the next one is 9.6 wide. Without
    // a next tooth, b stays null.
    WidthPair(int tooth, double f, double g, bool withNext = true) : tree(10003206, tooth, false)
    {
        addMargin(*tree.unit, tooth, 8.0 - 2.0 * g);
        a = tree.crown;
        setWidths(*a);
        if (!withNext)
            return;
        b = KTV::test::addCrown(tree, tooth + 1, nullptr);
        setWidths(*b);
        addMargin(*static_cast<KTV::ToothUnitComp*>(b->getParent()), tooth + 1, 8.0 + 2.0 * f);
    }
    // A cusp width of 6 on a contact width of 8 sets the ratio of 0.75 that the rule has to keep
    // when it changes the contact width.
    static void setWidths(CrownComp& crown)
    {
        KTV::CrownParameters p = crown.getAnatomicalCrownParameters();
        p.setContactWidthMd(8.0);
        p.setCuspWidthMd(6.0);
        crown.applyParametersToModel(p);
    }
    KTV::test::ToothTree tree;
    CrownComp* a = nullptr;
    CrownComp* b = nullptr;
};

void solveWidths(WidthPair& pair)
{
    KTV::CrownMarginWidth rule;
    EXPECT_TRUE(rule.needsSolve());
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(pair.a, nullptr);
    rule.solve();
}

const char* const kSection = "OptimizationConstants";
const char* const kMethod = "MethodToAdjustCrownWidthAgainstMargin";

TEST(CrownMarginWidth, MovesWidthToTheNextCrownByTheMethod)
{
    {
        SCOPED_TRACE("built-in default: off");
        // This block has to run before the first addSetting call of the test, because a stored
        // method would hide the built-in default.
        WidthPair pair(19, 0.8, 0.8);
        solveWidths(pair);
        EXPECT_EQ(pair.a->getAnatomicalCrownParameters().getContactWidthMd(), 8.0);
        EXPECT_EQ(pair.b->getAnatomicalCrownParameters().getContactWidthMd(), 8.0);
    }
    struct Row
    {
        const char* name;
        const char* method;
        int tooth;
        double f;
        double g;
        double v;
    };
    // "center" takes the mean of F and G but no more than G: 0.6 and 0.8 give 0.7, while 0.8 and
    // 0.6 would also give 0.7 and are cut to 0.6. Both overhangs must be greater than 0.5, so
    // exactly 0.5 moves nothing. Tooth 5 is left alone because its neighbour, 6, is an anterior
    // tooth.
    const std::vector<Row> rows = {
        {"min takes the smaller", "min", 19, 0.8, 0.6, 0.6},
        {"center capped by G", "center", 19, 0.8, 0.6, 0.6},
        {"center between", "center", 19, 0.6, 0.8, 0.7},
        {"min of the other pair", "min", 19, 0.6, 0.8, 0.6},
        {"none", "none", 19, 0.8, 0.8, 0.0},
        {"F exactly 0.5", "min", 19, 0.5, 0.8, 0.0},
        {"G exactly 0.5", "center", 19, 0.8, 0.5, 0.0},
        {"next tooth anterior", "min", 5, 0.8, 0.8, 0.0},
        {"upper bicuspids", "min", 4, 0.8, 0.8, 0.8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::addSetting(kSection, kMethod, row.method);
        WidthPair pair(row.tooth, row.f, row.g);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownmarginwidth");
        solveWidths(pair);
        const KTV::CrownParameters& ca = pair.a->getAnatomicalCrownParameters();
        const KTV::CrownParameters& cb = pair.b->getAnatomicalCrownParameters();
        EXPECT_NEAR(ca.getContactWidthMd(), 8.0 - row.v, 1e-12);
        EXPECT_NEAR(cb.getContactWidthMd(), 8.0 + row.v, 1e-12);
        // The cusp width follows the contact width: moving 0.7 leaves 7.3 on the first crown, and
        // 0.75 * 7.3 = 5.475.
        EXPECT_NEAR(ca.getCuspWidthMd(), 0.75 * (8.0 - row.v), 1e-12);
        EXPECT_NEAR(cb.getCuspWidthMd(), 0.75 * (8.0 + row.v), 1e-12);
        // Both centres move by half the amount in the same direction, which holds one edge of each
        // crown in place. For 0.6 the first crown spans -3.4 to 4 instead of -4 to 4, and the next
        // one -4 to 4.6.
        EXPECT_NEAR(pair.a->getTransformParameters()->getCenterMd(), row.v * 0.5, 1e-12);
        EXPECT_NEAR(pair.b->getTransformParameters()->getCenterMd(), row.v * 0.5, 1e-12);
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (row.v > 0.0)
        {
            ASSERT_EQ(info.size(), 2u);
            // The bound name carries the tooth number plus 200, so tooth 19 appears as 219.
            const std::string bound = "CrownMarginWidth [10003206-" + std::to_string(200 + row.tooth) + "] ";
            EXPECT_EQ(info[0], bound + ": Neighboring crown is off-centered compared to its margin.");
            const std::string text = bound + ":   Adjusted crown widths of this and neighboring crown by ";
            ASSERT_EQ(info[1].rfind(text, 0), 0u);
            // The amount is parsed back from the text and compared with a tolerance, so the test
            // does not depend on how many digits are printed.
            EXPECT_NEAR(KTV::toDouble(info[1].substr(text.size())), row.v, 1e-9);
        }
        else
            EXPECT_TRUE(info.empty());
    }
    KTV::test::addSetting(kSection, kMethod, "none");
}

TEST(CrownMarginWidth, LastToothAndUnknownMethodChangeNothing)
{
    KTV::test::addSetting(kSection, kMethod, "min");
    {
        SCOPED_TRACE("the last tooth of the arch");
        // The overhang of 0.8 would be enough to act on, so the missing neighbour is what stops
        // the rule.
        WidthPair pair(19, 0.8, 0.8, false);
        solveWidths(pair);
        EXPECT_EQ(pair.a->getAnatomicalCrownParameters().getContactWidthMd(), 8.0);
    }
    {
        SCOPED_TRACE("an unknown method is logged");
        KTV::test::addSetting(kSection, kMethod, "widest");
        // Both overhangs exceed 0.5, so the rule gets as far as choosing a method; the widths stay
        // at 8 and one warning is logged.
        WidthPair pair(19, 0.8, 0.8);
        KTV::test::LogCapture log("morvane.zpr.constraints.crownmarginwidth");
        solveWidths(pair);
        EXPECT_EQ(pair.a->getAnatomicalCrownParameters().getContactWidthMd(), 8.0);
        EXPECT_EQ(log.messagesAt("WARN"),
                  std::vector<std::string>{"CrownMarginWidth [10003206-219] : Unknown method detected."});
    }
    KTV::test::addSetting(kSection, kMethod, "none");
}

} // namespace
