/*
 * Tests how keyed values sent to a base surface component reach the abutment's parameter record,
 * the base surface model's copy of it and the optional panel, and which optimisation rules the
 * component gives a solver. SurfaceUnit builds a small component tree with known numbers, and its
 * set() sends one key and value through setParameter. The key tests mostly walk tables of rows:
 * build a unit, send the key, compare the record or panel with the row. The fixture resets the
 * session and the stored material answers around each test, because both are static state shared
 * by the whole program.
 */
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/models/BaseSurface.h"
#include "design/setup/SetupOptions.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Makes two inherited members public so that tests can write them. The style and optimisation
// tests set the notes preference together with m_preference, and the automation items feed the
// shape rule.
class SurfaceAbutment : public KTV::test::TestAbutment
{
public:
    explicit SurfaceAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_automationItems;
    using AbutmentComp::m_notesPreference;
};

// A unit with its margin, an abutment, its base surface child and, when asked, its panel child.
struct SurfaceUnit
{
    // Builds the tree from the top down: restoration, tooth unit, then margin and abutment side by
    // side, with the base surface below the abutment. Any component can serve as root, which lets
    // a test decide whether a case root stands above the unit. The struct has no destructor, so a
    // unit stays in root's tree after its SurfaceUnit goes out of scope.
    SurfaceUnit(brandel::Component& root, int tooth, bool withPanel)
    {
        KTV::DetermineMaterial::storeAnswer(7, tooth, KTV::DetermineMaterial::DovrenCrown, false);
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
        root.addChild(restoration);
        unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
        restoration->addChild(unit);
        auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), tooth);
        unit->addChild(margin);
        KTV::MarginParameters parameters;
        parameters.setWidthMd(7.0);
        parameters.setWidthFl(8.0);
        parameters.setHeightFacial(2.0);
        parameters.setHeightLingual(2.5);
        parameters.setHeightLeft(3.0);
        parameters.setHeightRight(3.5);
        margin->setMarginParameters(parameters);
        abutment = new SurfaceAbutment(tooth);
        unit->addChild(abutment);
        surface = new KTV::BaseSurfaceComp("BaseSurface", brandel::CaseId(7), tooth);
        abutment->addChild(surface);
        // The expected numbers in the tests are worked from these values: the transition diameter
        // 3.0 gives the radius 1.5, and the start diameter 6.0 is twice the side width 3.0. A
        // change here needs matching changes in the tables.
        KTV::AbutmentParameters& p = abutment->getParams();
        p.setEmergStartDiameter(6.0);
        p.setEmergTransitDiameter(3.0);
        p.setEmergFilletRadius(0.3);
        p.setEmergStartHeight(1.0);
        // Going through member pointers gives the four sides one common value, so a later
        // difference between sides comes from the key under test.
        for (auto set :
             {&KTV::AbutmentParameters::setEpsFacialWidth, &KTV::AbutmentParameters::setEpsLingualWidth,
              &KTV::AbutmentParameters::setEpsLeftWidth, &KTV::AbutmentParameters::setEpsRightWidth})
            (p.*set)(3.0);
        for (auto set :
             {&KTV::AbutmentParameters::setEpsFacialHeight, &KTV::AbutmentParameters::setEpsLingualHeight,
              &KTV::AbutmentParameters::setEpsLeftHeight, &KTV::AbutmentParameters::setEpsRightHeight})
            (p.*set)(1.0);
        for (auto set :
             {&KTV::AbutmentParameters::setEpsFacialRadius, &KTV::AbutmentParameters::setEpsLingualRadius,
              &KTV::AbutmentParameters::setEpsLeftRadius, &KTV::AbutmentParameters::setEpsRightRadius})
            (p.*set)(0.3);
        abutment->getBaseSurface()->leadIn = KTV::LeadIn(1.5, 1.5, 0.0, 1.5, 0.0);
        if (withPanel)
        {
            // The panel is loaded from the record, so it has to come after the values above;
            // loaded earlier it would miss them.
            panel = new KTV::EpsUiComp("EpsUI", brandel::CaseId(7), tooth);
            abutment->addChild(panel);
            panel->loadFromParameters(p);
            panel->refresh();
        }
        // Filling the record can raise both flags, so they are cleared as the last step. A flag
        // found set later was then raised by the test's own key.
        p.setBaseChanged(false);
        p.setModified(false);
    }
    // Hands the command straight to the surface, so the result depends on setParameter and not on
    // how commands are dispatched.
    void set(const std::string& key, double value)
    {
        KTV::UpdateExpressionCmd command({}, key, value);
        surface->setParameter(command);
    }

    KTV::ToothUnitComp* unit = nullptr;
    SurfaceAbutment* abutment = nullptr;
    KTV::BaseSurfaceComp* surface = nullptr;
    KTV::EpsUiComp* panel = nullptr;
};

