/*
 * Runs the load, insert and update of a screw-retained crown's offset parameters against three
 * storage back ends, and checks both the stored rows and the log lines. The fixture registers a
 * design pool for the back end and builds a case, tooth unit and crown; the tests then call the
 * component and read the rows back through a separately obtained data access object. Tooth 5 has
 * its offsets under 705, with 205 as the second place to look. Further tests cover selections of
 * other teeth, the crown bottom that a cemented crown stores on a suprastructure bridge, and a
 * program without a pool.
 */
#include "components/crowns/SRCrownComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/RecordSelection.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using KTV::CrownOffsetParameters;
using KTV::SRCrownComp;

// The tests compare complete messages of this logger, so a reworded log line in the component
// fails them.
const char* const kLogger = "morvane.zpr.components.srcrowncomp";
// Doubles as a marker: SetUp compares the parameter with it and then builds a database url, while
// the file back ends just append the order folder.
const char* const kSqlServer = "DRIVER={MsSqlOnSqlite}";

// The default design pool is "test.SE": set before any test of the program makes the connection
// manager.
const bool kDefaultPoolNamed = []
{
    ::setenv("QUORVANE_ENV", "test", 1);
    ::setenv("QUORVANE_FACILITY", "SE", 1);
    return true;
}();

// Matches a whole message, not a part of one; ids and sequence numbers have to be spelled out in
// the expected text.
bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Reads the offsets the component holds.
class OffsetInspected : public SRCrownComp
{
public:
    using SRCrownComp::SRCrownComp;
    // Refers to the component's live record, so a reference kept by a test shows the ids and
    // values of later saves and loads.
    const CrownOffsetParameters& offsets() const { return m_crownOffsetParameters; }
};

// The default pool "test.SE" on the back end of the parameter (XML or enciphered case files), a
// defaults file with the titanium constants the solid set-up reads, and a screw-retained crown 705
// below its tooth unit.
class SRCrownStorage : public KTV::test::OrderFolderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The defaults file and its variable must be in place before the session reset, and the pool
    // must be registered before a test asks for a data access object. The pool's name joins the
    // two environment values set at program start, "test" and "SE".
    void SetUp() override
    {
        ASSERT_TRUE(kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        std::filesystem::create_directories(m_folder.path() / "public");
        std::ofstream(file("public/defaults.txt")) << "*Constants*Titanium.MinimumWallThickness: 0.4\n"
                                                      "*Constants*Titanium.ToolRadius: 0.5\n";
        ::setenv("QUORVANE_PUBLIC", file("public").c_str(), 1);
        KTV::Session::reset();
        std::string url = std::string(GetParam()) + folder();
        if (std::string(GetParam()) == kSqlServer)
            url = sqlServerDatabase();
        KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        KTV::DesignConnectionManager::releaseInstance();
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 5);
        m_root.addChild(m_unit);
        m_crown = new OffsetInspected("SRCrown", brandel::CaseId(7), 5);
        m_unit->addChild(m_crown);
        m_crown->setMargin(&m_margin);
    }
    void TearDown() override
    {
        ::unsetenv("QUORVANE_PUBLIC");
        // The session is reset once the variable is gone, so the next test does not go on with
        // settings from this folder. The base class is torn down last, as it was set up first.
        KTV::Session::reset();
        OrderFolderTest::TearDown();
    }
    // A new SQLite database with the design tables behind the SQL Server back end; its url.
    std::string sqlServerDatabase()
    {
        KTV::test::registerMsSqlOnSqlite();
        // Joins two schema scripts into one. Both may create the tooth index table, so the
        // statement in the second is rewritten to tolerate an existing table. If that text is not
        // found, for instance because the script could not be read, replace throws
        // std::out_of_range and the set-up stops there.
        std::string schema;
        for (const char* part : {"/designdao/schema.sql", "/moredao/schema.sql"})
        {
            std::ifstream in(std::string(KTV_DESIGN_SCHEMA_DIR) + part);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string text = bytes.str();
            if (!schema.empty())
                text.replace(text.find("CREATE TABLE ccg_co_tooth_index"), 32,
                             "CREATE TABLE IF NOT EXISTS ccg_co_tooth_index");
            schema += text + "\n";
        }
        schema += "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT);\n";
        std::ofstream(file("schema.sql")) << schema;
        return KTV::test::createDesignDatabase(file("design.db"), file("schema.sql"));
    }
    // The factory hands over a raw pointer that the caller has to delete, hence the unique_ptr. It
    // can be null when no store is available, so check it before the first use.
    static std::unique_ptr<KTV::CrownOffsetParametersDAO> dao()
    {
        return std::unique_ptr<KTV::CrownOffsetParametersDAO>(
            KTV::CrownOffsetParametersDAOFactory::getDAO(""));
    }
    // Only the facial offset differs from the defaults. The tests pass 1.1 where the default is
    // 2.0, so a loaded row can't be mistaken for default values.
    static CrownOffsetParameters stored(double facial)
    {
        CrownOffsetParameters r;
        r.setDefaults();
        r.setOffsetFacial(facial);
        return r;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    OffsetInspected* m_crown = nullptr;
    KTV::Margin m_margin{100};
    KTV::Command m_select;
};

