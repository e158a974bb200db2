#pragma once
// Case-file back end of the margin parameters records (RECORD "ozt_margin_parameters").

#include "data/design/MarginParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/MarginParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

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

} // namespace KTV
