#include "services/ProtectedDefaults.h"

#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using KTV::loadProtectedDefaults;
using KTV::test::LogCapture;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;

const char* const secretText =
    "! installation secrets\n*Crypto*Key: 0011223344556677\n*Ostrel*Password: \"p#ss;w\"\n";

class ProtectedDefaultsTest : public ::testing::Test
{
protected:
    SettingsTempFolder folder;
    LogCapture log{"morvane.views.session"};
};

TEST_F(ProtectedDefaultsTest, OwnerOnlyFileIsLoadedInTheSettingsLineFormat)
{
    const std::vector<KTV::StyleEntry> items =
        loadProtectedDefaults(folder.write("secrets.txt", secretText, 0600));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].key, "Crypto*Key");
    EXPECT_EQ(items[0].value, "0011223344556677");
    EXPECT_EQ(items[1].value, "\"p#ss;w\"");
    EXPECT_TRUE(log.events().empty());
}

TEST_F(ProtectedDefaultsTest, FileOthersMayAccessIsRefusedWithAnErrorNamingIt)
{
    for (const mode_t mode : {0640, 0604, 0660, 0602})
    {
        SettingsTempFolder own;
        const std::string path = own.write("secrets.txt", secretText, mode);
        EXPECT_TRUE(loadProtectedDefaults(path).empty()) << std::oct << mode;
        const auto events = log.events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().level, "ERROR");
        EXPECT_NE(events.back().message.find(path), std::string::npos);
        EXPECT_NE(events.back().message.find("0600"), std::string::npos);
    }
}

TEST_F(ProtectedDefaultsTest, NoMessageEverHoldsASecretValue)
{
    loadProtectedDefaults(folder.write("open.txt", secretText, 0644));
    loadProtectedDefaults(folder.write("closed.txt", secretText, 0600));
    for (const std::string& message : log.messages())
        EXPECT_EQ(message.find("0011223344556677"), std::string::npos) << message;
}

TEST_F(ProtectedDefaultsTest, MissingFileGivesNoItemsAndAWarning)
{
    EXPECT_TRUE(loadProtectedDefaults(folder.file("absent.txt")).empty());
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].level, "WARN");
}

TEST_F(ProtectedDefaultsTest, FolderInPlaceOfTheFileIsRefused)
{
    std::filesystem::create_directories(folder.file("secrets.txt"));
    EXPECT_TRUE(loadProtectedDefaults(folder.file("secrets.txt")).empty());
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].level, "ERROR");
}

TEST_F(ProtectedDefaultsTest, FileLivesInTheConfFolderOfTheInstallation)
{
    ScopedEnv root("QUORVANE_ROOT", "/opt/quorvane");
    ScopedEnv app("QUORVANE_APP", "3D Arever");
    EXPECT_EQ(KTV::protectedDefaultsPath(), "/opt/quorvane/3D Arever/conf/secrets.txt");
}

} // namespace
