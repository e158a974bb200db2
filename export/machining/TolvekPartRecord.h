#pragma once
// One part of a Tolvek design package and the texts its element is made of.

#include <string>

namespace KTV
{

class DetermineMaterial;
struct Transformer;

class TolvekPartRecord
{
public:
    // "abutment", "virtual abutment", …
    std::string type;
    std::string subtype;
    int tooth = 0;
    // A colour of the "TolvekColor" settings.
    std::string color;
    std::string datafile;
    std::string material;
    std::string shade;
};

// The part element with its part and view transform elements.
std::string writeTolvekPart(const TolvekPartRecord& part, const Transformer& viewMatrix,
                            const Transformer& partMatrix);
// The sixteen elements row by row, separated by single blanks.
std::string matrixToText(const Transformer& matrix);

// Data file names of tooth n.
std::string tolvekAbutmentDataFile(int tooth);
std::string tolvekHealingAbutmentDataFile(int tooth);
std::string tolvekTempCrownDataFile(int tooth);
std::string tolvekVirtualCrownDataFile(int tooth);
// Colours of the "TolvekColor" settings.
std::string tolvekAbutmentColor(DetermineMaterial& material);
std::string tolvekTempCrownColor();
std::string tolvekVirtualCrownColor();
// "CustomBaseASA", "CustomBase" for Dovren crowns, else empty.
std::string tolvekAbutmentSubtype(DetermineMaterial& material);

} // namespace KTV
