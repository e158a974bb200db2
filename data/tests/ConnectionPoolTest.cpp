/*
 * Checks how a pool of ODBC connections lends, takes back and limits its connections, mostly
 * against SQLite files in a temp folder so that real connections can be opened. Each test that
 * needs a pool builds its own from a label, a connection URL and a maximum, so no pool state
 * passes from one test to the next. Connections are compared by address: the same pointer coming
 * back means reuse, a different one a new connection. Refusals and failures show as a null result
 * plus ERROR text in a LogCapture, which has to exist before the call that logs.
 */
#include "data/access/ConnectionPool.h"

#include "TempFolder.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using KTV::ConnectionPool;
using KTV::test::LogCapture;
using KTV::test::TempFolder;

namespace
{
// The database file lies inside the folder, so the tests declare the folder before the pool:
// locals are destroyed in reverse order, and the pool goes first.
std::string sqliteUrl(const TempFolder& folder)
{
    return "DRIVER={SQLite3};Database=" + folder.file("pool.db");
}
} // namespace

TEST(ConnectionPool, MaximumTwoRefusesTheThirdUntilOneComesBack)
{
    TempFolder folder("max2");
    ConnectionPool pool("test", sqliteUrl(folder), 2);
    odbc::Connection* a = pool.getConnection();
    odbc::Connection* b = pool.getConnection();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    {
        LogCapture log;
        EXPECT_EQ(pool.getConnection(), nullptr);
        EXPECT_EQ(log.text("ERROR"), "Problem creating connection for test\nConnection is NULL\n");
    }
    pool.releaseConnection(b);
    // The pool was at its maximum, so this call can succeed only because b came back. The count
    // goes from 2 to 1 and back to 2.
    EXPECT_EQ(pool.getConnection(), b);
    EXPECT_EQ(pool.getConnectionsInUse(), 2);
}

TEST(ConnectionPool, NegativeMaximumOpensNothing)
{
    TempFolder folder("negative");
    // A negative maximum refuses even the first request, unlike 0, which sets no limit.
    ConnectionPool pool("test", sqliteUrl(folder), -1);
    LogCapture log;
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains("Problem creating connection for test", "ERROR"));
    EXPECT_TRUE(log.contains("Connection is NULL", "ERROR"));
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
}

TEST(ConnectionPool, ZeroMaximumOpensWhenNoneIsFree)
{
    TempFolder folder("unlimited");
    ConnectionPool pool("test", sqliteUrl(folder), 0);
    std::vector<odbc::Connection*> lent;
    for (int i = 0; i < 5; ++i)
        lent.push_back(pool.getConnection());
    for (odbc::Connection* c : lent)
        ASSERT_NE(c, nullptr);
    // std::unique drops only equal neighbours, so the pointers are sorted first; an unmoved end
    // means five different addresses.
    std::sort(lent.begin(), lent.end());
    EXPECT_EQ(std::unique(lent.begin(), lent.end()), lent.end()) << "every call opened its own";
    EXPECT_EQ(pool.getConnectionsInUse(), 5);
}

TEST(ConnectionPool, GivenBackConnectionsAreLentFirstInFirstOut)
{
    TempFolder folder("fifo");
    ConnectionPool pool("test", sqliteUrl(folder), 0);
    odbc::Connection* a = pool.getConnection();
    odbc::Connection* b = pool.getConnection();
    // The order of return decides: a went back first and must be lent first. A stack would hand
    // out b and fail both checks.
    pool.releaseConnection(a);
    pool.releaseConnection(b);
    EXPECT_EQ(pool.getConnection(), a);
    EXPECT_EQ(pool.getConnection(), b);
}

