#pragma once
// Named connection pools read from a connection file, looked up by pool name.

#include "data/access/ConnectionPool.h"
#include "data/access/ConnectionPoolTypes.h"

#include <map>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class Properties;

// Holds the pools of one side (business or design) and answers lookups by name. The pools come
// from "db.properties" and the side's own connection file (the conf folder first, then the
// current folder), or from built-in texts of the same syntax when there is no file, and from
// addPools. Every pool's kind is decided from its URL when it is created. Made only as one of
// the two reference-counted singletons. Takes no lock: creation, reference counting, addPools
// and lookups must not run on two threads at once.
class ConnectionManager
{
public:
    virtual ~ConnectionManager();

    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    // The pool of the name, or null (logged at ERROR, silently for "xml"). With an empty name or
    // no facility, the default pool; a name ending in test, production, development or pilot gets
    // "." and the facility appended. The pool stays owned by the manager.
    ConnectionPool* getPool(const std::string& name);
    // The folder of an XML or qmf pool (an empty name means the default pool; no facility rule).
    bool getPoolPath(const std::string& name, std::string& folder) const;
    // The ConnectionPoolTypes value of the pool getPool finds, or 0.
    int getPoolKind(const std::string& name);
    // Creates the pools of a text in the connection-file syntax; same-named pools are replaced.
    void addPools(const std::string& text);

    const std::string& getDefaultPoolName() const { return m_defaultPoolName; }

protected:
    struct Variant
    {
        const char* fileName;
        std::string (*builtInText)();
        const char* initializing; // "Initializing ... connection manager..."
        const char* usingDefaults;
        const char* initialized;
    };

    static const Variant plainVariant;

    ConnectionManager();

    // Reads the variant's file or built-in text and creates its pools; errors are logged.
    void initialize(const Variant& variant, bool allFacilities);
    void createPools(const Properties& properties, bool allFacilities);
    void closeAll();

    std::shared_ptr<Logger> m_logger;

private:
    void stampedDebug(const std::string& message) const;

    std::string m_defaultPoolName = "production";
    std::map<std::string, std::unique_ptr<ConnectionPool>> m_pools;
    std::map<std::string, std::string> m_poolFolders;
};

// Pools of the order and production-workflow side.
class BusinessConnectionManager : public ConnectionManager
{
public:
    // The instance, made on the first call; every call adds one reference.
    static BusinessConnectionManager* getInstance();
    // Removes one reference; at 0 every pool closes its free connections. The instance stays.
    static void releaseInstance();
    static int getReferenceCount();
    // For tests that need the first instance of a process: the next getInstance makes a new
    // manager, which reads the connection files again, with no references. The current one closes
    // its free connections and stays allocated, with its pools, for pointers still held.
    static void forgetInstance();

private:
    BusinessConnectionManager();
};

// Pools of the design side; data access objects built by pool name alone use this one.
class DesignConnectionManager : public ConnectionManager
{
public:
    // allFacilities (counted only when the instance is made): create the pools of every facility.
    static DesignConnectionManager* getInstance(bool allFacilities = false);
    static void releaseInstance();
    static int getReferenceCount();
    // As BusinessConnectionManager::forgetInstance.
    static void forgetInstance();

private:
    explicit DesignConnectionManager(bool allFacilities);

    bool m_allFacilities;
};

namespace detail
{
// The built-in connection texts used when no connection file is found.
std::string plainDefaults();
std::string businessDefaults();
// The design text; certificate authority file of the web-order database from the settings.
std::string designDefaults();
} // namespace detail

} // namespace KTV
