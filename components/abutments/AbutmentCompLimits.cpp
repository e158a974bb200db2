// The abutment's design preference, its design-note check and the limits that the inspection and the
// abutment rules ask for: clearances, shoulder widths and the allowed taper angle.

#include "components/abutments/AbutmentComp.h"

#include "components/abutments/ChildLookup_p.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/notes/DesignNoteChecks.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace KTV
{

namespace
{

// One limit: an ideal between a minimum and a maximum, each with whether a design note gave it.
struct Limit
{
    // The numbers may come from the criterion table or a caller's defaults; the flags below tell
    // which of them a note supplied.
    double ideal = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    bool idealGiven = false;
    bool minimumGiven = false;
    bool maximumGiven = false;
};

// The floor and the spans below and above the ideal of one clearance query (mm).
struct Margins
{
    double floor;
    double below;
    double above;
};

// The named design-note value as a number; false when the tooth has none.
bool automationNumber(const std::vector<AutomationCPP>& items, const std::string& name, double& value)
{
    // A negative id marks a missing item, and value then keeps what the caller put there. Text
    // without a leading number reads as 0 and still counts as found.
    const AutomationCPP item = AutomationCPP::findByName(items, name);
    if (item.getId() < 0)
        return false;
    value = std::strtod(item.getValue().c_str(), nullptr);
    return true;
}

// Sets the flag but does not clear it, so a default stays in value and is still recognisable as
// one.
void takeAutomation(const std::vector<AutomationCPP>& items, const std::string& name, double& value,
                    bool& given)
{
    if (automationNumber(items, name, value))
        given = true;
}

// Completes the limit from what is given and keeps the ideal 0.05 inside it.
void reconcile(Limit& l, const Margins& m)
{
    double& i = l.ideal;
    double& n = l.minimum;
    double& x = l.maximum;
    // A given ideal stands, apart from being raised to the floor, and the bounds follow it. With
    // margins 0.65, 0.25 and 0.8, an ideal of 1.0 alone gives 0.75 and 1.8.
    if (l.idealGiven)
    {
        i = std::max(i, m.floor);
        if (!l.minimumGiven)
            n = i - m.below;
        if (!l.maximumGiven)
            x = i + m.above;
        n = std::max(n, m.floor);
        // This gap is applied after the floor and so outranks it: an ideal raised to 0.65 leaves
        // the minimum at 0.60.
        n = std::min(n, i - 0.05);
        x = std::max(x, i + 0.05);
    }
    else if (l.minimumGiven || l.maximumGiven)
    {
        n = std::max(n, m.floor);
        if (l.minimumGiven && l.maximumGiven)
        {
            // Two given bounds replace the ideal by their middle: 1.0 and 1.6 give 1.3.
            i = (n + x) / 2.0;
        }
        else if (l.minimumGiven)
        {
            // The ideal moves just when the given minimum comes too close. With spans 0.25 and
            // 0.4, a minimum of 1.5 lifts an ideal of 1.5 to 1.75 and the maximum to at least
            // 2.15.
            if (n > i - m.below)
                i = n + m.below;
            x = std::max(x, i + m.above);
        }
        else
        {
            // The mirrored case: with the same spans a maximum of 1.5 pulls an ideal of 1.5 down
            // to 1.1 and the minimum to 0.85 or less, even when that is below the floor.
            if (i + m.above > x)
                i = x - m.above;
            if (n > i - m.below)
                n = i - m.below;
        }
        // In this branch the bounds come from the note, so the ideal is moved and not the bounds.
        // The test against the maximum comes last and has the final word.
        if (n > i - 0.05)
            i = n + 0.05;
        if (i + 0.05 > x)
            i = x - 0.05;
    }
    else
    {
        // With nothing from a note the criterion's values stand, except that the minimum may not
        // lie below the floor.
        n = std::max(n, m.floor);
    }
}

// The bound that the design note left open, from the other bound (known) and the ideal: with both
// given the half span h is their distance (when measure) and the open bound lies h beyond the ideal;
// with the known bound alone the ideal lies h and the open bound 2h from it; with the ideal alone both
// bounds lie h around it. direction is 1 when the open bound is the maximum, -1 for the minimum.
void completeBound(double& ideal, double& known, double& open, bool knownGiven, bool idealGiven, double& h,
                   double direction, bool measure)
{
    // For an open maximum, a minimum of 0.7 and an ideal of 1.0 measure h as 0.3 and give 1.3. For
    // an open minimum, direction -1 keeps h positive: maximum 1.4 and ideal 1.0 give h 0.4 and a
    // minimum of 0.6. With neither given, everything stays as it was.
    if (knownGiven && idealGiven)
    {
        if (measure)
            h = direction * (ideal - known);
        open = ideal + direction * h;
    }
    else if (knownGiven)
    {
        // A minimum of 0.7 with h at 0.4 gives an ideal of 1.1 and a maximum of 1.5.
        open = known + direction * 2.0 * h;
        ideal = known + direction * h;
    }
    else if (idealGiven)
    {
        open = ideal + direction * h;
        known = ideal - direction * h;
    }
}

void unpack(const Limit& l, double& ideal, double& minimum, double& maximum, bool& idealGiven,
            bool& minimumGiven, bool& maximumGiven)
{
    ideal = l.ideal;
    minimum = l.minimum;
    maximum = l.maximum;
    idealGiven = l.idealGiven;
    minimumGiven = l.minimumGiven;
    maximumGiven = l.maximumGiven;
}

} // namespace

// The note's preference counts when the workflow uses notes and the note was accepted; otherwise
// the order's own preference does. The emergence shape and the crown fit both read their
// preference through here.
void AbutmentComp::getPreference(Preference& preference) const
{
    if (Config::getBool("Workflow", "UseDesignNotes") && m_notesPreference.getNotesAccepted())
        preference.assign(m_notesPreference);
    else
        preference.assign(m_preference);
}

void AbutmentComp::applyDesignNote(const DesignNoteInfo* note, int tooth)
{
    // Starting from the order's preference gives every field that the note does not change the
    // order's value.
    m_notesPreference.assign(m_preference);
    const std::string prefix = "Tooth " + std::to_string(tooth);
    if (!note)
    {
        m_logger->info(prefix + " does not have design note.");
        return;
    }
    // The qualifier is needed, since the plain name would find this member function. The call
    // works on m_notesPreference, whose accepted flag is read right after.
    const std::string errors = KTV::applyDesignNote(*note, m_notesPreference, tooth);
    const int noteOption = m_notesPreference.getMarginWidthOption();
    if (!m_notesPreference.getNotesAccepted())
    {
        m_logger->warn(prefix + " has invalid design note.");
        m_logger->warn("Validation errors: " + errors);
    }
    else if (m_preference.getMarginWidthOption() == 0 && noteOption != 0 &&
             noteOption != Preference::kMarginWidthOptionUnknown)
    {
        m_logger->warn(prefix + " has conflict between design note and original order.");
        // An order with option 0 against a note with another known option rejects the whole note,
        // so getPreference() falls back to the order for all fields, not just the margin width.
        m_notesPreference.setNotesAccepted(false);
    }
    else
    {
        m_logger->info(prefix + " has valid design note.");
    }
}

namespace
{

// A caller without its own criteria gets the shared table. That may be null as well, so the
// callers test the result.
const InspectionCriteria* criteriaOr(const InspectionCriteria* criteria)
{
    return criteria ? criteria : InspectionCriteria::instance();
}

// The design-note values of the ideal, the minimum and the maximum of the occlusal clearances and
// reductions (any tooth).
const char* const kOcclusalNames[3] = {"Ideal occlusal clearance posteriors",
                                       "Min occlusal clearance posteriors",
                                       "Max occlusal clearance posteriors"};

// The criterion of the item for the tooth, the design note's values over it, then the
// reconciliation. Items 16 and 19 are the incisal limit and target, 14 and 15 the occlusal ones.
Limit clearanceLimit(const InspectionCriteria* criteria, int item, int tooth, double x,
                     const std::vector<AutomationCPP>& items, const Preference* notes)
{
    static const char* const incisalNames[3] = {"Ideal incisal clearance", "Min incisal clearance",
                                                "Max incisal clearance"};
    const bool incisal = item == 16 || item == 19;
    const bool target = item == 19 || item == 15;
    // Targets use a narrow 0.1 on both sides of the ideal, limits a wider and uneven span.
    const Margins margins = incisal ? (target ? Margins{0.7, 0.1, 0.1} : Margins{0.65, 0.25, 0.8})
                                    : (target ? Margins{1.4, 0.1, 0.1} : Margins{1.3, 0.25, 0.4});
    Limit l;
    double below = 0.0, above = 0.0;
    if (const InspectionCriteria* table = criteriaOr(criteria))
        table->getCriterion(item, tooth, x, 0, below, above, l.ideal, "Default");
    // The criterion delivers distances from the ideal, which become absolute bounds here. Without
    // a table all three start at 0 and the reconciliation supplies the floor.
    l.minimum = l.ideal - below;
    l.maximum = l.ideal + above;
    // The incisal names are looked up for teeth 1 to 16, the occlusal ones for any tooth.
    if (!incisal || (tooth >= 1 && tooth <= 16))
    {
        const char* const* names = incisal ? incisalNames : kOcclusalNames;
        takeAutomation(items, names[0], l.ideal, l.idealGiven);
        takeAutomation(items, names[1], l.minimum, l.minimumGiven);
        takeAutomation(items, names[2], l.maximum, l.maximumGiven);
    }
    // The clearance of an accepted note outranks both the criterion and the automation value. It
    // is set before the reconciliation so that the bounds are arranged around it. The incisal
    // callers pass null and skip this step.
    if (!incisal && notes && Config::getBool("Workflow", "UseDesignNotes") && notes->getNotesAccepted() &&
        notes->getOcclusalClearance() > 1e-6)
    {
        l.ideal = notes->getOcclusalClearance();
        l.idealGiven = true;
    }
    reconcile(l, margins);
    return l;
}

// The first inspection tool child; throws without one.
InspectionToolComp* inspectionToolOf(const brandel::Component& abutment)
{
    if (auto* tool = detail::firstChildAnswering<InspectionToolComp>(abutment, TypeIds::InspectionToolComp))
        return tool;
    throw std::runtime_error("Internal error: InspectionToolComp does not exist");
}

} // namespace

// The limits depend on x. No note preference is passed, since it affects the occlusal items alone.
void AbutmentComp::getIncisalClearanceLimits(double x, double& ideal, double& minimum, double& maximum,
                                             bool& idealGiven, bool& minimumGiven, bool& maximumGiven)
{
    unpack(clearanceLimit(m_inspectionCriteria, 16, getToothNumber(), x, m_automationItems, nullptr), ideal,
           minimum, maximum, idealGiven, minimumGiven, maximumGiven);
}

// Same path as the limits, but with the target item and x fixed at 0.
void AbutmentComp::getIncisalClearanceTargets(double& ideal, double& minimum, double& maximum,
                                              bool& idealGiven, bool& minimumGiven, bool& maximumGiven)
{
    unpack(clearanceLimit(m_inspectionCriteria, 19, getToothNumber(), 0.0, m_automationItems, nullptr), ideal,
           minimum, maximum, idealGiven, minimumGiven, maximumGiven);
}

// Hands in the note's preference, so an accepted occlusal clearance can replace the ideal.
void AbutmentComp::getOcclusalClearanceLimits(double x, double& ideal, double& minimum, double& maximum,
                                              bool& idealGiven, bool& minimumGiven, bool& maximumGiven)
{
    unpack(
        clearanceLimit(m_inspectionCriteria, 14, getToothNumber(), x, m_automationItems, &m_notesPreference),
        ideal, minimum, maximum, idealGiven, minimumGiven, maximumGiven);
}

void AbutmentComp::getOcclusalClearanceTargets(double& ideal, double& minimum, double& maximum,
                                               bool& idealGiven, bool& minimumGiven, bool& maximumGiven)
{
    unpack(clearanceLimit(m_inspectionCriteria, 15, getToothNumber(), 0.0, m_automationItems,
                          &m_notesPreference),
           ideal, minimum, maximum, idealGiven, minimumGiven, maximumGiven);
}

// Reads the occlusal target item, but at the caller's x, and lets the automation values replace
// single numbers. Neither the note's preference nor reconcile() takes part, so the three numbers
// come back as found, without floor or enforced gap.
void AbutmentComp::getOcclusalReductionLimits(double x, double& ideal, double& minimum, double& maximum,
                                              bool& idealGiven, bool& minimumGiven, bool& maximumGiven)
{
    Limit l;
    double below = 0.0, above = 0.0;
    if (const InspectionCriteria* table = criteriaOr(m_inspectionCriteria))
        table->getCriterion(15, getToothNumber(), x, 0, below, above, l.ideal, "Default");
    l.minimum = l.ideal - below;
    l.maximum = l.ideal + above;
    takeAutomation(m_automationItems, kOcclusalNames[0], l.ideal, l.idealGiven);
    takeAutomation(m_automationItems, kOcclusalNames[1], l.minimum, l.minimumGiven);
    takeAutomation(m_automationItems, kOcclusalNames[2], l.maximum, l.maximumGiven);
    unpack(l, ideal, minimum, maximum, idealGiven, minimumGiven, maximumGiven);
}

// All arguments are read as well as written: numbers, flags and half spans coming in are the
// defaults for whatever the note leaves open. The note's values are taken first, then missing
// ideals and bounds are derived, the 0.05 gap is enforced and the lateral reduction comes last.
void AbutmentComp::getShoulderWidthLimits(
    double& facialIdeal, double& facialMinimum, double& facialMaximum, bool& facialIdealGiven,
    bool& facialMinimumGiven, bool& facialMaximumGiven, double& lingualIdeal, double& lingualMinimum,
    double& lingualMaximum, bool& lingualIdealGiven, bool& lingualMinimumGiven, bool& lingualMaximumGiven,
    double& mdIdeal, double& mdMinimum, double& mdMaximum, bool& mdIdealGiven, bool& mdMinimumGiven,
    bool& mdMaximumGiven, double& facialHalfSpan, double& sharedHalfSpan)
{
    Limit f{facialIdeal,      facialMinimum,      facialMaximum,
            facialIdealGiven, facialMinimumGiven, facialMaximumGiven};
    Limit l{lingualIdeal,      lingualMinimum,      lingualMaximum,
            lingualIdealGiven, lingualMinimumGiven, lingualMaximumGiven};
    Limit m{mdIdeal, mdMinimum, mdMaximum, mdIdealGiven, mdMinimumGiven, mdMaximumGiven};
    double& hf = facialHalfSpan;
    double& hg = sharedHalfSpan;
    const std::string suffix = isZirconia() ? ", Zi" : ", Ti";
    // A value named for the material wins over the plain one, so a zirconia abutment tries "Ideal
    // shoulder width, Zi" before "Ideal shoulder width".
    const auto lookup = [&](const std::string& name, double& value)
    {
        return automationNumber(m_automationItems, name + suffix, value) ||
               automationNumber(m_automationItems, name, value);
    };

    // Which values the design note gave, in general (all three triples) or for the facial side, in
    // the order they are looked up.
    bool idealGeneral = false, idealFacial = false, maxGeneral = false, minGeneral = false, maxFacial = false,
         minFacial = false;
    // Order matters: a facial entry follows the general one for the same value and overrides it on
    // the facial triple. A general maximum of 1.2 and a facial one of 0.9 leave 0.9 facially and
    // 1.2 on the other two.
    const struct
    {
        const char* name;
        double Limit::*value;
        bool Limit::*given;
        bool* found;
        int triples; // 3: all, 1: the facial one
    } sources[] = {{"Ideal shoulder width", &Limit::ideal, &Limit::idealGiven, &idealGeneral, 3},
                   {"Ideal facial shoulder width", &Limit::ideal, &Limit::idealGiven, &idealFacial, 1},
                   {"Max shoulder width", &Limit::maximum, &Limit::maximumGiven, &maxGeneral, 3},
                   {"Min shoulder width", &Limit::minimum, &Limit::minimumGiven, &minGeneral, 3},
                   {"Max facial shoulder width", &Limit::maximum, &Limit::maximumGiven, &maxFacial, 1},
                   {"Min facial shoulder width", &Limit::minimum, &Limit::minimumGiven, &minFacial, 1}};
    // The facial triple has to stay first, because an entry with a count of 1 reaches just the
    // first element.
    Limit* const triples[3] = {&f, &l, &m};
    double v = 0.0;
    for (const auto& source : sources)
    {
        if (!lookup(source.name, v))
            continue;
        for (int t = 0; t < source.triples; ++t)
        {
            triples[t]->*source.value = v;
            triples[t]->*source.given = true;
        }
        *source.found = true;
    }
    // A general value counts as given for the facial side too. These locals, not the flags passed
    // in, steer the derivation below.
    const bool facialMin = minGeneral || minFacial;
    const bool facialMax = maxGeneral || maxFacial;
    const bool facialIdealGivenNow = idealGeneral || idealFacial;

    // Without a given ideal it is derived from the bounds: 0.6 and 1.4 give 1.0 and set the half
    // span to 0.4. With a single bound the ideal lies one half span inside it.
    if (!facialIdealGivenNow)
    {
        if (facialMin && facialMax)
        {
            f.ideal = (f.minimum + f.maximum) / 2.0;
            hf = (f.maximum - f.minimum) / 2.0;
        }
        else if (facialMin)
            f.ideal = f.minimum + hf;
        else if (facialMax)
            f.ideal = f.maximum - hf;
    }
    // Same derivation for the lingual and mesial-distal triples, which listen to the general
    // entries alone and share one half span.
    if (!idealGeneral)
    {
        if (minGeneral && maxGeneral)
        {
            l.ideal = (l.minimum + l.maximum) / 2.0;
            m.ideal = (m.minimum + m.maximum) / 2.0;
            hg = (m.maximum - m.minimum) / 2.0;
        }
        else if (minGeneral)
        {
            l.ideal = l.minimum + hg;
            m.ideal = m.minimum + hg;
        }
        else if (maxGeneral)
        {
            l.ideal = l.maximum - hg;
            m.ideal = m.maximum - hg;
        }
    }
    // Runs after the ideals are settled, as the open bound is placed relative to the ideal or to
    // the other bound.
    if (!facialMax)
        completeBound(f.ideal, f.minimum, f.maximum, facialMin, facialIdealGivenNow, hf, 1.0, true);
    if (!facialMin)
        completeBound(f.ideal, f.maximum, f.minimum, facialMax, facialIdealGivenNow, hf, -1.0, true);
    // The mesial-distal triple sets the shared half span, the lingual one follows it.
    if (!maxGeneral)
    {
        // This call must precede the lingual one, because it may measure hg anew. A general ideal
        // of 1.0 with a minimum of 0.7 sets hg to 0.3, and both maxima become 1.3.
        completeBound(m.ideal, m.minimum, m.maximum, minGeneral, idealGeneral, hg, 1.0, true);
        completeBound(l.ideal, l.minimum, l.maximum, minGeneral, idealGeneral, hg, 1.0, false);
    }
    if (!minGeneral)
    {
        completeBound(m.ideal, m.maximum, m.minimum, maxGeneral, idealGeneral, hg, -1.0, true);
        completeBound(l.ideal, l.maximum, l.minimum, maxGeneral, idealGeneral, hg, -1.0, false);
    }
    // Here the ideal stands and the bounds give way, even given ones: an ideal of 1.0 with a
    // maximum of 0.9 ends with 1.05.
    for (Limit* t : {&f, &l, &m})
    {
        t->minimum = std::min(t->minimum, t->ideal - 0.05);
        t->maximum = std::max(t->maximum, t->ideal + 0.05);
    }
    if (lookup("Reduce ideal lateral clearance", v))
    {
        // A given ideal, general or facial, selects the milder reduction for all three triples.
        // With v at 0.5, an ideal of 1.0 becomes 0.8 and a maximum of 1.4 becomes 1.2; the ideal
        // does not drop below 0.2. The minimums stay as they are in both branches.
        if (facialIdealGivenNow)
        {
            for (Limit* t : {&f, &l, &m})
            {
                t->ideal = std::max(t->ideal - 0.4 * v, 0.2);
                t->maximum -= 0.4 * v;
            }
        }
        else
        {
            // The stronger reduction takes 0.35 off the ideal for v at 0.5. A maximum is lowered
            // along with it unless the note gave that maximum.
            for (Limit* t : {&f, &l, &m})
                t->ideal -= 0.7 * v;
            if (!facialMax)
                f.maximum -= 0.7 * v;
            if (!maxGeneral)
            {
                l.maximum -= 0.7 * v;
                m.maximum -= 0.7 * v;
            }
        }
    }
    unpack(f, facialIdeal, facialMinimum, facialMaximum, facialIdealGiven, facialMinimumGiven,
           facialMaximumGiven);
    unpack(l, lingualIdeal, lingualMinimum, lingualMaximum, lingualIdealGiven, lingualMinimumGiven,
           lingualMaximumGiven);
    unpack(m, mdIdeal, mdMinimum, mdMaximum, mdIdealGiven, mdMinimumGiven, mdMaximumGiven);
}

// The return value tells whether a note gave the angle. On false the outputs still hold the
// criterion's values, if a table was found.
bool AbutmentComp::getAllowedTaperAngle(double& value, double& toleranceBelow, double& toleranceAbove)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    const int abutments = restoration ? restoration->countAbutments() : 0;
    // The criterion depends on the core height above the margin and on the number of abutments in
    // the restoration, which is 0 when the parent chain has none.
    if (const InspectionCriteria* criteria = criteriaOr(m_inspectionCriteria))
        criteria->getCriterion(22, getToothNumber(), getCoreHeightAboveMargin(), abutments, toleranceBelow,
                               toleranceAbove, value, "Default");
    double angle = 0.0;
    if (!automationNumber(m_automationItems, "Allowed taper angle", angle))
        return false;
    value = angle;
    toleranceAbove = 0.1;
    // With several abutments the tolerance reaches down to 1 degree less than the angle but is at
    // least 1: an angle of 6 gives 5, one of 1.5 gives 1. A lone abutment gets 0.1 on both sides.
    toleranceBelow = abutments > 1 ? std::max(angle - 1.0, 1.0) : 0.1;
    return true;
}

