// The export-value record of a unit, computed from case files in a temp folder and a scripted
// workflow system.
#include "data/production/CreateExportModel.h"

#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"
#include "data/production/Workflow.h"

#include "services/Config.h"
#include "services/DataPaths.h"

#include "data/tests/support/LogCapture.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/WorkflowStub.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace KTV::test
{
namespace
{

// The workflow system of the tests: job n has the order id n + 100000 unless listed as unknown;
// an order's items and primary abutment item ids come from the tables, else one abutment item of
// tooth 8 (id 1, manufacturing order 555, quick change version 2) that is a primary abutment.
struct WorkflowScript
{
    // Keyed by order id, not by job: the items of job 7101 are entered under 107101. An entry with
    // an empty vector means an order without items, while a missing entry brings the default item.
    std::map<int, std::vector<WF::OrderItem>> items;
    std::map<int, std::vector<int>> primaryIds;
    std::vector<std::string> unknownJobs;
};
// Shared by all ScriptedWorkflow objects, because the factory registered in SetUp creates them
// where a test cannot reach them. SetUp empties it again before each test.
WorkflowScript script;

// The defaults describe an active item, so a test names a status only to make an item inactive, as
// the case with status 5 does.
WF::OrderItem orderItem(int itemId, int tooth, int attributeModel, int furtherCode, int orderNumber,
                        int quickChange = 2, int status = 1)
{
    WF::OrderItem item;
    item.setOrderItemId(itemId);
    item.setToothId(tooth);
    item.setItemType(attributeModel);
    item.setRestorationType(furtherCode);
    item.setManufacturingOrderNumber(orderNumber);
    item.setQuickChangeVersion(quickChange);
    item.setOperationStatus(status);
    return item;
}

// Reads the tables of script at the time of the call, so a test can fill them after SetUp has
// registered the class, as long as it does so before the computation.
class ScriptedWorkflow : public WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override
    {
        // An order id of 0 stands for an unknown job, since the workflow accepts only ids from 1
        // up and turns anything lower into an error.
        for (const std::string& unknown : script.unknownJobs)
            if (unknown == job)
                return 0;
        // std::stoi throws on text that does not start with a number, so jobs have to be numeric;
        // 7101 gives 107101.
        return std::stoi(job) + 100000;
    }
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int& orderId) override
    {
        // find is used rather than operator[], which would add an empty entry for an unlisted
        // order and so turn the default answer into "no primary abutment" on the next call.
        auto it = script.primaryIds.find(orderId);
        return it == script.primaryIds.end() ? std::vector<int>{1} : it->second;
    }
    std::vector<WF::OrderItem> systemGetOrderItems(const int& orderId) override
    {
        auto it = script.items.find(orderId);
        if (it != script.items.end())
            return it->second;
        // Id 1 matches the default primary id above, so an order without any script entry still
        // has one qualifying item and gets manufacturing order number 555.
        return {orderItem(1, 8, 1, 0, 555)};
    }
};

