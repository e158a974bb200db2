#pragma once
// One automation control parameter of a customer: a named item of the automation catalogue with
// the customer's value for it.

#include "data/records/DataObject.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

// Read by the automation data access object into a list per customer; the abutment component
// keeps the list and looks items up by name. Values stay text, each user converts what it needs.
// A copy keeps the modified flag of its source.
class AutomationCPP : public DataObject
{
public:
    AutomationCPP() = default;
    AutomationCPP(const AutomationCPP&) = default;
    AutomationCPP(AutomationCPP&&) = default;
    AutomationCPP& operator=(const AutomationCPP&) = default;
    AutomationCPP& operator=(AutomationCPP&&) = default;
    ~AutomationCPP() override;

    KTV_RECORD_FIELD(int, Id, m_id)
    KTV_RECORD_FIELD(std::string, Name, m_name)
    KTV_RECORD_FIELD(std::string, Type, m_type)
    KTV_RECORD_FIELD(int, SecondId, m_secondId)
    KTV_RECORD_FIELD(std::string, Value, m_value)
    KTV_RECORD_FIELD(std::string, TeethNumbers, m_teethNumbers)

public:
    // The value with ASCII letters in lower case.
    std::string getValueLowerCase() const;
    // The value equals the text, ASCII letters compared without case.
    bool valueEquals(const std::string& text) const;

    // A copy of the first record whose name equals the key without regard to ASCII case; a
    // default record (id -1, empty value) when none does.
    static AutomationCPP findByName(const std::vector<AutomationCPP>& list, const std::string& key);

private:
    int m_id = -1;
    std::string m_name;
    std::string m_type;
    int m_secondId = -1;
    std::string m_value;
    std::string m_teethNumbers;
};

using AutomationCPPList = std::vector<AutomationCPP>;

// id, name, type, secondId, value, teethNumbers, each on its own line.
std::ostream& operator<<(std::ostream& out, const AutomationCPP& item);
// An empty line, the records in order, an empty line.
std::ostream& operator<<(std::ostream& out, const AutomationCPPList& list);

} // namespace KTV
