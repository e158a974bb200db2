#pragma once
// The 25 global parameters of an IGES file.

#include <string>

namespace KTV
{

// Delimiters ',' and ';', empty strings and one line-weight gradation after construction.
class IgesGlobalSection
{
public:
    // Sets every value for the output path and units (1 millimetres, 0 inches).
    void init(const std::string& fileName, int units);
    // Appends the G lines to out; returns their count.
    int write(std::string& out);

    char parameterDelimiter = ',';
    char recordDelimiter = ';';
    std::string senderProductId;
    std::string fileName;
    std::string nativeSystemId;
    std::string preprocessorVersion;
    int integerBits = 0;
    int singleMaxPower = 0;
    int singleDigits = 0;
    int doubleMaxPower = 0;
    int doubleDigits = 0;
    std::string receiverProductId;
    double modelScale = 0.0;
    int unitsFlag = 0;
    std::string unitsName;
    int lineWeightGradations = 1;
    double maxLineWeight = 0.0;
    std::string creationTime;
    double minResolution = 0.0;
    double maxCoordinate = 0.0;
    std::string author;
    std::string organisation;
    int versionFlag = 0;
    int draftingStandard = 0;
    std::string modificationTime;
};

} // namespace KTV
