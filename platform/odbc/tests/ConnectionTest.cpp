// Round trips through the layer against the PostgreSQL server of the test command.
#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

using odbc::DriverManager;
using odbc::SQLException;

namespace
{
// Reads the server's connection string from the environment. getenv gives a null pointer for an
// unset variable, which std::string must not be built from, so unset becomes "" and counts the
// same as set but empty.
std::string pgConnectionString()
{
    const char* value = std::getenv("KTV_TEST_PG_ODBC");
    return value ? value : "";
}

// Only the exact text "true" counts: with CI=1 the tests that need the server are skipped, not
// failed.
bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}
} // namespace

// Has to stay a macro: FAIL and GTEST_SKIP return from the function they stand in, so in a helper
// function they would leave only the helper and the test body would run on without a server. On CI
// a missing setting fails the test, so a lost server configuration does not pass as a row of
// skips. The do/while makes the whole a single statement ended by a semicolon.
#define REQUIRE_POSTGRES()                                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        if (pgConnectionString().empty())                                                                    \
        {                                                                                                    \
            if (onCi())                                                                                      \
                FAIL() << "KTV_TEST_PG_ODBC is not set";                                                     \
            GTEST_SKIP() << "KTV_TEST_PG_ODBC is not set";                                                   \
        }                                                                                                    \
    } while (false)

TEST(Connection, PostgresReportsItsProductName)
{
    REQUIRE_POSTGRES();
    auto connection = DriverManager::getConnection(pgConnectionString());
    EXPECT_EQ(connection->getMetaData()->getDatabaseProductName(), "PostgreSQL");
    EXPECT_FALSE(connection->isBroken());
}

// The PostgreSQL driver writes no log of its own into the temporary folders (Debian's driver settings
// turn its communication log on, a psqlodbc_<program>_<user><pid>.log in /tmp per process).
TEST(Connection, TheDriverLeavesNoLogInTheTemporaryFolders)
{
    REQUIRE_POSTGRES();
    // Connection, statement and result are temporaries that last until the semicolon, so the
    // driver has connected, run a statement and been let go before the folders are searched.
    DriverManager::getConnection(pgConnectionString())->prepareStatement("SELECT 1")->executeQuery();
    // The process id ties the search to this run; logs that other processes left in the same
    // folders do not count.
    const std::string ending = std::to_string(::getpid()) + ".log";
    // Canonical paths in a set: when the temporary folder is /tmp itself, or a link to it, the set
    // holds one entry and a log is reported once.
    const std::set<std::filesystem::path> folders = {
        std::filesystem::canonical("/tmp"),
        std::filesystem::canonical(std::filesystem::temp_directory_path())};
    for (const std::filesystem::path& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            const bool driverLog = name.rfind("psqlodbc_", 0) == 0 || name.rfind("mylog_", 0) == 0;
            // Where the ending would have to start. For process 4321 the ending "4321.log" has 8
            // characters, so in a name of 22 it starts at 14. The min keeps the unsigned
            // subtraction from wrapping for names shorter than the ending; those give 0 and fail
            // the comparison.
            const std::size_t at = name.size() - std::min(name.size(), ending.size());
            // The character before the ending must not be a digit, or process 321 would claim the
            // log of process 4321. Position 0 is tested first because it has no character before
            // it, and the cast is there because isdigit is undefined for negative char values.
            if (driverLog && name.compare(at, std::string::npos, ending) == 0 &&
                (at == 0 || !std::isdigit(static_cast<unsigned char>(name[at - 1]))))
                ADD_FAILURE() << entry.path();
        }
}

