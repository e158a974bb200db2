// The case editor's export view lists on an opened case of real parts: the lists per part against
// the product writers' own lists, the conditions of the lists, the screw-retained crowns' arches,
// and the export manager taking the lists as its export list.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CaseItem.h"
#include "data/production/ExportData.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/case/CaseModel.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/ZrExport.h"
#include "export/abutment/conus/ConusExport.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/views/ExportView.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/Config.h"
#include "services/Environment.h"

#include "TempFolder.h"
#include "data/tests/support/ListCaseItemDAO.h"
#include "export/abutment/tests/AbutmentViewListExpectations.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

using KTV::test::joined;
using KTV::test::viewNames;
using Q = KTV::DetermineMaterial::Question;
using Names = std::vector<std::string>;

// These tests open case 5454 on a mock database, hang parts by hand below one restoration, and
// compare what createExportViews returns for a part with the list made by the product writer of
// that part. What a list contains depends on the stored material answers, the configuration
// overrides and a session flag, all of them process-wide, so each test sets them before asking for
// a list and the fixture puts them back afterwards. The last test passes such lists over the
// command bus to an export manager and runs a real export.
constexpr int kCase = 5454;

// The case model of the opened case: the case root below the model's root node.
class PartsCaseModel : public CaseModel
{
public:
    PartsCaseModel(const std::string& name, const CaseId& id) : CaseModel(name, id)
    {
        // addChild below needs a root node, so one is made if the base constructor left none; an
        // existing root is kept.
        if (!getRootNode())
            getTree().setRoot(new RootNodeComponent(nullptr, id, 0, this));
        getRootNode()->addChild(new KTV::QuorvaneCaseComp(id, 0));
    }
};

// The product editor on the test's case model; the case's parts are added by the test.
class PartsCaseEditor : public QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;
    // Supplies the tree that SetUp relies on: after doOpenCase, getQuorvaneCaseComp must find the
    // case root this model adds.
    std::unique_ptr<CaseModel> createCaseModel(int caseNumber) override
    {
        return std::make_unique<PartsCaseModel>("CaseModel", CaseId(caseNumber));
    }
    // Empty on purpose: opening then reads no records and adds no constraints, and the tree holds
    // only what a test adds.
    void loadCaseModel() override {}
};

KTV::CaseItem goodItem(int tooth)
{
    KTV::CaseItem item;
    item.setCoNum(std::to_string(kCase));
    item.setToothNumber(tooth);
    item.setImplantId(3);
    return item;
}

class QuorvaneCaseEditorExportViews : public ::testing::Test
{
protected:
    // Runs once, before the first SetUp, so every connection of the suite goes to the mock; SetUp
    // then only swaps the items it serves.
    static void SetUpTestSuite() { KTV::test::ListCaseItemDAO::useAsMockBackEnd(); }

