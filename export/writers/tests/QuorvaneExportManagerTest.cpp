// The export manager on a real command bus with real tooth parts: registrations, the export list
// and its ownership, the export properties and the run's report.
#include "export/writers/QuorvaneExportManager.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "editor/base/ExportCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "export/views/ExportView.h"
#include "services/Environment.h"

#include "TempFolder.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

namespace fs = std::filesystem;

// Case number given to each component here, so it comes back as the 4711 in the report lines
// ("4711/8") and from getCaseNumber.
constexpr int kCase = 4711;

// Counts destroyed CountedView objects. It lives outside the views because it has to be read after
// they are gone, and SetUp resets it so one test's deletions don't leak into the next.
int g_deleted = 0;

// An ordinary view whose destructor leaves a trace. The manager holds its views as raw Export
// pointers, so counting destructor runs is how a test sees when the manager deletes them.
class CountedView : public KTV::ExportView
{
public:
    CountedView(const std::string& name, Component* component) : ExportView(name, component) {}
    ~CountedView() override { ++g_deleted; }
};

// Records what reaches runExport through the bus.
class RecordingManager : public QuorvaneExportManager
{
public:
    using QuorvaneExportManager::QuorvaneExportManager;
    // Replaces the real export with copies of its arguments, because both come in by reference and
    // are inspected after the command has finished. Only the revision of tooth 8 is kept. The
    // fixed pair returned here must turn up as the command's message.
    Result runExport(std::vector<std::pair<std::string, int>>& items, KTV::ExportData& data) override
    {
        seenItems = items;
        seenRevision = data.getRevision(8);
        return {true, {"Normal", "ran"}};
    }
    std::vector<std::pair<std::string, int>> seenItems;
    std::string seenRevision;
};

// Lifetimes matter here. The bus and the tooth units are fixture members, so they exist before a
// manager is built and outlive it, including one that is a member of a derived fixture. The views
// a manager deletes therefore still point at live components.
class ExportManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_deleted = 0; }
    // Runs before the fixture's members are destroyed, so the static current manager is cleared
    // while the bus still exists.
    void TearDown() override { CommandManager::setCurrent(nullptr); }

    // A restoration-less tooth unit with a titanium abutment at the tooth.
    KTV::TitaniumAbutmentComp* addAbutment(int tooth)
    {
        units.push_back(std::make_unique<KTV::ToothUnitComp>("ToothUnit", CaseId(kCase), tooth));
        auto* abutment = new KTV::TitaniumAbutmentComp("TitaniumAbutment", CaseId(kCase), tooth, false);
        // The abutment goes into the unit just appended, so units.back() must still be that unit.
        // The caller gets a plain pointer for building views or changing the part directly.
        units.back()->addChild(abutment);
        return abutment;
    }

    CommandManager bus{"bus"};
    std::vector<std::unique_ptr<KTV::ToothUnitComp>> units;
};

TEST_F(ExportManagerTest, TheBusReachesTheSubclassUntilTheManagerIsGone)
{
    // Held by pointer so that the manager can be destroyed halfway through while the bus stays
    // alive.
    auto manager = std::make_unique<RecordingManager>("QuorvaneExportManager", nullptr);
    ExportCommand::Items items{{"TitaniumAbutment", 8}};
    KTV::ExportData data;
    // The revision must be set before the command is built, since boost::any stores a copy of data
    // and later changes would not reach the manager.
    data.setRevision(8, "c");
    ExportCommand exportCommand(items, boost::any(data));
    bus.send(exportCommand, "QuorvaneExportManager");
    EXPECT_EQ(manager->seenItems, items);
    EXPECT_EQ(manager->seenRevision, "c");
    EXPECT_EQ(exportCommand.messages, (std::vector<std::pair<std::string, std::string>>{{"Normal", "ran"}}));

    // An unknown key still counts as success, with a Normal message and empty text. The only sign
    // that nothing was found is that value stays empty.
    boost::any value;
    GetPropertyCommand unknown("NoSuchKey", value);
    bus.send(unknown, "QuorvaneExportManager");
    EXPECT_TRUE(unknown.succeeded);
    EXPECT_EQ(unknown.messages, (std::vector<std::pair<std::string, std::string>>{{"Normal", ""}}));
    EXPECT_TRUE(value.empty());

    // An int in place of the export data makes the command report failure without throwing at the
    // sender. The recorded revision still being "c" shows that the earlier recording was not
    // overwritten.
    ExportCommand wrongData(items, boost::any(42));
    bus.send(wrongData, "QuorvaneExportManager");
    EXPECT_FALSE(wrongData.succeeded) << "export data of another type is a bad cast";
    EXPECT_TRUE(manager->seenRevision == "c");

    // Unlike the export command above, setting a property with the wrong type lets the bad cast
    // pass through send to the caller.
    SetPropertyCommand wrongList("ExportList", boost::any(42));
    EXPECT_THROW(bus.send(wrongList, "QuorvaneExportManager"), boost::bad_any_cast);

    // Once the manager is gone, a command sent to its name comes back without messages and without
    // an exception.
    manager.reset();
    ExportCommand afterwards(items, boost::any(data));
    bus.send(afterwards, "QuorvaneExportManager");
    EXPECT_TRUE(afterwards.messages.empty());
}

