// Pool round trips against the PostgreSQL server of the test command.
#include "data/access/ConnectionPool.h"

#include "data/tests/support/LogCapture.h"
#include "data/tests/support/Postgres.h"

#include "odbc/SQLException.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace
{
// A loopback port that takes connections (the system completes them) and never answers.
class SilentListener
{
public:
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 8) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback listener");
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(); }
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    // Waits until a client has connected, then hangs up on it.
    void hangUpOnNextClient()
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (::poll(&waiting, 1, -1) == 1)
            ::close(::accept(m_socket, nullptr, nullptr));
    }
    void waitForClient()
    {
        pollfd waiting{m_socket, POLLIN, 0};
        ::poll(&waiting, 1, -1);
    }
    std::string url() const
    {
        return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(m_port) +
               ";Database=postgres;Uid=postgres";
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A PostgreSQL server of the test's own, which the test may stop (SIGSTOP) without touching the
// shared one.
class OwnServer
{
public:
    OwnServer()
    {
        char pattern[] = "/tmp/ktv-own-pg-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("no folder for the server");
        m_folder = pattern;
        SilentListener free; // a free port, given back before the server takes it
        const std::string port = free.url().substr(free.url().find("Port=") + 5, 5);
        m_port = std::stoi(port);
        free.close();
        const std::string bin = postgresBin();
        run("chown postgres " + m_folder + " && runuser -u postgres -- " + bin + "/initdb -D " + m_folder +
            "/data -A trust -U postgres >/dev/null 2>&1");
        run("runuser -u postgres -- " + bin + "/pg_ctl -D " + m_folder + "/data -o \"-p " +
            std::to_string(m_port) + " -k " + m_folder + " -c listen_addresses=127.0.0.1\" -l " + m_folder +
            "/log -w start >/dev/null");
        std::ifstream pidFile(m_folder + "/data/postmaster.pid");
        pidFile >> m_postmaster;
    }
    ~OwnServer()
    {
        if (m_postmaster > 0)
            ::kill(m_postmaster, SIGCONT);
        std::system(("runuser -u postgres -- " + postgresBin() + "/pg_ctl -D " + m_folder +
                     "/data -m immediate stop >/dev/null 2>&1; rm -rf " + m_folder)
                        .c_str());
    }
    void freeze() const { ::kill(m_postmaster, SIGSTOP); }
    std::string url() const
    {
        return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(m_port) +
               ";Database=postgres;Uid=postgres";
    }

private:
    static std::string postgresBin()
    {
        std::string newest;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql"))
            if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path().string() > newest)
                newest = entry.path().string();
        return newest + "/bin";
    }
    static void run(const std::string& command)
    {
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("failed: " + command);
    }

    std::string m_folder;
    int m_port = 0;
    pid_t m_postmaster = 0;
};
} // namespace

TEST(ConnectionPool, SilentServerEndsTheOpeningAtTheLoginTimeoutNamingThePool)
{
    SilentListener listener;
    ConnectionPool pool("design.silent", listener.url(), 0);
    pool.setTimeouts(2, 2);
    LogCapture log;
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains("Can't create a new connection for design.silent", "ERROR")) << log.text();
    EXPECT_TRUE(log.contains("timeout expired", "ERROR")) << log.text();
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
}

TEST(ConnectionPool, OpeningAConnectionHoldsUpNoOtherThread)
{
    SilentListener listener;
    ConnectionPool pool("design.slow", listener.url(), 0);
    pool.setTimeouts(120, 60);
    std::promise<odbc::Connection*> opened;
    std::thread opener([&] { opened.set_value(pool.getConnection()); });
    listener.waitForClient();
    // The opening waits for the server; the pool still answers every other call.
    pool.releaseConnection(reinterpret_cast<odbc::Connection*>(&listener));
    EXPECT_EQ(pool.getConnectionsInUse(), 1) << "the slot being opened counts";
    EXPECT_EQ(pool.getFreeConnectionCount(), 0);
    pool.close();
    listener.hangUpOnNextClient();
    opener.join();
    EXPECT_EQ(opened.get_future().get(), nullptr);
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
}

TEST(ConnectionPool, StoppedServerEndsTheOpeningAtTheLoginTimeoutNamingThePool)
{
    OwnServer server;
    ConnectionPool pool("business.frozen", server.url(), 0);
    pool.setTimeouts(2, 2);
    odbc::Connection* before = pool.getConnection();
    ASSERT_NE(before, nullptr) << "the server answers before it is stopped";
    server.freeze();
    odbc::Connection* second = nullptr;
    LogCapture log;
    second = pool.getConnection();
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(log.contains("Can't create a new connection for business.frozen", "ERROR")) << log.text();
    EXPECT_TRUE(log.contains("timeout expired", "ERROR")) << log.text();
    pool.releaseConnection(before);
}

TEST(ConnectionPool, StatementsEndAtTheQueryTimeout)
{
    KTV_REQUIRE_POSTGRES();
    ConnectionPool pool("production", KTV::test::postgresConnectionString(), 0);
    pool.setTimeouts(15, 1);
    odbc::Connection* connection = pool.getConnection();
    ASSERT_NE(connection, nullptr);
    try
    {
        connection->prepareStatement("SELECT pg_sleep(30)")->executeQuery();
        FAIL() << "the statement ran to its end";
    }
    catch (const odbc::SQLException& e)
    {
        EXPECT_NE(std::string(e.what()).find("cancel"), std::string::npos) << e.what();
    }
    pool.releaseConnection(connection);
}

TEST(ConnectionPool, StatementOnAServerThatStopsAnsweringEndsAsALostLink)
{
    OwnServer server;
    ConnectionPool pool("business.frozen", server.url(), 0);
    pool.setTimeouts(2, 1);
    odbc::Connection* connection = pool.getConnection();
    ASSERT_NE(connection, nullptr);
    auto rows = connection->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    ASSERT_TRUE(rows->next());
    const pid_t backend = rows->getInt("pid");
    rows.reset();
    ::kill(backend, SIGSTOP);
    try
    {
        connection->prepareStatement("SELECT 1")->executeQuery();
        ADD_FAILURE() << "the stopped server answered";
    }
    catch (const odbc::SQLException& e)
    {
        EXPECT_TRUE(e.isConnectionFailure()) << e.what();
        EXPECT_NE(std::string(e.what()).find("did not answer within 6 seconds"), std::string::npos)
            << e.what();
    }
    ::kill(backend, SIGCONT);
    EXPECT_TRUE(connection->isBroken());
    pool.releaseConnection(connection);
    EXPECT_EQ(pool.getFreeConnectionCount(), 0) << "the lost connection is not lent again";
}
