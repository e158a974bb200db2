/*
 * Checks how a crown's parameter record is read, inserted and updated in the default design pool,
 * with the same tests run on the XML and on the enciphered back end. SetUp points the pool at the
 * test's own folder and hangs a crown for tooth 14 of case 7 in a case tree. The crown's db
 * methods then work on that pool, while the tests look at the stored rows through a DAO of their
 * own. Results are judged by the record, the row and the exact log lines, where the crown appears
 * as 214.
 */
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/tests/support/OrderFixtures.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::CrownParameters;

const char* const kLogger = "morvane.zpr.components.crowncomp";

// The default design pool is "test.SE": set before any test of the program makes the connection
// manager, which other parts (the material questions) keep alive once made.
const bool kDefaultPoolNamed = []
{
    ::setenv("QUORVANE_ENV", "test", 1);
    ::setenv("QUORVANE_FACILITY", "SE", 1);
    return true;
}();

// A crown numbered in another family's range (a cemented crown's 8xx) that loads through the crown.
class RenumberedCrown : public CrownComp
{
public:
    // The last two digits give the tooth, so 805 becomes tooth 5. The component then takes its
    // full number, limited to 801 to 832.
    RenumberedCrown(brandel::Component& unit, int number)
        : CrownComp("Crown", brandel::CaseId(7), number % 100)
    {
        unit.addChild(this);
        setNumberInRange(number, 801, 832, "out of range");
    }
};

// The default design pool "test.SE" on the back end of the parameter: the XML or the enciphered
// case files in the test's folder (its settings hold the cipher keys).
class CrownStorage : public KTV::test::OrderFolderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Without the two environment variables, the pool name test.SE used below would not be the
        // default one.
        ASSERT_TRUE(kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        usePool(std::string(GetParam()) + folder());
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(m_unit);
        m_crown = new CrownComp("Crown", brandel::CaseId(7), 14);
        m_unit->addChild(m_crown);
    }
    // Registers the address under the same pool name each time, so the latest call decides where a
    // test's DAOs go. The manager obtained for this is released at once.
    static void usePool(const std::string& url)
    {
        KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }
    // The caller owns the factory's object. The result is empty when the pool's product has no
    // crown records.
    static std::unique_ptr<KTV::CrownParametersDAO> dao()
    {
        return std::unique_ptr<KTV::CrownParametersDAO>(KTV::CrownParametersDAOFactory::getDAO(""));
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    CrownComp* m_crown = nullptr;
    KTV::Command m_select;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, CrownStorage,
                         ::testing::Values("DRIVER={XML File};PATH=", "DRIVER={QMF File};PATH="),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Googletest allows only letters, digits and underscores in a test
                             // name, so the driver string itself cannot serve.
                             return std::string(info.param).find("QMF") != std::string::npos ? "Ciphered"
                                                                                             : "Xml";
                         });

TEST_P(CrownStorage, MissingRowGivesStampedDefaults)
{
    ASSERT_TRUE(dao());
    KTV::test::LogCapture log(kLogger);
    CrownParameters& record = m_crown->getAnatomicalCrownParameters();
    // A value that differs from the default, so the reset to 9.0 is visible.
    record.setCuspHeightFacial(3.0);
    m_crown->dbselectParameters(m_select);
    const std::vector<std::string> info = log.messagesAt("INFO");
    EXPECT_TRUE(contains(info, "No model info: 7 214"));
    EXPECT_TRUE(contains(info, "Using default crown parameters."));
    // -1 marks a record without a row. The stamps below are still set, although nothing was
    // stored.
    EXPECT_EQ(record.getCaseToothId(), -1);
    // The set-up from the ideal arch does not run here: the posterior defaults.
    EXPECT_DOUBLE_EQ(record.getCuspHeightFacial(), 9.0);
    EXPECT_EQ(record.getVersion(), "12.7.3-1");
    EXPECT_EQ(record.getOperation(), "ZPR6 Operation");
    EXPECT_EQ(record.getSite(), KTV::getComputerName());
}

TEST_P(CrownStorage, SavesUpdatesAndReloadsUnderItsNumber)
{
    KTV::test::LogCapture log(kLogger);
    CrownParameters& record = m_crown->getAnatomicalCrownParameters();
    record.initializePosterior();
    record.setCuspAngle(6.5);
    m_crown->dbinsertParameters();
    // Insert writes the new row's id and sequence into the record, and the expected log line is
    // built from them afterwards.
    ASSERT_NE(record.getCaseToothId(), -1);
    const std::string id = std::to_string(record.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-214: saved crown parameters, id is " + id + " " +
                                                     std::to_string(record.getSeq())));
    EXPECT_DOUBLE_EQ(dao()->read(7, 214).getCuspAngle(), 6.5);

    record.setCuspAngle(-2.0);
    m_crown->dbupdateParameters();
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-214 (" + id + ") : updated crown parameters, id is " +
                                                     id + " " + std::to_string(record.getSeq())));
    // With the cache emptied, the select has to go back to the file. The 40.0 set next is not
    // saved, so reading -2.0 shows that the stored value replaced it.
    KTV::XmlCaseDAO::clearCache();

    record.setCuspAngle(40.0);
    m_crown->dbselectParameters(m_select);
    EXPECT_DOUBLE_EQ(record.getCuspAngle(), -2.0);
    EXPECT_FALSE(contains(log.messagesAt("INFO"), "Using default crown parameters."));

    // A cemented crown numbered 805 reads the crown record of 205.
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 5);
    m_root.addChild(unit);
    CrownParameters stored;
    stored.setCuspAngle(11.0);
    dao()->create(7, 205, stored);
    auto* cemented = new RenumberedCrown(*unit, 805);
    cemented->dbselectParameters(m_select);
    EXPECT_DOUBLE_EQ(cemented->getAnatomicalCrownParameters().getCuspAngle(), 11.0);
}

