#pragma once
// The PostgreSQL server of the test command (test helper).

#include <cstdlib>
#include <string>

namespace KTV::test
{

inline std::string postgresConnectionString()
{
    const char* value = std::getenv("KTV_TEST_PG_ODBC");
    return value ? value : "";
}

inline bool onContinuousIntegration()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

} // namespace KTV::test

// Skips the test when no server was started; fails it on CI, where one always must be.
#define KTV_REQUIRE_POSTGRES()                                                                               \
    do                                                                                                       \
    {                                                                                                        \
        if (KTV::test::postgresConnectionString().empty())                                                   \
        {                                                                                                    \
            if (KTV::test::onContinuousIntegration())                                                        \
                FAIL() << "KTV_TEST_PG_ODBC is not set";                                                     \
            GTEST_SKIP() << "KTV_TEST_PG_ODBC is not set";                                                   \
        }                                                                                                    \
    } while (false)
