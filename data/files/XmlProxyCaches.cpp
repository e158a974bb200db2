// The process-wide caches of file proxies, one proxy per path and layout.
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"

#include <map>
#include <memory>

namespace KTV
{

namespace
{
template <class Proxy> using Cache = std::map<std::string, std::unique_ptr<Proxy>>;

// The path alone is the key, and a null path shares the entry of an empty one. The first caller's
// enciphered flag therefore holds for that path as long as the entry stays. make runs before the
// cache is changed, so a throwing constructor leaves no entry behind.
template <class Proxy, class Make> Proxy* cachedProxy(Cache<Proxy>& cache, const char* path, Make make)
{
    std::string key = path ? path : "";
    auto it = cache.find(key);
    if (it != cache.end() && it->second)
        return it->second.get();
    std::unique_ptr<Proxy> proxy = make();
    Proxy* result = proxy.get();
    cache[key] = std::move(proxy);
    return result;
}

struct OpenCaseDAO : XmlCaseDAO
{
    OpenCaseDAO(bool enciphered, const char* path) : XmlCaseDAO(enciphered, path) {}
};

// The constructor of XmlDAO is protected; this derived type gives make_unique a public one.
struct OpenTableDAO : XmlDAO
{
    OpenTableDAO(bool enciphered, const char* path) : XmlDAO(enciphered, path) {}
};

Cache<XmlCaseDAO>& caseCache()
{
    static Cache<XmlCaseDAO> cache;
    return cache;
}

Cache<XmlDAO>& tableCache()
{
    static Cache<XmlDAO> cache;
    return cache;
}
} // namespace

XmlCaseDAO* XmlCaseDAO::getInstance(bool enciphered, const char* path)
{
    return cachedProxy(caseCache(), path, [&] { return std::make_unique<OpenCaseDAO>(enciphered, path); });
}

// Deletes the proxies, so pointers from earlier getInstance calls must not be used afterwards.
void XmlCaseDAO::clearCache()
{
    caseCache().clear();
}

XmlDAO* XmlDAO::getInstance(bool enciphered, const char* path)
{
    return cachedProxy(tableCache(), path, [&] { return std::make_unique<OpenTableDAO>(enciphered, path); });
}

} // namespace KTV