TEST_P(CrownStorage, VanishedRowIsInsertedOnUpdate)
{
    KTV::test::LogCapture log(kLogger);
    CrownParameters& record = m_crown->getAnatomicalCrownParameters();
    m_crown->dbinsertParameters();
    // The row is removed without the crown taking part, so its update finds nothing to change and
    // must fall back to an insert.
    ASSERT_TRUE(dao()->destroy(record));
    m_crown->dbupdateParameters();
    // Read after the update, so the expected line uses the id the record holds once the row is
    // back.
    const std::string id = std::to_string(record.getCaseToothId());
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-214 (" + id + ") : inserted crown parameters, id is " +
                                                     id + " " + std::to_string(record.getSeq())));
    EXPECT_EQ(dao()->read(7, 214).getCaseToothId(), record.getCaseToothId());
}

TEST_P(CrownStorage, StoreErrorsAreLoggedTwiceAndRethrown)
{
    if (std::string(GetParam()).find("QMF") != std::string::npos)
        GTEST_SKIP() << "an enciphered case file cannot be damaged in place";
    CrownParameters stored;
    stored.setTextureMap({0.25, 0.5});
    // The stored text of the texture map is the search string that finds the right case file in
    // the folder.
    const std::string texture = stored.getTextureMapData();
    ASSERT_NE(dao()->create(7, 214, stored).getCaseToothId(), -1);
    // Emptying the cache makes the later select read the damaged file and not the row just
    // created.
    KTV::XmlCaseDAO::clearCache();
    // The stored texture map no longer inflates: the read fails inside the store.
    bool damaged = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
    {
        if (!entry.is_regular_file())
            continue;
        std::string text = KTV::test::TempFolder::read(entry.path().string());
        const std::size_t at = text.find(texture);
        if (at == std::string::npos)
            continue;
        text.replace(at, texture.size(), "eJz//wAS");
        KTV::test::TempFolder::write(entry.path().string(), text);
        damaged = true;
    }
    // Stops here if no file held the text; otherwise the select would succeed and the failure
    // would point at the wrong place.
    ASSERT_TRUE(damaged);

    KTV::test::LogCapture log(kLogger);
    EXPECT_THROW(m_crown->dbselectParameters(m_select), KTV::CrownParametersDAOSysException);
    // The first line names the place, the second must not be empty, and the exception still
    // reaches the caller.
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], " (CrownComp::dbselect) CrownParametersDAO exception caught:");
    EXPECT_FALSE(errors[1].empty());
}

TEST_P(CrownStorage, WithoutAStoreNothingIsReadAndTheSaveFails)
{
    // A store of a database product without crown records.
    usePool("DRIVER={SQLite3};Database=" + file("plain.db"));
    ASSERT_FALSE(dao());
    KTV::test::LogCapture log(kLogger);
    CrownParameters& record = m_crown->getAnatomicalCrownParameters();
    record.setCuspAngle(4.0);
    // The three calls fail differently: select logs and keeps the record, update logs and returns,
    // insert logs and throws. The expected error lines below follow this order.
    m_crown->dbselectParameters(m_select);
    EXPECT_DOUBLE_EQ(record.getCuspAngle(), 4.0);
    m_crown->dbupdateParameters();
    try
    {
        m_crown->dbinsertParameters();
        ADD_FAILURE() << "insert without a store succeeded";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Can't access database");
    }
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"Can't access database",
                                        "(CrownComp::dbupdate) Error: can't access database.",
                                        "Can't access database"}));
    for (const std::string& line : log.messagesAt("INFO"))
        EXPECT_EQ(line.find("saved crown parameters"), std::string::npos) << line;
}

TEST_P(CrownStorage, DumpListsBothRecordsAndTransforms)
{
    KTV::test::LogCapture log(kLogger);
    m_crown->rememberLoadedParameters();
    // Nothing has changed since the baseline, yet the dump is still written, as one warning that
    // holds all the parts.
    m_crown->dumpModifiedParameters();
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& text = warnings[0];
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("=== CrownComp: parameters modified since loading ===\n_paramsLoaded: ", 0), 0u);
    for (const char* part :
         {"\n_params: ", "\n--------------------\n_tparamsLoaded: ", "\n*getTransformParameters(): "})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The closing line is a line break and 20 equals signs, 21 characters in all.
    EXPECT_EQ(text.substr(text.size() - 21), "\n====================");
}

} // namespace
