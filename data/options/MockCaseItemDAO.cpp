/*
 * Answers case-item reads with fixed values, so code above it can run without stored options. The
 * text overloads turn the case number into an int and pass it on to the int overloads. The
 * whole-case read takes its teeth from the case-tooth index and builds each item through the tooth
 * read.
 */
#include "data/options/CaseItemDAOs.h"

#include "data/orders/CaseToothIndexDAOFactory.h"
#include "services/Conversions.h"

#include <memory>

namespace KTV
{

MockCaseItemDAO::MockCaseItemDAO(const std::string& poolName) : CaseItemDAO(poolName) {}

MockCaseItemDAO::~MockCaseItemDAO() = default;

CaseItem MockCaseItemDAO::read(int caseNumber, int tooth)
{
    CaseItem item;
    item.setCoNum(std::to_string(caseNumber));
    item.setToothNumber(tooth);
    item.setImplantId(57);
    item.setInterfaceId(57);
    item.setNumber2(1);
    item.setParallel(1);
    return item;
}

CaseItem MockCaseItemDAO::read(const std::string& caseNumber, int tooth)
{
    return read(toInt(caseNumber), tooth);
}

std::vector<CaseItem> MockCaseItemDAO::read(int caseNumber)
{
    std::vector<CaseItem> items;
    std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(std::string()));
    if (!index)
        return items;
    // Entries outside 1 to 32 are dropped; a tooth listed twice gives two items.
    for (const CaseToothIndex& entry : index->read(caseNumber))
        if (entry.getToothNum() >= 1 && entry.getToothNum() <= 32)
            items.push_back(read(caseNumber, entry.getToothNum()));
    return items;
}

std::vector<CaseItem> MockCaseItemDAO::read(const std::string& caseNumber)
{
    return read(toInt(caseNumber));
}

} // namespace KTV
