// Opening a case through the product's case model: the design check on the case items, the root
// node with the scanned casts and their mirrored copies, the cast events, the domain tree of the
// factory and the occlusal evaluation's outcome.
#include "editor/case/QuorvaneCaseModel.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/tests/support/ListCaseItemDAO.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/ProcessTimingTable.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/SceneManager.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Scan file names, tooth index, cast placements and order number all derive from this one number,
// so the fixture data and the expectations stay in step when it changes.
constexpr int kLoadedCase = 12345;
// A reference to the list held by the DAO class, not a copy, so assigning or clearing it here
// changes what the next case opening reads. The list outlives a test, which is why SetUp() fills
// it again each time.
std::vector<KTV::CaseItem>& g_items = KTV::test::ListCaseItemDAO::items();
using KTV::test::ListCaseItemDAO;

// The implant id decides how an item is treated: above 0 it counts in the payload of the cast
// events, 0 still gets a tooth unit, and -1 gets none.
KTV::CaseItem caseItem(int tooth, int implantId)
{
    KTV::CaseItem i;
    i.setCoNum(std::to_string(kLoadedCase));
    i.setToothNumber(tooth);
    i.setImplantId(implantId);
    return i;
}

// Fixture that lays out a complete case in a temporary folder: design records, scans, settings and
// case items. A test then changes one of these before it creates a model or opens the case through
// an editor.
class CaseLoading : public KTV::test::DesignPoolTest
{
protected:
    // Runs once, before the first SetUp(), so the business pool that each SetUp() adds already
    // meets the list-based back end.
    static void SetUpTestSuite() { ListCaseItemDAO::useAsMockBackEnd(); }

    void SetUp() override
    {
        // The base setup comes first and its teardown last, so whatever this fixture adds lives
        // entirely within the base's lifetime.
        DesignPoolTest::SetUp();
        KTV::BusinessConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        KTV::BusinessConnectionManager::releaseInstance();
        // A result of 0 means that the item exists in the built-in table and was overridden. For
        // an item without a built-in value the call returns -1, as the texture tools test shows.
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        // The answers are kept statically, so one stored by the bridge order test would otherwise
        // decide the design check of a later test. They are cleared here and again in TearDown().
        KTV::DetermineMaterial::clearAnswers();
        // Must name the same folder that scanFile() builds its paths from, or the scans written
        // below are not found.
        KTV::setEnv("QUORVANE_DATA_DIR", file("data"));
        KTV::setEnv("XDG_CACHE_HOME", file("cache"));
        useFolderAsDefaultPoolWithCriteria();
        useSettings("");
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        // The cast items 101 to 106 each get an index entry and a translation of 0, 0, 0, so that
        // a placement is found but moves nothing. The failing placement test overwrites the record
        // of 102.
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            indexTooth(kLoadedCase, castItem);
            transformers->create(kLoadedCase, castItem, KTV::test::translationRecord(0, 0, 0),
                                 "ZPR6 Operation");
        }
        // Four scans and deliberately no upper bone: the expected child lists and the null
        // getUpperBone() depend on exactly this set. A scan added here changes the children of the
        // root in most tests.
        for (const char* cast : {"upper", "lower", "upper-restore", "lower-bone"})
            KTV::test::writeCube(scanFile(cast), 1.0);
        // The ids 3, -1, 0 and 4 cover the three kinds of item. Two of them are above 0, which
        // gives the event payload 2, and three are not -1, which gives units at teeth 8, 10 and
        // 11.
        g_items = {caseItem(8, 3), caseItem(9, -1), caseItem(10, 0), caseItem(11, 4)};
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder",
            [this](const std::string& name, const boost::any& payload)
            {
                // The name is checked before the cast because other notifications may carry
                // another payload type, and any_cast<int> would throw on those.
                if (name == "LoadingCast" || name == "LoadedCast")
                    events.emplace_back(name, boost::any_cast<int>(payload));
            });
    }
    void TearDown() override
    {
        // Environment variables belong to the process and outlast the fixture, so these are
        // emptied before the session is reset. A session made later then does not start from this
        // test's folder.
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("XDG_CACHE_HOME", "");
        KTV::DetermineMaterial::clearAnswers();
        // The bus is a member and is destroyed only after TearDown() returns, so the process-wide
        // pointer to the current manager is cleared while it is still valid.
        brandel::CommandManager::setCurrent(nullptr);
        DesignPoolTest::TearDown();
    }

    // A settings store of the built-in table, the shipped site settings and extra lines, for the
    // editor application "ZPR" (which caches its casts).
    void useSettings(const std::string& lines)
    {
        KTV::setEnv("QUORVANE_APP", "ZPR");
        KTV::setEnv("QUORVANE_PUBLIC", folder());
        fs::create_directories(file("ZPR"));
        // The file is written whole each time, with the shipped text first and the extra lines
        // after it. Repeated calls therefore do not pile up: each one starts again from the
        // shipped settings.
        KTV::test::TempFolder::write(file("ZPR/defaults.txt"),
                                     KTV::test::TempFolder::read(KTV_SHIPPED_DEFAULTS) + lines);
        fs::create_directories(file("root/ZPR/conf"));
        // SetUp() has already made this copy when a test calls useSettings() again. Without
        // overwrite_existing the second copy would throw because the target exists.
        fs::copy_file(file("root/conf/secrets.txt"), file("root/ZPR/conf/secrets.txt"),
                      fs::copy_options::overwrite_existing);
        // Comes last, so that the session built on the next access reads the environment and the
        // files just written rather than keeping the earlier settings.
        KTV::Session::reset();
    }

    // The case number appears twice, as folder and as file prefix: "upper" gives
    // data/Test/scans/12345/12345-upper.stl below the test folder.
    std::string scanFile(const std::string& cast) const
    {
        const std::string number = std::to_string(kLoadedCase);
        return (fs::path(file("data")) / "Test" / "scans" / number / (number + "-" + cast + ".stl")).string();
    }

    // Names of the root node's children in child order.
    static std::vector<std::string> childNames(const brandel::CaseModel& model)
    {
        std::vector<std::string> names;
        // The root is used unchecked, so the model must have one. A model whose create() was
        // refused by the design check has a null root and must not be passed here.
        for (const brandel::Component* child : model.getRootNode()->getChildren())
            names.push_back(child->getName());
        return names;
    }

    // Opens the test case through the editor registered as "Editor".
    void openCase()
    {
        // The command is addressed by name, so a test has to construct its editor as "Editor"
        // before calling this. Handling is synchronous: the tests read the model straight after
        // the call.
        brandel::OpenCaseCommand open(kLoadedCase);
        bus.send(open, "Editor");
    }

    // Editors are constructed with a name only and find this bus as the current manager. Being a
    // member, it exists before the test body creates an editor and still exists when that editor
    // is destroyed.
    brandel::CommandManager bus{"commandManager"};
    // Cast notifications in order of arrival, each with its integer payload, so a comparison
    // checks order and count together.
    std::vector<std::pair<std::string, int>> events;
};

