// The version condition of the SQL Server reads: the setting "dbselect" / "version" in force at
// the first use decides, for the life of the process, which rows reads and new sequence numbers
// see. Each case runs in a fresh process of its own.
#include "data/tests/support/DesignStoreFixtures.h"

#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/TransformParametersDAOs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace KTV::test
{

// Each case passes its body to EXPECT_EXIT: the child configures the version, works on the store
// and reports only through its exit code.
class DesignVersionCondition : public DesignStoreTest
{
protected:
    // The threadsafe style runs the test program again for each child instead of only forking it,
    // so a version condition already fixed in the parent process is not inherited.
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Settings of a fresh process with the version configured (empty: none).
    void configureVersion(const std::string& version)
    {
        // The file and the environment variable must be in place before the session is reset, and
        // all of this before the first read, since the condition is decided only once.
        std::filesystem::create_directories(m_folder.path() / "public");
        TempFolder::write(file("public/defaults.txt"),
                          version.empty() ? "" : "*dbselect*version:" + version + "\n");
        setEnv("QUORVANE_PUBLIC", file("public"));
        Session::reset();
    }
    // Changes the version of the rows with this sequence number over a connection of its own, so
    // the data access object under test takes no part in it.
    void relabel(int seq, const std::string& version)
    {
        odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"))
            ->prepareStatement("UPDATE ozt_abutment_parameters SET Uf_version = '" + version +
                               "' WHERE Uf_seq = " + std::to_string(seq))
            ->executeUpdate();
    }
};

// A failed EXPECT in the child would not reach the parent, so a failed check becomes exit code 1,
// which ExitedWithCode(0) rejects, with the condition on the error stream.
#define KTV_CHECK_IN_CHILD(condition)                                                                        \
    if (!(condition))                                                                                        \
    {                                                                                                        \
        std::cerr << "failed: " #condition << std::endl;                                                     \
        std::exit(1);                                                                                        \
    }

TEST_F(DesignVersionCondition, RowsOfAnotherVersionAreInvisibleToReadsAndNumbering)
{
    // Relabelling row 1 as 13.0 leaves only row 0 visible, so the read gives 0 and the next create
    // takes 1 again, although a row with that number exists.
    EXPECT_EXIT(
        {
            configureVersion("12.7.3-1");
            MsSqlAbutmentParametersDAO dao("sql");
            AbutmentParameters record;
            record.setVersion("12.7.3-1");
            dao.create(1001, 8, record);
            record.setPoiDraft(5.0);
            dao.create(1001, 8, record);
            relabel(1, "13.0");
            KTV_CHECK_IN_CHILD(dao.read(1001, 8).getSeq() == 0);
            KTV_CHECK_IN_CHILD(dao.create(1001, 8, record).getSeq() == 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DesignVersionCondition, WithoutAVersionEveryRowCounts)
{
    // The same relabelling has no effect without a configured version: row 1 is still read and the
    // next create takes 2.
    EXPECT_EXIT(
        {
            configureVersion("");
            MsSqlAbutmentParametersDAO dao("sql");
            AbutmentParameters record;
            dao.create(1001, 8, record);
            dao.create(1001, 8, record);
            relabel(1, "13.0");
            KTV_CHECK_IN_CHILD(dao.read(1001, 8).getSeq() == 1);
            KTV_CHECK_IN_CHILD(dao.create(1001, 8, record).getSeq() == 2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DesignVersionCondition, AVersionThatCannotBePutIntoAStatementIsRefused)
{
    EXPECT_EXIT(
        {
            configureVersion("12' OR '1'='1");
            try
            {
                // Construction and read share the try block, so the refusal may come from either;
                // finishing both without an exception ends in exit code 1.
                MsSqlTransformParametersDAO dao("sql");
                dao.read(1001, 8);
            }
            catch (const std::invalid_argument&)
            {
                std::exit(0);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace KTV::test
