#pragma once
// Data access interface of order lines, and the business-side factory.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/orders/CoItem.h"

#include <string>
#include <vector>

namespace KTV
{

// Reads the order lines of a case from one back end. Errors raise CoItemDAOSysException.
class CoItemDAO : public DAO
{
public:
    using DAO::DAO;
    ~CoItemDAO() override;

    virtual std::vector<CoItem> read(int caseNumber, int tooth) = 0;
    virtual std::vector<CoItem> read(int caseNumber) = 0;
};

// getDAO follows the factory rule on the business manager; the pool name "mock" gives the mock
// class. The back ends (DB2, XML, qmf, workflow server, mock) register their classes in
// backEnds() where they are built.
class BusinessOptionsCoItemDAOFactory : public DAOFactory<BusinessOptionsCoItemDAOFactory, CoItemDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, true, false};
};

} // namespace KTV
