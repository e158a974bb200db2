/*
 * Checks which rules configureOptimization gives a solver for an abutment, in which order, with
 * which weights and bound to which component. The fixture provides an order folder as the design
 * pool, abutment() stores the crown answer and builds the component tree, and list() runs the
 * configuration on a new solver and reduces its constraints to comparable records. The tests vary
 * the tooth, the setup options, the automation items, the settings and the shank values. Session
 * and material answers are shared by the whole process, so they are reset before and after each
 * test.
 */
#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"
#include "design/setup/SetupOptions.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Makes two inherited members public, so the tests can fill in automation items and the preference
// from the notes directly.
class SetupAbutment : public KTV::test::TestAbutment
{
public:
    explicit SetupAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_automationItems;
    using AbutmentComp::m_notesPreference;
};

// A rule as the list shows it: its name without the bound tooth, its weight, whether it checks the margin.
struct ListedRule
{
    std::string name;
    double weight;
    bool onMargin;
    // Weights may differ by less than 1e-12, so rounding does not matter; name and binding must
    // match exactly.
    bool operator==(const ListedRule& other) const
    {
        return name == other.name && std::abs(weight - other.weight) < 1e-12 && onMargin == other.onMargin;
    }
};

// gtest uses this to print the lists when a comparison fails; without it the records would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const ListedRule& rule)
{
    return out << rule.name << " " << rule.weight << (rule.onMargin ? " (margin)" : "");
}

// The stored crown answer and the components have to carry the same case number, because the
// answer is kept by case and tooth.
constexpr int kSetupCase = 7;

// An order folder as the design pool, with the inspection criteria the reduction rule reads when
// it is made.
class AbutmentOptimizationSetup : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        useFolderAsDefaultPoolWithCriteria();
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
    }
    // Undoes the set up in reverse, with the base class last. The site settings are left only if
    // the test took them, which it notes in m_usedSite.
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        if (m_usedSite)
            KTV::test::leaveSiteSettings();
        KTV::Session::reset();
        OrderFolderTest::TearDown();
    }

    // The answer is stored before any component exists, and false is stored as explicitly as true.
    // Every call adds another restoration below the same root and moves m_unit and m_margin to the
    // new unit, so list() has to be given the part returned by the latest call.
    SetupAbutment& abutment(int tooth, bool dovren = false)
    {
        KTV::DetermineMaterial::storeAnswer(kSetupCase, tooth, KTV::DetermineMaterial::DovrenCrown, dovren);
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(kSetupCase), 0, 0);
        m_root.addChild(restoration);
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(kSetupCase), tooth);
        restoration->addChild(m_unit);
        m_margin = new KTV::MarginComp("Margin", brandel::CaseId(kSetupCase), tooth);
        m_unit->addChild(m_margin);
        auto* part = new SetupAbutment(tooth);
        m_unit->addChild(part);
        return *part;
    }
    // The solver lives only during this call, so names and weights are copied out. As a side
    // effect the values of a shank rule, if there is one, are left in m_shank.
    std::vector<ListedRule> list(SetupAbutment& part, int mode, const KTV::SetupOptions& options)
    {
        KTV::CSolver solver(false);
        part.configureOptimization(&solver, mode, options);
        std::vector<ListedRule> rules;
        for (const auto& rule : solver.getConstraints())
        {
            // The bound tooth follows " [" in the name and is cut off; a name without it stays
            // whole, since substr accepts npos as a length. A rule counts as a margin rule only if
            // it is bound to the current margin and not to the abutment as well.
            rules.push_back({rule->name.substr(0, rule->name.find(" [")), rule->weight,
                             rule->isFor(m_margin) && !rule->isFor(&part)});
            if (auto* shank = dynamic_cast<KTV::CoreShankInterferenceValidator*>(rule.get()))
                m_shank = {shank->shankDiameter, shank->shankHeight, shank->maxHeightFromSeating};
        }
        return rules;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(kSetupCase), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::MarginComp* m_margin = nullptr;
    std::vector<double> m_shank;
    bool m_usedSite = false;
};

// In mode 0 the list begins with these four rules, whatever the switches and the tooth are.
const std::vector<ListedRule> kAlwaysHead = {{"OverallHeight", 5.0, false},
                                             {"Cusp", 7.5, false},
                                             {"OcclusalUndercut", 20.0, false},
                                             {"CuspCut", 1.0, false}};