// Every test uses order numbers of its own: the workflow caches live as long as the process.
class ExportModelTest : public OrderFolderTest
{
protected:
    // The base class has to run first, because addPools writes the folder's path into the pool
    // URL. The override then makes the configuration select the workflow registered under the same
    // name, "TQD".
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        // The default pool of both managers is "test.SE": the case files of this test's folder.
        addPools("test.SE", "XML File");
        script = WorkflowScript();
        Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
    }
    void TearDown() override
    {
        // Takes the scripted factory out of the registry again, so that code running after this
        // test does not get a workflow that reads this test's script.
        Workflow::registerImplementation("TQD", nullptr);
        OrderFolderTest::TearDown();
    }

    // Builds one settings line, for example test.SE.url=DRIVER={XML File};PATH= followed by the
    // folder, and hands it to both managers. Each getInstance() is paired with a
    // releaseInstance(), so that the helper leaves no reference behind.
    void addPools(const std::string& name, const std::string& driver)
    {
        const std::string text = name + ".url=DRIVER={" + driver + "};PATH=" + folder() + "\n";
        BusinessConnectionManager::getInstance()->addPools(text);
        DesignConnectionManager::getInstance()->addPools(text);
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
    }

    // Stores the record `count` times and answers the last one stored.
    template <class Factory, class Record> static Record store(int order, int unit, int count)
    {
        // The type of the data access object is taken from the return type of getDAO, so one
        // helper serves every factory. remove_pointer strips the pointer, since unique_ptr wants
        // the type pointed to; the unique_ptr then deletes the object on every way out.
        std::unique_ptr<typename std::remove_pointer<decltype(Factory::getDAO(""))>::type> dao(
            Factory::getDAO(""));
        Record stored;
        if (!dao)
        {
            // The ASSERT macros return without a value and so cannot be used in a function that
            // answers a record. ADD_FAILURE marks the test as failed and lets it go on with a
            // default record.
            ADD_FAILURE() << "no data access object for unit " << unit;
            return stored;
        }
        // Every create() adds a record to the same unit, so the last one answered is the newest.
        // In case files a count of 3 gives the sequence numbers 0, 1 and 2.
        for (int i = 0; i < count; ++i)
            stored = dao->create(order, unit, Record());
        EXPECT_NE(stored.getCaseToothId(), -1) << "unit " << unit;
        return stored;
    }

    // The restoration number of a tooth is worked out from these options: with teeth 3 and 8
    // marked, tooth 8 belongs to restoration 302; with none marked, the computation falls back to
    // 300.
    static void implantOption(int order, int tooth)
    {
        XmlBusinessOptionsCoOptionDAO options("");
        ASSERT_TRUE(options.create(
            std::make_shared<TqdCoOption>(CoOptionDAO::blankPadded(order), tooth, "IMPLANT", "57")));
    }

    // Adds a second record under the unit with the same seq as its newest one.
    void duplicateNewest(int order, int unit, const std::string& recordName)
    {
        // Works on the case file itself, because create() would give the new record the next
        // sequence number. Copying the parameters of the last record repeats its number, and a
        // read of the newest record then finds two.
        XmlCaseDAO* file = XmlCaseDAO::getInstance(false, this->file(std::to_string(order) + ".xml").c_str());
        ASSERT_TRUE(file->LoadFile());
        const std::vector<XmlRecord> records = file->getRecords(unit, recordName);
        ASSERT_FALSE(records.empty());
        const XmlRecord::Parameters parameters = records.back().getParameters();
        ASSERT_EQ(file->insertRecord(unit, recordName, parameters), int(parameters.size()));
        ASSERT_TRUE(file->SaveFile());
    }

    // The messages of the export model's logger at the level, in order.
    static std::vector<std::string> messages(const LogCapture& log, const std::string& level)
    {
        std::vector<std::string> result;
        // Filters by logger as well as by level. The tests compare the whole list, and a line from
        // another part of the data layer would otherwise break them.
        for (const LogCapture::Line& line : log.lines())
            if (line.logger == "morvane.data.createexportmodel" && line.level == level)
                result.push_back(line.message);
        return result;
    }

    // Starts from a new ExportValue, so a field that the computation does not reach still shows
    // its default, such as -1 for a sequence number. The default type 2 asks for STL.
    static ExportValue computed(int order, int tooth, int code, bool expected = true, int type = 2)
    {
        ExportValue out;
        // Counted right before the call, so that references held by the test itself, such as a
        // data access object still in scope, cancel out.
        const int references = DesignConnectionManager::getReferenceCount();
        EXPECT_EQ(CreateExportModel(order, tooth, code).compute(out, type), expected);
        EXPECT_EQ(DesignConnectionManager::getReferenceCount(), references)
            << "every data access object is deleted, also after an error";
        return out;
    }
};