class BaseSurfaceCompTest : public ::testing::Test
{
protected:
    // Clearing at both ends keeps answers from leaking in from an earlier test or out to a later
    // one. m_root is a member, so it already exists when SetUp runs and is destroyed after
    // TearDown.
    void SetUp() override
    {
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::Session::reset();
    }
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
};

using Getter = double (KTV::AbutmentParameters::*)() const;

// Sends each row's key once without and once with the panel, then checks the named field, the
// change flags and the model's copy. Rows with a null field expect an untouched record, apart from
// the taper angle with the panel, which has its own branch.
TEST_F(BaseSurfaceCompTest, KeysReachTheRecordAndTheModelsCopy)
{
    using P = KTV::AbutmentParameters;
    struct Row
    {
        const char* key;
        double value;
        Getter field; // null: the record stays as it was
        // Expected field value in each of the two setups. Neither is read when field is null, so
        // those rows just carry 0.0.
        double withoutPanel, withPanel;
    };
    // Worked values with the panel: a start diameter of 3.4 is stored as 2 * 3.4 = 6.8, and a
    // fillet radius of 0.7 on one side with 0.3 on the other three averages to 1.6 / 4 = 0.4. The
    // last row repeats a known key in capitals and expects no change, so the match is
    // case-sensitive.
    const Row rows[] = {
        {"emerg_radius_face", 0.7, &P::getEmergRadiusFace, 0.7, 0.7},
        {"emerg_radius_ling", 0.8, &P::getEmergRadiusLing, 0.8, 0.8},
        {"emerg_radius_left", 0.9, &P::getEmergRadiusLeft, 0.9, 0.9},
        {"emerg_radius_right", 1.1, &P::getEmergRadiusRight, 1.1, 1.1},
        // With the panel the value is the facial side's width and the record takes twice it.
        {"eps_start_dia", 3.4, &P::getEmergStartDiameter, 3.4, 6.8},
        {"eps_start_height", 1.3, &P::getEmergStartHeight, 1.3, 1.3},
        // The panel changes only the facial radius: the overall radius is the average.
        {"eps_fillet_radius", 0.7, &P::getEmergFilletRadius, 0.7, (0.7 + 3 * 0.3) / 4.0},
        // Without the panel nothing; with it the facial side (checked below).
        {"eps_taper_angle", 20.0, nullptr, 0.0, 0.0},
        {"eps_trans_dia", 3.3, &P::getEmergTransitDiameter, 3.3, 3.3},
        {"eps_trans_ht", 0.4, &P::getEmergTransitHeight, 0.4, 0.4},
        {"eps_swing_ang", 12.0, &P::getEmergAxialAngle, 12.0, 12.0},
        {"eps_rotate_ang", 30.0, &P::getEmergOrientAngle, 30.0, 30.0},
        {"eps_arc_rad", 0.5, &P::getEmergTransCurveRadius, 0.5, 0.5},
        {"margin.emergence_height_facial", 1.7, &P::getEmergHeightFace, 1.7, 1.7},
        {"margin.emergence_height_lingual", 1.6, &P::getEmergHeightLing, 1.6, 1.6},
        {"margin.emergence_height_left", 1.5, &P::getEmergHeightLeft, 1.5, 1.5},
        {"margin.emergence_height_right", 1.4, &P::getEmergHeightRight, 1.4, 1.4},
        {"vurn_config", 1.0, &P::getEmergHeightLeft, 1.8, 1.8},
        // Not exactly 1: off; heights outside the Vurn range stay.
        {"vurn_config", 0.999, nullptr, 0.0, 0.0},
        {"EPS_START_DIA", 3.4, nullptr, 0.0, 0.0},
    };
    for (bool withPanel : {false, true})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.key) + (withPanel ? " with the panel" : " without the panel"));
            // A new root for each row keeps units of earlier rows out of the tree.
            KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
            SurfaceUnit u(root, 14, withPanel);
            KTV::AbutmentParameters& p = u.abutment->getParams();
            // This is a copy while p is a reference: p shows what the key did, and before keeps
            // the old state for the comparison.
            const KTV::AbutmentParameters before = p;
            u.set(row.key, row.value);
            // The row's field is null, yet with the panel this key does change the record, so it
            // must be caught before the null check. The tangent of 20 degrees is about 0.364, so
            // the facial width goes from 3.0 to about 1.864.
            if (withPanel && std::string(row.key) == "eps_taper_angle")
            {
                // The facial side's taper: its width from the new angle over the transition radius 1.5.
                EXPECT_NEAR(p.getEpsFacialWidth(), std::tan(20.0 * 3.14159265358979323846 / 180.0) + 1.5,
                            1e-12);
                EXPECT_TRUE(p.isBaseChanged());
            }
            else if (row.field)
            {
                // The tolerance is needed because values such as the averaged radius are computed
                // and may differ in the last bits.
                EXPECT_NEAR((p.*row.field)(), withPanel ? row.withPanel : row.withoutPanel, 1e-12);
                EXPECT_TRUE(p.isModified());
                EXPECT_TRUE(p.isBaseChanged());
            }
            else
            {
                EXPECT_TRUE(p.equals(before));
                EXPECT_FALSE(p.isBaseChanged());
            }
            // Checked for the unchanged rows too: the copy has to match the record even when a key
            // had no effect.
            EXPECT_TRUE(u.abutment->getBaseSurface()->abutmentParameters.equals(p)) << "the model's copy";
        }
}

