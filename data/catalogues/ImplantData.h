#pragma once
// One implant of the implant catalogue, and the rules between its description and its parts.

#include <string>

namespace KTV
{

// A plain value. id -1 means no implant; manufacturer, system and diameter are parts of the
// description (the diameter without its unit "mm").
struct ImplantData
{
    int id = -1;
    std::string description;
    std::string manufacturer;
    std::string system;
    std::string diameter;
};

// The catalogue description of an implant ("3i  4mm", "Corvel ST 3.5/4.0mm"): the first fitting
// rule of the maker-specific table, else manufacturer, system and diameter joined by blanks with
// "mm" after the diameter. Texts are compared whole and case-sensitively; "Corvel Tech" without
// a system and with another diameter than 4, 4.5 and 5.0 gives the empty text.
std::string composeImplantDescription(const std::string& manufacturer, const std::string& system,
                                      const std::string& diameter);

// Splits a description at its first and last blank: manufacturer before the first, diameter after
// the last (cut before its first "mm"), system between them when they are two or more places
// apart. A description without blank is written whole into manufacturer and system. Parts a rule
// does not reach keep what the caller put there. Not the inverse of the composer.
void parseImplantDescription(const std::string& description, std::string& manufacturer, std::string& system,
                             std::string& diameter);

} // namespace KTV
