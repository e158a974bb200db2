/*
 * Drives a case editor with commands sent over a command bus and checks the models, solver, scene
 * managers and stored answers that result. The case items come from an in-memory list, and the
 * editor subclass builds recording models and scene managers in place of the real ones. These
 * recorders, and a solver rule that can hold a pass open, append to one shared log, so comparing
 * the log checks the order of events as well as their number. The bus has to exist before the
 * editor and outlive it, because models and scene managers register and unregister their handlers
 * on the current bus.
 */
#include "editor/caseeditor/CaseEditor.h"
#include "editor/base/CloseCaseCommand.h"
#include "editor/base/CreateSceneManagerCommand.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/ResetCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"

#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/tests/support/ListCaseItemDAO.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/CaseModel.h"
#include "editor/scene/SceneManager.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <QVTKOpenGLNativeWidget.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using brandel::CaseEditor;
using brandel::CommandManager;

namespace
{
// A reference to the mock back end's own list, so assigning to it changes what the next open
// reads.
std::vector<KTV::CaseItem>& g_items = KTV::test::ListCaseItemDAO::items();
using KTV::test::ListCaseItemDAO;
// Events in the order they happened. Rules also append from the solver's thread, so the threaded
// tests clear it only while no pass can be logging and read it once the close or save has
// returned.
std::vector<std::string> g_log;
// Models constructed minus models destroyed; TearDown expects zero, so a model that outlives its
// editor fails the test that leaked it.
int g_liveModels = 0;

// An item without an implant (-1) is no good item.
KTV::CaseItem item(const std::string& caseNumber, int tooth, int implantId)
{
    KTV::CaseItem i;
    i.setCoNum(caseNumber);
    i.setToothNumber(tooth);
    i.setImplantId(implantId);
    return i;
}

// The case root: records the save and select commands that reach it; a save fails on request.
class RecordingCaseComp : public KTV::QuorvaneCaseComp
{
public:
    using QuorvaneCaseComp::QuorvaneCaseComp;

    // The answer goes back in the command's own fields, which the editor turns into the status the
    // sender sees. Commands of other types are ignored and leave no log entry.
    void handleEvent(KTV::Command& command) override
    {
        if (command.isA(KTV::SaveRecCmd::TypeId))
        {
            g_log.push_back("save");
            // Both fields are written on success too, which is how a good save can still carry a
            // text such as "stored".
            command.failed = !saveSucceeds;
            command.messages = saveMessage;
        }
        else if (command.isA(KTV::SelectRecCmd::TypeId))
            g_log.push_back("reload");
    }

    // Static because the case root is created inside the model's constructor, out of a test's
    // reach. The values outlive a test, so SetUp puts them back.
    static inline bool saveSucceeds = true;
    static inline std::string saveMessage;
};

// A case model holding a root node and a recording case root; it answers the case-wide and
// component properties on the bus under its name.
class TestCaseModel : public brandel::CaseModel
{
public:
    // Runs inside the editor's open. The current bus is used without a null check, so one must be
    // set before a model is made.
    TestCaseModel(const std::string& name, const brandel::CaseId& id) : CaseModel(name, id)
    {
        ++g_liveModels;
        // Adds a root only when the base class has not made one, so the recording case root always
        // has a parent to hang on.
        if (!getRootNode())
            getTree().setRoot(new RootNodeComponent(nullptr, id, 0, this));
        getRootNode()->addChild(new RecordingCaseComp(id, 0));
        CommandManager* bus = CommandManager::current();
        // The handlers capture this, so each one registered here needs its counterpart in the
        // destructor; a handler left behind would call into a deleted model.
        bus->registerHandler<brandel::GetPropertyCommand>(
            name, [this](const std::string& key, boost::any& out) { return getProperty(key, out); });
        bus->registerHandler<brandel::SetPropertyCommand>(
            name, [this](const std::string& key, boost::any value) { setProperty(key, std::move(value)); });
        bus->registerHandler<brandel::SetComponentPropertyCommand>(
            name, [this](const std::string& component, int tooth, const std::string& key, boost::any value)
            { setComponentProperty(component, tooth, key, std::move(value)); });
        bus->registerHandler<brandel::GetComponentPropertyCommand>(
            name, [this](const std::string& component, int tooth, const std::string& key, boost::any& out)
            { getComponentProperty(component, tooth, key, out); });
    }
    // The log entry made here marks the model's place in the teardown order. The current bus must
    // still be set at this point, which is why TearDown drops the editor before it clears the bus.
    ~TestCaseModel() override
    {
        --g_liveModels;
        g_log.push_back("model " + std::to_string(getCaseId().id) + " deleted");
        CommandManager* bus = CommandManager::current();
        bus->unregisterHandler<brandel::GetPropertyCommand>(getName());
        bus->unregisterHandler<brandel::SetPropertyCommand>(getName());
        bus->unregisterHandler<brandel::SetComponentPropertyCommand>(getName());
        bus->unregisterHandler<brandel::GetComponentPropertyCommand>(getName());
    }

