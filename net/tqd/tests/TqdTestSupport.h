#pragma once
// The workflow-server client of a test: a loopback service answering with a handler, settings
// naming it, the client made fresh and dropped at the end, standard output captured.

#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "tqd/TqdClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KTV
{
namespace test
{

// The XML element name with the content.
inline std::string element(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

// A form-encoded body decoded into its fields.
inline std::map<std::string, std::string> formFields(const std::string& body)
{
    auto decode = [](const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '+')
                out += ' ';
            else if (text[i] == '%' && i + 2 < text.size())
            {
                out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            else
                out += text[i];
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < body.size())
    {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        fields[decode(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

class TqdFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<orderserver::LoopbackServer>(
            [this](const orderserver::RecordedRequest& request)
            {
                orderserver::Answer reply =
                    orderserver::Answer::http(status, {"Content-Type: text/xml"}, answer(request));
                reply.keepOpen = keepOpen;
                return reply;
            });
        settings = std::make_unique<ScopedSettings>("*TqdClient*ServiceURL: " + serviceUrl() + "\n");
    }
    void TearDown() override
    {
        detail::resetTqdClient();
        settings.reset();
    }

    std::string serviceUrl() const { return server->url("/TqdService"); }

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

    // The answer body of the next requests, whatever they ask.
    std::string body = "<boolean>true</boolean>";
    std::string status = "200 OK";
    // The server keeps each connection open for the next request.
    bool keepOpen = false;
    std::function<std::string(const orderserver::RecordedRequest&)> answer =
        [this](const orderserver::RecordedRequest&) { return body; };
    std::unique_ptr<orderserver::LoopbackServer> server;
    std::unique_ptr<ScopedSettings> settings;
};

} // namespace test
} // namespace KTV
