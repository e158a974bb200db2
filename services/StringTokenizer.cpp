#include "services/StringTokenizer.h"

namespace KTV
{

StringTokenizer::StringTokenizer(const std::string& text, const std::string& delimiters)
    : m_text(text), m_delimiters(delimiters)
{
}

std::string StringTokenizer::nextToken()
{
    const std::string::size_type begin = m_text.find_first_not_of(m_delimiters, m_position);
    if (begin == std::string::npos)
    {
        m_position = m_text.size();
        return std::string();
    }
    std::string::size_type end = m_text.find_first_of(m_delimiters, begin);
    if (end == std::string::npos)
        end = m_text.size();
    m_position = end;
    return m_text.substr(begin, end - begin);
}

} // namespace KTV