    // An unknown key leaves the output as the caller filled it and still answers "Normal". The
    // type placed in the output depends on the key: bool, int, CaseId or a vector of int.
    brandel::StatusPair getProperty(const std::string& key, boost::any& out) override
    {
        if (key == "IsCaseLoaded")
            out = m_loaded;
        else if (key == "ActiveToothNumber")
            out = m_active;
        else if (key == "Case ID")
            out = getCaseId();
        else if (key == "ToothNumbers")
            out = std::vector<int>{m_active};
        return {true, {"Normal", ""}};
    }
    // The cast needs the exact type: a std::string for the active tooth throws boost::bad_any_cast
    // rather than being converted. Unknown keys are dropped.
    void setProperty(const std::string& key, boost::any value) override
    {
        if (key == "IsCaseLoaded")
            m_loaded = boost::any_cast<bool>(value);
        else if (key == "ActiveToothNumber")
            m_active = boost::any_cast<int>(value);
    }
    void getComponentProperty(const std::string& component, int tooth, const std::string& key,
                              boost::any& out) override
    {
        // Values are filed under one joined text: "ImplantTool", tooth 8 and "Crown.Height.Scale"
        // give "ImplantTool#8Crown.Height.Scale". The setter must build it the same way. When
        // nothing is filed, the output keeps the caller's value.
        auto it = m_values.find(component + "#" + std::to_string(tooth) + key);
        if (it != m_values.end())
            out = it->second;
    }
    void setComponentProperty(const std::string& component, int tooth, const std::string& key,
                              boost::any value) override
    {
        m_values[component + "#" + std::to_string(tooth) + key] = value;
    }

private:
    bool m_loaded = false;
    // Stays -1 until the property is set; opening the default items brings it to 8.
    int m_active = -1;
    std::map<std::string, boost::any> m_values;
};

// A rule that, once solving, keeps the solver's thread busy until the solver is stopped, or for the
// given time. Its deletion is recorded, with a note when a pass was still inside it.
class BlockingRule : public KTV::Constraint
{
public:
    // With block false and no busy time the rule finishes at once, which suits tests that only
    // watch for its deletion.
    BlockingRule(KTV::CSolver& solver, bool block, std::chrono::milliseconds busy = {})
        : Constraint("BlockingRule"), m_solver(solver), m_block(block), m_busy(busy)
    {
    }
    ~BlockingRule() override { g_log.push_back(solving ? "rule deleted while solving" : "rule deleted"); }

