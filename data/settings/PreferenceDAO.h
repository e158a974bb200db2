#pragma once
// Data access interface of the design preferences of a case tooth.

#include "data/access/DAO.h"
#include "data/records/Preference.h"

#include <string>
#include <vector>

namespace KTV
{

// Made by PreferenceDAOFactory for a business pool; owned by the caller. Errors are thrown as
// PreferenceDAOSysException.
class PreferenceDAO : public DAO
{
public:
    using DAO::DAO;
    ~PreferenceDAO() override;

    // Stores each record, stopping at the first failure.
    virtual bool create(const std::vector<Preference>& preferences) = 0;
    // Stores one record for the case tooth and returns it as stored.
    virtual Preference create(int caseNumber, int toothNumber, const Preference& preference) = 0;
    // The record of key type "O" under the key.
    virtual Preference read(const std::string& key, int toothNumber) = 0;
    // The record of key type "C" of the case tooth.
    virtual Preference read(int caseNumber, int toothNumber) = 0;
    // Deletes the key type "C" records of the key; the count deleted.
    virtual int destroy(const std::string& key) = 0;
};

} // namespace KTV
