#pragma once
// The back ends of the margin parameters records.

#include "data/design/MarginParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/MarginParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Case-file back end of the margin parameters records (RECORD "ozt_margin_parameters").
// Keeps the records as numbered RECORDs under the tooth in the case's XML file (QmfMargin-
// ParametersDAO: the enciphered file). A create or update whose file cannot be saved fails.
// Errors inside an operation are thrown as MarginParametersDAOSysException.
class XmlMarginParametersDAO : public MarginParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlMarginParametersDAO(const std::string& poolName);
    ~XmlMarginParametersDAO() override;

    MarginParameters create(int caseNumber, int toothNumber, const MarginParameters& record) override;
    MarginParameters read(int caseNumber, int toothNumber, int seq) override;
    MarginParameters read(int caseNumber, int toothNumber) override;
    bool update(const MarginParameters& record) override;
    // Removes the records of the record's seq under its tooth; true when none is left.
    bool destroy(const MarginParameters& record) override;

private:
    MarginParameters readSeq(int caseNumber, int toothNumber, int seq);
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Enciphered case-file back end of the margin parameters records.
// XmlMarginParametersDAO on the case's ".qmf" file.
class QmfMarginParametersDAO : public XmlMarginParametersDAO
{
public:
    explicit QmfMarginParametersDAO(const std::string& poolName) : XmlMarginParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

// SQL Server back end of the margin parameters records (table "ozt_margin_parameters").
// Every save is a numbered row of its case tooth; the reads take the newest row of the version
// in force. The sequence number of a new row is computed and the row inserted in one
// transaction. Errors of the database are thrown as MarginParametersDAOSysException. Widths below the
// record's minimum margin width read as that minimum.
class MsSqlMarginParametersDAO : public MarginParametersDAO
{
public:
    explicit MsSqlMarginParametersDAO(const std::string& poolName);
    ~MsSqlMarginParametersDAO() override;

    // The stored record with its seq and case-tooth id; the default record when nothing was stored.
    MarginParameters create(int caseNumber, int toothNumber, const MarginParameters& record) override;
    MarginParameters read(int caseNumber, int toothNumber, int seq) override;
    MarginParameters read(int caseNumber, int toothNumber) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const MarginParameters& record) override;
    // Deletes the row of the record's seq and case-tooth id; true when no such row is left.
    bool destroy(const MarginParameters& record) override;

private:
    template <class Bind>
    MarginParameters readWith(int caseNumber, int toothNumber, const char* use, Bind bind);
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