// With a single value in the list each test runs once, against the XML file driver. Another
// connection string added here would run the whole suite again on that back end.
INSTANTIATE_TEST_SUITE_P(BackEnds, CaseLoading, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

// The refusal has to come before any work: create() throws while the tree has no root and no cast
// event has been sent.
TEST_P(CaseLoading, CaseWithoutItemsOrBridgeOrderIsRefusedAndBuildsNothing)
{
    g_items.clear();
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    try
    {
        model.create();
        // Reached only when create() returns normally. It records a failure without throwing, so
        // the handler below is not entered; the try block is used instead of EXPECT_THROW because
        // the message is compared too.
        ADD_FAILURE() << "a case without items was built";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(),
                     "Error: Invalid Case number (or missing missing db.properties.business file).");
    }
    EXPECT_EQ(model.getTree().getRoot(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_P(CaseLoading, CastsAndTheirMirroredCopiesSitBelowTheRootBetweenTheCastEvents)
{
    // Has to exist before create() runs, since it collects what this logger writes during the
    // loading.
    KTV::test::LogCapture log("morvane.brandel.quorvane.quorvanecasemodel");
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    model.create();
    // The order is part of the check: the two casts and the restoration, then the mirrored copies,
    // then the bone, and the case root last. Only the upper and lower cast have a mirrored copy.
    EXPECT_EQ(childNames(model),
              (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration", "UpperCast_mirror",
                                        "LowerCast_mirror", "LowerBone", "QuorvaneCase"}));
    EXPECT_EQ(model.getCaseId().id, kLoadedCase);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"LoadingCast", 2}, {"LoadedCast", 2}}))
        << "the payload counts the items with an implant above 0";
    EXPECT_EQ(model.findComponent("UpperCast", 0)->getParent(), model.getRootNode());

    boost::any items;
    model.getProperty("OnLoadCachedCaseItems", items);
    // The cached list holds all the items, including tooth 9, which gets no unit; filtering by
    // implant id does not touch it.
    EXPECT_EQ(boost::any_cast<std::vector<KTV::CaseItem>>(items).size(), 4u);

    const std::vector<std::string> infos = log.messagesAt("INFO");
    // Guards the index below: size() is unsigned, so with fewer than two messages size() - 2 would
    // wrap round to a huge index.
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[infos.size() - 2], "Creating occlusal evaluation instance and computing distance...");
    // The evaluator cannot be loaded with this fixture's data. This is logged as the last step and
    // does not make create() throw, so the case is still usable.
    EXPECT_EQ(infos.back(), "Failed to load occlusal evaluator.");
}

