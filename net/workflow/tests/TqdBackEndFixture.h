#pragma once
// The fixture of the workflow-server back-end tests: a fake workflow service on loopback (routes
// by target prefix, requests recorded) behind a kind-4 pool that is also the default pool, and a
// scripted workflow system behind the facade.

#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAO.h"
#include "data/production/Workflow.h"
#include "data/tests/support/WorkflowStub.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "services/Environment.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "tqd/tests/TqdTestSupport.h"
#include "workflow/TqdBackEnds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

// What the scripted workflow system knows: order ids of jobs and the order items of orders.
struct WorkflowScript
{
    std::map<std::string, int> orderIds;
    std::map<int, std::vector<WF::OrderItem>> items;
};
inline WorkflowScript g_script;

class ScriptedWorkflow : public WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override
    {
        const auto found = g_script.orderIds.find(job);
        return found == g_script.orderIds.end() ? 0 : found->second;
    }
    std::vector<WF::OrderItem> systemGetOrderItems(const int& orderId) override
    {
        return g_script.items[orderId];
    }
};

inline WF::OrderItem facadeItem(int itemId, int tooth, int itemType)
{
    WF::OrderItem item;
    item.setOrderItemId(itemId);
    item.setToothId(tooth);
    item.setItemType(itemType);
    item.setOperationStatus(1);
    return item;
}

class TqdBackEndFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<orderserver::LoopbackServer>(
            [this](const orderserver::RecordedRequest& request)
            {
                std::lock_guard<std::mutex> lock(mutex);
                std::string body = "<r/>";
                std::size_t matched = 0;
                for (const auto& [prefix, answer] : routes)
                    if (request.target.rfind(prefix, 0) == 0 && prefix.size() > matched)
                    {
                        matched = prefix.size();
                        body = answer;
                    }
                orderserver::Answer answer =
                    orderserver::Answer::http("200 OK", {"Content-Type: text/xml"}, body);
                if (shape)
                    shape(request, answer);
                return answer;
            });
        settings = std::make_unique<ScopedSettings>("*Workflow*System: TQD\n" + extraSettings());
        std::filesystem::create_directories(dataRoot() + "/scans");
        setEnv("QUORVANE_DATA_DIR", dataRoot());
        setEnv("QUORVANE_FACILITY", "US");
        ConnectionManager* business = BusinessConnectionManager::getInstance();
        const std::string url = server->url("/TqdService");
        business->addPools("tqd.url=" + url + "\n" + business->getDefaultPoolName() + ".url=" + url + "\n");
        CoOptionDAO::cache().clear();
        DetermineMaterial::clearAnswers();
        // The scripted system replaces the real implementation the start-up call registers.
        registerTqdBackEnds();
        Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
    }
    void TearDown() override
    {
        CoOptionDAO::cache().clear();
        DetermineMaterial::clearAnswers();
        Workflow::registerImplementation("TQD", nullptr);
        BusinessConnectionManager::releaseInstance();
        detail::resetTqdClient();
        detail::resetTqdWorkflowImpHelper();
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("QUORVANE_FACILITY", "");
        settings.reset();
    }

    // Settings lines added to the workflow system's.
    virtual std::string extraSettings() const { return std::string(); }

    std::string dataRoot() const { return settings->folder().path() + "/data"; }
    // Requests whose target, after the service path, begins with prefix get body (the longest
    // prefix wins); the others get an empty root.
    void route(const std::string& prefix, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(mutex);
        routes["/TqdService/" + prefix] = body;
    }
    // Changes the answers from now on (keeps the connection open, closes it, breaks the answer).
    void reshape(std::function<void(const orderserver::RecordedRequest&, orderserver::Answer&)> change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        shape = std::move(change);
    }
    void clearRoutes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        routes.clear();
    }
    static std::string modelQuery(int orderId, int model)
    {
        return "GetOrderItemsByAttributeModel3?OrderID=" + std::to_string(orderId) +
               "&AttributeModelId=" + std::to_string(model) + "&";
    }
    std::size_t requestsTo(const std::string& operation) const
    {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            if (request.target.rfind("/TqdService/" + operation, 0) == 0)
                ++count;
        return count;
    }

    std::mutex mutex;
    std::map<std::string, std::string> routes;
    std::function<void(const orderserver::RecordedRequest&, orderserver::Answer&)> shape;
    std::unique_ptr<orderserver::LoopbackServer> server;
    std::unique_ptr<ScopedSettings> settings;
};

} // namespace test
} // namespace KTV
