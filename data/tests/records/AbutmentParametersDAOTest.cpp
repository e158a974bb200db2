// The abutment parameters back ends: versioned records through SQL Server, XML and qmf files,
// and the legacy read of rows of older releases.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/access/DAOSysException.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/AbutmentParametersDAOs.h"

#include <gtest/gtest.h>

namespace KTV::test
{

// B names the back end under test: its DAO type, its pool and whether it is SQL. Each typed test
// runs once for SQL Server, plain XML and qmf files, so expectations that differ between them have
// to ask isSql().
template <class B> class AbutmentParametersDAOTest : public DesignStoreTest
{
protected:
    using DAOType = typename B::Type;
    // Every call builds a new DAO, so no step can lean on state kept in the object of an earlier
    // one.
    std::unique_ptr<AbutmentParametersDAO> dao() { return std::make_unique<DAOType>(B::pool()); }

    // Sets columns of every stored row of the tooth directly in the store (states the back ends
    // cannot write themselves: older rows).
    void rewriteStored(int tooth, const std::map<std::string, std::string>& values)
    {
        if (B::isSql())
        {
            auto c =
                odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + this->file("design.db"));
            for (const auto& [name, value] : values)
                c->prepareStatement("UPDATE ozt_abutment_parameters SET " + name + " = '" + value + "'")
                    ->executeUpdate();
            return;
        }
        const bool ciphered = B::pool() == "ciphered";
        XmlCaseDAO* file =
            XmlCaseDAO::getInstance(ciphered, this->file(ciphered ? "1001.qmf" : "1001.xml").c_str());
        // The records are found by tooth, then each is looked up again by its id, because
        // setParameters() works on the element in the file and not on an XmlRecord.
        for (const XmlRecord& record : file->getRecords(tooth, "ozt_abutment_parameters"))
            for (auto* element : file->findRecordsByUuid(nullptr, record.getId()))
                file->setParameters(element, values, true);
        // Saved at once, as the caller reopens the store before it reads.
        ASSERT_TRUE(file->SaveFile());
    }
};

using AbutmentBackEnds = ::testing::Types<BackEnd<MsSqlAbutmentParametersDAO, sqlPool>,
                                          BackEnd<XmlAbutmentParametersDAO, plainPool>,
                                          BackEnd<QmfAbutmentParametersDAO, cipheredPool>>;
TYPED_TEST_SUITE(AbutmentParametersDAOTest, AbutmentBackEnds, BackEndNames);

AbutmentParameters sampleAbutment(double draft)
{
    AbutmentParameters record;
    record.setPoiDraft(draft);
    record.setImplantId(12);
    record.setEpsFacialRadius(0.8);
    record.setHealingHeightBore(3.25);
    record.setHeightLeft(2.0);
    record.setSmoothAbutment(true);
    record.setVersion("12.7.3-1");
    record.setOperation("ZPR6 Operation");
    record.setSite("bench-7");
    return record;
}

// Each create adds a version and leaves the older one: the first gets seq 0, the second 1. A read
// without a seq gives the highest, a third argument picks a version, and a tooth without records
// gives seq -1, not an exception.
TYPED_TEST(AbutmentParametersDAOTest, StoresNumberedVersionsAndReadsThemBack)
{
    EXPECT_EQ(this->dao()->create(1001, 8, sampleAbutment(3.0)).getSeq(), 0);
    const AbutmentParameters second = this->dao()->create(1001, 8, sampleAbutment(4.5));
    EXPECT_EQ(second.getSeq(), 1);
    this->reopen();
    const AbutmentParameters newest = this->dao()->read(1001, 8);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getCaseToothId(), second.getCaseToothId());
    EXPECT_EQ(newest.getPoiDraft(), 4.5);
    EXPECT_EQ(newest.getImplantId(), 12);
    // The values 3.25, 2.0 and 4.5 are exact in binary and can be compared directly. 0.8 is not,
    // so it goes through expectStored(), which is told whether the back end is SQL.
    expectStored(0.8, newest.getEpsFacialRadius(), TypeParam::isSql());
    EXPECT_EQ(newest.getHealingHeightBore(), 3.25);
    EXPECT_EQ(newest.getHeightLeft(), 2.0);
    EXPECT_TRUE(newest.getSmoothAbutment());
    EXPECT_EQ(newest.getVersion(), "12.7.3-1");
    EXPECT_EQ(newest.getSite(), "");
    EXPECT_EQ(this->dao()->read(1001, 8, 0).getPoiDraft(), 3.0);
    EXPECT_EQ(this->dao()->read(1001, 9).getSeq(), -1);
    if (TypeParam::isSql())
        this->expectCatalogueTexts();
}

