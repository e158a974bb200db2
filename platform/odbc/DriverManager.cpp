/*
 * Chooses who opens a connection string. The driver name is cut out of the string in lower case
 * and looked up in a process-wide table of registered openers; without a match the string goes on
 * to unixODBC with the timeouts. Names are lower-cased on registration as well, so the two sides
 * meet regardless of case. One mutex guards each access to the table.
 */
#include "odbc/DriverManager.h"

#include "odbc/SQLException.h"
#include "odbc/UnixOdbc_p.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace odbc
{

Connection::~Connection() = default;
DatabaseMetaData::~DatabaseMetaData() = default;

namespace
{
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

struct Registry
{
    std::mutex mutex;
    std::map<std::string, DriverManager::Opener> openers;
};

// The local static is built on first use, and C++ makes that thread-safe, so drivers can be
// registered even during static initialisation of other code.
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

std::string DriverManager::driverName(const std::string& connectionString)
{
    std::string text = lower(connectionString);
    size_t pos = text.find("driver=");
    // A match counts only at the start or after a semicolon or space. In "mydriver=x;driver={A}"
    // the first hit follows a "y" and is skipped, and the search goes on to the second.
    while (pos != std::string::npos && pos > 0 && text[pos - 1] != ';' && text[pos - 1] != ' ')
        pos = text.find("driver=", pos + 1);
    if (pos == std::string::npos)
        return {};
    pos += 7;
    size_t end = text.find(';', pos);
    std::string name = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (name.size() >= 2 && name.front() == '{' && name.back() == '}')
        name = name.substr(1, name.size() - 2);
    return name;
}

void DriverManager::registerDriver(const std::string& name, Opener opener)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Registering a name again replaces its opener.
    r.openers[lower(name)] = std::move(opener);
}

void DriverManager::unregisterDriver(const std::string& name)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.openers.erase(lower(name));
}

std::unique_ptr<Connection> DriverManager::getConnection(const std::string& connectionString)
{
    return getConnection(connectionString, Timeouts());
}

std::unique_ptr<Connection> DriverManager::getConnection(const std::string& connectionString,
                                                         const Timeouts& timeouts)
{
    // The opener is copied under the lock but called after its release. A slow opening thus blocks
    // nobody, an opener may itself use the registry without deadlock, and unregistering meanwhile
    // cannot destroy the function being run.
    Opener opener;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.openers.find(driverName(connectionString));
        if (it != r.openers.end())
            opener = it->second;
    }
    if (opener)
        return opener(connectionString);
    return detail::openUnixOdbc(connectionString, timeouts.login, timeouts.query);
}

} // namespace odbc