    void init(brandel::Component*, brandel::Component*) override {}
    bool isFor(brandel::Component*) override { return false; }
    // Always true, so the rule counts as due for solving although nothing in the design has
    // changed.
    bool needsSolve() override { return true; }
    void solve() override
    {
        // Set before started, so a test that has seen started can rely on the pass being inside
        // the rule.
        solving = true;
        started = true;
        // Leaves only on a stop request. A blocking rule therefore never finishes under a caller
        // that merely waits for the pass.
        while (m_block && !m_solver.interruptionRequested())
            std::this_thread::yield();
        std::this_thread::sleep_for(m_busy);
        // Logged before solving is cleared, so an entry that follows "pass ended" comes from code
        // that ran after the rule's work was done.
        g_log.push_back("pass ended");
        solving = false;
    }

    // Atomic because the solver's thread writes these flags while the test's thread polls them.
    std::atomic<bool> started{false};
    std::atomic<bool> solving{false};

private:
    KTV::CSolver& m_solver;
    bool m_block;
    std::chrono::milliseconds m_busy;
};

// Adds a rule bound to the case's root node to the process-wide solver; returns it (owned by the
// solver).
BlockingRule* addRule(CaseEditor& editor, bool block, std::chrono::milliseconds busy = {})
{
    // Without an open case there is neither solver nor model, and the result is null; tests that
    // use the pointer assert on it first.
    KTV::CSolver* solver = KTV::globalSolver.load();
    if (!solver || !editor.getCaseModel())
        return nullptr;
    auto rule = std::make_unique<BlockingRule>(*solver, block, busy);
    // Taken before the move, which empties the unique_ptr. The pointer is good only until the case
    // closes or is opened again, since that deletes the solver and the rule with it.
    BlockingRule* added = rule.get();
    solver->addUnchecked(editor.getCaseModel()->getRootNode(), nullptr, std::move(rule));
    return added;
}

// Logs what the editor asks; registers its reset command under its name like a scene manager.
class TestSceneManager : public brandel::SceneManager
{
public:
    // The serial tells two managers of the same name apart in the log.
    TestSceneManager(const std::string& name, QVTKOpenGLNativeWidget& widget, int serial)
        : SceneManager(name, &widget, nullptr), m_serial(serial)
    {
        CommandManager::current()->registerHandler<brandel::ResetCommand>(
            name, [this] { g_log.push_back(getName() + " " + std::to_string(m_serial) + " reset"); });
    }
    ~TestSceneManager() override
    {
        // Removal goes by name alone, so an old manager destroyed after its successor had
        // registered would take the successor's handler away.
        CommandManager::current()->unregisterHandler<brandel::ResetCommand>(getName());
        g_log.push_back(getName() + " " + std::to_string(m_serial) + " deleted");
    }
    void zoomTo(const std::list<std::string>&) override { note("camera"); }
    void render(bool repaint) override { note(repaint ? "render repaint" : "render"); }
    void updateComponentViews(brandel::ComponentView* view) override
    {
        // A null view stands for all views, and the two cases get different entries so that a test
        // can tell which one the editor asked for.
        note(view ? "update one view" : "update every view");
    }
    void saveImage(const std::string& file, const std::vector<std::string>&, int, int) override
    {
        note("screenshot " + file);
    }
    void removeAllComponentViews() override { note("clear"); }
    void setZoomSelection(bool enable) override { note(enable ? "zoom on" : "zoom off"); }

private:
    void note(const std::string& what) { g_log.push_back(getName() + " " + what); }
    int m_serial;
};

// The widget the last scene manager was made on.
QVTKOpenGLNativeWidget* g_sceneWidget = nullptr;

// A real widget of the front end's type on Qt's offscreen platform; it is never shown.
QVTKOpenGLNativeWidget& someWidget()
{
    // Qt needs its application object before any widget is constructed, so this call has to come
    // before the static below, which is built on the first call only.
    KTV::test::offscreenApplication();
    static QVTKOpenGLNativeWidget widget;
    return widget;
}

// The front end's editor replaces the makers of the case model and of the scene managers.
class TestCaseEditor : public CaseEditor
{
public:
    using CaseEditor::CaseEditor;

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        // The fixed name is the one the model registers its property handlers under on the bus.
        return std::make_unique<TestCaseModel>("CaseModel", brandel::CaseId(caseNumber));
    }
    void createSceneManager(const std::string& name, QVTKOpenGLNativeWidget& widget) override
    {
        // Noted so that a test can check that the widget in the command is the one handed through
        // to the maker.
        g_sceneWidget = &widget;
        static int serial = 0;
        // The maker captures the arguments by reference, so it must run before this method
        // returns. The serial keeps counting across tests; tests therefore search for parts of an
        // entry instead of comparing a whole one that contains it.
        fileSceneManager(name, [&] { return std::make_unique<TestSceneManager>(name, widget, ++serial); });
    }
};

