// Export values appended per export through SQL Server on SQLite, the XML case files and the
// enciphered case files; the mock.
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/ExportValueDAOs.h"

#include "data/access/DAOSysException.h"
#include "services/Conversions.h"

#include "data/tests/support/DesignStoreFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace KTV
{
namespace
{

// The factory's object for a pool, with the case tooth id looked up by default.
class ExportValues
{
public:
    // EXPECT is used because a fatal ASSERT cannot return from a constructor. A null object is
    // reported with its pool name before a later call goes through the pointer.
    explicit ExportValues(const std::string& pool) : m_dao(ExportValueDAOFactory::getDAO(pool))
    {
        EXPECT_TRUE(m_dao) << "no export value object for pool " << pool;
    }
    ExportValue create(const ExportValue& r) { return m_dao->create(r); }
    ExportValue read(int id) { return m_dao->read(id); }
    ExportValueList read(int caseNumber, int tooth, int cti = -1)
    {
        return m_dao->read(caseNumber, tooth, cti);
    }
    ExportValueList read(const std::string& from, const std::string& to) { return m_dao->read(from, to); }
    bool update(const ExportValue& r) { return m_dao->update(r); }

private:
    std::unique_ptr<ExportValueDAO> m_dao;
};

// Runs each test once per back end, with the pool name as the parameter. The file back ends keep
// fewer columns and offer fewer queries than the database, so tests branch on isSql() where the
// expected results differ.
class ExportValueDAOTest : public test::DesignStoreTest, public ::testing::WithParamInterface<std::string>
{
protected:
    std::string pool() const { return GetParam(); }
    bool isSql() const { return pool() == "sql"; }
    // Registers the case and tooth in the index of the same pool and returns the id. This has to
    // come before an export is created, because reads by case and tooth find their rows through
    // that id.
    int caseToothId(int caseNumber, int tooth)
    {
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(pool()));
        return index->create(caseNumber, tooth);
    }

public:
    // Public and static so that ExportValueFilesTest, which does not derive from this class, can
    // call it. The linked ids are spread by 200, 300 and 400 from the case tooth id and the
    // sequences differ from one another, so a value stored in the wrong column shows up.
    static ExportValue exportOf(int caseToothId, const std::string& revision)
    {
        ExportValue r;
        r.setCaseToothId(caseToothId);
        r.setAbutmentParametersSeq(2);
        r.setRestorationCti(caseToothId + 300);
        r.setRestorationSeq(0);
        r.setMarginCti(caseToothId + 400);
        r.setMarginParametersSeq(1);
        r.setTransformParametersSeq(3);
        r.setCrownCti(caseToothId + 200);
        r.setCrownSeq(4);
        r.setConusCti(caseToothId);
        r.setConusSeq(5);
        r.setFormat("STL");
        r.setRevision(revision);
        r.setVersion("12.7.3-1");
        r.setMaterialId(11);
        r.setSite("SE");
        r.setManufacturingOrderNumber(880);
        r.setGuideRef(6);
        r.setHeight(7.25);
        r.setDiameter(4.5);
        return r;
    }
};

TEST_P(ExportValueDAOTest, EachExportAppendsARecordWithANewIdentifier)
{
    const int id = caseToothId(6001, 8);
    ExportValues dao(pool());
    const ExportValue first = dao.create(exportOf(id, "a"));
    const ExportValue second = dao.create(exportOf(id, "b"));
    EXPECT_GE(first.getExportValuesId(), 0);
    // Identifiers must rise with each export; they may start at 0, which is why the first is
    // tested with GE.
    EXPECT_GT(second.getExportValuesId(), first.getExportValuesId());
    EXPECT_EQ(second.getRevision(), "b");
    // 19 characters is the length of a time such as "2015-03-02 10:11:12", without fractions of a
    // second.
    EXPECT_EQ(second.getCreated().size(), 19u) << second.getCreated();

    // Reopening the store and making a new object means the rows have to come from what was saved.
    reopen();
    ExportValues again(pool());
    const ExportValueList rows = again.read(6001, 8);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].getRevision(), "a");
    EXPECT_EQ(rows[1].getExportValuesId(), second.getExportValuesId());
    const ExportValue& newest = rows[1];
    // exportOf sets neither of these two: the read fills them with the case number and the tooth.
    EXPECT_EQ(newest.getExtraText(), "6001");
    EXPECT_EQ(newest.getExtraNumber(), 8);
    EXPECT_EQ(newest.getCaseToothId(), id);
    EXPECT_EQ(newest.getRestorationCti(), id + 300);
    EXPECT_EQ(newest.getMarginParametersSeq(), 1);
    EXPECT_EQ(newest.getTransformParametersSeq(), 3);
    EXPECT_EQ(newest.getFormat(), "STL");
    EXPECT_EQ(newest.getMaterialId(), 11);
    EXPECT_EQ(newest.getManufacturingOrderNumber(), 880);
    EXPECT_EQ(newest.getGuideRef(), 6);
    EXPECT_EQ(newest.getHeight(), 7.25);
    EXPECT_EQ(newest.getDiameter(), 4.5);
    // The case files keep no crown, conus or crown offset rows.
    EXPECT_EQ(newest.getCrownCti(), isSql() ? id + 200 : -1);
    EXPECT_EQ(newest.getConusSeq(), isSql() ? 5 : -1);
    // The first argument is the case tooth id here, not case 6001, and both rows are still found:
    // an explicit third argument replaces the lookup by case and tooth.
    EXPECT_EQ(again.read(id, 8, id).size(), 2u);
    EXPECT_TRUE(again.read(6001, 9).empty());
    if (isSql())
        expectCatalogueTexts();
}