TEST(Connection, EveryBoundTypeRoundTrips)
{
    REQUIRE_POSTGRES();
    auto connection = DriverManager::getConnection(pgConnectionString());
    connection
        ->prepareStatement("CREATE TEMPORARY TABLE bound (n integer, d double precision, t text, "
                           "b boolean, s timestamp, y bytea)")
        ->executeUpdate();
    auto insert = connection->prepareStatement("INSERT INTO bound VALUES (?, ?, ?, ?, ?, ?)");
    // The fraction is in nanoseconds, here .123456 s. PostgreSQL keeps microseconds, so the last
    // three digits must be zero for the stamp to come back equal.
    odbc::Timestamp stamp{2023, 11, 30, 23, 59, 58, 123456000};
    insert->setInt(1, -17);
    insert->setDouble(2, 1.0 / 3.0);
    insert->setString(3, "O'Brien \"quoted\" ünïcødé ✓");
    insert->setBoolean(4, true);
    insert->setTimestamp(5, stamp);
    // A zero byte, a quote, a backslash and a byte that is never valid in UTF-8: the value
    // survives only if it travels with its length and as binary, not as text.
    insert->setBytes(6, odbc::Bytes{0, 39, 92, 255});
    EXPECT_EQ(insert->executeUpdate(), 1);
    // Binds all six again on the same statement, replacing the values of the first row. The calls
    // after the loop then replace four of these nulls with ones of the column's own type, so only
    // 3 (Text) and 4 (Boolean) keep what the loop gave them.
    for (int i = 1; i <= 6; ++i)
        insert->setNull(i, i == 4 ? odbc::SqlType::Boolean : odbc::SqlType::Text);
    insert->setNull(1, odbc::SqlType::Integer);
    insert->setNull(2, odbc::SqlType::Double);
    insert->setNull(5, odbc::SqlType::Timestamp);
    insert->setNull(6, odbc::SqlType::Binary);
    EXPECT_EQ(insert->executeUpdate(), 1);

    // The quoted alias keeps its mixed case, where PostgreSQL would fold a bare one to lower case,
    // so reading "UF_n" below shows that the lookup ignores case. NULLS LAST fixes the order: the
    // row with -17 first, the row of nulls second.
    auto rows =
        connection->prepareStatement("SELECT n AS \"Uf_N\", d, t, b, s, y FROM bound ORDER BY n NULLS LAST")
            ->executeQuery();
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt("UF_n"), -17);
    EXPECT_DOUBLE_EQ(rows->getDouble("D"), 1.0 / 3.0);
    EXPECT_EQ(rows->getString("t"), "O'Brien \"quoted\" ünïcødé ✓");
    EXPECT_TRUE(rows->getBoolean("b"));
    EXPECT_EQ(rows->getTimestamp("s"), stamp);
    EXPECT_EQ(rows->getBytes("y"), (odbc::Bytes{0, 39, 92, 255}));
    ASSERT_TRUE(rows->next());
    for (int column = 1; column <= 6; ++column)
    {
        // wasNull speaks of the latest read, so each column has to be read before it is asked; the
        // text itself does not matter here.
        rows->getString(column);
        EXPECT_TRUE(rows->wasNull()) << column;
    }
    EXPECT_FALSE(rows->next());
}

TEST(Connection, RowsAffectedCountsChangedRows)
{
    REQUIRE_POSTGRES();
    auto connection = DriverManager::getConnection(pgConnectionString());
    // A temporary table belongs to its session: it needs no clean-up and cannot collide with
    // another run on the same server.
    connection->prepareStatement("CREATE TEMPORARY TABLE counted (n integer)")->executeUpdate();
    connection->prepareStatement("INSERT INTO counted SELECT generate_series(1, 10)")->executeUpdate();
    auto update = connection->prepareStatement("UPDATE counted SET n = n + 100 WHERE n > ?");
    // Of 1 to 10, the rows 8, 9 and 10 are above 7, hence 3; they become 108 to 110.
    update->setInt(1, 7);
    EXPECT_EQ(update->executeUpdate(), 3);
    // The same prepared statement runs again with a new value. No row is above 1000, and matching
    // nothing is a count of 0, not an error.
    update->setInt(1, 1000);
    EXPECT_EQ(update->executeUpdate(), 0);
}

TEST(Connection, DriverErrorCarriesStateAndText)
{
    REQUIRE_POSTGRES();
    auto connection = DriverManager::getConnection(pgConnectionString());
    try
    {
        connection->prepareStatement("SELECT * FROM no_such_table_here")->executeQuery();
        // FAIL records the failure and returns from the test, so a query that wrongly succeeds
        // does not end up in the handler below.
        FAIL() << "no error";
    }
    catch (const SQLException& e)
    {
        EXPECT_NE(std::string(e.what()).find("no_such_table_here"), std::string::npos) << e.what();
        // A missing table is a fault of the statement, not of the link: neither the exception nor
        // the connection may report a lost connection, or a usable session would be given up.
        EXPECT_FALSE(e.isConnectionFailure());
    }
    EXPECT_FALSE(connection->isBroken());
}