TEST_P(CaseLoading, TheFactorysTreeIsAdoptedAndRegisteredWithItsUnits)
{
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    model.create();
    KTV::QuorvaneCaseComp* caseRoot = model.getCaseComp();
    ASSERT_NE(caseRoot, nullptr);
    EXPECT_EQ(caseRoot->getParent(), model.getRootNode());
    boost::any teeth;
    model.getProperty("ToothNumbers", teeth);
    std::vector<int> numbers = boost::any_cast<std::vector<int>>(teeth);
    // Sorted because the test relies only on which teeth are present, not on the order in which
    // the property lists them.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{8, 10, 11})) << "implant id 0 is an implant, -1 none";
    boost::any active;
    model.getProperty("ActiveToothNumber", active);
    EXPECT_EQ(boost::any_cast<int>(active), 8) << "the factory activates the first implant unit";
    for (int tooth : {8, 10, 11})
    {
        brandel::Component* unit = model.findComponent("ToothUnit", tooth);
        ASSERT_NE(unit, nullptr) << tooth;
        // Goes the other way, from the unit back to its model, so the factory's tree must be tied
        // to this model and not merely be reachable from it.
        EXPECT_EQ(brandel::CaseModel::getCaseModel(unit), &model) << tooth;
    }
    EXPECT_EQ(model.findComponent("Arch", 0), nullptr) << "the session's arch flag is off";
}

TEST_P(CaseLoading, TextureToolsOffLeavesOutTheMirroredCasts)
{
    // The -1 shows that the override has nothing to act on, which is why the value is supplied
    // through the settings file on the next line.
    ASSERT_EQ(KTV::Config::overrideItem("Crown", "TextureTools", "false"), -1) << "no built-in value";
    useSettings("*Crown*TextureTools:false\n");
    // Confirms that the extra line was read and parsed. Otherwise a wrongly written setting would
    // show up only as an unexplained list of children.
    ASSERT_FALSE(KTV::Config::getBool("Crown", "TextureTools"));
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    model.create();
    EXPECT_EQ(childNames(model), (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration",
                                                           "LowerBone", "QuorvaneCase"}));
}

TEST_P(CaseLoading, BridgeOrderWithoutItemsPassesTheDesignCheckAndLoadsItsCasts)
{
    g_items.clear();
    // Stands in for the missing items: with this stored answer the design check passes although
    // the list is empty, whereas the same empty list without it is refused.
    KTV::DetermineMaterial::storeAnswer(kLoadedCase, -1, KTV::DetermineMaterial::SuprastructureBridge, true);
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    // The factory finds no tooth to build for it.
    try
    {
        model.create();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "---QuorvaneCaseCompFactory::create --  No teeth for this case in database.");
    }
    // The casts are attached before the factory runs, and its exception does not remove them. Only
    // QuorvaneCase is absent compared with a full loading.
    EXPECT_EQ(childNames(model),
              (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration", "UpperCast_mirror",
                                        "LowerCast_mirror", "LowerBone"}));
    // Both events are still sent for a case without items, with a count of 0.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"LoadingCast", 0}, {"LoadedCast", 0}}));
}

TEST_P(CaseLoading, AFailingCastPlacementStopsTheLoading)
{
    std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
    // Replaces the zero translation that SetUp() stored for cast item 102 with a
    // default-constructed transformer, which the loading does not accept.
    transformers->update(kLoadedCase, 102, KTV::Transformer(), false);
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
    EXPECT_THROW(model.create(), std::runtime_error);
    // What was attached before the exception stays in the tree. UpperRestoration, next in the
    // usual order, and everything after it are missing, so the loading does not skip a bad cast
    // and carry on.
    EXPECT_EQ(childNames(model), (std::vector<std::string>{"UpperCast", "LowerCast"}));
}

