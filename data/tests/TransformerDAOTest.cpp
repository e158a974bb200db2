// The placement transform back ends: a history of rows in SQL Server, one record per tooth in the
// XML and qmf case files.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/design/TransformerDAOFactory.h"
#include "data/design/TransformerDAOs.h"
#include "data/orders/CaseToothIndexDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/access/DAOSysException.h"

#include <gtest/gtest.h>

namespace KTV::test
{

// The back end type supplies the DAO class, the pool and whether it is SQL, so each test body runs
// once per storage kind and branches only where the stores differ.
template <class B> class TransformerDAOTest : public DesignStoreTest
{
protected:
    using DAOType = typename B::Type;
    // Each call makes a new DAO, so a value read back cannot come from a member of the object that
    // wrote it.
    std::unique_ptr<TransformerDAO> dao() { return std::make_unique<DAOType>(B::pool()); }
    // The transformer families only find case-tooth entries; the case open made them before.
    void index(int caseNumber, int tooth)
    {
        // The factory's DAO is only checked for existence. The entry itself is made by the
        // case-tooth DAO that matches the back end, with the pool name separating the XML store
        // from the qmf one.
        std::unique_ptr<TransformerDAO> any(TransformerDAOFactory::getDAO(B::pool()));
        ASSERT_TRUE(any);
        if (B::isSql())
            MsSqlCaseToothIndexDAO(B::pool()).create(caseNumber, tooth);
        else if (B::pool() == "plain")
            XmlCaseToothIndexDAO(B::pool()).create(caseNumber, tooth);
        else
            QmfCaseToothIndexDAO(B::pool()).create(caseNumber, tooth);
    }
};

using TransformerBackEnds =
    ::testing::Types<BackEnd<MsSqlTransformerDAO, sqlPool>, BackEnd<XmlTransformerDAO, plainPool>,
                     BackEnd<QmfTransformerDAO, cipheredPool>>;
TYPED_TEST_SUITE(TransformerDAOTest, TransformerBackEnds, BackEndNames);

Transformer placement(double shift)
{
    Transformer t;
    // Indexes 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this starts from the identity.
    // The shift and the 0.1 then go into the last column of the first two rows.
    for (int i = 0; i < 4; ++i)
        t.m[5 * i] = 1.0;
    t.m[3] = shift;
    t.m[7] = 0.1;
    return t;
}

TYPED_TEST(TransformerDAOTest, ATransformIsStoredOnlyForAToothOfTheIndexAndReadBackExactly)
{
    EXPECT_EQ(this->dao()->create(1001, 8, placement(1.0)), -1) << "no case-tooth entry";
    this->index(1001, 8);
    // One third and 0.1 have no finite binary form, so digits lost in storage would show here,
    // where whole numbers would hide them.
    const int id = this->dao()->create(1001, 8, placement(1.0 / 3.0), "ZPR6 Operation", "");
    EXPECT_NE(id, -1);
    this->reopen();
    const Transformer read = this->dao()->read(1001, 8);
    expectStored(1.0 / 3.0, read.m[3], TypeParam::isSql());
    expectStored(0.1, read.m[7], TypeParam::isSql());
    EXPECT_EQ(read.m[0], 1.0);
    if (TypeParam::isSql())
        this->expectCatalogueTexts();
}

TYPED_TEST(TransformerDAOTest, SecondCreateAppendsInSqlAndIsRefusedInCaseFiles)
{
    this->index(1001, 8);
    this->dao()->create(1001, 8, placement(1.0));
    const int second = this->dao()->create(1001, 8, placement(2.0));
    // Sequence numbers start at 0. It is a variable because read takes the number by pointer,
    // where null stands for the newest row.
    const int first = 0;
    if (TypeParam::isSql())
    {
        EXPECT_NE(second, -1);
        EXPECT_EQ(this->dao()->maxSeq(1001, 8), 1);
        EXPECT_EQ(this->dao()->read(1001, 8).m[3], 2.0);
        EXPECT_EQ(this->dao()->read(1001, 8, nullptr, &first).m[3], 1.0);
    }
    else
    {
        // A case file keeps one record per tooth, so the second create returns -1 and the first
        // transform stays. The highest sequence number is -1 here even though a record exists.
        EXPECT_EQ(second, -1);
        EXPECT_EQ(this->dao()->maxSeq(1001, 8), -1);
        EXPECT_EQ(this->dao()->read(1001, 8).m[3], 1.0);
    }
}

TYPED_TEST(TransformerDAOTest, UpdateRewritesTheNewestAndDestroyRemovesAll)
{
    this->index(1001, 8);
    // An update does not insert: with an index entry but no stored transform it reports false.
    EXPECT_FALSE(this->dao()->update(1001, 8, placement(5.0), false)) << "nothing stored yet";
    this->dao()->create(1001, 8, placement(1.0));
    EXPECT_TRUE(this->dao()->update(1001, 8, placement(5.0), false));
    this->reopen();
    EXPECT_EQ(this->dao()->read(1001, 8).m[3], 5.0);
    EXPECT_TRUE(this->dao()->destroy(1001, 8));
    // Reading a tooth without a stored transform gives a default Transformer and no error.
    EXPECT_EQ(this->dao()->read(1001, 8), Transformer());
}

TYPED_TEST(TransformerDAOTest, ReadAllListsStoredTeethInToothOrderLeavingOutZeroAndUnlistedNumbers)
{
    // The teeth are stored out of order. Tooth 9 gets a default transform and 105 a real one, yet
    // both are missing from the result, which leaves 8 and 101.
    for (int tooth : {101, 8, 105, 9})
    {
        this->index(1001, tooth);
        this->dao()->create(1001, tooth, tooth == 9 ? Transformer() : placement(tooth));
    }
    // The list starts with a stale row, which readAll must drop for the size to be 2.
    std::vector<TransformerRow> rows{TransformerRow()};
    this->dao()->readAll(1001, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].toothNumber, 8);
    EXPECT_EQ(rows[1].toothNumber, 101);
    EXPECT_EQ(rows[1].transform.m[3], 101.0);
    EXPECT_EQ(rows[1].seq, -1);
}

