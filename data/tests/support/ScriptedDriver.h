#pragma once
// An in-process database driver for products that cannot run here (test helper). Its connection
// strings read "DRIVER={Scripted};PRODUCT=<product name>;...".

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include <atomic>

namespace KTV::test
{

class ScriptedConnection : public odbc::Connection, public odbc::DatabaseMetaData
{
public:
    explicit ScriptedConnection(std::string product) : m_product(std::move(product)) { ++open(); }
    ~ScriptedConnection() override { --open(); }

    odbc::DatabaseMetaData* getMetaData() override { return this; }
    std::string getDatabaseProductName() override { return m_product; }
    std::unique_ptr<odbc::PreparedStatement> prepareStatement(const std::string&) override
    {
        throw odbc::SQLException("[HY000] the scripted driver runs no statements");
    }
    bool isBroken() const override { return false; }

    // Scripted connections currently open in the process.
    static std::atomic<int>& open()
    {
        static std::atomic<int> count{0};
        return count;
    }

private:
    std::string m_product;
};

// Registers the driver "Scripted" for the lifetime of the object.
class ScriptedDriver
{
public:
    ScriptedDriver()
    {
        odbc::DriverManager::registerDriver(
            "Scripted",
            [](const std::string& url)
            {
                std::string key = "PRODUCT=";
                size_t start = url.find(key);
                if (start == std::string::npos)
                    throw odbc::SQLException("[08001] no product named", "08001");
                start += key.size();
                size_t end = url.find(';', start);
                return std::make_unique<ScriptedConnection>(
                    url.substr(start, end == std::string::npos ? std::string::npos : end - start));
            });
    }
    ~ScriptedDriver() { odbc::DriverManager::unregisterDriver("Scripted"); }
};

} // namespace KTV::test
