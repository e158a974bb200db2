/*
 * Checks how library names get into SQL text in place of placeholders written as __NAME__. The
 * resolver picks a library by environment or takes one forced through a variable, and throws if
 * the forced name is not plain. The fixture writes the variables before each resolve, which sees
 * the new values at once, and blanks them afterwards because they belong to the whole process.
 */
#include "data/sql/Db2LibraryResolver.h"
#include "data/sql/SqlTemplate.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using KTV::Db2LibraryResolver;

// Sets the three variables for one test and clears them afterwards.
class Db2LibraryResolverTest : public ::testing::Test
{
protected:
    // An empty variable counts as not set, so this ends any forcing.
    void TearDown() override { set("", "", ""); }
    static void set(const std::string& env, const std::string& library, const std::string& customer)
    {
        KTV::setEnv("QUORVANE_ENV", env);
        KTV::setEnv("M3_LIBRARY", library);
        KTV::setEnv("M3_CUSCDTA_LIBRARY", customer);
    }
};

// Holds the placeholder twice, so a replacement of the first one only would show.
const std::string joined =
    "SELECT DISTINCT t1.oborno FROM __LIBRARY__.OOLINE t1, __LIBRARY__.MITMAS t2 WHERE 1 = 1";

// Only the exact text "production" selects the 001 libraries; "Production" and an empty value
// select 901. Forcing one library leaves the other alone: LIBA still goes with CUSCDTA001.
TEST_F(Db2LibraryResolverTest, LibraryFollowsTheEnvironmentUnlessForced)
{
    struct Case
    {
        std::string env, library, customer, data, customerData;
    };
    const std::vector<Case> cases = {
        {"production", "", "", "MVXCDTA001", "CUSCDTA001"}, {"test", "", "", "MVXCDTA901", "CUSCDTA901"},
        {"Production", "", "", "MVXCDTA901", "CUSCDTA901"}, {"", "", "", "MVXCDTA901", "CUSCDTA901"},
        {"production", "LIBA", "", "LIBA", "CUSCDTA001"},   {"test", "", "CUSB", "MVXCDTA901", "CUSB"},
    };
    for (const Case& c : cases)
    {
        set(c.env, c.library, c.customer);
        EXPECT_EQ(Db2LibraryResolver::resolve("LIBRARY", joined), "SELECT DISTINCT t1.oborno FROM " + c.data +
                                                                      ".OOLINE t1, " + c.data +
                                                                      ".MITMAS t2 WHERE 1 = 1")
            << c.env << "/" << c.library;
        EXPECT_EQ(Db2LibraryResolver::resolveCustomerData("LIBRARY", "x __LIBRARY__.ZORECV"),
                  "x " + c.customerData + ".ZORECV");
    }
}

TEST_F(Db2LibraryResolverTest, ForcedLibraryThatIsNoPlainNameIsRefused)
{
    // The last name has eleven characters and is refused, while the ten of MVX_CDTA01 below are
    // accepted.
    for (const char* forced : {"LIB.X; DROP TABLE co --", "A B", "9LIB", "LIB'", "MVX$#@_1", "MVXCDTA0011"})
    {
        set("production", forced, "");
        EXPECT_THROW(Db2LibraryResolver::resolve("LIBRARY", joined), std::invalid_argument) << forced;
        set("production", "", forced);
        EXPECT_THROW(Db2LibraryResolver::resolveCustomerData("LIBRARY", joined), std::invalid_argument)
            << forced;
    }
    set("production", "MVX_CDTA01", "");
    EXPECT_EQ(Db2LibraryResolver::dataLibrary(), "MVX_CDTA01");
}

TEST(SqlTemplate, ReplacesSetPlaceholdersOnlyAndEveryOccurrence)
{
    KTV::SqlTemplate text("select __A__ from __B__.t, __B__.u where __C__");
    // The inserted text contains the placeholder itself and is not replaced again, neither now nor
    // when A is set. C is never set and stays as written.
    text.set("B", "L__B__");
    EXPECT_EQ(text.getText(), "select __A__ from L__B__.t, L__B__.u where __C__");
    text.set("A", "x");
    EXPECT_EQ(text.getText(), "select x from L__B__.t, L__B__.u where __C__");
    EXPECT_EQ(KTV::SqlTemplate("no placeholder").getText(), "no placeholder");
}

} // namespace
