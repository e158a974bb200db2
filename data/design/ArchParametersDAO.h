#pragma once
// Data access interface of the arch fit records (one per jaw: 107 upper, 108 lower).

#include "data/access/DAO.h"
#include "data/records/ArchParameters.h"

namespace KTV
{

// Made by ArchParametersDAOFactory for a design pool; owned by the caller. Every save is a
// numbered version of the jaw's case tooth. Returned records carry no site and operator type.
// Errors are thrown as ArchParametersDAOSysException.
class ArchParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~ArchParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual ArchParameters create(int caseNumber, int archNumber, const ArchParameters& record) = 0;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    virtual ArchParameters read(int caseNumber, int archNumber, const int* seq) = 0;
    virtual ArchParameters read(int caseNumber, int archNumber, int seq) = 0;
    // Rewrites the version of the record's seq and case-tooth id; true when exactly one changed.
    virtual bool update(const ArchParameters& record) = 0;
    // True when no version of the record's seq is left.
    virtual bool destroy(const ArchParameters& record) = 0;
};

} // namespace KTV
