// The run of one tooth export over a test writer: real titanium abutment, export-value records in
// the case files of a temp folder, the archiver and a scripted workflow system.
#include "export/writers/GenExport.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/Workflow.h"
#include "export/views/ExportView.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/WorkflowStub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

constexpr int kTooth = 8;

// Cleared: the workflow knows no item of the tooth, so no record can be computed.
bool g_itemOrdered = true;

// One titanium item of the tooth, a primary abutment.
class OneItemWorkflow : public WorkflowStub
{
public:
    // The offset keeps order ids apart from case numbers, so mixing up the two would show.
    // std::stoi throws for a job that is not a number.
    int systemGetOrderId(const std::string& job) override { return std::stoi(job) + 100000; }
    // Has to be the id given to the item in systemGetOrderItems, since that is how the item is
    // known as a primary abutment.
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int&) override { return {1}; }
    std::vector<WF::OrderItem> systemGetOrderItems(const int&) override
    {
        if (!g_itemOrdered)
            return {};
        WF::OrderItem item;
        item.setOrderItemId(1);
        item.setToothId(kTooth);
        item.setItemType(1);
        item.setManufacturingOrderNumber(555);
        item.setQuickChangeVersion(2);
        item.setOperationStatus(1);
        return {item};
    }
};

// Writes "<name>" into the folder, or fails; counts its runs.
class FileView : public ExportView
{
public:
    // The file name doubles as the view's name, from which TestWriter builds the path. The view
    // has no component.
    FileView(const std::string& file, bool succeeds)
        : ExportView(file, nullptr), file(file), succeeds(succeeds)
    {
    }
    bool definition(std::string path) override
    {
        // Counted before the outcome, so a failing run counts too.
        ++runs;
        if (!succeeds)
            return false;
        std::ofstream(path) << file;
        return true;
    }
    std::string file;
    bool succeeds;
    int runs = 0;
};

// Runs the views it is given by path at resolution 2, listing each written file for the package.
class TestWriter : public GenExport<TitaniumAbutmentComp>
{
public:
    using GenExport::GenExport;

    // A code of 0 leaves the recorded result alone; any other value plays the part of a blank
    // violation.
    void checkBlankConstraint() override
    {
        if (blankCode)
            m_exportData->setExportResult(m_toothNumber, blankCode);
    }
    bool write(const std::string& exportFolder, const std::string&, std::vector<ExportView*>& views) override
    {
        // Called before the first view and after the run has stored its record, which lets a test
        // change the surroundings between the creation of the record and its final update.
        if (onWrite)
            onWrite();
        writtenTo = exportFolder;
        // Differs from the 0 set in SetUp, so a test can tell whether the run has put the
        // resolution back.
        m_component->setMode(2);
        for (ExportView* view : views)
        {
            if (!view->run(exportFolder + "/" + view->getName()))
            {
                // The writer records the code itself and answers false. Views already run keep
                // their files and their place on the list.
                m_exportData->setExportResult(m_toothNumber, 8);
                return false;
            }
            m_component->exportedFilesSecondary().push_back(view->getName());
        }
        // Names without a file behind them, to make the packaging fail.
        for (const std::string& extra : extraPackageFiles)
            m_component->exportedFilesSecondary().push_back(extra);
        return true;
    }
    // Height first, then diameter, as the stored record shows: 3.0 and 5.5.
    std::pair<double, double> getBlankMeasures() override { return {3.0, 5.5}; }
    void preparePlacement() override {}
    std::vector<ExportView*>* makeViews() override { return nullptr; }

    int blankCode = 0;
    std::function<void()> onWrite;
    std::string writtenTo;
    std::vector<std::string> extraPackageFiles;
};

