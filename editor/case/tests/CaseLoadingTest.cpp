// Opening a case through the product's case model: the design check on the case items, the root
// node with the scanned casts and their mirrored copies, the cast events, the domain tree of the
// factory and the occlusal evaluation's outcome.
#include "editor/case/QuorvaneCaseModel.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/tests/support/ListCaseItemDAO.h"
#include "editor/CommandManager.h"
#include "editor/GetPropertyCommand.h"
#include "editor/NotifyEventCommand.h"
#include "editor/OpenCaseCommand.h"
#include "editor/SessionData.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/crown/VAEnvelopeComponent.h"
#include "editor/scene/crown/VAFrameComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int kCase = 12345;
std::vector<KTV::CaseItem>& g_items = KTV::test::ListCaseItemDAO::items();
using KTV::test::ListCaseItemDAO;

KTV::CaseItem item(int tooth, int implantId)
{
    KTV::CaseItem i;
    i.setCoNum(std::to_string(kCase));
    i.setToothNumber(tooth);
    i.setImplantId(implantId);
    return i;
}

class CaseLoading : public KTV::test::DesignPoolTest
{
protected:
    static void SetUpTestSuite() { ListCaseItemDAO::useAsMockBackEnd(); }

    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::BusinessConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        KTV::BusinessConnectionManager::releaseInstance();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        KTV::DetermineMaterial::clearAnswers();
        KTV::setEnv("QUORVANE_DATA_DIR", file("data"));
        KTV::setEnv("XDG_CACHE_HOME", file("cache"));
        useFolderAsDefaultPoolWithCriteria();
        useSettings("");
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            indexTooth(kCase, castItem);
            transformers->create(kCase, castItem, KTV::test::translationRecord(0, 0, 0), "ZPR6 Operation");
        }
        for (const char* cast : {"upper", "lower", "upper-restore", "lower-bone"})
            KTV::test::writeCube(scanFile(cast), 1.0);
        g_items = {item(8, 3), item(9, -1), item(10, 0), item(11, 4)};
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder",
            [this](const std::string& name, const boost::any& payload)
            {
                if (name == "LoadingCast" || name == "LoadedCast")
                    events.emplace_back(name, boost::any_cast<int>(payload));
            });
    }
    void TearDown() override
    {
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("XDG_CACHE_HOME", "");
        KTV::DetermineMaterial::clearAnswers();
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
        KTV::test::TempFolder::write(file("ZPR/defaults.txt"),
                                     KTV::test::TempFolder::read(KTV_SHIPPED_DEFAULTS) + lines);
        fs::create_directories(file("root/ZPR/conf"));
        fs::copy_file(file("root/conf/secrets.txt"), file("root/ZPR/conf/secrets.txt"),
                      fs::copy_options::overwrite_existing);
        KTV::Session::reset();
    }

    std::string scanFile(const std::string& cast) const
    {
        const std::string number = std::to_string(kCase);
        return (fs::path(file("data")) / "Test" / "scans" / number / (number + "-" + cast + ".stl")).string();
    }

    // Names of the root node's children in child order.
    static std::vector<std::string> childNames(const brandel::CaseModel& model)
    {
        std::vector<std::string> names;
        for (const brandel::Component* child : model.getRootNode()->getChildren())
            names.push_back(child->getName());
        return names;
    }

    brandel::CommandManager bus{"commandManager"};
    std::vector<std::pair<std::string, int>> events;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, CaseLoading, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

TEST_P(CaseLoading, CaseWithoutItemsOrBridgeOrderIsRefusedAndBuildsNothing)
{
    g_items.clear();
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    try
    {
        model.create();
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
    KTV::test::LogCapture log("morvane.brandel.quorvane.quorvanecasemodel");
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    model.create();
    EXPECT_EQ(childNames(model),
              (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration", "UpperCast_mirror",
                                        "LowerCast_mirror", "LowerBone", "QuorvaneCase"}));
    EXPECT_EQ(model.getCaseId().id, kCase);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"LoadingCast", 2}, {"LoadedCast", 2}}))
        << "the payload counts the items with an implant above 0";
    EXPECT_EQ(model.findComponent("UpperCast", 0)->getParent(), model.getRootNode());

    boost::any items;
    model.getProperty("OnLoadCachedCaseItems", items);
    EXPECT_EQ(boost::any_cast<std::vector<KTV::CaseItem>>(items).size(), 4u);

    const std::vector<std::string> infos = log.messagesAt("INFO");
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[infos.size() - 2], "Creating occlusal evaluation instance and computing distance...");
    EXPECT_EQ(infos.back(), "Failed to load occlusal evaluator.");
}

