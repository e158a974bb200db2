/*
 * Checks an AbutmentParameters record through tables of field descriptors, so that one loop can
 * cover many setters alike. A table row pairs a field with the change flags (base, core, occlusal)
 * that a new value must raise, and the loops clear a record, write to it and compare the flags as
 * one number. The tests after the tables cover what rows can't express: how the modified mark
 * follows the flags, which values the reset calls keep, partial copying and the text dump. A fresh
 * record starts with all flags up, so a test that watches for a flag has to call clearAll first.
 */
#include "data/records/AbutmentParameters.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <limits>

#include <sstream>

namespace KTV
{
namespace
{
using test::Field;
using A = AbutmentParameters;

// The values are separate bits, so a group can be written as a sum of flags and compared in one
// step: kCore | kOcclusal is 2 | 4 = 6.
constexpr int kBase = 1;
constexpr int kCore = 2;
constexpr int kOcclusal = 4;

// Packs the three flags into one number, so that a single EXPECT_EQ proves both that the wanted
// flags are up and that the others stayed down.
int flagsOf(const A& a)
{
    return (a.isBaseChanged() ? kBase : 0) | (a.isCoreChanged() ? kCore : 0) |
           (a.isOcclusalChanged() ? kOcclusal : 0);
}

// Brings a record to a state where nothing counts as changed. A new record has the three flags and
// the modified mark set, so without this call a setter that raises nothing would still seem to
// pass.
void clearAll(A& a)
{
    a.setBaseChanged(false);
    a.setCoreChanged(false);
    a.setOcclusalChanged(false);
    a.setModified(false);
}

struct GroupedDouble
{
    Field<A, double> field;
    int flags; // change flags a change sets
};

// A row gives the default, whether the field takes part in equals, and how a change marks the
// record. EmergControlAngle, for one, has false there, and equals ignores it in
// AnglesCompareWithinAThousandth. The five KTV_FIELD_TOL rows are angles with a tolerance of
// 0.001. AuxValue is the one row with no flags: changing it marks the record as modified but
// raises none of the three. A row's flags must match its setter exactly, since the tests compare
// for equality.
const std::vector<GroupedDouble> kDoubles = {
    {KTV_FIELD(A, double, PoiDraft, 3.0, true, Marking), kCore | kOcclusal},
    {KTV_FIELD_TOL(A, double, CuspAngle, 0.0, 0.001), kCore | kOcclusal},
    {KTV_FIELD(A, double, ShoulderFacial, 1.0, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, ShoulderLingual, 0.8, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, ShoulderLeft, 0.8, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, ShoulderRight, 0.8, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, CuspLocFacial, 2.5, true, Marking), kOcclusal},
    {KTV_FIELD(A, double, CuspLocLingual, 5.0, true, Marking), kOcclusal},
    {KTV_FIELD(A, double, FossaLocation, 3.75, true, Marking), kOcclusal},
    {KTV_FIELD(A, double, BevelFacial, 6.0, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, BevelLingual, 6.5, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, CuspHeightFacial, 9.0, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, CuspHeightLingual, 9.0, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, FossaHeight, 8.5, true, Marking), kOcclusal},
    {KTV_FIELD(A, double, CuspRoundHeight, 0.62, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, CuspRoundWidth, 0.875, true, Marking), kCore | kOcclusal},
    {KTV_FIELD(A, double, CuspRadius, 0.35, true, Marking), kOcclusal},
    {KTV_FIELD(A, double, CingulumRadius, 8.85, true, Marking), kOcclusal},
    {KTV_FIELD_TOL(A, double, EmergAngleFace, 20.0, 0.001), kBase},
    {KTV_FIELD_TOL(A, double, EmergAngleLing, 20.0, 0.001), kBase},
    {KTV_FIELD_TOL(A, double, EmergAngleLeft, 20.0, 0.001), kBase},
    {KTV_FIELD_TOL(A, double, EmergAngleRight, 20.0, 0.001), kBase},
    {KTV_FIELD(A, double, EmergRadiusFace, 0.2, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergRadiusLing, 0.2, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergRadiusLeft, 0.2, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergRadiusRight, 0.2, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergHeightFace, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergHeightLing, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergHeightLeft, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergHeightRight, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergControlAngle, 0.0, false, Marking), kBase},
    {KTV_FIELD(A, double, EmergStartDiameter, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergStartHeight, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergTransitDiameter, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergTransitHeight, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergAxialAngle, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergOrientAngle, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergTransCurveRadius, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergFilletRadius, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EmergAuxRadius, 0.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsFacialWidth, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLingualWidth, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLeftWidth, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsRightWidth, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsFacialHeight, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLingualHeight, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLeftHeight, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsRightHeight, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsFacialRadius, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLingualRadius, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsLeftRadius, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, EpsRightRadius, -1.0, true, Marking), kBase},
    {KTV_FIELD(A, double, HeightFacial, 1.5, true, Marking), kBase},
    {KTV_FIELD(A, double, HeightLingual, 1.5, true, Marking), kBase},
    {KTV_FIELD(A, double, HeightLeft, 1.5, true, Marking), kBase},
    {KTV_FIELD(A, double, HeightRight, 1.5, true, Marking), kBase},
    {KTV_FIELD(A, double, HealingHeightFacial, 2.0, true, Marking), kCore},
    {KTV_FIELD(A, double, HealingHeightLingual, 2.0, true, Marking), kCore},
    {KTV_FIELD(A, double, HealingHeightLeft, 2.0, true, Marking), kCore},
    {KTV_FIELD(A, double, HealingHeightRight, 2.0, true, Marking), kCore},
    {KTV_FIELD(A, double, HealingHeightBore, 2.0, true, Marking), kCore},
    {KTV_FIELD(A, double, AuxValue, 0.0, false, Marking), 0},
};

TEST(AbutmentParameters, EveryDoubleFollowsDefaultMarkingAndToleranceRules)
{
    for (const auto& row : kDoubles)
    {
        test::checkField(row.field);
        test::checkTolerance(row.field);
    }
}

// Runs each row through three steps: writing the current value, writing a different one, and
// copying the changed record into an untouched one.
TEST(AbutmentParameters, EverySetterRaisesTheFlagsOfItsGroup)
{
    for (const auto& row : kDoubles)
    {
        SCOPED_TRACE(row.field.name);
        A a;
        clearAll(a);
        (a.*row.field.set)((a.*row.field.get)());
        // The setter was handed the value its own getter returned, so neither a flag nor the
        // modified mark may appear.
        EXPECT_EQ(flagsOf(a), 0);
        EXPECT_FALSE(a.isModified());
        (a.*row.field.set)((a.*row.field.get)() + 1.0);
        // Adding 1.0 goes well past the 0.001 tolerance of the angle rows, so this write counts as
        // a change for them too; CuspAngle goes from 0.0 to 1.0 and must give 6.
        EXPECT_EQ(flagsOf(a), row.flags);
        EXPECT_TRUE(a.isModified());

        // The target holds defaults and so differs from a in this one field. That is why assign
        // must raise exactly the row's flags, and not all three.
        A target;
        clearAll(target);
        target.assign(a);
        EXPECT_EQ(flagsOf(target), row.flags) << "assign sets the same flags";
    }
}

// Storing NaN over NaN must count as a change, so a setter may not skip the write on the ground
// that both values are NaN.
TEST(AbutmentParameters, NaNIsAlwaysAChangeAndTheSiteRaisesNoFlag)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& row : kDoubles)
    {
        SCOPED_TRACE(row.field.name);
        A a;
        (a.*row.field.set)(nan);
        // The first NaN has already raised the flags. They are cleared here so that what is
        // checked below can come only from the second write.
        clearAll(a);
        // NaN equals nothing, itself included: storing it again is a change.
        (a.*row.field.set)(nan);
        EXPECT_EQ(flagsOf(a), row.flags);
        EXPECT_TRUE(a.isModified());
    }
    // The site marks the record as modified but belongs to no group, so the flags stay at 0.
    A a;
    clearAll(a);
    a.setSite("lab-7");
    EXPECT_TRUE(a.isModified());
    EXPECT_EQ(flagsOf(a), 0);
}

