#pragma once
// Data access interface of the transform parameters records.

#include "data/access/DAO.h"
#include "data/records/TransformParameters.h"

#include <string>

namespace KTV
{

// Made by TransformParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class TransformParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~TransformParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual TransformParameters create(int caseNumber, int toothNumber,
                                       const TransformParameters& record) = 0;
    // The newest record written under the operation text; the default record when there is none.
    virtual TransformParameters read(int caseNumber, int toothNumber, const std::string& operation) = 0;
    // The record of the seq; the default record when there is none.
    virtual TransformParameters read(int caseNumber, int toothNumber, int seq) = 0;
    // The newest record; the default record when there is none.
    virtual TransformParameters read(int caseNumber, int toothNumber) = 0;
    // Rewrites the record of its seq and case-tooth id; true when exactly one was changed.
    virtual bool update(const TransformParameters& record) = 0;
};

} // namespace KTV