TEST_P(CaseLoading, TheSessionsArchFlagBringsTheCombinedArchAndTheArticulatorWhenEnabled)
{
    // What building the arches reads, below the application folder of the settings.
    KTV::fixtures::writeArchData(file("root/ZPR"));
    // One combination of session flag and setting, with the arch and articulator children expected
    // below the case root, in child order.
    struct Case
    {
        bool archFlag;
        const char* articulator;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {false, "yes", {}},
        {true, "", {"Arch"}},
        {true, "no", {"Arch"}},
        {true, "yes", {"Arch", "VAFrame", "VAEnvelope"}},
    };
    for (const Case& c : cases)
    {
        // An empty articulator value writes no setting at all, only a line break, so the row tests
        // an absent key as distinct from "no". The value "yes" gives the line
        // "*VirtualArticulator*Enable: yes".
        useSettings(std::string(*c.articulator ? "*VirtualArticulator*Enable: " : "") + c.articulator + "\n");
        brandel::SessionData::getInstance().archPanelAllowed = c.archFlag;
        brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kLoadedCase));
        model.create();
        // The flag sits in a singleton, so it is switched off as soon as the model is built. The
        // assertions below can leave the test early and would otherwise carry it into later tests.
        brandel::SessionData::getInstance().archPanelAllowed = false;
        std::vector<std::string> added;
        // The case root also holds the tooth units, so only "Arch" and names that start with "VA"
        // are kept; rfind with position 0 matches at the start only.
        for (const brandel::Component* child : model.getCaseComp()->getChildren())
            if (child->getName() == "Arch" || child->getName().rfind("VA", 0) == 0)
                added.push_back(child->getName());
        EXPECT_EQ(added, c.children) << c.archFlag << " " << c.articulator;
        if (!c.archFlag)
            continue;
        auto* arch = dynamic_cast<brandel::CombinedArchComponent*>(model.findComponent("Arch", 0));
        ASSERT_NE(arch, nullptr);
        EXPECT_EQ(model.getCaseComp()->getCombinedArch(), arch);
        EXPECT_NE(arch->getUpperArch(), nullptr);
        // Only the last row expects three children, so the articulator parts are examined for that
        // row alone.
        if (c.children.size() < 3)
            continue;
        // A missing component and one of the wrong class both end as null here, so the assertions
        // below cover the two cases.
        auto* frame = dynamic_cast<brandel::VAFrameComponent*>(model.findComponent("VAFrame", 0));
        auto* envelope = dynamic_cast<brandel::VAEnvelopeComponent*>(model.findComponent("VAEnvelope", 0));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(frame->getParent(), model.getCaseComp());
        EXPECT_EQ(envelope->getParent(), model.getCaseComp());
        // The id is -1 although the lookup above uses 0, so the number given to findComponent() is
        // not the component's id.
        EXPECT_EQ(frame->getId(), -1);
        EXPECT_EQ(envelope->getId(), -1);
        EXPECT_TRUE(frame->getMoveUpper());
        EXPECT_FALSE(envelope->isVisible());
    }
}

// An editor whose case model holds a case root with units of teeth 8 and 11.
class TreeCaseEditor : public brandel::CaseEditor
{
public:
    using CaseEditor::CaseEditor;

    // Builds the tree by hand instead of calling create(), so neither scans nor the factory are
    // involved and the units are exactly those added here.
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
        // The root keeps a plain pointer to the model. Returning the unique_ptr moves only the
        // ownership, not the object, so that pointer stays valid.
        auto* root =
            new brandel::CaseModel::RootNodeComponent(nullptr, brandel::CaseId(caseNumber), 0, model.get());
        model->getTree().setRoot(root);
        auto* caseRoot = new KTV::QuorvaneCaseComp(brandel::CaseId(caseNumber), 0);
        for (int tooth : {8, 11})
            caseRoot->addChild(new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(caseNumber), tooth));
        root->addChild(caseRoot);
        return model;
    }
};

TEST_P(CaseLoading, TheEditorReadsTheCasePropertiesThroughTheModel)
{
    TreeCaseEditor editor("Editor");
    brandel::OpenCaseCommand open(kLoadedCase);
    bus.send(open, "Editor");
    ASSERT_NE(editor.getCaseModel(), nullptr);

    // The command holds a reference to the local value and the editor fills it during send(). An
    // unanswered key leaves it empty, and the any_cast at the call then throws.
    auto read = [this](const std::string& key)
    {
        boost::any out;
        brandel::GetPropertyCommand command(key, out);
        bus.send(command, "Editor");
        return out;
    };
    EXPECT_TRUE(boost::any_cast<bool>(read("IsCaseLoaded")));
    EXPECT_EQ(boost::any_cast<brandel::CaseId>(read("Case ID")).id, kLoadedCase);
    std::vector<int> teeth = boost::any_cast<std::vector<int>>(read("ToothNumbers"));
    std::sort(teeth.begin(), teeth.end());
    EXPECT_EQ(teeth, (std::vector<int>{8, 11}));
}

