#pragma once
// Data access interface of the inspection report records.

#include "data/access/DAO.h"

namespace KTV
{

// Made by InspectionReportDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class InspectionReportDAO : public DAO
{
public:
    using DAO::DAO;
    ~InspectionReportDAO() override;
};

} // namespace KTV