// Covers the fields that aren't doubles. They need tables of their own because Field is typed by
// the value it holds.
TEST(AbutmentParameters, IntegerAndFlagFieldsFollowTheirGroups)
{
    const struct
    {
        Field<A, int> field;
        int flags;
        bool marks;
    } ints[] = {
        {KTV_FIELD(A, int, ImplantId, 4, true, Marking), 0, true},
        {KTV_FIELD(A, int, ScrewId, 620, true, Marking), 0, true},
        {KTV_FIELD(A, int, GingivalBevel, 0, true, Marking), kCore | kOcclusal, true},
        {KTV_FIELD(A, int, Seq, -1, false, Silent), 0, true},
        {KTV_FIELD(A, int, CaseToothId, -1, false, Silent), 0, true},
    };
    for (const auto& row : ints)
    {
        test::checkField(row.field);
        A a;
        // Writing the default plus one is a change for any of these rows, for example 621 for
        // ScrewId. Just GingivalBevel raises flags; the ids and numbers raise none.
        clearAll(a);
        (a.*row.field.set)(row.field.expectedDefault + 1);
        EXPECT_EQ(flagsOf(a), row.flags) << row.field.name;
    }
    const struct
    {
        Field<A, bool> field;
        int flags;
        bool marks;
    } flags[] = {
        {KTV_FIELD(A, bool, AuxFlag, false, true, Marking), 0, true},
        {KTV_FIELD(A, bool, SmoothAbutment, false, true, Marking), kCore | kOcclusal, true},
        {KTV_FIELD(A, bool, OcclusalSmoothBlend, false, false, Marking), kCore | kOcclusal, true},
    };
    for (const auto& row : flags)
    {
        test::checkField(row.field);
        A a;
        // All three flags default to false, so the first write repeats the current value and the
        // second, true, is the real change.
        clearAll(a);
        (a.*row.field.set)(false);
        EXPECT_EQ(flagsOf(a), 0) << row.field.name << ": the current value changes nothing";
        EXPECT_FALSE(a.isModified()) << row.field.name;
        (a.*row.field.set)(true);
        EXPECT_EQ(flagsOf(a), row.flags) << row.field.name;
        EXPECT_TRUE(a.isModified());

        // The target still has false, so assign both copies the value and raises the same group as
        // the setter did.
        A target;
        clearAll(target);
        target.assign(a);
        EXPECT_TRUE((target.*row.field.get)()) << row.field.name << ": assign copies the flag";
        EXPECT_EQ(flagsOf(target), row.flags) << row.field.name;
    }
    // The silent flag neither raises a change flag nor marks, and assign copies it silently.
    A a;
    clearAll(a);
    a.setEpsAuxFlag(true);
    EXPECT_EQ(flagsOf(a), 0);
    EXPECT_FALSE(a.isModified());
    A target;
    clearAll(target);
    target.assign(a);
    EXPECT_TRUE(target.getEpsAuxFlag());
    EXPECT_FALSE(target.isModified());
    EXPECT_FALSE(target.equals(A())) << "the silent flag still takes part in equals";

    test::checkField(KTV_FIELD(A, std::string, Version, "", true, Marking));
    test::checkField(KTV_FIELD(A, std::string, Operation, "", false, Marking));
    test::checkField(KTV_FIELD(A, std::string, Site, "", false, None));
}

