#pragma once
// Data access interface of the inspection criteria catalogue.

#include "data/access/DAO.h"

namespace KTV
{

class InspectionCriteria;

// Made by InspectionCriteriaDAOFactory; owned and deleted by the caller. Failures are thrown as
// std::runtime_error with a message.
class InspectionCriteriaDAO : public DAO
{
public:
    using DAO::DAO;
    ~InspectionCriteriaDAO() override;

    // Adds every catalogue row to the table, in catalogue order (the table is not emptied first);
    // true when the catalogue was read.
    virtual bool read(InspectionCriteria& criteria) = 0;
};

} // namespace KTV