class GenExportRun : public OrderFolderTest
{
protected:
    // The base class comes first because the paths below lie in its folder. The data directory is
    // set before the export directory is asked for and created.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        setEnv("QUORVANE_DATA_DIR", file("data"));
        fs::create_directories(DataPaths::exportDir());
        useDesignPool("XML File");
        Workflow::registerImplementation("TQD", [] { return std::make_unique<OneItemWorkflow>(); });
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
        // An empty prefix makes the folder name the order number and "-8a". Setting it here also
        // undoes the override of the test that leads out of the export directory.
        ASSERT_EQ(Config::overrideItem("TitaniumExport", "Prefix", ""), 0);
        titaniumOrder();
        g_itemOrdered = true;
        unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(order), kTooth);
        abutment = new TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(order), kTooth, false);
        unit->addChild(abutment);
        abutment->setMode(0);
        data.setRevision(kTooth, "a");
        // Only the writing of files is switched on here; records, deferral and the package are
        // switched on by the tests that need them.
        data.setFlag(ExportData::kWriteFiles, true);
    }
    void TearDown() override
    {
        unit.reset();
        Workflow::registerImplementation("TQD", nullptr);
        // Material answers are kept for the process, so they are dropped before the next test
        // stores its own.
        DetermineMaterial::clearAnswers();
        OrderFolderTest::TearDown();
    }

    // The default pool "test.SE" of both sides over this test's folder with the driver.
    void useDesignPool(const std::string& driver) { usePools("DRIVER={" + driver + "};PATH=" + folder()); }
    // A database whose product has no export-value back end: no store.
    void useStorelessPool() { usePools("DRIVER={SQLite3};Database=" + file("storeless.db")); }
    // Both managers get the same pool name again with a new address, so a test can change the
    // store even in the middle of a run.
    void usePools(const std::string& url)
    {
        const std::string text = "test.SE.url=" + url + "\n";
        BusinessConnectionManager::getInstance()->addPools(text);
        DesignConnectionManager::getInstance()->addPools(text);
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
    }

    // A titanium tooth: every abutment question but non-zirconia answers no.
    void titaniumOrder(bool supported = true)
    {
        DetermineMaterial::clearAnswers();
        using Q = DetermineMaterial::Question;
        for (Q q : {Q::SRCrown, Q::ConusOverdenture, Q::ConusBridge, Q::Sunveil, Q::Zirconia})
            DetermineMaterial::storeAnswer(order, kTooth, q, false);
        DetermineMaterial::storeAnswer(order, kTooth, DetermineMaterial::NonZirconia, supported);
    }

    // The rows an export-value record refers to.
    void storeDesignRows()
    {
        std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
        abutments->create(order, kTooth, AbutmentParameters());
        std::unique_ptr<MarginParametersDAO> margins(MarginParametersDAOFactory::getDAO(""));
        margins->create(order, kTooth + 400, MarginParameters());
        std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
        transforms->create(order, kTooth, TransformParameters());
        transforms->create(order, kTooth + 200, TransformParameters());
        std::unique_ptr<TransformerDAO> transformer(TransformerDAOFactory::getDAO(""));
        transformer->create(order, kTooth, Transformer());
    }

    // A missing store gives an empty list, the same as a store without records, so switch back to
    // the design pool before reading.
    ExportValueList storedRecords()
    {
        std::unique_ptr<ExportValueDAO> store(ExportValueDAOFactory::getDAO(""));
        return store ? store->read(order, kTooth, -1) : ExportValueList();
    }

    // Must follow makeExportName with the empty prefix and revision a set in SetUp; a test that
    // changes either cannot use it.
    std::string toothFolder() const
    {
        return DataPaths::join(DataPaths::exportDir(), std::to_string(order) + "-8a");
    }

    // A new writer for each call, over the same data and abutment. The tests do not reset the code
    // between calls and get 0 after a 5, so exportViews starts with a fresh result. Lists on the
    // abutment carry over, because TestWriter only appends to them.
    int run(const std::function<void(TestWriter&)>& configure = {}, std::vector<ExportView*> views = {})
    {
        TestWriter writer(abutment, &data);
        if (configure)
            configure(writer);
        writer.exportViews(views);
        return data.getExportResult(kTooth);
    }

    // Each test its own order: the workflow and material caches live as long as the process.
    static int nextOrder()
    {
        static int next = 7300;
        return next++;
    }
    const int order = nextOrder();
    ExportData data;
    std::unique_ptr<ToothUnitComp> unit;
    TitaniumAbutmentComp* abutment = nullptr;
};

