#pragma once
// SQL Server back end of the transform parameters records (table "ozt_transform_parameters").

#include "data/design/TransformParametersDAO.h"
#include "data/records/TransformParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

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
