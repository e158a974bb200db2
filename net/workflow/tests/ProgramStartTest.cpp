/*
 * Checks that %NAME% references in a program text are replaced from the environment, and that a
 * program which cannot be started gives false.
 */
#include "workflow/ProgramStart.h"

#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace test
{
namespace
{

TEST(ProgramStartTest, EnvironmentReferencesAreExpanded)
{
    ScopedEnv root("TQD_TEST_ROOT", "C:/Win");
    ScopedEnv unset("TQD_TEST_UNSET", "");
    // A reference needs two percent signs, so the single one in "100% sure" stays, while "%%"
    // gives nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"%TQD_TEST_ROOT%\\explorer.exe", "C:/Win\\explorer.exe"},
        {"xdg-open", "xdg-open"},
        {"%TQD_TEST_UNSET%/bin/x", "/bin/x"},
        {"a%TQD_TEST_ROOT%b%TQD_TEST_ROOT%", "aC:/WinbC:/Win"},
        {"100% sure", "100% sure"},
        {"%%", ""},
    };
    for (const auto& [text, expanded] : cases)
        EXPECT_EQ(expandEnvironmentReferences(text), expanded) << text;
}

TEST(ProgramStartTest, AMissingProgramIsReported)
{
    EXPECT_FALSE(startProgram("/nonexistent/tqd-browser", "https://tqd.invalid/"));
}

} // namespace
} // namespace test
} // namespace KTV
