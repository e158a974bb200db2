// Automation control parameter record: lookups by name and the text dump.
#include "data/records/AutomationCPP.h"

#include "services/Conversions.h"

#include <ostream>

namespace KTV
{

namespace
{
// Both arguments arrive by value because toLower rewrites its string in place; the caller's name
// and key stay as they were.
bool equalsIgnoringCase(std::string a, std::string b)
{
    toLower(a);
    toLower(b);
    return a == b;
}
} // namespace

AutomationCPP::~AutomationCPP() = default;

std::string AutomationCPP::getValueLowerCase() const
{
    // Lowers a local copy, so the stored value keeps its spelling and the record its flag.
    std::string lower = m_value;
    toLower(lower);
    return lower;
}

bool AutomationCPP::valueEquals(const std::string& text) const
{
    return equalsIgnoringCase(m_value, text);
}

AutomationCPP AutomationCPP::findByName(const std::vector<AutomationCPP>& list, const std::string& key)
{
    // The first match in list order wins, so a later record whose name differs only in case is
    // never reached.
    for (const AutomationCPP& item : list)
        if (equalsIgnoringCase(item.m_name, key))
            return item;
    // An id of -1 tells "not found" from a found record with an empty value.
    return AutomationCPP();
}

std::ostream& operator<<(std::ostream& out, const AutomationCPP& item)
{
    out << item.getId() << std::endl;
    out << item.getName() << std::endl;
    out << item.getType() << std::endl;
    out << item.getSecondId() << std::endl;
    out << item.getValue() << std::endl;
    out << item.getTeethNumbers() << std::endl;
    return out;
}

std::ostream& operator<<(std::ostream& out, const AutomationCPPList& list)
{
    out << std::endl;
    // An empty list still prints two line breaks.
    for (const AutomationCPP& item : list)
        out << item;
    out << std::endl;
    return out;
}

} // namespace KTV
