#pragma once
// Hook through which the settings store reads the stored settings records. The data access
// layer registers the source at start-up; services/ itself links nothing above it.

#include <functional>
#include <string>
#include <vector>

namespace KTV
{

// One stored settings record: type and name form the key, type + "*" + name.
struct SettingsRecordText
{
    std::string type;
    std::string name;
    std::string value;
};

// Fills records with every stored record, in stored order, and returns true; returns false
// when no settings source is configured (no records, no message). May throw std::exception
// when reading fails; the store then logs it and applies none of the records.
using SettingsRecordSource = std::function<bool(std::vector<SettingsRecordText>& records)>;

// Registers the source (an empty function removes it). Takes effect at the next build of
// the store; call before the first settings read or reset the session afterwards.
void setSettingsRecordSource(SettingsRecordSource source);

// The registered source, empty when none.
SettingsRecordSource settingsRecordSource();

} // namespace KTV