// Whole lists are compared, so a missing, additional or moved rule fails just as a wrong weight
// does. Each row names only the groups that vary; the loop puts the fixed rules around them.
TEST_F(AbutmentOptimizationSetup, ListsRulesBySwitchesAndToothClass)
{
    struct Row
    {
        const char* name;
        int tooth;
        bool dovren;
        bool maximiseCompletion;
        // A captureless lambda converts to this plain function pointer; it starts from default
        // options and sets only what the row is about.
        void (*setSwitches)(KTV::SetupOptions&);
        std::vector<ListedRule> middle; // after the class rule, before the shank rule
        std::vector<ListedRule> angles; // after the blank rule
        std::vector<ListedRule> core;   // after the angle rules
        std::vector<ListedRule> tail;   // after the model rule
    };
    const std::vector<ListedRule> noRules;
    const Row rows[] = {
        {"posterior, default switches", 3, false, false, [](KTV::SetupOptions&) {}, noRules, noRules, noRules,
         noRules},
        {"posterior, fit to crown",
         3,
         false,
         false,
         [](KTV::SetupOptions& o)
         {
             // Either the shoulder or the bevel switch could bring in the middle and core groups
             // here; the later row for tooth 30 shows that absoluteShoulders alone does.
             o.absoluteShoulders = true;
             o.bevels = true;
         },
         {{"CoreRetention", 1.2, false},
          {"CoreCompletion", 1.5, false},
          {"Shoulder", 2.5, false},
          {"ScrewExposure", 20.0, false},
          {"AdjacentAbutment", 10.0, false}},
         noRules,
         {{"CounterboreCoreValidator", 30.0, false}, {"KeepOutCoreValidator", 60.0, false}},
         noRules},
        {"anterior, maximised completion, free path, alternative crown table",
         8,
         false,
         true,
         [](KTV::SetupOptions& o)
         {
             o.keepMarginOnAngleChange = true;
             o.pathOfInsertion = true;
             // This row reaches the same groups without absoluteShoulders, but the anterior tooth
             // changes weights: Shoulder is 3.0 instead of 2.5 and ScrewExposure 2.0 instead of
             // 20.0.
             o.fitACM = true;
         },
         {{"CoreRetention", 1.2, false},
          {"CoreCompletion", 2.5, false},
          {"Shoulder", 3.0, false},
          {"ScrewExposure", 2.0, false},
          {"AdjacentAbutment", 10.0, false}},
         noRules,
         {{"CounterboreCoreValidator", 30.0, false}, {"KeepOutCoreValidator", 60.0, false}},
         noRules},
        {"posterior, maximised completion",
         30,
         false,
         true,
         [](KTV::SetupOptions& o) { o.absoluteShoulders = true; },
         {{"CoreRetention", 1.2, false},
          {"CoreCompletion", 2.0, false},
          {"Shoulder", 2.5, false},
          {"ScrewExposure", 20.0, false},
          {"AdjacentAbutment", 10.0, false}},
         noRules,
         {{"CounterboreCoreValidator", 30.0, false}, {"KeepOutCoreValidator", 60.0, false}},
         noRules},
        {"crown angles free",
         14,
         false,
         false,
         [](KTV::SetupOptions& o) { o.optimizeCrownAngleMD = true; },
         noRules,
         {{"CoreAngle", 30.0, false}, {"MarginExposureValidator", 100.0, true}},
         noRules,
         noRules},
        {"Dovren crown",
         19,
         true,
         false,
         [](KTV::SetupOptions& o) { o.optimizeCrownAngleFL = true; },
         noRules,
         {{"CoreAngle", 30.0, false}, {"MarginExposureValidator", 100.0, true}},
         noRules,
         {{"MarginHeightValidator", 2.0, true}, {"CrownBaseSurfaceValidator", 1.0, true}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetupAbutment& part = abutment(row.tooth, row.dovren);
        if (row.maximiseCompletion)
        {
            // The automation item raises the completion weight: on posterior teeth from 1.5 to
            // 2.0, and the anterior row expects 2.5. It must be in the part before the rules are
            // listed.
            KTV::AutomationCPP item;
            item.setId(9);
            item.setName("MAXIMIZE core completion");
            part.m_automationItems.push_back(item);
        }
        KTV::SetupOptions options;
        row.setSwitches(options);
        // Serves only to label a failure; the expected weights are written out in the rows and do
        // not depend on it.
        const bool anterior = row.tooth >= 6 && row.tooth <= 11;
        // The expected list is joined in the order the solver receives the rules: head, reduction,
        // middle, shank, machining height, blank, angles, core, occlusal margin, model, tail.
        std::vector<ListedRule> expected = kAlwaysHead;
        expected.push_back({"AbutmentToCrownReductionValidator", 1.3, false});
        expected.insert(expected.end(), row.middle.begin(), row.middle.end());
        expected.push_back({"CoreShankInterferenceValidator", 25.0, false});
        expected.push_back({"CementedCrownMachiningHeightValidator", 35.0, false});
        expected.push_back({"BlankValidator", 35.0, false});
        expected.insert(expected.end(), row.angles.begin(), row.angles.end());
        expected.insert(expected.end(), row.core.begin(), row.core.end());
        expected.push_back({"MarginOcclusalValidator", 20.0, false});
        expected.push_back({"AbutmentModelValidator", 20.0, false});
        expected.insert(expected.end(), row.tail.begin(), row.tail.end());
        EXPECT_EQ(list(part, 0, options), expected) << (anterior ? "anterior" : "posterior");
    }
}

TEST_F(AbutmentOptimizationSetup, CoreCompletionPassHasFourRulesWhateverTheSwitches)
{
    // The Dovren answer and the switches below would add rules in mode 0; in mode 5 they must not.
    SetupAbutment& part = abutment(3, true);
    KTV::SetupOptions options;
    options.absoluteShoulders = true;
    options.optimizeCrownAngleFL = true;
    const std::vector<ListedRule> expected = {{"Cusp", 4.0, false},
                                              {"CoreCompletion", 2.0, false},
                                              {"ScrewExposure", 1.0, false},
                                              {"TaperAngleValidator", 1.0, false}};
    EXPECT_EQ(list(part, 5, options), expected);
    // The second run uses the same part with default options and must give the same list, so
    // nothing may be left over from the first run.
    EXPECT_EQ(list(part, 5, KTV::SetupOptions()), expected);
}

TEST_F(AbutmentOptimizationSetup, SettingsChangeWeightsChamferMachiningLimitAndNeighbourRule)
{
    // A weight setting of one rule and set; the machining height limit on; multi-unit mode 2.
    KTV::test::TempFolder folder("abutment-optimization-setup");
    KTV::test::useSiteSettings(folder, "\n*OptimizationWeights*OverallHeight.Abutment.Default: 9.5\n"
                                       "*OptimizationWeights*CoreCompletion.Abutment.Posterior: 4.25\n");
    // Set before the ASSERT lines, which leave the test at once on failure; TearDown then still
    // drops the site settings.
    m_usedSite = true;
    ASSERT_EQ(KTV::Config::overrideItem("Occlusal", "ApplyMachiningHeightLimit", "yes"), 0);
    ASSERT_EQ(KTV::Config::overrideItem("MultiunitOptimization", "Mode", "2"), 0);
    SetupAbutment& part = abutment(3);
    // With the chamfer in both preferences the occlusal margin rule weighs 7.0 instead of the 20.0
    // of the other rows.
    part.m_preference.setChamfer(true);
    part.m_notesPreference.setChamfer(true);
    KTV::SetupOptions options;
    options.absoluteShoulders = true;
    std::vector<ListedRule> rules = list(part, 0, options);
    // Returns the weight of the first rule with that name, or -1.0 if the list has none, so a
    // missing rule can be checked too.
    auto weightOf = [&](const std::string& name)
    {
        for (const ListedRule& rule : rules)
            if (rule.name == name)
                return rule.weight;
        return -1.0;
    };
    // 9.5 replaces the usual 5.0 and 4.25 replaces the posterior 1.5, while Cusp has no setting
    // line and stays at 7.5.
    EXPECT_EQ(weightOf("OverallHeight"), 9.5);
    EXPECT_EQ(weightOf("CoreCompletion"), 4.25);
    EXPECT_EQ(weightOf("Cusp"), 7.5);
    // With multi-unit mode 2 the neighbour rule is left out, although absoluteShoulders would
    // otherwise bring it in with weight 10.0.
    EXPECT_EQ(weightOf("AdjacentAbutment"), -1.0);
    EXPECT_EQ(weightOf("MarginOcclusalValidator"), 7.0);
    ASSERT_FALSE(rules.empty());
    // The limit rule comes after all the others, so the emptiness check above must hold before
    // back() is used.
    EXPECT_EQ(rules.back(), (ListedRule{"MachiningHeightLimitValidator", 20.0, false}));
}

// Each value is judged on its own. A diameter of 1e-7 counts as zero and leaves the rule's 3.15,
// while the height of 4.0 in the same row is taken over.
TEST_F(AbutmentOptimizationSetup, ShankRuleTakesTheComponentsValuesAboveZero)
{
    struct Row
    {
        double diameter, height, seating;
        std::vector<double> expected;
    };
    const Row rows[] = {
        {0.0, 0.0, 0.0, {3.15, 6.0, 0.0}},
        {2.9, 5.5, 1.25, {2.9, 5.5, 1.25}},
        {1e-7, 4.0, 0.0, {3.15, 4.0, 0.0}},
    };
    for (const Row& row : rows)
    {
        SetupAbutment& part = abutment(3);
        part.m_shankDiameter = row.diameter;
        part.m_shankHeight = row.height;
        part.m_maxHeightFromSeating = row.seating;
        // Emptied first, so that a run without a shank rule cannot pass with the values of the row
        // before.
        m_shank.clear();
        list(part, 0, KTV::SetupOptions());
        EXPECT_EQ(m_shank, row.expected);
    }
}

} // namespace