// An editor that builds the product's case model through its factory when the case opens.
class FactoryCaseEditor : public brandel::CaseEditor
{
public:
    using CaseEditor::CaseEditor;

    // Only constructs the model, without a tree. The loading is left to loadCaseModel(), so
    // opening a case takes both overrides.
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        return std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
    }
    // The unchecked cast is valid because createCaseModel() above makes no other kind of model.
    void loadCaseModel() override { static_cast<brandel::QuorvaneCaseModel*>(getCaseModel())->create(); }
};

TEST_P(CaseLoading, WithoutACaseTheQueriesAnswerTheirNeutralValues)
{
    // No case is opened here, so getCaseModel() has nothing to offer and each query must cope with
    // that by itself.
    FactoryCaseEditor editor("Editor");
    EXPECT_EQ(editor.getActiveToothNumber(), -1);
    EXPECT_EQ(editor.getCaseId().id, -1);
    EXPECT_TRUE(editor.getToothNumbers().empty());
    EXPECT_TRUE(editor.getToothNumbersOfActiveRestoration().empty());
    EXPECT_EQ(editor.getRootNode(), nullptr);
    EXPECT_EQ(editor.getQuorvaneCaseComp(), nullptr);
    EXPECT_EQ(editor.getUpperCast(), nullptr);
    EXPECT_EQ(editor.getComponentByNumber(8), nullptr);
    EXPECT_EQ(editor.getActiveToothUnit(), nullptr);
    // Starts with a value so that "left alone" can be told from "cleared"; an empty value would
    // look the same in both cases.
    boost::any out = 7;
    editor.getComponentProperty("Abutment", 8, "AbutmentMarginWidthPreferenceString", out);
    EXPECT_EQ(boost::any_cast<int>(out), 7) << "nothing is answered without a case";
}

TEST_P(CaseLoading, TheEditorFindsTheOpenCasesComponentsByNameToothAndClass)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    brandel::CaseModel* model = editor.getCaseModel();
    ASSERT_NE(model, nullptr);

    EXPECT_EQ(editor.getRootNode(), model->getRootNode());
    EXPECT_EQ(editor.getQuorvaneCaseComp(), model->getCaseComp());
    ASSERT_NE(editor.getUpperCast(), nullptr);
    // The cast to the base class makes both sides the same pointer type, so the comparison is
    // about the identity of the component.
    EXPECT_EQ(static_cast<brandel::Component*>(editor.getUpperCast()), model->findComponent("UpperCast", 0));
    EXPECT_NE(editor.getLowerCast(), nullptr);
    EXPECT_NE(editor.getUpperRestoration(), nullptr);
    EXPECT_NE(editor.getLowerBone(), nullptr);
    EXPECT_EQ(editor.getUpperBone(), nullptr) << "no upper bone scan";
    EXPECT_EQ(editor.getArch(), nullptr) << "the session's arch flag is off";
    EXPECT_EQ(editor.getMesh("UpperCast", 0), nullptr) << "a cast is not a plain mesh component";
    EXPECT_EQ(editor.getMesh("UpperCast", 1), nullptr);

    KTV::ToothUnitComp* active = editor.getActiveToothUnit();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->getToothNumber(), 8);
    EXPECT_EQ(editor.getActiveAbutment(), active->getAbutment());
    EXPECT_EQ(editor.getActiveCrown(), active->getCrown());
    // The test does not fix which teeth form the restoration. It requires that the active tooth 8
    // is among them and that every listed tooth has a unit in the tree.
    const std::vector<int> restoration = editor.getToothNumbersOfActiveRestoration();
    EXPECT_NE(std::find(restoration.begin(), restoration.end(), 8), restoration.end());
    for (int tooth : restoration)
        EXPECT_NE(model->findComponent("ToothUnit", tooth), nullptr) << tooth;

    EXPECT_EQ(editor.getComponentByNumber(12), nullptr) << "no unit at tooth 12";
    brandel::Component* eight = editor.getComponentByNumber(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->getToothNumber(), 8);
    EXPECT_EQ(brandel::CaseEditor::viewControlSceneManagerName(), "ViewControlSceneManager");
}