// The third argument names the test instances. GoogleTest allows only letters, digits and
// underscores there, and the connection strings contain braces, spaces and equals signs. The names
// must also differ from each other.
INSTANTIATE_TEST_SUITE_P(BackEnds, SRCrownStorage,
                         ::testing::Values("DRIVER={XML File};PATH=", "DRIVER={QMF File};PATH=", kSqlServer),
                         [](const ::testing::TestParamInfo<const char*>& info) -> std::string
                         {
                             // Made a std::string so that the comparison below looks at the text
                             // and not at the pointer.
                             const std::string p = info.param;
                             return p == kSqlServer                      ? "SqlServer"
                                    : p.find("QMF") != std::string::npos ? "Ciphered"
                                                                         : "Xml";
                         });

// The row is stored only under 205. The load first looks under 705, warns, and then tries the 200
// range with the same tooth: 705 becomes 205.
TEST_P(SRCrownStorage, FindsItsRowUnderTheCrownNumberWhenItsOwnIsMissing)
{
    ASSERT_TRUE(dao());
    dao()->create(7, 205, stored(1.1));
    // Drops what create may have left in memory, so the component has to read the row from
    // storage.
    KTV::XmlCaseDAO::clearCache();
    KTV::test::geometry_support::LogCapture log(kLogger);
    m_crown->dbselectParameters(m_select);
    const std::vector<std::string> warn = log.messagesAt("WARN");
    // Counted instead of merely found: the fallback has to happen once, not loop or repeat.
    EXPECT_EQ(
        std::count(
            warn.begin(), warn.end(),
            "No model info for SRCrown component: 7 705 Converting number to 200 range and trying again!"),
        1);
    EXPECT_FALSE(contains(log.messagesAt("INFO"), "Using default SRCrown parameters."));
    EXPECT_DOUBLE_EQ(m_crown->offsets().getOffsetFacial(), 1.1);
    // An id of -1 marks a record that belongs to no stored row.
    EXPECT_NE(m_crown->offsets().getCaseToothId(), -1);
}

// The message with 205 shows that the second lookup missed as well; only then do defaults come in.
// They are stamped with version, operation and computer name, as a record about to be saved would
// be.
TEST_P(SRCrownStorage, WithNoRowAtAllLoadsStampedDefaults)
{
    KTV::test::geometry_support::LogCapture log(kLogger);
    m_crown->dbselectParameters(m_select);
    const std::vector<std::string> info = log.messagesAt("INFO");
    EXPECT_TRUE(contains(info, "No model info: 7 205"));
    EXPECT_TRUE(contains(info, "Using default SRCrown parameters."));
    const CrownOffsetParameters& r = m_crown->offsets();
    EXPECT_DOUBLE_EQ(r.getShoulderLeft(), 0.8);
    EXPECT_DOUBLE_EQ(r.getOffsetFacial(), 2.0);
    EXPECT_DOUBLE_EQ(r.getOffsetLingual(), 1.5);
    EXPECT_DOUBLE_EQ(r.getOffsetOcclusal(), 2.0);
    EXPECT_EQ(r.getVersion(), "12.7.3-1");
    EXPECT_EQ(r.getOperation(), "ZPR6 Operation");
    EXPECT_EQ(r.getSite(), KTV::getComputerName());
}

