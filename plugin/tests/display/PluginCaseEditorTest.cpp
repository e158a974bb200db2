// The plug-in's case editor over a generated case opened and closed through the command bus, its
// two scene managers and its case model built from the cast folder.
#include "plugin/PelkoCaseEditor.h"

#include "data/tests/support/OrderFixtures.h"
#include "editor/base/CloseCaseCommand.h"
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/case/MeshComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/tests/GeneratedCaseFolder.h"
#include "editor/scene/QuorvaneSelection.h"
#include "editor/scene/ViewControlSceneManager.h"
#include "plugin/PelkoCaseModel.h"
#include "plugin/PelkoSceneManager.h"
#include "plugin/tests/display/WindowTestSupport.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include <QVTKOpenGLNativeWidget.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Drives the case editor through commands on a bus that is made current for the process, over a
// case folder generated again for each test. Each test makes its own editor once the fixture has
// the bus, the cast files and the environment in place, and reads the outcome back from the
// editor's scene managers and case model. A handler registered under the main scene's name logs
// property commands together with whether a case was open at that moment. That log is how the
// order of steps inside a close becomes visible.
constexpr int kEditorCase = 12348;

QVTKOpenGLNativeWidget& sceneWidget()
{
    // The program's one application, whichever test makes it first.
    pelko::test::windowApplication();
    // A widget may only be constructed once an application object exists. The function-local
    // static is built on the first call, after the line above has run, and later callers share it
    // until the process ends.
    static QVTKOpenGLNativeWidget widget;
    return widget;
}

// A generated case of teeth 8 and 11 whose casts the front end put into the cast folder as VTK files.
class PluginCaseEditor : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // folder() and file() used below belong to the base fixture, so its set-up has to come
        // first.
        OrderFolderTest::SetUp();
        // The tests send on this bus directly and expect the editor to answer, so it must be
        // current before an editor is constructed.
        brandel::CommandManager::setCurrent(&bus);
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_NO_THROW(KTV::test::useGeneratedCaseFolder(folder(), {kEditorCase, {8, 11}, "", false},
                                                          KTV_SHIPPED_DEFAULTS, KTV_CATALOGUE_FIXTURES));
        // The variable belongs to the whole process, so TearDown blanks it again to keep this
        // folder out of later tests.
        KTV::setEnv("3DAREVER_CASTPATH", file("casts"));
        // The loader finds casts by case number plus suffix, for example 12348-upper.vtk. Just
        // three kinds get a file, which lets a test check that the others are skipped.
        for (const char* cast : {"-upper.vtk", "-lower.vtk", "-lower-bone.vtk"})
            KTV::test::writeCube(file("casts") + "/" + std::to_string(kEditorCase) + cast, 1.0);
        // Whatever reaches the main scene's receiver while no scene manager holds that name.
        bus.registerHandler<brandel::SetPropertyCommand>(
            "MainSceneManager",
            [this](const std::string& key, boost::any value)
            {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a value that is not a view list is logged as "other". The case state is read
                // while the command is being delivered: clearing the selection before the model
                // goes away gives "Selection empty open".
                const auto* views = boost::any_cast<std::list<brandel::ComponentView*>>(&value);
                sceneProperties.push_back(key + (views && views->empty() ? " empty" : " other") +
                                          (editor && editor->getCaseModel() ? " open" : " closed"));
            });
    }
    void TearDown() override
    {
        // The editor goes first, while the bus is still current and the case folder still in use.
        editor.reset();
        KTV::setEnv("3DAREVER_CASTPATH", "");
        KTV::test::leaveGeneratedCaseFolder();
        brandel::CommandManager::setCurrent(nullptr);
        OrderFolderTest::TearDown();
    }

    // Needs an editor made beforehand, because the command is addressed to the name the most
    // recently made editor left behind.
    void openCase()
    {
        brandel::OpenCaseCommand command(kEditorCase);
        bus.send(command, pelko::PelkoCaseEditor::editorName());
    }

    // Declared before the editor so that it is destroyed after it.
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<pelko::PelkoCaseEditor> editor;
    // Entries in order of arrival, each made of key, value kind and case state.
    std::vector<std::string> sceneProperties;
};

