// The margin width rule on real tooth units: ratio and interface terms, crown proportion, the gap's
// contact planes, the neighbours' CEJ outlines, the next margin and the lingual gum.
#include "design/constraints/abutment/margin/MarginWidthValidator.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/MarginToContourDistance.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::MarginParameters;
using KTV::Point3;
using KTV::test::MarginTissueTree;

// A unit of the case with margin (7 mm mesio-distal, 8 mm facial-lingual, level at 1 mm), crown,
// message parts and an abutment preference; frames without hex turn, so local is case.
struct WidthUnit
{
    // Builds one tooth on the tree's margin, whose four heights are all 1.0. The option is applied
    // last, once the crown and message parts are in place, and setOption can replace it later.
    explicit WidthUnit(int tooth, int option = 1) : tree(tooth, {1.0, 1.0, 1.0, 1.0})
    {
        tree.unit->getAbutmentTransformParameters().setHexRotation(0.0);
        tree.unit->getCrownTransformParameters().setHexRotation(0.0);
        crown = new KTV::CrownComp("Crown", tree.id, tooth);
        tree.unit->addChild(crown);
        new KTV::ConstraintMessageComp("ConstraintMessage", tree.id, tooth, tree.margin);
        setOption(option);
    }
    // Starts from a fresh Preference, so a call replaces the abutment's whole preference and not
    // just the width option.
    void setOption(int option)
    {
        KTV::Preference preference;
        preference.setMarginWidthOption(option);
        tree.abutment->usePreference(preference);
    }
    // Changes the two widths on a copy of the current parameters and writes the copy back through
    // setMarginParameters, so the heights given in the constructor stay as they are.
    void setWidths(double fl, double md)
    {
        MarginParameters m = tree.margin->getParams();
        m.setWidthFl(fl);
        m.setWidthMd(md);
        tree.margin->setMarginParameters(m);
    }
    // The gap output of the fixture for the given teeth, with the box's contact planes x = left and
    // x = right (normals +x) when given, no adjacent teeth of the fixture and no prepped teeth.
    KTV::Dfd2OutputComp* addGap(const std::vector<int>& teeth, const double* left, const double* right)
    {
        // The steps run in a fixed order: build the fixture's features, edit their lists, then
        // create the outputs and hang them in the tree. This way the outputs are built from the
        // edited lists. A null plane pointer leaves that contact plane empty.
        tree.features = KTV::test::buildDfd2Fixture(tree.id.id);
        auto* box = dynamic_cast<KTV::FeatureBox*>(tree.features->getGapFeature(0, 0, "box"));
        *box->pointList("left contact plane") = left ? planeAt(*left) : std::vector<Point3>{};
        *box->pointList("right contact plane") = right ? planeAt(*right) : std::vector<Point3>{};
        dynamic_cast<KTV::FeatureAdjacentTeeth*>(tree.features->getGapFeature(0, 0, "adjacent teeth"))
            ->teeth.clear();
        dynamic_cast<KTV::FeaturePreppedTeeth*>(tree.features->getGapFeature(0, 0, "prepped teeth"))
            ->teeth.clear();
        // The tooth list decides which side of the unit meets a contact plane: {3} gives tooth 3
        // both planes, while {2, 3, 4} puts it in the middle with neither.
        tree.features->gapTeeth[0].front() = teeth;
        // With several outputs the last one is returned; with none the result stays null.
        KTV::Dfd2OutputComp* gap = nullptr;
        for (KTV::Dfd2OutputComp* output : KTV::createGapOutputs(tree.id, 0, tree.features.get()))
        {
            tree.root.addChild(output);
            gap = output;
        }
        return gap;
    }
    // The point order fixes the normal: the edges (0, 1, 0) and (0, 0, 1) have the cross product
    // (1, 0, 0). Swapping the last two points would turn the normal to -x.
    static std::vector<Point3> planeAt(double x)
    {
        return {Point3(x, 0, 0), Point3(x, 1, 0), Point3(x, 0, 1)};
    }

    MarginTissueTree tree;
    KTV::CrownComp* crown = nullptr;
};

