// Tissue pressure limits of the abutment: blanching, gap and the ideal displacement.

#include "components/abutments/AbutmentComp.h"

#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/stringex.h"
#include "data/material/RemoteScanType.h"
#include "design/features/PreInspector.h"
#include "services/Config.h"
#include "services/Conversions.h"

#include <cstdlib>

namespace KTV
{

namespace
{

// The number at the start of text; 0 with one ERROR naming the source when there is none.
double readNumber(const std::string& text, const std::string& source, Logger& logger)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    if (end == begin)
    {
        logger.error("Tissue pressure: " + source + " is no number: '" + text + "'; 0 is used.");
        return 0.0;
    }
    return toDouble(text);
}

// A limit text: a number, or a percentage of the interface diameter when it holds "%".
double readLimit(const std::string& text, double interfaceDiameter, const std::string& source, Logger& logger)
{
    stringex limit;
    limit.assign(text);
    // For example, "10%" with an interface diameter of 4.5 gives 4.5 * 10 / 100 = 0.45, while
    // "0.45" is taken as it stands.
    if (limit.contains("%", true))
        return interfaceDiameter * readNumber(limit.before("%"), source, logger) / 100.0;
    return readNumber(text, source, logger);
}

} // namespace

// computeTissuePressureLimits reads an id below 0 in the result as no such item.
AutomationCPP AbutmentComp::getAutomationValue(const std::string& name) const
{
    return AutomationCPP::findByName(m_automationItems, name);
}

// The limits come from the configuration under the option's text, unless an automation item
// replaces the blanching text. Returns false when the blanching or the gap text is empty; the
// outputs may then be partly written, since ezqrOverride is set at once and maxBlanching before
// the gap is looked up. addBaseSurfaceRules turns false into an exception.
bool AbutmentComp::computeTissuePressureLimits(double* maxBlanching, double* maxGap,
                                               double* idealDisplacement, bool* ezqrOverride)
{
    const std::string option = m_preference.getMarginWidthOptionText();
    *ezqrOverride = false;
    const std::string blanchingKey = option + ".MaxBlanching";
    std::string maxText = Config::getString("Constants", blanchingKey);
    std::string source = "Constants*" + blanchingKey;

    std::string category;
    if (option == "support_tissue")
        category = "support";
    else if (option == "contour_soft_tissue")
        category = "contour";

    std::string idealText;
    const std::string itemName = "Ideal tissue pressure, " + category;
    const AutomationCPP item = getAutomationValue(itemName);
    // An ideal of "0.5" with an allowed excess of 0.3 makes the blanching limit 0.8, and the
    // displacement further down becomes -0.5.
    if (item.getId() >= 0)
    {
        idealText = item.getValue();
        const double allowed = Config::getDouble("Constants", option + ".AllowedOverBlanchingEZQR");
        maxText = toString(readNumber(idealText, "automation item '" + itemName + "'", *m_logger) + allowed);
        source = "automation item '" + itemName + "'";
        *ezqrOverride = true;
        m_logger->info("EZQR tissue pressure: Ideal: " + idealText + ", Allowed: " + toString(allowed) +
                       ", Max: " + maxText);
    }
    if (maxText.empty())
        return false;
    *maxBlanching = readLimit(maxText, m_interface.interfaceDia, source, *m_logger);

    Preference design;
    getPreference(design);
    const int designOption = design.getMarginWidthOption();
    const bool contour = designOption == 1;
    const bool support = designOption == 2;
    const bool noDisplacement = designOption == 3;

    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    bool softTissueSent = false;
    bool remoteScan = false;
    if (root)
    {
        const CastItem& cast = isUpper() ? root->getUpperCast() : root->getLowerCast();
        softTissueSent = cast.getSoftTissue() != 0;
        remoteScan = root->getRemoteScanType() && root->getRemoteScanType()->isRemote();
    }
    double allowance = 0.0;
    InspectionReportComp* report = root ? root->getInspectionReport() : nullptr;
    // A contour case with a report takes this branch even when the implant is centred, and then
    // gets no allowance; the branch below is for option 3 alone.
    if (contour && report)
    {
        if (report->getPreInspector().getEntry(getToothNumber()).offCenteredImplantPosition)
        {
            // A missing BlanchingAllowance is only worth a warning: allowance stays 0 and the
            // limits are still computed.
            try
            {
                allowance = Config::getDouble("OptimizationConstants", "BlanchingAllowance");
                m_logger->info(
                    "applying blanching allowance for off-centered implant position by the amount of " +
                    toString(allowance));
            }
            catch (const ConfigItemNotFound& e)
            {
                m_logger->warn(e.what());
            }
        }
    }
    else if (noDisplacement && (softTissueSent || remoteScan))
    {
        allowance = 0.1;
        m_logger->info(
            "applying blanching allowance for no tissue displacement when customer sent soft tissue or "
            "case is lab-scanned: " +
            toString(allowance));
    }
    *maxBlanching += allowance;

    const std::string gapKey = option + ".MaxGap";
    const std::string gapText = Config::getString("Constants", gapKey);
    if (gapText.empty())
        return false;
    *maxGap = readLimit(gapText, m_interface.interfaceDia, "Constants*" + gapKey, *m_logger);

    // The first match wins: accepted design notes with a tissue push above 1e-6, then the
    // automation item, then the defaults of the option. The first two set the gap to 0 whatever
    // the configuration gave.
    if (Config::getBool("Workflow", "UseDesignNotes") && m_notesPreference.getNotesAccepted() &&
        m_notesPreference.getTissuePush() > 1e-6)
    {
        *idealDisplacement = m_notesPreference.getTissuePush();
        *maxGap = 0.0;
    }
    else if (!idealText.empty())
    {
        *idealDisplacement = -readNumber(idealText, "automation item '" + itemName + "'", *m_logger);
        *maxGap = 0.0;
    }
    else
    {
        *idealDisplacement = (*maxGap - *maxBlanching) / 2.0;
        // The midpoint just set, for instance (0.2 - 0.6) / 2 = -0.2, survives only for options
        // other than 1, 2 and 3. Options 1 and 2 also close the gap, while option 3 keeps the
        // configured one.
        if (contour)
        {
            *idealDisplacement = -1.0;
            *maxGap = 0.0;
        }
        else if (support)
        {
            *idealDisplacement = -0.1;
            *maxGap = 0.0;
        }
        else if (noDisplacement)
        {
            *idealDisplacement = 0.05;
        }
    }
    return true;
}

} // namespace KTV