TEST_F(ExportModelTest, FillsEveryFieldFromTheNewestStoredRows)
{
    const int order = 7101;
    // Unit numbers are the tooth plus an offset: 8 for the abutment, conus and unit transform, 208
    // for the crown and its transform, 408 for the margin, and 808, 708 or 208 for the crown
    // offset. The row counts differ, so that a sequence number read from the wrong unit is likely
    // to show.
    const auto abutment = store<AbutmentParametersDAOFactory, AbutmentParameters>(order, 8, 2);
    const auto conus = store<ConusAbutmentParametersDAOFactory, ConusAbutmentParameters>(order, 8, 1);
    const auto crown = store<CrownParametersDAOFactory, CrownParameters>(order, 208, 3);
    const auto offset = store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 808, 2);
    // These two offsets are there to be passed over: as long as unit 808 has a record, neither may
    // be taken.
    store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 708, 1);
    store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 208, 1);
    const auto margin = store<MarginParametersDAOFactory, MarginParameters>(order, 408, 2);
    const auto unitTransform = store<TransformParametersDAOFactory, TransformParameters>(order, 8, 2);
    const auto crownTransform = store<TransformParametersDAOFactory, TransformParameters>(order, 208, 3);
    // Implants on teeth 3 and 8: tooth 8 belongs to restoration 302.
    implantOption(order, 3);
    implantOption(order, 8);
    // Restoration 301 gets three rows and 302 two, so reading the wrong one would give sequence
    // number 2 instead of 1.
    store<RestorationDAOFactory, Restoration>(order, 301, 3);
    const auto restoration = store<RestorationDAOFactory, Restoration>(order, 302, 2);
    // Case files keep one transform per tooth and no sequence numbers.
    std::unique_ptr<TransformerDAO> transformer(TransformerDAOFactory::getDAO(""));
    ASSERT_NE(transformer->create(order, 8, Transformer()), -1);

    // The case files number the records of a unit from 0.
    ASSERT_EQ(abutment.getSeq(), 1);
    // These assertions check the set-up, because the expectations further down use the numbers 1
    // and 2 literally.
    ASSERT_EQ(crown.getSeq(), 2);
    ASSERT_EQ(crownTransform.getSeq(), 2);
    ASSERT_EQ(restoration.getSeq(), 1);

    // Item 4 has to appear in both tables, since an abutment item qualifies only if its id is
    // among the primary ones. The values 8101 and 3 differ from the defaults 555 and 2, which
    // proves that they come from this item.
    script.items[order + 100000] = {orderItem(4, 8, 1, 0, 8101, 3)};
    script.primaryIds[order + 100000] = {4};
    ExportValue out = computed(order, 8, 3);

    EXPECT_EQ(out.getMaterialId(), 3);
    EXPECT_EQ(out.getSite(), getComputerName());
    EXPECT_EQ(out.getVersion(), "12.7.3-1");
    EXPECT_EQ(out.getCaseToothId(), abutment.getCaseToothId());
    EXPECT_EQ(out.getAbutmentParametersSeq(), 1);
    EXPECT_EQ(out.getConusCti(), conus.getCaseToothId());
    EXPECT_EQ(out.getConusSeq(), 0);
    EXPECT_EQ(out.getCrownCti(), crown.getCaseToothId());
    EXPECT_EQ(out.getCrownSeq(), 2);
    EXPECT_EQ(out.getSrcrownCti(), offset.getCaseToothId()) << "the record of tooth + 800 comes first";
    EXPECT_EQ(out.getSrcrownSeq(), 1);
    EXPECT_EQ(out.getMarginCti(), margin.getCaseToothId());
    EXPECT_EQ(out.getMarginParametersSeq(), 1);
    EXPECT_EQ(out.getTransformParametersSeq(), unitTransform.getSeq());
    EXPECT_EQ(out.getTransformParametersSeq(), 1);
    EXPECT_EQ(out.getCrownTransformSeq(), 2);
    // Stays at -1 although a transformer was stored above; the SQL Server variant of this test
    // expects a real number here.
    EXPECT_EQ(out.getUnitToParentTransformSeq(), -1);
    EXPECT_EQ(out.getRestorationCti(), restoration.getCaseToothId());
    EXPECT_EQ(out.getRestorationSeq(), 1);
    EXPECT_EQ(out.getFormat(), "STL");
    EXPECT_EQ(out.getManufacturingOrderNumber(), 8101);
    EXPECT_EQ(out.getQuickChangeVersion(), 3);
    EXPECT_TRUE(out.isModified());

    // The record's own case-tooth ids tell the units apart.
    EXPECT_NE(out.getCrownCti(), out.getCaseToothId());
    EXPECT_NE(out.getMarginCti(), out.getCrownCti());
    EXPECT_NE(out.getSrcrownCti(), out.getCrownCti());
}

