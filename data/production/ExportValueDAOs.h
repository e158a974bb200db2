#pragma once
// The back ends of the export values: one appended record per production export of a tooth.

#include "data/files/XmlCaseMixin.h"
#include "data/production/ExportValueDAO.h"
#include "data/records/ExportValue.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Table "ozt_export_values"; the database numbers the rows. Crown, conus, crown offset, transform
// and order columns that are NULL read as -1, a NULL package flag as true. Database errors are
// thrown as ExportValueDAOSysException.
class MsSqlExportValueDAO : public ExportValueDAO
{
public:
    explicit MsSqlExportValueDAO(const std::string& poolName);
    ~MsSqlExportValueDAO() override;

    // The stored row as read back (identifier and creation time given by the database); the
    // default record when nothing was stored.
    ExportValue create(const ExportValue& record) override;
    // Rows created strictly between the two times, newest first, with case number and tooth.
    ExportValueList read(const std::string& from, const std::string& to) override;
    // The row of the identifier; ExportValueDAOSysException when there is none.
    ExportValue read(int exportValuesId) override;
    // Every row of the case tooth (looked up when caseToothId is -1), oldest first, with the case
    // number and tooth set; empty when the case tooth is not in the index.
    ExportValueList read(int caseNumber, int toothNumber, int caseToothId) override;
    // Stores the two flags of the row of the record's identifier; true when one row changed.
    bool update(const ExportValue& record) override;
    virtual ExportValueList readByCaseToothId(int caseToothId);

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_export_values" under the tooth in the case's XML file (QmfExportValueDAO: the
// enciphered file). Identifiers are one above the highest of every case file of the folder. The
// crown, conus and crown offset fields are not kept in the files. A create whose identifier
// cannot be chosen, whose record is not completely written or whose file is not saved fails.
class XmlExportValueDAO : public ExportValueDAO, public XmlCaseMixin
{
public:
    explicit XmlExportValueDAO(const std::string& poolName);
    ~XmlExportValueDAO() override;

    ExportValue create(const ExportValue& record) override;
    // Not kept in case files: throws std::logic_error.
    ExportValueList read(const std::string& from, const std::string& to) override;
    // The one record of the identifier in any case file of the folder; ExportValueDAOSysException
    // when there is none or several.
    ExportValue read(int exportValuesId) override;
    ExportValueList read(int caseNumber, int toothNumber, int caseToothId) override;
    // Rewrites the record of the record's identifier; true when it was found and the file saved.
    bool update(const ExportValue& record) override;
    virtual ExportValueList readByCaseToothId(int caseToothId);

    // The highest identifier in the case files of the folder, -1 when there is none; false when a
    // case file cannot be read.
    bool highestId(int& highest);

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

class QmfExportValueDAO : public XmlExportValueDAO
{
public:
    explicit QmfExportValueDAO(const std::string& poolName);
};

// Used when the design manager's default pool is "mock": stores nothing; case 10005, tooth 5 has
// one record with revision "a".
class MockExportValueDAO : public ExportValueDAO
{
public:
    MockExportValueDAO();
    ~MockExportValueDAO() override;

    ExportValue create(const ExportValue& record) override;
    ExportValueList read(const std::string& from, const std::string& to) override;
    ExportValue read(int exportValuesId) override;
    ExportValueList read(int caseNumber, int toothNumber, int caseToothId) override;
    bool update(const ExportValue& record) override;
};

} // namespace KTV
