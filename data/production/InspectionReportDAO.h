#pragma once
// Data access interface of the inspection report records.

#include "data/access/DAO.h"

#include <cstdint>

namespace KTV
{

class ExportValue;
class InspectionReport;

// Made by InspectionReportDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class InspectionReportDAO : public DAO
{
public:
    using DAO::DAO;
    ~InspectionReportDAO() override;

    // Fills the report with one heap result per tooth of the case; the holder frees them.
    virtual bool read(std::int32_t caseId, InspectionReport& report) = 0;
    // Stores every result of the report.
    virtual bool write(const InspectionReport& report) = 0;
    // Records the export-value record's identifier against the stored inspection of its design.
    virtual bool writeExportID(const ExportValue& exportValue, std::int32_t caseId) = 0;
};

} // namespace KTV
