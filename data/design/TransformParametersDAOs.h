#pragma once
// Case-file back end of the transform parameters records (RECORD "ozt_transform_parameters").

#include "data/design/TransformParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/TransformParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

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

} // namespace KTV
