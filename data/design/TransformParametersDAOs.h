#pragma once
// The back ends of the transform parameters records.

#include "data/design/TransformParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/TransformParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Case-file back end of the transform parameters records (RECORD "ozt_transform_parameters").
// Keeps the records as numbered RECORDs under the tooth in the case's XML file (QmfTransform-
// ParametersDAO: the enciphered file). A create or update whose file cannot be saved fails.
// Errors inside an operation are thrown as TransformParametersDAOSysException.
class XmlTransformParametersDAO : public TransformParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlTransformParametersDAO(const std::string& poolName);
    ~XmlTransformParametersDAO() override;

    TransformParameters create(int caseNumber, int toothNumber, const TransformParameters& record) override;
    // Not kept in case files: always the default record.
    TransformParameters read(int caseNumber, int toothNumber, const std::string& operation) override;
    TransformParameters read(int caseNumber, int toothNumber, int seq) override;
    TransformParameters read(int caseNumber, int toothNumber) override;
    bool update(const TransformParameters& record) override;

private:
    TransformParameters readSeq(int caseNumber, int toothNumber, int seq);
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Enciphered case-file back end of the transform parameters records.
// XmlTransformParametersDAO on the case's ".qmf" file.
class QmfTransformParametersDAO : public XmlTransformParametersDAO
{
public:
    explicit QmfTransformParametersDAO(const std::string& poolName) : XmlTransformParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

// SQL Server back end of the transform parameters records (table "ozt_transform_parameters").
// Every save is a numbered row of its case tooth; the reads take the newest row of the version
// in force. The sequence number of a new row is computed and the row inserted in one
// transaction. Errors of the database are thrown as TransformParametersDAOSysException.
class MsSqlTransformParametersDAO : public TransformParametersDAO
{
public:
    explicit MsSqlTransformParametersDAO(const std::string& poolName);
    ~MsSqlTransformParametersDAO() override;

    // The stored record with its seq and case-tooth id; the default record when nothing was stored.
    TransformParameters create(int caseNumber, int toothNumber, const TransformParameters& record) override;
    // The newest record written under the operation text.
    TransformParameters read(int caseNumber, int toothNumber, const std::string& operation) override;
    TransformParameters read(int caseNumber, int toothNumber, int seq) override;
    TransformParameters read(int caseNumber, int toothNumber) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const TransformParameters& record) override;

private:
    template <class Bind>
    TransformParameters readWith(int caseNumber, int toothNumber, const char* use, Bind bind);
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
