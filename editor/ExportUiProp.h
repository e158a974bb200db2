#pragma once
// Export panel values of the open case, derived from its case and tooth numbers.

#include <string>

namespace brandel
{

// Held by the session data. refresh recomputes the derived values: without a case (case number
// -1) the panel defaults; with one, the screw-retained, cemented-crown and zirconia answers of
// the material rules for (case, tooth) and the view file format of the settings.
class ExportUiProp
{
public:
    ExportUiProp() = default;
    virtual ~ExportUiProp() = default;

    // Sets the pair and refreshes.
    void setCase(int caseNumber, int toothNumber);
    void refresh();
    // The full-export defaults; the two crown switches and abutmentFiles keep their values.
    void setDefaults();
    // No crown, abutment files, then the full-export defaults.
    void reset();
    // Refreshes the options from the case and tooth numbers.
    void update();

    int caseNumber = -1;
    int toothNumber = -1;
    bool allTeeth = false;
    bool zirconia = false;
    bool option1 = false;
    bool option2 = false;
    bool option3 = false;
    bool option4 = false;
    bool option5 = false;
    bool option6 = false;
    bool option7 = false;
    bool option8 = false;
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
    std::string note;
};

} // namespace brandel
