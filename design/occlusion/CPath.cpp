/*
 * Splits a path at its last separator and last dot, and tests whether the file can be opened.
 */
#include "design/occlusion/CPath.h"

#include <fstream>

namespace KTV
{

namespace
{

// The last "/" or "\".
std::string::size_type lastSeparator(const std::string& text)
{
    return text.find_last_of("/\\");
}

} // namespace

CPath::CPath(const char* path) : m_path(path ? path : "")
{
    const auto p = lastSeparator(m_path);
    if (p == std::string::npos || p + 1 == m_path.size())
        return;
    m_hasDirectory = true;
    m_directory = m_path.substr(0, p);
    m_fileName = m_path.substr(p + 1);
    const auto d = m_fileName.rfind('.');
    if (d == std::string::npos)
        m_baseName = m_extension = m_fileName;
    else
    {
        m_baseName = m_fileName.substr(0, d);
        m_extension = m_fileName.substr(d + 1);
    }
    const auto q = lastSeparator(m_directory);
    if (q != std::string::npos)
        m_parentName = m_directory.substr(q + 1);
}

CPath::~CPath() = default;

bool CPath::exists() const
{
    return !m_path.empty() && std::ifstream(m_path).is_open();
}

} // namespace KTV