// Each test gets a new bus, a new editor and three case items, none of it open yet. Commands go
// through the bus, so a test exercises the editor's registered handlers as well as its methods.
class CaseEditorTest : public ::testing::Test
{
protected:
    // Runs once before the first test; the item list behind the mock is refilled for each test in
    // SetUp.
    static void SetUpTestSuite() { ListCaseItemDAO::useAsMockBackEnd(); }

    void SetUp() override
    {
        // The environment "test" and the facility "SE" reappear in the pool key "test.SE.url"
        // below, so the three have to change together.
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::BusinessConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        KTV::BusinessConnectionManager::releaseInstance();
        // A fatal failure here returns before the bus and editor exist; googletest then skips the
        // test body but still runs TearDown, which copes with empty pointers.
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        // The bus comes first because the editor registers its handlers on it.
        bus = std::make_unique<CommandManager>("commandManager");
        editor = std::make_unique<TestCaseEditor>("");
        // The order matters: tooth 7 has no implant, so an open must pass over it and settle on
        // tooth 8, not on tooth 9.
        g_items = {item("4711", 7, -1), item("4711", 8, 3), item("4711", 9, 4)};
        g_log.clear();
        RecordingCaseComp::saveSucceeds = true;
        RecordingCaseComp::saveMessage.clear();
    }

    void TearDown() override
    {
        // Destroying the editor also destroys its model and scene managers, whose destructors use
        // the current bus. Clearing or freeing the bus earlier would leave them a null or dead
        // pointer.
        editor.reset();
        EXPECT_EQ(g_liveModels, 0);
        CommandManager::setCurrent(nullptr);
        bus.reset();
    }

    void send(brandel::BrandelCommand& command) { bus->send(command, ""); }

    // Opens case 4711 with multithreading on, so its solver runs its passes on a thread of its own.
    void openWithThreadedSolver(KTV::CSolver*& solver)
    {
        // Remembered so that the setting can be put back; configuration overrides are shared by
        // all tests in the process.
        const bool threaded = KTV::Config::getBool("Multithreading", "Enable");
        ASSERT_EQ(KTV::Config::overrideItem("Multithreading", "Enable", "true"), 0);
        brandel::OpenCaseCommand open(4711);
        testing::internal::CaptureStderr();
        send(open);
        testing::internal::GetCapturedStderr();
        // Restored right after the open. The solver already made keeps its thread, as the last
        // assertion checks. The solver is handed out through a parameter because googletest's
        // fatal assertions need a function returning void.
        KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "true" : "false");
        solver = editor->getSolver();
        ASSERT_NE(solver, nullptr);
        ASSERT_TRUE(solver->isThreaded());
    }

    // Asks over the bus, as a client would. The output starts empty, so the cast throws if nothing
    // answers the key.
    bool loaded()
    {
        boost::any out;
        const std::string key = "IsCaseLoaded";
        brandel::GetPropertyCommand query(key, out);
        send(query);
        return boost::any_cast<bool>(out);
    }

    // Both managers share one widget. The log is cleared at the end, so a test sees only what
    // happens after their creation.
    void createScenes()
    {
        for (const char* name : {"MainSceneManager", "ViewControlSceneManager"})
        {
            brandel::CreateSceneManagerCommand create(name, &someWidget());
            send(create);
        }
        g_log.clear();
    }

    // Declared before the editor, so that even without TearDown the editor would be destroyed
    // first.
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<CaseEditor> editor;
};
} // namespace

