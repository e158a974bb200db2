/*
 * Checks how an abutment combines inspection criteria with design notes into the limits it reports
 * for clearance, shoulder width and taper, and when a design-note preference replaces the order's.
 * Noted gives each abutment its own small criteria table; a test adds named automation items or
 * fills the notes preference, queries the abutment and compares the ideal, minimum and maximum.
 * The material answers and the UseDesignNotes setting are held outside the abutment, so tests that
 * need them set them first and put them back afterwards.
 */
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/material/DetermineMaterial.h"
#include "design/notes/DesignNoteInfo.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kLimitsCase = 5120;

KTV::InspectionCriterion row(int item, double ideal, double below, double above)
{
    KTV::InspectionCriterion criterion;
    criterion.item = item;
    criterion.toothType = "Default";
    criterion.applyCond = "Default";
    criterion.lowerBoundF1 = 0.0;
    criterion.upperBoundF1 = 100.0;
    criterion.lowerBoundI1 = 0;
    criterion.upperBoundI1 = 100;
    criterion.lowerTol = below;
    criterion.upperTol = above;
    criterion.idealValue = ideal;
    return criterion;
}

// Incisal limit 16 and target 19, occlusal limit 14 and target 15, taper 22.
KTV::InspectionCriteria criteriaTable()
{
    KTV::InspectionCriteria table;
    table.addCriterion(row(16, 1.0, 0.3, 0.4));
    table.addCriterion(row(19, 1.0, 0.1, 0.1));
    table.addCriterion(row(14, 1.4, 0.2, 0.2));
    table.addCriterion(row(15, 1.6, 0.1, 0.1));
    table.addCriterion(row(22, 8.0, 2.0, 3.0));
    return table;
}

KTV::AutomationCPP item(const std::string& name, const std::string& value)
{
    // The value is stored as text and turned into a number only when a limit is asked for. Items
    // are found by name, so they can all share the id 1.
    KTV::AutomationCPP automation;
    automation.setId(1);
    automation.setName(name);
    automation.setValue(value);
    return automation;
}

// An abutment kind with its design-note state reachable.
template <class Kind> class Noted : public Kind
{
public:
    explicit Noted(int tooth) : Kind(std::string("Abutment"), brandel::CaseId(kLimitsCase), tooth, false)
    {
        // The member table is already filled here, because members are initialised before the
        // constructor body runs. The abutment keeps a plain pointer to it, which is good for as
        // long as this object stays in place.
        this->m_inspectionCriteria = &criteria;
    }
    std::vector<KTV::AutomationCPP>& automation() { return this->m_automationItems; }
    KTV::Preference& order() { return this->m_preference; }
    KTV::Preference& notes() { return this->m_notesPreference; }
    KTV::AbutmentParameters& params() { return this->m_params; }
    KTV::InspectionCriteria criteria = criteriaTable();
};
using NotedTitanium = Noted<KTV::TitaniumAbutmentComp>;

// One answer of a clearance query. A flag tells that a design note named the value itself: an
// ideal worked out from a noted minimum and maximum still has idealGiven false.
struct Limits
{
    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    bool idealGiven = false, minimumGiven = false, maximumGiven = false;
};

enum class Query
{
    IncisalLimits,
    IncisalTargets,
    OcclusalLimits,
    OcclusalTargets,
    OcclusalReduction
};

