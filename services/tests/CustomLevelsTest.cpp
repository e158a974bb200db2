#include "services/CustomLevels.h"

#include <gtest/gtest.h>
#include <log4cxx/helpers/class.h>

#include <string>
#include <vector>

TEST(CustomLevels, ExtraLevelsLieBetweenDebugAndTrace)
{
    const auto& debug2 = log4cxx::CustomLevels::getDebug2();
    const auto& debug3 = log4cxx::CustomLevels::getDebug3();
    const auto& debug4 = log4cxx::CustomLevels::getDebug4();
    EXPECT_EQ(debug2->toInt(), 8000);
    EXPECT_EQ(debug3->toInt(), 7000);
    EXPECT_EQ(debug4->toInt(), 6000);
    EXPECT_EQ(debug2->toString(), "DEBUG2");
    EXPECT_EQ(debug4->getSyslogEquivalent(), 7);
    EXPECT_TRUE(log4cxx::Level::getDebug()->isGreaterOrEqual(debug2));
    EXPECT_FALSE(debug2->isGreaterOrEqual(log4cxx::Level::getDebug()));
    EXPECT_TRUE(debug4->isGreaterOrEqual(log4cxx::Level::getTrace()));
    EXPECT_EQ(debug2.get(), log4cxx::CustomLevels::getDebug2().get());
}

TEST(CustomLevels, ToLevelMatchesNamesInAnyLetterCase)
{
    const auto fallback = log4cxx::Level::getFatal();
    struct Case
    {
        std::string name;
        int expected;
    };
    const std::vector<Case> cases = {
        {"debug3", 7000},
        {"DEBUG3", 7000},
        {"DeBuG3", 7000},
        {"Debug2", 8000},
        {"debug4", 6000},
        {"debug5", fallback->toInt()},
        {"", fallback->toInt()},
        {"off", log4cxx::Level::OFF_INT},
        {"All", log4cxx::Level::ALL_INT},
        {"info", log4cxx::Level::INFO_INT},
        {"wArN", log4cxx::Level::WARN_INT},
        {"debug", log4cxx::Level::DEBUG_INT},
        {"trace", log4cxx::Level::TRACE_INT},
        {"ERROR", log4cxx::Level::ERROR_INT},
        {"fatal", log4cxx::Level::FATAL_INT},
        {"verbose", fallback->toInt()},
        {"DEBUG22", fallback->toInt()},
        {"INFX", fallback->toInt()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(log4cxx::CustomLevels::toLevel(c.name, fallback)->toInt(), c.expected) << c.name;
    EXPECT_EQ(log4cxx::CustomLevels::toLevel("nonsense")->toInt(), log4cxx::Level::DEBUG_INT);
}

TEST(CustomLevels, ClassObjectIsRegisteredByNameAndConvertsIntegersAsStandard)
{
    const log4cxx::helpers::Class& found = log4cxx::helpers::Class::forName("CustomLevels");
    EXPECT_EQ(&found, &log4cxx::CustomLevels::getStaticClass());
    EXPECT_EQ(found.getName(), "CustomLevels");

    const auto& levelClass = dynamic_cast<const log4cxx::Level::LevelClass&>(found);
    EXPECT_EQ(levelClass.toLevel(std::string("DEBUG2"))->toInt(), 8000);
    EXPECT_EQ(levelClass.toLevel(std::string("unknown"))->toInt(), log4cxx::Level::DEBUG_INT);
    EXPECT_EQ(levelClass.toLevel(8000)->toInt(), log4cxx::Level::DEBUG_INT);
}