// A CEJ outline: a ring of 360 points of the given radius about (cx, 0, 0) as a grid's first row.
KTV::PointMatrix cejRing(double cx, double radius)
{
    // The first row lies at y = -1, the level of the units' margin, and the second row 1 mm below
    // it. Columns 0 and 180 fall exactly on cx + radius and cx - radius, so the point facing the
    // margin is a sample and not an interpolation. The last column stops at 359 degrees and does
    // not repeat the first.
    KTV::PointMatrix grid{2u, 360u};
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 360; ++c)
        {
            const double a = 2.0 * M_PI * c / 360;
            grid.getPoint(r, c) = Point3(cx + radius * std::cos(a), -1.0 - r, radius * std::sin(a));
        }
    return grid;
}

// Shared by the rules of these tests, which keep a pointer argument to it; at file scope it
// outlives them.
KTV::OptWeightConfig unitWeights("Margin.Default", 1.0);

TEST(MarginWidthValidator, WidthRatioByToothKindAndTheInterfaceDiameter)
{
    const struct
    {
        int tooth;
        double fl, md, ratio;
    } rows[] = {
        {5, 5.5, 5.0, 10.0}, {19, 4.0, 5.0, 0.0}, {19, 3.5, 5.0, 640 * 0.1},
        {8, 6.5, 5.0, 10.0}, {8, 4.0, 5.0, 10.0}, {8, 5.0, 5.0, 0.0},
    };
    for (const auto& row : rows)
    {
        WidthUnit unit(row.tooth);
        unit.setWidths(row.fl, row.md);
        // A new unit and a new rule for each row, so the single penalty read below comes from one
        // call.
        KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(unit.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkWidthRatio();
        ASSERT_EQ(rule.penalties.size(), 1u) << "no interface: no diameter terms";
        EXPECT_NEAR(rule.penalties[0], row.ratio, 1e-9) << row.tooth << " " << row.fl;
    }
    // Interface 5.0 wide: 4.2 mm facial-lingual falls 0.3 short of the diameter less 0.5.
    WidthUnit unit(19);
    // The mesio-distal 6.0 clears the required 5.0 - 0.5 = 4.5, so of the two diameter terms the
    // facial-lingual one alone is charged.
    unit.setWidths(4.2, 6.0);
    KTV::InterfaceParameters interface;
    interface.interfaceId = 12;
    interface.interfaceDia = 5.0;
    unit.tree.abutment->useInterface(interface);
    KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
    rule.init(unit.tree.margin, nullptr);
    rule.weight = 1.0;
    rule.checkWidthRatio();
    ASSERT_EQ(rule.penalties.size(), 3u);
    // A shortfall of 0.3 mm costing 3000 means 10000 per mm, far above the ratio term. Index 0
    // still holds the ratio term, so the diameter terms start at 1, facial-lingual first.
    EXPECT_NEAR(rule.penalties[1], 3000.0, 1e-6);
    EXPECT_NEAR(rule.penalties[2], 0.0, 1e-9);
}

// Crown contact width 2 h mesio-distally, margin 0.1 mm inside each contact half.
TEST(MarginWidthValidator, CrownProportionTermsAndTheContactClearance)
{
    // The margin half is always 0.1 mm inside the contact half, so the expected shortfalls of 0.1,
    // 0.2 and 0.3 correspond to required clearances of 0.2, 0.3 and 0.4 mm for contact halves of
    // 2, 3 and 5: the wider the contact, the more clearance is asked for. The cej flag adds one
    // term at the end.
    const struct
    {
        int option;
        bool cej;
        double half;
        std::size_t count;
        double clearance; // per side, before the weight
    } rows[] = {
        {1, false, 2.0, 8, 200 * 0.1}, {1, false, 3.0, 8, 200 * 0.2}, {1, false, 5.0, 8, 200 * 0.3},
        {2, false, 3.0, 4, 200 * 0.2}, {3, true, 3.0, 9, 200 * 0.2},  {0, true, 5.0, 9, 200 * 0.3},
    };
    for (const auto& row : rows)
    {
        WidthUnit unit(19, row.option);
        // Margin halves become 3.5 facial-lingually and half - 0.1 mesio-distally; for half = 3
        // the width is 5.8 and the margin half 2.9.
        unit.setWidths(7.0, 2.0 * row.half - 0.2);
        KTV::CrownParameters& crown = unit.crown->getAnatomicalCrownParameters();
        crown.setContactWidthMd(2.0 * row.half);
        crown.setContactWidthFl(10.0);
        KTV::MarginWidthValidator rule(1, &unitWeights, false, row.cej);
        rule.init(unit.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkCrownProportion();
        ASSERT_EQ(rule.penalties.size(), row.count) << row.option << " " << row.half;
        // Option 2 leaves out the four leading proportion terms, so its offset terms begin at
        // index 0; with the other options in the table they begin at 4.
        const std::size_t base = row.option == 2 ? 0 : 4;
        // Offsets facial and lingual: crown half 5 against margin half 3.5.
        EXPECT_NEAR(rule.penalties[base], 0.0, 1e-9);
        EXPECT_NEAR(rule.penalties[base + 1], 0.0, 1e-9);
        EXPECT_NEAR(rule.penalties[base + 2], row.clearance, 1e-6);
        EXPECT_NEAR(rule.penalties[base + 3], row.clearance, 1e-6);
        if (row.cej)
        {
            EXPECT_EQ(rule.penalties.back(), 0.0) << "centred facial-lingually, and option 3 weighs 0";
        }
        if (row.option == 1)
        {
            // Posterior facial half 10 / 2 x 0.8 = 4 against 3.5, weight 4.
            EXPECT_NEAR(rule.penalties[0], 4 * 0.5, 1e-9);
            // The margin is wider than 80 percent of the contact half here, so the difference is
            // negative before the absolute value. For half = 3 it is 2.4 - 2.9 = -0.5, which costs
            // 4 x 0.5 = 2.
            EXPECT_NEAR(rule.penalties[2], 4 * std::fabs(row.half * 0.8 - (row.half - 0.1)), 1e-9);
        }
    }
}

TEST(MarginWidthValidator, ContactPlaneDistanceTerms)
{
    // Leftmost margin point at x = -3.5; the left plane gap mm beyond it, the right plane 1 mm.
    const struct
    {
        // With option 1 a gap below 0.8 costs twice the shortfall and one below 0.65 ten times
        // that shortfall on top, both times 10: 0.7 gives 0.1 x 2 x 10 = 2, and 0.6 gives (0.2 x 2
        // + 0.05 x 10) x 10 = 9. At 1.4 the 0.4 beyond 1.0 gives 4. Options 0 and 4 charge the
        // whole 1.4 there, 14, although the right side at 1.0 stays free.
        int option;
        double gap, left;
    } rows[] = {
        {1, 0.7, 2.0}, {1, 0.6, 9.0}, {1, 0.9, 0.0}, {1, 1.4, 4.0}, {0, 1.4, 14.0}, {4, 1.4, 14.0},
    };
    for (const auto& row : rows)
    {
        WidthUnit unit(3, row.option);
        const double left = -3.5 - row.gap;
        // The rightmost margin point is at x = 3.5, so this plane keeps the right side at exactly
        // 1.0 mm in every row, and its term stays 0.
        const double right = 4.5;
        unit.addGap({3}, &left, &right);
        KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
        rule.init(unit.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkContactPlanes();
        ASSERT_EQ(rule.penalties.size(), 3u);
        EXPECT_NEAR(rule.penalties[0], row.left, 1e-6) << row.option << " " << row.gap;
        EXPECT_NEAR(rule.penalties[1], 0.0, 1e-6);
        // Off centre by gap - 1: |(-3.5 - left) + (3.5 - right)| x 0.5 x wc.
        const double wc = 10.0;
        // The two offsets have opposite signs and cancel when the margin is centred. For gap 1.4
        // the left one is 1.4 and the right one -1.0, so the term is 0.4 x 0.5 x 10 = 2.
        EXPECT_NEAR(rule.penalties[2], std::fabs(row.gap - 1.0) * 0.5 * wc, 1e-6);
    }
    // The middle tooth of three has neither plane; no output adds nothing.
    WidthUnit middle(3);
    // Both planes are present in the box, so the zeros expected below come from the tooth's place
    // in the gap and not from missing planes.
    const double left = -4.5, right = 4.5;
    middle.addGap({2, 3, 4}, &left, &right);
    KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
    rule.init(middle.tree.margin, nullptr);
    rule.checkContactPlanes();
    // A gap without a plane for this tooth still yields three terms, all zero, which keeps the
    // number of penalties independent of the tooth's place.
    EXPECT_EQ(rule.penalties, std::vector<double>(3, 0.0));
    WidthUnit alone(3);
    KTV::MarginWidthValidator lonely(1, &unitWeights, false, false);
    lonely.init(alone.tree.margin, nullptr);
    // Without a gap output in the tree the three checks return without adding even a zero term,
    // unlike the middle tooth above.
    lonely.checkContactPlanes();
    lonely.checkNeighbourCej();
    lonely.checkLingualGum();
    EXPECT_TRUE(lonely.penalties.empty());
}

TEST(MarginWidthValidator, NeighbourCejOutlinesByOption)
{
    // A CEJ ring of radius 3 beside each side, gap mm from the margin's extreme point.
    const struct
    {
        // Shortfalls are weighted as for the contact planes but times 14. At 0.7 the gap is 0.1
        // short of 0.8, doubled to 0.2. At -0.5, where the outlines overlap, it is 1.3 short of
        // 0.8 and 1.15 short of 0.65, giving (2.6 + 11.5) x 14 = 197.4. A gap of 1.4 is free with
        // option 1, while option 0 charges all of it.
        int option;
        double gap, each;
    } rows[] = {
        {1, 1.4, 0.0},
        {0, 1.4, 1.4 * 14},
        {1, 0.7, 0.2 * 14},
        {1, -0.5, (1.3 * 2 + 1.15 * 10) * 14},
    };
    for (const auto& row : rows)
    {
        WidthUnit unit(3, row.option);
        // Both plane lists stay empty, so the neighbours added below are the sole measure of the
        // space beside the tooth.
        KTV::Dfd2OutputComp* gap = unit.addGap({3}, nullptr, nullptr);
        auto* leftTooth =
            new KTV::AdjacentToothComp("AdjacentTooth", unit.tree.id, 0, cejRing(-3.5 - row.gap - 3.0, 3.0));
        // Side 1 marks the neighbour towards -x and side 0 the one towards +x; the side must agree
        // with where the ring was placed.
        leftTooth->setSide(1);
        gap->addChild(leftTooth);
        auto* rightTooth =
            new KTV::AdjacentToothComp("AdjacentTooth", unit.tree.id, 0, cejRing(3.5 + row.gap + 3.0, 3.0));
        rightTooth->setSide(0);
        gap->addChild(rightTooth);
        Point3 onMargin, onContour;
        // The distance is signed: the row with gap -0.5 expects a negative result. The two points
        // are filled in by the call, and their equal y shows that the contour is met at the margin
        // point's own level.
        const double d =
            KTV::marginToContourDistance(unit.tree.margin, leftTooth->getGrid(), onMargin, onContour);
        EXPECT_NEAR(d, row.gap, 2e-3);
        EXPECT_NEAR(onMargin.x, -3.5, 1e-3);
        EXPECT_NEAR(onContour.y, onMargin.y, 1e-12);
        KTV::MarginWidthValidator rule(1, &unitWeights, false, true);
        rule.init(unit.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkNeighbourCej();
        ASSERT_EQ(rule.penalties.size(), 3u);
        // Where both shortfall terms apply, the distance is multiplied by (2 + 10) x 14 = 168, so
        // an error of 0.0001 mm in the sampled outlines already shifts the penalty by about 0.017.
        // That is why the tolerance is wider than for the distance itself.
        EXPECT_NEAR(rule.penalties[0], row.each, 0.05) << row.option << " " << row.gap;
        EXPECT_NEAR(rule.penalties[1], row.each, 0.05);
        EXPECT_NEAR(rule.penalties[2], 0.0, 1e-3) << "centred between the two";
    }
}

// The neighbours 2 and 4 belong to the same three-tooth gap as tooth 3. With the adjacent teeth
// cleared, the prepped teeth's meshes are the one source of CEJ outlines, tooth 4 lying towards -x
// and tooth 2 towards +x.
TEST(MarginWidthValidator, PreppedNeighboursGiveTheCejInAMultiToothGap)
{
    WidthUnit unit(3, 1);
    unit.tree.features = KTV::test::buildDfd2Fixture(unit.tree.id.id);
    auto* prepped =
        dynamic_cast<KTV::FeaturePreppedTeeth*>(unit.tree.features->getGapFeature(0, 0, "prepped teeth"));
    // The list gets its size first, since the lines below write to its elements by index.
    prepped->teeth.assign(2, KTV::FeaturePreppedTooth());
    prepped->teeth[0].tooth = 4;
    prepped->teeth[0].mesh = cejRing(-3.5 - 0.6 - 3.0, 3.0);
    prepped->teeth[1].tooth = 2;
    prepped->teeth[1].mesh = cejRing(3.5 + 1.0 + 3.0, 3.0);
    dynamic_cast<KTV::FeatureAdjacentTeeth*>(unit.tree.features->getGapFeature(0, 0, "adjacent teeth"))
        ->teeth.clear();
    unit.tree.features->gapTeeth[0].front() = {2, 3, 4};
    for (KTV::Dfd2OutputComp* output : KTV::createGapOutputs(unit.tree.id, 0, unit.tree.features.get()))
        unit.tree.root.addChild(output);
    KTV::MarginWidthValidator rule(1, &unitWeights, false, true);
    rule.init(unit.tree.margin, nullptr);
    rule.weight = 1.0;
    rule.checkNeighbourCej();
    ASSERT_EQ(rule.penalties.size(), 3u);
    // The gap of 0.6 towards tooth 4 costs 0.9 x 14 = 12.6, the gap of 1.0 towards tooth 2 is
    // free, and their difference of 0.4 costs 0.4 x 10 x 0.5 = 2 for being off centre.
    EXPECT_NEAR(rule.penalties[0], (0.2 * 2 + 0.05 * 10) * 14, 0.05);
    EXPECT_NEAR(rule.penalties[1], 0.0, 1e-6);
    EXPECT_NEAR(rule.penalties[2], 0.4 * 10 * 0.5, 0.01);
}

// Two neighbouring units, the second one's margin centred offset mm mesio-distally away.
struct NeighbourPair
{
    // Puts the second margin in a restoration of its own under the same root, so neighbours are
    // looked for across restorations too. Both margins share the same widths, 7 mm mesio-distally,
    // so their outlines touch at an offset of 7.
    explicit NeighbourPair(double offset) : first(3)
    {
        auto* restoration = new KTV::RestorationComp("Restoration", first.tree.id, 4, 0);
        first.tree.root.addChild(restoration);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", first.tree.id, 4);
        restoration->addChild(unit);
        unit->getAbutmentTransformParameters().setHexRotation(0.0);
        unit->getAbutmentTransformParameters().setCenterMd(offset);
        second = new KTV::MarginComp("Margin", first.tree.id, 4);
        unit->addChild(second);
        MarginParameters m = first.tree.margin->getParams();
        second->setMarginParameters(m);
        // The elliptic flag is set on both models before update(), which rebuilds the outline; in
        // the other order the outline would still have the former shape.
        first.tree.margin->getMarginModel()->elliptic = true;
        second->getMarginModel()->elliptic = true;
        first.tree.margin->getMarginModel()->update();
        second->getMarginModel()->update();
    }
    WidthUnit first;
    KTV::MarginComp* second = nullptr;
};

TEST(MarginWidthValidator, NextMarginOverlapIsReportedAndPenalised)
{
    const struct
    {
        // The free distance is 1 mm. At 7.5 the outlines are 0.5 apart, and the missing 0.5 costs
        // 5. At 6.9 they overlap by 0.1, so 1.1 is missing and the cost fits a tenfold rate: 1.1 x
        // 100 = 110. From 8.0 on the term is 0, yet it is still added.
        double offset, penalty;
        bool reported;
    } rows[] = {{6.9, 110.0, true}, {7.5, 5.0, false}, {8.0, 0.0, false}, {9.0, 0.0, false}};
    for (const auto& row : rows)
    {
        NeighbourPair pair(row.offset);
        KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
        rule.init(pair.first.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkNeighbourMargins();
        ASSERT_EQ(rule.penalties.size(), 1u);
        EXPECT_NEAR(rule.penalties[0], row.penalty, 0.5) << row.offset;
        // Validation logs the report.
        KTV::MarginWidthValidator check(0, &unitWeights, false, false);
        check.init(pair.first.tree.margin, nullptr);
        // The capture starts after init, so the warnings counted below come from the check alone.
        // The rule above ran in mode 1 for the penalties, this one in mode 0 for the report.
        KTV::test::LogCapture log("morvane.zpr.constraints.marginwidthvalidator");
        check.checkNeighbourMargins();
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            // One overlap gives two lines, the violation and then the action. Margins that are too
            // close but do not touch, as at 7.5, are penalised in mode 1 without being reported
            // here.
            ASSERT_EQ(warnings.size(), 2u) << row.offset;
            EXPECT_EQ(warnings[0], "VIOLATION (Tooth 3): margin intersects with neighboring margins");
            EXPECT_EQ(warnings[1], "   ACTION (Tooth 3): adjust margin width");
        }
        else
            EXPECT_TRUE(warnings.empty()) << row.offset;
    }
    // The last margin has no next one.
    NeighbourPair pair(7.5);
    // The first margin is within the penalised distance at 7.5, so an empty list shows that the
    // check looks towards the next margin and not back, and that a pair is counted once.
    KTV::MarginWidthValidator last(1, &unitWeights, false, false);
    last.init(pair.second, nullptr);
    last.checkNeighbourMargins();
    EXPECT_TRUE(last.penalties.empty());
}

TEST(MarginWidthValidator, LingualPointAgainstTheExtendedLingualGum)
{
    // The lingual point lies at z = 4; the gum sheet at z = 4 + shift.
    for (const auto& [shift, penalty] : {std::pair<double, double>{-0.3, 6.0}, {0.5, 0.0}})
    {
        WidthUnit unit(3);
        unit.tree.features = KTV::test::buildDfd2Fixture(unit.tree.id.id);
        auto* box = dynamic_cast<KTV::FeatureBox*>(unit.tree.features->getGapFeature(0, 0, "box"));
        // The sheet is placed relative to the model's own lingual point, so shift is the exact
        // signed distance between them whatever the margin's shape.
        const Point3 lingual = unit.tree.margin->getMarginModel()->getLingualPoint();
        // The sheet reaches from x = -5.3 to 4.7 and from y = 2.1 to -3.9, well past the margin's
        // lingual side. Its uneven start keeps x = 0, y = -1 inside a cell and off the grid lines.
        KTV::PointMatrix sheet{5u, 5u};
        for (unsigned r = 0; r < 5; ++r)
            for (unsigned c = 0; c < 5; ++c)
                sheet.getPoint(r, c) = Point3(-5.3 + 2.5 * c, 2.1 - 1.5 * r, lingual.z + shift);
        *box->grid("lingual contact surface extended") = sheet;
        unit.tree.features->gapTeeth[0].front() = {3};
        for (KTV::Dfd2OutputComp* output : KTV::createGapOutputs(unit.tree.id, 0, unit.tree.features.get()))
            unit.tree.root.addChild(output);
        KTV::MarginWidthValidator rule(1, &unitWeights, false, false);
        rule.init(unit.tree.margin, nullptr);
        rule.weight = 1.0;
        rule.checkLingualGum();
        ASSERT_EQ(rule.penalties.size(), 1u);
        // Gum 0.3 mm inside the lingual point costs 6, or 20 per mm; gum 0.5 mm beyond it costs
        // nothing but still adds its zero term.
        EXPECT_NEAR(rule.penalties[0], penalty, 1e-6) << shift;
    }
}

TEST(MarginWidthValidator, SolveOrderAndCountsByOptionAndFlags)
{
    const struct
    {
        // With cej set, three CEJ terms take the place of the three contact plane terms, so the
        // two are not added together. The skip flag drops the neighbour margin, contact plane and
        // gum terms. Option 2 drops the neighbour margin and gum terms as well, and has contact
        // terms just for CEJ.
        int option;
        bool skip, cej;
        std::size_t count;
    } rows[] = {
        // ratio 1, proportion 8 (+1 with cej), neighbour margin 1, contact planes or CEJ 3, gum 0-1.
        {1, false, false, 1 + 8 + 1 + 3 + 1},
        {1, false, true, 1 + 9 + 1 + 3 + 1},
        {1, true, false, 1 + 8},
        {2, false, false, 1 + 4},
        {2, false, true, 1 + 5 + 3},
        {0, false, false, 1 + 8 + 1 + 3 + 1},
    };
    for (const auto& row : rows)
    {
        // The second unit is needed for the neighbour margin term: a margin without a next one
        // adds none, and the counts would be one lower.
        NeighbourPair pair(8.0);
        WidthUnit& unit = pair.first;
        unit.setOption(row.option);
        const double left = -4.5, right = 4.5;
        unit.addGap({3}, &left, &right);
        KTV::MarginWidthValidator rule(1, &unitWeights, row.skip, row.cej);
        rule.init(unit.tree.margin, nullptr);
        for (int pass = 0; pass < 2; ++pass)
        {
            rule.solve();
            // An equal count on the second pass shows that solve() starts from an empty list and
            // does not append to the former penalties.
            EXPECT_EQ(rule.penalties.size(), row.count) << row.option << row.skip << row.cej;
            // The geometry moves between evaluations; the count does not.
            unit.setWidths(8.0 + 0.3 * pass, 7.0 - 0.2 * pass);
        }
    }
}

} // namespace