// Brings the five queries to one shape so that a table of rows can drive them. The limits and
// reduction queries take a leading number, passed as 0.0 here, which the targets queries do not
// have.
Limits ask(NotedTitanium& abutment, Query query)
{
    Limits l;
    switch (query)
    {
    case Query::IncisalLimits:
        abutment.getIncisalClearanceLimits(0.0, l.ideal, l.minimum, l.maximum, l.idealGiven, l.minimumGiven,
                                           l.maximumGiven);
        break;
    case Query::IncisalTargets:
        abutment.getIncisalClearanceTargets(l.ideal, l.minimum, l.maximum, l.idealGiven, l.minimumGiven,
                                            l.maximumGiven);
        break;
    case Query::OcclusalLimits:
        abutment.getOcclusalClearanceLimits(0.0, l.ideal, l.minimum, l.maximum, l.idealGiven, l.minimumGiven,
                                            l.maximumGiven);
        break;
    case Query::OcclusalTargets:
        abutment.getOcclusalClearanceTargets(l.ideal, l.minimum, l.maximum, l.idealGiven, l.minimumGiven,
                                             l.maximumGiven);
        break;
    case Query::OcclusalReduction:
        abutment.getOcclusalReductionLimits(0.0, l.ideal, l.minimum, l.maximum, l.idealGiven, l.minimumGiven,
                                            l.maximumGiven);
        break;
    }
    return l;
}

// The criterion is the starting point and notes override it, subject to a floor. For incisal
// limits on tooth 8 a noted ideal of 0.5 is raised to 0.65, with a minimum of 0.6 and a maximum of
// 1.45. That maximum is 0.8 above the ideal, not the table's 0.4, so a noted ideal does not simply
// carry the criterion's tolerances along.
TEST(AbutmentClearanceLimits, CriterionAndDesignNoteAreReconciledWithTheFloorAndSpans)
{
    // With targets, a minimum of 0.8 and a maximum of 1.6 centre the ideal at 1.2. A maximum of
    // 0.9 alone pulls the ideal down to 0.8 and the minimum to 0.7.
    const struct
    {
        const char* what;
        // The query decides whether the floor holds. A noted occlusal minimum of 1.0 becomes 1.4
        // for the targets but stays 1.0 for the reduction.
        Query query;
        // Incisal notes are ignored on lower tooth 24, which keeps the criterion's 1.0, 0.7 and
        // 1.4, while occlusal notes count on tooth 8 as well as on tooth 30.
        int tooth;
        // Pairs of item name and value text; an empty list leaves the criterion alone. Text such
        // as "abc" still counts as a given value: it reads as 0 and is then raised to the floor.
        std::vector<std::pair<std::string, std::string>> notes;
        // The last reduction row shows that its values are replaced one by one. The ideal moves to
        // 1.65, yet the minimum stays at 1.5, which is the criterion's 1.6 - 0.1 and not 1.65 -
        // 0.1.
        Limits want;
    } rows[] = {
        {"ideal raised to the floor",
         Query::IncisalLimits,
         8,
         {{"Ideal incisal clearance", "0.5"}},
         {0.65, 0.6, 1.45, true, false, false}},
        {"lower tooth ignores incisal notes",
         Query::IncisalLimits,
         24,
         {{"Ideal incisal clearance", "0.5"}},
         {1.0, 0.7, 1.4, false, false, false}},
        {"name without regard to case",
         Query::IncisalLimits,
         8,
         {{"IDEAL INCISAL clearance", "0.5"}},
         {0.65, 0.6, 1.45, true, false, false}},
        {"text that is no number reads 0",
         Query::IncisalLimits,
         8,
         {{"Ideal incisal clearance", "abc"}},
         {0.65, 0.6, 1.45, true, false, false}},
        {"minimum alone lifts the ideal",
         Query::OcclusalLimits,
         30,
         {{"Min occlusal clearance posteriors", "1.5"}},
         {1.75, 1.5, 2.15, false, true, false}},
        {"both bounds centre the ideal",
         Query::IncisalTargets,
         7,
         {{"Min incisal clearance", "0.8"}, {"Max incisal clearance", "1.6"}},
         {1.2, 0.8, 1.6, false, true, true}},
        {"maximum alone lowers ideal and minimum",
         Query::IncisalTargets,
         7,
         {{"Max incisal clearance", "0.9"}},
         {0.8, 0.7, 0.9, false, false, true}},
        {"nothing given keeps the criterion above the floor",
         Query::OcclusalTargets,
         30,
         {},
         {1.6, 1.5, 1.7, false, false, false}},
        {"occlusal notes hold for every tooth",
         Query::OcclusalTargets,
         8,
         {{"Ideal occlusal clearance posteriors", "2.0"}},
         {2.0, 1.9, 2.1, true, false, false}},
        {"a minimum below the targets' floor is raised to it",
         Query::OcclusalTargets,
         30,
         {{"Min occlusal clearance posteriors", "1.0"}},
         {1.6, 1.4, 1.7, false, true, false}},
        // The inspection's reduction: the criterion, each value the note gives in its place, no floor.
        {"reduction: the criterion's ideal and tolerances",
         Query::OcclusalReduction,
         30,
         {},
         {1.6, 1.5, 1.7, false, false, false}},
        {"reduction: a minimum below the targets' floor stands",
         Query::OcclusalReduction,
         30,
         {{"Min occlusal clearance posteriors", "1.0"}},
         {1.6, 1.0, 1.7, false, true, false}},
        {"reduction: the notes replace only what they name",
         Query::OcclusalReduction,
         8,
         {{"Ideal occlusal clearance posteriors", "1.65"}, {"Max occlusal clearance posteriors", "3.0"}},
         {1.65, 1.5, 3.0, true, false, true}},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.what);
        // A new abutment for each row, because the items are appended and would otherwise pile up
        // from row to row.
        NotedTitanium abutment(r.tooth);
        for (const auto& note : r.notes)
            abutment.automation().push_back(item(note.first, note.second));
        const Limits l = ask(abutment, r.query);
        EXPECT_NEAR(l.ideal, r.want.ideal, 1e-9);
        EXPECT_NEAR(l.minimum, r.want.minimum, 1e-9);
        EXPECT_NEAR(l.maximum, r.want.maximum, 1e-9);
        EXPECT_EQ(l.idealGiven, r.want.idealGiven);
        EXPECT_EQ(l.minimumGiven, r.want.minimumGiven);
        EXPECT_EQ(l.maximumGiven, r.want.maximumGiven);
    }
}

