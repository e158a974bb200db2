#pragma once
// Data access interface of customer orders, and its factory.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/orders/Co.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

using CoPtr = std::shared_ptr<Co>;

// Reads and writes order headers in one back end (SQL Server, DB2, order files, workflow server,
// mock). Made by CoDAOFactory and deleted by the caller. Database errors raise CoDAOSysException.
class CoDAO : public DAO
{
public:
    using DAO::DAO;
    ~CoDAO() override;

    virtual bool create(CoPtr order) = 0;
    virtual CoPtr read(const std::string& orderNumber) = 0;
    // Appends the case numbers of the orders in that status.
    virtual void read(const std::string& status, std::vector<int>& caseNumbers) = 0;
    virtual CoPtr read(int caseNumber) = 0;
    virtual bool update(CoPtr order) = 0;
    virtual bool destroy(CoPtr order) = 0;
};

// The order factory (business manager): kind 1 SQL Server or DB2, kinds 2 to 5 the order file,
// qmf, workflow-server and mock classes. MockCoDAO is registered here; the other back ends
// register their classes in backEnds() where they are built.
class CoDAOFactory : public DAOFactory<CoDAOFactory, CoDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Business, false, false};
    static DAOBackEnds<CoDAO> initialBackEnds();
};

// Orders made up from the case number alone; writes fail.
class MockCoDAO : public CoDAO
{
public:
    explicit MockCoDAO(const std::string& poolName);
    ~MockCoDAO() override;

    bool create(CoPtr order) override;
    // The text as an integer (0 when it is no number), then read(int).
    CoPtr read(const std::string& orderNumber) override;
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    // A new order whose order number is the decimal text of the case number.
    CoPtr read(int caseNumber) override;
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;
};

} // namespace KTV
