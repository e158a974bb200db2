#pragma once
// Case-file back end of the crown parameters records (RECORD "ozt_crown_parameters").

#include "data/design/CrownParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/CrownParameters.h"

#include <memory>
#include <optional>
#include <string>

namespace KTV
{

class Logger;

// Keeps every save as a numbered RECORD under the tooth in the case's XML file (QmfCrown-
// ParametersDAO: the enciphered file); the surface maps are Base64 parameters of the record. A
// create whose file cannot be saved fails; an update stores maps added or emptied since the
// record was created. Errors inside an operation are thrown as CrownParametersDAOSysException.
class XmlCrownParametersDAO : public CrownParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlCrownParametersDAO(const std::string& poolName);
    ~XmlCrownParametersDAO() override;

    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record) override;
    // Operations are not kept in case files: always the default record.
    CrownParameters read(int caseNumber, int tooth, const std::string& operation) override;
    // The record of that seq; several records with it throw.
    CrownParameters read(int caseNumber, int tooth, int seq) override;
    // The record of the highest seq; several records with it throw.
    CrownParameters read(int caseNumber, int tooth) override;
    bool update(const CrownParameters& record) override;
    bool destroy(const CrownParameters& record) override;
    // Appends the record under the given seq unless the highest stored seq equals it.
    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record, int seq);

private:
    CrownParameters createAt(int caseNumber, int tooth, const CrownParameters& record,
                             std::optional<int> seq);
    CrownParameters readSeq(int caseNumber, int tooth, int seq);
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