TEST_F(ExportModelTest, CrownOffsetFallsBackFrom800To700To200)
{
    struct Case
    {
        std::vector<int> storedUnits; // offsets above the tooth
        int expectedUnit;             // 0: none found
    };
    const std::vector<Case> cases = {
        {{800, 700, 200}, 800}, {{700, 200}, 700}, {{200}, 200}, {{}, 0}, {{800, 200}, 800}};
    int order = 7200;
    for (const Case& c : cases)
    {
        // All cases share one folder, so each takes a new order number; otherwise the offsets of
        // an earlier case would be found again.
        ++order;
        std::map<int, CrownOffsetParameters> stored;
        // Grows with every stored unit, so that the units end at different sequence numbers: for
        // {800, 700, 200} the newest records have 0, 1 and 2. A result from the wrong unit then
        // shows in the number too.
        int count = 1;
        for (int unit : c.storedUnits)
            stored[unit] =
                store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 8 + unit, count++);
        const ExportValue out = computed(order, 8, 3, true);
        const std::string label = "order " + std::to_string(order);
        // Finding no crown offset at all is not an error: computed() still expects success, and
        // both fields keep the value -1.
        if (c.expectedUnit == 0)
        {
            EXPECT_EQ(out.getSrcrownCti(), -1) << label;
            EXPECT_EQ(out.getSrcrownSeq(), -1) << label << ": the seq of the last record read";
            continue;
        }
        EXPECT_EQ(out.getSrcrownCti(), stored[c.expectedUnit].getCaseToothId()) << label;
        EXPECT_EQ(out.getSrcrownSeq(), stored[c.expectedUnit].getSeq()) << label;
    }
}

TEST_F(ExportModelTest, CaseWithoutRestorationWarnsAndReadsRestoration300)
{
    const int order = 7301;
    // No implant option is stored for this order, so no restoration number can be worked out. The
    // computation still succeeds and reads the newest of the two rows under 300, with sequence
    // number 1.
    const auto restoration = store<RestorationDAOFactory, Restoration>(order, 300, 2);
    LogCapture log;
    const ExportValue out = computed(order, 8, 3);
    EXPECT_EQ(out.getRestorationCti(), restoration.getCaseToothId());
    EXPECT_EQ(out.getRestorationSeq(), 1);

    // The warning arrives as three separate messages, in this order: the order number, the tooth
    // and the reason.
    EXPECT_EQ(messages(log, "WARN"),
              (std::vector<std::string>{"7301", "8", "Cannot determine restoration number."}));
}

TEST_F(ExportModelTest, ExportTypeSetsTheFormatOnlyForIgesAndStl)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "kept"}, {1, "IGES"}, {2, "STL"}, {3, "kept"}};
    int order = 7400;
    for (const auto& [type, format] : cases)
    {
        ExportValue out;
        // Set beforehand to tell a field left alone from one overwritten with an empty text. That
        // is why this test calls compute() directly: computed() would start from a new
        // ExportValue.
        out.setFormat("kept");
        // Nothing is stored for these orders, and the result is still true: missing design records
        // do not fail the computation, and the default order item supplies the rest.
        EXPECT_TRUE(CreateExportModel(++order, 8, 3).compute(out, type));
        EXPECT_EQ(out.getFormat(), format) << "type " << type;
    }
}