    // The order matters: environment, connection pool, workflow setting and case items must all be
    // in place before doOpenCase. A failed assertion here skips the test body, but TearDown still
    // runs.
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_DATA_DIR", temp.file("data"));
        // The key repeats the environment "test" and the facility "SE" set above, so the three
        // must change together.
        KTV::BusinessConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        KTV::BusinessConnectionManager::releaseInstance();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        // Only tooth 8 has a case item; the parts that tests put on teeth 9, 10, 11 and 24 exist
        // in the tree alone.
        KTV::test::ListCaseItemDAO::items() = {goodItem(8)};
        editor.doOpenCase(kCase);
        ASSERT_NE(editor.getQuorvaneCaseComp(), nullptr);
        restoration = new KTV::RestorationComp("Restoration", CaseId(kCase), 0, 0);
        editor.getQuorvaneCaseComp()->addChild(restoration);
        // Starts every test with all questions answered false, so a test names only the answers it
        // wants true.
        answerAll({});
    }
    void TearDown() override
    {
        // The views go first, while the editor and the parts they were made for still exist:
        // fixture members are destroyed only after TearDown.
        KTV::test::deleteViews(made);
        KTV::DetermineMaterial::clearAnswers();
        SessionData::getInstance().anatomicalCrownPresent = false;
        // The overrides outlive a test, so they are set to "no" here, whatever value they had
        // before.
        for (const char* key : {"ExternalFixtureForAllCrowns", "SkipExternalFixture"})
            KTV::Config::overrideItem("Export", key, "no");
        KTV::Config::overrideItem("AnatomicalCrownModel", "Export", "no");
        KTV::setEnv("QUORVANE_DATA_DIR", "");
    }

    // The order's answers for every tooth of the test: false but for the listed questions.
    static void answerAll(const std::vector<Q>& yes)
    {
        // Without this, answers from an earlier call in the same test would remain, such as
        // Zirconia after NonZirconia.
        KTV::DetermineMaterial::clearAnswers();
        // These are all the teeth the tests use; a test on another tooth must add it here.
        for (int tooth : {8, 9, 10, 11, 24})
        {
            // The yes answers go in first, and the loop below then stores false for the same
            // questions too. The tests depend on the first stored answer standing, so the two
            // loops can't be swapped.
            for (Q q : yes)
                KTV::DetermineMaterial::storeAnswer(kCase, tooth, q, true);
            for (Q q : {Q::SRCrown, Q::Zirconia, Q::NonZirconia, Q::AngulatedScrewAccess, Q::DovrenCrown,
                        Q::CoreFileDovren, Q::CutbackCrownLingualCollar, Q::CutbackCrownLingualProximal,
                        Q::CutbackCrownLingualProximalOcclusal, Q::HardCementedCrown, Q::DigitalCementedCrown,
                        Q::CementedCrown, Q::HealingAbutment, Q::TempCrown})
                KTV::DetermineMaterial::storeAnswer(kCase, tooth, q, false);
        }
    }

    // Each call builds its own tooth unit below the restoration, even for a tooth that already has
    // one, and hangs the part in it. Extra arguments go to the part's constructor after the tooth.
    // The returned pointer is for use only; the test never deletes it.
    template <class Part, class... Extra> Part* add(const std::string& name, int tooth, Extra... extra)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(kCase), tooth);
        restoration->addChild(unit);
        auto* part = new Part(name, CaseId(kCase), tooth, extra...);
        unit->addChild(part);
        return part;
    }

    // Asks the editor for the part's list and notes the views in made, so TearDown deletes them
    // and callers must not.
    std::vector<KTV::ExportView*> listOf(KTV::ToothPartComp* part)
    {
        const std::list<KTV::ExportView*> views = editor.createExportViews(part);
        made.insert(made.end(), views.begin(), views.end());
        return {views.begin(), views.end()};
    }
    // Builds the expected list by running the writer directly, without the editor. The unique_ptr
    // frees only the vector, so the views are deleted separately, after their names are copied
    // out.
    template <class Writer, class Part> Names writerNames(Part* part)
    {
        KTV::ExportData data;
        // Set whatever the configuration says, so a titanium list from the editor matches only
        // when the crown model setting and the session flag are both on.
        data.setFlag(KTV::ExportData::kAnatomicalCrownModel, true);
        std::unique_ptr<std::vector<KTV::ExportView*>> views(Writer(part, &data).makeViews());
        const Names names = viewNames(*views);
        KTV::test::deleteViews(*views);
        return names;
    }

    KTV::test::TempFolder temp{"QuorvaneCaseEditorExportViews"};
    CommandManager bus{"commandManager"};
    // Members are destroyed in reverse order, so the editor goes before the bus and before the
    // folder that holds its data directory.
    PartsCaseEditor editor{""};
    KTV::RestorationComp* restoration = nullptr;
    std::vector<KTV::ExportView*> made;
};

TEST_F(QuorvaneCaseEditorExportViews, AbutmentListsAreTheWritersListsWithTheSurfaceCoreViews)
{
    // Both conditions of the crown model view are met here, since writerNames always asks for that
    // view.
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Export", "yes"), 0);
    SessionData::getInstance().anatomicalCrownPresent = true;
    auto* titanium = add<KTV::TitaniumAbutmentComp>("TitaniumAbutment", 8, false);
    auto* zirconia = add<KTV::ZirconiaAbutmentComp>("ZirconiaAbutment", 9, false);
    auto* conus = add<KTV::ConusAbutmentComp>("ConusAbutment", 10);

    // Only titanium gets the two virtual crown views, placed after the writer's own; the zirconia
    // and conus lists must equal their writers' exactly.
    KTV::test::expectViews(listOf(titanium), titanium,
                           joined(writerNames<KTV::TiExport>(titanium),
                                  {"VirtualCrownTolvekXmlView", "VirtualCrownTolvekVtkView"}));
    KTV::test::expectViews(listOf(zirconia), zirconia, writerNames<KTV::ZrExport>(zirconia));
    KTV::test::expectViews(listOf(conus), conus, writerNames<KTV::ConusExport>(conus));

    // A cemented-crown tooth has no virtual crown.
    answerAll({Q::CementedCrown});
    KTV::test::expectViews(listOf(titanium), titanium, writerNames<KTV::TiExport>(titanium));
}

