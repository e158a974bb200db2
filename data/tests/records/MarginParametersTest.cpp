/*
 * Checks the margin record together with the two papillae it contains: defaults, change flags,
 * comparison, clamped widths, the text dump and the flattening of a papilla. Tables pair the
 * getter and setter of a field with its default and its rules, and shared helpers run the same
 * checks over each table, so a new field mostly needs a new row. Special behaviour, such as
 * clamping, has its own test. The last test covers the template source, which is registered
 * through a global function.
 */
#include "data/records/MarginParameters.h"
#include "data/catalogues/MarginTemplateSource.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
// Clears all three flags, because the margin reports itself modified while either papilla is, and
// clearing the margin does not reach into them. A new margin needs this before a test can expect
// false.
void clearFlags(MarginParameters& margin)
{
    margin.setModified(false);
    margin.getLeftPapilla().setModified(false);
    margin.getRightPapilla().setModified(false);
}

namespace
{
using test::Field;
using M = MarginParameters;
using Papilla = PapillaParameters;

// The two margin widths are absent because their setters clamp; they have their own table and test
// below.
const std::vector<Field<M, double>> kMarginDoubles = {
    KTV_FIELD(M, double, ContourFaceBias, 0.0, true, Marking),
    KTV_FIELD(M, double, ContourFaceLeftWeight, 1.0, true, Marking),
    KTV_FIELD(M, double, ContourFaceRightWeight, 1.0, true, Marking),
    KTV_FIELD(M, double, ContourLingLeftWeight, 1.0, true, Marking),
    KTV_FIELD(M, double, ContourLingRightWeight, 1.0, true, Marking),
    KTV_FIELD(M, double, HeightFacial, 1.9, true, Marking),
    KTV_FIELD(M, double, HeightLingual, 2.4, true, Marking),
    KTV_FIELD(M, double, HeightLeft, 2.2, true, Marking),
    KTV_FIELD(M, double, HeightRight, 2.2, true, Marking),
    KTV_FIELD(M, double, WidthFl, 7.0, true, Marking),
    KTV_FIELD(M, double, WidthMd, 7.0, true, Marking),
    KTV_FIELD(M, double, LocFacial, 0.0, true, Marking),
    KTV_FIELD(M, double, MarginHeight, 2.5, true, Marking),
};

// The clamped widths, with plain getters and clamping setters.
struct WidthField
{
    const char* name;
    double (M::*get)() const;
    void (M::*set)(double);
    double expectedDefault;
};
const std::vector<WidthField> kWidths = {{"WidthFacial", &M::getWidthFacial, &M::setWidthFacial, 0.5},
                                         {"WidthLingual", &M::getWidthLingual, &M::setWidthLingual, 0.3}};

const std::vector<Field<M, int>> kMarginInts = {
    KTV_FIELD(M, int, FlatMargin, 0, true, Marking),
};

// Version is the special row: assign marks the margin when it differs, but equals ignores it.
const std::vector<Field<M, std::string>> kMarginTexts = {
    KTV_FIELD(M, std::string, Version, "12.7.3-1", false, Marking),
    KTV_FIELD(M, std::string, Operation, "", false, Marking),
    KTV_FIELD(M, std::string, Site, "", false, None),
    KTV_FIELD(M, std::string, OperatorType, "", false, None),
};

const std::vector<Field<Papilla, double>> kPapillaDoubles = {
    KTV_FIELD(Papilla, double, Loc, 0.5, true, Marking),
    KTV_FIELD(Papilla, double, Width, 0.25, true, Marking),
    KTV_FIELD(Papilla, double, WeightFace, 1.0, true, Marking),
    KTV_FIELD(Papilla, double, WeightFacePap, 1.0, true, Marking),
    KTV_FIELD(Papilla, double, WeightLingPap, 1.0, true, Marking),
    KTV_FIELD(Papilla, double, WeightLing, 1.0, true, Marking),
};

TEST(MarginParameters, EveryDoubleFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(kMarginDoubles);
}

TEST(MarginParameters, FlatMarginAndTextsFollowTheirCopyRules)
{
    test::checkField(kMarginInts[0]);
    for (const auto& f : kMarginTexts)
        test::checkField(f);
}

TEST(MarginParameters, VersionTakesNoPartInEquals)
{
    M a, b;
    // The default version is not empty, so the two records really differ here.
    b.setVersion("");
    EXPECT_TRUE(a.equals(b));
}

TEST(MarginParameters, SeqAndCaseToothIdAreCopiedWithoutMarking)
{
    M source;
    source.setSeq(4);
    source.setCaseToothId(77);
    M target;
    clearFlags(target);
    // Both values differ from the target's -1 and are copied, yet the flag stays clear. Equality
    // ignores them too, so the target still equals a new margin.
    target.assign(source);
    EXPECT_EQ(target.getSeq(), 4);
    EXPECT_EQ(target.getCaseToothId(), 77);
    EXPECT_FALSE(target.isModified());
    EXPECT_TRUE(target.equals(M()));
}

TEST(MarginParameters, WidthsAreClampedToTheMinimumMarginWidth)
{
    for (const auto& w : kWidths)
    {
        SCOPED_TRACE(w.name);
        M margin;
        EXPECT_DOUBLE_EQ(margin.getMinMarginWidth(), 0.01);
        EXPECT_EQ((margin.*w.get)(), w.expectedDefault);
        // Setting the value a field already has must leave the flag clear, while 0.001 is stored
        // as 0.01 and marks the record.
        clearFlags(margin);
        (margin.*w.set)(w.expectedDefault);
        EXPECT_FALSE(margin.isModified());
        (margin.*w.set)(0.001);
        EXPECT_TRUE(margin.isModified());
        EXPECT_DOUBLE_EQ((margin.*w.get)(), 0.01);

        // 0.125 is exact in binary, so the copied value can be compared without a tolerance.
        M source, target;
        (source.*w.set)(0.125);
        clearFlags(target);
        target.assign(source);
        EXPECT_TRUE(target.isModified());
        EXPECT_EQ((target.*w.get)(), 0.125);

        // A gap of 0.9e-6 still counts as equal and one of 1e-6 does not, which places the end of
        // the tolerance at 1e-6.
        M a, b;
        (a.*w.set)(0.125);
        (b.*w.set)(0.125 + 0.9e-6);
        EXPECT_TRUE(a.equals(b));
        (b.*w.set)(0.125 + 1e-6);
        EXPECT_FALSE(a.equals(b));
    }
}

TEST(MarginParameters, ReaderClampsAWidthBelowTheMinimum)
{
    std::stringstream dump;
    M narrow;
    dump << narrow;
    std::string text = dump.str();
    // The facial width is the first line that reads 0.5; the papilla locations with the same text
    // come later. The match is five characters long including both line breaks, so a longer number
    // that contains 0.5 is not hit. The edit is needed because the setter would never let 0.001
    // into a dump.
    text.replace(text.find("\n0.5\n"), 5, "\n0.001\n");
    std::istringstream in(text);
    M read;
    in >> read;
    EXPECT_DOUBLE_EQ(read.getWidthFacial(), 0.01);
}

TEST(PapillaParameters, EveryDoubleFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(kPapillaDoubles);
    test::checkField(KTV_FIELD(Papilla, int, Type, 0, true, Marking));
}

TEST(MarginParameters, PapillaChangesMakeTheMarginModifiedButNotTheOtherWayRound)
{
    M margin;
    margin.setModified(false);
    margin.getLeftPapilla().setModified(false);
    margin.getRightPapilla().setModified(false);
    EXPECT_FALSE(margin.isModified());

    margin.getRightPapilla().setWeightLing(0.5);
    // Clears the margin alone, after the papilla was changed.
    margin.setModified(false);
    EXPECT_TRUE(margin.isModified()) << "the right papilla is still modified";

    margin.getRightPapilla().setModified(false);
    // Flags travel upwards only: a change to the margin does not mark its papillae.
    margin.setHeightLeft(3.0);
    EXPECT_FALSE(margin.getLeftPapilla().isModified());
}

TEST(MarginParameters, AssignMarksOnlyThePapillaThatChanged)
{
    M source;
    // 0.7 differs from the default 0.5, and nothing else differs, so just the left papilla may be
    // marked.
    source.getLeftPapilla().setLoc(0.7);
    M target;
    target.setModified(false);
    target.getLeftPapilla().setModified(false);
    target.getRightPapilla().setModified(false);
    target.assign(source);
    EXPECT_TRUE(target.getLeftPapilla().isModified());
    EXPECT_FALSE(target.getRightPapilla().isModified());
    EXPECT_EQ(target.getLeftPapilla().getLoc(), 0.7);
}

TEST(MarginParameters, PapillaTypeDifferenceMakesMarginsUnequal)
{
    M a, b;
    b.getLeftPapilla().setType(2);
    EXPECT_TRUE(a != b);
}

TEST(MarginParameters, DumpReadsBackWithinSixSignificantDigits)
{
    M source;
    // Gives each field its own value, so two fields that are written and read in a different order
    // cannot cancel out.
    test::fillDistinct(source, kMarginDoubles);
    source.setWidthFacial(0.4567891);
    source.setWidthLingual(0.3456789);
    source.setFlatMargin(1);
    source.setSeq(12);
    source.setCaseToothId(345);
    source.setVersion("12.8.0-2");
    test::fillDistinct(source.getLeftPapilla(), kPapillaDoubles);
    source.getLeftPapilla().setType(1);
    source.getRightPapilla().setLoc(0.875);
    source.getRightPapilla().setType(2);

    M read = test::roundTrip(source, kMarginDoubles);
    // The stream writes six significant digits, so 0.4567891 becomes 0.456789 and returns about
    // 1e-7 too small, inside the allowed 1e-6.
    EXPECT_NEAR(read.getWidthFacial(), 0.4567891, 1e-6);
    EXPECT_NEAR(read.getWidthLingual(), 0.3456789, 1e-6);
    EXPECT_EQ(read.getFlatMargin(), 1);
    EXPECT_EQ(read.getSeq(), 12);
    EXPECT_EQ(read.getCaseToothId(), 345);
    EXPECT_EQ(read.getVersion(), "12.8.0-2");
    for (const auto& f : kPapillaDoubles)
        EXPECT_NEAR((read.getLeftPapilla().*f.get)(), (source.getLeftPapilla().*f.get)(), 1e-4) << f.name;
    EXPECT_EQ(read.getLeftPapilla().getType(), 1);
    // 0.875 needs only three digits and is exact in binary, so it survives the dump unchanged.
    EXPECT_EQ(read.getRightPapilla().getLoc(), 0.875);
    EXPECT_EQ(read.getRightPapilla().getType(), 2);
}

TEST(MarginParameters, DumpListsValuesInItsOwnOrderWithEmptyLinesAfterPapillae)
{
    M margin;
    // Both overall widths default to 7, so changing this one makes visible that it is written
    // before WidthFl.
    margin.setWidthMd(6.5);
    std::ostringstream out;
    out << margin;
    // The first two lines are the sequence and the case tooth id, followed by the version and the
    // four heights. Each papilla is a block of seven values with its type last and an empty line
    // after it, and the margin height closes the dump. The reader takes the values by position, so
    // moving or adding one here has to be matched there.
    EXPECT_EQ(out.str(), "-1\n-1\n12.7.3-1\n1.9\n2.4\n2.2\n2.2\n6.5\n7\n0\n0\n0.5\n0.3\n0\n1\n1\n1\n1\n"
                         "0.5\n0.25\n1\n1\n1\n1\n0\n\n"
                         "0.5\n0.25\n1\n1\n1\n1\n0\n\n"
                         "2.5\n");
}

TEST(MarginParameters, ReadingAnIdenticalDumpLeavesTheFlagClear)
{
    M margin;
    std::stringstream text;
    text << margin;
    // The flags are cleared after writing and before reading, so any mark would have to come from
    // the reader. The defaults have few digits and return exactly, which leaves nothing to mark.
    clearFlags(margin);
    text >> margin;
    EXPECT_FALSE(margin.isModified());
}

TEST(MarginParameters, FlatteningTheLeftPapillaOfADefaultMargin)
{
    M margin;
    EXPECT_FALSE(margin.isLeftPapillaFlat());
    // The expected height 2.15 is the middle of the facial 1.9 and the lingual 2.4. The location
    // 0.55 is the middle between 0.25, half the facial width, and 0.85, which is 1 less half the
    // lingual width.
    margin.updateLeftPapilla();
    EXPECT_NEAR(margin.getLeftPapilla().getLoc(), 0.55, 1e-12);
    EXPECT_NEAR(margin.getHeightLeft(), 2.15, 1e-12);
    // Flattening shrinks the width to a tiny positive value, not to zero.
    EXPECT_EQ(margin.getLeftPapilla().getWidth(), 1e-5);
    EXPECT_TRUE(margin.isLeftPapillaFlat());
}

TEST(MarginParameters, FlatteningTheRightPapillaOfADefaultMargin)
{
    M margin;
    margin.updateRightPapilla();
    EXPECT_NEAR(margin.getRightPapilla().getLoc(), 0.55, 1e-12);
    EXPECT_NEAR(margin.getHeightRight(), 2.15, 1e-12);
    EXPECT_TRUE(margin.isRightPapillaFlat());
}

TEST(MarginParameters, ZeroLengthStretchFlattensToTheFacialHeight)
{
    M margin;
    margin.setLocFacial(0.0);
    // With both widths at 1.0 the two ends of the stretch meet at 0.5, so there is no length to
    // interpolate over. The height then falls back to the facial height, and the papilla is not
    // reported as flat.
    margin.setWidthFacial(1.0);
    margin.setWidthLingual(1.0);
    margin.updateLeftPapilla();
    EXPECT_EQ(margin.getHeightLeft(), margin.getHeightFacial());
    EXPECT_FALSE(margin.isLeftPapillaFlat());
}

TEST(MarginParameters, SideHeightBetweenFacialAndLingual)
{
    M margin;
    // The defaults satisfy 1.9 < 2.2 < 2.4 on both sides.
    EXPECT_TRUE(margin.isLeftHeightBetween());
    EXPECT_TRUE(margin.isRightHeightBetween());
    // A height equal to the lingual one is not between: the upper limit is excluded.
    margin.setHeightLeft(margin.getHeightLingual());
    EXPECT_FALSE(margin.isLeftHeightBetween());
    margin.setHeightFacial(3.0); // facial above lingual: nothing lies between
    // 2.8 lies between 2.4 and 3.0 as a number, but the facial height has to be the lower limit.
    margin.setHeightRight(2.8);
    EXPECT_FALSE(margin.isRightHeightBetween());
}

TEST(MarginParameters, ScalingWidthsMarksOnlyOnChange)
{
    M margin;
    clearFlags(margin);
    // 7.0 times 1.0 is the value already held, so nothing is marked.
    margin.scaleWidthFl(1.0);
    EXPECT_FALSE(margin.isModified());
    margin.scaleWidthMd(0.5);
    EXPECT_TRUE(margin.isModified());
    EXPECT_EQ(margin.getWidthMd(), 3.5);
}

class CountingTemplateSource : public MarginTemplateSource
{
public:
    bool getItem(int, int, std::shared_ptr<MarginTemplateItem>&, int) override { return false; }
    int match(int, float, float, float, float, float, float) override { return 3; }
    bool fillTemplateParameters(int, int, MarginParameters& margin, int) override
    {
        margin.setContourFaceBias(0.25);
        return true;
    }
    // The function-local static is built on the first call and lives until the program ends, so
    // every call gives the same address.
    static MarginTemplateSource& instance()
    {
        static CountingTemplateSource source;
        return source;
    }
};

TEST(MarginTemplateSource, RegisteredStoreIsTheSameInstanceOnEveryCall)
{
    setMarginTemplateSource(nullptr);
    EXPECT_EQ(marginTemplateSource(), nullptr);
    // A function is registered, not an object, so the source need not exist until it is asked for.
    setMarginTemplateSource(&CountingTemplateSource::instance);
    MarginTemplateSource* first = marginTemplateSource();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, marginTemplateSource());
    M margin;
    margin.setModified(false);
    EXPECT_TRUE(first->fillTemplateParameters(1, 8, margin));
    EXPECT_TRUE(margin.isModified());
    // The registration is global and must not reach later tests.
    setMarginTemplateSource(nullptr);
}

} // namespace
} // namespace KTV
