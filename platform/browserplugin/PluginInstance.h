#pragma once
// One embedded plug-in instance as its host sees it: the attributes of the page element that embeds
// it, by name in lower case. The host fills them before the instance gets its window; the instance
// only reads them. Not thread-safe: the GUI thread owns both.

#include <map>
#include <string>
#include <utility>

namespace browserplugin
{

class PluginInstance
{
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~PluginInstance() = default;

    const Parameters& parameters() const { return m_parameters; }
    void setParameters(Parameters parameters) { m_parameters = std::move(parameters); }

private:
    Parameters m_parameters;
};

} // namespace browserplugin
