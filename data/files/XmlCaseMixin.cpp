/*
 * Maps case numbers to files in one directory, lists the case files there and finds the highest
 * case tooth id in them. Paths lead to proxies cached by XmlCaseDAO, while ids for a case and
 * tooth come from an index DAO made for each call. The enciphered flag picks the file extension,
 * the index DAO and the cache keys. Listing and the highest id are remembered between calls: the
 * listing for the length of a save scope, the id until the files look different.
 */
#include "data/files/XmlCaseMixin.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOFactoryRule.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace KTV
{

namespace
{
namespace fs = std::filesystem;

// What a folder's case files looked like when their highest id was taken.
struct Scan
{
    std::vector<std::string> files; // name, size and write time of each case file
    // Stays -1 when the folder has no case files.
    int highest = -1;
};

// Shared by all mixin objects, so a scan made through one serves others on the same directory.
std::map<std::string, Scan>& scans()
{
    static std::map<std::string, Scan> remembered;
    return remembered;
}

// The prefix keeps the ".qmf" and ".xml" views of one directory apart. The directory text is used
// as it stands, so "cases" and "cases/" are different keys.
std::string scanKey(const std::string& directory, bool enciphered)
{
    return (enciphered ? "q:" : "x:") + directory;
}

std::string poolDirectory(DAOFactoryRule::Side side, const std::string& poolName)
{
    ManagerReference manager(side);
    std::string folder;
    // Clearing drops whatever a failed lookup may have left, so an empty result stands for a pool
    // without a path.
    if (!manager.get().getPoolPath(poolName, folder))
        folder.clear();
    return folder;
}

std::unique_ptr<XmlCaseToothIndexDAO> indexDAO(const std::string& poolName, bool enciphered)
{
    if (enciphered)
        return std::make_unique<QmfCaseToothIndexDAO>(poolName);
    return std::make_unique<XmlCaseToothIndexDAO>(poolName);
}
} // namespace

XmlCaseMixin::~XmlCaseMixin() = default;

// Adds a slash only when neither side brings one: "a" and "b" give "a/b", "a/" and "b" give the
// same. The spelling matters, because proxies are cached by exact path and listCaseFiles compares
// paths as text.
std::string detail::joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/' || (!name.empty() && name.front() == '/'))
        return folder + name;
    return folder + "/" + name;
}

std::string XmlCaseMixin::caseFileName(unsigned int caseNumber) const
{
    return std::to_string(caseNumber) + (m_enciphered ? ".qmf" : ".xml");
}

// The proxy belongs to the XmlCaseDAO cache and is not loaded here; callers must not delete it or
// keep it beyond clearCache.
XmlCaseDAO* XmlCaseMixin::caseFile(int caseNumber) const
{
    return XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
}

XmlCaseDAO* XmlCaseMixin::loadCaseFile(int caseNumber, const Logger& logger) const
{
    XmlCaseDAO* file = caseFile(caseNumber);
    return detail::loadLogged(*file, logger) ? file : nullptr;
}

std::string XmlCaseMixin::caseFilePath(int caseNumber) const
{
    return detail::joinPath(m_directory, caseFileName(static_cast<unsigned int>(caseNumber)));
}

std::string XmlCaseMixin::filePath(const std::string& name) const
{
    return detail::joinPath(m_directory, name);
}

// Accepts a number followed by the extension of this object's kind. For a plain object "12.xml"
// fits, while "12.qmf", "12.XML" and "12.a.xml" do not; a leading folder is ignored.
bool XmlCaseMixin::isCaseFile(const std::string& fileName) const
{
    std::string name = fs::path(fileName).filename().string();
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name == "." || name == "..")
        return false;
    if (name.compare(dot, std::string::npos, m_enciphered ? ".qmf" : ".xml") != 0)
        return false;
    return isInteger(name.substr(0, dot));
}

