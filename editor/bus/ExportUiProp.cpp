/*
 * Derives the export panel's values from a case and tooth number, where -1 stands for none.
 * setCase stores the pair and calls update, which takes one of three paths: full reset, defaults
 * with fresh crown switches, or tooth-specific values.
 */
#include "editor/bus/ExportUiProp.h"

#include "data/material/DetermineMaterial.h"
#include "services/Config.h"

namespace brandel
{

void ExportUiProp::setCase(int caseNumber_, int toothNumber_)
{
    caseNumber = caseNumber_;
    toothNumber = toothNumber_;
    update();
}

void ExportUiProp::setDefaults()
{
    allTeeth = false;
    zirconia = false;
    productionFiles = true;
    labFiles = true;
    viewerFiles = true;
    copingFiles = false;
    crownModelFiles = true;
    zipPackage = true;
    optionValue = -1;
    revision.clear();
    fileFormat = "binary";
    viewFileFormat = "vtk";
}

void ExportUiProp::reset()
{
    cementedCrown = false;
    srCrown = false;
    abutmentFiles = true;
    setDefaults();
}

void ExportUiProp::update()
{
    if (caseNumber == -1)
    {
        reset();
        return;
    }
    KTV::DetermineMaterial material(caseNumber, toothNumber);
    srCrown = material.isSRCrown();
    cementedCrown = material.isCementedCrown();
    if (toothNumber == -1)
    {
        setDefaults();
        return;
    }
    // Besides the crown switches, only these four fields change for a given tooth; the other file
    // switches, optionValue and revision keep what they held.
    zirconia = material.isZirconia();
    copingFiles = false;
    fileFormat = "binary";
    viewFileFormat = KTV::Config::getString("Export", "ViewFileFormat");
}

} // namespace brandel
