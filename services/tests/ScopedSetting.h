#pragma once
// A settings item changed for the life of the object (test helper).

#include "services/Config.h"

#include <string>
#include <utility>

namespace KTV
{
namespace test
{

// Sets a settings item for the life of the object and puts back the previous text (or "" when
// there was none).
class ScopedSetting
{
public:
    ScopedSetting(std::string section, std::string name, const std::string& value)
        : m_section(std::move(section)), m_name(std::move(name))
    {
        try
        {
            m_previous = Config::getString(m_section, m_name);
        }
        catch (const ConfigItemNotFound&)
        {
        }
        Config::overrideItem(m_section, m_name, value);
    }
    ~ScopedSetting() { Config::overrideItem(m_section, m_name, m_previous); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string m_section;
    std::string m_name;
    std::string m_previous;
};

} // namespace test
} // namespace KTV
