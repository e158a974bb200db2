#pragma once
// The order-server client of a test: settings naming the fake server, the client made fresh and
// dropped at the end, standard output captured.

#include "http/tests/HttpTestSupport.h"
#include "orderserver/FakeOrderServer.h"
#include "ostrel/OstrelClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace KTV
{
namespace test
{

// The whole content of a file, read as bytes.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class OstrelFixture : public ::testing::Test
{
protected:
    static constexpr const char* sessionId = "s3ss10n";
    static constexpr const char* authKey = "K+y/=";

    void SetUp() override
    {
        server = std::make_unique<orderserver::FakeOrderServer>(sessionId, authKey);
        settings = std::make_unique<ScopedSettings>("*Ostrel*ServerURL: " + server->baseUrl() +
                                                    "\n*Ostrel*Proxy: NULL\n");
        client = OstrelClient::getInstance();
    }
    void TearDown() override
    {
        detail::resetOstrelClient();
        settings.reset();
    }

    // Runs action with standard output captured; returns what it printed.
    template <class Action> std::string printed(Action action)
    {
        ::testing::internal::CaptureStdout();
        try
        {
            action();
        }
        catch (...)
        {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        return ::testing::internal::GetCapturedStdout();
    }

    std::string cacheFile(const std::string& name) const
    {
        return settings->folder().path() + "/cache/" + name;
    }

    std::unique_ptr<orderserver::FakeOrderServer> server;
    std::unique_ptr<ScopedSettings> settings;
    OstrelClient* client = nullptr;
};

} // namespace test
} // namespace KTV