TEST(Connection, RefusedLoginRaises)
{
    REQUIRE_POSTGRES();
    std::string url = pgConnectionString();
    size_t uid = url.find("Uid=");
    ASSERT_NE(uid, std::string::npos);
    // Puts a prefix before the configured user and leaves the rest alone: "Uid=bob;" becomes
    // "Uid=nobody_here_bob;". The 4 skips "Uid=" itself. The search is case-sensitive, so a string
    // spelled "UID=" stops at the assertion above.
    url = url.substr(0, uid) + "Uid=nobody_here_" + url.substr(uid + 4);
    // The server is there and takes its own user: the refusal below is the server's answer to
    // the unknown user, not a failure to reach it.
    ASSERT_NO_THROW(DriverManager::getConnection(pgConnectionString()));
    try
    {
        DriverManager::getConnection(url);
        FAIL() << "no error";
    }
    catch (const SQLException& e)
    {
        EXPECT_NE(std::string(e.what()).find("nobody_here_"), std::string::npos) << e.what();
    }
}

TEST(Connection, KilledSessionMarksConnectionBroken)
{
    REQUIRE_POSTGRES();
    auto victim = DriverManager::getConnection(pgConnectionString());
    auto pidRows = victim->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    ASSERT_TRUE(pidRows->next());
    int pid = pidRows->getInt("pid");
    // Lets go of the result while its session is still alive, so the victim has no open result
    // when it is killed.
    pidRows.reset();

    // The kill comes from a second session with the same login; PostgreSQL lets a role terminate
    // its own sessions without further rights.
    auto killer = DriverManager::getConnection(pgConnectionString());
    auto kill = killer->prepareStatement("SELECT pg_terminate_backend(?)");
    kill->setInt(1, pid);
    kill->executeQuery();

    // The victim has to be used once after the kill before isBroken is asked: the test expects the
    // mark after a failed statement, not at the moment the server ends the session.
    EXPECT_THROW(victim->prepareStatement("SELECT 1")->executeQuery(), SQLException);
    EXPECT_TRUE(victim->isBroken());
    EXPECT_FALSE(killer->isBroken());
}

// Connections opened on several threads at once each answer, and leave the process's character
// locale as it was: the driver, left to find its client encoding in the locale, set LC_CTYPE from the
// environment at every connect and read the name after the call while another connect freed it.
TEST(Connection, ConnectionsOpenedAtOnceLeaveTheLocaleAsItWas)
{
    REQUIRE_POSTGRES();
    // Set before any thread starts, since setenv must not run while other threads read the
    // environment. The variable changes nothing by itself; it takes effect only if someone calls
    // setlocale with an empty name, and the comparison at the end would show that.
    ASSERT_EQ(::setenv("LC_CTYPE", "C.UTF-8", 1), 0);
    // Copied into a string because a later setlocale call may overwrite or free the text behind
    // the returned pointer.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::promise<void> go;
    // A starting gate: each thread holds its own copy of the shared future and waits on it, so the
    // eight connects begin as close together as possible.
    std::shared_future<void> started = go.get_future().share();
    std::vector<std::future<std::string>> openings;
    // launch::async forces a thread for each opening; deferred tasks would run one after another
    // inside get and never overlap.
    for (int i = 0; i < 8; ++i)
        openings.push_back(
            std::async(std::launch::async,
                       [started]
                       {
                           started.wait();
                           auto connection = DriverManager::getConnection(pgConnectionString());
                           auto rows = connection->prepareStatement("SELECT 'ünï' AS t")->executeQuery();
                           return rows->next() ? rows->getString("t") : std::string();
                       }));
    // Has to come before the first get, or the threads would wait for the gate and this thread for
    // them.
    go.set_value();
    // get also rethrows what a thread threw, so a failed connect fails the test here. A missing
    // row arrives as an empty string and fails the comparison.
    for (auto& opening : openings)
        EXPECT_EQ(opening.get(), "ünï");
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
    ::unsetenv("LC_CTYPE");
}