// Here the clearance comes from the notes preference instead of a named item. It counts only with
// the setting on and the notes accepted; otherwise the ideal stays at the criterion's 1.6.
TEST(AbutmentClearanceLimits, ValidDesignNoteClearanceSetsTheOcclusalIdealOnlyWithDesignNotesOn)
{
    for (const bool notesOn : {true, false})
    {
        SCOPED_TRACE(notesOn);
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", notesOn ? "yes" : "no"), 0);
        NotedTitanium abutment(30);
        abutment.notes().setNotesAccepted(true);
        abutment.notes().setOcclusalClearance(2.0);
        const Limits l = ask(abutment, Query::OcclusalTargets);
        EXPECT_NEAR(l.ideal, notesOn ? 2.0 : 1.6, 1e-12);
        EXPECT_EQ(l.idealGiven, notesOn);
        // The incisal queries never read the preference.
        EXPECT_NEAR(ask(abutment, Query::IncisalTargets).ideal, 1.0, 1e-12);
        // Nor does the inspection's occlusal reduction.
        EXPECT_NEAR(ask(abutment, Query::OcclusalReduction).ideal, 1.6, 1e-12);
        // Withdrawing the acceptance on the same abutment brings back 1.6, so the preference is
        // consulted at each query and not remembered from the first.
        abutment.notes().setNotesAccepted(false);
        EXPECT_NEAR(ask(abutment, Query::OcclusalTargets).ideal, 1.6, 1e-12);
    }
    // The last round leaves the setting at "no", so it is switched on again for the tests that
    // follow.
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", "yes"), 0);
}

// Input and output of the shoulder query in one record. The facial triple spreads by its own half
// span; the lingual and mesial-distal triples share the other.
struct Shoulders
{
    double value[3][3]; // facial, lingual, mesial-distal: ideal, minimum, maximum
    bool given[3][3];
    // Both half spans go in as defaults and come back changed when the notes fix two of the three
    // values, since the distance between those two then replaces them.
    double facialHalfSpan;
    double sharedHalfSpan;
};