TEST_P(SRCrownStorage, SavesUpdatesAndInsertsAVanishedRow)
{
    KTV::test::geometry_support::LogCapture log(kLogger);
    // 1.75 differs from the default of 2.0, so reading it back proves that the edit reached
    // storage.
    KTV::UpdateExpressionCmd key({}, "srcrown.occlusal_offset", 1.75);
    m_crown->setParameter(key);
    m_crown->dbinsertParameters();
    // r is a reference and follows the component through the later saves, while id is a copied
    // string and must be taken again after the row is inserted anew.
    const CrownOffsetParameters& r = m_crown->offsets();
    ASSERT_NE(r.getCaseToothId(), -1);
    std::string id = std::to_string(r.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-705: saved Crown offset parameters, id is " + id + " " +
                                                     std::to_string(r.getSeq())));
    // Reads through its own data access object, so the check does not rest on what the component
    // holds.
    EXPECT_DOUBLE_EQ(dao()->read(7, 705, nullptr).getOffsetOcclusal(), 1.75);

    KTV::UpdateExpressionCmd again({}, "srcrown.occlusal_offset", 1.5);
    m_crown->setParameter(again);
    m_crown->dbupdateParameters();
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-705 (" + id +
                                                     ") : updated crown offset parameters, id is " + id +
                                                     " " + std::to_string(r.getSeq())));
    // Without this the read could be answered from the cached case instead of the updated row.
    KTV::XmlCaseDAO::clearCache();
    EXPECT_DOUBLE_EQ(dao()->read(7, 705, nullptr).getOffsetOcclusal(), 1.5);

    // The row vanished: the update stores it anew.
    ASSERT_TRUE(dao()->destroy(r));
    KTV::XmlCaseDAO::clearCache();
    // The record in memory still carries the id of the destroyed row. The update finds nothing to
    // change and inserts instead, which the word "inserted" in the message shows.
    m_crown->dbupdateParameters();
    // Taken after the update, since the new row may have another id; the message has to give the
    // current one in both places.
    id = std::to_string(r.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-705 (" + id +
                                                     ") : inserted crown offset parameters, id is " + id +
                                                     " " + std::to_string(r.getSeq())));
    KTV::XmlCaseDAO::clearCache();
    EXPECT_DOUBLE_EQ(dao()->read(7, 705, nullptr).getOffsetOcclusal(), 1.5);

    // The reload finds the saved row under its own number.
    m_crown->dbselectParameters(m_select);
    // Other warnings are allowed. Only the one about a missing row would mean that the lookup
    // under 705 had failed.
    for (const std::string& line : log.messagesAt("WARN"))
        EXPECT_EQ(line.find("No model info"), std::string::npos) << line;
    EXPECT_DOUBLE_EQ(m_crown->offsets().getOffsetOcclusal(), 1.5);
}

TEST_P(SRCrownStorage, ASelectionOfOtherTeethLoadsNothing)
{
    auto selection = std::make_shared<KTV::RecordSelection>();
    // Selects the offsets of tooth 9, while the component belongs to tooth 5.
    selection->set(9, KTV::RecordSelection::CrownOffsetParameters, 1);
    KTV::SelectRecCmd select(KTV::Command::Targets(), selection);
    // An unsaved edit serves as the probe: had the load run, no row would have been found and the
    // default of 2.0 would have replaced 0.33.
    KTV::UpdateExpressionCmd key({}, "srcrown.facial_offset", 0.33);
    m_crown->setParameter(key);
    KTV::test::geometry_support::LogCapture log(kLogger);
    // The general crown load logs under its own name, so it is watched separately; the selection
    // has to stop that part too.
    KTV::test::geometry_support::LogCapture crownLog("morvane.zpr.components.crowncomp");
    m_crown->dbselectParameters(select);
    EXPECT_DOUBLE_EQ(m_crown->offsets().getOffsetFacial(), 0.33);
    EXPECT_TRUE(log.messagesAt("INFO").empty());
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    EXPECT_TRUE(crownLog.messagesAt("INFO").empty()) << "the crown's own load ran";
}