std::vector<int> XmlCaseMixin::listCaseFiles() const
{
    // While a save scope is open, this thread writes no case file: the folder is walked once per
    // scope, and the case files whose first write waits for the scope are listed with it.
    struct Listing
    {
        unsigned long scope = 0;
        std::vector<int> numbers;
    };
    thread_local std::map<std::string, Listing> listings;
    const unsigned long scope = CaseFileSaveScope::openScopeNumber();
    if (scope == 0)
        return walkCaseFiles();
    Listing& listing = listings[scanKey(m_directory, m_enciphered)];
    // A new Listing has scope 0, which no open scope uses, so the first call in a scope walks the
    // folder.
    if (listing.scope != scope)
    {
        listing.numbers = walkCaseFiles();
        listing.scope = scope;
    }
    // Pending files go into a copy, not into the remembered listing, because forget() can still
    // take a proxy off the pending list.
    std::vector<int> numbers = listing.numbers;
    for (const std::string& path : CaseFileSaveScope::pendingPaths())
    {
        const std::string name = fs::u8path(path).filename().u8string();
        if (!isCaseFile(name))
            continue;
        const int number = toInt(name);
        // Pending paths cover every folder, so the path is rebuilt from the number and compared:
        // this drops files of other directories and spellings such as "007.xml". The search in
        // numbers avoids listing twice a file that is already on disk and was changed again.
        if (caseFilePath(number) == path &&
            std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    return numbers;
}

std::vector<int> XmlCaseMixin::walkCaseFiles() const
{
    std::vector<int> numbers;
    fs::path folder = fs::u8path(m_directory);
    std::error_code missing;
    // A folder that is missing or cannot be examined counts as one without cases.
    if (!fs::is_directory(folder, missing))
        return numbers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        if (entry.is_directory())
            continue;
        std::string name = entry.path().filename().u8string();
        if (isCaseFile(name))
            numbers.push_back(toInt(name));
    }
    return numbers;
}

// Describes each case file by path, size and write time and reuses the remembered id while that
// list is unchanged. Otherwise it loads the files and takes the maximum, so files with highest ids
// 4 and 9 give 9. A change that exists only in a cached document alters neither size nor time;
// forgetMaxCaseToothId forces a new scan.
int XmlCaseMixin::maxCaseToothId() const
{
    std::vector<int> numbers = listCaseFiles();
    Scan now;
    for (int number : numbers)
    {
        std::string path = caseFilePath(number);
        std::error_code ignored;
        auto size = fs::file_size(fs::u8path(path), ignored);
        auto time = fs::last_write_time(fs::u8path(path), ignored).time_since_epoch().count();
        now.files.push_back(path + "|" + std::to_string(size) + "|" + std::to_string(time));
    }
    auto& remembered = scans();
    const std::string key = scanKey(m_directory, m_enciphered);
    auto it = remembered.find(key);
    if (it != remembered.end() && it->second.files == now.files)
        return it->second.highest;

    for (int number : numbers)
    {
        XmlCaseDAO* file = XmlCaseDAO::getInstance(m_enciphered, caseFilePath(number).c_str());
        file->LoadFile();
        now.highest = std::max(now.highest, file->getMaxCaseToothId());
    }
    // The descriptions were taken before loading, so a file rewritten in between with a new size
    // or time differs at the next call and is scanned again.
    remembered[key] = now;
    return now.highest;
}

// Drops both kinds, since a static call has no enciphered flag to go by. The directory must be
// spelled as in the mixin that made the scan.
void XmlCaseMixin::forgetMaxCaseToothId(const std::string& directory)
{
    scans().erase(scanKey(directory, false));
    scans().erase(scanKey(directory, true));
}

// Looks the pair up first, so an existing entry keeps its id. With findOnly a miss is returned as
// -1 and nothing is created.
int XmlCaseMixin::getCaseToothId(const std::string& poolName, const std::string& caseNumber, int tooth,
                                 bool findOnly) const
{
    std::unique_ptr<XmlCaseToothIndexDAO> dao = indexDAO(poolName, m_enciphered);
    int id = dao->find(caseNumber, tooth);
    if (id == -1 && !findOnly)
        id = dao->create(caseNumber, tooth);
    return id;
}

int XmlCaseMixin::getCaseToothId(const std::string& poolName, int caseNumber, int tooth, bool findOnly) const
{
    std::unique_ptr<XmlCaseToothIndexDAO> dao = indexDAO(poolName, m_enciphered);
    int id = dao->find(caseNumber, tooth);
    if (id == -1 && !findOnly)
        id = dao->create(caseNumber, tooth);
    return id;
}

CaseToothIndex XmlCaseMixin::getCaseToothIndex(const std::string& poolName, int caseToothId) const
{
    CaseToothIndex result;
    std::unique_ptr<XmlCaseToothIndexDAO> dao = indexDAO(poolName, m_enciphered);
    result = dao->readById(caseToothId);
    return result;
}

std::string XmlCaseMixin::businessPoolDirectory(const std::string& poolName)
{
    return poolDirectory(DAOFactoryRule::Side::Business, poolName);
}

std::string XmlCaseMixin::designPoolDirectory(const std::string& poolName)
{
    return poolDirectory(DAOFactoryRule::Side::Design, poolName);
}

namespace detail
{

namespace
{
// The constant false lets callers put this at the end of a condition, where it runs, and logs,
// only if the earlier tests did not settle the answer.
bool couldNotLoad(const XmlFileProxy& file, const Logger& logger)
{
    logger.error("Could not load file: " + file.getPath());
    return false;
}
} // namespace

bool loadLogged(XmlFileProxy& file, const Logger& logger)
{
    return file.LoadFile() || couldNotLoad(file, logger);
}

// A failed load still counts as success when the proxy holds a document to work on.
bool loadOrStart(XmlFileProxy& file, const Logger& logger)
{
    return file.LoadFile() || file.hasDocument() || couldNotLoad(file, logger);
}

// A failed load is false either way, but is logged only when the proxy has no document.
bool loadExisting(XmlFileProxy& file, const Logger& logger)
{
    return file.LoadFile() || (!file.hasDocument() && couldNotLoad(file, logger));
}

// Inside an open save scope a true result means only that the write was taken over; a later write
// failure is logged and reported by the scope's close().
bool saveLogged(XmlFileProxy& file, const Logger& logger)
{
    if (file.SaveFile())
        return true;
    logger.error("Could not save file: " + file.getPath());
    return false;
}

} // namespace detail

} // namespace KTV
