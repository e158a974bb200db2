#pragma once
// Data access interface of the export value records.

#include "data/access/DAO.h"
#include "data/records/ExportValue.h"

#include <string>
#include <vector>

namespace KTV
{

using ExportValueList = std::vector<ExportValue>;

// Made by ExportValueDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ExportValueDAO : public DAO
{
public:
    using DAO::DAO;
    ~ExportValueDAO() override;

    // The stored record as read back, with its identifier and creation time; the default record
    // when nothing was stored.
    virtual ExportValue create(const ExportValue& record) = 0;
    // Records created strictly between the two times, newest first, with case number and tooth.
    virtual ExportValueList read(const std::string& from, const std::string& to) = 0;
    // The record of the identifier.
    virtual ExportValue read(int exportValuesId) = 0;
    // Every record of the case tooth (looked up when caseToothId is -1), oldest first, with the
    // case number and tooth set; empty when the case tooth is not in the index.
    virtual ExportValueList read(int caseNumber, int toothNumber, int caseToothId) = 0;
    // True when the stored record took the record's values.
    virtual bool update(const ExportValue& record) = 0;
};

} // namespace KTV
