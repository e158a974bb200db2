/*
 * Derives the export panel values from the case and tooth numbers. setCase stores the pair and
 * refresh then branches on the case number: -1 yields fixed values, any other number asks
 * KTV::DetermineMaterial about the pair and then the settings.
 */
#include "editor/ExportUiProp.h"

#include "data/material/DetermineMaterial.h"
#include "services/Config.h"
#include "services/Pending.h"

namespace brandel
{

void ExportUiProp::setCase(int caseNumber_, int toothNumber_)
{
    caseNumber = caseNumber_;
    toothNumber = toothNumber_;
    refresh();
}

void ExportUiProp::refresh()
{
    // Returning early means no DetermineMaterial is built for case -1.
    if (caseNumber == -1)
    {
        allTeeth = zirconia = option5 = cementedCrown = srCrown = false;
        option1 = option2 = option3 = option4 = option6 = option7 = option8 = true;
        optionValue = -1;
        fileFormat = "binary";
        viewFileFormat = "vtk";
        revision.clear();
        note.clear();
        return;
    }
    KTV::DetermineMaterial material(caseNumber, toothNumber);
    srCrown = material.isSRCrown();
    cementedCrown = material.isCementedCrown();
    zirconia = material.isZirconia();
    option5 = false;
    fileFormat = "binary";
    try
    {
        // Only a missing item falls back to "vtk"; another exception leaves refresh with the
        // fields above already assigned.
        viewFileFormat = KTV::Config::getString("Export", "ViewFileFormat");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        viewFileFormat = "vtk";
    }
}

void ExportUiProp::setDefaults()
{
    KTV_PENDING();
}

void ExportUiProp::reset()
{
    KTV_PENDING();
}

void ExportUiProp::update()
{
    KTV_PENDING();
}

} // namespace brandel