TEST_F(ExportManagerTest, TheManagerOwnsTheListAndDeletesItOnReplacementAndDestruction)
{
    auto* eight = addAbutment(8);
    auto* nine = addAbutment(9);
    {
        // The inner scope ends the manager's life before the last count: three views go with the
        // empty list, and the fourth goes with the manager.
        QuorvaneExportManager manager("QuorvaneExportManager", nullptr);
        // Three views over two teeth: A and C share tooth 8, so the tooth list must come out as 8,
        // 9 without the duplicate.
        SetPropertyCommand first("ExportList", boost::any(std::vector<Export*>{new CountedView("A", eight),
                                                                               new CountedView("B", nine),
                                                                               new CountedView("C", eight)}));
        bus.send(first, "QuorvaneExportManager");
        EXPECT_EQ(manager.getExportTeeth(), (std::vector<int>{8, 9}));
        EXPECT_EQ(manager.getCaseNumber(), kCase);
        manager.setExports({});
        EXPECT_EQ(g_deleted, 3) << "an empty list replaces the views too";
        // With no views left there is no component to take a case number from, and the answer is
        // 0.
        EXPECT_EQ(manager.getCaseNumber(), 0);
        EXPECT_TRUE(manager.getExportTeeth().empty());
        manager.setExports({new CountedView("D", nine)});
    }
    EXPECT_EQ(g_deleted, 4);
}

TEST_F(ExportManagerTest, ResolutionAndValidityOverTheParts)
{
    auto* eight = addAbutment(8);
    auto* nine = addAbutment(9);
    QuorvaneExportManager manager("QuorvaneExportManager", nullptr);
    EXPECT_EQ(manager.getExportResolution(), -1) << "no list";
    manager.setExports({new CountedView("A", eight), new CountedView("B", nine)});

    // Reads a property through the bus instead of calling the manager. The command writes its
    // answer into value, so value is declared first and returned only after send.
    const auto property = [&](const std::string& key)
    {
        boost::any value;
        GetPropertyCommand get(key, value);
        bus.send(get, "QuorvaneExportManager");
        return value;
    };
    // The setting lands in the parts themselves: both abutments switch to mode 1, and the manager
    // then reads the resolution back from them.
    manager.setExportResolution(true);
    EXPECT_EQ(eight->getMode(), 1);
    EXPECT_EQ(nine->getMode(), 1);
    EXPECT_TRUE(boost::any_cast<bool>(property("ExportResolution")));
    EXPECT_TRUE(boost::any_cast<bool>(property("ExportValidity")));
    EXPECT_EQ(boost::any_cast<std::vector<int>>(property("ExportTeeth")), (std::vector<int>{8, 9}));

    SetPropertyCommand low("ExportResolution", boost::any(false));
    bus.send(low, "QuorvaneExportManager");
    EXPECT_EQ(manager.getExportResolution(), 0);
    EXPECT_FALSE(boost::any_cast<bool>(property("ExportResolution")));

    // Changes one part without telling the manager. With tooth 8 low and tooth 9 high the
    // resolution becomes -1, the same number as for no list. The boolean property reads false for
    // this mix just as it does for all low, so it cannot tell the two apart.
    nine->setMode(1);
    EXPECT_EQ(manager.getExportResolution(), -1);
    EXPECT_FALSE(boost::any_cast<bool>(property("ExportResolution")));
    // Caught by hand so that the message can be compared too; FAIL covers the case where nothing
    // is thrown.
    try
    {
        manager.getExportValidity();
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(
            e.what(),
            "QuorvaneExportManager::getExportValidity: cannot determine validity of mixed resolution case");
    }
}