TYPED_TEST(AbutmentParametersDAOTest, GingivalBevelReadsAsAFlagAndZeroHeightsOnlyChangeInSql)
{
    AbutmentParameters record = sampleAbutment(3.0);
    record.setGingivalBevel(5);
    // All four heights are 0 together. SQL then gives 1.0 back and the files 0.0, so the test does
    // not tell what SQL does when only some of them are 0.
    record.setHeightFacial(0.0);
    record.setHeightLingual(0.0);
    record.setHeightLeft(0.0);
    record.setHeightRight(0.0);
    this->dao()->create(1001, 8, record);
    this->reopen();
    const AbutmentParameters read = this->dao()->read(1001, 8);
    EXPECT_EQ(read.getGingivalBevel(), 1);
    const double expected = TypeParam::isSql() ? 1.0 : 0.0;
    EXPECT_EQ(read.getHeightFacial(), expected);
    EXPECT_EQ(read.getHeightRight(), expected);
}

TYPED_TEST(AbutmentParametersDAOTest, UpdateRewritesAndDestroyRemovesTheVersion)
{
    AbutmentParameters stored = this->dao()->create(1001, 8, sampleAbutment(3.0));
    // The change is made on the record that create() returned, since it carries the seq and
    // case-tooth id of the stored version. A fresh sample was given neither, and its update
    // reports false.
    stored.setCuspAngle(7.5);
    EXPECT_TRUE(this->dao()->update(stored));
    EXPECT_EQ(this->dao()->read(1001, 8).getCuspAngle(), 7.5);
    EXPECT_FALSE(this->dao()->update(sampleAbutment(1.0))) << "never stored";
    EXPECT_TRUE(this->dao()->destroy(stored));
    this->reopen();
    EXPECT_EQ(this->dao()->read(1001, 8).getSeq(), -1);
}

TYPED_TEST(AbutmentParametersDAOTest, LegacyReadSpreadsOlderValuesIntoMarginAndTransform)
{
    AbutmentParameters record = sampleAbutment(3.0);
    record.setVersion("5.2.1");
    this->dao()->create(1001, 8, record);
    this->rewriteStored(8, {{"Uf_fl_angle", "80"},
                            {"Uf_md_angle", "85"},
                            {"Uf_hex_rotation", "30"},
                            {"Uf_width_md", "6.5"},
                            {"Uf_flat_margin", "1"},
                            {"Uf_height_facial", "1.25"},
                            {"Uf_pap_infl_face_left", "2"},
                            {"Uf_pap_infl_face_right", "4"},
                            {"Uf_pap_infl_ling_left", "6"},
                            {"Uf_pap_infl_ling_right", "8"},
                            {"Uf_pap_pow_face_left", "3"},
                            {"Uf_margin_type", "3"}});
    this->reopen();
    // Both are filled by the read, which takes their values from columns of the abutment row
    // itself: the angles and hex rotation go to the transform, the widths and the facial height to
    // the margin.
    MarginParameters margin;
    TransformParameters transform;
    const AbutmentParameters read = this->dao()->read(1001, 8, margin, transform);
    EXPECT_EQ(read.getVersion(), "5.2.1");
    EXPECT_EQ(transform.getAngleFl(), 80.0);
    EXPECT_EQ(transform.getAngleMd(), 85.0);
    EXPECT_EQ(transform.getHexRotation(), 30.0);
    EXPECT_EQ(margin.getWidthMd(), 6.5);
    EXPECT_EQ(margin.getFlatMargin(), 1);
    EXPECT_EQ(margin.getHeightFacial(), 1.25);
    // The expected widths equal a quarter of the left and right sums: (2 + 4) / 4 = 1.5 for the
    // face and (6 + 8) / 4 = 3.5 for the lingual side. The weight further down is half of the
    // stored 3.
    EXPECT_EQ(margin.getWidthFacial(), 1.5);
    EXPECT_EQ(margin.getWidthLingual(), 3.5);
    EXPECT_EQ(margin.getLeftPapilla().getWidth(), 2.0);
    EXPECT_EQ(margin.getRightPapilla().getWidth(), 2.0);
    EXPECT_EQ(margin.getLeftPapilla().getWeightFace(), 1.5);
}