// Follows one successful open through everything it sets: model, solver, loaded flag, active
// tooth, session data and the cache of material answers.
TEST_F(CaseEditorTest, OpenBuildsTheModelOnTheFirstGoodItemAndMarksTheCaseLoaded)
{
    // Stored as true before the open, so the last expectation can only hold if the open drops it.
    KTV::DetermineMaterial::storeAnswer(1, 1, KTV::DetermineMaterial::SRCrown, true);
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // Searched for rather than compared whole, so further diagnostics do not break the test.
    EXPECT_NE(diagnostics.find("TODO: CaseEditor::doOpenCase - must load case based only on case number. \n"),
              std::string::npos);
    EXPECT_NE(diagnostics.find("INFO: CaseEditor::loadCaseModel called.\n"), std::string::npos);
    ASSERT_NE(editor->getCaseModel(), nullptr);
    ASSERT_NE(editor->getSolver(), nullptr);
    EXPECT_EQ(KTV::globalSolver.load(), editor->getSolver()) << "the solver made is the process-wide one";
    EXPECT_TRUE(editor->getSolver()->onlyNeeded());
    EXPECT_TRUE(loaded());
    // Tooth 7 comes first in the list but has implant -1, so 8 is the first usable one.
    EXPECT_EQ(editor->getActiveToothNumber(), 8);
    EXPECT_EQ(editor->getCaseId().id, 4711);
    EXPECT_EQ(brandel::SessionData::getInstance().exportUiProp.caseNumber, 4711);
    EXPECT_EQ(brandel::SessionData::getInstance().exportUiProp.toothNumber, 8);
    EXPECT_FALSE(KTV::DetermineMaterial(1, 1).isSRCrown()) << "answers stored before the open are dropped";
}

// An empty list is reported on stderr and does not throw, unlike a list whose items are all
// unusable, as in the next test.
TEST_F(CaseEditorTest, OpenWithoutCaseItemsLeavesNoModel)
{
    g_items.clear();
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: CaseEditor::doOpenCase case_item_list is empty, can be caused by missing "
              "db.properties.business "
              "file. \n");
    EXPECT_EQ(editor->getCaseModel(), nullptr);
    EXPECT_FALSE(editor->isCaseLoaded());
}

// The exception passes through the bus to the caller. EXPECT_THROW catches it, so the stderr
// capture below is still ended.
TEST_F(CaseEditorTest, OpenWithoutAGoodItemReachesTheSender)
{
    g_items = {item("4711", 8, -1)};
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    EXPECT_THROW(send(open), std::runtime_error);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(editor->getCaseModel(), nullptr);
}

