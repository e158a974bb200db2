#pragma once
// Design preferences from the attribute tables of the M3 business system on DB2.

#include "data/settings/PreferenceDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Reads the "PREFS" attributes of a case tooth (operation read by case number) on the business
// manager's pool of the name; the other operations store nothing and answer false, a default
// record or 0. Without a connection the read logs "Could not get connection." and gives a default record; a
// database error gives the connection back and throws PreferenceDAOSysException "SQLException: " and the
// reason.
class Db2PreferenceDAO : public PreferenceDAO
{
public:
    explicit Db2PreferenceDAO(const std::string& poolName);
    ~Db2PreferenceDAO() override;

    bool create(const std::vector<Preference>& preferences) override;
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    Preference read(const std::string& key, int toothNumber) override;
    // Key: the zero-filled order reference; row "Tooth #<tooth>"; a default record when no
    // attribute row came back.
    Preference read(int caseNumber, int toothNumber) override;
    int destroy(const std::string& key) override;

private:
    std::shared_ptr<Logger> m_logger;
};

namespace detail
{
// Applies one attribute row (15-character code, value text) to the record; other codes are
// ignored.
void applyPreferenceAttribute(Preference& preference, const std::string& attribute, const std::string& value);
} // namespace detail

} // namespace KTV
