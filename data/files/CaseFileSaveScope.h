#pragma once
// Groups the saves of many record operations on the data files into one write per file.

#include <string>
#include <vector>

namespace KTV
{

class XmlFileProxy;

// While a scope is open on a thread, every XmlFileProxy::SaveFile called on that thread only
// marks its file as changed (and answers whether it has a document to write): the operations
// change the cached documents and say, as always, whether their change was made. close() (or the
// destructor) writes each changed file once. Scopes opened inside an open one join it: the
// outermost writes. Record operations outside any scope write at once, as before. A proxy must
// stay alive until the scope that holds its change closes. Not shared between threads.
class CaseFileSaveScope
{
public:
    CaseFileSaveScope();
    // Closes the scope when close() was not called; failures are logged only.
    ~CaseFileSaveScope();

    CaseFileSaveScope(const CaseFileSaveScope&) = delete;
    CaseFileSaveScope& operator=(const CaseFileSaveScope&) = delete;

    // Writes every file changed inside the scope once. True when every write succeeded (or there
    // was nothing to write; always true for a joined scope). A file whose write failed keeps its
    // old content, its path is listed in getFailedPaths, and its cached document is dropped so
    // that the next load reads the file again. A second call does nothing and repeats the answer.
    bool close();
    const std::vector<std::string>& getFailedPaths() const { return m_failed; }

    // Called by XmlFileProxy::SaveFile: true when a scope is open on this thread, which then
    // takes the write over.
    static bool defer(XmlFileProxy& file);
    // Called when a proxy goes away: an open scope forgets it.
    static void forget(XmlFileProxy& file);
    // 0 when no scope is open on this thread, else a number that names the outermost open scope
    // and no other scope of the process.
    static unsigned long openScopeNumber();
    // The paths of the files whose write waits for the open scope of this thread; empty without one.
    static std::vector<std::string> pendingPaths();

private:
    bool m_outermost;
    bool m_closed = false;
    bool m_result = true;
    std::vector<std::string> m_failed;
};

} // namespace KTV