// Copies the starting values, because the query overwrites its arguments and the blocks of a test
// reuse the same start array. The long argument list runs triple by triple, each with three values
// and then its three flags, and ends with the two half spans.
template <class A> Shoulders shoulders(A& abutment, double start[3][3], double hf, double hg)
{
    // Value-initialised, so that the flags are false before the query runs.
    Shoulders s{};
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 3; ++v)
            s.value[t][v] = start[t][v];
    s.facialHalfSpan = hf;
    s.sharedHalfSpan = hg;
    auto& f = s.value[0];
    auto& l = s.value[1];
    auto& m = s.value[2];
    abutment.getShoulderWidthLimits(f[0], f[1], f[2], s.given[0][0], s.given[0][1], s.given[0][2], l[0], l[1],
                                    l[2], s.given[1][0], s.given[1][1], s.given[1][2], m[0], m[1], m[2],
                                    s.given[2][0], s.given[2][1], s.given[2][2], s.facialHalfSpan,
                                    s.sharedHalfSpan);
    return s;
}

// Compares one triple; the trace adds its index, 0 to 2, to a failure message.
void expectTriple(const Shoulders& s, int triple, double ideal, double minimum, double maximum)
{
    SCOPED_TRACE(triple);
    EXPECT_NEAR(s.value[triple][0], ideal, 1e-9);
    EXPECT_NEAR(s.value[triple][1], minimum, 1e-9);
    EXPECT_NEAR(s.value[triple][2], maximum, 1e-9);
}

TEST(AbutmentShoulderLimits, MaterialSuffixedMaximumAloneDerivesMinimaAndIdeals)
{
    KTV::DetermineMaterial::clearAnswers();
    // The stored answers decide which name suffix is looked for: tooth 14 is zirconia, and tooth 3
    // is stored as not zirconia, so it takes the titanium names.
    KTV::DetermineMaterial::storeAnswer(kLimitsCase, 14, KTV::DetermineMaterial::Zirconia, true);
    KTV::DetermineMaterial::storeAnswer(kLimitsCase, 3, KTV::DetermineMaterial::Zirconia, false);
    // The facial triple starts apart from the other two, yet all three must end up equal below,
    // because the noted maximum replaces every starting value.
    double start[3][3] = {{1.0, 0.8, 1.2}, {0.8, 0.7, 0.9}, {0.8, 0.7, 0.9}};

    Noted<KTV::ZirconiaAbutmentComp> zirconia(14);
    zirconia.automation().push_back(item("Max shoulder width, Zi", "0.6"));
    const Shoulders z = shoulders(zirconia, start, 0.1, 0.1);
    // From the maximum 0.6 and the half span 0.1 the ideal is 0.6 - 0.1 = 0.5 and the minimum 0.5
    // - 0.1 = 0.4. Only the maximum is flagged as given, since the other two are derived.
    expectTriple(z, 0, 0.5, 0.4, 0.6);
    expectTriple(z, 1, 0.5, 0.4, 0.6);
    expectTriple(z, 2, 0.5, 0.4, 0.6);
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_FALSE(z.given[t][0]);
        EXPECT_FALSE(z.given[t][1]);
        EXPECT_TRUE(z.given[t][2]);
    }

    // A titanium tooth looks for ", Ti" and the plain name only: the values stay as passed.
    NotedTitanium titanium(3);
    titanium.automation().push_back(item("Max shoulder width, Zi", "0.6"));
    const Shoulders t = shoulders(titanium, start, 0.1, 0.1);
    expectTriple(t, 0, 1.0, 0.8, 1.2);
    expectTriple(t, 1, 0.8, 0.7, 0.9);
    KTV::DetermineMaterial::clearAnswers();
}

