// The crown parameters back ends: versioned records with coefficient texts and surface maps
// through SQL Server (map side tables), XML and qmf files (Base64 parameters).
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/access/DAOSysException.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/CrownParametersDAOs.h"

#include <gtest/gtest.h>

namespace KTV::test
{

// Runs the same tests against three back ends, each a DAO class paired with the pool it is opened
// on. The base class depends on nothing in B, but what a back end does differently is asked of
// TypeParam::isSql() inside the tests.
template <class B> class CrownParametersDAOTest : public DesignStoreTest
{
protected:
    using DAOType = typename B::Type;
    // Each call builds a new DAO, so a test that saves and then reads does not go through the same
    // object twice.
    std::unique_ptr<CrownParametersDAO> dao() { return std::make_unique<DAOType>(B::pool()); }
    // Rows of a table of the SQL store.
    int rowCount(const std::string& table)
    {
        // Opens its own connection to the database file and counts there, so the result doesn't
        // depend on the DAO being tested.
        auto c = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + this->file("design.db"));
        auto rows = c->prepareStatement("SELECT COUNT(*) FROM " + table)->executeQuery();
        rows->next();
        return rows->getInt(1);
    }
};

using CrownBackEnds =
    ::testing::Types<BackEnd<MsSqlCrownParametersDAO, sqlPool>, BackEnd<XmlCrownParametersDAO, plainPool>,
                     BackEnd<QmfCrownParametersDAO, cipheredPool>>;
TYPED_TEST_SUITE(CrownParametersDAOTest, CrownBackEnds, BackEndNames);

// Builds a record whose values show what storing does to them: 0.1234 has one decimal too many,
// -1/3 is no multiple of 1/2048, and the warp list has five numbers of which four come back. With
// the default texture value two samples have identical maps even if their cusp angles differ,
// which the map sharing tests rely on.
CrownParameters sampleCrown(double cuspAngle, double textureValue = 0.25)
{
    CrownParameters record;
    record.setCuspAngle(cuspAngle);
    record.setCejWidthFl(0.55);
    record.setContactIndexLeft(3);
    record.setPcaCoef({0.1234, 2.0});
    record.setAcmCoef({-1.5});
    record.setModelMode(7);
    record.setAcmWarpPoints({1, 2, 3, 4, 5});
    record.setAcmWarpIndexedPoints({12, 0.125, 0.5, 0.75, 1.0});
    record.setTextureMap({textureValue, -1.0 / 3.0, 0.0});
    record.setBumpScale(0.5);
    record.setBumpMap({Point3(0.25, -0.5, 0.1)});
    record.setOperation("ZPR6 Operation");
    record.setSite("bench-7");
    return record;
}