TEST_P(ExportValueDAOTest, ReadByIdentifierFindsOneRecordOrFails)
{
    const int id = caseToothId(6002, 3);
    ExportValues dao(pool());
    const ExportValue stored = dao.create(exportOf(id, "c"));
    EXPECT_EQ(dao.read(stored.getExportValuesId()).getRevision(), "c");
    try
    {
        // 50 above the newest identifier, so no record can have it. Reaching the next line means
        // that nothing was thrown, and an exception of another type would pass the catch and fail
        // the test.
        dao.read(stored.getExportValuesId() + 50);
        ADD_FAILURE() << "a missing identifier was not reported";
    }
    catch (const ExportValueDAOSysException& e)
    {
        // The message is fixed for the database alone; the file back ends need only throw the
        // right type.
        if (isSql())
        {
            EXPECT_EQ(std::string(e.what()), "SQLException: no results for MsSqlExportValueDAO::read(" +
                                                 std::to_string(stored.getExportValuesId() + 50) + ")");
        }
    }
}

TEST_P(ExportValueDAOTest, UpdateStoresTheFlags)
{
    const int id = caseToothId(6003, 5);
    ExportValues dao(pool());
    ExportValue stored = dao.create(exportOf(id, "d"));
    // The flags go onto the record that create returned, since it carries the identifier by which
    // update finds the stored one.
    stored.setFilePosted(true);
    stored.setPackageCreated(true);
    EXPECT_TRUE(dao.update(stored));
    reopen();
    ExportValues again(pool());
    // Rows come back in order of creation, so the last one is the newest.
    const ExportValue read = again.read(6003, 5).back();
    EXPECT_TRUE(read.getFilePosted());
    EXPECT_TRUE(read.getPackageCreated());
    ExportValue missing = stored;
    missing.setExportValuesId(stored.getExportValuesId() + 70);
    // An unknown identifier gives false; update neither throws nor adds a record.
    EXPECT_FALSE(again.update(missing));
}

TEST_P(ExportValueDAOTest, CaseToothOutsideTheIndexGivesNothing)
{
    ExportValues dao(pool());
    if (!isSql())
    {
        // 987654 was never registered in the index. The file back ends answer with identifier -1
        // instead of throwing; the database is left out of this check.
        EXPECT_EQ(dao.create(exportOf(987654, "e")).getExportValuesId(), -1);
    }
    // An unregistered case and tooth read as an empty list, not as an error.
    EXPECT_TRUE(dao.read(6004, 1).empty());
}