struct ItemCase
{
    // Used as the suffix of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    int code;
    std::vector<WF::OrderItem> items;
    std::vector<int> primaryIds;
    int expectedOrderNumber; // -1: no item qualifies
};

// WithParamInterface is enough to add the parameter, because the fixture already derives from
// GoogleTest's Test class; a second such base would make the class ambiguous.
class ExportModelItemTest : public ExportModelTest, public ::testing::WithParamInterface<ItemCase>
{
};

// An item has to belong to the tooth and be active. For the general codes and 16 it must also be a
// primary abutment: 16 takes the one with further code 6, which the general codes skip. Codes 11
// and 15 look for a hard or temporary crown item instead and need no primary id. Among several
// matches the first in the list wins.
TEST_P(ExportModelItemTest, TakesTheFirstQualifyingOrderItemOfTheTooth)
{
    // Static, because each parameter runs as a test of its own with a new fixture object. The
    // number has to keep rising, or the workflow caches would answer with the items of an earlier
    // case.
    static int order = 7500;
    const ItemCase& c = GetParam();
    ++order;
    // Both entries are written even when the case lists nothing, since a missing entry would bring
    // back the default item and primary id.
    script.items[order + 100000] = c.items;
    script.primaryIds[order + 100000] = c.primaryIds;
    LogCapture log;
    const bool found = c.expectedOrderNumber != -1;
    const ExportValue out = computed(order, 8, c.code, found);
    EXPECT_EQ(out.getManufacturingOrderNumber(), c.expectedOrderNumber);
    // The cases tie the two values together: order number 901 goes with version 1 and 902 with
    // version 2. A version taken from another item than the number would therefore fail.
    if (found)
        EXPECT_EQ(out.getQuickChangeVersion(), c.expectedOrderNumber - 900);
    else
        EXPECT_EQ(messages(log, "ERROR"),
                  std::vector<std::string>{
                      "CreateExportModel::compute() -- no order_item with a given export_mtrl_code"});
}