TEST(GenExportNames, ExportNamesCodesAndTypes)
{
    EXPECT_EQ(makeExportName(123456, 8, "Z", "a"), "123456Z-8a");
    EXPECT_EQ(makeExportName(1, 31, "", "b"), "1-31b");
    EXPECT_EQ(makeCaseToothName(123456, 11), "123456-11");
    const std::vector<std::pair<int, std::string>> types{{1, "TitaniumExport"},
                                                         {2, "ZirconiaExport"},
                                                         {6, "SunveilExport"},
                                                         {7, "ZirconiaSRCrownExport"},
                                                         {8, "ConusOverdentureExport"},
                                                         {9, "ConusBridgeExport"},
                                                         {10, "TitaniumSRCrownExport"},
                                                         {11, "ZirconiaCRCrownExport"},
                                                         {12, "ZirconiaDigitalCRCrownExport"},
                                                         {13, "DovrenZirconiaCrownExport"},
                                                         {14, "DovrenDigitalCrownExport"},
                                                         {15, "TempCrownExport"},
                                                         {16, "HealingAbutmentExport"}};
    // Goes by position with the list of types: the second entry, Z, belongs to type 2, the last,
    // H, to 16. A new type needs an entry at the same place in both.
    const std::vector<std::string> prefixes{"", "Z", "", "C", "", "", "C", "W", "DF", "W", "DF", "T", "H"};
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        EXPECT_EQ(getExportTypeName(types[i].first), types[i].second);
        EXPECT_EQ(normalizeExportType(types[i].first), types[i].first);
        EXPECT_EQ(Config::getString(types[i].second, "Prefix"), prefixes[i]) << types[i].second;
    }
    // Numbers without a name, inside the range as well as outside it, become 0, while named types
    // come back unchanged.
    for (int unnamed : {0, 3, 4, 5, 17, -1})
    {
        EXPECT_EQ(getExportTypeName(unnamed), "");
        EXPECT_EQ(normalizeExportType(unnamed), 0);
    }
    // The position is the result code. Codes 10 and 11 have no text of their own and get the same
    // one as -1.
    const std::vector<std::string> texts{"Export_Ok",
                                         "Export_NotSupportedExportType",
                                         "Export_InvalidModel",
                                         "Export_FailedArchivingEarlierRevision",
                                         "Export_DatabaseError",
                                         "Export_OutdatedDeferral (order item was changed since last export)",
                                         "Export_FailedRecordCreation",
                                         "Export_FailedRecordUpdate",
                                         "Export_FailedFileCreation",
                                         "Export_ViolateBlank",
                                         "Export_ASSERT_UNKNOWN_STATE_CODE",
                                         "Export_ASSERT_UNKNOWN_STATE_CODE",
                                         "Export_IncompleteExport"};
    for (int code = 0; code < static_cast<int>(texts.size()); ++code)
        EXPECT_EQ(getExportResultText(code), texts[code]) << code;
    EXPECT_EQ(getExportResultText(-1), "Export_ASSERT_UNKNOWN_STATE_CODE");
}

// Flags are addressed by position, so a change in the order would switch the wrong output without
// an error. The positions run from 1 to 17, with 8 and 10 not among the named ones.
TEST(GenExportNames, TheExportDataFlagsFollowTheRecordsMemberOrder)
{
    const std::vector<int> positions{
        ExportData::kTolvekOutput,    ExportData::kAbutmentFiles, ExportData::kCementedCrownFiles,
        ExportData::kSRCrownFiles,    ExportData::kViewerFiles,   ExportData::kProductionFiles,
        ExportData::kCrownModelFiles, ExportData::kCopingFiles,   ExportData::kLabFiles,
        ExportData::kZipPackage,      ExportData::kRecordValues,  ExportData::kWriteFiles,
        ExportData::kCheckDeferral,   ExportData::kCoreViews,     ExportData::kAnatomicalCrownModel};
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17}));
}

// With both arguments null the message is about the export data, so that check comes first. FAIL
// returns from the test and does not throw, so the handler below cannot swallow it.
TEST_F(GenExportRun, TheConstructorRefusesAMissingRecordOrComponent)
{
    try
    {
        TestWriter writer(nullptr, nullptr);
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "GenExport: empty export data passed to constructor");
    }
    try
    {
        TestWriter writer(nullptr, &data);
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "GenExport: null component passed to constructor");
    }
}

// The type is settled before the folder is made, so a refused order leaves nothing on disk.
TEST_F(GenExportRun, AnUnsupportedTypeGivesCodeOneAndNoFolder)
{
    titaniumOrder(false);
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(fs::exists(toothFolder()));
}

