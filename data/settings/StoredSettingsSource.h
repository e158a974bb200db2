#pragma once
// The stored settings of the default design pool as a record source of the settings store.

#include "services/SettingsRecordSource.h"

#include <vector>

namespace KTV
{

// Fills records with every setting of the setting data access object of the default design pool
// (the empty pool name), in stored order. False, with no records, when the pool has no setting
// back end. Errors of the back end (an unreadable settings file, a database error) are thrown,
// so the store applies none of the records.
bool readStoredSettings(std::vector<SettingsRecordText>& records);

// Registers readStoredSettings with the settings store; done once at start-up, before the first
// settings read (the store takes it at its next build).
void installStoredSettingsSource();

} // namespace KTV
