#pragma once
// A fake workflow service on loopback behind the business connection manager's default pool,
// the workflow-server implementation registered as "TQD", and the implementation's log kept.

#include "data/access/ConnectionManager.h"
#include "data/production/Workflow.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "tqd/tests/TqdTestSupport.h"
#include "workflow/TqdBackEnds.h"
#include "workflow/TqdWorkflowImp.h"

#include <gtest/gtest.h>
#include <log4cxx/level.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

// The user the workflow tests act as.
inline const std::string kUser = "ann";

// One answer row: element name and its fields in order.
inline std::string row(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string content;
    for (const auto& [field, value] : fields)
        content += element(field, value);
    return element(name, content);
}

inline std::string answer(const std::string& rows)
{
    return "<r>" + rows + "</r>";
}

class WorkflowServiceTest : public ::testing::Test
{
protected:
    explicit WorkflowServiceTest(const std::string& extraSettings = "") : m_extraSettings(extraSettings) {}

    void SetUp() override
    {
        server = std::make_unique<orderserver::LoopbackServer>(
            [this](const orderserver::RecordedRequest& request)
            {
                std::lock_guard<std::mutex> lock(mutex);
                Route chosen{"200 OK", request.method == "POST" ? "<boolean>true</boolean>" : "<r/>"};
                std::size_t matched = 0;
                for (const auto& [prefix, route] : routes)
                    if (request.target.rfind(prefix, 0) == 0 && prefix.size() > matched)
                    {
                        matched = prefix.size();
                        chosen = route;
                    }
                if (request.method == "POST" && failedPosts.count(++postCount))
                    chosen = Route{"500 Internal Server Error", "<r/>"};
                if (failAll)
                    chosen = Route{"500 Internal Server Error", "Internal Server Error"};
                return orderserver::Answer::http(chosen.status, {"Content-Type: text/xml"}, chosen.body);
            });
        settings = std::make_unique<ScopedSettings>("*Workflow*System: TQD\n" + m_extraSettings);
        manager = BusinessConnectionManager::getInstance();
        usePool(server->url("/TqdService"));
        registerTqdBackEnds();
        log4cxx::Logger::getLogger("morvane.data.tqdworkflowimp")->setLevel(log4cxx::Level::getAll());
        log = std::make_unique<LogCapture>("morvane.data.tqdworkflowimp");
    }
    void TearDown() override
    {
        log.reset();
        Workflow::registerImplementation("TQD", nullptr);
        BusinessConnectionManager::releaseInstance();
        detail::resetTqdClient();
        detail::resetTqdWorkflowImpHelper();
        settings.reset();
    }

    // The default pool at url (kind 4 for a web address, a mock pool for "DRIVER={mock}").
    void usePool(const std::string& url)
    {
        manager->addPools(manager->getDefaultPoolName() + ".url=" + url + "\n");
    }
    void withoutHttpPool() { usePool("DRIVER={mock}"); }
    // Fresh settings of the same kind with more lines.
    void useSettings(const std::string& extra)
    {
        settings.reset();
        settings = std::make_unique<ScopedSettings>("*Workflow*System: TQD\n" + m_extraSettings + extra);
    }

    // Requests whose target after the service path begins with prefix get body (longest wins).
    void route(const std::string& prefix, const std::string& body, const std::string& status = "200 OK")
    {
        std::lock_guard<std::mutex> lock(mutex);
        routes["/TqdService/" + prefix] = Route{status, body};
    }

    // The requests after the service path, as "GET target" or "POST target".
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const auto& request : server->requests())
            lines.push_back(request.method + " " + request.target.substr(std::string("/TqdService/").size()));
        return lines;
    }
    // The form fields of every POST to the operation, in order.
    std::vector<std::map<std::string, std::string>> posted(const std::string& operation) const
    {
        std::vector<std::map<std::string, std::string>> forms;
        for (const auto& request : server->requests())
            if (request.method == "POST" && request.target == "/TqdService/" + operation)
                forms.push_back(formFields(request.body));
        return forms;
    }
    std::size_t requestsTo(const std::string& operation) const
    {
        std::size_t count = 0;
        for (const std::string& line : sent())
            if (line.find(" " + operation) != std::string::npos &&
                (line.size() == line.find(" " + operation) + 1 + operation.size() ||
                 line[line.find(" " + operation) + 1 + operation.size()] == '?'))
                ++count;
        return count;
    }
    // Log lines as "LEVEL message".
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (const auto& event : log->events())
            lines.push_back(event.level + " " + event.message);
        return lines;
    }
    bool logged(const std::string& line) const
    {
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    struct Route
    {
        std::string status;
        std::string body;
    };
    std::mutex mutex;
    std::map<std::string, Route> routes;
    bool failAll = false;
    // The POSTs (counted from 1) answered with a server error.
    std::set<int> failedPosts;
    int postCount = 0;
    std::unique_ptr<orderserver::LoopbackServer> server;
    std::unique_ptr<ScopedSettings> settings;
    ScopedEnv facility{"QUORVANE_FACILITY", "US"};
    BusinessConnectionManager* manager = nullptr;
    std::unique_ptr<LogCapture> log;

private:
    std::string m_extraSettings;
};

} // namespace test
} // namespace KTV