// The side keys speak of mesial and distal, while the panel selects left and right. The test fixes
// how the tooth number links the two, and that the panel also remembers which of the two names was
// asked for.
TEST_F(BaseSurfaceCompTest, MesialAndDistalFollowTheQuadrant)
{
    struct Row
    {
        int tooth;
        const char* key;
        bool left, right, mesialShown, distalShown;
    };
    // Mesial is the right side on teeth 9 and 12 and the left side on 3 and 4. Distal is the
    // opposite one: left on 9, right on 3.
    const Row rows[] = {
        {9, "eps_mesial", false, true, true, false},  {3, "eps_mesial", true, false, true, false},
        {12, "eps_mesial", false, true, true, false}, {4, "eps_mesial", true, false, true, false},
        {9, "eps_distal", true, false, false, true},  {3, "eps_distal_3d", false, true, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.tooth) + " " + row.key);
        SurfaceUnit u(m_root, row.tooth, true);
        u.set(row.key, 1.0);
        const KTV::EpsUiParameters& panel = u.panel->getPanelParameters();
        EXPECT_EQ(panel.leftSelected, row.left);
        EXPECT_EQ(panel.rightSelected, row.right);
        EXPECT_EQ(panel.mesialShown, row.mesialShown);
        EXPECT_EQ(panel.distalShown, row.distalShown);
        // The expected flag comes from the key itself: the row ending in _3d must mark the side as
        // picked in 3D, and the other rows must not.
        EXPECT_EQ(panel.pickedIn3D, std::string(row.key).find("_3d") != std::string::npos);
        EXPECT_FALSE(panel.allSides) << "facial and a proximal side";
    }
}

// The key's value names a side by its relation to the neighbouring teeth, and orientationSide
// stores it as left or right, so the same value gives different results on different teeth.
TEST_F(BaseSurfaceCompTest, OrientationSideByQuadrant)
{
    struct Row
    {
        int tooth;
        double side;
        int orientation;
        bool facial, mesial, distal, left, right;
    };
    // Value 2 is mesial and 3 is distal; orientation 2 is left and 3 is right. On tooth 3 the
    // numbers agree, on tooth 12 they swap: side 2 gives orientation 3. The unknown side 7 gives
    // -1 and leaves the facial side selected.
    const Row rows[] = {
        {3, 0, 0, true, false, false, false, false}, {3, 2, 2, false, true, false, true, false},
        {12, 2, 3, false, true, false, false, true}, {3, 3, 3, false, false, true, false, true},
        {12, 3, 2, false, false, true, true, false}, {3, 7, -1, true, false, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.tooth) + " side " + std::to_string(row.side));
        SurfaceUnit u(m_root, row.tooth, true);
        u.set("eps_orient", row.side);
        const KTV::EpsUiParameters& panel = u.panel->getPanelParameters();
        EXPECT_EQ(panel.orientationSide, row.orientation);
        EXPECT_EQ(panel.facialSelected, row.facial);
        EXPECT_EQ(panel.mesialShown, row.mesial);
        EXPECT_EQ(panel.distalShown, row.distal);
        EXPECT_EQ(panel.leftSelected, row.left);
        EXPECT_EQ(panel.rightSelected, row.right);
    }
}