// The steps share one editor and build on each other, so their order is part of the test: each
// expected log depends on the state the step before it left.
TEST_F(CaseEditorTest, OpenSequencesReleaseWhatTheyReplace)
{
    struct Step
    {
        const char* command;
        int caseNumber;
        std::vector<std::string> expectedLog;
        bool loadedAfter;
    };
    // Items name case 4711; a second open closes it first and deletes its solver (with the rule each
    // step adds to the solver of an open case) after the model.
    const Step steps[] = {
        {"open", 4711, {}, true},
        {"open", 4711, {"model 4711 deleted", "rule deleted"}, true},
        {"close", 5000, {}, true}, // not the open case: nothing is torn down
        {"close", 4711, {"model 4711 deleted", "rule deleted"}, false},
        {"close", 4711, {}, false},
    };
    for (const Step& step : steps)
    {
        // A rule is added only when the solver has none. The close of case 5000 leaves its rule in
        // place, so the next step adds no second one and its log shows a single "rule deleted".
        // The first step has no solver and adds nothing.
        if (editor->getSolver() && editor->getSolver()->getConstraints().empty())
            addRule(*editor, false);
        g_log.clear();
        testing::internal::CaptureStderr();
        if (std::string(step.command) == "open")
        {
            brandel::OpenCaseCommand open(step.caseNumber);
            send(open);
        }
        else
        {
            brandel::CloseCaseCommand close(step.caseNumber);
            send(close);
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_log, step.expectedLog) << step.command << " " << step.caseNumber;
        EXPECT_EQ(editor->isCaseLoaded(), step.loadedAfter) << step.command << " " << step.caseNumber;
        // One live model after the second open shows that the first was replaced, not kept beside
        // the new one.
        EXPECT_EQ(g_liveModels, step.loadedAfter ? 1 : 0);
        EXPECT_EQ(KTV::globalSolver.load(), editor->getSolver()) << step.command << " " << step.caseNumber;
    }
    EXPECT_EQ(editor->getSolver(), nullptr);
    EXPECT_EQ(brandel::SessionData::getInstance().exportUiProp.caseNumber, -1);
}

// The rule blocks until it is told to stop, so this test ends only if the close interrupts the
// pass. The log then shows the pass finishing before the model goes, and the model before the
// solver's rule.
TEST_F(CaseEditorTest, CloseEndsTheRunningPassBeforeDeletingTheModelAndTheSolver)
{
    KTV::CSolver* solver = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWithThreadedSolver(solver));
    BlockingRule* rule = addRule(*editor, true);
    ASSERT_NE(rule, nullptr);
    solver->start();
    // Without this wait the close could arrive before the pass has begun, and "pass ended" would
    // be missing from the log.
    while (!rule->started)
        std::this_thread::yield();
    g_log.clear();
    brandel::CloseCaseCommand close(4711);
    send(close);
    // A rule destroyed in mid-pass would read "rule deleted while solving" here. The rule pointer
    // is dead by now and must not be used.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pass ended", "model 4711 deleted", "rule deleted"}));
    EXPECT_EQ(KTV::globalSolver.load(), nullptr);
    EXPECT_FALSE(KTV::globalSolverRunning.load());
}

// The scenes are emptied while the model still exists, and only then is the model deleted.
// Emptying removes the views but not the managers.
TEST_F(CaseEditorTest, CloseClearsTheScenesAndResetsTheHistory)
{
    createScenes();
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    testing::internal::GetCapturedStderr();
    // Its only purpose is to make the deletion of the solver visible in the log.
    addRule(*editor, false);
    g_log.clear();
    brandel::CloseCaseCommand close(4711);
    send(close);
    EXPECT_EQ(g_log, (std::vector<std::string>{"MainSceneManager clear", "ViewControlSceneManager clear",
                                               "model 4711 deleted", "rule deleted"}));
    EXPECT_EQ(editor->getSceneManagerNames().size(), 2u) << "the scene managers stay for the next case";
    EXPECT_EQ(brandel::SessionData::getInstance().getHistoryIndex(), -1);
}

TEST_F(CaseEditorTest, SaveAnswersTheStatusOfTheStore)
{
    struct Case
    {
        bool open;
        bool succeeds;
        const char* message;
        bool expectedSuccess;
        std::pair<std::string, std::string> expectedMessage;
    };
    // The row without a case has to stay first, since the editor is shared and nothing closes the
    // case between rows. Each later row opens case 4711 again, replacing the one before.
    const Case cases[] = {
        {false, true, "", false, {"Error", "No case is open."}},
        {true, true, "", true, {"Normal", ""}},
        {true, true, "stored", true, {"Normal", "stored"}},
        {true, false, "cannot write", false, {"Error", "cannot write"}},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStderr();
        if (c.open)
        {
            brandel::OpenCaseCommand open(4711);
            send(open);
        }
        testing::internal::GetCapturedStderr();
        // The outcome is set and the log cleared only after the open, because reopening logs the
        // deletion of the previous model, which would spoil the comparison with a lone "save".
        RecordingCaseComp::saveSucceeds = c.succeeds;
        RecordingCaseComp::saveMessage = c.message;
        g_log.clear();
        brandel::SaveCaseCommand save;
        send(save);
        EXPECT_EQ(save.succeeded, c.expectedSuccess) << c.message;
        ASSERT_EQ(save.messages.size(), 1u);
        EXPECT_EQ(save.messages[0], c.expectedMessage) << c.message;
        if (c.open)
        {
            EXPECT_EQ(g_log, std::vector<std::string>{"save"}) << "the case root receives the save";
        }
    }
}

