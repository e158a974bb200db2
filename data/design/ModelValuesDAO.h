#pragma once
// Data access interface of the model values records.

#include "data/access/DAO.h"
#include "data/records/ModelValues.h"

namespace KTV
{

// Made by ModelValuesDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ModelValuesDAO : public DAO
{
public:
    using DAO::DAO;
    ~ModelValuesDAO() override;

    // A copy of the record with the case-tooth id and the new seq; the default record when nothing
    // was stored.
    virtual ModelValues create(int caseNumber, int toothNumber, const ModelValues& record) = 0;
    // The record of the highest seq; the default record when there is none.
    virtual ModelValues read(int caseNumber, int toothNumber) = 0;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    virtual bool update(const ModelValues& record) = 0;
    // True when no row of the record's seq and case-tooth id is left.
    virtual bool destroy(const ModelValues& record) = 0;
};

} // namespace KTV
