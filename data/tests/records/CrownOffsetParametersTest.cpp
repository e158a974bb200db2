/*
 * Checks two crown records that share one numbering of control point lists: 0 to 3 belong to
 * CrownOffsetParameters and 4 to 7 to CrownBottomParameters. The lists travel as text of plain
 * numbers, three to a point, and setting or copying them does not mark the record as modified. The
 * numeric fields go through the shared field checks, and the remaining tests set the full reset
 * apart from setDefaults, which leaves the lists alone.
 */
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownBottomParameters.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
namespace
{
using test::Field;
using O = CrownOffsetParameters;
using B = CrownBottomParameters;

// AuxValue5 is the one row with None instead of Marking, so its setter is held to a different
// marking rule than the other values.
const std::vector<Field<O, double>> kOffsetDoubles = {
    KTV_FIELD(O, double, ShoulderFacial, 0.8, true, Marking),
    KTV_FIELD(O, double, ShoulderLingual, 0.8, true, Marking),
    KTV_FIELD(O, double, ShoulderLeft, 0.8, true, Marking),
    KTV_FIELD(O, double, ShoulderRight, 0.8, true, Marking),
    KTV_FIELD(O, double, OffsetFacial, 2.0, true, Marking),
    KTV_FIELD(O, double, OffsetLingual, 1.5, true, Marking),
    KTV_FIELD(O, double, OffsetLeft, 1.7, true, Marking),
    KTV_FIELD(O, double, OffsetRight, 1.7, true, Marking),
    KTV_FIELD(O, double, OffsetOcclusal, 2.0, true, Marking),
    KTV_FIELD(O, double, AuxValue1, 0.2, true, Marking),
    KTV_FIELD(O, double, AuxValue2, 0.2, true, Marking),
    KTV_FIELD(O, double, AuxValue3, 0.2, true, Marking),
    KTV_FIELD(O, double, AuxValue4, 0.2, true, Marking),
    KTV_FIELD(O, double, Sharpness, 0.0, true, Marking),
    KTV_FIELD(O, double, Incisaledge, 0.0, true, Marking),
    KTV_FIELD(O, double, Lineangle, 0.0, true, Marking),
    KTV_FIELD(O, double, LingualAsaAngle, 0.0, true, Marking),
    KTV_FIELD(O, double, VerticalAsaAngle, 0.0, true, Marking),
    KTV_FIELD(O, double, AuxValue5, 0.0, true, None),
};

const std::vector<Field<B, double>> kBottomDoubles = {
    KTV_FIELD(B, double, BridgeToothBottomIndentFacial, 0.0, true, Marking),
    KTV_FIELD(B, double, BridgeToothBottomIndentMd, 0.0, true, Marking),
    KTV_FIELD(B, double, BridgeToothBottomIndentLingual, 0.0, true, Marking),
    KTV_FIELD(B, double, BridgeToothBottomExtentFacial, 0.0, true, Marking),
    KTV_FIELD(B, double, BridgeToothBottomExtentLingual, 0.0, true, Marking),
    KTV_FIELD(B, double, BridgeToothBottomExtentMd, 0.0, true, Marking),
};

TEST(CrownOffsetParameters, EveryFieldFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(kOffsetDoubles);
    test::checkField(KTV_FIELD(O, int, Seq, -1, false, Silent));
    test::checkField(KTV_FIELD(O, int, CaseToothId, -1, false, Silent));
    test::checkField(KTV_FIELD(O, std::string, Version, "", true, Marking));
    test::checkField(KTV_FIELD(O, std::string, Operation, "", false, Marking));
    test::checkField(KTV_FIELD(O, std::string, Site, "", false, None));
    test::checkField(KTV_FIELD(O, std::string, OperatorType, "", false, None));
}

TEST(CrownBottomParameters, EveryFieldFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(kBottomDoubles);
    test::checkField(KTV_FIELD(B, int, Seq, -1, false, Silent));
    test::checkField(KTV_FIELD(B, int, CaseToothId, -1, false, Silent));
    test::checkField(KTV_FIELD(B, std::string, Version, "", false, Marking));
    test::checkField(KTV_FIELD(B, std::string, Operation, "", false, Marking));
    test::checkField(KTV_FIELD(B, std::string, Site, "", false, None));
}

TEST(CrownOffsetParameters, ControlPointTextsRoundTrip)
{
    // Numbers are taken in threes and a remainder is dropped: seven numbers give two points and
    // lose the 7. "0.0" is too short for a point, and an empty list is written as "0.0" in turn. A
    // word that isn't a number reads as 0, so "1 x 3" still makes a point. Output has two
    // decimals: 0.125 is an exact half and goes to the even 0.12, 2.005 is held slightly below its
    // decimal value and gives 2.00, and -0.004 keeps its sign as -0.00.
    const struct
    {
        const char* text;
        std::size_t points;
        const char* written;
    } cases[] = {
        {"1 2 3 4.5 -5 6", 2, "1.00 2.00 3.00 4.50 -5.00 6.00"},
        {"0.0", 0, "0.0"},
        {"", 0, "0.0"},
        {"1 2 3 4 5 6 7", 2, "1.00 2.00 3.00 4.00 5.00 6.00"},
        {"1 x 3", 1, "1.00 0.00 3.00"},
        {"  0.125\t\n2.005 -0.004 ", 1, "0.12 2.00 -0.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        for (int list = 0; list < 4; ++list)
        {
            O offsets;
            // A new record for each list number, so that the other three lists are known to be
            // empty when they are checked below.
            offsets.setModified(false);
            offsets.setControlPointsText(c.text, list);
            // Loading a list is silent, even when it brings in points.
            EXPECT_FALSE(offsets.isModified());
            EXPECT_EQ(offsets.getControlPointsText(list), c.written);
            for (int other = 0; other < 4; ++other)
                if (other != list)
                {
                    // Text for one list must not reach another, which would happen if two numbers
                    // led to the same list.
                    EXPECT_EQ(offsets.getControlPointsText(other), "0.0");
                }
        }
        for (int list = 4; list < 8; ++list)
        {
            B bottom;
            bottom.setControlPointsText(c.text, list);
            EXPECT_EQ(bottom.getControlPointsText(list), c.written);
        }
    }
    // Looks at the stored points and not at text written from them: the second point begins at the
    // fourth number, so x is 4.5 and y is -5.
    O offsets;
    offsets.setControlPointsText("1 2 3 4.5 -5 6", 0);
    const std::vector<Point3> points = offsets.getFullCrownLeftControlPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 4.5);
    EXPECT_EQ(points[1].y, -5.0);
}

TEST(CrownOffsetParameters, ListNumbersOfTheOtherRecordAreIgnored)
{
    O offsets;
    // List 5 belongs to the bottom record. The offset record drops the text without an error, and
    // reading that number gives the same "0.0" as an empty list.
    offsets.setControlPointsText("1 2 3", 5);
    for (int list = 0; list < 4; ++list)
        EXPECT_EQ(offsets.getControlPointsText(list), "0.0");
    EXPECT_EQ(offsets.getControlPointsText(5), "0.0");
    B bottom;
    bottom.setControlPointsText("1 2 3", 6);
    EXPECT_EQ(bottom.getControlPointsText(2), "0.0");
    bottom.setControlPointsText("1 2 3", 2);
    EXPECT_EQ(bottom.getLeftControlPoints().size(), 1u);
}

// Coordinates are compared with a tolerance: 3.0000009 is 9e-7 away from 3 and passes, while
// 3.00001 is 1e-5 away and does not.
TEST(CrownOffsetParameters, ListsAreComparedAndCopiedSilently)
{
    O a, b;
    b.setControlPointsText("1 2 3", 2);
    EXPECT_TRUE(a != b);
    a.setControlPointsText("1 2 3.0000009", 2);
    EXPECT_TRUE(a.equals(b));
    a.setControlPointsText("1 2 3.00001", 2);
    EXPECT_FALSE(a.equals(b));

    // All other values are at their defaults on both sides, so the list is the only thing assign
    // brings over, and it must leave the mark down.
    O target;
    target.setModified(false);
    target.assign(b);
    EXPECT_FALSE(target.isModified());
    EXPECT_EQ(target.getCutbackCrownLeftControlPoints().size(), 1u);
}

TEST(CrownOffsetParameters, ResetToDefaultsKeepsSiteAndEmptiesTheLists)
{
    O offsets;
    offsets.setSite("SE");
    offsets.setVersion("12.7.3-1");
    offsets.setOffsetLingual(3.0);
    // All four lists are filled first, so one that the reset forgets would show up below.
    for (int list = 0; list < 4; ++list)
        offsets.setControlPointsText("1 2 3", list);
    offsets.setModified(false);
    offsets.resetToDefaults();
    EXPECT_TRUE(offsets.isModified());
    EXPECT_EQ(offsets.getSite(), "SE");
    EXPECT_EQ(offsets.getVersion(), "");
    EXPECT_EQ(offsets.getOffsetLingual(), 1.5);
    for (int list = 0; list < 4; ++list)
        EXPECT_EQ(offsets.getControlPointsText(list), "0.0");
    // The site is still "SE" here and the record equals a fresh one, so the site has no part in
    // equals.
    EXPECT_TRUE(offsets.equals(O()));
}

// Unlike resetToDefaults, this call returns the values, here 1.25 to 0.8, but leaves the control
// points in place.
TEST(CrownOffsetParameters, SetDefaultsKeepsTheLists)
{
    O offsets;
    offsets.setControlPointsText("1 2 3", 1);
    offsets.setShoulderLeft(1.25);
    offsets.setDefaults();
    EXPECT_EQ(offsets.getShoulderLeft(), 0.8);
    EXPECT_EQ(offsets.getFullCrownRightControlPoints().size(), 1u);
}

TEST(CrownOffsetParameters, DumpWritesTheThirteenShapeValues)
{
    O offsets;
    offsets.setSeq(2);
    offsets.setVersion("v");
    // The four aux values share the default 0.2, so 0.3 shows that this one is written last.
    offsets.setAuxValue4(0.3);
    offsets.setSharpness(9.0); // not dumped
    std::ostringstream out;
    out << offsets;
    // Three lines identify the record: sequence number, case tooth id and version. Then come the
    // four shoulders, five offsets and four aux values, which make the thirteen.
    EXPECT_EQ(out.str(), "2\n-1\nv\n0.8\n0.8\n0.8\n0.8\n2\n1.5\n1.7\n1.7\n2\n0.2\n0.2\n0.2\n0.3\n");
}

TEST(CrownBottomParameters, VersionTakesNoPartInEquals)
{
    B a, b;
    b.setVersion("12.7.3-1");
    EXPECT_TRUE(a.equals(b));
    // A single point at the origin must still count as a difference, so the number of points
    // matters and not only their coordinates.
    b.setControlPointsText("0 0 0", 7);
    EXPECT_FALSE(a.equals(b));
}

} // namespace
} // namespace KTV
