#include "data/sql/SqlTemplate.h"

namespace KTV
{

SqlTemplate::SqlTemplate(std::string text) : m_template(std::move(text)) {}

void SqlTemplate::set(const std::string& name, const std::string& value)
{
    m_values[name] = value;
    m_dirty = true;
}

std::string SqlTemplate::getText()
{
    if (m_dirty)
        expand();
    return m_expanded;
}

void SqlTemplate::expand()
{
    m_expanded = m_template;
    for (const auto& [name, value] : m_values)
    {
        const std::string token = "__" + name + "__";
        std::size_t at = m_expanded.find(token);
        while (at != std::string::npos)
        {
            m_expanded.replace(at, token.size(), value);
            at = m_expanded.find(token, at + value.size());
        }
    }
    m_dirty = false;
}

} // namespace KTV