TEST_F(ExportManagerTest, ItemsWithoutViewsGiveAnEmptyNormalReport)
{
    QuorvaneExportManager manager("QuorvaneExportManager", nullptr);
    std::vector<std::pair<std::string, int>> items{{"TitaniumAbutment", 8}, {"CementedCrown", 8}};
    KTV::ExportData data;
    // The two newlines are the fixed separator between the view lines and the tooth lines. Both
    // groups are empty here, and a list that was never set gives the same report as an empty one.
    EXPECT_EQ(manager.runExport(items, data), (QuorvaneExportManager::Result{true, {"Normal", "\n\n"}}));
    manager.setExports({});
    EXPECT_EQ(manager.runExport(items, data), (QuorvaneExportManager::Result{true, {"Normal", "\n\n"}}));
}

TEST_F(ExportManagerTest, AComponentWithoutWriterReportsItsLinesWithTheToothsCode)
{
    units.push_back(std::make_unique<KTV::ToothUnitComp>("ToothUnit", CaseId(kCase), 8));
    QuorvaneExportManager manager("QuorvaneExportManager", nullptr);
    manager.setExports({new CountedView("UnitView", units.back().get())});
    std::vector<std::pair<std::string, int>> items{{"ToothUnit", 8}};
    KTV::ExportData data;
    data.setRevision(8, "a");
    // Each line brings its own leading newline, so one view line, the two separator newlines and
    // one tooth line give the three newlines in the middle.
    EXPECT_EQ(manager.runExport(items, data),
              (QuorvaneExportManager::Result{
                  true, {"Normal", "\nUnitView: Export_Ok\n\n\nCase/Tooth/Abutment\t4711/8: Export_Ok"}}));
    // A result code already stored for the tooth decides the outcome: 12 is reported as
    // Export_IncompleteExport in both the view line and the tooth line, and turns the run into an
    // Error.
    data.setExportResult(8, 12);
    EXPECT_EQ(manager.runExport(items, data),
              (QuorvaneExportManager::Result{false,
                                             {"Error",
                                              "\nUnitView: Export_IncompleteExport\n\n\nCase/Tooth/Abutment\t"
                                              "4711/8: Export_IncompleteExport"}}));
}

TEST_F(ExportManagerTest, OneTolvekFolderPerCaseWhoseFailedPackageEndsTheRun)
{
    KTV::test::TempFolder temp("ExportManagerTolvek");
    // Points TEMP at a folder of this test's own, so whatever the run creates there can be
    // counted.
    KTV::setEnv("TEMP", temp.path().string());
    units.push_back(std::make_unique<KTV::ToothUnitComp>("ToothUnit", CaseId(kCase), 8));
    units.push_back(std::make_unique<KTV::ToothUnitComp>("ToothUnit", CaseId(kCase), 9));
    QuorvaneExportManager manager("QuorvaneExportManager", nullptr);
    manager.setExports({new CountedView("Eight", units[0].get()), new CountedView("Nine", units[1].get())});
    std::vector<std::pair<std::string, int>> items{{"ToothUnit", 8}, {"ToothUnit", 9}};
    KTV::ExportData data;
    data.setRevision(8, "a");
    data.setRevision(9, "a");
    data.setFlag(KTV::ExportData::kTolvekOutput, true);
    const QuorvaneExportManager::Result result = manager.runExport(items, data);
    KTV::setEnv("TEMP", "");
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second.first, "Error");
    EXPECT_FALSE(result.second.second.empty());
    // The loop's checks would pass on an empty folder, so the count is needed as well. Two teeth
    // of one case must share one folder, its path must be the output name in data, and only the
    // owner may have access.
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(temp.path()))
    {
        ++folders;
        EXPECT_EQ(entry.path().string(), data.getOutputName());
        EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(folders, 1);
}

