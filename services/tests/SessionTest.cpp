#include "services/Session.h"

#include "services/Config.h"
#include "services/SettingsRecordSource.h"
#include "services/Style.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using KTV::Session;
using KTV::StyleEntry;
using KTV::test::LogCapture;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;

std::string valueOf(const std::string& key)
{
    std::string value;
    if (!Session::instance()->style()->getString(key, value))
        return "<missing>";
    return value;
}

// Every test gets its own installation and public folder and no record source.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override { Session::reset(); }
    void TearDown() override
    {
        KTV::setSettingsRecordSource({});
        Session::reset();
    }

    SettingsTempFolder folder;
    ScopedEnv root{"QUORVANE_ROOT", folder.path() + "/install"};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    ScopedEnv app{"QUORVANE_APP", "App"};
};

TEST_F(SessionTest, LaterSourcesReplaceEarlierOnes)
{
    // Built-in values: CutbackType "NoCutback", Dovren AbutmentMinTaperAngle "3.0",
    // CrownPOI MaxOverlap "0.3", Crown ContactThreshold "0.03".
    folder.write("install/App/conf/secrets.txt",
                 "*Dovren*AbutmentMinTaperAngle: extra\n*CrownPOI*MaxOverlap: extra\n"
                 "*Crown*ContactThreshold: extra\n*Extra*Only: extra\n");
    KTV::setSettingsRecordSource(
        [](std::vector<KTV::SettingsRecordText>& records)
        {
            records.push_back({"CrownPOI", "MaxOverlap", "record"});
            records.push_back({"Crown", "ContactThreshold", "record"});
            records.push_back({"Record", "Only", "  record  "});
            return true;
        });
    folder.write("public/App/defaults.txt", "*Crown*ContactThreshold: file\r\nFile*Only: file\r\n");

    EXPECT_EQ(valueOf("Crown*CutbackType"), "NoCutback");
    EXPECT_EQ(valueOf("Dovren*AbutmentMinTaperAngle"), "extra");
    EXPECT_EQ(valueOf("CrownPOI*MaxOverlap"), "record");
    EXPECT_EQ(valueOf("Crown*ContactThreshold"), "file");
    EXPECT_EQ(valueOf("Extra*Only"), "extra");
    EXPECT_EQ(valueOf("Record*Only"), "record");
    EXPECT_EQ(valueOf("File*Only"), "file");
}

TEST_F(SessionTest, ReadsDuringRecordLoadingSeeTheEarlierSourcesAndNoSecondSession)
{
    folder.write("install/App/conf/secrets.txt", "*Crypto*Key: 00112233aabbccdd\n");
    folder.write("public/App/defaults.txt", "*Crypto*Key: from-defaults-file\n");
    std::string keySeen;
    Session* sessionSeen = nullptr;
    KTV::setSettingsRecordSource(
        [&](std::vector<KTV::SettingsRecordText>&)
        {
            keySeen = KTV::Config::getString("Crypto", "Key");
            sessionSeen = Session::instance();
            return false;
        });
    // The first read of the process builds the store; the read inside must not disturb it.
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "NoCutback");
    EXPECT_EQ(sessionSeen, Session::instance());
    EXPECT_EQ(keySeen, "00112233aabbccdd");
    EXPECT_EQ(valueOf("Crypto*Key"), "from-defaults-file");
}

TEST_F(SessionTest, ThreadsArrivingDuringTheFirstBuildWaitForTheCompleteStore)
{
    std::atomic<int> builds{0};
    KTV::setSettingsRecordSource(
        [&](std::vector<KTV::SettingsRecordText>& records)
        {
            ++builds;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            records.push_back({"Record", "Only", "record"});
            return true;
        });
    std::vector<std::string> seen(8);
    std::vector<Session*> sessions(8);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back(
            [&, i]
            {
                seen[i] = KTV::Config::getString("Record", "Only") + "/" +
                          KTV::Config::getString("Crown", "CutbackType");
                sessions[i] = Session::instance();
            });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(builds.load(), 1);
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i], "record/NoCutback");
        EXPECT_EQ(sessions[i], sessions[0]);
    }
}

TEST_F(SessionTest, FailingRecordSourceIsLoggedAndAppliesNothing)
{
    LogCapture log("morvane.views.style");
    KTV::setSettingsRecordSource(
        [](std::vector<KTV::SettingsRecordText>& records) -> bool
        {
            records.push_back({"Crown", "CutbackType", "record"});
            throw std::runtime_error("table unreadable");
        });
    EXPECT_EQ(valueOf("Crown*CutbackType"), "NoCutback");
    const std::vector<std::string> messages = log.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "exception: table unreadable");
}