TEST_P(CaseLoading, ViewNamesCarryTheComponentsToothAndTheConnectorIsFoundOnItsUnit)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    brandel::CaseModel* model = editor.getCaseModel();
    ASSERT_NE(model, nullptr);
    KTV::ToothUnitComp* unit = editor.getActiveToothUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->getCrown(), nullptr);

    // This connector has no parent and is in no tree, and the case has no unit at tooth 12. The
    // name must therefore come from the component's own tooth number, not from a lookup in the
    // case.
    brandel::ImplantConnectorComponent free("ImplantConnector", brandel::CaseId(), 12, nullptr);
    EXPECT_EQ(editor.getViewName("CrownView", free), "CrownView#12");
    EXPECT_EQ(editor.getViewName("CrownView", *unit->getCrown()), "CrownView#8");
    ASSERT_NE(editor.getUpperCast(), nullptr);
    EXPECT_EQ(editor.getViewName("UpperCastView", *editor.getUpperCast()), "UpperCastView#0");
    EXPECT_EQ(brandel::makeViewName("ToothUnitView", 31), "ToothUnitView#31");

    EXPECT_EQ(editor.getImplantConnector(8), nullptr) << "the unit has no suprastructure connector";
    auto* connector = new brandel::ImplantConnectorComponent("ImplantConnector", brandel::CaseId(), 8, unit);
    // The lookup goes through the children of the unit: the same call gave null before this line
    // and gives the connector after it. The unit holds the raw pointer from here on, so the test
    // does not delete it.
    unit->addChild(connector);
    EXPECT_EQ(editor.getImplantConnector(8), connector);
    EXPECT_EQ(editor.getImplantConnector(9), nullptr);
}

TEST_P(CaseLoading, TheEditorAnswersCaseAndUnitPropertiesOfTheOpenCase)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    ASSERT_NE(editor.getCaseModel(), nullptr);
    KTV::ToothUnitComp* active = editor.getActiveToothUnit();
    ASSERT_NE(active, nullptr);

    // Requires success for every key, including the unknown one further down. Success therefore
    // means that the editor handled the command; an unknown key shows only in the empty value.
    auto read = [this](const std::string& key)
    {
        boost::any out;
        brandel::GetPropertyCommand command(key, out);
        bus.send(command, "Editor");
        EXPECT_TRUE(command.succeeded) << key;
        return out;
    };
    EXPECT_EQ(boost::any_cast<bool>(read("IsActiveAbutmentScrewRetained")), active->getSRCrown() != nullptr);
    EXPECT_FALSE(boost::any_cast<bool>(read("IsActiveToothPseudoUnit")));
    EXPECT_EQ(boost::any_cast<std::vector<int>>(read("ToothNumbersOfActiveRestoration")),
              editor.getToothNumbersOfActiveRestoration());
    EXPECT_TRUE(read("NoSuchKey").empty());
    KTV::AbutmentComp* abutment = active->getAbutment();
    ASSERT_NE(abutment, nullptr);
    EXPECT_EQ(boost::any_cast<KTV::RestorationType>(read("ActiveAbutmentRestorationType")),
              abutment->getRestorationType());
    // The cast throws when the property is empty or of another type, so this checks the type of
    // the answer and leaves its value open.
    EXPECT_NO_THROW(boost::any_cast<KTV::Preference>(read("Preference")));

    // Calls the editor directly instead of going through the bus, because the query needs a
    // component name and a tooth besides the key.
    auto component = [&editor](const std::string& name, int tooth, const std::string& key)
    {
        boost::any out;
        editor.getComponentProperty(name, tooth, key, out);
        return out;
    };
    // Tooth 12 has no unit: flags are false, the width preference is the unrecognised option.
    struct Row
    {
        const char* name;
        const char* key;
    };
    for (const Row& row :
         {Row{"ToothUnit", "IsPonticUnit"}, Row{"ToothUnit", "IsPseudoUnit"},
          Row{"ToothUnit", "IsPreppedUnit"}, Row{"ACAbutment", "Exists"}, Row{"Abutment", "IsReadOnlyString"},
          Row{"Crown", "IsReadOnlyString"}, Row{"Margin", "IsStraightPapillaLeft"},
          Row{"Base", "IsReadOnlyString"}, Row{"Abutment", "AbutmentSecondLeadIn"}})
        EXPECT_FALSE(boost::any_cast<bool>(component(row.name, 12, row.key))) << row.name << " " << row.key;
    EXPECT_EQ(boost::any_cast<int>(component("Abutment", 12, "AbutmentMarginWidthPreferenceString")), 5);
    EXPECT_EQ(boost::any_cast<int>(component("Abutment", 12, "AbutmentNumberInRestoration")), 0);
    EXPECT_EQ(boost::any_cast<KTV::RestorationType>(component("Abutment", 12, "AbutmentRestorationType")),
              KTV::RestorationType(0));
    EXPECT_TRUE(component("Crown", 8, "NoSuchKey").empty()) << "a listed name answers only its keys";

    EXPECT_EQ(boost::any_cast<bool>(component("ACAbutment", 8, "Exists")), active->getSRCrown() != nullptr);
    EXPECT_FALSE(boost::any_cast<bool>(component("ToothUnit", 8, "IsPonticUnit")));
    EXPECT_FALSE(boost::any_cast<bool>(component("Abutment", 8, "IsReadOnlyString")));
    // The same key answered false just before, so the second answer shows that the state is read
    // from the abutment at each query.
    abutment->setFrozen(true);
    EXPECT_TRUE(boost::any_cast<bool>(component("Abutment", 8, "IsReadOnlyString")));
    // Numbers in a restoration start at 1 for an existing abutment, which keeps them apart from
    // the 0 given for a tooth without a unit.
    EXPECT_GE(boost::any_cast<int>(component("Abutment", 8, "AbutmentNumberInRestoration")), 1);

    // The property holds an int, so a string is rejected even though it reads as a number. The
    // exception passes through send() to the caller.
    brandel::SetPropertyCommand wrong("ActiveToothNumber", std::string("8"));
    EXPECT_THROW(bus.send(wrong, "Editor"), boost::bad_any_cast);
}