TEST_F(PluginCaseEditor, TheLastEditorAndItsNameAreKept)
{
    editor = std::make_unique<pelko::PelkoCaseEditor>(pelko::PelkoCaseEditor::editorName());
    EXPECT_EQ(pelko::PelkoCaseEditor::instance(), editor.get());
    EXPECT_EQ(editor->getName(), pelko::PelkoCaseEditor::editorName());
    // The second editor takes over both the instance and the name while the first is still alive.
    // Destroying it leaves no instance, without falling back to the first, yet the name "Second"
    // stays.
    auto second = std::make_unique<pelko::PelkoCaseEditor>("Second");
    EXPECT_EQ(pelko::PelkoCaseEditor::instance(), second.get());
    EXPECT_EQ(pelko::PelkoCaseEditor::editorName(), "Second");
    second.reset();
    EXPECT_EQ(pelko::PelkoCaseEditor::instance(), nullptr);
    EXPECT_EQ(pelko::PelkoCaseEditor::editorName(), "Second");
}

TEST_F(PluginCaseEditor, MakesOnlyTheTwoKnownSceneManagers)
{
    editor = std::make_unique<pelko::PelkoCaseEditor>("");
    QVTKOpenGLNativeWidget& widget = sceneWidget();
    // The third name is one the editor does not know. Sending it must do no harm and leave nothing
    // to look up under that name.
    for (const char* name : {"MainSceneManager", "ViewControlSceneManager", "OtherSceneManager"})
    {
        brandel::CreateSceneManagerCommand command(name, &widget);
        bus.send(command, "");
    }
    // The cast yields null both for a missing manager and for one of another class, so one check
    // covers both.
    auto* main = dynamic_cast<pelko::PelkoSceneManager*>(editor->getSceneManager("MainSceneManager"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->getSelection(), nullptr);
    EXPECT_EQ(main->getSelection()->getName(), "PELKO_SELECTION");
    EXPECT_NE(
        dynamic_cast<brandel::ViewControlSceneManager*>(editor->getSceneManager("ViewControlSceneManager")),
        nullptr);
    EXPECT_EQ(editor->getSceneManager("OtherSceneManager"), nullptr);
}

TEST_F(PluginCaseEditor, OpensTheCaseFromTheCastFolderAndClosesItSelectionFirst)
{
    editor = std::make_unique<pelko::PelkoCaseEditor>("");
    ASSERT_NO_THROW(openCase());
    brandel::CaseModel* model = editor->getCaseModel();
    // A model that is missing or of the wrong class stops the test here, before it is dereferenced
    // below.
    ASSERT_NE(dynamic_cast<pelko::PelkoCaseModel*>(model), nullptr);
    EXPECT_EQ(model->getName(), "CaseModel");
    ASSERT_NE(model->getRootNode(), nullptr);
    EXPECT_EQ(model->getRootNode()->getName(), "CaseModel RootNode");

    // Casts in the loader's order; kinds without a file make no component.
    std::vector<std::string> casts;
    // The root also holds components that are not casts, such as the arrow checked below, so the
    // children are filtered by type. Their order is kept, because it is part of the expectation.
    for (brandel::Component* child : model->getRootNode()->getChildren())
        if (auto* cast = dynamic_cast<brandel::CastComponent*>(child))
            casts.push_back(cast->getName() + " " +
                            std::filesystem::path(cast->getFileName()).filename().string());
    EXPECT_EQ(casts, (std::vector<std::string>{"UpperCast 12348-upper.vtk", "LowerCast 12348-lower.vtk",
                                               "LowerBone 12348-lower-bone.vtk"}));
    auto* arrow = dynamic_cast<brandel::MeshComponent*>(model->findComponent("ViewArrow", 0));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), model->getRootNode());
    std::vector<int> teeth = editor->getToothNumbers();
    // The order in which the teeth are reported is not part of what is checked.
    std::sort(teeth.begin(), teeth.end());
    EXPECT_EQ(teeth, (std::vector<int>{8, 11}));

    brandel::CloseCaseCommand close(kEditorCase);
    bus.send(close, "");
    EXPECT_EQ(editor->getCaseModel(), nullptr);
    ASSERT_FALSE(sceneProperties.empty());
    // The first property sent during the close must be the empty selection, and the model must
    // still exist then. Dropping the model first would log "closed" here.
    EXPECT_EQ(sceneProperties.front(), "Selection empty open");
}