// A pass on the solver's own thread (a handle drag's) writes the design the save reads: the save
// stores what the pass ends with.
TEST_F(CaseEditorTest, SaveWaitsForThePassOnTheSolversThread)
{
    KTV::CSolver* solver = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWithThreadedSolver(solver));
    // The rule ends by itself after 300 milliseconds and ignores stop requests, so the pass
    // outlasts the start of the save and the test does not depend on an interruption.
    BlockingRule* rule = addRule(*editor, false, std::chrono::milliseconds(300));
    ASSERT_NE(rule, nullptr);
    RecordingCaseComp::saveSucceeds = true;
    RecordingCaseComp::saveMessage.clear();
    g_log.clear();
    solver->start();
    // Makes sure the save meets a pass already under way; otherwise it might find nothing to wait
    // for.
    while (!rule->started)
        std::this_thread::yield();
    brandel::SaveCaseCommand save;
    send(save);
    EXPECT_TRUE(save.succeeded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"pass ended", "save"}));
    // The rule may still be read here because the case, and with it the solver that owns the rule,
    // stays open.
    EXPECT_FALSE(rule->solving.load());
}

// Without a case the call does nothing and does not throw; with one, the case root receives
// exactly one select command.
TEST_F(CaseEditorTest, ReloadReachesTheModelOnlyWhenACaseIsOpen)
{
    editor->reloadCase();
    EXPECT_TRUE(g_log.empty());
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    testing::internal::GetCapturedStderr();
    g_log.clear();
    editor->reloadCase();
    EXPECT_EQ(g_log, std::vector<std::string>{"reload"});
}

TEST_F(CaseEditorTest, SceneManagerHandlersSkipUnknownNames)
{
    createScenes();
    // The unknown name comes first to show that it is skipped without ending the loop over the
    // remaining names.
    brandel::RenderCommand render(std::vector<std::string>{"Unknown", "MainSceneManager"}, true);
    send(render);
    brandel::UpdateComponentViewsCommand update("ViewControlSceneManager", "ArchView");
    send(update);
    brandel::RenderCommand nothing("NeverCreated", false);
    send(nothing);
    editor->enableZoomSelection("MainSceneManager", true);
    editor->screenshot("Nobody", "shot.png", {}, 10, 10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"MainSceneManager render repaint",
                                               "ViewControlSceneManager update every view",
                                               "MainSceneManager zoom on"}));
    EXPECT_EQ(editor->getSceneManagerNames(),
              (std::vector<std::string>{"MainSceneManager", "ViewControlSceneManager"}));
    EXPECT_EQ(editor->getSceneManager("NeverCreated"), nullptr);
}

// The order is what counts: had the new manager been made first, the old one's destructor would
// have unregistered the handler both share by name.
TEST_F(CaseEditorTest, CreatingASceneManagerAgainFreesTheOldOneFirst)
{
    createScenes();
    g_sceneWidget = nullptr;
    brandel::CreateSceneManagerCommand again("MainSceneManager", &someWidget());
    send(again);
    EXPECT_EQ(g_sceneWidget, &someWidget()) << "the manager is made on the command's widget";
    // Making a manager logs nothing, so the single entry is the old one's deletion.
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_NE(g_log[0].find("MainSceneManager"), std::string::npos);
    EXPECT_NE(g_log[0].find("deleted"), std::string::npos);
    g_log.clear();
    brandel::ResetCommand reset;
    bus->send(reset, "MainSceneManager");
    ASSERT_EQ(g_log.size(), 1u) << "the new manager's registration survives the old one's removal";
    EXPECT_NE(g_log[0].find("reset"), std::string::npos);
}

