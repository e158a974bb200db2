// The window path's X servers: started side by side, each gets a display of its own that takes the
// connections of clients with its cookie and refuses others; a server that cannot start is named.
#include "apps/mainjob/VirtualDisplay.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using KTV::mainjob::VirtualDisplay;

namespace
{

class VirtualDisplays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ktv-displays-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path folder(int k) const
    {
        const fs::path path = m_root / std::to_string(k);
        fs::create_directories(path);
        return path;
    }
    // Whether an X client with the cookies of authority connects to display (as a child given them
    // in its environment does: Xlib reads XAUTHORITY when it connects).
    static bool connects(const std::string& display, const fs::path& authority)
    {
        ::setenv("XAUTHORITY", authority.c_str(), 1);
        Display* connection = XOpenDisplay(display.c_str());
        if (!connection)
            return false;
        XCloseDisplay(connection);
        return true;
    }

    fs::path m_root;
    // The clients below set their cookie file; the program's own display keeps its own.
    KTV::test::ScopedEnv m_authority{"XAUTHORITY", ""};
};

TEST_F(VirtualDisplays, ServersStartedSideBySideEachTakeTheirOwnClientsOnly)
{
    constexpr int kServers = 16;
    std::vector<std::unique_ptr<VirtualDisplay>> displays(kServers);
    std::vector<std::string> failures(kServers);
    std::vector<std::thread> starts;
    for (int k = 0; k < kServers; ++k)
        starts.emplace_back(
            [&, k, at = folder(k)]
            {
                try
                {
                    displays[k] = std::make_unique<VirtualDisplay>(at, "1024x768x24", 60.0);
                }
                catch (const std::exception& e)
                {
                    failures[k] = e.what();
                }
            });
    for (std::thread& start : starts)
        start.join();
    std::set<std::string> names;
    for (int k = 0; k < kServers; ++k)
    {
        ASSERT_TRUE(displays[k]) << failures[k];
        EXPECT_EQ(displays[k]->display().compare(0, 1, ":"), 0) << displays[k]->display();
        names.insert(displays[k]->display());
        // The cookie is the run's alone.
        EXPECT_EQ(fs::status(displays[k]->authority()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(names.size(), std::size_t(kServers)) << "two servers share a display";
    for (int k = 0; k < kServers; ++k)
    {
        EXPECT_TRUE(connects(displays[k]->display(), displays[k]->authority())) << displays[k]->display();
        const VirtualDisplay& other = *displays[(k + 1) % kServers];
        EXPECT_FALSE(connects(displays[k]->display(), other.authority()))
            << displays[k]->display() << " takes another server's cookie";
    }
}

TEST_F(VirtualDisplays, ServerStopsWithItsObject)
{
    std::string name;
    fs::path authority;
    {
        const VirtualDisplay display(folder(0), "640x480x24", 60.0);
        name = display.display();
        authority = display.authority();
        ASSERT_TRUE(connects(name, authority));
    }
    EXPECT_FALSE(connects(name, authority));
}

// The host and the export station connect one after the other: the server must not reset between
// them (a reset forgets what the first client left, here an atom, and refuses clients meanwhile).
TEST_F(VirtualDisplays, ServerKeepsItsStateWhenItsLastClientLeaves)
{
    const VirtualDisplay display(folder(0), "640x480x24", 60.0);
    ::setenv("XAUTHORITY", display.authority().c_str(), 1);
    const auto atom = [&](bool onlyIfExists)
    {
        Display* connection = XOpenDisplay(display.display().c_str());
        if (!connection)
            return Atom(None);
        const Atom found = XInternAtom(connection, "KTV_VIRTUAL_DISPLAY_TEST", onlyIfExists ? True : False);
        XCloseDisplay(connection);
        return found;
    };
    ASSERT_NE(atom(false), Atom(None));
    EXPECT_NE(atom(true), Atom(None)) << "the server reset when its only client left";
}

TEST_F(VirtualDisplays, ServerThatCannotStartIsNamedWithItsMessage)
{
    try
    {
        const VirtualDisplay display(folder(0), "nonsense", 60.0);
        FAIL() << "started on " << display.display();
    }
    catch (const std::runtime_error& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("/usr/bin/Xvfb ended before it named its display"), std::string::npos)
            << message;
        EXPECT_NE(message.find("Invalid screen configuration nonsense"), std::string::npos) << message;
    }
}

} // namespace
