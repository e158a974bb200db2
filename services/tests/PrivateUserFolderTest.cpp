/*
 * Runs privateUserFolder against a real temporary directory. It checks where each kind of folder
 * lands, that new and existing folders end up open to their owner alone, and that a link, a plain
 * file or another user's folder in that place is refused with an exception. The fixture points
 * HOME into the temporary directory, and each test builds the starting state it needs below it.
 */
#include "services/PrivateUserFolder.h"

#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using KTV::privateUserFolder;
using KTV::UserFolderKind;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;

// lstat does not follow links, so a link planted in place of the folder would show its own mode.
// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
mode_t modeOf(const std::string& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class PrivateUserFolderTest : public ::testing::Test
{
protected:
    // Must stay the first member: home's initialiser already calls folder.path(), and members are
    // built in the order of declaration.
    SettingsTempFolder folder;
    ScopedEnv home{"HOME", folder.path() + "/home"};
    ScopedEnv cache{"XDG_CACHE_HOME", ""};
    ScopedEnv data{"XDG_DATA_HOME", ""};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", ""};
};

} // namespace

TEST_F(PrivateUserFolderTest, EachKindLivesUnderItsBaseOrTheHomeFallback)
{
    const std::string h = folder.path() + "/home";
    struct Case
    {
        UserFolderKind kind;
        const char* variable;
        std::string value;
        std::string expected;
    };
    // Runtime falls back to the same folder as Cache, so the third row meets the one the first row
    // created. The base ending in a slash must not give a doubled slash.
    const Case cases[] = {
        {UserFolderKind::Cache, "XDG_CACHE_HOME", "", h + "/.cache/quorvane"},
        {UserFolderKind::Data, "XDG_DATA_HOME", "", h + "/.local/share/quorvane"},
        {UserFolderKind::Runtime, "XDG_RUNTIME_DIR", "", h + "/.cache/quorvane"},
        {UserFolderKind::Cache, "XDG_CACHE_HOME", folder.path() + "/xc/", folder.path() + "/xc/quorvane"},
        {UserFolderKind::Data, "XDG_DATA_HOME", folder.path() + "/xd", folder.path() + "/xd/quorvane"},
        {UserFolderKind::Runtime, "XDG_RUNTIME_DIR", folder.path() + "/xr", folder.path() + "/xr/quorvane"},
        // A relative base is not a base.
        {UserFolderKind::Data, "XDG_DATA_HOME", "relative/share", h + "/.local/share/quorvane"},
    };
    for (const Case& c : cases)
    {
        // Lives for one round only, so a row's base does not carry over to the next.
        ScopedEnv base(c.variable, c.value);
        EXPECT_EQ(privateUserFolder(c.kind), c.expected) << c.variable << "=" << c.value;
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(modeOf(c.expected), 0700u) << c.expected;
    }
    EXPECT_EQ(modeOf(h + "/.local"), 0700u) << "missing parents are private too";
}

TEST_F(PrivateUserFolderTest, ExistingFolderIsKeptAndItsModeTightened)
{
    const std::string target = folder.path() + "/home/.cache/quorvane";
    // The mode is then set explicitly, because the one given at creation depends on the umask.
    fs::create_directories(target);
    ::chmod(target.c_str(), 0755);
    std::ofstream(target + "/kept.stl") << "solid";
    EXPECT_EQ(privateUserFolder(UserFolderKind::Cache), target);
    EXPECT_EQ(modeOf(target), 0700u);
    EXPECT_TRUE(fs::exists(target + "/kept.stl"));
}

TEST_F(PrivateUserFolderTest, PlantedLinkOrFileOrForeignFolderIsRefused)
{
    const std::string cacheBase = folder.path() + "/home/.cache";
    const std::string target = cacheBase + "/quorvane";
    const std::string elsewhere = folder.path() + "/elsewhere";
    fs::create_directories(cacheBase);
    fs::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);

    // The three obstacles take turns at the same path, so each is removed before the next is made.
    // Removing the link leaves its target in place.
    fs::create_directory_symlink(elsewhere, target);
    EXPECT_THROW(privateUserFolder(UserFolderKind::Cache), std::runtime_error);
    EXPECT_EQ(modeOf(elsewhere), 0755u) << "the link's target is left alone";
    fs::remove(target);

    std::ofstream(target) << "not a folder";
    EXPECT_THROW(privateUserFolder(UserFolderKind::Cache), std::runtime_error);
    fs::remove(target);

    // The checks above have already run by now; only the ownership case depends on being root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    fs::create_directory(target);
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    // Caught by hand because the message matters too: it must name the path and the reason.
    try
    {
        privateUserFolder(UserFolderKind::Cache);
        ADD_FAILURE() << "a folder of another user was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "privateUserFolder: " + target + ": not owned by the user");
    }
}