TEST_P(ExportValueDAOTest, TimeRangeReadsExistOnlyInTheDatabase)
{
    ExportValues dao(pool());
    if (!isSql())
    {
        // The file back ends reject a time range by throwing, so a caller cannot mistake the
        // missing query for an empty result.
        EXPECT_THROW(dao.read(std::string("2000-01-01"), std::string("2100-01-01")), std::exception);
        return;
    }
    const int id = caseToothId(6005, 7);
    dao.create(exportOf(id, "f"));
    // create stamps the record with the current time, so the range is a century wide to contain it
    // whenever the test runs.
    const ExportValueList rows = dao.read(std::string("2000-01-01"), std::string("2100-01-01"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(toInt(rows[0].getExtraText()), 6005); // as the index stores it
    EXPECT_EQ(rows[0].getExtraNumber(), 7);
    // A range whose start lies after its end is empty, not an error.
    EXPECT_TRUE(dao.read(std::string("2100-01-01"), std::string("2000-01-01")).empty());
}

// The pool name becomes the end of the test name, as in UpdateStoresTheFlags/sql. GoogleTest
// accepts only unique names of letters, digits and underscores there, which a new pool name has to
// respect.
INSTANTIATE_TEST_SUITE_P(BackEnds, ExportValueDAOTest, ::testing::Values("sql", "plain", "ciphered"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class ExportValueFilesTest : public test::DesignStoreTest
{
};

// The counter belongs to the folder, not to one case file: case 7001 gets 0, case 7002 gets 1, and
// the next export of 7001 gets 2. That is what lets read(1) find a record without being told its
// case.
TEST_F(ExportValueFilesTest, IdentifiersRunOnAcrossTheCaseFilesOfTheFolder)
{
    XmlExportValueDAO dao("plain");
    std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO("plain"));
    const int first = index->create(7001, 4);
    const int second = index->create(7002, 4);
    EXPECT_EQ(dao.create(ExportValueDAOTest::exportOf(first, "a")).getExportValuesId(), 0);
    EXPECT_EQ(dao.create(ExportValueDAOTest::exportOf(second, "a")).getExportValuesId(), 1);
    EXPECT_EQ(dao.create(ExportValueDAOTest::exportOf(first, "b")).getExportValuesId(), 2);
    EXPECT_EQ(dao.read(1).getExportValuesId(), 1);
}

TEST_F(ExportValueFilesTest, DatabaseNullsReadAsTheirDefaults)
{
    auto db = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
    // Inserts past the data access object and names just three columns, so that the others hold no
    // value from an export.
    db->prepareStatement(
          "INSERT INTO ozt_export_values (Uf_export_values_id, Uf_created, Uf_case_tooth_id) VALUES "
          "(41, '2015-03-02 10:11:12.123', 900)")
        ->executeUpdate();
    MsSqlExportValueDAO dao("sql");
    const ExportValue row = dao.read(41);
    // The stored fraction .123 is cut off, as it is for created records.
    EXPECT_EQ(row.getCreated(), "2015-03-02 10:11:12");
    for (int value :
         {row.getCrownCti(), row.getCrownSeq(), row.getConusCti(), row.getConusSeq(), row.getSrcrownCti(),
          row.getSrcrownSeq(), row.getTransformParametersSeq(), row.getCrownTransformSeq(),
          row.getUnitToParentTransformSeq(), row.getManufacturingOrderNumber(), row.getQuickChangeVersion()})
        EXPECT_EQ(value, -1);
    // Not every absent value reads as -1: a missing package flag counts as true, a missing posted
    // flag as false, and the margin id becomes 0.
    EXPECT_TRUE(row.getPackageCreated());
    EXPECT_FALSE(row.getFilePosted());
    EXPECT_EQ(row.getMarginCti(), 0);
}

TEST(MockExportValueDAO, KnowsOneExportOfOneTooth)
{
    MockExportValueDAO mock;
    const ExportValueList one = mock.read(10005, 5, -1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].getRevision(), "a");
    EXPECT_FALSE(one[0].getFilePosted());
    EXPECT_TRUE(mock.read(10005, 6, -1).empty());
    // The mock stores nothing: create hands back identifier -1 and update reports false.
    EXPECT_EQ(mock.create(ExportValue()).getExportValuesId(), -1);
    EXPECT_FALSE(mock.update(ExportValue()));
}

} // namespace
} // namespace KTV
