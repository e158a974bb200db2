// The versioned record families addressed by seq and case-tooth id (conus abutments, crown
// offsets), each run over SQL Server on SQLite, the XML case file and the enciphered case file.
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/ArchParametersDAOs.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/design/ConusAbutmentParametersDAOs.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownBottomParametersDAOs.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOs.h"
#include "data/orders/CaseToothIndexDAOFactory.h"

#include "data/access/DAOSysException.h"

#include "data/tests/support/DesignStoreFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace KTV
{
namespace
{

// The factory's object for a pool, reading the newest record by default.
template <class Traits> class Family
{
public:
    using Record = typename Traits::Record;

    // The unique_ptr owns the object that the factory hands out. EXPECT_TRUE only records a
    // failure and goes on, so after a null result the next forwarded call would dereference a null
    // pointer.
    explicit Family(const std::string& pool) : m_dao(Traits::Factory::getDAO(pool))
    {
        EXPECT_TRUE(m_dao) << "no object for pool " << pool;
    }
    Record create(int caseNumber, int tooth, const Record& r) { return m_dao->create(caseNumber, tooth, r); }
    // A null seq asks for the newest record, while a pointer to 0 asks for the oldest one. The
    // pointer is what keeps "no seq given" apart from seq 0.
    Record read(int caseNumber, int tooth, const int* seq = nullptr)
    {
        return m_dao->read(caseNumber, tooth, seq);
    }
    // A literal 0 as third argument lands here and not in the pointer overload, because an exact
    // int match beats the conversion to a null pointer. So read(3003, tooth, 0) means seq 0 and
    // not the newest record.
    Record read(int caseNumber, int tooth, int seq) { return m_dao->read(caseNumber, tooth, seq); }
    bool update(const Record& r) { return m_dao->update(r); }
    bool destroy(const Record& r) { return m_dao->destroy(r); }

private:
    std::unique_ptr<typename Traits::Interface> m_dao;
};

// Gives the typed tests all they need to know about one record family: its types, table, tooth,
// pools, sample values and comparison. A further family needs a struct with the same member names
// and an entry in the Families list.
struct ConusTraits
{
    using Record = ConusAbutmentParameters;
    using Interface = ConusAbutmentParametersDAO;
    using Factory = ConusAbutmentParametersDAOFactory;
    using Exception = ConusAbutmentParametersDAOSysException;
    // Must be the table the DAO really writes to, since the tests put a trigger on it and insert
    // raw records under this name.
    static constexpr const char* table = "ozt_conusabutment_parameters";
    static constexpr int tooth = 9;
    // "sql" has to stay first, because filePools() drops the first entry to get the file-based
    // pools.
    static std::vector<std::string> pools() { return {"sql", "plain", "ciphered"}; }

    // A record that differs from the defaults in every stored value; n varies it.
    static Record sample(int n)
    {
        Record r;
        r.setVersion("12.7.3-1");
        r.setOperation("ZPR6 Operation");
        // Site and operator type are filled in so that the create test can show that they come
        // back empty. With unset values that check would prove nothing.
        r.setSite("WS-" + std::to_string(n));
        r.setOperatorType("tech");
        r.setTopDiameter(4.1 + n);
        r.setCoreHeight(6.3 + n);
        r.setPoiTaperAngle(2.5 + 0.1 * n);
        return r;
    }
    // Compares a sample with what a pool returned. Site and operator type are left out because
    // they are not returned, and seq and case-tooth id because a sample never has them. The sql
    // flag goes on to expectStored together with each number.
    static void expectSame(const Record& expected, const Record& actual, bool sql)
    {
        EXPECT_EQ(actual.getVersion(), expected.getVersion());
        EXPECT_EQ(actual.getOperation(), expected.getOperation());
        test::expectStored(expected.getTopDiameter(), actual.getTopDiameter(), sql);
        test::expectStored(expected.getCoreHeight(), actual.getCoreHeight(), sql);
        test::expectStored(expected.getPoiTaperAngle(), actual.getPoiTaperAngle(), sql);
    }
};

struct CrownOffsetTraits
{
    using Record = CrownOffsetParameters;
    using Interface = CrownOffsetParametersDAO;
    using Factory = CrownOffsetParametersDAOFactory;
    using Exception = CrownOffsetParametersDAOSysException;
    static constexpr const char* table = "ozt_srcrown_parameters";
    static constexpr int tooth = 708;
    static std::vector<std::string> pools() { return {"sql", "plain", "ciphered"}; }

    // Varies most values with n and keeps a few constant. Lists 1 and 2 are never set, so the
    // comparison also covers lists that were left alone.
    static Record sample(int n)
    {
        Record r;
        r.setVersion("12.7.3-1");
        r.setOperation("ZPR6 Operation");
        r.setSite("WS-" + std::to_string(n));
        r.setShoulderFacial(0.9 + n);
        r.setOffsetOcclusal(2.2 + n);
        r.setOffsetLeft(1.1);
        r.setSharpness(0.3 * n);
        r.setLingualAsaAngle(12.5);
        // Stays negative for the n used in these tests, from -4 for n = 0 to -1 for n = 3, so the
        // sign has to survive storage too.
        r.setVerticalAsaAngle(-4.0 + n);
        r.setControlPointsText("1.25 2.5 -3.75 0.1 0.2 0.3", 0);
        // With n = 0 the list is set to an empty text, with any other n to one point, so both
        // forms go through each pool.
        r.setControlPointsText(n ? "9 8 7" : "", 3);
        return r;
    }
    static void expectSame(const Record& expected, const Record& actual, bool sql)
    {
        EXPECT_EQ(actual.getVersion(), expected.getVersion());
        test::expectStored(expected.getShoulderFacial(), actual.getShoulderFacial(), sql);
        test::expectStored(expected.getOffsetOcclusal(), actual.getOffsetOcclusal(), sql);
        test::expectStored(expected.getOffsetLeft(), actual.getOffsetLeft(), sql);
        test::expectStored(expected.getSharpness(), actual.getSharpness(), sql);
        test::expectStored(expected.getVerticalAsaAngle(), actual.getVerticalAsaAngle(), sql);
        // Both sides come from the same getter, so any reformatting done by the setter, such as
        // the rounding to two decimals, applies to the expected text as well.
        for (int list = 0; list < 4; ++list)
            EXPECT_EQ(actual.getControlPointsText(list), expected.getControlPointsText(list))
                << "list " << list;
    }
};

struct ArchTraits
{
    using Record = ArchParameters;
    using Interface = ArchParametersDAO;
    using Factory = ArchParametersDAOFactory;
    using Exception = ArchParametersDAOSysException;
    static constexpr const char* table = "ozt_arch_parameters";
    static constexpr int tooth = 108;
    static std::vector<std::string> pools() { return {"sql", "plain", "ciphered"}; }

    // No version is set here, yet expectSame compares it, so the default version has to come back
    // unchanged.
    static Record sample(int n)
    {
        Record r;
        r.setOperation("fit " + std::to_string(n));
        r.setSite("WS-" + std::to_string(n));
        r.setNumTeeth(10 + n);
        r.setCostPerTooth(0.25 + n);
        // Five coefficients that mix signs and fractions. For n = 0 they are 1, -2.5, 0.125, 3, 0
        // and for n = 1 they are 2, -2.5, 0.125, 3, 4.
        r.setCoefficients({1.0 + n, -2.5, 0.125, 3.0, 4.0 * n});
        r.setTeethFlAngle(3.5 + n);
        r.setTeethHeight(1.1);
        r.setTeethSharpness(40.0 + n);
        return r;
    }
    static void expectSame(const Record& expected, const Record& actual, bool sql)
    {
        EXPECT_EQ(actual.getVersion(), expected.getVersion());
        EXPECT_EQ(actual.getOperation(), expected.getOperation());
        // Only SQL gives back the number of teeth and the cost per tooth; the case files read as
        // 0. For sample(1) that means 11 teeth and a cost of 1.25 from "sql", but 0 and 0 from
        // "plain" and "ciphered".
        EXPECT_EQ(actual.getNumTeeth(), sql ? expected.getNumTeeth() : 0);
        test::expectStored(sql ? expected.getCostPerTooth() : 0.0, actual.getCostPerTooth(), sql);
        // Building std::string on both sides makes this a comparison of characters, whatever text
        // type the getter returns.
        EXPECT_EQ(std::string(actual.getCoefficientsText()), std::string(expected.getCoefficientsText()));
        test::expectStored(expected.getTeethFlAngle(), actual.getTeethFlAngle(), sql);
        test::expectStored(expected.getTeethHeight(), actual.getTeethHeight(), sql);
        test::expectStored(expected.getTeethSharpness(), actual.getTeethSharpness(), sql);
    }
};

struct CrownBottomTraits
{
    using Record = CrownBottomParameters;
    using Interface = CrownBottomParametersDAO;
    using Factory = CrownBottomParametersDAOFactory;
    using Exception = CrownBottomParametersDAOSysException;
    static constexpr const char* table = "ozt_crown_root_parameters";
    static constexpr int tooth = 711;
    // Crown bottoms have no enciphered form.
    static std::vector<std::string> pools() { return {"sql", "plain"}; }

    // This family's sample sets no version, operation or site, and expectSame checks none of them.
    // For n = 0 list 2 is empty and the facial indent is 0; otherwise the list holds two points.
    static Record sample(int n)
    {
        Record r;
        r.setControlPointsText("1.25 2.5 -3.75", 0);
        r.setControlPointsText(n ? "0.5 0.5 0.5 1 2 3" : "", 2);
        r.setBridgeToothBottomIndentFacial(0.1 * n);
        r.setBridgeToothBottomIndentMd(0.4);
        r.setBridgeToothBottomExtentLingual(1.5 + n);
        return r;
    }
    static void expectSame(const Record& expected, const Record& actual, bool sql)
    {
        for (int list = 0; list < 4; ++list)
            EXPECT_EQ(actual.getControlPointsText(list), expected.getControlPointsText(list))
                << "list " << list;
        test::expectStored(expected.getBridgeToothBottomIndentFacial(),
                           actual.getBridgeToothBottomIndentFacial(), sql);
        test::expectStored(expected.getBridgeToothBottomIndentMd(), actual.getBridgeToothBottomIndentMd(),
                           sql);
        test::expectStored(expected.getBridgeToothBottomExtentLingual(),
                           actual.getBridgeToothBottomExtentLingual(), sql);
    }
};

// Runs each typed test against the store set up by the base class. As that class is reached
// through a template, the tests have to write this-> before inherited members and helpers.
template <class Traits> class VersionedFamiliesTest : public test::DesignStoreTest
{
protected:
    using Record = typename Traits::Record;
    static std::vector<std::string> pools() { return Traits::pools(); }
    // Relies on "sql" being the first entry of pools(). Conus abutments give "plain" and
    // "ciphered", crown bottoms give just "plain".
    static std::vector<std::string> filePools()
    {
        std::vector<std::string> files = Traits::pools();
        files.erase(files.begin());
        return files;
    }
    // Builds the path of the file in which a pool keeps a case: case 3005 is 3005.xml for "plain"
    // and 3005.qmf for "ciphered". It has to match the DAO's own naming, or the duplicate test
    // would edit a different document.
    std::string caseFile(const std::string& pool, int caseNumber) const
    {
        return file(std::to_string(caseNumber) + (pool == "plain" ? ".xml" : ".qmf"));
    }
};

using Families = ::testing::Types<ConusTraits, CrownOffsetTraits, ArchTraits, CrownBottomTraits>;
// Instantiates the six typed tests below for each of the four families.
TYPED_TEST_SUITE(VersionedFamiliesTest, Families);

// Seq counts from 0 within one case tooth, and both records share one case-tooth id. The values
// are read through a new object after reopen(), not through the one that wrote them.
TYPED_TEST(VersionedFamiliesTest, CreateAppendsTheNextSeqAndReadsTheNewestOrOneSeq)
{
    for (const std::string& pool : this->pools())
    {
        SCOPED_TRACE(pool);
        const bool sql = pool == "sql";
        Family<TypeParam> dao(pool);
        const auto first = dao.create(3001, TypeParam::tooth, TypeParam::sample(0));
        const auto second = dao.create(3001, TypeParam::tooth, TypeParam::sample(1));
        EXPECT_EQ(first.getSeq(), 0);
        EXPECT_EQ(second.getSeq(), 1);
        EXPECT_NE(first.getCaseToothId(), -1);
        EXPECT_EQ(second.getCaseToothId(), first.getCaseToothId());
        EXPECT_EQ(second.getSite(), ""); // returned records carry no site

        this->reopen();
        Family<TypeParam> again(pool);
        const auto newest = again.read(3001, TypeParam::tooth);
        EXPECT_EQ(newest.getSeq(), 1);
        EXPECT_EQ(newest.getCaseToothId(), first.getCaseToothId());
        EXPECT_EQ(newest.getSite(), "");
        EXPECT_EQ(newest.getOperatorType(), "");
        TypeParam::expectSame(TypeParam::sample(1), newest, sql);
        // A named variable is needed here because the pointer overload takes an address. The next
        // read uses the int overload, so both ways of asking for a seq are covered.
        const int zero = 0;
        TypeParam::expectSame(TypeParam::sample(0), again.read(3001, TypeParam::tooth, &zero), sql);
        EXPECT_EQ(again.read(3001, TypeParam::tooth, 1).getSeq(), 1);
        // A missing seq is no error: the read returns a record whose ids are -1. The same holds
        // for a tooth without records, as the next line shows.
        EXPECT_EQ(again.read(3001, TypeParam::tooth, 5).getCaseToothId(), -1);
        EXPECT_EQ(again.read(3001, TypeParam::tooth + 1).getSeq(), -1);
    }
    this->expectCatalogueTexts();
}

TYPED_TEST(VersionedFamiliesTest, ReadOfAnUnknownToothCreatesNoIndexEntry)
{
    for (const std::string& pool : this->pools())
    {
        SCOPED_TRACE(pool);
        Family<TypeParam> dao(pool);
        dao.create(3002, 3, TypeParam::sample(0));
        EXPECT_EQ(dao.read(3002, 4).getCaseToothId(), -1);
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(pool));
        // ASSERT ends the test here, since the lines below dereference the pointer.
        ASSERT_TRUE(index);
        EXPECT_NE(index->find(3002, 3), -1);
        EXPECT_EQ(index->find(3002, 4), -1);
    }
}

// An update finds its row by seq and case-tooth id, both taken from the stored record. Only seq 1
// changes to sample(2); seq 0 must still hold sample(0).
TYPED_TEST(VersionedFamiliesTest, UpdateRewritesItsRowAndANeverStoredRecordFails)
{
    for (const std::string& pool : this->pools())
    {
        SCOPED_TRACE(pool);
        const bool sql = pool == "sql";
        Family<TypeParam> dao(pool);
        dao.create(3003, TypeParam::tooth, TypeParam::sample(0));
        auto stored = dao.create(3003, TypeParam::tooth, TypeParam::sample(1));
        auto changed = TypeParam::sample(2);
        // A fresh sample has no keys. Without these two assignments the update would fail just as
        // the one with sample(3) does at the end.
        changed.setSeq(stored.getSeq());
        changed.setCaseToothId(stored.getCaseToothId());
        EXPECT_TRUE(dao.update(changed));
        this->reopen();
        Family<TypeParam> again(pool);
        TypeParam::expectSame(TypeParam::sample(2), again.read(3003, TypeParam::tooth), sql);
        TypeParam::expectSame(TypeParam::sample(0), again.read(3003, TypeParam::tooth, 0), sql);
        EXPECT_FALSE(again.update(TypeParam::sample(3)));
    }
}

TYPED_TEST(VersionedFamiliesTest, DestroyRemovesOneSeq)
{
    for (const std::string& pool : this->pools())
    {
        SCOPED_TRACE(pool);
        Family<TypeParam> dao(pool);
        const auto first = dao.create(3004, TypeParam::tooth, TypeParam::sample(0));
        const auto second = dao.create(3004, TypeParam::tooth, TypeParam::sample(1));
        EXPECT_TRUE(dao.destroy(second));
        EXPECT_EQ(dao.read(3004, TypeParam::tooth).getSeq(), 0);
        EXPECT_EQ(dao.read(3004, TypeParam::tooth, 1).getSeq(), -1);
        // Destroying a record that is already gone still reports success.
        EXPECT_TRUE(dao.destroy(second));
        // The next seq follows the newest record that is left. With seq 1 removed only 0 remains,
        // so the new record gets 1 again: numbers at the end are reused.
        EXPECT_EQ(dao.create(3004, TypeParam::tooth, TypeParam::sample(2)).getSeq(), 1);
        EXPECT_EQ(first.getSeq(), 0);
    }
}

// Two records with one seq and one case-tooth id can't come from create(), so the test inserts
// them straight into the XML document. The expected error shows that the DAO reads that same
// document.
TYPED_TEST(VersionedFamiliesTest, TwoFileRecordsOfOneSeqAndCaseToothAreAnError)
{
    for (const std::string& pool : this->filePools())
    {
        SCOPED_TRACE(pool);
        Family<TypeParam> dao(pool);
        const auto stored = dao.create(3005, TypeParam::tooth, TypeParam::sample(0));
        XmlCaseDAO* document =
            XmlCaseDAO::getInstance(pool == "ciphered", this->caseFile(pool, 3005).c_str());
        // A record of another case tooth under the same tooth does not count.
        document->insertRecord(TypeParam::tooth, TypeParam::table,
                               {{"Uf_seq", "0"}, {"Uf_case_tooth_id", "999"}});
        EXPECT_EQ(dao.read(3005, TypeParam::tooth).getSeq(), 0);
        // Now seq and case-tooth id both equal those of the stored record, so the read of the
        // newest seq finds two candidates and must refuse to choose.
        document->insertRecord(
            TypeParam::tooth, TypeParam::table,
            {{"Uf_seq", "0"}, {"Uf_case_tooth_id", std::to_string(stored.getCaseToothId())}});
        try
        {
            dao.read(3005, TypeParam::tooth);
            ADD_FAILURE() << "two records were accepted";
        }
        catch (const typename TypeParam::Exception& e)
        {
            EXPECT_STREQ(e.what(), "XmlCase exception: more than one record found");
        }
    }
}

// A trigger makes the database reject the insert, so the error path runs with a real SQL failure.
// Afterwards there must be no row, and the next create must still get seq 0.
TYPED_TEST(VersionedFamiliesTest, FailedInsertLeavesNoRowAndNamesItsValues)
{
    Family<TypeParam> dao("sql");
    // A second connection to the same database file. The trigger belongs to the file's schema, so
    // it also acts on inserts made through the DAO's connection.
    auto connection =
        odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + this->file("design.db"));
    connection
        ->prepareStatement(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + TypeParam::table +
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END")
        ->executeUpdate();
    try
    {
        dao.create(3006, TypeParam::tooth, TypeParam::sample(0));
        ADD_FAILURE() << "the refused insert was not reported";
    }
    catch (const typename TypeParam::Exception& e)
    {
        const std::string message = e.what();
        // rfind with position 0 can match only at the start, so this checks the prefix of the
        // message.
        EXPECT_EQ(message.rfind("SQLException: ", 0), 0u) << message;
        EXPECT_NE(message.find(std::string("\n+++ Trying to insert the following values to ") +
                               TypeParam::table + " table: (0,"),
                  std::string::npos)
            << message;
    }
    // The trigger has to go before the last create, which would otherwise be refused too.
    connection->prepareStatement("DROP TRIGGER refuse")->executeUpdate();
    EXPECT_EQ(dao.read(3006, TypeParam::tooth).getSeq(), -1);
    EXPECT_EQ(dao.create(3006, TypeParam::tooth, TypeParam::sample(0)).getSeq(), 0);
}

class ArchCostTest : public test::DesignStoreTest
{
};

TEST_F(ArchCostTest, CostThatIsNoNumberOrTooLargeIsStoredAsTheLimit)
{
    MsSqlArchParametersDAO dao("sql");
    struct Case
    {
        double cost;
        double stored;
        bool warned;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    int arch = 107;
    // The limit itself passes unchanged and without a warning; 1e12 lies above it and is replaced,
    // as are NaN and positive infinity. For negative infinity only the create and the absence of a
    // warning are checked.
    for (const Case& c : {Case{nan, 9999999999.0, true}, Case{infinity, 9999999999.0, true},
                          Case{1e12, 9999999999.0, true}, Case{9999999999.0, 9999999999.0, false},
                          Case{-infinity, -infinity, false}, Case{12.5, 12.5, false}})
    {
        SCOPED_TRACE(c.cost);
        ArchParameters record;
        record.setCostPerTooth(c.cost);
        // Created anew for each case and before create(), so that it is in place when the warning
        // is written.
        test::LogCapture log;
        const ArchParameters stored = dao.create(4001, arch, record);
        EXPECT_EQ(stored.getSeq(), 0);
        EXPECT_EQ(log.contains("INF or NAN value for cost per tooth. Using 9999999999 instead."), c.warned);
        if (std::isfinite(c.stored))
        {
            EXPECT_EQ(dao.read(4001, arch, nullptr).getCostPerTooth(), c.stored);
        }
        // Every case gets its own tooth number, 107 to 112, so each create starts at seq 0 and
        // each read finds just its own record.
        ++arch;
    }
}

// The null result is why CrownBottomTraits lists only two pools. The cast then confirms that
// "plain" is served by the XML class; it would also fail on a null pointer.
TEST_F(ArchCostTest, CrownBottomsHaveNoEncipheredBackEnd)
{
    EXPECT_EQ(CrownBottomParametersDAOFactory::getDAO("ciphered"), nullptr);
    std::unique_ptr<CrownBottomParametersDAO> plain(CrownBottomParametersDAOFactory::getDAO("plain"));
    EXPECT_TRUE(dynamic_cast<XmlCrownBottomParametersDAO*>(plain.get()));
}

// Values are rounded, not cut off: 3.456 becomes 3.46 and 2.345 becomes 2.35. A list that was
// never set reads as "0.0", not as an empty text.
TEST(CrownOffsetPoints, ControlPointsAreStoredToTwoDecimals)
{
    CrownOffsetParameters r;
    r.setControlPointsText("1.234 2.345 3.456", 1);
    EXPECT_EQ(r.getControlPointsText(1), "1.23 2.35 3.46");
    EXPECT_EQ(r.getControlPointsText(2), "0.0");
}

} // namespace
} // namespace KTV
