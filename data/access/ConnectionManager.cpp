/*
 * Builds the named connection pools from a properties file or built-in text, and hands them out by
 * name. Each manager loads the plain set first and its own set second, both into the same map.
 * Pool names may end in a facility, which decides which pools are made and which one a short name
 * leads to. The business and design managers are counted singletons: the last release closes the
 * pools but keeps the object, so pointers to its pools stay valid.
 */
#include "data/access/ConnectionManager.h"

#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/Properties.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace KTV
{

namespace
{
std::string lowered(std::string text)
{
    // The parameter is unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The length test must come first; otherwise the unsigned subtraction would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

// The built-in text is given as a function, so it is put together when no file was found and not
// before.
const ConnectionManager::Variant ConnectionManager::plainVariant = {
    "db.properties", &detail::plainDefaults, "Initializing connection manager...",
    "Using DEFAULTS for ConnectionManager, no db.properties file found.", "Initialized connection manager."};

ConnectionManager::ConnectionManager() : m_logger(std::make_shared<Logger>("morvane.data.connectionmanager"))
{
}

ConnectionManager::~ConnectionManager() = default;

// Writes two debug lines, the local time and then the message. The stamp looks like "Wed Jan  1
// 09:05:07".
void ConnectionManager::stampedDebug(const std::string& message) const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S", &local);
    m_logger->debug(stamp);
    m_logger->debug(message);
}

// Exceptions end here as a log line, so a constructor calling this still completes; lookups in a
// manager without the wanted pool then return null.
void ConnectionManager::initialize(const Variant& variant, bool allFacilities)
{
    m_logger->debug(variant.initializing);
    try
    {
        std::string environment = lowered(getEnvironment());
        std::string facility = getFacility();
        // Environment "Test" with facility "US" gives "test.US". For xml, or without a facility,
        // the environment stands alone.
        m_defaultPoolName =
            environment == "xml" || facility.empty() ? environment : environment + "." + facility;

        Properties properties;
        bool loaded = false;
        // The configuration folder comes before the working directory. The first file that opens
        // is used alone; files are not merged.
        for (const std::string& path :
             {DataPaths::join(DataPaths::conf(), variant.fileName), std::string(variant.fileName)})
        {
            std::ifstream file(path);
            if (!file.is_open())
                continue;
            m_logger->debug("Reading connection file " + path);
            properties.load(file);
            loaded = true;
            break;
        }
        if (!loaded)
        {
            m_logger->debug(variant.usingDefaults);
            std::istringstream text(variant.builtInText());
            properties.load(text);
        }
        createPools(properties, allFacilities);
        if (m_pools.empty())
            throw std::runtime_error("Failure to create connection pools.");
        m_logger->debug(variant.initialized);
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("Can't read the properties file. ") + e.what());
    }
}

void ConnectionManager::createPools(const Properties& properties, bool allFacilities)
{
    m_logger->debug("Creating connection pools...");
    const std::string facility = getFacility();
    for (const std::string& key : properties.propertyNames())
    {
        m_logger->debug("Resolving pool name: " + key);
        if (key.find(".url") == std::string::npos)
            continue;
        // Cuts at the last dot, so "test.US.url" gives "test.US". User, password and limit are
        // then fetched under that name.
        std::string name = key.substr(0, key.rfind('.'));
        std::string url = properties.getProperty(name + ".url");
        m_logger->debug("Found pool name: " + name);
        if (url.empty())
        {
            stampedDebug("No URL specified for " + name);
            continue;
        }
        // With facility SE, "test.US" is skipped while "xml" is kept, having no dot. No facility,
        // or allFacilities, lets every name through.
        if (name.find('.') != std::string::npos && !allFacilities && !facility.empty() &&
            name.find("." + facility) == std::string::npos)
            continue;

        std::string driver = lowered(ConnectionPool::urlValue(url, "DRIVER="));
        std::unique_ptr<ConnectionPool> pool;
        // urlValue keeps the braces, so they are part of the comparison; lowering makes the case
        // of the driver name irrelevant.
        if (driver == "{xml file}" || driver == "{qmf file}")
        {
            bool isXml = driver == "{xml file}";
            std::string folder = ConnectionPool::urlValue(url, "PATH=");
            // Filled for file pools alone, which is why getPoolPath fails for the other kinds.
            m_poolFolders[name] = folder;
            stampedDebug((isXml ? "Initialized XML info: " : "Initialized QMF info: ") + name);
            pool = std::make_unique<ConnectionPool>(name, url, 0);
            pool->setKind(isXml ? XML_POOL : QMF_POOL);
            pool->setPath(folder);
        }
        else if (driver == "{mock}")
        {
            pool = std::make_unique<ConnectionPool>(name, url, 0);
            pool->setKind(MOCK_POOL);
        }
        else
        {
            std::string user = properties.getProperty(name + ".user");
            std::string password = properties.getProperty(name + ".password");
            int maximum = toInt(properties.getProperty(name + ".maxconn", "0"));
            pool = std::make_unique<ConnectionPool>(name, url, maximum);
            pool->setKind(url.find("DRIVER") != std::string::npos ? ODBC_POOL : HTTP_POOL);
            if (!user.empty())
                pool->setUser(user);
            if (!password.empty())
                pool->setPassword(password);
            stampedDebug("Initialized pool " + name);
        }
        // A later entry of the same name replaces the earlier pool in the map.
        m_pools[name] = std::move(pool);
    }
}

// Filters by facility even in a manager built for all of them. Unlike initialize, it lets
// exceptions reach the caller.
void ConnectionManager::addPools(const std::string& text)
{
    Properties properties;
    std::istringstream in(text);
    properties.load(in);
    createPools(properties, false);
}

// With facility US, "zirconia_machining_test" becomes "zirconia_machining_test.US", while
// "test.SE" and "xml" are used as given. An empty name, or no facility, leads to the default pool.
// The manager keeps ownership of the pool returned.
ConnectionPool* ConnectionManager::getPool(const std::string& name)
{
    std::string facility = getFacility();
    std::string key;
    if (name.empty() || facility.empty())
        key = m_defaultPoolName;
    else if (endsWith(name, "test") || endsWith(name, "production") || endsWith(name, "development") ||
             endsWith(name, "pilot"))
        key = name + "." + facility;
    else
        key = name;
    auto it = m_pools.find(key);
    if (it != m_pools.end())
        return it->second.get();
    // A missing xml pool is not reported as an error; the caller still gets null.
    if (key != "xml")
        m_logger->error("Failed to get pool with name: " + key);
    return nullptr;
}

bool ConnectionManager::getPoolPath(const std::string& name, std::string& folder) const
{
    // The name is looked up as given, with no facility added as getPool does. On false, folder is
    // left unchanged.
    auto it = m_poolFolders.find(name.empty() ? m_defaultPoolName : name);
    if (it == m_poolFolders.end())
        return false;
    folder = it->second;
    return true;
}

int ConnectionManager::getPoolKind(const std::string& name)
{
    ConnectionPool* pool = getPool(name);
    return pool ? pool->getKind() : 0;
}

// Closed pools stay in the map, so getPool continues to return them.
void ConnectionManager::closeAll()
{
    for (auto& [name, pool] : m_pools)
        pool->close();
}

// ---- the two singletons ----

namespace
{
struct BusinessState
{
    BusinessConnectionManager* instance = nullptr;
    int references = 0;
};

struct DesignState
{
    DesignConnectionManager* instance = nullptr;
    int references = 0;
};

BusinessState& businessState()
{
    static BusinessState state;
    return state;
}

DesignState& designState()
{
    static DesignState state;
    return state;
}
} // namespace

BusinessConnectionManager::BusinessConnectionManager()
{
    // This first load still logs through the base class logger; the manager's own logger is set
    // before the second load.
    initialize(plainVariant, false);
    m_logger = std::make_shared<Logger>("morvane.data.businessconnectionmanager");
    initialize({"db.properties.business", &detail::businessDefaults,
                "Initializing business connection manager...",
                "Using DEFAULTS for BusinessConnectionManager, no db.properties.business file found.",
                "Initialized business connection manager."},
               false);
}

BusinessConnectionManager* BusinessConnectionManager::getInstance()
{
    BusinessState& state = businessState();
    // Never destroyed: pools live for the rest of the process.
    if (!state.instance)
        state.instance = new BusinessConnectionManager();
    ++state.references;
    return state.instance;
}

void BusinessConnectionManager::releaseInstance()
{
    // Surplus releases are ignored, so the count never drops below zero. After the last one the
    // instance remains, and the next getInstance returns it with a count of 1.
    BusinessState& state = businessState();
    if (state.references <= 0)
        return;
    if (--state.references == 0 && state.instance)
        state.instance->closeAll();
}

int BusinessConnectionManager::getReferenceCount()
{
    return businessState().references;
}

void BusinessConnectionManager::forgetInstance()
{
    // Kept, and reachable, for the pointers to its pools still held.
    static std::vector<BusinessConnectionManager*> forgotten;
    BusinessState& state = businessState();
    if (state.instance)
    {
        state.instance->closeAll();
        forgotten.push_back(state.instance);
    }
    // Clears the instance and the count together, so the next getInstance builds a new manager and
    // reads the connection files again.
    state = BusinessState();
}

DesignConnectionManager::DesignConnectionManager(bool allFacilities) : m_allFacilities(allFacilities)
{
    // The plain set is loaded with the facility filter on; allFacilities affects just the design
    // set below.
    initialize(plainVariant, false);
    m_logger = std::make_shared<Logger>("morvane.data.designconnectionmanager");
    initialize({"db.properties.design", &detail::designDefaults, "Initializing design connection manager...",
                "Using DEFAULTS for DesignConnectionManager, no db.properties.design file found.",
                "Initialized design connection manager."},
               m_allFacilities);
}

DesignConnectionManager* DesignConnectionManager::getInstance(bool allFacilities)
{
    DesignState& state = designState();
    // The flag counts in the call that creates the instance; later calls get the existing manager
    // whatever they pass.
    if (!state.instance)
        state.instance = new DesignConnectionManager(allFacilities);
    ++state.references;
    return state.instance;
}

void DesignConnectionManager::releaseInstance()
{
    // Counted apart from the business manager, so closing these pools leaves the business ones
    // open.
    DesignState& state = designState();
    if (state.references <= 0)
        return;
    if (--state.references == 0 && state.instance)
        state.instance->closeAll();
}

int DesignConnectionManager::getReferenceCount()
{
    return designState().references;
}

void DesignConnectionManager::forgetInstance()
{
    // Kept, and reachable, for the pointers to its pools still held.
    static std::vector<DesignConnectionManager*> forgotten;
    DesignState& state = designState();
    if (state.instance)
    {
        state.instance->closeAll();
        forgotten.push_back(state.instance);
    }
    state = DesignState();
}

} // namespace KTV
