/*
 * Runs a test's case through the product's editor by commands on a bus. SetUp makes the bus
 * current and fills the folder, open() creates the editor and loads the case, and the read and
 * write helpers then send property commands to that editor by name, so they need open() first. The
 * current bus, the global solver and the session's crown switch are shared by the process, and
 * TearDown puts them back after the editor is gone.
 */
#include "editor/caseeditor/tests/OpenedProductCase.h"

#include "design/constraints/CSolver.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/SessionData.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "tools/fixtures/LsmTemplates.h"

#include <QApplication>

#include <filesystem>
#include <utility>

namespace KTV::test
{

void offscreenApplication()
{
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life, so they are static like
    // the application itself.
    static int argc = 3;
    static char name[] = "caseeditor_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication application(argc, argv);
}

void OpenedProductCaseTest::SetUp()
{
    OrderFolderTest::SetUp();
    brandel::CommandManager::setCurrent(&bus);
    // A setup that throws is a fatal failure here, which keeps the test body from running on a
    // half-made folder.
    ASSERT_NO_THROW(
        useGeneratedCaseFolder(folder(), generatedCase(), KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES));
}

void OpenedProductCaseTest::TearDown()
{
    // The editor goes first, while its bus, the solver and the folder still exist.
    editor.reset();
    if (m_anatomicalCrownsAllowed)
        brandel::SessionData::getInstance().anatomicalCrownModelsAllowed = false;
    KTV::globalSolver = nullptr;
    leaveGeneratedCaseFolder();
    brandel::CommandManager::setCurrent(nullptr);
    OrderFolderTest::TearDown();
}

void OpenedProductCaseTest::open()
{
    // An existing editor is used again; a suite that wants a fresh one resets the pointer before
    // calling.
    if (!editor)
        editor = std::make_unique<ProductCaseEditor>("Editor");
    brandel::OpenCaseCommand command(generatedCase().caseNumber);
    bus.send(command, editor->getName());
    // The send reports nothing here, so the model's presence is the proof that the case was
    // opened.
    ASSERT_NE(editor->getCaseModel(), nullptr);
}

void OpenedProductCaseTest::dropDesignRules()
{
    KTV::CSolver* solver = KTV::globalSolver.load();
    ASSERT_NE(solver, nullptr) << "the editor makes the solver";
    solver->clear();
}

void OpenedProductCaseTest::allowAnatomicalCrowns()
{
    // The templates go below a path taken from the settings, so SetUp must have run.
    fixtures::writeArchTemplates(std::filesystem::path(DataPaths::acm()));
    ASSERT_EQ(Config::overrideItem("AnatomicalCrownModel", "Enable", "yes"), 0);
    brandel::SessionData::getInstance().anatomicalCrownModelsAllowed = true;
    m_anatomicalCrownsAllowed = true;
}

boost::any OpenedProductCaseTest::read(const std::string& key)
{
    boost::any out;
    // The command fills out through a reference while send runs; if no receiver answers, the
    // result is an empty any.
    brandel::GetPropertyCommand command(key, out);
    bus.send(command, editor->getName());
    return out;
}

void OpenedProductCaseTest::write(const std::string& key, boost::any value)
{
    brandel::SetPropertyCommand command(key, std::move(value));
    bus.send(command, editor->getName());
}

boost::any OpenedProductCaseTest::readTooth(const std::string& key, int tooth, const std::string& component)
{
    boost::any out;
    brandel::GetComponentPropertyCommand command(component, tooth, key, out);
    bus.send(command, editor->getName());
    return out;
}

void OpenedProductCaseTest::writeTooth(const std::string& key, boost::any value, int tooth,
                                       const std::string& component)
{
    brandel::SetComponentPropertyCommand command(component, tooth, key, std::move(value));
    bus.send(command, editor->getName());
}

} // namespace KTV::test
