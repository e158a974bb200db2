// Model values of older abutment designs in SQL Server on SQLite; the case files hold none.
#include "data/design/ModelValuesDAOFactory.h"
#include "data/design/ModelValuesDAOs.h"
#include "data/orders/CaseToothIndexDAOFactory.h"

#include "data/tests/support/DesignStoreFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace KTV
{
namespace
{

// Spreads n over several fields so that the records of one tooth can be told apart: sample(2) has
// version "5.2.2", implantId 42, hf 3.5 and hoLingual 5.0. Fields not set here keep their
// defaults.
ModelValues sample(int n)
{
    ModelValues m;
    m.version = "5.2." + std::to_string(n);
    m.implantId = 40 + n;
    m.screwId = 7;
    m.hf = 1.5 + n;
    m.blAngle = -12.25;
    // For n = 1 or 2 this has no exact binary form, unlike hf, blAngle and hoLingual, which are
    // compared with plain equality.
    m.occRotation = 0.1 * n;
    m.hoLingual = 3.0 + n;
    return m;
}

class ModelValuesDAOTest : public test::DesignStoreTest
{
protected:
    // The case-tooth id of the case and tooth, made when missing.
    int caseToothId(int caseNumber, int tooth)
    {
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO("sql"));
        return index->create(caseNumber, tooth);
    }
    // Counts through a connection of its own to design.db, past the DAO, so a row that the DAO
    // would not return still shows up.
    int rowsOf(int caseToothId)
    {
        auto db = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
        auto rows = db->prepareStatement("SELECT Uf_seq FROM ozt_model_values WHERE Uf_case_tooth_id = " +
                                         std::to_string(caseToothId))
                        ->executeQuery();
        int count = 0;
        while (rows->next())
            ++count;
        return count;
    }
};

// Three creates for one tooth add three rows numbered 0, 1 and 2 instead of replacing one another,
// and read picks number 2.
TEST_F(ModelValuesDAOTest, ReadGivesTheRowOfTheHighestSeq)
{
    // The tooth has to be in the index before create is called; without it the record is refused.
    const int id = caseToothId(5001, 8);
    MsSqlModelValuesDAO dao("sql");
    for (int n = 0; n < 3; ++n)
    {
        const ModelValues stored = dao.create(5001, 8, sample(n));
        EXPECT_EQ(stored.seq, n);
        EXPECT_EQ(stored.caseToothId, id);
    }
    const ModelValues newest = dao.read(5001, 8);
    EXPECT_EQ(newest.seq, 2);
    EXPECT_EQ(newest.caseToothId, id);
    EXPECT_EQ(newest.version, "5.2.2");
    EXPECT_EQ(newest.implantId, 42);
    EXPECT_EQ(newest.screwId, 7);
    EXPECT_EQ(newest.hf, 3.5);
    EXPECT_EQ(newest.blAngle, -12.25);
    test::expectStored(0.2, newest.occRotation, true);
    EXPECT_EQ(newest.hoLingual, 5.0);
    expectCatalogueTexts();
}

TEST_F(ModelValuesDAOTest, ToothOutsideTheIndexIsNeitherReadNorWritten)
{
    MsSqlModelValuesDAO dao("sql");
    const ModelValues none = dao.read(5002, 9);
    EXPECT_EQ(none.caseToothId, -1);
    EXPECT_EQ(none.seq, -1);
    EXPECT_EQ(none.version, "");
    const ModelValues refused = dao.create(5002, 9, sample(0));
    EXPECT_EQ(refused.caseToothId, -1);
    EXPECT_EQ(refused.seq, -1);
    // The refused record carries the id -1, so this makes sure that no row was written under that
    // id.
    EXPECT_EQ(rowsOf(-1), 0);
}

// A row is addressed by its case-tooth id together with its seq, so changing seq alone to 7 makes
// update miss.
TEST_F(ModelValuesDAOTest, UpdateAndDeleteAddressOneRow)
{
    caseToothId(5003, 3);
    MsSqlModelValuesDAO dao("sql");
    dao.create(5003, 3, sample(0));
    ModelValues second = dao.create(5003, 3, sample(1));
    second.hf = 9.0;
    second.screwId = 12;
    EXPECT_TRUE(dao.update(second));
    EXPECT_EQ(dao.read(5003, 3).hf, 9.0);
    EXPECT_EQ(dao.read(5003, 3).screwId, 12);
    ModelValues missing = second;
    missing.seq = 7;
    EXPECT_FALSE(dao.update(missing));
    EXPECT_TRUE(dao.destroy(second));
    // With seq 1 gone, the row of seq 0 is the highest again.
    EXPECT_EQ(dao.read(5003, 3).seq, 0);
    // Deleting a row that is already gone still answers true, whereas update of a missing row
    // answers false.
    EXPECT_TRUE(dao.destroy(second));
}

// Both file pools accept the calls without an error: create and read answer a record without
// identifiers, update and destroy answer false.
TEST_F(ModelValuesDAOTest, CaseFilesHoldNoModelValues)
{
    for (const char* pool : {"plain", "ciphered"})
    {
        std::unique_ptr<ModelValuesDAO> dao(ModelValuesDAOFactory::getDAO(pool));
        ASSERT_TRUE(dynamic_cast<XmlModelValuesDAO*>(dao.get())) << pool;
        EXPECT_EQ(dao->create(5004, 3, sample(0)).seq, -1);
        EXPECT_EQ(dao->read(5004, 3).caseToothId, -1);
        EXPECT_FALSE(dao->update(sample(0)));
        EXPECT_FALSE(dao->destroy(sample(0)));
    }
    std::unique_ptr<ModelValuesDAO> sql(ModelValuesDAOFactory::getDAO("sql"));
    EXPECT_TRUE(dynamic_cast<MsSqlModelValuesDAO*>(sql.get()));
}

} // namespace
} // namespace KTV
