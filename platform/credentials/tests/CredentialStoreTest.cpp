// The credential store on a real Secret Service: a private session bus with gnome-keyring's secrets
// component, unlocked with a password of the test; stored, replaced, absent, removed. Without a
// session bus and keyring the store answers Unavailable and keeps nothing. The keyring library's
// session connection (GLib's) lasts as long as its process and ends the process with SIGTERM when its
// bus goes away: the bus ends after the program, and the test without a bus runs in a process of
// its own.
#include "credentials/CredentialStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{

QCoreApplication& storeApplication()
{
    static int argc = 1;
    static char name[] = "credentials_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

// The lines a command prints.
std::vector<std::string> linesOf(const std::string& command)
{
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        {
            std::string line = buffer.data();
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            lines.push_back(line);
        }
        ::pclose(pipe);
    }
    return lines;
}

// Starts a session bus that the kernel ends when the test program has ended; its address, empty
// when it cannot start.
std::string startSessionBus()
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const std::string printAddress = "--print-address=" + std::to_string(ends[1]);
    const pid_t program = ::getpid();
    const pid_t bus = ::fork();
    if (bus == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != program)
            ::_exit(1);
        ::close(ends[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, STDERR_FILENO);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", printAddress.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string address;
    char c = 0;
    while (bus > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n')
        address += c;
    ::close(ends[0]);
    return address;
}

// A session bus and an unlocked keyring of the test's own, ended after the test program.
class SecretService : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/ktv-keyring-XXXXXX";
        const char* home = ::mkdtemp(pattern);
        ASSERT_NE(home, nullptr);
        s_home = home;
        ::setenv("HOME", home, 1);
        ::setenv("XDG_DATA_HOME", (s_home + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", s_home.c_str(), 1);
        // The keyring ends with its bus.
        const std::string bus = startSessionBus();
        if (bus.empty())
            return;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        linesOf("echo -n ktv-test-password | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null");
        s_available = true;
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        std::filesystem::remove_all(s_home, ignored);
    }
    void SetUp() override
    {
        storeApplication();
        if (!s_available)
            GTEST_SKIP() << "no session bus here";
    }

    static std::string s_home;
    static bool s_available;
};

std::string SecretService::s_home;
bool SecretService::s_available = false;

TEST_F(SecretService, StoredReplacedAbsentRemoved)
{
    const std::string service = "Quorvane 3D Arever test " + std::to_string(::getpid());
    std::string secret = "left over";
    ASSERT_EQ(credentials::read(service, "proxy:alice", secret), credentials::Status::NotFound);
    EXPECT_EQ(secret, "");

    ASSERT_EQ(credentials::store(service, "proxy:alice", "s3cr%t ü"), credentials::Status::Ok);
    ASSERT_EQ(credentials::read(service, "proxy:alice", secret), credentials::Status::Ok);
    EXPECT_EQ(secret, "s3cr%t ü");

    ASSERT_EQ(credentials::store(service, "proxy:alice", "second"), credentials::Status::Ok);
    ASSERT_EQ(credentials::read(service, "proxy:alice", secret), credentials::Status::Ok);
    EXPECT_EQ(secret, "second");
    EXPECT_EQ(credentials::read(service, "proxy:bob", secret), credentials::Status::NotFound);

    EXPECT_EQ(credentials::remove(service, "proxy:alice"), credentials::Status::Ok);
    EXPECT_EQ(credentials::read(service, "proxy:alice", secret), credentials::Status::NotFound);
}

// What differs from the store's answers without a session bus, one line each.
std::string keptWithoutABus()
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ktv-no-bus", 1);
    char pattern[] = "/tmp/ktv-nokeyring-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (!home)
        return "no home folder\n";
    ::setenv("HOME", home, 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    storeApplication();
    std::string kept;
    std::string secret;
    if (credentials::store("Quorvane 3D Arever test", "proxy:alice", "pw") !=
        credentials::Status::Unavailable)
        kept += "the store did not answer Unavailable\n";
    if (credentials::read("Quorvane 3D Arever test", "proxy:alice", secret) !=
        credentials::Status::Unavailable)
        kept += "the read did not answer Unavailable\n";
    if (!secret.empty())
        kept += "the read gave a secret\n";
    if (std::filesystem::exists(std::string(home) + "/config"))
        kept += "a fallback file was written\n";
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return kept;
}

// No session bus at all: nothing stored, nothing found, no fallback file. In a process of its own
// (started afresh), which no other test's bus connection reaches.
TEST(NoSecretService, NothingIsKept)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string kept = keptWithoutABus();
            std::fputs(kept.c_str(), stderr);
            std::_Exit(kept.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