// A fresh record counts as changed in all its groups, although no setter has run.
TEST(AbutmentParameters, DefaultsSetEveryChangeFlag)
{
    A a;
    EXPECT_EQ(flagsOf(a), kBase | kCore | kOcclusal);
    EXPECT_TRUE(a.isModified());
    EXPECT_EQ(a.getScrewId(), 620);
    EXPECT_EQ(a.getEpsLeftRadius(), -1.0);
    EXPECT_EQ(a.getVersion(), "");
}

// The modified mark depends on the group flags: it lasts while at least one is up and falls when
// the last is cleared.
TEST(AbutmentParameters, ModifiedFollowsTheChangeFlagsAsModelsClearThem)
{
    A a;
    clearAll(a);
    // The default is 6.0, so 7.0 is a change and raises core and occlusal. Clearing core leaves
    // occlusal up and the record modified; clearing occlusal as well drops the mark.
    a.setBevelFacial(7.0);
    EXPECT_EQ(flagsOf(a), kCore | kOcclusal);
    a.setCoreChanged(false);
    EXPECT_TRUE(a.isModified());
    a.setOcclusalChanged(false);
    EXPECT_FALSE(a.isModified());

    a.setImplantId(9); // plain: marks until the next refresh
    EXPECT_TRUE(a.isModified());
    EXPECT_EQ(flagsOf(a), 0);
    // The implant id raised no flag, so recomputing the mark from the flags finds none up and the
    // mark is lost.
    a.refreshModified();
    EXPECT_FALSE(a.isModified());
}

