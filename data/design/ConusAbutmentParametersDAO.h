#pragma once
// Data access interface of the conus abutment parameters records.

#include "data/access/DAO.h"
#include "data/records/ConusAbutmentParameters.h"

namespace KTV
{

// Made by ConusAbutmentParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class ConusAbutmentParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~ConusAbutmentParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual ConusAbutmentParameters create(int caseNumber, int toothNumber,
                                           const ConusAbutmentParameters& record) = 0;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    virtual ConusAbutmentParameters read(int caseNumber, int toothNumber, const int* seq) = 0;
    virtual ConusAbutmentParameters read(int caseNumber, int toothNumber, int seq) = 0;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    virtual bool update(const ConusAbutmentParameters& record) = 0;
    // True when nothing of the record's seq (and case-tooth id) is left.
    virtual bool destroy(const ConusAbutmentParameters& record) = 0;
};

} // namespace KTV
