// The host's command line, its window with the page attributes in any case, and the steps: slots by
// name and argument count, spin boxes and actions of the shown panel.
#include "apps/pelkohost/PelkoHost.h"

#include "data/tests/support/TempFolder.h"
#include "plugin/PelkoMainWindow.h"
#include "services/tests/SettingsTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

QApplication& hostApplication()
{
    static int argc = 3;
    static char name[] = "pelko_host_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication* application = []
    {
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return new QApplication(argc, argv);
    }();
    return *application;
}

std::string errorOf(const std::vector<std::string>& arguments)
{
    try
    {
        pelko::host::parseCommandLine(arguments);
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "";
}

TEST(PelkoHostCommandLine, AttributesInAnyCaseThenSteps)
{
    const pelko::host::Script script =
        pelko::host::parseCommandLine({"--timeout", "30", "HOST=orders.example", "AuthKey=k=1", "order=42",
                                       "call:setErrorMessage(Stop here)", "spin:Margin.Width.Mesial=0.5",
                                       "action:Save Design", "screenshot:/tmp/x.png", "quit"});
    EXPECT_EQ(script.timeoutSeconds, 30);
    EXPECT_EQ(script.attributes, (std::map<std::string, std::string>{
                                     {"authkey", "k=1"}, {"host", "orders.example"}, {"order", "42"}}));
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].name, "setErrorMessage");
    EXPECT_EQ(script.steps[0].arguments, (std::vector<std::string>{"Stop here"}));
    EXPECT_EQ(script.steps[1].arguments, (std::vector<std::string>{"0.5"}));
    EXPECT_EQ(script.steps[2].name, "Save Design");
    EXPECT_EQ(script.steps[4].kind, pelko::host::Step::Kind::Quit);
}

TEST(PelkoHostCommandLine, AttributesFromAFileKeepSecretsOffTheCommandLine)
{
    KTV::test::TempFolder folder{"PelkoHostAttributes"};
    const std::string file = (folder.path() / "attributes.txt").string();
    const std::string missing = (folder.path() / "missing.txt").string();
    {
        std::ofstream out(file);
        out << "Session=s3cr3t\r\nauthkey=k=1\n\norder=7\n";
    }
    const pelko::host::Script script =
        pelko::host::parseCommandLine({"--attributes", file, "order=42", "host=h", "quit"});
    // A later argument overrides the file's value, as a later attribute does.
    EXPECT_EQ(script.attributes,
              (std::map<std::string, std::string>{
                  {"authkey", "k=1"}, {"host", "h"}, {"order", "42"}, {"session", "s3cr3t"}}));
    EXPECT_EQ(errorOf({"--attributes", missing}), "argument 1: cannot read the attributes file " + missing);
    {
        std::ofstream out(file);
        out << "host=h\nno value here\n";
    }
    EXPECT_EQ(errorOf({"--attributes", file}), "argument 1: line 2 of " + file + " is no name=value");
    EXPECT_EQ(errorOf({"--attributes"}), "argument 1: --attributes needs a file");
}

TEST(PelkoHostCommandLine, UnknownOrMalformedStepsAreNamedByPosition)
{
    EXPECT_EQ(errorOf({"host=h", "quit", "jump:far"}), "step 2 (argument 3): unknown step jump:far");
    EXPECT_EQ(errorOf({"call:noParenthesis"}), "step 1 (argument 1): malformed call step call:noParenthesis");
    EXPECT_EQ(errorOf({"spin:Key"}), "step 1 (argument 1): malformed spin step spin:Key");
    EXPECT_EQ(errorOf({"quit", "order=42"}), "step 2 (argument 2): unknown step order=42");
    EXPECT_EQ(errorOf({"--timeout", "soon"}),
              "argument 1: --timeout needs a whole number of seconds, not soon");
    EXPECT_EQ(errorOf({"--timeout"}), "argument 1: --timeout needs seconds");
}

class PelkoHostWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hostApplication();
        std::filesystem::create_directories(folder.path() / "run");
        std::filesystem::permissions(folder.path() / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(folder.path() / "root" / "conf");
    }

    KTV::test::TempFolder folder{"PelkoHostWindow"};
    KTV::test::ScopedEnv data{"XDG_DATA_HOME", folder.file("data")};
    KTV::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.file("run")};
    KTV::test::ScopedEnv config{"XDG_CONFIG_HOME", folder.file("config")};
    KTV::test::ScopedEnv root{"QUORVANE_ROOT", folder.file("root")};
    KTV::test::ScopedEnv debug{"3DAREVER_DEBUG", "no"};
};

TEST_F(PelkoHostWindow, AttributesReachTheProperties)
{
    std::unique_ptr<pelko::PelkoMainWindow> window(
        pelko::host::makeWindow(pelko::host::parseCommandLine(
                                    {"HOST=orders.example", "AUTHKEY=key", "AllowEditor=yes", "numbering=EU"})
                                    .attributes));
    EXPECT_EQ(window->hostProperty(), "orders.example");
    EXPECT_EQ(window->authKeyProperty(), "key");
    EXPECT_EQ(window->allowEditorProperty(), "yes");
    EXPECT_EQ(window->numberingProperty(), "EU");
    EXPECT_EQ(window->parameter("authKey"), "key");
    EXPECT_EQ(window->parameters().at("authkey"), "key");
}

TEST_F(PelkoHostWindow, StepsCallSlotsByNameAndCount)
{
    std::unique_ptr<pelko::PelkoMainWindow> window(pelko::host::makeWindow({}));
    pelko::host::Step call{pelko::host::Step::Kind::Call, "setErrorMessage", {"Stop here"}};
    pelko::host::runStep(*window, call);
    EXPECT_EQ(window->findChild<QLabel*>("loadError")->text(), "Stop here");

    const auto failure = [&window](const pelko::host::Step& step)
    {
        try
        {
            pelko::host::runStep(*window, step);
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    using Kind = pelko::host::Step::Kind;
    EXPECT_EQ(failure({Kind::Call, "setErrorMessage", {"a", "b"}}),
              "no slot setErrorMessage with 2 arguments");
    EXPECT_EQ(failure({Kind::Call, "noSuchSlot", {}}), "no slot noSuchSlot with 0 arguments");
    // A defaulted argument may be left out.
    EXPECT_EQ(failure({Kind::Call, "toggleCrownHeatMap", {"false"}}), "");
    EXPECT_EQ(failure({Kind::Spin, "Margin.Width.Mesial", {"many"}}), "spin value many is no number");
    EXPECT_EQ(failure({Kind::Spin, "No.Such.Key", {"1"}}), "no spin box No.Such.Key on the current panel");
    EXPECT_EQ(failure({Kind::Action, "Fly Away", {}}), "no action Fly Away");
    EXPECT_EQ(failure({Kind::Spin, "Margin.Width.Mesial", {"0.5"}}), "");
}

} // namespace

// The steps start at the load's last progress broadcast, whose other receiver repaints the load page
// through processEvents while the window is still opening: they must wait until the opening returned.
TEST(PelkoHostIdle, WorkWaitsForTheLoopNotANestedProcessEvents)
{
    QApplication& application = hostApplication();
    std::vector<std::string> order;
    QTimer::singleShot(0, &application,
                       [&]
                       {
                           order.push_back("opening");
                           pelko::host::runWhenIdle(&application, [&] { order.push_back("steps"); });
                           QCoreApplication::processEvents();
                           QCoreApplication::processEvents();
                           order.push_back("opened");
                       });
    QTimer::singleShot(200, &application, [&] { application.exit(0); });
    application.exec();
    EXPECT_EQ(order, (std::vector<std::string>{"opening", "opened", "steps"}));
}
