#include "services/Environment.h"

#include "services/DataPaths.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

using KTV::test::LogCapture;
using KTV::test::ScopedEnv;

class EnvironmentTest : public ::testing::Test
{
protected:
    std::vector<std::string> warnings() const { return log.messages(); }

    LogCapture log{"morvane.utils.common"};
};

TEST_F(EnvironmentTest, UnsetVariableWarnsOnce)
{
    ::unsetenv("KTV_TEST_UNSET_VARIABLE");
    EXPECT_EQ(KTV::getEnv("KTV_TEST_UNSET_VARIABLE"), "");
    EXPECT_EQ(KTV::getEnv("KTV_TEST_UNSET_VARIABLE"), "");
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "non-existent environment variable with name: KTV_TEST_UNSET_VARIABLE"}));
}

TEST_F(EnvironmentTest, EmptyVariableWarnsOnceAndSharesTheRecordWithUnset)
{
    ::setenv("KTV_TEST_EMPTY_VARIABLE", "", 1);
    EXPECT_EQ(KTV::getEnv("KTV_TEST_EMPTY_VARIABLE"), "");
    ::unsetenv("KTV_TEST_EMPTY_VARIABLE");
    EXPECT_EQ(KTV::getEnv("KTV_TEST_EMPTY_VARIABLE"), "");
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"empty environment variable with name: KTV_TEST_EMPTY_VARIABLE"}));
}

TEST_F(EnvironmentTest, ConcurrentReadersWarnOncePerName)
{
    ::unsetenv("KTV_TEST_RACE_VARIABLE");
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i)
        readers.emplace_back(
            []
            {
                for (int k = 0; k < 200; ++k)
                    KTV::getEnv("KTV_TEST_RACE_VARIABLE");
            });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(EnvironmentTest, SetEnvChangesLaterReadsAndEmptyRemoves)
{
    ScopedEnv environment("QUORVANE_ENV", "test");
    EXPECT_EQ(KTV::getEnvironment(), "test");
    KTV::setEnv("QUORVANE_ENV", "");
    EXPECT_EQ(std::getenv("QUORVANE_ENV"), nullptr);
    EXPECT_EQ(KTV::getEnvironment(), "production");
}

TEST_F(EnvironmentTest, FacilityDefaultsToSeExceptForTheAreverApplication)
{
    struct Case
    {
        const char* facility;
        const char* app;
        const char* expected;
    };
    const Case cases[] = {
        {"", "3D Arever", ""},
        {"", "", "SE"},
        {"", "3d arever", "SE"},
        {"US", "3D Arever", "US"},
    };
    for (const Case& c : cases)
    {
        ScopedEnv facility("QUORVANE_FACILITY", c.facility);
        ScopedEnv app("QUORVANE_APP", c.app);
        EXPECT_EQ(KTV::getFacility(), c.expected) << c.facility << "/" << c.app;
    }
}

TEST_F(EnvironmentTest, PublicFolderJoinsPublicAndApplication)
{
    {
        ScopedEnv publicFolder("QUORVANE_PUBLIC", "/srv/public/App");
        ScopedEnv app("QUORVANE_APP", "3D Arever");
        EXPECT_EQ(KTV::DataPaths::defaults(true), "/srv/public/App/3D Arever");
        EXPECT_EQ(KTV::DataPaths::defaults(false), "/srv/public/App/3D Arever/defaults.txt");
    }
    ScopedEnv publicFolder("QUORVANE_PUBLIC", "");
    ScopedEnv app("QUORVANE_APP", "");
    EXPECT_EQ(KTV::DataPaths::defaults(true), "");
    EXPECT_EQ(KTV::DataPaths::defaults(false), "defaults.txt");
}

} // namespace
