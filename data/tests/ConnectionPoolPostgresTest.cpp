// Pool round trips against the PostgreSQL server of the test command.
#include "data/access/ConnectionPool.h"

#include "data/tests/support/LogCapture.h"
#include "data/tests/support/Postgres.h"

#include "odbc/SQLException.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using KTV::ConnectionPool;
using KTV::test::LogCapture;

// Lends a connection, uses it, gives it back and expects the very same object on the next request.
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
    // The alias was written in lower case and is asked for in capitals, so column names are
    // matched without regard to case.
    EXPECT_EQ(rows->getInt("NEXT"), 42);
    // Rows and statement belong to the connection and are freed before it goes back to the pool,
    // where another borrower could get it.
    rows.reset();
    statement.reset();
    pool.releaseConnection(first);
    EXPECT_EQ(pool.getConnection(), first);
}

TEST(ConnectionPool, PasswordNeverReachesTheLog)
{
    KTV_REQUIRE_POSTGRES();
    // Created before the pool, so that messages from making the pool and from opening the
    // connection are both captured.
    LogCapture log;
    ConnectionPool pool("production", KTV::test::postgresConnectionString() + ";PWD=hunter2-secret", 0);
    odbc::Connection* connection = pool.getConnection();
    ASSERT_NE(connection, nullptr) << log.text();
    pool.releaseConnection(connection);
    EXPECT_FALSE(log.contains("hunter2-secret")) << log.text();
    // The connection text may be logged, but with the password replaced by asterisks. This check
    // proves that the text was logged at all, which gives the check above its meaning.
    EXPECT_TRUE(log.contains("PWD=********", "DEBUG")) << log.text();
    EXPECT_TRUE(log.contains("Created a new connection in pool: production", "DEBUG"));
}

TEST(ConnectionPool, RefusedLoginGivesNull)
{
    KTV_REQUIRE_POSTGRES();
    std::string url = KTV::test::postgresConnectionString();
    size_t uid = url.find("Uid=");
    ASSERT_NE(uid, std::string::npos);
    // Replaces the user only: everything up to "Uid=" is kept, then the unknown name, then the
    // rest from the next semicolon. When "Uid=" is the last entry there is no semicolon, and the
    // rest is empty.
    url = url.substr(0, uid) + "Uid=nobody_at_all" +
          url.substr(url.find(';', uid) == std::string::npos ? url.size() : url.find(';', uid));
    ConnectionPool pool("production", url, 0);
    LogCapture log;
    // A failed login is reported by null and by the log, not by an exception, so callers have to
    // test the pointer.
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains("Can't create a new connection for production", "ERROR")) << log.text();
    EXPECT_TRUE(log.contains("nobody_at_all", "ERROR")) << "the driver's text is logged";
}

