#pragma once
// Data access interface of the occlusal evaluations.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/production/OccEvalRecord.h"

#include <string>
#include <vector>

namespace KTV
{

// Made by OccEvalDAOFactory; owned and deleted by the caller. Database errors are thrown as
// std::runtime_error.
class OccEvalDAO : public DAO
{
public:
    using DAO::DAO;
    ~OccEvalDAO() override;

    // Appends every evaluation of the order, newest first.
    virtual void readAll(int orderNumber, std::vector<OccEvalRecord>& records) = 0;
    // Inserts one evaluation (only status and error text with site and login when it failed).
    virtual bool create(const OccEvalRecord& record) = 0;
    // Sets the reviewer's decision and comments of the order's newest evaluation.
    virtual void update(int orderNumber, int decision, const std::string& comments) = 0;
    // Fills the record from the order's newest evaluation.
    virtual void read(int orderNumber, OccEvalRecord& record) = 0;
};

// "mock" gives the mock object without a lookup; XML and qmf pools objects that store nothing,
// any other kind SQL Server when the connection's product is "Microsoft SQL Server"; else null.
class OccEvalDAOFactory : public DAOFactory<OccEvalDAOFactory, OccEvalDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, true, true};
    static DAOBackEnds<OccEvalDAO> initialBackEnds();
};

} // namespace KTV
