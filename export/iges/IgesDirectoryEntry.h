#pragma once
// The directory template a caller hands to an IGES entity.

#include <array>

namespace KTV
{

class IgesNode;

class IgesDirectoryEntry
{
public:
    int lineFontPattern = 0;
    int level = 0;
    int view = 0;
    int matrixPointer = 0;
    int labelDisplay = 0;
    std::array<unsigned char, 4> status{};
    int lineWeight = 0;
    int colour = 3;
    int form = 0;
    // Eight blanks and a terminating blank.
    std::array<char, 9> label{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
    int subscript = 0;
};

// Copies the template into the node; type, parameter pointer, structure and line count stay.
void copyDirectoryEntry(const IgesDirectoryEntry& entry, IgesNode& node);

} // namespace KTV