// Covers the plain style values first, then three special cases: style 0 and its effect on the
// record, the preference style on a straight shape, and a unit without the panel. The special
// cases use other tooth numbers because the units share m_root.
TEST_F(BaseSurfaceCompTest, StyleKeySwitchesThePanelStyle)
{
    struct Row
    {
        double value;
        int style;
        bool enabled;
    };
    // The unknown value 9 ends up like 0, with the panel disabled. Value 4 is missing here because
    // its result depends on the preference; it is tested further down.
    const Row rows[] = {{0, 0, false}, {1, 1, true}, {2, 2, true}, {3, 3, true}, {9, 0, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        SurfaceUnit u(m_root, 14, true);
        u.set("eps_style", row.value);
        EXPECT_EQ(u.panel->getPanelParameters().style, row.style);
        EXPECT_EQ(u.panel->getPanelParameters().enabled, row.enabled);
        EXPECT_TRUE(u.abutment->getBaseSurface()->abutmentParameters.equals(u.abutment->getParams()));
    }
    // No emergence profile: the record collapses onto the transition.
    SurfaceUnit none(m_root, 15, true);
    // The start height drops from 1.0 to 0.0 and the facial width from 3.0 to 1.5, half the
    // transition diameter.
    none.set("eps_style", 0);
    EXPECT_EQ(none.abutment->getParams().getEmergStartHeight(), 0.0);
    EXPECT_EQ(none.abutment->getParams().getEpsFacialWidth(), 1.5);
    // The preference style on a straight shape runs no fit and keeps the style.
    SurfaceUnit straight(m_root, 18, true);
    straight.abutment->m_preference.setEmergenceShape(2);
    straight.abutment->m_notesPreference.setEmergenceShape(2);
    // Style 3 is sent first so that there is a known style to keep. If 4 were stored as a style,
    // the check would find 4 instead of 3.
    straight.set("eps_style", 3);
    straight.set("eps_style", 4);
    EXPECT_EQ(straight.panel->getPanelParameters().style, 3);
    // Without the panel the style and orientation keys change nothing.
    SurfaceUnit bare(m_root, 19, false);
    const KTV::AbutmentParameters before = bare.abutment->getParams();
    bare.set("eps_style", 0);
    bare.set("eps_orient", 2);
    bare.set("eps_adj_all", 1);
    bare.set("eps_snapToKO", 1);
    bare.set("eps_facial", 1);
    EXPECT_TRUE(bare.abutment->getParams().equals(before));
}

// Rules as the list shows them: name and weight.
std::vector<std::pair<std::string, double>> rulesOf(const KTV::CSolver& solver)
{
    // Cuts each name at " [", dropping the bracketed part. A name without it stays whole, because
    // find then returns npos and substr takes everything. The solver's order is kept.
    std::vector<std::pair<std::string, double>> rules;
    for (const auto& rule : solver.getConstraints())
        rules.emplace_back(rule->name.substr(0, rule->name.find(" [")), rule->weight);
    return rules;
}

// Each margin width option decides the first rule and its weight, and the same four rules follow.
// Comparing whole vectors makes the order and the absence of extra rules part of the check.
TEST_F(BaseSurfaceCompTest, OptimisationRulesByTissueOption)
{
    using Rules = std::vector<std::pair<std::string, double>>;
    const Rules tail = {{"CrownBaseSurfaceValidator", 5.0},
                        {"BaseEPSCurvatureValidator", 5.0},
                        {"CounterboreBaseValidator", 20.0},
                        {"MarginWidthLimitValidator", 1.0}};
    struct Row
    {
        const char* name;
        int option;
        const char* shapeItem; // "eps shape" automation value, or null
        std::pair<std::string, double> first;
    };
    // Option 1 appears twice: alone the sulcus rule weighs 0.1, and with the automation item
    // asking to follow the soft tissue it weighs 1.0, as for option 3. Option 4 puts a different
    // rule first.
    const Row rows[] = {
        {"full anatomical", 0, nullptr, {"BaseSurfaceFollowSulcusValidator", 0.1}},
        {"contour", 1, nullptr, {"BaseSurfaceFollowSulcusValidator", 0.1}},
        {"contour following the soft tissue",
         1,
         "follow soft tissue",
         {"BaseSurfaceFollowSulcusValidator", 1.0}},
        {"no displacement", 3, nullptr, {"BaseSurfaceFollowSulcusValidator", 1.0}},
        {"anatomical support", 4, nullptr, {"AnatomicalSupportTissueValidator", 8.0}},
    };
    // No case root above: the cast-features check is skipped.
    KTV::RestorationComp top("Top", brandel::CaseId(7), 0, 0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SurfaceUnit u(top, 14, false);
        u.abutment->m_preference.setMarginWidthOption(row.option);
        u.abutment->m_preference.setEmergenceShape(5);
        // The notes preference gets the same values as m_preference, so the outcome does not
        // depend on which of the two is read.
        u.abutment->m_notesPreference.assign(u.abutment->m_preference);
        if (row.shapeItem)
        {
            KTV::AutomationCPP item;
            item.setId(2);
            item.setName("eps shape");
            item.setValue(row.shapeItem);
            u.abutment->m_automationItems.push_back(item);
        }
        // A new solver per row, so the list holds the rules of this row alone.
        KTV::CSolver solver(false);
        u.surface->configureOptimization(&solver, 0, KTV::SetupOptions());
        Rules expected = {row.first};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(rulesOf(solver), expected);
        // A null solver has to be accepted. There is nothing to compare, so the call passes by
        // returning without an exception.
        u.surface->configureOptimization(nullptr, 0, KTV::SetupOptions());
    }
}

// Two ways to end without rules: silently, when a case root is present but the tooth's
// cast-features output is not, and with an exception, when the tissue limits are undefined.
TEST_F(BaseSurfaceCompTest, OptimisationNeedsTissueLimitsAndTheCastFeatures)
{
    // A case root without the tooth's cast-features output: no rules.
    SurfaceUnit cased(m_root, 14, false);
    KTV::CSolver solver(false);
    cased.surface->configureOptimization(&solver, 0, KTV::SetupOptions());
    EXPECT_TRUE(solver.getConstraints().empty());

    // With a restoration as the root the cast-features check is skipped, so the call gets as far
    // as the limits.
    KTV::RestorationComp top("Top", brandel::CaseId(7), 0, 0);
    SurfaceUnit u(top, 14, false);
    u.abutment->m_preference.setMarginWidthOption(2);
    u.abutment->m_notesPreference.assign(u.abutment->m_preference);
    ASSERT_EQ(KTV::Config::overrideItem("Constants", "support_tissue.MaxGap", ""), 0);
    try
    {
        u.surface->configureOptimization(&solver, 0, KTV::SetupOptions());
        // FAIL returns from the test, so the last check is reached only by way of the catch block.
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Blanching and/or gap limits are not defined.");
    }
    // The same solver served both calls and is still empty, so the exception came before a rule
    // was added.
    EXPECT_TRUE(solver.getConstraints().empty());
}

TEST_F(BaseSurfaceCompTest, ForwardingSlots)
{
    SurfaceUnit u(m_root, 14, false);
    // Starts with non-zero values so that the zero found in out.y below can only have been written
    // by the call.
    KTV::Point3 out(1.0, 2.0, 3.0);
    EXPECT_EQ(u.surface->toLocalPoint(out, KTV::Point3(4.0, 5.0, 6.0), true).x, 0.0);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_EQ(u.surface->getTransformParameters(), u.abutment->getTransformParameters());
    EXPECT_FALSE(u.surface->parametersModifiedSinceLoading());
    EXPECT_TRUE(u.surface->isA(9134));
    EXPECT_EQ(u.surface->getTypeId(), 9134);
}

} // namespace
