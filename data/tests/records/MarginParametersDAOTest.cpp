// The margin parameters back ends: versioned records through SQL Server, XML and qmf files.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/MarginParametersDAOs.h"

#include <gtest/gtest.h>

namespace KTV::test
{

// B joins a data access class to its pool. dao() builds a new object at every call, so one call
// cannot rely on state kept in the object of an earlier one. Because the base depends on B, tests
// reach its members through this->.
template <class B> class MarginParametersDAOTest : public DesignStoreTest
{
protected:
    using DAOType = typename B::Type;
    std::unique_ptr<MarginParametersDAO> dao() { return std::make_unique<DAOType>(B::pool()); }
};

using MarginBackEnds =
    ::testing::Types<BackEnd<MsSqlMarginParametersDAO, sqlPool>, BackEnd<XmlMarginParametersDAO, plainPool>,
                     BackEnd<QmfMarginParametersDAO, cipheredPool>>;
TYPED_TEST_SUITE(MarginParametersDAOTest, MarginBackEnds, BackEndNames);

// The values differ from the defaults, so a field that is not stored fails the comparison after
// reading. The facial height is a parameter because it tells the versions apart, and each papilla
// gets a different field so that a swap of the two is noticed.
MarginParameters sampleMargin(double heightFacial)
{
    MarginParameters record;
    record.setHeightFacial(heightFacial);
    record.setFlatMargin(1);
    record.setWidthFacial(0.45);
    record.getLeftPapilla().setWidth(0.3);
    record.getRightPapilla().setWeightLing(0.7);
    record.setContourFaceBias(-0.25);
    record.setMarginHeight(3.5);
    record.setOperation("ZPR6 Operation");
    record.setSite("bench-7");
    return record;
}

TYPED_TEST(MarginParametersDAOTest, SavesVersionsWithBothPapillaeAndReadsThemBack)
{
    const bool sql = TypeParam::isSql();
    // Versions of one tooth are numbered from 0, and each create adds a version instead of
    // replacing the last.
    EXPECT_EQ(this->dao()->create(1001, 408, sampleMargin(1.5)).getSeq(), 0);
    const MarginParameters second = this->dao()->create(1001, 408, sampleMargin(1.75));
    EXPECT_EQ(second.getSeq(), 1);
    this->reopen();
    const MarginParameters newest = this->dao()->read(1001, 408);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getCaseToothId(), second.getCaseToothId());
    expectStored(1.75, newest.getHeightFacial(), sql);
    expectStored(0.45, newest.getWidthFacial(), sql);
    expectStored(0.3, newest.getLeftPapilla().getWidth(), sql);
    expectStored(0.7, newest.getRightPapilla().getWeightLing(), sql);
    expectStored(-0.25, newest.getContourFaceBias(), sql);
    EXPECT_EQ(newest.getFlatMargin(), 1);
    // 3.5 has an exact binary form in single and double precision, so it can be compared exactly.
    EXPECT_EQ(newest.getMarginHeight(), 3.5);
    // The sample had a site, but no back end stores it.
    EXPECT_EQ(newest.getSite(), "");
    // Without a sequence number read gives the newest version; with one it reaches the older
    // version.
    expectStored(1.5, this->dao()->read(1001, 408, 0).getHeightFacial(), sql);
    if (sql)
        this->expectCatalogueTexts();
}

TYPED_TEST(MarginParametersDAOTest, WidthsBelowTheMinimumReadAsTheMinimum)
{
    MarginParameters narrow = sampleMargin(1.5);
    MarginParameters stored = this->dao()->create(1001, 408, narrow);
    // A width below the minimum can only come from the store itself: rewrite it there.
    if (TypeParam::isSql())
    {
        auto url = std::string("Driver={SQLite3};Database=") + this->file("design.db");
        // There is no WHERE clause, so the statement rewrites every margin row, including the one
        // just created.
        odbc::DriverManager::getConnection(url)
            ->prepareStatement("UPDATE ozt_margin_parameters SET Uf_width_facial = 0.001")
            ->executeUpdate();
    }
    else
    {
        // The case number names the file, and the enciphered pool uses the qmf extension.
        XmlCaseDAO* file = XmlCaseDAO::getInstance(
            TypeParam::pool() == "ciphered",
            this->file(TypeParam::pool() == "ciphered" ? "1001.qmf" : "1001.xml").c_str());
        file->updateRecords(408, "ozt_margin_parameters", {{"Uf_width_facial", "0.001"}}, 0);
    }
    const MarginParameters read = this->dao()->read(1001, 408);
    // The stored 0.001 is raised to the minimum during the read.
    EXPECT_EQ(read.getWidthFacial(), read.getMinMarginWidth());
    EXPECT_EQ(stored.getSeq(), 0);
}

TYPED_TEST(MarginParametersDAOTest, UpdateRewritesAndDestroyRemovesTheVersion)
{
    MarginParameters stored = this->dao()->create(1001, 408, sampleMargin(1.5));
    stored.setHeightLeft(2.75);
    EXPECT_TRUE(this->dao()->update(stored));
    EXPECT_EQ(this->dao()->read(1001, 408).getHeightLeft(), 2.75);
    // This record was never saved and still has its default sequence and case tooth id of -1, so
    // there is nothing to update.
    EXPECT_FALSE(this->dao()->update(sampleMargin(1.0)));
    EXPECT_TRUE(this->dao()->destroy(stored));
    this->reopen();
    // When no version is left, read returns a record with sequence -1 and does not throw.
    EXPECT_EQ(this->dao()->read(1001, 408).getSeq(), -1);
    // Removing a version that no longer exists also counts as success, so a caller may repeat the
    // call.
    EXPECT_TRUE(this->dao()->destroy(stored)) << "already gone";
}

TYPED_TEST(MarginParametersDAOTest, TheFactoryGivesThisBackEndForItsPool)
{
    // The caller owns the object that the factory returns, hence the unique_ptr.
    std::unique_ptr<MarginParametersDAO> dao(MarginParametersDAOFactory::getDAO(TypeParam::pool()));
    EXPECT_NE(dynamic_cast<typename TypeParam::Type*>(dao.get()), nullptr);
}

} // namespace KTV::test