TEST_F(GenExportRun, ViewsWriteIntoAFreshFolderAndTheResolutionComesBack)
{
    // Left over from an earlier export of the same revision. Its file must be gone afterwards,
    // since a mixture of old and new files would look like one export.
    fs::create_directories(toothFolder());
    TempFolder::write(toothFolder() + "/old.txt", "earlier export");
    FileView first("first.txt", true), second("second.txt", true);
    EXPECT_EQ(run({}, {&first, &second}), 0);
    EXPECT_FALSE(fs::exists(toothFolder() + "/old.txt")) << "an existing folder is replaced";
    EXPECT_TRUE(fs::exists(toothFolder() + "/first.txt"));
    EXPECT_TRUE(fs::exists(toothFolder() + "/second.txt"));
    EXPECT_EQ(abutment->getMode(), 0) << "the resolution before the run";
    EXPECT_EQ(abutment->exportedFilesSecondary(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

// The run ends before the resolution is put back: the abutment stays at the 2 set by the writer,
// unlike after a successful run, which returns it to 0.
TEST_F(GenExportRun, AFalseViewStopsWithCodeEightAndKeepsTheEarlierFiles)
{
    FileView first("first.txt", true), failing("failing.txt", false), last("last.txt", true);
    EXPECT_EQ(run({}, {&first, &failing, &last}), 8);
    EXPECT_TRUE(fs::exists(toothFolder() + "/first.txt"));
    EXPECT_EQ(last.runs, 0);
    EXPECT_EQ(abutment->getMode(), 2) << "a failed write keeps the writer's resolution";
}

// No view and no failure: the folder made for the run ends up empty and is removed again, and the
// code stays 0.
TEST_F(GenExportRun, AWriterThatWritesNothingLeavesNoFolder)
{
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(toothFolder()));
}

// Neither the old folder nor the views are touched, so replacing the folder depends on the same
// switch as writing into it.
TEST_F(GenExportRun, WithoutTheWriteSwitchNoFolderIsTouched)
{
    data.setFlag(ExportData::kWriteFiles, false);
    fs::create_directories(toothFolder());
    TempFolder::write(toothFolder() + "/old.txt", "earlier export");
    FileView first("first.txt", true);
    EXPECT_EQ(run({}, {&first}), 0);
    EXPECT_TRUE(fs::exists(toothFolder() + "/old.txt"));
    EXPECT_EQ(first.runs, 0);
}

// The blank is checked before the folder is made, and the code set by the check is the one the run
// answers.
TEST_F(GenExportRun, ABlankViolationStopsBeforeTheFolder)
{
    EXPECT_EQ(run([](TestWriter& w) { w.blankCode = 9; }), 9);
    EXPECT_FALSE(fs::exists(toothFolder()));
}

TEST_F(GenExportRun, AFailedArchiveOfTheEarlierRevisionGivesCodeThree)
{
    // The upper-case revision is the one difference from the plain run that answers 0, and it is
    // enough to make the archiving fail.
    data.setRevision(kTooth, "A");
    EXPECT_EQ(run(), 3);
}

TEST_F(GenExportRun, APrefixLeadingOutOfTheExportDirectoryIsRefused)
{
    // The export name becomes the order number followed by /../../outside-8a: the first step up
    // cancels the order number, the second leaves the export directory.
    ASSERT_EQ(Config::overrideItem("TitaniumExport", "Prefix", "/../../outside"), 0);
    const fs::path outside = fs::path(DataPaths::exportDir()).parent_path().parent_path() / "outside-8a";
    fs::create_directories(outside);
    TempFolder::write((outside / "keep.txt").string(), "not ours");
    FileView first("first.txt", true);
    EXPECT_EQ(run({}, {&first}), 8);
    // An existing folder is normally replaced, so without the refusal this file would be deleted
    // along with its folder.
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_EQ(first.runs, 0);
}

// The package is built from the names on exportedFilesSecondary. The folder is removed once the
// zip is complete, so after a failed one the files are still there.
TEST_F(GenExportRun, TheZipPackageReplacesTheFolderAndAFailedOneGivesCodeTwelve)
{
    data.setFlag(ExportData::kProductionFiles, true);
    data.setFlag(ExportData::kZipPackage, true);
    FileView first("first.txt", true);
    EXPECT_EQ(run({}, {&first}), 0);
    EXPECT_TRUE(fs::exists(toothFolder() + ".zip"));
    EXPECT_FALSE(fs::exists(toothFolder()));

    // TestWriter appends to the list, so without this first.txt would be named twice in the second
    // run.
    abutment->exportedFilesSecondary().clear();
    FileView again("first.txt", true);
    // Listed but never written, so the package is incomplete and the code is 12.
    EXPECT_EQ(run([](TestWriter& w) { w.extraPackageFiles = {"missing.stl"}; }, {&again}), 12);
    EXPECT_TRUE(fs::exists(toothFolder() + "/first.txt")) << "the inputs of a failed zip stay";
}

// Follows one record through the run: it gets material, revision and blank measures, is marked as
// packaged after the files are written, and its id is handed to the abutment.
TEST_F(GenExportRun, TheRecordIsCreatedWithTheMeasuresAndMarkedPackaged)
{
    storeDesignRows();
    data.setFlag(ExportData::kRecordValues, true);
    FileView first("first.txt", true);
    EXPECT_EQ(run({}, {&first}), 0);
    const ExportValueList records = storedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getMaterialId(), 1);
    EXPECT_EQ(records[0].getRevision(), "a");
    EXPECT_DOUBLE_EQ(records[0].getHeight(), 3.0);
    EXPECT_DOUBLE_EQ(records[0].getDiameter(), 5.5);
    EXPECT_TRUE(records[0].getPackageCreated());
    EXPECT_EQ(abutment->getExportId(), records[0].getExportValuesId());
}

TEST_F(GenExportRun, ARecordThatCannotBeComputedGivesCodeSix)
{
    // The rows are there, so the missing order item is the one reason left for the failure.
    storeDesignRows();
    g_itemOrdered = false;
    data.setFlag(ExportData::kRecordValues, true);
    EXPECT_EQ(run(), 6);
    EXPECT_TRUE(storedRecords().empty());
}

TEST_F(GenExportRun, WithoutAnExportValueStoreDeferralGivesFourAndTheFinalUpdateSeven)
{
    useStorelessPool();
    data.setFlag(ExportData::kCheckDeferral, true);
    FileView first("first.txt", true);
    // Whether a record is pending cannot be found out without a store, so the run stops with 4
    // before any view.
    EXPECT_EQ(run({}, {&first}), 4);
    EXPECT_EQ(first.runs, 0);

    // The store is there for the record and gone for its update.
    useDesignPool("XML File");
    // Stored after the switch back, because the storeless pool cannot take part in creating the
    // record.
    storeDesignRows();
    data.setFlag(ExportData::kCheckDeferral, false);
    data.setFlag(ExportData::kRecordValues, true);
    // The record is created, then the writer's hook takes the store away, so the mark at the end
    // fails with 7. The view has run by then, and its count of 1 shows that the first run did not
    // reach it.
    EXPECT_EQ(run([this](TestWriter& w) { w.onWrite = [this] { useStorelessPool(); }; }, {&first}), 7);
    EXPECT_EQ(first.runs, 1);
    // Brought back to read what was stored: the record exists but was never marked as packaged.
    useDesignPool("XML File");
    ASSERT_EQ(storedRecords().size(), 1u);
    EXPECT_FALSE(storedRecords()[0].getPackageCreated());
}

TEST_F(GenExportRun, DeferralRunsOnlyForAPendingUnchangedRecord)
{
    storeDesignRows();
    data.setFlag(ExportData::kCheckDeferral, true);
    FileView first("first.txt", true);
    // Without a stored record there is nothing to catch up on, which counts as success and writes
    // no file.
    EXPECT_EQ(run({}, {&first}), 0) << "no stored record";
    EXPECT_EQ(first.runs, 0);

    // A record of the current design, pending: the export runs with it.
    data.setFlag(ExportData::kCheckDeferral, false);
    data.setFlag(ExportData::kRecordValues, true);
    // With writing off, the run stores the record and no files, which leaves it pending for the
    // deferred export below.
    data.setFlag(ExportData::kWriteFiles, false);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(storedRecords().size(), 1u);
    // Now the reverse: the deferral check and the files without a new record, so the run has to
    // work from the one already stored.
    data.setFlag(ExportData::kCheckDeferral, true);
    data.setFlag(ExportData::kRecordValues, false);
    data.setFlag(ExportData::kWriteFiles, true);
    EXPECT_EQ(run({}, {&first}), 0);
    EXPECT_EQ(first.runs, 1);

    // The design changed since: a new abutment row.
    std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
    abutments->create(order, kTooth, AbutmentParameters());
    // The stored record refers to the earlier abutment row, so its files would not match the
    // design; code 5 and no further view run. The run above had already written its files, so
    // finishing an export does not by itself take the record out of the check.
    EXPECT_EQ(run({}, {&first}), 5);
    EXPECT_EQ(first.runs, 1);

    // Posted records are not deferred.
    std::unique_ptr<ExportValueDAO> store(ExportValueDAOFactory::getDAO(""));
    // The stored record is copied, marked and written back. With the posted mark the outdated
    // design no longer matters: the answer is 0 instead of 5, and the view count stays at 1.
    ExportValue posted = storedRecords().back();
    posted.setFilePosted(true);
    ASSERT_TRUE(store->update(posted));
    EXPECT_EQ(run({}, {&first}), 0);
    EXPECT_EQ(first.runs, 1);
}

} // namespace
} // namespace KTV::test