// A titanium abutment, a cemented and a temporary crown in one tooth unit, with the order's answers
// stored; the writers run without writing files or records.
class ExportManagerRun : public ExportManagerTest
{
protected:
    void SetUp() override
    {
        ExportManagerTest::SetUp();
        KTV::setEnv("QUORVANE_DATA_DIR", temp.file("data"));
        // Answers are held statically and outlive a fixture, so leftovers are cleared before this
        // order's answers are stored, and again in TearDown.
        KTV::DetermineMaterial::clearAnswers();
        using Q = KTV::DetermineMaterial::Question;
        for (Q q : {Q::SRCrown, Q::ConusOverdenture, Q::ConusBridge, Q::Sunveil, Q::Zirconia,
                    Q::AngulatedScrewAccess, Q::DovrenCrown, Q::CoreFileDovren, Q::CutbackCrownLingualCollar,
                    Q::CutbackCrownLingualProximal, Q::CutbackCrownLingualProximalOcclusal})
            answer(q, false);
        for (Q q : {Q::NonZirconia, Q::HardCementedCrown})
            answer(q, true);
        abutment = addAbutment(8);
        crown = new KTV::CementedCrownComp("CementedCrown", CaseId(kCase), 8);
        tempCrown = new KTV::TempCrownComp("TempCrown", CaseId(kCase), 8);
        units.back()->addChild(crown);
        units.back()->addChild(tempCrown);
        // The temporary crown gets no view of its own, although it sits in the same tooth unit.
        manager.setExports(
            {new CountedView("ExportImageView", abutment), new CountedView("CRCrownStlView", crown)});
        data.setRevision(8, "a");
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::setEnv("QUORVANE_DATA_DIR", "");
        ExportManagerTest::TearDown();
    }
    // Stores an answer for tooth 8 of the test case. SetUp gives the answers common to both tests;
    // HealingAbutment, TempCrown and Abutment are left to the individual tests.
    static void answer(KTV::DetermineMaterial::Question q, bool value)
    {
        KTV::DetermineMaterial::storeAnswer(kCase, 8, q, value);
    }

    KTV::test::TempFolder temp{"ExportManagerRun"};
    QuorvaneExportManager manager{"QuorvaneExportManager", nullptr};
    KTV::ExportData data;
    KTV::TitaniumAbutmentComp* abutment = nullptr;
    KTV::CementedCrownComp* crown = nullptr;
    KTV::TempCrownComp* tempCrown = nullptr;
};

TEST_F(ExportManagerRun, TheTemporaryCrownIsExportedOncePerToothAndThePartsInsertAtTheirNextSave)
{
    answer(KTV::DetermineMaterial::HealingAbutment, false);
    answer(KTV::DetermineMaterial::TempCrown, true);
    // Both parts start as not new, so finding them new afterwards proves that the run set the
    // mark.
    abutment->setNew(false);
    crown->setNew(false);
    std::vector<std::pair<std::string, int>> items{{"TitaniumAbutment", 8}, {"CementedCrown", 8}};
    const QuorvaneExportManager::Result result = manager.runExport(items, data);
    // Two items give three exports: the temporary crown is added after the abutment though it is
    // not in the items, and only once though both items are at tooth 8. The second ExportImageView
    // line stands in the same place as the Temp Crown line below.
    EXPECT_EQ(
        result,
        (QuorvaneExportManager::Result{
            true,
            {"Normal", "\nExportImageView: Export_Ok\nExportImageView: Export_Ok\nCRCrownStlView: Export_Ok"
                       "\n\n"
                       "\nCase/Tooth/Abutment\t4711/8: Export_Ok\nCase/Tooth/Temp Crown\t4711/8: Export_Ok"
                       "\nCase/Tooth/Crown\t4711/8: Export_Ok"}}));
    EXPECT_TRUE(abutment->isNew());
    EXPECT_TRUE(crown->isNew());
}

TEST_F(ExportManagerRun, AHealingOnlyOrderWritesTheAbutmentWithoutRecordThenTheHealingAbutmentRecords)
{
    answer(KTV::DetermineMaterial::HealingAbutment, true);
    answer(KTV::DetermineMaterial::Abutment, false);
    answer(KTV::DetermineMaterial::TempCrown, false);
    // Switched on beforehand so the last check means something. As the run ends in an error, that
    // check also shows that the switch is restored on the failure path.
    data.setFlag(KTV::ExportData::kRecordValues, true);
    std::vector<std::pair<std::string, int>> items{{"TitaniumAbutment", 8}};
    const QuorvaneExportManager::Result result = manager.runExport(items, data);
    // Without a design store the healing abutment's record cannot be computed.
    EXPECT_EQ(result, (QuorvaneExportManager::Result{
                          false,
                          {"Error", "\nExportImageView: Export_FailedRecordCreation\n\n"
                                    "\nCase/Tooth/Abutment\t4711/8: Export_FailedRecordCreation"}}));
    EXPECT_TRUE(data.getFlag(KTV::ExportData::kRecordValues)) << "the switch is back on";
}

} // namespace
} // namespace brandel