TEST_F(SessionTest, ResetDropsOverridesAndRebuildsFromTheSources)
{
    ASSERT_EQ(KTV::Config::overrideItem("Crown", "CutbackType", "Partial"), 0);
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "Partial");
    Session::reset();
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "NoCutback");
}

TEST_F(SessionTest, ProcessWideSessionHasOneStartArgument)
{
    Session* session = Session::instance();
    EXPECT_EQ(session, Session::instance());
    EXPECT_EQ(session->name(), "nofltksession");
    ASSERT_EQ(session->argc(), 1);
    EXPECT_STREQ(session->argv()[0], "nofltksession");
    EXPECT_EQ(session->argv()[1], nullptr);
}

TEST_F(SessionTest, ArgumentsAreConsumedAndRankBelowTheBuiltInTable)
{
    char a0[] = "prog", a1[] = "-bg", a2[] = "red", a3[] = "keep", a4[] = "-xrm", a5[] = "*Foo*bar: baz",
         a6[] = "-iconic", a7[] = "-display";
    char* argv[] = {a0, a1, a2, a3, a4, a5, a6, a7, a3, nullptr};
    int argc = 9;
    Session session("test", argc, argv, nullptr, nullptr);

    ASSERT_EQ(argc, 2);
    EXPECT_STREQ(argv[0], "prog");
    EXPECT_STREQ(argv[1], "keep");
    EXPECT_EQ(argv[2], nullptr);
    EXPECT_EQ(session.argc(), 9);

    std::string value;
    ASSERT_TRUE(session.style()->getString("Foo*bar", value));
    EXPECT_EQ(value, " baz");
    ASSERT_TRUE(session.style()->getString("iconic", value));
    EXPECT_EQ(value, "on");
    ASSERT_TRUE(session.style()->getString("display", value));
    EXPECT_EQ(value, "keep");
    ASSERT_TRUE(session.style()->getString("background", value));
    EXPECT_EQ(value, "#1A3366");
}

TEST_F(SessionTest, CreatorOptionTableRunsFirstAndTakesStickyValues)
{
    const KTV::OptionDesc options[] = {
        {"-D", "*Define*value", KTV::OptionKind::StickyValue, nullptr},
        {"-v", "*Verbose*level", KTV::OptionKind::ArgumentValue, nullptr},
        {nullptr, nullptr, KTV::OptionKind::ResourceLine, nullptr},
    };
    char a0[] = "prog", a1[] = "-Dabc", a2[] = "-v";
    char* argv[] = {a0, a1, a2, nullptr};
    int argc = 3;
    Session session("test", argc, argv, options, nullptr);
    EXPECT_EQ(argc, 1);
    std::string value;
    ASSERT_TRUE(session.style()->getString("Define*value", value));
    EXPECT_EQ(value, "abc");
    ASSERT_TRUE(session.style()->getString("Verbose*level", value));
    EXPECT_EQ(value, "-v");
}

struct BadArguments
{
    std::vector<std::string> arguments;
    const char* message;
};

TEST_F(SessionTest, MalformedArgumentsLogTheReasonAndThrow)
{
    const BadArguments cases[] = {
        {{"prog", "-bg"}, "missing value after '-bg'"},
        {{"prog", "-xrm"}, "missing property after '-xrm'"},
        {{"prog", "-xrm", "no colon"}, "missing ':' in 'no colon'"},
        {{"prog", "-D"}, "missing value in '-D'"},
    };
    const KTV::OptionDesc options[] = {
        {"-D", "*Define*value", KTV::OptionKind::StickyValue, nullptr},
        {nullptr, nullptr, KTV::OptionKind::ResourceLine, nullptr},
    };
    for (const BadArguments& c : cases)
    {
        LogCapture log("morvane.views.session");
        std::vector<char*> argv;
        std::vector<std::string> storage = c.arguments;
        for (std::string& argument : storage)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        try
        {
            Session session("test", argc, argv.data(), options, nullptr);
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Session::badarg");
        }
        const std::vector<std::string> messages = log.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), c.message);
    }
    // The failed constructions left no dangling process-wide session.
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "NoCutback");
}

TEST_F(SessionTest, ExtraDefaultsTableStopsAtTheFirstEmptyKey)
{
    const StyleEntry extra[] = {{"*Extra*first", "1"}, {"", ""}, {"*Extra*second", "2"}};
    char a0[] = "prog";
    char* argv[] = {a0, nullptr};
    int argc = 1;
    Session session("test", argc, argv, nullptr, extra);
    std::string value;
    EXPECT_TRUE(session.style()->getString("Extra*first", value));
    EXPECT_FALSE(session.style()->getString("Extra*second", value));
}

} // namespace