TEST_F(QuorvaneCaseEditorExportViews, TheCrownModelViewNeedsTheSettingAndAnAnatomicalCrownInTheSession)
{
    auto* titanium = add<KTV::TitaniumAbutmentComp>("TitaniumAbutment", 8, false);
    const struct
    {
        const char* setting;
        bool present;
        bool crownModel;
    } cases[] = {{"yes", true, true}, {"yes", false, false}, {"no", true, false}};
    // The same part is asked three times, so the setting and the flag must be read at each call,
    // not when the part is made.
    for (const auto& c : cases)
    {
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Export", c.setting), 0);
        SessionData::getInstance().anatomicalCrownPresent = c.present;
        const Names names = viewNames(listOf(titanium));
        EXPECT_EQ(std::count(names.begin(), names.end(), "ExportCrownModelView"), c.crownModel ? 1 : 0)
            << c.setting << " " << c.present;
    }
}

TEST_F(QuorvaneCaseEditorExportViews, ScrewRetainedCrownGetsTheWritersListOnBothRoads)
{
    auto* crown = add<KTV::SRCrownComp>("ScrewRetainedCrown", 8);
    for (Q material : {Q::NonZirconia, Q::Zirconia})
    {
        answerAll({material});
        const Names names = writerNames<KTV::SRCrownExport>(crown);
        KTV::test::expectViews(listOf(crown), crown, names);
        EXPECT_EQ(std::count(names.begin(), names.end(), "ScrewRetainedCrownWilleminStlView"),
                  material == Q::NonZirconia ? 1 : 0);
        // Counted from the end, so the check holds for both materials however many views come
        // before: in a list of 20 it reads index 13. The list must have at least seven names, or
        // the unsigned subtraction wraps.
        EXPECT_EQ(names[names.size() - 7], "ScrewRetainedCrownCoreModellView");
    }
}

