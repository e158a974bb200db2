// Pool round trips against the PostgreSQL server of the test command.
#include "data/access/ConnectionPool.h"

#include "LogCapture.h"
#include "Postgres.h"

#include "odbc/SQLException.h"

#include <gtest/gtest.h>

using KTV::ConnectionPool;
using KTV::test::LogCapture;

TEST(ConnectionPool, PostgresConnectionIsReusedAfterRelease)
{
    KTV_REQUIRE_POSTGRES();
    ConnectionPool pool("production", KTV::test::postgresConnectionString(), 0);
    odbc::Connection* first = pool.getConnection();
    ASSERT_NE(first, nullptr);
    auto statement = first->prepareStatement("SELECT ? + 1 AS next");
    statement->setInt(1, 41);
    auto rows = statement->executeQuery();
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt("NEXT"), 42);
    rows.reset();
    statement.reset();
    pool.releaseConnection(first);
    EXPECT_EQ(pool.getConnection(), first);
}

TEST(ConnectionPool, PasswordNeverReachesTheLog)
{
    KTV_REQUIRE_POSTGRES();
    LogCapture log;
    ConnectionPool pool("production", KTV::test::postgresConnectionString() + ";PWD=hunter2-secret", 0);
    odbc::Connection* connection = pool.getConnection();
    ASSERT_NE(connection, nullptr) << log.text();
    pool.releaseConnection(connection);
    EXPECT_FALSE(log.contains("hunter2-secret")) << log.text();
    EXPECT_TRUE(log.contains("PWD=********", "DEBUG")) << log.text();
    EXPECT_TRUE(log.contains("Created a new connection in pool: production", "DEBUG"));
}

TEST(ConnectionPool, RefusedLoginGivesNull)
{
    KTV_REQUIRE_POSTGRES();
    std::string url = KTV::test::postgresConnectionString();
    size_t uid = url.find("Uid=");
    ASSERT_NE(uid, std::string::npos);
    url = url.substr(0, uid) + "Uid=nobody_at_all" +
          url.substr(url.find(';', uid) == std::string::npos ? url.size() : url.find(';', uid));
    ConnectionPool pool("production", url, 0);
    LogCapture log;
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains("Can't create a new connection for production", "ERROR")) << log.text();
    EXPECT_TRUE(log.contains("nobody_at_all", "ERROR")) << "the driver's text is logged";
}

TEST(ConnectionPool, BrokenConnectionIsDiscardedNotLentAgain)
{
    KTV_REQUIRE_POSTGRES();
    ConnectionPool pool("production", KTV::test::postgresConnectionString(), 0);
    odbc::Connection* victim = pool.getConnection();
    ASSERT_NE(victim, nullptr);
    auto pidRows = victim->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    ASSERT_TRUE(pidRows->next());
    int pid = pidRows->getInt("pid");
    pidRows.reset();

    odbc::Connection* killer = pool.getConnection();
    auto kill = killer->prepareStatement("SELECT pg_terminate_backend(?)");
    kill->setInt(1, pid);
    kill->executeQuery();
    kill.reset();
    pool.releaseConnection(killer);

    EXPECT_THROW(victim->prepareStatement("SELECT 1")->executeQuery(), odbc::SQLException);
    pool.releaseConnection(victim);
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
    EXPECT_EQ(pool.getFreeConnectionCount(), 1) << "only the healthy connection is kept";

    odbc::Connection* next = pool.getConnection();
    EXPECT_EQ(next, killer);
    odbc::Connection* another = pool.getConnection();
    ASSERT_NE(another, nullptr);
    auto rows = another->prepareStatement("SELECT 1 AS one")->executeQuery();
    EXPECT_TRUE(rows->next());
}