// One connection ends the server process behind another. The pool then has to tell the dead
// connection from the healthy one when both come back.
TEST(ConnectionPool, BrokenConnectionIsDiscardedNotLentAgain)
{
    KTV_REQUIRE_POSTGRES();
    ConnectionPool pool("production", KTV::test::postgresConnectionString(), 0);
    odbc::Connection* victim = pool.getConnection();
    ASSERT_NE(victim, nullptr);
    // The process id is read while the victim still works, as it identifies the session to end.
    auto pidRows = victim->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    ASSERT_TRUE(pidRows->next());
    int pid = pidRows->getInt("pid");
    pidRows.reset();

    // The victim is still lent out, so the pool has to open a second connection with a session of
    // its own.
    odbc::Connection* killer = pool.getConnection();
    auto kill = killer->prepareStatement("SELECT pg_terminate_backend(?)");
    kill->setInt(1, pid);
    kill->executeQuery();
    kill.reset();
    pool.releaseConnection(killer);

    // The client side notices the loss only when it uses the connection, so this failing statement
    // comes before the release.
    EXPECT_THROW(victim->prepareStatement("SELECT 1")->executeQuery(), odbc::SQLException);
    pool.releaseConnection(victim);
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
    EXPECT_EQ(pool.getFreeConnectionCount(), 1) << "only the healthy connection is kept";

    odbc::Connection* next = pool.getConnection();
    EXPECT_EQ(next, killer);
    // The only free connection was lent just before, so this one is newly opened. Its query shows
    // that the pool still works after discarding a connection.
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
    // The port number is left at 0, which makes the system choose a free one; getsockname then
    // reads back which it was.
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
    // May be called early and again by the destructor: the descriptor is set to -1, so it is
    // closed only once.
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    int descriptor() const { return m_socket; }
    // Waits until a client has connected, then hangs up on it.
    void hangUpOnNextClient()
    {
        // The timeout of -1 waits without limit. The client is then accepted and closed at once,
        // which ends its wait for an answer.
        pollfd waiting{m_socket, POLLIN, 0};
        if (::poll(&waiting, 1, -1) == 1)
            ::close(::accept(m_socket, nullptr, nullptr));
    }
    void waitForClient()
    {
        // Only looks, without accepting. The client stays in the queue, so a later
        // hangUpOnNextClient still finds the same one.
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
    // Creates a database cluster in a temporary folder, starts it on a free loopback port and
    // reads the id of its main process. The commands run as the user postgres because initdb and
    // the server refuse to run as root, so that user must own the folder first.
    OwnServer()
    {
        char pattern[] = "/tmp/ktv-own-pg-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, which is why the pattern is a
        // writable array.
        if (!::mkdtemp(pattern))
            throw std::runtime_error("no folder for the server");
        m_folder = pattern;
        const std::string bin = postgresBin();
        run("chown postgres " + m_folder + " && runuser -u postgres -- " + bin + "/initdb -D " + m_folder +
            "/data -A trust -U postgres >/dev/null 2>&1");
        // A free port, given back before the server takes it: another process may take it first.
        for (int attempt = 1;; ++attempt)
        {
            SilentListener free;
            // Skips the five characters of "Port="; stoi stops at the following semicolon.
            m_port = std::stoi(free.url().substr(free.url().find("Port=") + 5));
            // The listener must let go of the port before the server is started on it.
            free.close();
            // The option -w makes the command wait until the server is ready, and -k puts its Unix
            // socket into the test's own folder, away from that of the shared server.
            const std::string start = "runuser -u postgres -- " + bin + "/pg_ctl -D " + m_folder +
                                      "/data -o \"-p " + std::to_string(m_port) + " -k " + m_folder +
                                      " -c listen_addresses=127.0.0.1\" -l " + m_folder +
                                      "/log -w start >/dev/null";
            if (std::system(start.c_str()) == 0)
                break;
            if (attempt == 5)
            {
                // A constructor that throws gets no destructor call, so the folder is removed
                // here.
                std::system(("rm -rf " + m_folder).c_str());
                throw std::runtime_error("failed: " + start);
            }
        }
        // The first line of this file holds the process id of the main server process, the one
        // that freeze stops.
        std::ifstream pidFile(m_folder + "/data/postmaster.pid");
        pidFile >> m_postmaster;
    }
    ~OwnServer()
    {
        // A stopped process cannot act on the stop request, so it is continued first. The test for
        // a positive id matters because kill with 0 would signal the test's whole process group.
        if (m_postmaster > 0)
            ::kill(m_postmaster, SIGCONT);
        std::system(("runuser -u postgres -- " + postgresBin() + "/pg_ctl -D " + m_folder +
                     "/data -m immediate stop >/dev/null 2>&1; rm -rf " + m_folder)
                        .c_str());
    }
    // Stops only the main process. Sessions already open have processes of their own and go on,
    // while the system still completes new TCP connections that nobody then answers.
    void freeze() const { ::kill(m_postmaster, SIGSTOP); }
    void thaw() const { ::kill(m_postmaster, SIGCONT); }
    std::string url() const
    {
        return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(m_port) +
               ";Database=postgres;Uid=postgres";
    }

private:
    // Picks the folder with the greatest path text among those that contain initdb, for example 16
    // before 15.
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
    // Login timeout first, query timeout second, both in seconds. The TCP connection itself
    // succeeds here, so only the login timeout can end the opening.
    pool.setTimeouts(2, 2);
    LogCapture log;
    EXPECT_EQ(pool.getConnection(), nullptr);
    EXPECT_TRUE(log.contains("Can't create a new connection for design.silent", "ERROR")) << log.text();
    EXPECT_TRUE(log.contains("timeout expired", "ERROR")) << log.text();
    // The slot taken for the attempt has to be given back, or failed openings would count as lent
    // connections.
    EXPECT_EQ(pool.getConnectionsInUse(), 0);
}

// Runs an opening that cannot finish on another thread, and meanwhile calls the pool from this
// one. If the pool held its lock while opening, these calls would block.
TEST(ConnectionPool, OpeningAConnectionHoldsUpNoOtherThread)
{
    SilentListener listener;
    ConnectionPool pool("design.slow", listener.url(), 0);
    // Far longer than the test takes, so the opening ends by the hang-up and not by a timeout.
    pool.setTimeouts(120, 60);
    std::promise<odbc::Connection*> opened;
    std::thread opener([&] { opened.set_value(pool.getConnection()); });
    // From here on the other thread is known to be inside getConnection, waiting for the server's
    // first answer.
    listener.waitForClient();
    // The opening waits for the server; the pool still answers every other call.
    pool.releaseConnection(reinterpret_cast<odbc::Connection*>(&listener));
    // The release above was given an address that is no connection of this pool. It must return
    // without changing the count, which is 1 for the opening in progress.
    EXPECT_EQ(pool.getConnectionsInUse(), 1) << "the slot being opened counts";
    EXPECT_EQ(pool.getFreeConnectionCount(), 0);
    // Closing during the opening must not wait for it either. The hang-up that lets the opening
    // end comes only afterwards.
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
    // Opened before the stop, which proves that the server and the URL are good, so the later
    // failure is due to the stop alone.
    odbc::Connection* before = pool.getConnection();
    ASSERT_NE(before, nullptr) << "the server answers before it is stopped";
    server.freeze();
    odbc::Connection* second = nullptr;
    LogCapture log;
    // The first connection is still lent, so the pool must open a new one, and the stopped main
    // process never starts a session for it.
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
    // One second for statements against a sleep of 30 s, with a login timeout that does not come
    // into play.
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
        // The server itself ends the statement at the timeout and says so, which makes this an
        // ordinary error on a link that still works, unlike the next test.
        EXPECT_NE(std::string(e.what()).find("cancel"), std::string::npos) << e.what();
    }
    pool.releaseConnection(connection);
}