TEST_F(PluginCaseEditor, ClosingWithNothingOpenStillClearsTheSelection)
{
    // No case is opened, so the same clearing command is expected with the state "closed".
    editor = std::make_unique<pelko::PelkoCaseEditor>("");
    brandel::CloseCaseCommand close(kEditorCase);
    bus.send(close, "");
    ASSERT_FALSE(sceneProperties.empty());
    EXPECT_EQ(sceneProperties.front(), "Selection empty closed");
}

TEST_F(PluginCaseEditor, OpensAndClosesWithBothScenes)
{
    editor = std::make_unique<pelko::PelkoCaseEditor>("");
    QVTKOpenGLNativeWidget& widget = sceneWidget();
    // With real scene managers in place the close runs against actual scenes, so this test looks
    // at what survives in the editor and not at the recorder.
    for (const char* name : {"MainSceneManager", "ViewControlSceneManager"})
    {
        brandel::CreateSceneManagerCommand command(name, &widget);
        bus.send(command, "");
    }
    ASSERT_NO_THROW(openCase());
    ASSERT_NE(editor->getCaseModel(), nullptr);
    brandel::CloseCaseCommand close(kEditorCase);
    ASSERT_NO_THROW(bus.send(close, ""));
    EXPECT_EQ(editor->getCaseModel(), nullptr);
    auto* main = dynamic_cast<pelko::PelkoSceneManager*>(editor->getSceneManager("MainSceneManager"));
    ASSERT_NE(main, nullptr);
    // The selection belongs to the scene and has to survive the closing of the case.
    EXPECT_EQ(main->getSelection()->getName(), "PELKO_SELECTION");
    // A second case opens on the kept scene managers.
    ASSERT_NO_THROW(openCase());
    EXPECT_NE(editor->getCaseModel(), nullptr);
}

TEST_F(PluginCaseEditor, SendAndBroadcastUseTheProcessBus)
{
    editor = std::make_unique<pelko::PelkoCaseEditor>("");
    std::vector<std::string> received;
    bus.registerHandler<brandel::SetPropertyCommand>("A", [&received](const std::string& key, boost::any)
                                                     { received.push_back("A " + key); });
    bus.registerHandler<brandel::SetPropertyCommand>("B", [&received](const std::string& key, boost::any)
                                                     { received.push_back("B " + key); });
    // The value is an int, so the fixture's recorder logs this command as "Key other closed" when
    // the broadcast reaches it.
    brandel::SetPropertyCommand command("Key", 1);
    editor->send(command, "B");
    editor->send(command, "Nobody");
    // The marker separates the two ways of sending. Before it stands just "B Key", since the send
    // to "Nobody" finds no receiver; after it the broadcast adds A and B in turn.
    received.push_back("-");
    editor->broadcast(command);
    // The broadcast reaches the editor itself and the main scene's recorder too.
    EXPECT_EQ(std::vector<std::string>(received.begin(), received.begin() + 4),
              (std::vector<std::string>{"B Key", "-", "A Key", "B Key"}));
}

} // namespace