// Returns null when the child is absent, unlike the two result getters, which throw.
InspectionToolComp* AbutmentComp::getInspectionTool() const
{
    return detail::firstChildAnswering<InspectionToolComp>(*this, TypeIds::InspectionToolComp);
}

InspectionResult* AbutmentComp::getInspectionResult()
{
    // Looked up first, so an absent tool throws before any model is updated.
    InspectionToolComp* tool = inspectionToolOf(*this);
    // The models are brought up to date before the tool inspects them.
    updateModels(true);
    return tool->inspect();
}

// Hands out the result the tool already holds, with neither a model update nor a new inspection.
InspectionResult& AbutmentComp::getInspectionResultRef()
{
    return inspectionToolOf(*this)->getResult();
}

// Both ends of the range count as inside, and one side outside is enough for false.
// setVurnConfig(false) relies on this answer before it clears the heights.
bool AbutmentComp::isVurnEmergenceHeightInRange()
{
    const double low = Config::getDouble("Model", "VurnEmergenceHeightMin");
    const double high = Config::getDouble("Model", "VurnEmergenceHeightMax");
    for (const double h : {m_params.getEmergHeightFace(), m_params.getEmergHeightLing(),
                           m_params.getEmergHeightLeft(), m_params.getEmergHeightRight()})
        if (!(h >= low && h <= high))
            return false;
    return true;
}

} // namespace KTV