TEST(AbutmentParameters, AnglesCompareWithinAThousandth)
{
    A a, b;
    // Against the default of 0.0, a difference of 0.0005 is inside the tolerance of 0.001 and
    // 0.002 is outside it.
    b.setCuspAngle(0.0005);
    EXPECT_TRUE(a.equals(b));
    b.setCuspAngle(0.002);
    EXPECT_FALSE(a.equals(b));
    A c;
    // EmergControlAngle takes no part in equals, so even 45.0 against 0.0 leaves the records
    // equal.
    c.setEmergControlAngle(45.0);
    EXPECT_TRUE(a.equals(c));
}

TEST(AbutmentParameters, ResetToDefaultsKeepsIdentityImplantBevelAndTransition)
{
    A a;
    a.setSeq(5);
    a.setImplantId(7);
    a.setGingivalBevel(1);
    a.setEmergTransitHeight(2.5);
    a.setSite("SE");
    a.setVersion("12.7.3-1");
    a.setPoiDraft(6.0);
    a.setEmergStartHeight(1.0);
    // The setters above raised flags of their own. Clearing them makes sure that the flags checked
    // at the end come from resetToDefaults.
    clearAll(a);
    a.resetToDefaults();
    EXPECT_EQ(a.getSeq(), 5);
    EXPECT_EQ(a.getImplantId(), 7);
    EXPECT_EQ(a.getGingivalBevel(), 1);
    EXPECT_EQ(a.getEmergTransitHeight(), 2.5);
    EXPECT_EQ(a.getSite(), "SE");
    EXPECT_EQ(a.getVersion(), "12.7.3-1");
    // From here on are the values that do return: the draft goes from 6.0 to 3.0 and the start
    // height from 1.0 to 0.0, while the transit height above keeps its 2.5.
    EXPECT_EQ(a.getPoiDraft(), 3.0);
    EXPECT_EQ(a.getEmergStartHeight(), 0.0);
    EXPECT_EQ(flagsOf(a), kBase | kCore | kOcclusal);
    EXPECT_TRUE(a.isModified());
}

// With false as its argument setDefaults also clears the transition values, which resetToDefaults
// leaves alone.
TEST(AbutmentParameters, SetDefaultsWithoutKeepingClearsTheTransition)
{
    A a;
    a.setEmergTransitHeight(2.5);
    a.setEmergAxialAngle(4.0);
    a.setDefaults(false);
    EXPECT_EQ(a.getEmergTransitHeight(), 0.0);
    EXPECT_EQ(a.getEmergAxialAngle(), 0.0);
}