TYPED_TEST(TransformerDAOTest, ABatchStoresEveryToothOrNone)
{
    for (int tooth : {8, 9, 101})
        this->index(1001, tooth);
    // Tooth 8 already has a transform, so the batch also shows that createAll replaces the record
    // in a case file, where a second create is refused.
    this->dao()->create(1001, 8, placement(1.0));
    const std::vector<TransformerEntry> batch = {
        {8, placement(2.0)}, {9, placement(3.0)}, {101, placement(4.0)}};
    EXPECT_TRUE(this->dao()->createAll(1001, batch, "ZPR6 Operation", "Auto-Corrected"));
    this->reopen();
    EXPECT_EQ(this->dao()->read(1001, 8).m[3], 2.0) << "the batch's transform is the newest";
    EXPECT_EQ(this->dao()->read(1001, 9).m[3], 3.0);
    EXPECT_EQ(this->dao()->read(1001, 101).m[3], 4.0);
    if (TypeParam::isSql())
    {
        std::vector<TransformerRow> rows;
        this->dao()->readRows(1001, 8, nullptr, rows, nullptr);
        // SQL keeps the earlier row, so tooth 8 has two and the batch's row is the later one.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].operation, "ZPR6 Operation");
        EXPECT_EQ(rows[1].status, "Auto-Corrected");
    }

    // Tooth 10 has no case-tooth entry: nothing of the batch is stored.
    const std::vector<TransformerEntry> broken = {
        {8, placement(5.0)}, {10, placement(6.0)}, {9, placement(7.0)}};
    // Tooth 10 stands between two valid teeth, so neither the entry before it nor the one after it
    // may be stored.
    EXPECT_FALSE(this->dao()->createAll(1001, broken, "ZPR6 Operation", ""));
    this->reopen();
    EXPECT_EQ(this->dao()->read(1001, 8).m[3], 2.0);
    EXPECT_EQ(this->dao()->read(1001, 9).m[3], 3.0);
    EXPECT_EQ(this->dao()->read(1001, 10), Transformer());
}