TYPED_TEST(AbutmentParametersDAOTest, TheFactoryGivesThisBackEndForItsPool)
{
    std::unique_ptr<AbutmentParametersDAO> dao(AbutmentParametersDAOFactory::getDAO(TypeParam::pool()));
    EXPECT_NE(dynamic_cast<typename TypeParam::Type*>(dao.get()), nullptr);
}

class AbutmentParametersCaseFile : public DesignStoreTest
{
};

TEST_F(AbutmentParametersCaseFile, OlderRecordsKeepDefaultHeightsAndUseTheFileSpellingOfTheRadius)
{
    XmlAbutmentParametersDAO dao("plain");
    const AbutmentParameters stored = dao.create(1001, 8, sampleAbutment(3.0));
    // The DAO works on this same open file: the changes below are not saved, yet dao.read() sees
    // them.
    XmlCaseDAO* file = XmlCaseDAO::getInstance(false, this->file("1001.xml").c_str());
    const XmlRecord written = file->getRecords(8, "ozt_abutment_parameters").front();
    // Stored files carry the radius under this spelling of the key. Changing it in the code would
    // leave the radius of existing cases unread.
    EXPECT_TRUE(written.getParameters().count("Uf_eps_facial_radisu"));
    EXPECT_FALSE(written.getParameters().count("Uf_eps_facial_radius"));
    // An older record: no healing or abutment heights, no emergence heights.
    file->deleteRecords(8, "ozt_abutment_parameters", 0);
    file->insertRecord(8, "ozt_abutment_parameters",
                       {{"Uf_seq", "0"},
                        {"Uf_case_tooth_id", std::to_string(stored.getCaseToothId())},
                        {"Uf_eps_facial_radius", "0.7"},
                        {"Uf_height_facial", ""},
                        {"Uf_emerg_height_face", ""}});
    const AbutmentParameters read = dao.read(1001, 8);
    const AbutmentParameters defaults;
    // Absent and empty values follow different rules. The radius reads as 0.0 without its key,
    // while the healing bore height and the lingual emergence height fall back to their defaults.
    // An empty facial height gives the default, but an empty facial emergence height gives 0.0.
    EXPECT_EQ(read.getEpsFacialRadius(), 0.0) << "only the file spelling is read";
    EXPECT_EQ(read.getHealingHeightBore(), defaults.getHealingHeightBore());
    EXPECT_EQ(read.getHeightFacial(), defaults.getHeightFacial());
    EXPECT_EQ(read.getEmergHeightFace(), 0.0) << "present but empty";
    EXPECT_EQ(read.getEmergHeightLing(), defaults.getEmergHeightLing());
}

TEST_F(AbutmentParametersCaseFile, TwoRecordsOfTheCaseToothWithTheHighestSeqMakeTheReadThrow)
{
    XmlAbutmentParametersDAO dao("plain");
    const AbutmentParameters stored = dao.create(1001, 8, sampleAbutment(3.0));
    XmlCaseDAO* file = XmlCaseDAO::getInstance(false, this->file("1001.xml").c_str());
    // Seq 0 is already taken by the record just created, so neither of the two is the newest. The
    // plain read does not choose between them, and the legacy read keeps the same rule.
    file->insertRecord(8, "ozt_abutment_parameters",
                       {{"Uf_seq", "0"}, {"Uf_case_tooth_id", std::to_string(stored.getCaseToothId())}});
    EXPECT_THROW(dao.read(1001, 8), AbutmentParametersDAOSysException);
    MarginParameters margin;
    TransformParameters transform;
    EXPECT_THROW(dao.read(1001, 8, margin, transform), AbutmentParametersDAOSysException);
}

} // namespace KTV::test
