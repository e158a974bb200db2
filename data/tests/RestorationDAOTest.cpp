// Restoration records (path of insertion) through SQL Server on SQLite, the XML case file and the
// enciphered case file.
#include "data/design/RestorationDAOFactory.h"
#include "data/design/RestorationDAOs.h"

#include "data/access/DAOSysException.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "data/tests/support/DesignStoreFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace KTV
{
namespace
{

// The factory's object for a pool, reading the newest row by default.
class Restorations
{
public:
    // The wrapper owns the factory's object and releases it with itself. A pool without a
    // restoration object is reported here by name, before a test makes its first call.
    explicit Restorations(const std::string& pool) : m_dao(RestorationDAOFactory::getDAO(pool))
    {
        EXPECT_TRUE(m_dao) << "no restoration object for pool " << pool;
    }
    Restoration create(int caseNumber, int tooth, const Restoration& record)
    {
        return m_dao->create(caseNumber, tooth, record);
    }
    // A null seq asks for the row with the highest seq; otherwise it points to the wanted seq. A
    // pointer keeps seq 0, which is a real row, apart from "not given".
    Restoration read(int caseNumber, int tooth, const int* seq = nullptr)
    {
        return m_dao->read(caseNumber, tooth, seq);
    }
    bool update(const Restoration& record) { return m_dao->update(record); }

private:
    std::unique_ptr<RestorationDAO> m_dao;
};

// Builds a record with no case tooth id and no seq set. Tests take both from the record that
// create returns, and need that one for a later update.
Restoration restoration(double x, double y, double z, const std::string& site = "WS-7")
{
    Restoration r;
    r.setVersion("12.7.3-1");
    r.setOperation("ZPR6 Operation");
    r.setSite(site);
    r.setPathOfInsertion(x, y, z);
    return r;
}

class RestorationDAOTest : public test::DesignStoreTest, public ::testing::WithParamInterface<std::string>
{
protected:
    std::string pool() const { return GetParam(); }
    // The SQL back end differs from the two file pools in its log text and in its key on seq, so
    // tests branch on this.
    bool isSql() const { return pool() == "sql"; }
};

// Seq counts from 0 within one case and tooth, while the rows share a single case tooth id. Two
// creates therefore give seq 0 and 1, and a read without a seq must return the one from WS-9.
TEST_P(RestorationDAOTest, EachCreateAppendsTheNextSeq)
{
    Restorations dao(pool());
    const Restoration first = dao.create(104233, 8, restoration(0.1, 0.2, 0.97));
    const Restoration second = dao.create(104233, 8, restoration(0.0, -0.3, 0.95, "WS-9"));
    EXPECT_EQ(first.getSeq(), 0);
    EXPECT_EQ(second.getSeq(), 1);
    EXPECT_NE(first.getCaseToothId(), -1);
    EXPECT_EQ(second.getCaseToothId(), first.getCaseToothId());

    // A second object does the reading after reopen, so the expected values cannot come from the
    // state of the object that wrote them.
    reopen();
    Restorations again(pool());
    const Restoration newest = again.read(104233, 8);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getCaseToothId(), first.getCaseToothId());
    EXPECT_EQ(newest.getSite(), "WS-9");
    EXPECT_EQ(newest.getVersion(), "12.7.3-1");
    EXPECT_EQ(newest.getOperation(), "ZPR6 Operation");
    test::expectStored(-0.3, newest.getPoiY(), isSql());
    test::expectStored(0.95, newest.getPoiZ(), isSql());

    // The seq is passed by address, so asking for the oldest row needs a variable; a literal 0
    // would be a null pointer and ask for the newest row.
    const int zero = 0;
    const Restoration oldest = again.read(104233, 8, &zero);
    EXPECT_EQ(oldest.getSeq(), 0);
    EXPECT_EQ(oldest.getSite(), "WS-7");
    test::expectStored(0.1, oldest.getPoiX(), isSql());
    if (isSql())
        expectCatalogueTexts();
}

// Each record has its 1 on another axis, so a row taken from the wrong case or tooth would show
// 0.0 where 1.0 is expected. Case 2 starts again at seq 0 although tooth 8 already has a row in
// case 1.
TEST_P(RestorationDAOTest, TeethAndCasesKeepTheirOwnRows)
{
    Restorations dao(pool());
    dao.create(1, 8, restoration(1, 0, 0));
    dao.create(1, 9, restoration(0, 1, 0));
    dao.create(2, 8, restoration(0, 0, 1));
    EXPECT_EQ(dao.read(1, 8).getPoiX(), 1.0);
    EXPECT_EQ(dao.read(1, 9).getPoiY(), 1.0);
    EXPECT_EQ(dao.read(2, 8).getPoiZ(), 1.0);
    EXPECT_EQ(dao.read(2, 8).getSeq(), 0);
}

TEST_P(RestorationDAOTest, NothingStoredGivesTheDefaultRecordSilently)
{
    Restorations dao(pool());
    dao.create(5, 3, restoration(0, 0, 1));
    // This read of an unknown case comes before the log capture starts. The check for no errors at
    // the end therefore covers the unknown tooth and the unknown seq, but not this one.
    EXPECT_EQ(dao.read(6, 3).getCaseToothId(), -1);
    test::LogCapture log;
    const int seven = 7;
    for (const Restoration& r : {dao.read(5, 4), dao.read(5, 3, &seven)})
    {
        EXPECT_EQ(r.getCaseToothId(), -1);
        EXPECT_EQ(r.getSeq(), -1);
        EXPECT_EQ(r.getPoiZ(), 0.0);
    }
    EXPECT_EQ(log.text("ERROR"), "");
}

// The update goes to the row named by the record's own case tooth id and seq. The row with seq 0
// must keep its z of 1.0, which shows that the update did not touch the whole tooth.
TEST_P(RestorationDAOTest, UpdateRewritesTheRowOfItsSeq)
{
    Restorations dao(pool());
    dao.create(7, 12, restoration(0, 0, 1));
    Restoration second = dao.create(7, 12, restoration(0, 1, 0));
    second.setPathOfInsertion(0.6, 0.0, 0.8);
    second.setSite("WS-2");
    EXPECT_TRUE(dao.update(second));

    reopen();
    Restorations again(pool());
    const Restoration newest = again.read(7, 12);
    EXPECT_EQ(newest.getSeq(), 1);
    EXPECT_EQ(newest.getSite(), "WS-2");
    test::expectStored(0.6, newest.getPoiX(), isSql());
    const int zero = 0;
    EXPECT_EQ(again.read(7, 12, &zero).getPoiZ(), 1.0);
}

TEST_P(RestorationDAOTest, UpdateOfAMissingRowFailsSoTheCallerCreates)
{
    Restorations dao(pool());
    Restoration stored = dao.create(7, 12, restoration(0, 0, 1));
    // The case tooth id stays valid and just the seq has no row, since seq 0 is the one stored.
    // The update must return false and must not add a row in its place.
    stored.setSeq(4);
    test::LogCapture log;
    EXPECT_FALSE(dao.update(stored));
    EXPECT_TRUE(log.contains(isSql() ? "failed to update restoration parameters for case tooth id: " +
                                           std::to_string(stored.getCaseToothId())
                                     : "Not all parameters updated for: ozt_restoration " +
                                           std::to_string(stored.getCaseToothId())));
    // This record never went through create, so it carries no identity that a stored row could
    // match.
    Restoration unknown = restoration(0, 0, 1);
    EXPECT_FALSE(dao.update(unknown));
}

TEST_P(RestorationDAOTest, FirstCreateOfANewCaseStartsItsFile)
{
    Restorations dao(pool());
    EXPECT_EQ(dao.create(555, 30, restoration(0, 0, 1)).getSeq(), 0);
    if (!isSql())
    {
        // The plain pool names a case file by its number with .xml, the enciphered one with .qmf.
        // No file is prepared here, so create itself must start it.
        EXPECT_TRUE(std::filesystem::exists(file(pool() == "plain" ? "555.xml" : "555.qmf")));
    }
}

// With two records at the highest seq there is no single newest one, and read answers with the
// default record, seq -1, instead of picking either.
TEST_P(RestorationDAOTest, TwoRecordsSharingTheHighestSeqGiveTheDefaultRecord)
{
    if (isSql())
        GTEST_SKIP() << "the table's key keeps seq unique";
    Restorations dao(pool());
    const Restoration first = dao.create(9, 5, restoration(0, 0, 1));
    // The second record goes in through the case document directly, because create would number it
    // 1. The first argument selects the enciphered form and has to agree with the file extension.
    XmlCaseDAO* document =
        XmlCaseDAO::getInstance(pool() == "ciphered", file(pool() == "plain" ? "9.xml" : "9.qmf").c_str());
    ASSERT_TRUE(document->LoadFile());
    document->insertRecord(5, "ozt_restoration",
                           {{"Uf_seq", "0"}, {"Uf_case_tooth_id", std::to_string(first.getCaseToothId())}});
    EXPECT_EQ(dao.read(9, 5).getSeq(), -1);
}

// The pool string doubles as the suffix of the test name, so a new pool name may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, RestorationDAOTest, ::testing::Values("sql", "plain", "ciphered"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class RestorationVersionTest : public test::DesignStoreTest
{
};

// The version condition is fixed by the first statement of a process, so this runs in a process of
// its own: rows of another version stay invisible to reads, yet a new row never reuses their seq.
TEST_F(RestorationVersionTest, NewRowNumbersPassRowsOfOtherVersions)
{
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The block runs in a child process and must end in exit, as returning from it counts as a
    // failure. Seq 0 is created under 12.7.3-1 and seq 1 is inserted under 9.9. The read still
    // gives seq 0, but the next create must give 2, because 1 is taken. Each check is folded into
    // ok, which decides both the exit code and the word "fine" expected on stderr.
    EXPECT_EXIT(
        {
            test::TempFolder::write(file("defaults.txt"), "*dbselect*version: 12.7.3-1\n");
            setEnv("QUORVANE_PUBLIC", folder());
            Session::reset();
            bool ok = Config::getString("dbselect", "version") == "12.7.3-1";
            MsSqlRestorationDAO dao("sql");
            const int first = dao.create(8001, 4, restoration(0, 0, 1)).getCaseToothId();
            auto db = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
            db->prepareStatement(
                  "INSERT INTO ozt_restoration (Uf_case_tooth_id, Uf_seq, Uf_version, Uf_poi_x) "
                  "VALUES (" +
                  std::to_string(first) + ", 1, '9.9', 5.0)")
                ->executeUpdate();
            ok = ok && dao.read(8001, 4, nullptr).getSeq() == 0; // the other version is not seen
            const Restoration stored = dao.create(8001, 4, restoration(0, 1, 0));
            ok = ok && stored.getSeq() == 2;
            ok = ok && dao.read(8001, 4, nullptr).getPoiY() == 1.0;
            std::fprintf(stderr, "%s: new seq %d\n", ok ? "fine" : "wrong", stored.getSeq());
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "fine");
}

// A step of exactly 1e-6 still counts as no change, and the stored values then stay as they were:
// x remains 0.0, not 5e-7. One axis beyond the limit is enough, as z at 2e-6 shows.
TEST(Restoration, PathOfInsertionChangesOnlyBeyondOneMicron)
{
    Restoration r;
    r.setModified(false);
    r.setPathOfInsertion(5e-7, -5e-7, 1e-6);
    EXPECT_FALSE(r.isModified());
    EXPECT_EQ(r.getPoiX(), 0.0);
    r.setPathOfInsertion(0.0, 0.0, 2e-6);
    EXPECT_TRUE(r.isModified());
    EXPECT_EQ(r.getPoiZ(), 2e-6);
}

TEST(Restoration, CopyKeepsEveryFieldAndTheModifiedFlag)
{
    Restoration r = restoration(0.1, 0.2, 0.3);
    r.setCaseToothId(17);
    r.setSeq(2);
    // Setting the path of insertion raises the modified flag, so it is cleared after the setters.
    // The copy must take over that false and not start out as modified.
    r.setModified(false);
    const Restoration copy(r);
    EXPECT_FALSE(copy.isModified());
    EXPECT_EQ(copy.getCaseToothId(), 17);
    EXPECT_EQ(copy.getSeq(), 2);
    EXPECT_EQ(copy.getSite(), "WS-7");
    EXPECT_EQ(copy.getPoiY(), 0.2);
}

} // namespace
} // namespace KTV
