#pragma once
// Data access interface of the margin parameters records.

#include "data/access/DAO.h"
#include "data/records/MarginParameters.h"

namespace KTV
{

// Made by MarginParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class MarginParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~MarginParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual MarginParameters create(int caseNumber, int toothNumber, const MarginParameters& record) = 0;
    // The record of the seq; the default record when there is none.
    virtual MarginParameters read(int caseNumber, int toothNumber, int seq) = 0;
    // The newest record; the default record when there is none.
    virtual MarginParameters read(int caseNumber, int toothNumber) = 0;
    // Rewrites the record of its seq and case-tooth id; true when exactly one was changed.
    virtual bool update(const MarginParameters& record) = 0;
    // True when nothing of the record's seq (and case-tooth id) is left.
    virtual bool destroy(const MarginParameters& record) = 0;
};

} // namespace KTV
