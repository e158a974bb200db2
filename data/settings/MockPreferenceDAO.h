#pragma once
// Preference access object that stores nothing and reads default records.

#include "data/settings/PreferenceDAO.h"

namespace KTV
{

// Made for pools of the mock kind. Reads give a default Preference whose key is the asked key
// (or the decimal case number); creating a list answers false, creating one returns the given
// record, destroying answers 0.
class MockPreferenceDAO : public PreferenceDAO
{
public:
    explicit MockPreferenceDAO(const std::string& poolName);
    ~MockPreferenceDAO() override;

    bool create(const std::vector<Preference>& preferences) override;
    Preference create(int caseNumber, int toothNumber, const Preference& preference) override;
    Preference read(const std::string& key, int toothNumber) override;
    Preference read(int caseNumber, int toothNumber) override;
    int destroy(const std::string& key) override;
};

} // namespace KTV