// Here the session's own process is stopped, so it cannot act on a cancel request either. The
// client has to give up by itself 5 s after the query timeout of 1 s, which makes the 6 seconds in
// the message.
TEST(ConnectionPool, StatementOnAServerThatStopsAnsweringEndsAsALostLink)
{
    OwnServer server;
    ConnectionPool pool("business.frozen", server.url(), 0);
    pool.setTimeouts(2, 1);
    odbc::Connection* connection = pool.getConnection();
    ASSERT_NE(connection, nullptr);
    auto rows = connection->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    ASSERT_TRUE(rows->next());
    // Read before the stop, because afterwards the session can no longer answer.
    const pid_t backend = rows->getInt("pid");
    rows.reset();
    ::kill(backend, SIGSTOP);
    try
    {
        connection->prepareStatement("SELECT 1")->executeQuery();
        // Adds a failure without leaving the test, so the stopped process is still continued
        // below.
        ADD_FAILURE() << "the stopped server answered";
    }
    catch (const odbc::SQLException& e)
    {
        EXPECT_TRUE(e.isConnectionFailure()) << e.what();
        EXPECT_NE(std::string(e.what()).find("did not answer within 6 seconds"), std::string::npos)
            << e.what();
    }
    ::kill(backend, SIGCONT);
    // The process runs again by now, yet the connection stays marked as broken, since a late
    // answer could be taken for that of another statement.
    EXPECT_TRUE(connection->isBroken());
    pool.releaseConnection(connection);
    EXPECT_EQ(pool.getFreeConnectionCount(), 0) << "the lost connection is not lent again";
}