// Each block notes a different pair of values on a fresh abutment and starts from the same 1.0,
// 0.8 and 1.5, so a value that still equals the start was not touched.
TEST(AbutmentShoulderLimits, IdealsSpreadByTheHalfSpansAndLateralReductionLowersThem)
{
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(kLimitsCase, 3, KTV::DetermineMaterial::Zirconia, false);
    double start[3][3] = {{1.0, 0.8, 1.5}, {1.0, 0.8, 1.5}, {1.0, 0.8, 1.5}};
    {
        SCOPED_TRACE("general ideal");
        NotedTitanium abutment(3);
        abutment.automation().push_back(item("Ideal shoulder width", "0.7"));
        // The ideal 0.7 spreads by 0.2 on the facial side, giving 0.5 to 0.9, and by 0.15 on the
        // others, giving 0.55 to 0.85.
        const Shoulders s = shoulders(abutment, start, 0.2, 0.15);
        expectTriple(s, 0, 0.7, 0.5, 0.9);
        expectTriple(s, 1, 0.7, 0.55, 0.85);
        expectTriple(s, 2, 0.7, 0.55, 0.85);
    }
    {
        SCOPED_TRACE("ideal and minimum measure the half spans");
        NotedTitanium abutment(3);
        abutment.automation().push_back(item("Ideal shoulder width", "0.7"));
        abutment.automation().push_back(item("Min shoulder width", "0.45"));
        // The noted pair beats the half span that is passed in: 0.7 - 0.45 = 0.25 replaces 0.1,
        // which puts the maximum at 0.95.
        const Shoulders s = shoulders(abutment, start, 0.1, 0.1);
        expectTriple(s, 0, 0.7, 0.45, 0.95);
        expectTriple(s, 1, 0.7, 0.45, 0.95);
        expectTriple(s, 2, 0.7, 0.45, 0.95);
        EXPECT_NEAR(s.facialHalfSpan, 0.25, 1e-12);
        EXPECT_NEAR(s.sharedHalfSpan, 0.25, 1e-12);
    }
    {
        SCOPED_TRACE("ideal and maximum measure the half spans");
        NotedTitanium abutment(3);
        abutment.automation().push_back(item("Ideal shoulder width", "0.7"));
        abutment.automation().push_back(item("Max shoulder width", "0.8"));
        // The same from the other side: 0.8 - 0.7 = 0.1 replaces 0.3, so the minimum becomes 0.6.
        const Shoulders s = shoulders(abutment, start, 0.3, 0.3);
        expectTriple(s, 0, 0.7, 0.6, 0.8);
        expectTriple(s, 2, 0.7, 0.6, 0.8);
        EXPECT_NEAR(s.sharedHalfSpan, 0.1, 1e-12);
    }
    {
        SCOPED_TRACE("facial bounds");
        NotedTitanium abutment(3);
        // One name carries the material suffix and the other does not; both are found and work as
        // a pair.
        abutment.automation().push_back(item("Min facial shoulder width, Ti", "0.6"));
        abutment.automation().push_back(item("Max facial shoulder width", "1.0"));
        const Shoulders s = shoulders(abutment, start, 0.3, 0.1);
        // The ideal is the middle of 0.6 and 1.0, and the facial half span becomes 0.2. The
        // lingual triple keeps its starting values, because facial names reach only the facial
        // triple.
        expectTriple(s, 0, 0.8, 0.6, 1.0);
        EXPECT_NEAR(s.facialHalfSpan, 0.2, 1e-12);
        expectTriple(s, 1, 1.0, 0.8, 1.5);
    }
    {
        SCOPED_TRACE("reduction without a given ideal");
        NotedTitanium abutment(3);
        abutment.automation().push_back(item("Reduce ideal lateral clearance", "0.5"));
        // The ideal goes from 1.0 to 0.65 and the maximum from 1.5 to 1.15, both down by 0.35,
        // while the minimum stays as passed. The result is the same for all three triples although
        // their half spans differ.
        const Shoulders s = shoulders(abutment, start, 0.2, 0.1);
        for (int t = 0; t < 3; ++t)
            expectTriple(s, t, 0.65, 0.8, 1.15);
    }
    {
        SCOPED_TRACE("reduction with a given ideal floors at 0.2");
        NotedTitanium abutment(3);
        abutment.automation().push_back(item("Ideal shoulder width", "0.4"));
        abutment.automation().push_back(item("Reduce ideal lateral clearance", "1.0"));
        // The noted ideal spreads first: 0.4 gives a maximum of 0.6 on the facial side and 0.5 on
        // the others. The reduction then takes 0.4 off each of these maxima, while the ideal
        // itself stops at 0.2.
        const Shoulders s = shoulders(abutment, start, 0.2, 0.1);
        EXPECT_NEAR(s.value[0][0], 0.2, 1e-12);
        EXPECT_NEAR(s.value[0][2], 0.6 - 0.4, 1e-12);
        EXPECT_NEAR(s.value[1][2], 0.5 - 0.4, 1e-12);
    }
    KTV::DetermineMaterial::clearAnswers();
}

