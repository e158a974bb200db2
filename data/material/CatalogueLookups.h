#pragma once
// The reads of the implant, screw and blank catalogues that the interface resolution uses. The
// catalogue families register them; until then each read finds no data access object.

#include "data/catalogues/Blank.h"
#include "data/catalogues/ScrewData.h"

#include <functional>
#include <string>

namespace KTV
{

// Descriptive texts of an implant of the implant catalogue.
struct ImplantTexts
{
    std::string description;
    std::string head;
    std::string middle;
    std::string size;
};

// Each read gets the data access object of its family for the pool (deleted before it returns)
// and answers false when none can be had. Failures throw the family's DAOSysException.
struct CatalogueLookups
{
    std::function<bool(const std::string& poolName, int implantId, ImplantTexts& texts)> implantData;
    std::function<bool(const std::string& poolName, int interfaceId, int& screwId)> screwOfInterface;
    std::function<bool(const std::string& poolName, int screwId, ScrewData& screw)> screwData;
    std::function<bool(const std::string& poolName, int blankNumber, Blank& blank)> blank;
};

// Replaces the registered reads (an empty member: that read finds no object).
void setCatalogueLookups(const CatalogueLookups& lookups);
CatalogueLookups catalogueLookups();

} // namespace KTV