TYPED_TEST(CrownParametersDAOTest, StoresVersionsWithTheirTextsAndMapsInTheirStoredPrecision)
{
    EXPECT_EQ(this->dao()->create(1001, 208, sampleCrown(10.0)).getSeq(), 0);
    const CrownParameters second = this->dao()->create(1001, 208, sampleCrown(20.0, 0.5));
    EXPECT_EQ(second.getSeq(), 1);
    // The sample was given a site, but create returns the record without it.
    EXPECT_EQ(second.getSite(), "");
    // Reopening before the read makes the checks below look at what was stored, not at what is
    // still held in memory.
    this->reopen();
    const CrownParameters newest = this->dao()->read(1001, 208);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getCuspAngle(), 20.0);
    // 0.55 has no exact binary form, so it is compared through a helper that is told whether the
    // back end is SQL. Values such as 20.0 can be compared directly.
    expectStored(0.55, newest.getCejWidthFl(), TypeParam::isSql());
    EXPECT_EQ(newest.getContactIndexLeft(), 3);
    // Coefficients keep three decimals, warps two, the texture steps of 1/2048, the bump map
    // steps of scale/127 truncated toward zero.
    EXPECT_EQ(newest.getPcaCoef(), (std::vector<double>{0.123, 2.0}));
    EXPECT_EQ(newest.getAcmCoef(), (std::vector<double>{-1.5}));
    EXPECT_EQ(newest.getModelMode(), 7);
    // The fifth number given is not returned.
    EXPECT_EQ(newest.getAcmWarpPoints(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(newest.getAcmWarpIndexedPoints(), (std::vector<double>{12, 0.12, 0.5, 0.75, 1.0}))
        << "printf rounds the exact half to even";
    // -1/3 of 2048 is -682.67, which is stored as the nearest step, -683.
    EXPECT_EQ(newest.getTextureMap(), (std::vector<double>{0.5, -683.0 / 2048, 0.0}));
    ASSERT_EQ(newest.getBumpMap().size(), 1u);
    // With a scale of 0.5, the value 0.25 is 63.5 steps and becomes 63; 0.1 is 25.4 steps and
    // becomes 25. The lowest value, -0.5, is exactly -127 steps and loses nothing.
    EXPECT_EQ(newest.getBumpMap()[0][0], 63 * 0.5 / 127);
    EXPECT_EQ(newest.getBumpMap()[0][1], -127 * 0.5 / 127);
    EXPECT_EQ(newest.getBumpMap()[0][2], 25 * 0.5 / 127);
    EXPECT_EQ(this->dao()->read(1001, 208, 0).getCuspAngle(), 10.0) << "a stored version loads that version";
    if (TypeParam::isSql())
        this->expectCatalogueTexts();
}

TYPED_TEST(CrownParametersDAOTest, ARecordWithoutMapsReadsBackWithoutMaps)
{
    CrownParameters plain = sampleCrown(10.0);
    plain.setTextureMap({});
    plain.setBumpMap({});
    this->dao()->create(1001, 208, plain);
    this->reopen();
    const CrownParameters read = this->dao()->read(1001, 208);
    EXPECT_TRUE(read.getTextureMap().empty());
    EXPECT_TRUE(read.getBumpMap().empty());
    EXPECT_EQ(read.getSeq(), 0);
}

// Goes through both directions: maps added to a record saved without any, then emptied again. The
// sequence number stays 0, so update changes the stored version instead of adding one.
TYPED_TEST(CrownParametersDAOTest, UpdateStoresMapsAddedOrEmptiedAfterTheFirstSave)
{
    CrownParameters record = sampleCrown(10.0);
    record.setTextureMap({});
    record.setBumpMap({});
    CrownParameters stored = this->dao()->create(1001, 208, record);
    stored.setTextureMap({0.75});
    stored.setBumpScale(1.0);
    stored.setBumpMap({Point3(1.0, 0.0, -1.0)});
    ASSERT_TRUE(this->dao()->update(stored));
    this->reopen();
    CrownParameters read = this->dao()->read(1001, 208);
    EXPECT_EQ(read.getTextureMap(), (std::vector<double>{0.75}));
    EXPECT_EQ(read.getBumpMap().size(), 1u);

    read.setTextureMap({});
    read.setBumpMap({});
    ASSERT_TRUE(this->dao()->update(read));
    this->reopen();
    read = this->dao()->read(1001, 208);
    EXPECT_TRUE(read.getTextureMap().empty());
    EXPECT_TRUE(read.getBumpMap().empty());
    EXPECT_EQ(read.getSeq(), 0);
}

TYPED_TEST(CrownParametersDAOTest, UpdateOfAnUnknownVersionFailsAndDestroyRemovesIt)
{
    CrownParameters stored = this->dao()->create(1001, 208, sampleCrown(10.0));
    CrownParameters unknown = stored;
    unknown.setSeq(4);
    // The texture differs from the stored one, so a map row written before the update fails would
    // raise the count below from 1 to 2.
    unknown.setTextureMap({0.125});
    EXPECT_FALSE(this->dao()->update(unknown));
    EXPECT_FALSE(this->dao()->update(sampleCrown(1.0))) << "never stored";
    if (TypeParam::isSql())
    {
        EXPECT_EQ(this->rowCount("ozt_texture_maps"), 1) << "the failed update leaves no map row";
    }
    EXPECT_TRUE(this->dao()->destroy(stored));
    // Reading after the last version is gone doesn't throw; it gives a record with sequence number
    // -1.
    EXPECT_EQ(this->dao()->read(1001, 208).getSeq(), -1);
    if (TypeParam::isSql())
    {
        EXPECT_EQ(this->rowCount("ozt_texture_maps"), 0);
        EXPECT_EQ(this->rowCount("ozt_bump_maps"), 0);
    }
}

// The matching record is the older of two, so SQL must select by operation to return sequence
// number 0. The XML and qmf back ends give -1, meaning nothing was found.
TYPED_TEST(CrownParametersDAOTest, ReadByOperationFindsOnlySqlRows)
{
    CrownParameters archFit = sampleCrown(30.0);
    archFit.setOperation("ArchFit5");
    this->dao()->create(1001, 208, archFit);
    this->dao()->create(1001, 208, sampleCrown(40.0));
    const CrownParameters found = this->dao()->read(1001, 208, std::string("ArchFit5"));
    EXPECT_EQ(found.getSeq(), TypeParam::isSql() ? 0 : -1);
}

TYPED_TEST(CrownParametersDAOTest, TheFactoryGivesThisBackEndForItsPool)
{
    std::unique_ptr<CrownParametersDAO> dao(CrownParametersDAOFactory::getDAO(TypeParam::pool()));
    // The factory returns the base type, so the cast is what tells which back end was made. The
    // unique_ptr owns the returned object.
    EXPECT_NE(dynamic_cast<typename TypeParam::Type*>(dao.get()), nullptr);
}

class CrownParametersSqlMaps : public DesignStoreTest
{
protected:
    int rows(const std::string& table)
    {
        auto c = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
        auto r = c->prepareStatement("SELECT COUNT(*) FROM " + table)->executeQuery();
        r->next();
        return r->getInt(1);
    }
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and before
        // the DAO is made.
        DesignStoreTest::SetUp();
        store = std::make_unique<MsSqlCrownParametersDAO>("sql");
    }
    std::unique_ptr<MsSqlCrownParametersDAO> store;
};