TEST_P(SRCrownStorage, SuprastructureBridgeStoresTheCementedCrownBottom)
{
    // The cemented crown's solid holds a statistical crown where the shape data is found.
    KTV::fixtures::DataRoot data("sr-bridge-bottom");
    KTV::fixtures::writeArchTemplates(data.acm());
    auto* cemented = new KTV::CementedCrownComp("CementedCrown", brandel::CaseId(7), 5);
    m_unit->addChild(cemented);
    // Borrowed from the solid, which the component keeps. Editing it changes what the next insert
    // or update stores.
    KTV::LSMCrown* model = cemented->getSolid()->crown;
    ASSERT_NE(model, nullptr);
    KTV::CrownBottomParameters edited;
    edited.setBridgeToothBottomIndentFacial(0.7);
    edited.setBridgeToothBottomExtentMd(1.25);
    model->setBottomParameters(edited);
    // Reads the bottom afresh from storage under the plain tooth number 5, not 705. Without a data
    // access object it returns a default record, whose id of -1 reads the same as a missing row.
    const auto storedBottom = [&]
    {
        KTV::XmlCaseDAO::clearCache();
        std::unique_ptr<KTV::CrownBottomParametersDAO> dao(KTV::CrownBottomParametersDAOFactory::getDAO(""));
        return dao ? dao->read(7, 5, nullptr) : KTV::CrownBottomParameters();
    };
    // The ciphered case files keep no crown bottoms.
    const bool kept = std::string(GetParam()).find("QMF") == std::string::npos;

    // The answers are shared by the whole program, so they are cleared before each new one and
    // again at the end; otherwise a later test could meet this case's answer.
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(7, -1, KTV::DetermineMaterial::SuprastructureBridge, false);
    cemented->dbinsertParameters();
    EXPECT_EQ(storedBottom().getCaseToothId(), -1) << "no bridge, no bottom";
    EXPECT_EQ(model->getBottomParameters().getCaseToothId(), -1);

    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(7, -1, KTV::DetermineMaterial::SuprastructureBridge, true);
    // The bridge answer is now true, yet the screw-retained crown must still store no bottom. Its
    // insert comes before the cemented one because afterwards the row would exist anyway.
    m_crown->dbinsertParameters();
    EXPECT_EQ(storedBottom().getCaseToothId(), -1) << "a screw-retained crown has no bottom";
    cemented->dbinsertParameters();
    const KTV::CrownBottomParameters held = model->getBottomParameters();
    // Compares two truth values: the record has an id exactly when the back end keeps bottoms. The
    // edited indent has to survive in both cases.
    EXPECT_EQ(held.getCaseToothId() != -1, kept);
    EXPECT_DOUBLE_EQ(held.getBridgeToothBottomIndentFacial(), 0.7);
    if (kept)
    {
        EXPECT_EQ(held.getVersion(), "12.7.3-1");
        EXPECT_EQ(held.getOperation(), "ZPR6 Operation");
        const KTV::CrownBottomParameters row = storedBottom();
        EXPECT_EQ(row.getCaseToothId(), held.getCaseToothId());
        EXPECT_DOUBLE_EQ(row.getBridgeToothBottomIndentFacial(), 0.7);
        EXPECT_DOUBLE_EQ(row.getBridgeToothBottomExtentMd(), 1.25);
    }

    // Starts from the held record instead of a new one, so the ids from the insert stay in it and
    // the update can find its row.
    KTV::CrownBottomParameters moved = model->getBottomParameters();
    moved.setBridgeToothBottomIndentFacial(0.45);
    model->setBottomParameters(moved);
    // Opened just before the update, so messages from the earlier inserts do not count. Where
    // bottoms are not kept, exactly one error is expected.
    KTV::test::geometry_support::LogCapture log("morvane.zpr.components.cementedcrowncomp");
    cemented->dbupdateParameters();
    if (kept)
    {
        EXPECT_DOUBLE_EQ(storedBottom().getBridgeToothBottomIndentFacial(), 0.45);
        EXPECT_TRUE(log.messagesAt("ERROR").empty());
    }
    else
    {
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Can't access database"});
    }
    KTV::DetermineMaterial::clearAnswers();
}

// Without a store, load, insert and update must each log one error and return. The expected list
// follows the call order, and the update has a wording of its own.
TEST(SRCrownStorageWithoutStore, SaysSoAndSavesNothing)
{
    // Outside the storage fixture no design pool exists, so there is no data access object.
    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 5);
    root.addChild(unit);
    auto* crown = new SRCrownComp("SRCrown", brandel::CaseId(7), 5);
    unit->addChild(crown);
    // Pools belong to the whole program, so one registered by an earlier test can still be there.
    // The premise would then be false, and the test is skipped instead of failing.
    if (std::unique_ptr<KTV::CrownOffsetParametersDAO>(KTV::CrownOffsetParametersDAOFactory::getDAO("")))
        GTEST_SKIP() << "a default pool exists here";
    KTV::test::geometry_support::LogCapture log(kLogger);
    KTV::Command select;
    crown->dbselectParameters(select);
    crown->dbinsertParameters();
    crown->dbupdateParameters();
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    EXPECT_EQ(errors, (std::vector<std::string>{"Can't access database", "Can't access database",
                                                "(SRCrownComp::dbupdate) Error: can't access database."}));
    EXPECT_TRUE(log.messagesAt("INFO").empty());
}

} // namespace
