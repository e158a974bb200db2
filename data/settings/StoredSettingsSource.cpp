/*
 * Copies the stored settings of the default design pool into plain text records, which the
 * settings store pulls through the function registered here.
 */
#include "data/settings/StoredSettingsSource.h"

#include "data/settings/SettingDAOFactory.h"

#include <memory>

namespace KTV
{

bool readStoredSettings(std::vector<SettingsRecordText>& records)
{
    std::unique_ptr<SettingDAO> dao(SettingDAOFactory::getDAO(std::string()));
    if (!dao)
        return false;
    std::vector<Setting> settings;
    // The read finishes before records is touched, so an error thrown here leaves the caller's
    // list unchanged.
    dao->read(settings);
    records.reserve(records.size() + settings.size());
    for (const Setting& setting : settings)
        records.push_back(SettingsRecordText{setting.type, setting.name, setting.value});
    return true;
}

void installStoredSettingsSource()
{
    setSettingsRecordSource(&readStoredSettings);
}

} // namespace KTV
