#pragma once
// Stand-ins for the case item and interface catalogue back ends of the material and configure
// tests: each answers through a function the test supplies.

#include "data/catalogues/InterfaceParametersDAO.h"
#include "data/options/CaseItemDAO.h"

#include <functional>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

// The case item of a case tooth with its implant and interface.
inline CaseItem caseItemOf(int caseNumber, int tooth, int implantId, int interfaceId)
{
    CaseItem item;
    item.setCoNum(std::to_string(caseNumber));
    item.setToothNumber(tooth);
    item.setImplantId(implantId);
    item.setInterfaceId(interfaceId);
    return item;
}

// Every tooth's case item is what `make` gives; the whole case is tooth 8.
class ToothCaseItemDAO : public CaseItemDAO
{
public:
    using Make = std::function<CaseItem(int caseNumber, int tooth)>;
    ToothCaseItemDAO(const std::string& poolName, Make make) : CaseItemDAO(poolName), m_make(std::move(make))
    {
    }
    CaseItem read(int caseNumber, int tooth) override { return m_make(caseNumber, tooth); }
    CaseItem read(const std::string& caseNumber, int tooth) override
    {
        return read(std::stoi(caseNumber), tooth);
    }
    std::vector<CaseItem> read(int caseNumber) override { return {read(caseNumber, 8)}; }
    std::vector<CaseItem> read(const std::string& caseNumber) override { return read(std::stoi(caseNumber)); }

private:
    Make m_make;
};

// The interface catalogue: records by interface id and by implant and material as the test says.
class CatalogueDAO : public InterfaceParametersDAO
{
public:
    using ByInterface = std::function<InterfaceParameters(int interfaceId)>;
    using ByImplant = std::function<InterfaceParameters(int implantId, int material)>;
    CatalogueDAO(const std::string& poolName, ByInterface byInterface, ByImplant byImplant)
        : InterfaceParametersDAO(poolName), m_byInterface(std::move(byInterface)),
          m_byImplant(std::move(byImplant))
    {
    }
    InterfaceParameters read(int interfaceId) override { return m_byInterface(interfaceId); }
    InterfaceParameters read(int implantId, int material) override
    {
        return m_byImplant(implantId, material);
    }

private:
    ByInterface m_byInterface;
    ByImplant m_byImplant;
};

} // namespace test
} // namespace KTV
