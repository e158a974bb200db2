/*
 * Collects, per thread, the proxies whose files changed while a scope is open, and writes them
 * when the outermost scope closes. Constructor and close() keep the nesting depth, defer() fills
 * the shared list and close() empties it. Scopes must close in reverse order of opening, since a
 * joined scope leaves the list to the outermost one.
 */
#include "data/files/CaseFileSaveScope.h"

#include "data/files/XmlFileProxy.h"
#include "services/Logger.h"

#include <algorithm>
#include <atomic>

namespace KTV
{

namespace
{
struct OpenScope
{
    int depth = 0;
    unsigned long number = 0;
    std::vector<XmlFileProxy*> changed;
};

thread_local OpenScope openScope;
std::atomic<unsigned long> scopesOpened{0};
} // namespace

CaseFileSaveScope::CaseFileSaveScope() : m_outermost(openScope.depth == 0)
{
    // Numbers start at 1, so 0 stays free to mean that no scope is open.
    if (m_outermost)
        openScope.number = ++scopesOpened;
    ++openScope.depth;
}

CaseFileSaveScope::~CaseFileSaveScope()
{
    close();
}

bool CaseFileSaveScope::close()
{
    if (m_closed)
        return m_result;
    // Set before anything else so that the destructor, which calls close() too, does not count the
    // depth down twice.
    m_closed = true;
    --openScope.depth;
    if (!m_outermost)
        return m_result;
    openScope.number = 0;
    std::vector<XmlFileProxy*> changed;
    // The shared list is emptied before the first write, so the next scope on this thread starts
    // without these files.
    changed.swap(openScope.changed);
    for (XmlFileProxy* file : changed)
    {
        if (file->writeFile())
            continue;
        m_result = false;
        m_failed.push_back(file->getPath());
        Logger("morvane.lib.xml.xmldao").error("Could not save file: " + file->getPath());
        file->discardDocument();
    }
    return m_result;
}

bool CaseFileSaveScope::defer(XmlFileProxy& file)
{
    if (openScope.depth == 0)
        return false;
    if (std::find(openScope.changed.begin(), openScope.changed.end(), &file) == openScope.changed.end())
        openScope.changed.push_back(&file);
    return true;
}

unsigned long CaseFileSaveScope::openScopeNumber()
{
    return openScope.depth == 0 ? 0 : openScope.number;
}

std::vector<std::string> CaseFileSaveScope::pendingPaths()
{
    std::vector<std::string> paths;
    for (const XmlFileProxy* file : openScope.changed)
        paths.push_back(file->getPath());
    return paths;
}

void CaseFileSaveScope::forget(XmlFileProxy& file)
{
    auto& changed = openScope.changed;
    changed.erase(std::remove(changed.begin(), changed.end(), &file), changed.end());
}

} // namespace KTV
