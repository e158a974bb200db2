#pragma once
// Export panel values of the open case, derived from its case and tooth numbers.

#include <string>

namespace brandel
{

// Held by the session data, edited by the front end and carried by the export command to the
// case editor, which copies the switches into the export data.
class ExportUiProp
{
public:
    ExportUiProp() = default;
    virtual ~ExportUiProp() = default;

    // Sets the pair and updates.
    void setCase(int caseNumber, int toothNumber);
    // The full-export defaults; the two crown switches and abutmentFiles keep their values.
    void setDefaults();
    // No crown, abutment files, then the full-export defaults.
    void reset();
    // Case -1: reset. Otherwise the crown switches from the material rules of (case, tooth);
    // tooth -1: setDefaults; a tooth: zirconia, no coping files, "binary" and the setting
    // "Export" / "ViewFileFormat" (ConfigItemNotFound passes to the caller).
    void update();

    int caseNumber = -1;
    int toothNumber = -1;
    bool allTeeth = false;
    bool zirconia = false;
    bool productionFiles = false;
    bool labFiles = false;
    bool viewerFiles = false;
    bool copingFiles = false;
    bool crownModelFiles = false;
    bool zipPackage = false;
    bool abutmentFiles = false;
    bool cementedCrown = false;
    bool srCrown = true;
    int optionValue = -1;
    std::string revision;
    std::string fileFormat;
    std::string viewFileFormat;
};

} // namespace brandel
