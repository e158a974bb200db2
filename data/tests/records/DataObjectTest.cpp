/*
 * Checks the change tracking of records, using ConusAbutmentParameters and MarginParameters as
 * samples. Two comparisons work side by side: assign looks for an exact difference and sets the
 * modified flag, while equals accepts small differences in doubles and skips bookkeeping fields. A
 * record starts out modified, so a test clears the flag before it expects an operation to set it.
 */
#include "data/records/DataObject.h"
#include "data/records/ConusAbutmentParameters.h"
#include "data/records/MarginParameters.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace
{

TEST(DataObject, NewRecordsAreModifiedAndOnlyCallersClearTheFlag)
{
    DataObject plain;
    EXPECT_TRUE(plain.isModified());
    plain.setModified(false);
    EXPECT_FALSE(plain.isModified());
    ConusAbutmentParameters conus;
    EXPECT_TRUE(conus.isModified());
}

TEST(DataObject, AssignMarksAnExactChangeWhileEqualsToleratesIt)
{
    ConusAbutmentParameters cleared;
    cleared.setModified(false);
    ConusAbutmentParameters equal;
    cleared.assign(equal);
    EXPECT_FALSE(cleared.isModified());

    ConusAbutmentParameters nudged;
    nudged.setCoreHeight(5.0 + 1e-9);
    // 5.0 + 1e-9 is a different double, so the exact comparison marks the record, yet the gap is
    // far inside the tolerance of equals.
    cleared.assign(nudged);
    EXPECT_TRUE(cleared.isModified());
    EXPECT_TRUE(cleared.equals(ConusAbutmentParameters()));
}

TEST(DataObject, DoublesTwoMillionthsApartAreUnequalHalfAMillionthApartEqual)
{
    const struct
    {
        double delta;
        bool equal;
    } cases[] = {{2e-6, false}, {5e-7, true}, {-2e-6, false}, {-5e-7, true}, {0.0, true}};
    // The limit lies between 5e-7 and 2e-6, in both directions.
    for (const auto& c : cases)
    {
        ConusAbutmentParameters a, b;
        b.setTopDiameter(5.0 + c.delta);
        EXPECT_EQ(a.equals(b), c.equal) << c.delta;
        EXPECT_EQ(a != b, !c.equal) << c.delta;
    }
}

TEST(DataObject, BookkeepingFieldsNeverMakeRecordsUnequal)
{
    ConusAbutmentParameters a, b;
    b.setSeq(3);
    b.setCaseToothId(8);
    b.setOperation("fit");
    b.setSite("SE");
    b.setOperatorType("tech");
    EXPECT_TRUE(a.equals(b));
}

TEST(DataObject, CopyOfAClearedRecordIsModifiedWithTheSameValues)
{
    ConusAbutmentParameters source;
    source.setPoiTaperAngle(4.5);
    source.setVersion("12.7.3-1");
    source.setModified(false);
    const ConusAbutmentParameters copy(source);
    EXPECT_TRUE(copy.isModified());
    EXPECT_TRUE(copy.equals(source));
    EXPECT_EQ(copy.getPoiTaperAngle(), 4.5);
}

TEST(DataObject, ClearingACompositeLeavesContainedFlagsAlone)
{
    MarginParameters margin;
    margin.getLeftPapilla().setModified(false);
    margin.getRightPapilla().setModified(true);
    margin.setModified(false);
    // The margin's own flag is now clear; the answer comes from the right papilla.
    EXPECT_TRUE(margin.isModified());
    EXPECT_TRUE(margin.getRightPapilla().isModified());
}

} // namespace
} // namespace KTV
