#pragma once
// Support of the case-session tests: the network controller and the local data cache over the
// worker fixture, a cast folder of the test's own, and a command bus that records what the front
// end sends to the main scene and the load progress it broadcasts.

#include "data/files/Crypto.h"
#include "editor/base/LoadProgressCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/PelkoDataManager.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/tests/PluginTestSupport.h"
#include "services/Color.h"

#include <boost/any.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pelko
{
namespace test
{

// A property value as text: "true"/"false", a number, or "r,g,b,a" for a colour.
inline std::string valueText(const boost::any& value)
{
    std::ostringstream text;
    if (const bool* flag = boost::any_cast<bool>(&value))
        text << (*flag ? "true" : "false");
    else if (const double* number = boost::any_cast<double>(&value))
        text << *number;
    else if (const brandel::Color* color = boost::any_cast<brandel::Color>(&value))
        text << color->red() << "," << color->green() << "," << color->blue() << "," << color->alpha() << " "
             << color->name();
    else
        text << "?";
    return text.str();
}

class SessionFixture : public WorkerFixture
{
protected:
    // A design file as the order server delivers it: a case document enciphered by the data layer
    // with the test installation's secrets, cipherBytes long (a multiple of 16).
    static std::string encipheredDesign(std::size_t cipherBytes = 4096)
    {
        const std::string head = "<?xml version=\"1.0\"?><QUORVANE_CASE_XML_2_4>";
        const std::string tail = "</QUORVANE_CASE_XML_2_4>";
        const std::size_t plain = cipherBytes - 1;
        const std::string text =
            head + "<!--" + std::string(plain - head.size() - tail.size() - 7, 'd') + "-->" + tail;
        std::string cipher;
        KTV::Crypto(KTV::getCipherKeyText(), KTV::getCipherIvText()).encrypt(text, cipher);
        return cipher;
    }

    void SetUp() override
    {
        WorkerFixture::SetUp();
        castHome = std::make_unique<KTV::test::ScopedEnv>("3DAREVER_CASTPATH", home.path() + "/casts");
        bus = std::make_unique<brandel::CommandManager>("PluginTestBus");
        brandel::CommandManager::setCurrent(bus.get());
        bus->registerHandler<brandel::SetComponentViewPropertyCommand>(
            "MainSceneManager", [this](const std::string& view, const std::string& key, boost::any value)
            { sent.push_back(view + " " + key + " " + valueText(value)); });
        bus->registerHandler<brandel::RenderCommand>(
            "MainSceneManager", [this](const std::vector<std::string>& names, bool repaint)
            { sent.push_back("render " + names.front() + (repaint ? " repaint" : "")); });
        bus->registerHandler<brandel::LoadProgressCommand>("LoadPage", [this](float value)
                                                           { progress.push_back(value); });
        controller = new PelkoNetworkController(server->baseUrl());
        manager = std::make_unique<PelkoDataManager>(controller);
    }
    void TearDown() override
    {
        listener.reset();
        drain(controller->workerThread());
        manager.reset();
        brandel::CommandManager::setCurrent(nullptr);
        bus.reset();
        castHome.reset();
        WorkerFixture::TearDown();
    }

    std::string castFolder() const { return home.path() + "/casts/"; }

    std::unique_ptr<KTV::test::ScopedEnv> castHome;
    std::unique_ptr<brandel::CommandManager> bus;
    // Never destroyed while its worker may still run, as in the plug-in.
    PelkoNetworkController* controller = nullptr;
    std::unique_ptr<PelkoDataManager> manager;
    // What reached the main scene, in order: "<view> <key> <value>" and "render ...".
    std::vector<std::string> sent;
    std::vector<float> progress;
};

} // namespace test
} // namespace pelko