// The cusp angles differ and the maps don't, so two crown rows end up sharing one row in each map
// table.
TEST_F(CrownParametersSqlMaps, IdenticalMapsOfOneToothAreStoredOnce)
{
    store->create(1001, 208, sampleCrown(10.0));
    store->create(1001, 208, sampleCrown(20.0));
    EXPECT_EQ(rows("ozt_texture_maps"), 1);
    EXPECT_EQ(rows("ozt_bump_maps"), 1);
    store->create(1001, 209, sampleCrown(20.0));
    EXPECT_EQ(rows("ozt_texture_maps"), 2) << "maps are shared within a case tooth only";
}

TEST_F(CrownParametersSqlMaps, AMapOwnedByOneRowIsRewrittenInPlaceAndASharedOneIsNot)
{
    CrownParameters first = store->create(1001, 208, sampleCrown(10.0));
    first.setTextureMap({0.375});
    ASSERT_TRUE(store->update(first));
    EXPECT_EQ(rows("ozt_texture_maps"), 1) << "owned alone: rewritten";

    // Saving the changed first record again makes row 1 share its 0.375 map. Rewriting that map
    // for row 1 would change version 0 as well, which is why a new row is needed here.
    CrownParameters second = store->create(1001, 208, first);
    second.setTextureMap({0.625});
    ASSERT_TRUE(store->update(second));
    EXPECT_EQ(rows("ozt_texture_maps"), 2) << "shared with row 0: a new row";
    EXPECT_EQ(store->read(1001, 208, 0).getTextureMap(), (std::vector<double>{0.375}));
    EXPECT_EQ(store->read(1001, 208, 1).getTextureMap(), (std::vector<double>{0.625}));
}

class CrownParametersCaseFile : public DesignStoreTest
{
};

TEST_F(CrownParametersCaseFile, TwoRecordsWithTheHighestSeqMakeTheReadThrow)
{
    XmlCrownParametersDAO dao("plain");
    CrownParameters stored = dao.create(1001, 208, sampleCrown(10.0));
    // The local variable has the same name as the fixture's file() and is already in scope in its
    // own initializer, so the call needs this->.
    XmlCaseDAO* file = XmlCaseDAO::getInstance(false, this->file("1001.xml").c_str());
    // Adds a second record with sequence number 0 for the same tooth directly to the case file,
    // past the DAO, so that the highest number is no longer unique.
    file->insertRecord(208, "ozt_crown_parameters",
                       {{"Uf_seq", "0"}, {"Uf_case_tooth_id", std::to_string(stored.getCaseToothId())}});
    try
    {
        dao.read(1001, 208);
        // Reached only if read returns normally. FAIL leaves the test by returning, not by
        // throwing, so the handler below doesn't catch it.
        FAIL() << "no exception";
    }
    catch (const CrownParametersDAOSysException& e)
    {
        EXPECT_STREQ(e.what(), "XmlCase exception: more than one record found");
    }
    EXPECT_EQ(dao.read(1001, 209).getSeq(), -1) << "other teeth are not considered";
}

TEST_F(CrownParametersCaseFile, AGivenSeqEqualToTheHighestIsRefused)
{
    XmlCrownParametersDAO dao("plain");
    dao.create(1001, 208, sampleCrown(10.0));
    // The first record took sequence number 0. Asking for 0 again is refused with a record
    // numbered -1, not with an exception.
    EXPECT_EQ(dao.create(1001, 208, sampleCrown(20.0), 0).getSeq(), -1);
    // A number above the highest is taken as given, even if it leaves a gap from 0 to 5, and the
    // record then reads back as the newest.
    EXPECT_EQ(dao.create(1001, 208, sampleCrown(20.0), 5).getSeq(), 5);
    EXPECT_EQ(dao.read(1001, 208).getCuspAngle(), 20.0);
}

} // namespace KTV::test