// Items: id, tooth, attribute model (1 abutment, 8 hard crown, 14 temporary crown), further code,
// manufacturing order number, quick change version (the order number - 900), operation status.
INSTANTIATE_TEST_SUITE_P(
    Items, ExportModelItemTest,
    ::testing::Values(ItemCase{"TwoMatchingItemsTheFirstWins",
                               3,
                               {orderItem(11, 8, 1, 0, 901, 1), orderItem(12, 8, 1, 0, 902, 2)},
                               {11, 12},
                               901},
                      ItemCase{"ItemOfAnotherToothIsSkipped",
                               3,
                               {orderItem(11, 9, 1, 0, 901, 1), orderItem(12, 8, 1, 0, 902, 2)},
                               {11, 12},
                               902},
                      ItemCase{"AbutmentItemThatIsNoPrimaryAbutmentIsSkipped",
                               3,
                               {orderItem(11, 8, 1, 0, 901, 1), orderItem(12, 8, 1, 0, 902, 2)},
                               {12},
                               902},
                      ItemCase{"InactiveItemIsSkipped",
                               3,
                               {orderItem(11, 8, 1, 0, 901, 1, 5), orderItem(12, 8, 1, 0, 902, 2)},
                               {11, 12},
                               902},
                      ItemCase{"Code16TakesTheAbutmentOfFurtherCode6",
                               16,
                               {orderItem(11, 8, 1, 5, 901, 1), orderItem(12, 8, 1, 6, 902, 2)},
                               {11, 12},
                               902},
                      ItemCase{"GeneralCodeSkipsTheAbutmentOfFurtherCode6",
                               3,
                               {orderItem(11, 8, 1, 6, 901, 1), orderItem(12, 8, 1, 0, 902, 2)},
                               {11, 12},
                               902},
                      ItemCase{"CodeAbove16IsGeneral", 17, {orderItem(11, 8, 1, 0, 901, 1)}, {11}, 901},
                      ItemCase{"Code11TakesTheHardCrownItem",
                               11,
                               {orderItem(11, 8, 1, 0, 901, 1), orderItem(12, 8, 8, 0, 902, 2)},
                               {11},
                               902},
                      ItemCase{"Code15TakesTheTemporaryCrownItem",
                               15,
                               {orderItem(11, 8, 8, 0, 901, 1), orderItem(12, 8, 14, 0, 902, 2)},
                               {},
                               902},
                      ItemCase{
                          "CrownItemNeedsNoPrimaryAbutmentId", 11, {orderItem(11, 8, 8, 0, 901, 1)}, {}, 901},
                      ItemCase{"Code0MatchesNoAbutmentItem", 0, {orderItem(11, 8, 1, 0, 901, 1)}, {11}, -1},
                      ItemCase{"NoItemOfTheToothFails", 3, {orderItem(11, 9, 1, 0, 901, 1)}, {11}, -1},
                      ItemCase{"NoItemsFail", 3, {}, {}, -1}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST_F(ExportModelTest, UnknownJobFailsWithTheWorkflowsError)
{
    script.unknownJobs = {"7601"};
    LogCapture log;
    computed(7601, 8, 3, false);
    // This message comes from the workflow and is logged as it stands, without the compute()
    // prefix that the model puts before its own errors.
    EXPECT_EQ(messages(log, "ERROR"),
              std::vector<std::string>{"Workflow::getOrderId: job not found -- order_id < 1 for job 7601"});
}

TEST_F(ExportModelTest, AbutmentReadErrorIsNamedAndEndsTheComputation)
{
    const int order = 7701;
    store<AbutmentParametersDAOFactory, AbutmentParameters>(order, 8, 1);
    // The abutment now has two records with sequence number 0, so the newest one is no longer
    // unique and the read fails.
    duplicateNewest(order, 8, "ozt_abutment_parameters");
    LogCapture log;
    const ExportValue out = computed(order, 8, 3, false);
    EXPECT_EQ(messages(log, "ERROR"),
              std::vector<std::string>{"CreateExportModel::compute() -- AbutmentParameters XmlCase "
                                       "exception: more than one record found"});
    EXPECT_EQ(out.getVersion(), "12.7.3-1") << "values set before the error are kept";
    EXPECT_EQ(out.getCaseToothId(), -1);
    // Still empty although type 2 was asked for: the error ends the computation before the format
    // is set.
    EXPECT_EQ(out.getFormat(), "");
}

TEST_F(ExportModelTest, CrownReadErrorIsLoggedWithItsTextAlone)
{
    const int order = 7702;
    const auto abutment = store<AbutmentParametersDAOFactory, AbutmentParameters>(order, 8, 1);
    store<CrownParametersDAOFactory, CrownParameters>(order, 208, 1);
    duplicateNewest(order, 208, "ozt_crown_parameters");
    LogCapture log;
    const ExportValue out = computed(order, 8, 3, false);
    // Unlike an abutment error, a crown error is logged without the name of its record family.
    EXPECT_EQ(messages(log, "ERROR"),
              std::vector<std::string>{"XmlCase exception: more than one record found"});
    // The abutment is read before the crown, so its values are already in place when the crown
    // read fails. Whatever follows, down to the manufacturing order number, keeps its default.
    EXPECT_EQ(out.getCaseToothId(), abutment.getCaseToothId());
    EXPECT_EQ(out.getCrownSeq(), -1);
    EXPECT_EQ(out.getManufacturingOrderNumber(), -1);
}

TEST_F(ExportModelTest, DefaultPoolWithoutDesignBackEndCannotAccessTheDatabase)
{
    // A mock pool has no design-record back end: every factory answers null.
    {
        const std::string text = "test.SE.url=DRIVER={Mock}\n";
        // Adding a pool under a name already in use replaces its URL. Only the design manager is
        // changed; the business side keeps the case files from SetUp.
        DesignConnectionManager::getInstance()->addPools(text);
        DesignConnectionManager::releaseInstance();
    }
    LogCapture log;
    const ExportValue out = computed(7801, 8, 3, false);
    EXPECT_EQ(messages(log, "ERROR"),
              std::vector<std::string>{"CreateExportModel::compute() -- Can't access database"});
    // The material id is filled in before the design records are reached and survives the failure,
    // while the site is still empty at that point.
    EXPECT_EQ(out.getMaterialId(), 3);
    EXPECT_EQ(out.getSite(), "");
    EXPECT_EQ(out.getManufacturingOrderNumber(), -1);
}

// The same case with the design database on SQL Server (SQLite standing in through the test
// driver); the business side keeps the case files.
class ExportModelSqlTest : public ExportModelTest
{
protected:
    // The base set-up registers the case files as test.SE with both managers, so it has to run
    // before makeDatabase(), which replaces that pool on the design side. In the reverse order the
    // tests would read case files again.
    void SetUp() override
    {
        ExportModelTest::SetUp();
        registerMsSqlOnSqlite();
        makeDatabase("design.db");
    }

    // A new database file as the design manager's default pool.
    void makeDatabase(const std::string& name)
    {
        // One database with the tables of every design record and the design-side order options.
        std::string schema;
        for (const char* part : {"/designdao/schema.sql", "/moredao/schema.sql"})
        {
            std::string text = TempFolder::read(std::string(KTV_TEST_DATA_DIR) + part);
            // Both schema files create the tooth index table, so from the second file on the
            // statement is made conditional; a plain one would fail on the existing table. The
            // file has to contain that statement, because replace throws when find has no match.
            if (!schema.empty())
                text.replace(text.find("CREATE TABLE ccg_co_tooth_index"), 32,
                             "CREATE TABLE IF NOT EXISTS ccg_co_tooth_index");
            schema += text + "\n";
        }
        schema += "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT);\n";
        TempFolder::write(file("schema.sql"), schema);
        // Remembered so that dropTable() can open the same file by itself.
        m_database = file(name);
        const std::string url = createDesignDatabase(m_database, file("schema.sql"));
        // Reuses the pool name, so each call moves the design manager on to the new, empty
        // database.
        DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        DesignConnectionManager::releaseInstance();
    }

    void dropTable(const std::string& table) const
    {
        odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + m_database)
            ->prepareStatement("DROP TABLE " + table)
            ->executeUpdate();
    }

    std::string m_database;
};

TEST_F(ExportModelSqlTest, FillsEveryFieldFromTheNewestStoredRows)
{
    const int order = 7901;
    const auto abutment = store<AbutmentParametersDAOFactory, AbutmentParameters>(order, 8, 2);
    const auto conus = store<ConusAbutmentParametersDAOFactory, ConusAbutmentParameters>(order, 8, 2);
    const auto crown = store<CrownParametersDAOFactory, CrownParameters>(order, 208, 3);
    const auto offset = store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 808, 1);
    store<CrownOffsetParametersDAOFactory, CrownOffsetParameters>(order, 708, 2);
    const auto margin = store<MarginParametersDAOFactory, MarginParameters>(order, 408, 2);
    const auto unitTransform = store<TransformParametersDAOFactory, TransformParameters>(order, 8, 2);
    const auto crownTransform = store<TransformParametersDAOFactory, TransformParameters>(order, 208, 1);
    MsSqlDesignOptionsCoOptionDAO options("");
    // The option goes into the design database here, not into a case file. Tooth 8 is the only
    // implant, so it belongs to restoration 301, whereas in the case-file test tooth 3 comes
    // before it and makes it 302.
    ASSERT_TRUE(
        options.create(std::make_shared<MsSqlCoOption>(CoOptionDAO::blankPadded(order), 8, "IMPLANT", "57")));
    const auto restoration = store<RestorationDAOFactory, Restoration>(order, 301, 3);
    std::unique_ptr<TransformerDAO> transformer(TransformerDAOFactory::getDAO(""));
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(transformer->create(order, 8, Transformer()), -1);
    // Asked from the data access object, since the loop above keeps no record to compare with. The
    // check against -1 matters because an unset field has that value too and would match it.
    const int unitToParentSeq = transformer->maxSeq(order, 8);
    ASSERT_NE(unitToParentSeq, -1);

    ExportValue out = computed(order, 8, 3);
    // The expected values come from the stored records rather than from literals, so the test does
    // not depend on the number at which the database starts counting.
    EXPECT_EQ(out.getCaseToothId(), abutment.getCaseToothId());
    EXPECT_EQ(out.getAbutmentParametersSeq(), abutment.getSeq());
    EXPECT_EQ(out.getConusCti(), conus.getCaseToothId());
    EXPECT_EQ(out.getConusSeq(), conus.getSeq());
    EXPECT_EQ(out.getCrownCti(), crown.getCaseToothId());
    EXPECT_EQ(out.getCrownSeq(), crown.getSeq());
    EXPECT_EQ(out.getSrcrownCti(), offset.getCaseToothId()) << "tooth + 800 before tooth + 700";
    EXPECT_EQ(out.getSrcrownSeq(), offset.getSeq());
    EXPECT_EQ(out.getMarginCti(), margin.getCaseToothId());
    EXPECT_EQ(out.getMarginParametersSeq(), margin.getSeq());
    EXPECT_EQ(out.getTransformParametersSeq(), unitTransform.getSeq());
    EXPECT_EQ(out.getCrownTransformSeq(), crownTransform.getSeq());
    EXPECT_EQ(out.getUnitToParentTransformSeq(), unitToParentSeq);
    EXPECT_EQ(out.getRestorationCti(), restoration.getCaseToothId());
    EXPECT_EQ(out.getRestorationSeq(), restoration.getSeq());
    // This order has no script entry, so the default item supplies the number.
    EXPECT_EQ(out.getManufacturingOrderNumber(), 555);
}