// A row refused by the database in the middle of a batch takes the earlier rows back with it.
TEST_F(DesignStoreTest, TransformerBatchRollsBackARowRefusedMidway)
{
    MsSqlCaseToothIndexDAO(std::string("sql")).create(1001, 8);
    const int refused = MsSqlCaseToothIndexDAO(std::string("sql")).create(1001, 9);
    ASSERT_NE(refused, -1);
    {
        // The trigger is added over a separate connection, which the block closes before the DAO
        // starts its batch.
        auto connection =
            odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("design.db") + ";");
        connection
            ->prepareStatement(
                "CREATE TRIGGER refuse BEFORE INSERT ON ozt_transformer WHEN NEW.Uf_case_tooth_id = " +
                std::to_string(refused) + " BEGIN SELECT RAISE(ABORT, 'refused'); END")
            ->executeUpdate();
    }
    MsSqlTransformerDAO store("sql");
    TransformerDAO& dao = store;
    const std::vector<TransformerEntry> batch = {{8, placement(2.0)}, {9, placement(3.0)}};
    // A refusal by the database is thrown, whereas a tooth without an index entry makes createAll
    // return false.
    EXPECT_THROW(dao.createAll(1001, batch, "ZPR6 Operation", ""), TransformerDAOSysException);
    EXPECT_EQ(dao.read(1001, 8), Transformer()) << "the first row was rolled back";
    EXPECT_EQ(dao.maxSeq(1001, 8), -1);
}

class TransformerSqlHistory : public DesignStoreTest
{
};

TEST_F(TransformerSqlHistory, StatusFilterAndHistoryReset)
{
    MsSqlCaseToothIndexDAO(std::string("sql")).create(1001, 8);
    MsSqlCaseToothIndexDAO(std::string("sql")).create(1001, 9);
    MsSqlTransformerDAO store("sql");
    TransformerDAO& dao = store;
    // Tooth 8 gets sequence numbers 0 to 3, with shifts equal to those numbers so that a read
    // shows which row it took.
    dao.create(1001, 8, placement(0.0), "", "approved");
    dao.create(1001, 8, placement(1.0), "edit", "approved");
    dao.create(1001, 8, placement(2.0), "", "draft");
    dao.create(1001, 8, placement(3.0), "edit", "draft");
    dao.create(1001, 9, placement(4.0), "edit", "");
    dao.create(1001, 9, placement(5.0), "edit", "");
    const std::string approved = "approved";
    // The filter picks the newest row with that status, number 1, although 2 and 3 are newer. The
    // comparison is case-sensitive, so "Approved" matches nothing.
    EXPECT_EQ(dao.read(1001, 8, &approved).m[3], 1.0);
    const std::string other = "Approved";
    EXPECT_EQ(dao.read(1001, 8, &other), Transformer());
    EXPECT_TRUE(dao.updateStatus(1001, 8, 3, "approved"));
    EXPECT_EQ(dao.read(1001, 8, &approved).m[3], 3.0);

    // The reset covers the whole case. For tooth 8 it removes rows 1 and 3, which carry operation
    // text, and the remaining rows keep their numbers 0 and 2.
    dao.destroyHistory(1001);
    std::vector<TransformerRow> rows;
    dao.readRows(1001, 8, nullptr, rows, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seq, 0);
    EXPECT_EQ(rows[1].seq, 2) << "rows without operation text stay";
    EXPECT_EQ(rows[1].status, "draft");
    EXPECT_EQ(rows[1].version, "12.7.3-1");
    dao.readRows(1001, 9, nullptr, rows, nullptr);
    // Both rows of tooth 9 carry operation text, yet one of them remains, so the reset does not
    // leave the tooth without a transform.
    EXPECT_EQ(rows.size(), 1u);
}

} // namespace KTV::test
