#include "services/Properties.h"

#include <algorithm>
#include <istream>

namespace KTV
{

Properties::Properties(std::unique_ptr<Properties> defaults) : m_defaults(std::move(defaults)) {}

Properties::~Properties() = default;

void Properties::load(std::istream& in)
{
    if (!in.good())
        return;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == '!')
            continue;
        std::string::size_type separator = line.find('=');
        if (separator == std::string::npos)
            separator = line.find(':');
        if (separator == std::string::npos || separator == 0)
            continue;
        setProperty(line.substr(0, separator), line.substr(separator + 1));
    }
}

std::string Properties::setProperty(const std::string& key, const std::string& value)
{
    std::string& stored = m_entries[key];
    std::string previous = std::move(stored);
    stored = value;
    return previous;
}

std::string Properties::getProperty(const std::string& key, const std::string& defaultValue) const
{
    const auto found = m_entries.find(key);
    const std::string result = found == m_entries.end() ? defaultValue : found->second;
    if (result == defaultValue && m_defaults)
        return m_defaults->getProperty(key, result);
    return result;
}

std::vector<std::string> Properties::propertyNames() const
{
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        names.push_back(entry.first);
    if (m_defaults)
    {
        for (const std::string& name : m_defaults->propertyNames())
            if (m_entries.find(name) == m_entries.end())
                names.push_back(name);
    }
    return names;
}

} // namespace KTV