namespace
{
// "Database" settings of the test's own, read by the pools made while it lives.
class DatabaseSettings
{
public:
    // Writes the two timeouts into a settings file in a new folder, points the environment at it
    // and resets the session, so that the next reader loads this file. The variables are set
    // before the reset for that reason.
    DatabaseSettings(unsigned loginSeconds, unsigned querySeconds)
    {
        char pattern[] = "/tmp/ktv-db-settings-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("no folder for the settings");
        m_folder = pattern;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(m_folder + "/defaults.txt") << "*Database*LoginTimeout: " << loginSeconds
                                                  << "\n*Database*QueryTimeout: " << querySeconds << "\n";
        for (const char* name : {"QUORVANE_PUBLIC", "QUORVANE_APP"})
        {
            const char* value = std::getenv(name);
            // An empty optional stands for a variable that was not set, which the destructor must
            // unset again and not set to an empty text.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("QUORVANE_PUBLIC", m_folder.c_str(), 1);
        ::setenv("QUORVANE_APP", "", 1);
        KTV::Session::reset();
    }
    // Undoes the constructor: variables first, then the session, so that settings read later come
    // from the restored environment and not from the folder being removed.
    ~DatabaseSettings()
    {
        for (const auto& saved : m_saved)
            saved.second ? ::setenv(saved.first.c_str(), saved.second->c_str(), 1)
                         : ::unsetenv(saved.first.c_str());
        KTV::Session::reset();
        std::filesystem::remove_all(m_folder);
    }

private:
    std::string m_folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Returns the id of the server process that serves this connection, or 0 when the query gives no
// row. It needs a session that still answers.
pid_t backendOf(odbc::Connection* connection)
{
    auto rows = connection->prepareStatement("SELECT pg_backend_pid() AS pid")->executeQuery();
    return rows->next() ? rows->getInt("pid") : 0;
}

// Stops the connections' backends and runs "SELECT 1" on every connection at once: with login 2 s
// and query 1 s, each must end as a lost link 5 s after its query timeout, within login + query +
// 10 s at most (else the backends are continued so that the test ends). Gives them back after.
void expectStatementsOnStoppedBackendsEndAsLostLinks(ConnectionPool& pool,
                                                     const std::vector<odbc::Connection*>& connections,
                                                     const std::vector<pid_t>& backends)
{
    // All processes are stopped before the first statement is sent, so none of the statements can
    // be answered.
    for (pid_t backend : backends)
        ::kill(backend, SIGSTOP);
    // The statements run side by side because each takes about 6 s: four in a row would need 24 s,
    // beyond the bound of 13 s below.
    std::vector<std::future<std::string>> answers;
    for (odbc::Connection* connection : connections)
        answers.push_back(std::async(std::launch::async,
                                     [connection]
                                     {
                                         try
                                         {
                                             connection->prepareStatement("SELECT 1")->executeQuery();
                                             return std::string("the stopped server answered");
                                         }
                                         catch (const odbc::SQLException& e)
                                         {
                                             return std::string(e.isConnectionFailure() ? "" : "not lost: ") +
                                                    e.what();
                                         }
                                     }));
    const std::chrono::seconds bound(2 + 1 + 10);
    // One deadline shared by all the statements, not a new 13 s for each.
    const auto until = std::chrono::steady_clock::now() + bound;
    for (auto& answer : answers)
        if (answer.wait_until(until) != std::future_status::ready)
        {
            ADD_FAILURE() << "a statement on a stopped backend still waits after " << bound.count() << " s";
            // Lets the waiting statements finish. Without this, the get calls below would block
            // for as long as the processes stay stopped.
            for (pid_t backend : backends)
                ::kill(backend, SIGCONT);
        }
    for (auto& answer : answers)
    {
        const std::string text = answer.get();
        EXPECT_NE(text.find("did not answer within 6 seconds"), std::string::npos) << text;
    }
    // The processes must run again before the server is shut down. The connections are still
    // released although they are lost, so that the pool can drop them from its count.
    for (pid_t backend : backends)
        ::kill(backend, SIGCONT);
    for (odbc::Connection* connection : connections)
        pool.releaseConnection(connection);
}

// Opens a connection of the pool on another thread; when the opening has not ended within bound,
// a failure is added and unstick lets it end.
odbc::Connection* openWithin(ConnectionPool& pool, std::chrono::seconds bound,
                             const std::function<void()>& unstick)
{
    // The future of std::async waits for its thread even when it is destroyed, so a hanging
    // opening would hang the test. That is why unstick has to free it before the result is
    // fetched.
    auto opening = std::async(std::launch::async, [&pool] { return pool.getConnection(); });
    if (opening.wait_for(bound) != std::future_status::ready)
    {
        ADD_FAILURE() << "the opening still waits after " << bound.count() << " s";
        unstick();
    }
    return opening.get();
}
} // namespace

// Login 2 s and query 1 s from the settings.
TEST(ConnectionPool, ConnectionsOpenedAtTheSameInstantEachEndWhenTheirBackendsStop)
{
    OwnServer server;
    // Must exist before the pool, which takes its timeouts from the settings when it is made; this
    // test does not call setTimeouts.
    DatabaseSettings settings(2, 1);
    ConnectionPool pool("business.frozen", server.url(), 0);
    constexpr int count = 4;
    // A starting gate: every task waits on its copy of the shared future, and one set_value
    // releases them together, so that the openings overlap.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::vector<std::future<odbc::Connection*>> openings;
    for (int i = 0; i < count; ++i)
        openings.push_back(std::async(std::launch::async,
                                      [&pool, started]
                                      {
                                          started.wait();
                                          return pool.getConnection();
                                      }));
    go.set_value();
    std::vector<odbc::Connection*> connections;
    std::vector<pid_t> backends;
    for (auto& opening : openings)
    {
        connections.push_back(opening.get());
        ASSERT_NE(connections.back(), nullptr);
        // Asked one after another while the processes still run, in the same order as the
        // connections.
        backends.push_back(backendOf(connections.back()));
    }
    expectStatementsOnStoppedBackendsEndAsLostLinks(pool, connections, backends);
    EXPECT_EQ(pool.getFreeConnectionCount(), 0);
}

// While the pool opens its connections, another thread keeps opening and closing sockets in the
// same process, half of them to the same server port. Each connection must still be ended on its
// own stopped process.
TEST(ConnectionPool, StatementOnAStoppedBackendEndsWhileAnotherThreadOpensSockets)
{
    OwnServer server;
    SilentListener listener;
    DatabaseSettings settings(2, 1);
    ConnectionPool pool("business.frozen", server.url(), 0);
    // Sockets to the silent port and to the server's own port come and go during the openings.
    std::atomic<bool> stop{false};
    std::thread noise(
        [&]
        {
            const int ports[] = {std::stoi(listener.url().substr(listener.url().find("Port=") + 5)),
                                 std::stoi(server.url().substr(server.url().find("Port=") + 5))};
            // Holds the newest six sockets. Closing the oldest frees its descriptor number, which
            // a socket of the pool or of this thread may then get.
            std::deque<int> open;
            for (unsigned round = 0; !stop; ++round)
            {
                // Non-blocking, so connect returns at once and the thread keeps its pace whether
                // or not the port answers.
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                address.sin_port = htons(uint16_t(ports[round % 2]));
                ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                open.push_back(fd);
                if (open.size() > 6)
                {
                    ::close(open.front());
                    open.pop_front();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            for (int fd : open)
                ::close(fd);
        });
    std::vector<odbc::Connection*> connections;
    std::vector<pid_t> backends;
    for (int i = 0; i < 3; ++i)
    {
        connections.push_back(pool.getConnection());
        // Leaves the loop without asserting: returning from the test while the thread is still
        // joinable would end the whole program. The size check after the join reports the failure
        // instead.
        if (!connections.back())
            break;
        backends.push_back(backendOf(connections.back()));
    }
    stop = true;
    noise.join();
    ASSERT_EQ(backends.size(), 3u);
    expectStatementsOnStoppedBackendsEndAsLostLinks(pool, connections, backends);
}

TEST(ConnectionPool, SettingsBoundTheOpeningOnAStoppedServer)
{
    OwnServer server;
    DatabaseSettings settings(2, 1);
    ConnectionPool pool("business.frozen", server.url(), 0);
    // Stopped before the first opening, so the pool never had a working connection, and the
    // timeouts come from the settings alone.
    server.freeze();
    LogCapture log;
    // Thawing the server is the way out if the timeout does not work: the server then answers and
    // the opening can end.
    EXPECT_EQ(openWithin(pool, std::chrono::seconds(2 + 1 + 10), [&] { server.thaw(); }), nullptr);
    EXPECT_TRUE(log.contains("timeout expired", "ERROR")) << log.text();
}

namespace
{
// Passes one connection through to a server until the server has said for the first time that it
// is ready for queries (the end of the handshake); from then on it passes nothing, as a server
// that stopped right after the login.
class FreezingProxy
{
public:
    explicit FreezingProxy(const std::string& serverUrl)
        : m_serverPort(std::stoi(serverUrl.substr(serverUrl.find("Port=") + 5)))
    {
        // Started in the body, after all members are initialised, because the thread uses the
        // listener, the port and the stop flag at once.
        m_thread = std::thread([this] { serve(); });
    }
    ~FreezingProxy() { hangUp(); }
    // Closes both links.
    void hangUp()
    {
        // Only sets the flag and waits; the thread closes the links itself when it sees the flag,
        // within about 100 ms. A second call, such as the destructor's, finds no thread to join
        // and does nothing.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Encryption is switched off because the proxy searches the server's bytes for a message,
    // which it could not recognise in an encrypted stream.
    std::string url() const { return m_listener.url() + ";SSLmode=disable"; }

private:
    void serve()
    {
        // Waits in steps of 100 ms, so that a hang-up is noticed even if no client ever connects.
        pollfd waiting{m_listener.descriptor(), POLLIN, 0};
        while (!m_stop && ::poll(&waiting, 1, 100) != 1)
            ;
        if (m_stop)
            return;
        const int client = ::accept(m_listener.descriptor(), nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(m_serverPort));
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            pass(client, server);
        // Keeps both links open without reading. The client must see silence here, as a closed
        // link would end its wait at once.
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(client);
        ::close(server);
    }

    void pass(int client, int server)
    {
        // PostgreSQL's message that it is ready for queries begins with the letter Z and a
        // four-byte length of 5. The size is given explicitly because the text contains zero
        // bytes, at which the string would otherwise end.
        const std::string ready("Z\0\0\0\5", 5);
        // Collects everything the server has sent, so the message is found even when it is split
        // over two reads.
        std::string fromServer;
        char buffer[8192];
        while (!m_stop)
        {
            pollfd both[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(both, 2, 100) <= 0)
                continue;
            for (int side = 0; side < 2; ++side)
            {
                // A hang-up counts as readable too, so that recv reports the closed link and the
                // loop ends.
                if (!(both[side].revents & (POLLIN | POLLHUP)))
                    continue;
                const ssize_t got = ::recv(both[side].fd, buffer, sizeof buffer, 0);
                if (got <= 0)
                    return;
                ::send(both[1 - side].fd, buffer, size_t(got), MSG_NOSIGNAL);
                // The bytes were already sent on before this check, so the client does receive the
                // message and takes the login as finished.
                if (side == 1)
                {
                    fromServer.append(buffer, size_t(got));
                    if (fromServer.find(ready) != std::string::npos)
                        return;
                }
            }
        }
    }

    SilentListener m_listener;
    int m_serverPort;
    // Written by the test's thread and read by the proxy's, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

TEST(ConnectionPool, ServerThatStopsRightAfterTheHandshakeEndsTheOpeningAtTheLoginBound)
{
    OwnServer server;
    FreezingProxy proxy(server.url());
    DatabaseSettings settings(2, 1);
    ConnectionPool pool("business.frozen", proxy.url(), 0);
    LogCapture log;
    // The login succeeds, so the driver's own login timeout no longer helps, and what the pool
    // does next on the new connection gets no answer. It gives up 5 s after the login timeout of 2
    // s, which makes 7 seconds and stays within the 13 s allowed here.
    EXPECT_EQ(openWithin(pool, std::chrono::seconds(2 + 1 + 10), [&] { proxy.hangUp(); }), nullptr);
    EXPECT_TRUE(log.contains("did not answer within 7 seconds", "ERROR")) << log.text();
}