// The return value tells whether a note supplied the angle. Unlike the clearance queries, the
// other two outputs are distances from the angle and not bounds: 8 with 2 and 3 from the
// criterion, then 6 with 0.1 on both sides from the note.
TEST(AbutmentTaperLimits, DesignNoteAngleReplacesTheCriterionWithTightTolerances)
{
    NotedTitanium abutment(30);
    double value = 0.0, below = 0.0, above = 0.0;
    EXPECT_FALSE(abutment.getAllowedTaperAngle(value, below, above));
    EXPECT_DOUBLE_EQ(value, 8.0);
    EXPECT_DOUBLE_EQ(below, 2.0);
    EXPECT_DOUBLE_EQ(above, 3.0);
    abutment.automation().push_back(item("Allowed taper angle", "6"));
    EXPECT_TRUE(abutment.getAllowedTaperAngle(value, below, above));
    EXPECT_DOUBLE_EQ(value, 6.0);
    EXPECT_DOUBLE_EQ(below, 0.1);
    EXPECT_DOUBLE_EQ(above, 0.1);
}

TEST(AbutmentDesignPreference, DesignNotePreferenceOnlyWhenSwitchedOnAndValid)
{
    NotedTitanium abutment(30);
    // The order and the notes carry different options, so the result shows which preference was
    // used.
    abutment.order().setMarginWidthOption(1);
    abutment.notes().setMarginWidthOption(3);
    const struct
    {
        const char* setting;
        bool valid;
        int want;
    } rows[] = {{"yes", true, 3}, {"yes", false, 1}, {"no", true, 1}, {"no", false, 1}};
    // getPreference and getMarginWidthOption must choose the same source: the notes' 3 in the one
    // row with the setting on and the notes accepted, the order's 1 in the other three.
    for (const auto& r : rows)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", r.setting), 0);
        abutment.notes().setNotesAccepted(r.valid);
        KTV::Preference preference;
        abutment.getPreference(preference);
        EXPECT_EQ(preference.getMarginWidthOption(), r.want) << r.setting << r.valid;
        EXPECT_EQ(abutment.getMarginWidthOption(), r.want) << r.setting << r.valid;
    }
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "UseDesignNotes", "yes"), 0);
}