// A start height of -0.01 with no transit height is set to zero together with the fillet and aux
// radii, while the start diameter stays at 3.0.
TEST(AbutmentParameters, NormalizeEmergenceStartDropsNegativeStarts)
{
    A a;
    a.setEmergStartHeight(-0.01);
    a.setEmergTransitHeight(0.0);
    a.setEmergFilletRadius(0.3);
    a.setEmergAuxRadius(0.4);
    a.setEmergStartDiameter(3.0);
    clearAll(a);
    a.normalizeEmergenceStart();
    EXPECT_EQ(a.getEmergStartHeight(), 0.0);
    EXPECT_EQ(a.getEmergFilletRadius(), 0.0);
    EXPECT_EQ(a.getEmergAuxRadius(), 0.0);
    EXPECT_EQ(a.getEmergStartDiameter(), 3.0);
    // The correction is silent: three values changed through normalizeEmergenceStart, yet neither
    // a flag nor the modified mark is raised.
    EXPECT_FALSE(a.isModified());
    EXPECT_EQ(flagsOf(a), 0);

    // Here the start height is at its default of 0.0 and there is a transit height of 1.0, so the
    // fillet radius must survive.
    A b;
    b.setEmergTransitHeight(1.0);
    b.setEmergFilletRadius(0.3);
    b.normalizeEmergenceStart();
    EXPECT_EQ(b.getEmergFilletRadius(), 0.3);
}

// The emergence heights default to 0.0 and the eps heights to -1.0, so both queries begin as
// false, the second because -1 is not zero.
TEST(AbutmentParameters, EmergenceHeightQueries)
{
    A a;
    EXPECT_FALSE(a.hasEmergenceHeights());
    EXPECT_FALSE(a.epsHeightsAreZero());
    // A small negative height counts as a height too: the query asks whether a value differs from
    // zero, not whether it is positive.
    a.setEmergHeightLing(-0.01);
    EXPECT_TRUE(a.hasEmergenceHeights());
    // The loop variable gets its type from the list, so it compiles only while the four setters
    // share one signature. The value 1e-7 has to pass as zero, so the query can't be an exact
    // comparison.
    for (auto set :
         {&A::setEpsFacialHeight, &A::setEpsLingualHeight, &A::setEpsLeftHeight, &A::setEpsRightHeight})
        (a.*set)(1e-7);
    EXPECT_TRUE(a.epsHeightsAreZero());
}

// The profile covers the transit and eps values, but not all base fields: EmergAngleFace is in the
// base group too and still keeps its default of 20.0. Since the draft is not copied either, base
// is the one flag raised.
TEST(AbutmentParameters, AssignEmergenceProfileCopiesOnlyTheProfile)
{
    A source;
    source.setEmergTransitDiameter(4.5);
    source.setEpsRightRadius(0.7);
    source.setEmergAngleFace(30.0);
    source.setPoiDraft(5.0);
    A target;
    clearAll(target);
    target.assignEmergenceProfile(source);
    EXPECT_EQ(target.getEmergTransitDiameter(), 4.5);
    EXPECT_EQ(target.getEpsRightRadius(), 0.7);
    EXPECT_EQ(target.getEmergAngleFace(), 20.0);
    EXPECT_EQ(target.getPoiDraft(), 3.0);
    EXPECT_EQ(flagsOf(target), kBase);
    EXPECT_TRUE(target.isModified());
}

TEST(AbutmentParameters, DumpHasSixtyFourLinesInRowOrder)
{
    A a;
    // The three values differ from their defaults, so a line printed in the wrong place shows up
    // in the checks below.
    a.setPoiDraft(3.5);
    a.setEmergAuxRadius(0.125);
    a.setAuxFlag(true);
    std::ostringstream out;
    out << a;
    std::istringstream in(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The sum is 70 lines, written as the sizes of successive blocks. The indexes below build on
    // it: 5 + 30 = 35 opens the block of seven, 5 + 37 + 1 = 43 is the second line of the block of
    // three, and 5 + 40 = 45 opens the block of 21. The check must stop the test on failure,
    // because indexing past the end of a vector is undefined.
    ASSERT_EQ(lines.size(), 5u + 30u + 7u + 3u + 21u + 4u);
    EXPECT_EQ(lines[3], "4");
    EXPECT_EQ(lines[4], "620");
    EXPECT_EQ(lines[5], "3.5");
    EXPECT_EQ(lines[5 + 30], "0");         // emergControlAngle
    EXPECT_EQ(lines[5 + 37 + 1], "0.125"); // emergAuxRadius
    EXPECT_EQ(lines[5 + 40], "-1");        // epsFacialWidth
    EXPECT_EQ(lines.back(), "1");          // auxFlag
}

} // namespace
} // namespace KTV