// Only a statistical crown model that holds its tooth's shape data reports its parameters loaded.
TEST_P(CaseLoading, TheCrownReportsParametersLoadedOnlyForAStatisticalModelWithItsData)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    KTV::CrownComp* crown = editor.getActiveCrown();
    ASSERT_NE(crown, nullptr);
    ASSERT_EQ(crown->getToothNumber(), 8);
    // Secures the starting point of the first row, which keeps the crown's own model and expects
    // false because that model is not a statistical one.
    ASSERT_EQ(dynamic_cast<KTV::LSMCrown*>(crown->getModel()), nullptr) << "the case opens parametric crowns";
    // Declared in the test body so that the data folder with the template for tooth 8 lasts until
    // the last row has built its model from it.
    KTV::fixtures::DataRoot data("parametersloaded");
    KTV::fixtures::writeTemplate(data.acm(), "8", {"8", "9", "24", "25"});

    auto loaded = [&editor](int tooth)
    {
        // Starts as a string so that an unanswered property makes the any_cast<bool> throw. Each
        // false below is then an answer actually given, not a leftover.
        boost::any out = std::string("untouched");
        editor.getComponentProperty("Crown", tooth, "AnatomicalCrownParametersLoaded", out);
        return boost::any_cast<bool>(out);
    };
    struct Row
    {
        const char* model;
        std::function<KTV::Crown*()> make; // null keeps the crown's model
        bool loaded;
    };
    // The two statistical rows differ only in the last constructor argument: with true the model
    // stays without shape data, with false it is filled from the template written above.
    const Row rows[] = {
        {"parametric", nullptr, false},
        {"statistical, not initialised", [] { return new KTV::LSMCrown(8, 2, 0, true); }, false},
        {"statistical from its template", [] { return new KTV::LSMCrown(8, 2, 0, false); }, true},
    };
    for (const Row& row : rows)
    {
        // A std::function made from nullptr is empty and tests false, so the first row leaves the
        // crown untouched. The other rows hand a new model to the crown.
        if (row.make)
            crown->setModel(row.make());
        EXPECT_EQ(loaded(8), row.loaded) << row.model;
        EXPECT_FALSE(loaded(12)) << "no unit at tooth 12, with a " << row.model << " crown at 8";
    }
}