TEST(AbutmentDesignPreference, DesignNoteIsCheckedAgainstTheOrderAndLogged)
{
    KTV::DesignNoteInfo clearance;
    // Sets no tooth number, and the first row shows that such a note is accepted for tooth 30.
    clearance.designContent = true;
    clearance.hasOccClearance = true;
    clearance.OccClearanceVal = 1.5;
    // Differs from the plain note only in option5. That conflicts with an order whose margin width
    // option is 0 but is valid when the order has 1.
    KTV::DesignNoteInfo widthOption = clearance;
    widthOption.option5 = true;
    KTV::DesignNoteInfo otherTooth = clearance;
    // The only fault in this note is the tooth: it names 12 and is applied to 30.
    otherTooth.toothNumber = 12;
    const struct
    {
        const char* what;
        // A null pointer stands for a tooth without a note, which counts as accepted and is logged
        // at INFO.
        const KTV::DesignNoteInfo* note;
        int orderOption;
        bool valid;
        const char* level;
        std::string text;
    } rows[] = {
        {"valid", &clearance, 0, true, "INFO", "Tooth 30 has valid design note."},
        {"conflict", &widthOption, 0, false, "WARN",
         "Tooth 30 has conflict between design note and original order."},
        {"option kept on another order", &widthOption, 1, true, "INFO", "Tooth 30 has valid design note."},
        {"invalid", &otherTooth, 0, false, "WARN", "Tooth 30 has invalid design note."},
        {"none", nullptr, 0, true, "INFO", "Tooth 30 does not have design note."},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.what);
        NotedTitanium abutment(30);
        abutment.order().setMarginWidthOption(r.orderOption);
        // Starts as not accepted, so an accepted state in the valid rows must come from
        // applyDesignNote.
        abutment.notes().setNotesAccepted(false);
        KTV::test::LogCapture log("morvane.zpr.components.titaniumabutmentcomp");
        abutment.applyDesignNote(r.note, 30);
        EXPECT_EQ(abutment.notes().getNotesAccepted(), r.valid);
        const std::vector<std::string> lines = log.messagesAt(r.level);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), r.text);
        if (r.note == &otherTooth)
        {
            // The wrong tooth logs a second warning with the reasons. The count is asserted first
            // because the next checks read lines[1].
            ASSERT_EQ(lines.size(), 2u);
            // rfind with a start position of 0 can match only at the beginning, so this tests the
            // prefix.
            EXPECT_EQ(lines[1].rfind("Validation errors: ", 0), 0u) << lines[1];
            EXPECT_NE(lines[1].find("Wrong tooth number"), std::string::npos) << lines[1];
        }
        if (r.note == &clearance)
        {
            // A valid note's clearance is carried into the notes preference, the place the
            // occlusal targets query reads it from.
            EXPECT_DOUBLE_EQ(abutment.notes().getOcclusalClearance(), 1.5);
        }
    }
}

// Both ways to the inspection result must throw the same error when the tool child was never
// added, as for this abutment built without the factory.
TEST(AbutmentInspection, ResultsNeedTheInspectionToolChild)
{
    NotedTitanium abutment(30);
    for (int call = 0; call < 2; ++call)
    {
        try
        {
            if (call == 0)
                abutment.getInspectionResult();
            else
                abutment.getInspectionResultRef();
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Internal error: InspectionToolComp does not exist");
        }
    }
}

// Both ends of the window count as inside: 1.5 and 2.0 pass. Each failing row has a single height
// outside, first the facial at 2.01, then the right at 2.01, then the lingual at 1.49, so one side
// is enough to fail the whole.
TEST(AbutmentInspection, VurnEmergenceHeightsMustLieInTheWindow)
{
    // The built-in window is [1.5, 2.0].
    const struct
    {
        double heights[4];
        bool want;
    } rows[] = {{{1.5, 1.7, 2.0, 1.9}, true},
                {{2.01, 1.7, 2.0, 1.9}, false},
                {{1.5, 1.7, 2.0, 2.01}, false},
                {{1.6, 1.49, 1.8, 1.8}, false}};
    NotedTitanium abutment(30);
    for (const auto& r : rows)
    {
        // One abutment serves all the rows, because the four setters overwrite everything the
        // previous row left.
        abutment.params().setEmergHeightFace(r.heights[0]);
        abutment.params().setEmergHeightLing(r.heights[1]);
        abutment.params().setEmergHeightLeft(r.heights[2]);
        abutment.params().setEmergHeightRight(r.heights[3]);
        EXPECT_EQ(abutment.isVurnEmergenceHeightInRange(), r.want) << r.heights[0] << " " << r.heights[3];
    }
}

} // namespace
