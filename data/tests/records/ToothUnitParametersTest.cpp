#include "data/records/ToothUnitParameters.h"

#include <gtest/gtest.h>

using KTV::ToothUnitParameters;

TEST(ToothUnitParameters, PoiComparesExactly)
{
    ToothUnitParameters a, b;
    EXPECT_TRUE(a.equals(b));
    b.poi = KTV::Vector3(0.0, 1e-9, 0.0);
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a != b);
}

TEST(ToothUnitParameters, ModeAndContactFlagCount)
{
    ToothUnitParameters a, b, c;
    b.abutmentMode = 2;
    c.crownContactFlag = true;
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(a.equals(c));
}

TEST(ToothUnitParameters, CopyMarksChangedMembersButNotTheSnapshot)
{
    ToothUnitParameters source;
    source.abutmentMode = 3;
    source.poi = KTV::Vector3(0.0, 0.0, 1.0);
    source.crownOffsetParameters.setModified(false);
    ToothUnitParameters target;
    target.setModified(false);
    target.abutmentParameters.setModified(false);
    target.copy(source);
    EXPECT_FALSE(target.isModified()) << "the snapshot's own flag is untouched";
    EXPECT_TRUE(target.equals(source));
    EXPECT_EQ(target.abutmentMode, 3);
    ToothUnitParameters copied(source);
    EXPECT_TRUE(copied.equals(source));
}