TEST_F(QuorvaneCaseEditorExportViews, CementedCrownListFollowsDovrenCutbackAndTheExternalFixtureSetting)
{
    auto* crown = add<KTV::CementedCrownComp>("AnatomicalCementedCrown", 8);
    const Names common{"CementRetainedCrownImageView",        "CementRetainedCrownStlView",
                       "CementRetainedCrownFixtureModelView", "CementRetainedCrownOcclusalCurveView",
                       "CementRetainedCrownMarginCurveView",  "CementRetainedCrownViewStlView",
                       "CementRetainedCrownViewXmlView"};
    // Each tail is what the editor appends to the base list. The fourth case, for example, expects
    // the Dovren writer's list, then the cut-back curve view, then the fixture view; the third has
    // an empty tail and must equal the writer's list.
    const struct
    {
        const char* label;
        std::vector<Q> yes;
        const char* fixture;
        Names tail;
    } cases[] = {
        {"cement-retained",
         {},
         "no",
         {"CementRetainedCrownExportXmlView", "CementRetainedCrownExportTextView"}},
        {"cement-retained, fixture for all",
         {},
         "yes",
         {"CementRetainedCrownExportXmlView", "CementRetainedCrownExportTextView",
          "CrownExternalFixtureView"}},
        {"Dovren", {Q::DovrenCrown}, "no", {}},
        {"Dovren, lingual cut-back, fixture for all",
         {Q::DovrenCrown, Q::CutbackCrownLingualCollar},
         "yes",
         {"PartialCutbackCrownTransCurveView", "CrownExternalFixtureView"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        answerAll(c.yes);
        ASSERT_EQ(KTV::Config::overrideItem("Export", "ExternalFixtureForAllCrowns", c.fixture), 0);
        Names expected = c.tail;
        // The Dovren answer picks the base list: the writer's if it is among the yes answers,
        // otherwise the seven common names.
        if (std::find(c.yes.begin(), c.yes.end(), Q::DovrenCrown) != c.yes.end())
            expected = joined(writerNames<KTV::DovrenCrownExport>(crown), c.tail);
        else
            expected = joined(common, c.tail);
        KTV::test::expectViews(listOf(crown), crown, expected);
    }

    // The core-file answer wins over both the Dovren answer and the fixture setting, so not even
    // the fixture view remains.
    answerAll({Q::CoreFileDovren, Q::DovrenCrown});
    ASSERT_EQ(KTV::Config::overrideItem("Export", "ExternalFixtureForAllCrowns", "yes"), 0);
    EXPECT_TRUE(listOf(crown).empty()) << "a core-file Dovren crown has no views";
}

TEST_F(QuorvaneCaseEditorExportViews, OtherPartsAndMisnamedPartsGetNoViews)
{
    EXPECT_TRUE(editor.createExportViews(nullptr).empty());
    auto* temporary = add<KTV::SRCrownComp>("TempCrown", 8);
    EXPECT_TRUE(listOf(temporary).empty());
    // The name and the type must agree: a crown component under an abutment's name gets nothing,
    // and neither does the right type under the name "TempCrown" above.
    auto* crownNamedAbutment = add<KTV::SRCrownComp>("TitaniumAbutment", 9);
    EXPECT_TRUE(listOf(crownNamedAbutment).empty());
}

// Teeth 8 and 24 lie in the upper and lower jaw in universal numbering. The SRCrown answer stays
// false throughout, so the result must come from the parts in the tree.
TEST_F(QuorvaneCaseEditorExportViews, ScrewRetainedCrownsInBothArchesNeedOneOnEachJaw)
{
    EXPECT_FALSE(editor.hasScrewRetainedCrownsInBothArches()) << "no crown";
    add<KTV::SRCrownComp>("ScrewRetainedCrown", 8);
    add<KTV::CementedCrownComp>("AnatomicalCementedCrown", 24);
    EXPECT_FALSE(editor.hasScrewRetainedCrownsInBothArches()) << "a cemented crown does not count";
    add<KTV::SRCrownComp>("ScrewRetainedCrown", 24);
    EXPECT_TRUE(editor.hasScrewRetainedCrownsInBothArches());
}

TEST_F(QuorvaneCaseEditorExportViews, TheExportManagerTakesTheListsAsItsExportList)
{
    answerAll({Q::NonZirconia});
    auto* titanium = add<KTV::TitaniumAbutmentComp>("TitaniumAbutment", 8, false);
    auto* crown = add<KTV::SRCrownComp>("ScrewRetainedCrown", 11);
    std::vector<Export*> exports;
    // Calls the editor directly instead of listOf, so TearDown does not delete views that were
    // handed to the manager.
    for (KTV::ToothPartComp* part : std::vector<KTV::ToothPartComp*>{titanium, crown})
        for (KTV::ExportView* view : editor.createExportViews(part))
            exports.push_back(view);

    QuorvaneExportManager manager("QuorvaneExportManager", &editor);
    SetPropertyCommand list("ExportList", exports);
    bus.send(list, "QuorvaneExportManager");
    boost::any teeth;
    // The manager's reply is written into teeth during send. Titanium on tooth 8 was added first,
    // yet 11 comes before 8 because "ScrewRetainedCrown" sorts ahead of "TitaniumAbutment".
    GetPropertyCommand query("ExportTeeth", teeth);
    bus.send(query, "QuorvaneExportManager");
    // The list is grouped by part name, then tooth.
    EXPECT_EQ(boost::any_cast<std::vector<int>>(teeth), (std::vector<int>{11, 8}));

    KTV::ExportData data;
    data.setRevision(8, "a");
    data.setRevision(11, "a");
    // The result text follows the order of these items, tooth 8 then 11, not the grouped order of
    // the export list.
    std::vector<std::pair<std::string, int>> items{{"TitaniumAbutment", 8}, {"ScrewRetainedCrown", 11}};
    const QuorvaneExportManager::Result result = manager.runExport(items, data);
    EXPECT_EQ(result,
              (QuorvaneExportManager::Result{
                  true,
                  {"Normal", "\nExportImageView: Export_Ok\nScrewRetainedCrownImageView: Export_Ok\n\n"
                             "\nCase/Tooth/Abutment\t5454/8: Export_Ok"
                             "\nCase/Tooth/ACA\t5454/11: Export_Ok"}}));
}

} // namespace
} // namespace brandel
