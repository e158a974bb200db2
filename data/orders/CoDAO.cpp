/*
 * Supplies the mock order back end and the table that makes it selectable. Text order numbers are
 * turned into integers and passed to the integer read, which builds a fresh order at each call;
 * nothing is stored between calls.
 */
#include "data/orders/CoDAO.h"

#include "services/Conversions.h"

namespace KTV
{

CoDAO::~CoDAO() = default;

DAOBackEnds<CoDAO> CoDAOFactory::initialBackEnds()
{
    DAOBackEnds<CoDAO> t;
    t.add(DAOBackEnd::Mock, [](const std::string& pool, ConnectionManager&) { return new MockCoDAO(pool); });
    return t;
}

MockCoDAO::MockCoDAO(const std::string& poolName) : CoDAO(poolName) {}
MockCoDAO::~MockCoDAO() = default;

bool MockCoDAO::create(CoPtr)
{
    return false;
}

CoPtr MockCoDAO::read(const std::string& orderNumber)
{
    return read(toInt(orderNumber));
}

// Leaves the caller's list as it is, so a status query adds no case numbers.
void MockCoDAO::read(const std::string&, std::vector<int>&) {}

CoPtr MockCoDAO::read(int caseNumber)
{
    auto order = std::make_shared<Co>();
    order->setCoNum(intToString(caseNumber));
    return order;
}

bool MockCoDAO::update(CoPtr)
{
    return false;
}
bool MockCoDAO::destroy(CoPtr)
{
    return false;
}

} // namespace KTV