TEST_F(CaseEditorTest, ComponentPropertiesAreForwardedToTheCaseModel)
{
    const std::string component = "ImplantTool";
    const std::string key = "Crown.Height.Scale";
    // Filled with a double so that the cast below still works when the get finds no value and
    // leaves the output alone.
    boost::any out = 0.0;
    brandel::SetComponentPropertyCommand set(component, 8, key, 1.25);
    send(set); // no model yet: dropped
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    testing::internal::GetCapturedStderr();
    brandel::GetComponentPropertyCommand get(component, 8, key, out);
    send(get);
    // The value sent before the open was discarded, not held back for the model, so the output is
    // still 0.0.
    EXPECT_EQ(boost::any_cast<double>(out), 0.0);
    send(set);
    send(get);
    EXPECT_EQ(boost::any_cast<double>(out), 1.25);

    // A name the editor answers itself keeps its other keys from the model.
    const std::string unit = "ToothUnit";
    brandel::SetComponentPropertyCommand setUnit(unit, 8, key, 1.5);
    send(setUnit);
    boost::any unitOut = 0.0;
    brandel::GetComponentPropertyCommand getUnit(unit, 8, key, unitOut);
    send(getUnit);
    // Still the initial 0.0 and not 1.5: neither the set nor the get got through to the model's
    // store.
    EXPECT_EQ(boost::any_cast<double>(unitOut), 0.0);
}

// The text "8" is not turned into a number; the cast error travels back through the bus to the
// sender.
TEST_F(CaseEditorTest, WrongValueTypeReachesTheSenderOfASetProperty)
{
    brandel::OpenCaseCommand open(4711);
    testing::internal::CaptureStderr();
    send(open);
    testing::internal::GetCapturedStderr();
    brandel::SetPropertyCommand wrong("ActiveToothNumber", std::string("8"));
    EXPECT_THROW(send(wrong), boost::bad_any_cast);
}

// Receivers are looked up by command type on a bus that is still alive. TearDown resets the editor
// again, which does nothing on an empty pointer.
TEST_F(CaseEditorTest, DestroyedEditorLeavesNoHandlerOfItsName)
{
    editor.reset();
    for (const std::string& type : {CommandManager::typeName<brandel::OpenCaseCommand>(),
                                    CommandManager::typeName<brandel::RenderCommand>(),
                                    CommandManager::typeName<brandel::GetPropertyCommand>(),
                                    CommandManager::typeName<brandel::SaveCaseCommand>()})
        EXPECT_TRUE(bus->receivers(type).empty()) << type;
}

TEST_F(CaseEditorTest, UnknownPropertyKeyLeavesTheOutputAndAnswersNormal)
{
    const std::string key = "NoSuchKey";
    boost::any out = 3;
    brandel::GetPropertyCommand query(key, out);
    send(query);
    EXPECT_TRUE(query.succeeded);
    EXPECT_EQ(query.messages, (std::vector<std::pair<std::string, std::string>>{{"Normal", ""}}));
    EXPECT_EQ(boost::any_cast<int>(out), 3);
    const std::string loadedKey = "IsCaseLoaded";
    // Reuses the output that holds the int 3, so the cast to bool succeeds only if the editor
    // really replaces it, here with no case open.
    brandel::GetPropertyCommand loadedQuery(loadedKey, out);
    send(loadedQuery);
    EXPECT_FALSE(boost::any_cast<bool>(out)) << "without a model no case is loaded";
}
