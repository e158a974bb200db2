// The transform parameters back ends: versioned records through SQL Server, XML and qmf files.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/design/TransformParametersDAOs.h"
#include "data/sql/SqlCatalogue.h"

#include <gtest/gtest.h>

namespace KTV::test
{

template <class B> class TransformParametersDAO : public DesignStoreTest
{
protected:
    using DAOType = typename B::Type;
    std::unique_ptr<KTV::TransformParametersDAO> dao() { return std::make_unique<DAOType>(B::pool()); }
};

using TransformBackEnds = ::testing::Types<BackEnd<MsSqlTransformParametersDAO, sqlPool>,
                                           BackEnd<XmlTransformParametersDAO, plainPool>,
                                           BackEnd<QmfTransformParametersDAO, cipheredPool>>;
TYPED_TEST_SUITE(TransformParametersDAO, TransformBackEnds, BackEndNames);

TransformParameters sample(double angle)
{
    TransformParameters record;
    record.setAngleFl(angle);
    record.setAngleMd(0.1);
    record.setCenterFl(-1.0 / 3.0);
    record.setCenterMd(2.5e-7);
    record.setHexRotation(45.0);
    record.setOperation("ZPR6 Operation");
    record.setSite("bench-7");
    record.setOperatorType("designer");
    return record;
}

TYPED_TEST(TransformParametersDAO, CreatesNumberedVersionsAndReadsTheNewestOrOneBySeq)
{
    const TransformParameters first = this->dao()->create(1001, 8, sample(80.0));
    const TransformParameters second = this->dao()->create(1001, 8, sample(70.0));
    ASSERT_NE(first.getCaseToothId(), -1);
    EXPECT_EQ(first.getSeq(), 0);
    EXPECT_EQ(second.getSeq(), 1);
    EXPECT_EQ(second.getCaseToothId(), first.getCaseToothId());
    EXPECT_EQ(first.getSite(), "");

    this->reopen();
    const TransformParameters newest = this->dao()->read(1001, 8);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getAngleFl(), 70.0);
    expectStored(0.1, newest.getAngleMd(), TypeParam::isSql());
    expectStored(-1.0 / 3.0, newest.getCenterFl(), TypeParam::isSql());
    expectStored(2.5e-7, newest.getCenterMd(), TypeParam::isSql());
    EXPECT_EQ(newest.getOperation(), "ZPR6 Operation");
    EXPECT_EQ(newest.getSite(), "") << "copies leave the site out";
    EXPECT_EQ(this->dao()->read(1001, 8, 0).getAngleFl(), 80.0);
    EXPECT_EQ(this->dao()->read(1001, 8, 5).getSeq(), -1);
    this->expectCatalogueTexts();
}

TYPED_TEST(TransformParametersDAO, UpdateRewritesTheStoredVersionAndRefusesOneNeverStored)
{
    TransformParameters stored = this->dao()->create(1001, 208, sample(80.0));
    stored.setAngleFl(12.0);
    EXPECT_TRUE(this->dao()->update(stored));
    this->reopen();
    EXPECT_EQ(this->dao()->read(1001, 208).getAngleFl(), 12.0);
    EXPECT_EQ(this->dao()->read(1001, 208).getSeq(), 0);

    EXPECT_FALSE(this->dao()->update(sample(1.0))) << "case tooth id -1";
    TransformParameters unknownSeq = stored;
    unknownSeq.setSeq(9);
    EXPECT_FALSE(this->dao()->update(unknownSeq));
}

TYPED_TEST(TransformParametersDAO, ReadOfAToothNeverStoredGivesTheDefaultRecord)
{
    this->dao()->create(1001, 8, sample(80.0));
    for (auto [caseNumber, tooth] : {std::pair{1001, 9}, std::pair{1002, 8}})
    {
        const TransformParameters record = this->dao()->read(caseNumber, tooth);
        EXPECT_EQ(record.getSeq(), -1);
        EXPECT_EQ(record.getCaseToothId(), -1);
        EXPECT_EQ(record.getAngleFl(), 90.0);
    }
}

TYPED_TEST(TransformParametersDAO, ReadByOperationFindsOnlySqlRows)
{
    TransformParameters archFit = sample(33.0);
    archFit.setOperation("ArchFit5");
    this->dao()->create(1001, 208, archFit);
    this->dao()->create(1001, 208, sample(44.0));
    const TransformParameters found = this->dao()->read(1001, 208, std::string("ArchFit5"));
    if (TypeParam::isSql())
        EXPECT_EQ(found.getAngleFl(), 33.0);
    else
        EXPECT_EQ(found.getSeq(), -1);
}

} // namespace KTV::test
