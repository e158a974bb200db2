/*
 * Checks how an abutment works out its maximum blanching, maximum gap and ideal tissue value, and
 * whether an EZQR value took part. The inputs are the margin width option, the settings named
 * after it, automation items, design notes and the off-centred flag in the case's inspection
 * report. The fixture builds a case tree with tooth 14, the tests vary those inputs, and limits()
 * gathers what the abutment writes. Setting overrides last until the session is reset, so it is
 * reset before and after each fixture test. A separate test covers the string class.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/stringex.h"
#include "design/features/PreInspector.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The abutment with its automation and design-note records open to the test.
class TissueAbutment : public KTV::test::TestAbutment
{
public:
    explicit TissueAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_automationItems;
    using AbutmentComp::m_notesPreference;
};

struct TissueAnswer
{
    // The defaults reveal which outputs were written: -99 is no expected result, so a value still
    // at -99 was left alone. ezqr starts true for the same reason; a false had to come from the
    // call, even in rows that end undefined.
    bool defined = false;
    double maxBlanching = -99.0, maxGap = -99.0, ideal = -99.0;
    bool ezqr = true;
};

class AbutmentTissueLimits : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }

    // An abutment of tooth 14 in its unit below the case root, interface 4.5 mm.
    TissueAbutment& abutment(int option)
    {
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
        m_root->addChild(restoration);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(unit);
        auto* part = new TissueAbutment(14);
        unit->addChild(part);
        // Percentage settings are taken of this diameter: 10% gives a blanching of 0.45 and 4%
        // gives a gap of 0.18.
        part->m_interface.interfaceDia = 4.5;
        part->m_preference.setMarginWidthOption(option);
        // The notes' preference begins as a copy of the order's but not accepted, so design notes
        // have no say until a test accepts them.
        part->m_notesPreference.assign(part->m_preference);
        part->m_notesPreference.setNotesAccepted(false);
        return *part;
    }
    static TissueAnswer limits(TissueAbutment& part)
    {
        TissueAnswer answer;
        // The result is kept beside the outputs because a false return can still follow a partial
        // write, which the table checks.
        answer.defined = part.computeTissuePressureLimits(&answer.maxBlanching, &answer.maxGap, &answer.ideal,
                                                          &answer.ezqr);
        return answer;
    }
    static KTV::AutomationCPP automationItem(const std::string& name, const std::string& value)
    {
        KTV::AutomationCPP item;
        item.setId(3);
        item.setName(name);
        item.setValue(value);
        return item;
    }

    // A new root has no inspection report, so an off-centred flag set for one row cannot affect
    // the next.
    void resetRoot() { m_root = std::make_unique<KTV::QuorvaneCaseComp>(brandel::CaseId(7), 0); }
    std::unique_ptr<KTV::QuorvaneCaseComp> m_root =
        std::make_unique<KTV::QuorvaneCaseComp>(brandel::CaseId(7), 0);
};

TEST_F(AbutmentTissueLimits, DerivesLimitsByTissueOption)
{
    struct Row
    {
        int option;
        const char* settingKey; // overridden before the call, or null
        const char* settingValue;
        const char* itemName; // an automation item, or null
        const char* itemValue;
        bool offCentred;
        TissueAnswer expected;
    };
    // A matching item replaces the built-in figures: the maximum blanching becomes the item plus
    // an allowance of 0.2, and the ideal is the item negated. Support with 0.3 gives 0.5 and -0.3;
    // contour with 0.8 gives 1.0 and -0.8, which is below the usual 1.2. An off-centred implant
    // adds 0.2 to contour's 1.2, making 1.4.
    const Row rows[] = {
        {2, nullptr, nullptr, nullptr, nullptr, false, {true, 0.4, 0.0, -0.1, false}},
        {1, nullptr, nullptr, nullptr, nullptr, false, {true, 1.2, 0.0, -1.0, false}},
        {1, nullptr, nullptr, nullptr, nullptr, true, {true, 1.4, 0.0, -1.0, false}},
        // The off-centred allowance belongs to the contour option only.
        {2, nullptr, nullptr, nullptr, nullptr, true, {true, 0.4, 0.0, -0.1, false}},
        {3, nullptr, nullptr, nullptr, nullptr, false, {true, -0.05, 0.2, 0.05, false}},
        {2, nullptr, nullptr, "Ideal tissue pressure, support", "0.3", false, {true, 0.5, 0.0, -0.3, true}},
        // Names compare without regard to case.
        {1, nullptr, nullptr, "ideal TISSUE pressure, contour", "0.8", false, {true, 1.0, 0.0, -0.8, true}},
        // An item of the other category is not this option's.
        {1, nullptr, nullptr, "Ideal tissue pressure, support", "0.3", false, {true, 1.2, 0.0, -1.0, false}},
        {2, "support_tissue.MaxBlanching", "10%", nullptr, nullptr, false, {true, 0.45, 0.0, -0.1, false}},
        {3, "no_tissue_displacement.MaxGap", "4%", nullptr, nullptr, false, {true, -0.05, 0.18, 0.05, false}},
        // An empty gap text leaves the gap and the ideal as they were, after the blanching is written.
        {2, "support_tissue.MaxGap", "", nullptr, nullptr, false, {false, 0.4, -99.0, -99.0, false}},
        {2, "support_tissue.MaxBlanching", "", nullptr, nullptr, false, {false, -99.0, -99.0, -99.0, false}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.option) + " " + (row.settingKey ? row.settingKey : "") + " " +
                     (row.itemName ? row.itemName : "") + (row.offCentred ? " off-centred" : ""));
        // Without the reset, overrides would leak between rows: one row sets
        // support_tissue.MaxBlanching to 10%, yet the later row with the empty gap expects the
        // built-in 0.4 and not 0.45.
        KTV::Session::reset();
        resetRoot();
        if (row.settingKey)
        {
            ASSERT_EQ(KTV::Config::overrideItem("Constants", row.settingKey, row.settingValue), 0);
        }
        TissueAbutment& part = abutment(row.option);
        if (row.itemName)
            part.m_automationItems.push_back(automationItem(row.itemName, row.itemValue));
        // Nothing hands the report to the abutment; it is only added under the same root, so the
        // limits have to find the flag for tooth 14 through the tree.
        if (row.offCentred)
        {
            auto* report = new KTV::InspectionReportComp("InspectionReport", brandel::CaseId(7), 0);
            m_root->addChild(report);
            report->getPreInspector().getEntry(14).offCenteredImplantPosition = true;
        }
        const TissueAnswer answer = limits(part);
        EXPECT_EQ(answer.defined, row.expected.defined);
        EXPECT_NEAR(answer.maxBlanching, row.expected.maxBlanching, 1e-9);
        EXPECT_NEAR(answer.maxGap, row.expected.maxGap, 1e-9);
        EXPECT_NEAR(answer.ideal, row.expected.ideal, 1e-9);
        EXPECT_EQ(answer.ezqr, row.expected.ezqr);
    }
}

TEST_F(AbutmentTissueLimits, LogsTheEzqrOverrideAndTheOffCentredAllowance)
{
    TissueAbutment& part = abutment(1);
    part.m_automationItems.push_back(automationItem("Ideal tissue pressure, contour", "0.3"));
    auto* report = new KTV::InspectionReportComp("InspectionReport", brandel::CaseId(7), 0);
    m_root->addChild(report);
    report->getPreInspector().getEntry(14).offCenteredImplantPosition = true;
    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    const TissueAnswer answer = limits(part);
    // Both adjustments add up: 0.3 from the item, 0.2 of EZQR allowance and 0.2 for the
    // off-centred position.
    EXPECT_NEAR(answer.maxBlanching, 0.7, 1e-9);
    const std::vector<std::string> info = log.messagesAt("INFO");
    ASSERT_EQ(info.size(), 2u);
    // Searching with rfind at position 0 matches only the start of the line. The indexes also fix
    // the order: the EZQR override is logged before the off-centred allowance.
    EXPECT_EQ(info[0].rfind("EZQR tissue pressure: Ideal: 0.3, Allowed: ", 0), 0u) << info[0];
    EXPECT_NE(info[0].find(", Max: "), std::string::npos);
    EXPECT_EQ(
        info[1].rfind("applying blanching allowance for off-centered implant position by the amount of ", 0),
        0u);
}

TEST_F(AbutmentTissueLimits, DesignNoteTissuePressureWinsOverTheAutomationItem)
{
    TissueAbutment& part = abutment(2);
    part.m_automationItems.push_back(automationItem("Ideal tissue pressure, support", "0.3"));
    part.m_notesPreference.setNotesAccepted(true);
    part.m_notesPreference.setTissuePush(0.25);
    const TissueAnswer noted = limits(part);
    // The note's 0.25 keeps its sign, whereas the item's 0.3 would come out as -0.3, so the result
    // shows which source was used.
    EXPECT_NEAR(noted.ideal, 0.25, 1e-12);
    EXPECT_EQ(noted.maxGap, 0.0);
    EXPECT_TRUE(noted.ezqr);

    // Design notes switched off: the automation item decides again.
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", "no"), 0);
    // The note is still accepted at this point; the workflow setting alone takes it out of play.
    EXPECT_NEAR(limits(part).ideal, -0.3, 1e-12);
}

TEST_F(AbutmentTissueLimits, DesignNoteOptionDecidesTheIdealRule)
{
    // The order asks for support tissue, the valid note for no displacement: limits come from the
    // order's keys, the ideal from the note's rule.
    TissueAbutment& part = abutment(2);
    part.m_notesPreference.setMarginWidthOption(3);
    part.m_notesPreference.setNotesAccepted(true);
    const TissueAnswer answer = limits(part);
    EXPECT_NEAR(answer.maxBlanching, 0.4, 1e-12);
    // Support tissue normally has a gap of 0.0 and no displacement one of 0.2. The result is
    // neither: it equals the note's ideal of 0.05.
    EXPECT_NEAR(answer.maxGap, 0.05, 1e-12);
    EXPECT_NEAR(answer.ideal, 0.05, 1e-12);
}

TEST_F(AbutmentTissueLimits, MissingLimitKeysThrowNamingTheKey)
{
    // Full anatomical dimensions have no built-in limits.
    TissueAbutment& full = abutment(0);
    TissueAnswer answer;
    try
    {
        full.computeTissuePressureLimits(&answer.maxBlanching, &answer.maxGap, &answer.ideal, &answer.ezqr);
        FAIL() << "no error";
    }
    catch (const KTV::ConfigItemNotFound& e)
    {
        // The message must hold the whole key, since the limit's name without the option's prefix
        // would not tell which setting is absent.
        EXPECT_NE(std::string(e.what()).find("full_anatomical_dimensions.MaxBlanching"), std::string::npos);
    }
    // No displacement has no EZQR allowance, so its item cannot be read.
    resetRoot();
    TissueAbutment& none = abutment(3);
    // The name ends after the comma because this option has no category word. The item still
    // matches, and looking up its allowance is what throws.
    none.m_automationItems.push_back(automationItem("Ideal tissue pressure, ", "0.3"));
    EXPECT_THROW(limits(none), KTV::ConfigItemNotFound);
}

TEST_F(AbutmentTissueLimits, TextThatIsNoNumberReadsAsZeroWithOneError)
{
    ASSERT_EQ(KTV::Config::overrideItem("Constants", "support_tissue.MaxBlanching", "lots"), 0);
    TissueAbutment& part = abutment(2);
    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    const TissueAnswer answer = limits(part);
    // Unreadable text differs from empty text: "lots" counts as 0.0 and the limits stay defined,
    // while the empty settings in the table above make the call return false.
    EXPECT_TRUE(answer.defined);
    EXPECT_EQ(answer.maxBlanching, 0.0);
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("support_tissue.MaxBlanching"), std::string::npos);
    EXPECT_NE(errors[0].find("lots"), std::string::npos);
}

TEST(StringEx, ContainsBeforeAndLowerCase)
{
    KTV::stringex text;
    text.assign("Ideal Tissue 10%");
    EXPECT_TRUE(text.contains("%", true));
    // The second argument asks for a case-sensitive search, so "tissue" misses "Tissue" here and
    // is found once it is false.
    EXPECT_FALSE(text.contains("tissue", true));
    EXPECT_TRUE(text.contains("tissue", false));
    EXPECT_TRUE(text.contains("IDEAL", false));
    EXPECT_FALSE(text.contains("pressure", false));
    EXPECT_EQ(std::string(text.before("%")), "Ideal Tissue 10");
    // An empty result has two causes, a match at the very start or no match at all, as with "#"
    // below. A caller that needs to tell them apart has to ask contains() first.
    EXPECT_EQ(std::string(text.before("Ideal")), "");
    EXPECT_EQ(std::string(text.before("#")), "");
    EXPECT_EQ(std::string(text.toLower()), "ideal tissue 10%");
    // toLower() changes the object itself as well as returning the text, so the original capitals
    // are gone afterwards.
    EXPECT_EQ(std::string(text), "ideal tissue 10%");
}

} // namespace