TEST_F(ExportModelSqlTest, DatabaseErrorsAreNamedByTheirRecordFamily)
{
    struct Case
    {
        const char* table;
        const char* prefix; // "" : the error text alone
    };
    const std::vector<Case> cases = {
        {"ozt_abutment_parameters", "CreateExportModel::compute() -- AbutmentParameters "},
        {"ozt_margin_parameters", "CreateExportModel::compute() -- MarginParameters "},
        {"ozt_transform_parameters", "CreateExportModel::compute() -- TransformParameters "},
        {"ozt_restoration", "CreateExportModel::compute() -- Restoration "},
        {"ozt_crown_parameters", ""},
    };
    int order = 7910;
    for (const Case& c : cases)
    {
        // Every case needs a database of its own, because the one before has lost a table.
        makeDatabase(std::string(c.table) + ".db");
        // Rows of every unit first: reads of a unit without case-tooth index row ask nothing.
        ++order;
        store<AbutmentParametersDAOFactory, AbutmentParameters>(order, 8, 1);
        store<CrownParametersDAOFactory, CrownParameters>(order, 208, 1);
        store<MarginParametersDAOFactory, MarginParameters>(order, 408, 1);
        store<TransformParametersDAOFactory, TransformParameters>(order, 8, 1);
        // Restoration 300 is the one that will be read, as no implant option is stored for these
        // orders.
        store<RestorationDAOFactory, Restoration>(order, 300, 1);
        // Dropped only after the rows are stored: store() needs the table, and the failure has to
        // occur in the computation.
        dropTable(c.table);
        LogCapture log;
        computed(order, 8, 3, false);
        const std::vector<std::string> errors = messages(log, "ERROR");
        // Exactly one message is expected, because the first failing read ends the computation.
        // ASSERT stops the test here, so that errors[0] is not read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.table;
        // rfind from position 0 can match only at the start, so this tests for the prefix. The
        // empty prefix of the crown case matches any text; there the search for "no such table"
        // decides.
        EXPECT_EQ(errors[0].rfind(c.prefix, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("no such table"), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace KTV::test