// The finalize step is looked up under the case number written as the padded order number.
TEST_P(CaseLoading, FinalizedCaseIsReadFromTheProcessTimingsOfItsOrderNumber)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    ASSERT_EQ(editor.getCaseId().id, kLoadedCase);
    EXPECT_FALSE(editor.wasFinalizedSuccessfully()) << "the case files hold no process timings";

    KTV::test::registerMsSqlOnSqlite();
    const std::string database = file("timings.db");
    // Opens the same database file that the pool address below names, so rows inserted here are
    // visible to the editor's query.
    auto connection = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + database);
    KTV::test::createProcessTimingTable(*connection);
    // Only the transaction number, the job text and the closed flag vary; the other columns are
    // fixed, so a changed result can come only from those.
    auto insert = [&connection](int transaction, const std::string& job, int closed)
    {
        auto statement = connection->prepareStatement(
            "INSERT INTO ozt_process_timing VALUES (?, 'Person', '2026-12-01', ?, 'FINALIZE', 0, 0, ?, "
            "'person', 'SE', '12.7.3-1')");
        statement->setInt(1, transaction);
        statement->setString(2, job);
        statement->setInt(3, closed);
        statement->executeUpdate();
    };
    const std::string url = "test.SE.url=DRIVER={MsSqlOnSqlite};Database=" + database + "\n";
    // Both managers get the address, so the timings are found through either pool. Until this
    // point the editor had only the case files, which answered false.
    KTV::BusinessConnectionManager::getInstance()->addPools(url);
    KTV::DesignConnectionManager::getInstance()->addPools(url);
    KTV::BusinessConnectionManager::releaseInstance();
    KTV::DesignConnectionManager::releaseInstance();

    insert(1, std::to_string(kLoadedCase), 1);
    EXPECT_FALSE(editor.wasFinalizedSuccessfully()) << "an unpadded job is another order";
    // Five blanks and the five digits of 12345 make a job text ten characters wide, and that is
    // the form the query matches.
    insert(2, "     " + std::to_string(kLoadedCase), 0);
    EXPECT_FALSE(editor.wasFinalizedSuccessfully()) << "an open timing is no finalized step";
    // The rows 1 and 2 are still in the table, so one closed timing under the padded number is
    // enough, whatever else is recorded.
    insert(3, "     " + std::to_string(kLoadedCase), 1);
    EXPECT_TRUE(editor.wasFinalizedSuccessfully());
}

TEST_P(CaseLoading, ClearingTheBumpMapZeroesTheActiveStatisticalCrownsDisplacements)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    KTV::CrownComp* crown = editor.getActiveCrown();
    ASSERT_NE(crown, nullptr);
    KTV::fixtures::DataRoot data("bumpmap");
    KTV::fixtures::writeTemplate(data.acm(), "8", {"8", "9", "24", "25"});
    auto* model = new KTV::LSMCrown(8, 2, 0, false);
    // Two sets of different values with the second one current, so the result below cannot come
    // from merely switching to another set.
    model->displacementSets = {{KTV::Vector3(0.1, 0, 0)}, {KTV::Vector3(1, 1, 1)}};
    model->currentDisplacementSet = 1;
    crown->setModel(model);
    std::vector<std::string> notified;
    // Registered after the case is open, so the list holds only what clearBumpMap() sends and none
    // of the loading's events. The payload is ignored.
    bus.registerHandler<brandel::NotifyEventCommand>(
        "Recorder", [&notified](const std::string& name, const boost::any&) { notified.push_back(name); });

    editor.clearBumpMap();
    // The two sets have become one, holding a single zero vector. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(model->displacementSets.size(), 1u);
    EXPECT_EQ(model->displacementSets[0], std::vector<KTV::Vector3>{KTV::Vector3(0, 0, 0)});
    EXPECT_EQ(notified, std::vector<std::string>{"DetermineNotifyUpdate"});
}

TEST_P(CaseLoading, OcclusalHeightSettersUpdateTheUnitsAbutmentAndReadBack)
{
    FactoryCaseEditor editor("Editor");
    openCase();
    ASSERT_NE(editor.getActiveAbutment(), nullptr);
    // Pairs a setter with its getter as member function pointers, so the three heights share one
    // loop. The values differ, so a height left over from the previous row cannot pass.
    struct Row
    {
        void (brandel::CaseEditor::*set)(double, int);
        double (brandel::CaseEditor::*get)(int) const;
        double value;
    };
    const Row rows[] = {
        {&brandel::CaseEditor::setCuspHeightFacial, &brandel::CaseEditor::getCuspHeightFacial, 7.25},
        {&brandel::CaseEditor::setCuspHeightLingual, &brandel::CaseEditor::getCuspHeightLingual, 6.5},
        {&brandel::CaseEditor::setFossaHeight, &brandel::CaseEditor::getFossaHeight, 5.75}};
    for (const Row& row : rows)
    {
        (editor.*row.set)(row.value, 8);
        EXPECT_DOUBLE_EQ((editor.*row.get)(8), row.value) << row.value;
        // The height just stored at tooth 8 must not show up for another tooth: without a unit the
        // getter answers 0.0.
        EXPECT_DOUBLE_EQ((editor.*row.get)(12), 0.0) << "no unit at tooth 12";
    }
    editor.setFossaHeight(4.0, 12); // no unit: nothing happens
}

} // namespace
