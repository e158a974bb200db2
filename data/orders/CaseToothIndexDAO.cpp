#include "data/orders/CaseToothIndexDAO.h"

#include "data/access/DAOSysException.h"
#include "data/options/CoOptionDAO.h"

namespace KTV
{

CaseToothIndex::~CaseToothIndex() = default;
CaseToothIndexDAO::~CaseToothIndexDAO() = default;

int CaseToothIndexDAO::create(int orderNumber, int tooth)
{
    return create(CoOptionDAO::blankPadded(orderNumber), tooth);
}

int CaseToothIndexDAO::find(int orderNumber, int tooth)
{
    return find(CoOptionDAO::blankPadded(orderNumber), tooth);
}

std::vector<CaseToothIndex> CaseToothIndexDAO::read(int orderNumber)
{
    return read(CoOptionDAO::blankPadded(orderNumber));
}

int CaseToothIndexDAO::getCaseToothId(int orderNumber, int tooth, bool mayCreate)
{
    int id = find(orderNumber, tooth);
    if (id == -1 && mayCreate)
        return create(orderNumber, tooth);
    return id;
}

} // namespace KTV