TEST(ConnectionPool, StaysUsableAfterClose)
{
    TempFolder folder("close");
    ConnectionPool pool("test", sqliteUrl(folder), 0);
    odbc::Connection* a = pool.getConnection();
    odbc::Connection* b = pool.getConnection();
    pool.releaseConnection(a);
    pool.close();
    EXPECT_EQ(pool.getFreeConnectionCount(), 0);
    EXPECT_EQ(pool.getConnectionsInUse(), 1) << "lent connections are not touched";
    // A connection lent before close() can still be given back. The next request reuses it, and
    // the one after finds nothing free and opens a new one.
    pool.releaseConnection(b);
    EXPECT_EQ(pool.getConnection(), b);
    odbc::Connection* fresh = pool.getConnection();
    ASSERT_NE(fresh, nullptr);
    auto rows = fresh->prepareStatement("SELECT 1 AS one")->executeQuery();
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt("ONE"), 1);
}

TEST(ConnectionPool, UnknownDriverLogsAndGivesNull)
{
    // The maximum of 0 rules out a refusal by the limit, so the null can come only from the failed
    // opening.
    ConnectionPool pool("design", "DRIVER={No Such Driver};SERVER=db.example.com;DATABASE=design;UID=u", 0);
    LogCapture log;
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains(
        "Can't create a new connection for design\nServer: db.example.com\nDatabase: design", "ERROR"))
        << log.text();
    EXPECT_TRUE(log.contains("Problem creating connection for design", "ERROR"));
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
}

TEST(ConnectionPool, UrlFieldsAreTakenFromTheUrl)
{
    ConnectionPool pool("p", "DRIVER={SQL Server};SERVER=host;DATABASE=db;UID=me", 0);
    EXPECT_EQ(pool.getServer(), "host");
    EXPECT_EQ(pool.getDatabase(), "db");
    EXPECT_EQ(pool.getUser(), "me");
    EXPECT_EQ(pool.getPassword(), "") << "a URL without PWD leaves the password empty";
}

TEST(ConnectionPool, PasswordsAreMaskedForTheLog)
{
    // Each pair holds a URL and its expected log form. A semicolon inside braces does not end a
    // password, an empty PWD stays empty, and the text pwd= inside the value of UID is not taken
    // for a key.
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVER={SQL Server};UID=sa;PWD=hunter2;DATABASE=d",
         "DRIVER={SQL Server};UID=sa;PWD=********;DATABASE=d"},
        {"DRIVER={x};PWD=hunter2", "DRIVER={x};PWD=********"},
        {"Driver={x};Pwd={a;b}c;Uid=u", "Driver={x};Pwd=********c;Uid=u"},
        {"DRIVER={x};password=hunter2;PWD=;", "DRIVER={x};password=********;PWD=;"},
        {"DRIVER={x};UID=pwd=;SERVER=s", "DRIVER={x};UID=pwd=;SERVER=s"},
    };
    for (auto [url, masked] : cases)
        EXPECT_EQ(ConnectionPool::maskPassword(url), masked) << url;
}

TEST(ConnectionPool, ThreadsNeverShareAConnection)
{
    TempFolder folder("threads");
    ConnectionPool pool("test", sqliteUrl(folder), 3);
    std::mutex mutex;
    std::set<odbc::Connection*> lent;
    std::atomic<int> shared{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                {
                    odbc::Connection* c = pool.getConnection();
                    // Null means that all three connections are lent at the moment. The round is
                    // used up without a retry, so a thread may borrow fewer than 200 times.
                    if (!c)
                    {
                        ++refused;
                        continue;
                    }
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        // insert reports false when the pointer is already in the set, that is,
                        // while another thread still holds the same connection.
                        if (!lent.insert(c).second)
                            ++shared;
                    }
                    std::this_thread::yield();
                    {
                        // The pointer must leave the set before the connection goes back. In the
                        // other order another thread could borrow it and insert it first, and
                        // would be counted as sharing.
                        std::lock_guard<std::mutex> lock(mutex);
                        lent.erase(c);
                    }
                    pool.releaseConnection(c);
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared.load(), 0);
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
    EXPECT_LE(pool.getFreeConnectionCount(), 3) << "never more than the maximum opened";
}
