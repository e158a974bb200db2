// The credential store on a real Secret Service: a private session bus with gnome-keyring's secrets
// component, unlocked with a password of the test; stored, replaced, absent, removed. Without a
// session bus and keyring the store answers Unavailable and keeps nothing.
#include "credentials/CredentialStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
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

// A session bus and an unlocked keyring of the test's own, ended with the test program.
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
        // The bus prints its address, then its process id; the keyring ends with its bus.
        const std::vector<std::string> bus =
            linesOf("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        if (bus.size() < 2 || bus[0].empty())
            return;
        s_busPid = std::atoi(bus[1].c_str());
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus[0].c_str(), 1);
        linesOf("echo -n ktv-test-password | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null");
        s_available = true;
    }
    static void TearDownTestSuite()
    {
        if (s_busPid > 0)
            ::kill(s_busPid, SIGTERM);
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
    static pid_t s_busPid;
};

std::string SecretService::s_home;
bool SecretService::s_available = false;
pid_t SecretService::s_busPid = 0;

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

// No session bus at all: nothing stored, nothing found, no fallback file.
TEST(NoSecretService, NothingIsKept)
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ktv-no-bus", 1);
    char pattern[] = "/tmp/ktv-nokeyring-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    ASSERT_NE(home, nullptr);
    ::setenv("HOME", home, 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    storeApplication();
    std::string secret;
    EXPECT_EQ(credentials::store("Quorvane 3D Arever test", "proxy:alice", "pw"),
              credentials::Status::Unavailable);
    EXPECT_EQ(credentials::read("Quorvane 3D Arever test", "proxy:alice", secret),
              credentials::Status::Unavailable);
    EXPECT_EQ(secret, "");
    EXPECT_FALSE(std::filesystem::exists(std::string(home) + "/config"));
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

} // namespace
