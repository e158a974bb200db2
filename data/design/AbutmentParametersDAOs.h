#pragma once
// The back ends of the abutment parameters records.

#include "data/design/AbutmentParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Case-file back end of the abutment parameters records (RECORD "ozt_abutment_parameters").
// Keeps every save as a numbered RECORD under the tooth in the case's XML file (QmfAbutment-
// ParametersDAO: the enciphered file). Heights missing from records of older files keep their
// defaults. A create or update whose file cannot be saved fails. Errors inside an operation are
// thrown as AbutmentParametersDAOSysException ("more than one record found" when a read matches
// several records).
class XmlAbutmentParametersDAO : public AbutmentParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlAbutmentParametersDAO(const std::string& poolName);
    ~XmlAbutmentParametersDAO() override;

    AbutmentParameters create(int caseNumber, int toothNumber, const AbutmentParameters& record) override;
    AbutmentParameters read(int caseNumber, int toothNumber, int seq) override;
    AbutmentParameters read(int caseNumber, int toothNumber) override;
    // The tooth's record of the highest seq, whatever its case-tooth id; its older values go into
    // margin and transform.
    AbutmentParameters read(int caseNumber, int toothNumber, MarginParameters& margin,
                            TransformParameters& transform) override;
    bool update(const AbutmentParameters& record) override;
    // True when no record of the record's seq is left under its tooth.
    bool destroy(const AbutmentParameters& record) override;

private:
    AbutmentParameters readSeq(int caseNumber, int toothNumber, int seq);
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Enciphered case-file back end of the abutment parameters records.
// XmlAbutmentParametersDAO on the case's ".qmf" file.
class QmfAbutmentParametersDAO : public XmlAbutmentParametersDAO
{
public:
    explicit QmfAbutmentParametersDAO(const std::string& poolName) : XmlAbutmentParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

// SQL Server back end of the abutment parameters records (table "ozt_abutment_parameters").
// Every save is a numbered row of its case tooth; the seq of a new row is computed and the row
// inserted in one transaction. Rows of older releases also held the tooth's margin and unit
// transform, which the legacy read spreads into those records. Errors of the database are thrown
// as AbutmentParametersDAOSysException.
class MsSqlAbutmentParametersDAO : public AbutmentParametersDAO
{
public:
    explicit MsSqlAbutmentParametersDAO(const std::string& poolName);
    ~MsSqlAbutmentParametersDAO() override;

    // The stored record (site and operator type not copied) with its seq and case-tooth id; the
    // default record when nothing was stored.
    AbutmentParameters create(int caseNumber, int toothNumber, const AbutmentParameters& record) override;
    AbutmentParameters read(int caseNumber, int toothNumber, int seq) override;
    AbutmentParameters read(int caseNumber, int toothNumber) override;
    // The newest row of any version; its older values go into margin and transform.
    AbutmentParameters read(int caseNumber, int toothNumber, MarginParameters& margin,
                            TransformParameters& transform) override;
    bool update(const AbutmentParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const AbutmentParameters& record) override;

private:
    int caseToothId(int caseNumber, int toothNumber, bool mayCreate) const;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