TEST_P(CaseLoading, TheFactorysTreeIsAdoptedAndRegisteredWithItsUnits)
{
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    model.create();
    KTV::QuorvaneCaseComp* caseRoot = model.getCaseComp();
    ASSERT_NE(caseRoot, nullptr);
    EXPECT_EQ(caseRoot->getParent(), model.getRootNode());
    boost::any teeth;
    model.getProperty("ToothNumbers", teeth);
    std::vector<int> numbers = boost::any_cast<std::vector<int>>(teeth);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{8, 10, 11})) << "implant id 0 is an implant, -1 none";
    boost::any active;
    model.getProperty("ActiveToothNumber", active);
    EXPECT_EQ(boost::any_cast<int>(active), 8) << "the factory activates the first implant unit";
    for (int tooth : {8, 10, 11})
    {
        brandel::Component* unit = model.findComponent("ToothUnit", tooth);
        ASSERT_NE(unit, nullptr) << tooth;
        EXPECT_EQ(brandel::CaseModel::getCaseModel(unit), &model) << tooth;
    }
    EXPECT_EQ(model.findComponent("Arch", 0), nullptr) << "the session's arch flag is off";
}

TEST_P(CaseLoading, TextureToolsOffLeavesOutTheMirroredCasts)
{
    ASSERT_EQ(KTV::Config::overrideItem("Crown", "TextureTools", "false"), -1) << "no built-in value";
    useSettings("*Crown*TextureTools:false\n");
    ASSERT_FALSE(KTV::Config::getBool("Crown", "TextureTools"));
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    model.create();
    EXPECT_EQ(childNames(model), (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration",
                                                           "LowerBone", "QuorvaneCase"}));
}

TEST_P(CaseLoading, BridgeOrderWithoutItemsPassesTheDesignCheckAndLoadsItsCasts)
{
    g_items.clear();
    KTV::DetermineMaterial::storeAnswer(kCase, -1, KTV::DetermineMaterial::SuprastructureBridge, true);
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    // The factory finds no tooth to build for it.
    try
    {
        model.create();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "---QuorvaneCaseCompFactory::create --  No teeth for this case in database.");
    }
    EXPECT_EQ(childNames(model),
              (std::vector<std::string>{"UpperCast", "LowerCast", "UpperRestoration", "UpperCast_mirror",
                                        "LowerCast_mirror", "LowerBone"}));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"LoadingCast", 0}, {"LoadedCast", 0}}));
}

TEST_P(CaseLoading, AFailingCastPlacementStopsTheLoading)
{
    std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
    transformers->update(kCase, 102, KTV::Transformer(), false);
    brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
    EXPECT_THROW(model.create(), std::runtime_error);
    EXPECT_EQ(childNames(model), (std::vector<std::string>{"UpperCast", "LowerCast"}));
}

TEST_P(CaseLoading, TheSessionsArchFlagBringsTheCombinedArchAndTheArticulatorWhenEnabled)
{
    // What building the arches reads, below the application folder of the settings.
    KTV::fixtures::writeArchData(file("root/ZPR"));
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
        useSettings(std::string(*c.articulator ? "*VirtualArticulator*Enable: " : "") + c.articulator + "\n");
        brandel::SessionData::getInstance().archPanelAllowed = c.archFlag;
        brandel::QuorvaneCaseModel model("CaseModel", brandel::CaseId(kCase));
        model.create();
        brandel::SessionData::getInstance().archPanelAllowed = false;
        std::vector<std::string> added;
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
        if (c.children.size() < 3)
            continue;
        auto* frame = dynamic_cast<brandel::VAFrameComponent*>(model.findComponent("VAFrame", 0));
        auto* envelope = dynamic_cast<brandel::VAEnvelopeComponent*>(model.findComponent("VAEnvelope", 0));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(envelope, nullptr);
        EXPECT_EQ(frame->getParent(), model.getCaseComp());
        EXPECT_EQ(envelope->getParent(), model.getCaseComp());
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

    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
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
    brandel::OpenCaseCommand open(kCase);
    bus.send(open, "Editor");
    ASSERT_NE(editor.getCaseModel(), nullptr);

    auto read = [this](const std::string& key)
    {
        boost::any out;
        brandel::GetPropertyCommand command(key, out);
        bus.send(command, "Editor");
        return out;
    };
    EXPECT_TRUE(boost::any_cast<bool>(read("IsCaseLoaded")));
    EXPECT_EQ(boost::any_cast<brandel::CaseId>(read("Case ID")).id, kCase);
    std::vector<int> teeth = boost::any_cast<std::vector<int>>(read("ToothNumbers"));
    std::sort(teeth.begin(), teeth.end());
    EXPECT_EQ(teeth, (std::vector<int>{8, 11}));
}

} // namespace
