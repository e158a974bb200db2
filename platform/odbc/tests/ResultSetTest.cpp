/*
 * Tests typed reads on a result set held in memory, whose cells are text or null, so no driver or
 * database takes part. A read finds its cell in the current row by name or by index from 1,
 * converts the text, and sets the state that wasNull reports. next must succeed before the first
 * read, since the cursor starts ahead of the first row.
 */
#include "odbc/ResultSet.h"
#include "odbc/SQLException.h"

#include <gtest/gtest.h>

using odbc::MemoryResultSet;
using odbc::SQLException;

namespace
{
// One row with readable text for each type and one row of nulls. Names mix their letter case on
// purpose.
MemoryResultSet sample()
{
    return MemoryResultSet({"Uf_id", "UF_NAME", "uf_value", "flag", "stamp"},
                           {{"42", "first", "1.25", "t", "2024-02-29 13:45:10.250"},
                            {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
}
} // namespace

TEST(ResultSet, ColumnNamesMatchWithoutLetterCase)
{
    MemoryResultSet rows = sample();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getInt("UF_ID"), 42);
    EXPECT_EQ(rows.getString("uf_name"), "first");
    EXPECT_DOUBLE_EQ(rows.getDouble("Uf_Value"), 1.25);
    EXPECT_EQ(rows.findColumn("FLAG"), 4);
}

TEST(ResultSet, TypedReadsConvertText)
{
    MemoryResultSet rows = sample();
    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(rows.getBoolean(4));
    odbc::Timestamp t = rows.getTimestamp(5);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.second, 10);
    // The fraction counts nanoseconds: ".250" is a quarter of a second, 250000000, not 250.
    EXPECT_EQ(t.fraction, 250000000u);
    EXPECT_FALSE(rows.wasNull());
}

TEST(ResultSet, NullReadsAsZeroAndSetsWasNull)
{
    MemoryResultSet rows = sample();
    // The first next reaches the filled row, the second the row of nulls.
    ASSERT_TRUE(rows.next());
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getInt(1), 0);
    EXPECT_TRUE(rows.wasNull());
    EXPECT_EQ(rows.getString(2), "");
    EXPECT_TRUE(rows.wasNull());
    EXPECT_FALSE(rows.getBoolean(4));
    EXPECT_FALSE(rows.next());
}

TEST(ResultSet, BadReadsRaiseWithState)
{
    struct Case
    {
        const char* what;
        std::function<void(MemoryResultSet&)> read;
        const char* state;
    };
    // With five columns, 0 and 6 are the nearest indexes outside the range. "1.25" read as int
    // must raise and not be cut to 1, which would lose data unnoticed.
    const Case cases[] = {
        {"unknown name", [](MemoryResultSet& r) { r.getInt("missing"); }, "42S22"},
        {"index 0", [](MemoryResultSet& r) { r.getString(0); }, "07009"},
        {"index past end", [](MemoryResultSet& r) { r.getString(6); }, "07009"},
        {"text as int", [](MemoryResultSet& r) { r.getInt("UF_NAME"); }, "22018"},
        {"text as double", [](MemoryResultSet& r) { r.getDouble(2); }, "22018"},
        {"decimal as int keeps failing", [](MemoryResultSet& r) { r.getInt(3); }, "22018"},
        {"text as timestamp", [](MemoryResultSet& r) { r.getTimestamp(2); }, "22018"},
    };
    for (const Case& c : cases)
    {
        // Each case gets fresh rows, so a failed read cannot influence the next one.
        MemoryResultSet rows = sample();
        ASSERT_TRUE(rows.next());
        try
        {
            c.read(rows);
            ADD_FAILURE() << c.what << ": no exception";
        }
        catch (const SQLException& e)
        {
            EXPECT_EQ(e.getSQLState(), c.state) << c.what;
        }
    }
}

TEST(ResultSet, ReadBeforeFirstRowRaises)
{
    MemoryResultSet rows = sample();
    EXPECT_THROW(rows.getString(1), SQLException);
}

TEST(ResultSet, IntegralDecimalTextReadsAsInt)
{
    // A decimal whose fraction is zero loses nothing as an int, so "12.0" reads as 12, unlike
    // "1.25" above. Blanks around the number are ignored.
    MemoryResultSet rows({"n"}, {{"12.0"}, {" -7 "}});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getInt(1), 12);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getInt(1), -7);
}
