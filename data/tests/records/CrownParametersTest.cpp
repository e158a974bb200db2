/*
 * Checks with GoogleTest how CrownParameters stores, resets, compares, copies and serialises its
 * values. The kDoubles table drives the default, posterior and dump tests, while the list, warp
 * and group tests use literals of their own. The surface map tests pass maps through quantising,
 * zlib and, in one form, Base64; small zlib helpers let them build streams by hand and compare
 * inflated bytes. Many cases clear the modified flag after their set-up calls, so that a later
 * check shows what the tested operation alone did to it.
 */
#include "data/records/CrownParameters.h"
#include "data/access/ArrayString.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{
using test::Field;
using CP = CrownParameters;

// Pairs one double field with the value it must hold after initializePosterior, so a single row
// serves both sets of defaults. The tests reach the record through the field's name and its get
// and set member pointers.
struct CrownDouble
{
    Field<CP, double> field;
    double posterior; // NaN: initializePosterior leaves the value
};

// The number inside KTV_FIELD is the value of a new record and of initializeAnterior; the last
// number is the posterior value. CuspHeightFacial, for instance, goes from 15.0 to 9.0. Some of
// these numbers recur as literals further down (ContactHeightLeft 12.0, and 30.0 as twice 15.0),
// so a changed default has to be followed there as well.
const std::vector<CrownDouble> kDoubles = {
    {KTV_FIELD(CP, double, FacialLeftRound, 0.55, true, Marking), 0.25},
    {KTV_FIELD(CP, double, FacialRightRound, 0.55, true, Marking), 0.25},
    {KTV_FIELD(CP, double, LingualLeftRound, 0.65, true, Marking), 0.33},
    {KTV_FIELD(CP, double, LingualRightRound, 0.65, true, Marking), 0.33},
    {KTV_FIELD(CP, double, CejDeltaHeight, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, CejWidthFl, 1.0, true, Marking), 1.0},
    {KTV_FIELD(CP, double, CejWidthMd, 1.0, true, Marking), 1.0},
    {KTV_FIELD(CP, double, ContactHeightFacial, 8.7, true, Marking), 5.5},
    {KTV_FIELD(CP, double, ContactHeightLingual, 7.0, true, Marking), 5.5},
    {KTV_FIELD(CP, double, ContactHeightLeft, 12.0, true, Marking), 5.0},
    {KTV_FIELD(CP, double, ContactHeightRight, 12.0, true, Marking), 5.0},
    {KTV_FIELD(CP, double, ContactDepthLeft, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactDepthRight, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, FacialExtent, 3.75, true, Marking), 3.75},
    {KTV_FIELD(CP, double, LingualExtent, 3.75, true, Marking), 3.75},
    {KTV_FIELD(CP, double, ContactWidthMd, 8.0, true, Marking), 8.0},
    {KTV_FIELD(CP, double, ContactWidthFl, 7.5, true, Marking), 8.0},
    {KTV_FIELD(CP, double, LingualContactArea, 1.0, true, Marking), 2.5},
    {KTV_FIELD(CP, double, FacialContactArea, 2.0, true, Marking), 2.5},
    {KTV_FIELD(CP, double, LeftContactArea, 3.0, true, Marking), 2.0},
    {KTV_FIELD(CP, double, RightContactArea, 3.0, true, Marking), 2.0},
    {KTV_FIELD(CP, double, CuspWidthFl, 1.0, true, Marking), 2.0},
    {KTV_FIELD(CP, double, CuspWidthMd, 4.5, true, Marking), 5.5},
    {KTV_FIELD(CP, double, CuspMiddleDip, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, CuspAngle, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, CuspLocFacial, 0.0, true, Marking), 2.5},
    {KTV_FIELD(CP, double, CuspLocLingual, 0.0, true, Marking), 2.5},
    {KTV_FIELD(CP, double, CuspHeightFacial, 15.0, true, Marking), 9.0},
    {KTV_FIELD(CP, double, CuspHeightLingual, 0.0, true, Marking), 9.0},
    {KTV_FIELD(CP, double, FossaWidth, 0.0, true, Marking), 1.5},
    {KTV_FIELD(CP, double, FossaHeight, 0.0, true, Marking), 7.5},
    {KTV_FIELD(CP, double, FossaLocation, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, LingualSlopeDepth, 0.1, true, Marking), std::nan("")},
    {KTV_FIELD(CP, double, FacialRoundness, 0.1, true, Marking), 0.5},
    {KTV_FIELD(CP, double, TopCut, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, Sharpness, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, Incisaledge, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, Lineangle, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactSizeLeft, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactShapeLeft, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactAngleHorzLeft, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactAngleVertLeft, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactSizeRight, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactShapeRight, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactAngleHorzRight, 0.0, true, Marking), 0.0},
    {KTV_FIELD(CP, double, ContactAngleVertRight, 0.0, true, Marking), 0.0},
};

// Drops the posterior column, because checkFields takes plain field descriptions. Row order is
// kept.
std::vector<Field<CP, double>> fieldsOf(const std::vector<CrownDouble>& rows)
{
    std::vector<Field<CP, double>> fields;
    for (const auto& row : rows)
        fields.push_back(row.field);
    return fields;
}

TEST(CrownParameters, EveryDoubleFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(fieldsOf(kDoubles));
}

// These fields are listed apart from kDoubles because their types or rules differ from the table's
// uniform true and Marking. BumpScale is Silent, which agrees with the assign test, where copying
// a scale of 3.0 leaves the target unmarked.
TEST(CrownParameters, OtherFieldsFollowTheirCopyAndCompareRules)
{
    test::checkField(KTV_FIELD(CP, int, Seq, -1, false, Silent));
    test::checkField(KTV_FIELD(CP, int, CaseToothId, -1, false, Silent));
    test::checkField(KTV_FIELD(CP, int, ContactIndexLeft, 0, true, Marking));
    test::checkField(KTV_FIELD(CP, int, ContactIndexRight, 0, true, Marking));
    test::checkField(KTV_FIELD(CP, int, ModelMode, 0, false, Marking));
    test::checkField(KTV_FIELD(CP, double, BumpScale, -1.0, false, Silent));
    test::checkField(KTV_FIELD(CP, std::string, Version, "12.7.3-1", true, Marking));
    test::checkField(KTV_FIELD(CP, std::string, Operation, "initializeAnterior", false, Marking));
    test::checkField(KTV_FIELD(CP, std::string, Site, "", false, None));
    test::checkField(KTV_FIELD(CP, std::string, OperatorType, "", false, None));
}

TEST(CrownParameters, PosteriorDefaultsReplaceTheAnteriorOnesWithoutMarking)
{
    CP crown;
    // 0.4 differs from the default 0.1, so the NaN row can tell a value left alone from one that
    // was reset.
    crown.setLingualSlopeDepth(0.4);
    crown.setPcaCoef({1.0});
    crown.setBumpScale(2.0);
    crown.setSite("SE");
    crown.setSeq(9);
    // Has to follow the setters and come before initializePosterior, so that a raised flag could
    // only come from the reset itself.
    crown.setModified(false);
    crown.initializePosterior();
    EXPECT_FALSE(crown.isModified());
    EXPECT_EQ(crown.getOperation(), "initializePosterior");
    // Seq was 9, so the reset also covers the record's number. The coefficient list, bump scale
    // and site checked below survive it.
    EXPECT_EQ(crown.getSeq(), -1);
    for (const auto& row : kDoubles)
    {
        // NaN compares unequal even to itself, so the marker needs isnan; a direct EXPECT_EQ
        // against it would fail for any value.
        if (std::isnan(row.posterior))
            EXPECT_EQ((crown.*row.field.get)(), 0.4) << row.field.name << " is left as it was";
        else
            EXPECT_EQ((crown.*row.field.get)(), row.posterior) << row.field.name;
    }
    EXPECT_EQ(crown.getPcaCoef().size(), 1u);
    EXPECT_EQ(crown.getBumpScale(), 2.0);
    EXPECT_EQ(crown.getSite(), "SE");

    // Going back restores what the posterior reset changed, such as ContactHeightLeft from 5.0 to
    // 12.0, and also LingualSlopeDepth, which the posterior reset does not touch: 0.4 becomes 0.1
    // here.
    crown.initializeAnterior();
    EXPECT_EQ(crown.getOperation(), "initializeAnterior");
    EXPECT_EQ(crown.getContactHeightLeft(), 12.0);
    EXPECT_EQ(crown.getLingualSlopeDepth(), 0.1);
    EXPECT_FALSE(crown.isModified());
}

TEST(CrownParameters, CoefficientTexts)
{
    CP crown;
    EXPECT_EQ(crown.getPcaCoefText(), "");
    crown.setModelMode(3);
    EXPECT_EQ(crown.getPcaCoefText(), "") << "an empty vector writes nothing, whatever the mode";
    crown.setModelMode(2);
    crown.setPcaCoef({0.5, -1.25});
    // Values are written with three decimals, then the word t and the model mode.
    EXPECT_EQ(crown.getPcaCoefText(), "0.500 -1.250 t 2");
    // The double nearest to 0.0005 lies slightly above it, so three decimals give 0.001 and not
    // 0.000. The mode 2 set earlier appears here too, because both lists share one ModelMode.
    crown.setAcmCoef({0.0005, 1.0 / 3.0});
    EXPECT_EQ(crown.getAcmCoefText(), "0.001 0.333 t 2");
}

// Each text goes through both the pca and the acm parser, which must agree. A lone t ends the
// values and the word after it becomes the mode; with no such word the mode stays, and a word that
// is no number gives 0. Only the exact word t separates: in "1 tt 2" the tt is a value that reads
// as 0, hence {1, 0, 2}. Runs of blanks, tabs and newlines count as one gap.
TEST(CrownParameters, CoefficientParsing)
{
    const struct
    {
        const char* text;
        std::vector<double> values;
        int modelMode; // 7: left as it was
    } cases[] = {
        {"1 2 3 t 4", {1, 2, 3}, 4},
        {"1 2 3", {1, 2, 3}, 7},
        {"1 t", {1}, 7},
        {"1 tt 2", {1, 0, 2}, 7},
        {"", {}, 7},
        {"0.500 -1.250 t 2", {0.5, -1.25}, 2},
        {"1 t x", {1}, 0},
        {"  4.5\t-2e-3 \n", {4.5, -0.002}, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CP crown;
        // 7 appears as no mode in the texts, so finding it afterwards proves that the parser left
        // the mode alone.
        crown.setModelMode(7);
        // Four old values, more than any case supplies, show that parsing replaces the list
        // instead of appending or overwriting part of it.
        crown.setAcmCoef({9, 9, 9, 9});
        // Loading from text must not count as an edit, so the flag is cleared before both text
        // setters and checked after them.
        crown.setModified(false);
        crown.setPcaCoefText(c.text);
        crown.setAcmCoefText(c.text);
        EXPECT_EQ(crown.getPcaCoef(), c.values);
        EXPECT_EQ(crown.getAcmCoef(), c.values);
        EXPECT_EQ(crown.getModelMode(), c.modelMode);
        EXPECT_FALSE(crown.isModified());
    }
}

TEST(CrownParameters, WarpTexts)
{
    CP crown;
    crown.setAcmWarpPoints({1, 2, 3, 4, 5, 6, 7});
    // Plain warp points are written in one group of four with two decimals; 5, 6 and 7 are left
    // out.
    EXPECT_EQ(crown.getAcmWarpText(), "1.00 2.00 3.00 4.00");
    crown.setAcmWarpPoints({1, 2, 3, 4});
    crown.setAcmWarpIndexedPoints({7, 0.1, 0.2, 0.3, 0.4});
    // Indexed points follow a semicolon in groups of five: an index written without decimals, then
    // four values with two decimals.
    EXPECT_EQ(crown.getAcmWarpText(), "1.00 2.00 3.00 4.00;7 0.10 0.20 0.30 0.40");
    crown.setAcmWarpPoints({});
    crown.setAcmWarpIndexedPoints({7, 0.1, 0.2, 0.3, 0.4, 8, 1});
    // The semicolon stays even with no plain points, so the reader can still tell the two parts
    // apart. The trailing 8 and 1 do not fill a group of five and are dropped.
    EXPECT_EQ(crown.getAcmWarpText(), ";7 0.10 0.20 0.30 0.40");

    CP read;
    read.setModified(false);
    read.setAcmWarpText("1.00 2.00 3.00 4.00;7 0.10 0.20 0.30 0.40");
    EXPECT_EQ(read.getAcmWarpPoints(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(read.getAcmWarpIndexedPoints(), (std::vector<double>{7, 0.1, 0.2, 0.3, 0.4}));
    EXPECT_FALSE(read.isModified());
    // Unlike the coefficient parser, this one does not merge blanks: the empty word between the
    // two spaces reads as 0, giving {1, 0, 2}. Text that is to round trip must therefore use
    // single spaces.
    read.setAcmWarpText("1  2;");
    EXPECT_EQ(read.getAcmWarpPoints(), (std::vector<double>{1, 0, 2}));
    EXPECT_TRUE(read.getAcmWarpIndexedPoints().empty());
    read.setAcmWarpText("");
    EXPECT_TRUE(read.getAcmWarpPoints().empty());
}

// Two records with different maps or modes still count as equal, so equals cannot tell whether a
// surface map needs saving.
TEST(CrownParameters, ListsTakePartInEqualsButMapsAndModeDoNot)
{
    CP a, b;
    b.setTextureMap({0.5});
    b.setBumpMap({Point3(0.1, 0.2, 0.3)});
    b.setModelMode(4);
    EXPECT_TRUE(a.equals(b));
    b.setPcaCoef({1.0});
    EXPECT_FALSE(a.equals(b));
    // List elements compare with a tolerance: a difference of 0.9e-6 still counts as equal.
    a.setPcaCoef({1.0 + 0.9e-6});
    EXPECT_TRUE(a.equals(b));
    a.setAcmWarpIndexedPoints({1.0});
    EXPECT_FALSE(a.equals(b));
}

// Assign copies the coefficient, warp and bump data without raising the flag, while a differing
// texture map raises it. Code that relies on the flag after assign will not notice a change in the
// other vectors.
TEST(CrownParameters, AssignMarksOnlyForTheTextureMapAmongTheVectors)
{
    CP source;
    source.setPcaCoef({1, 2});
    source.setAcmWarpPoints({1, 2, 3, 4});
    source.setBumpMap({Point3(1, 2, 3)});
    source.setBumpScale(3.0);
    CP target;
    target.setModified(false);
    target.assign(source);
    EXPECT_FALSE(target.isModified());
    EXPECT_EQ(target.getPcaCoef(), source.getPcaCoef());
    EXPECT_EQ(target.getBumpMap().size(), 1u);
    EXPECT_EQ(target.getBumpScale(), 3.0);

    source.setTextureMap({0.25});
    target.assign(source);
    EXPECT_TRUE(target.isModified());
    target.setModified(false);
    // The maps now match from the previous assign, so this repeat shows that the mark depends on a
    // difference and not on the source merely having a map.
    target.assign(source);
    EXPECT_FALSE(target.isModified()) << "an equal texture map does not mark";
}

TEST(CrownParameters, GroupOperationsChangeTheirFieldsOnly)
{
    CP crown;
    crown.setModified(false);
    // A factor of 1.0 changes nothing and must not mark the record.
    crown.scaleThirdGroup(1.0);
    EXPECT_FALSE(crown.isModified());
    // Doubles the two mesial-distal widths, 8.0 to 16.0 and 4.5 to 9.0; the facial-lingual width
    // keeps its 7.5.
    crown.scaleThirdGroup(2.0);
    EXPECT_TRUE(crown.isModified());
    EXPECT_EQ(crown.getContactWidthMd(), 16.0);
    EXPECT_EQ(crown.getCuspWidthMd(), 9.0);
    EXPECT_EQ(crown.getContactWidthFl(), 7.5);

    struct Case
    {
        double factor;
        bool marks;
    };
    for (const Case& c : {Case{1.0, false}, Case{1.5, true}, Case{0.5, true}})
    {
        // A fresh record per case keeps the factors from piling up: 1.5 gives 8.0 * 1.5 = 12.0,
        // and 0.5 then starts from 8.0 again. The factors are exact in binary, which suits the
        // exact comparisons.
        CP md;
        md.setModified(false);
        const double contact = md.getContactWidthMd();
        const double cusp = md.getCuspWidthMd();
        const double facialLingual = md.getContactWidthFl();
        md.scaleMesialDistal(c.factor);
        EXPECT_EQ(md.isModified(), c.marks) << c.factor;
        EXPECT_EQ(md.getContactWidthMd(), contact * c.factor);
        EXPECT_EQ(md.getCuspWidthMd(), cusp * c.factor);
        EXPECT_EQ(md.getContactWidthFl(), facialLingual);
    }

    CP first;
    first.scaleFirstGroup(2.0);
    EXPECT_EQ(first.getCuspHeightFacial(), 30.0);
    EXPECT_EQ(first.getLeftContactArea(), 6.0);
    EXPECT_EQ(first.getFacialExtent(), 3.75);

    CP second;
    // The anterior FossaWidth is 0.0, and scaling zero would show nothing. The posterior value 1.5
    // doubles to a visible 3.0.
    second.initializePosterior();
    second.scaleSecondGroup(2.0);
    EXPECT_EQ(second.getFacialExtent(), 7.5);
    EXPECT_EQ(second.getFossaWidth(), 3.0);
    EXPECT_EQ(second.getCuspHeightFacial(), 9.0);

    CP heights;
    heights.setModified(false);
    // Adds to the heights instead of scaling them, so zero heights move as well: 8.7 becomes 9.2
    // and 0.0 becomes 0.5. CejDeltaHeight stays at 0.0 in spite of its name.
    heights.offsetHeights(0.5);
    EXPECT_TRUE(heights.isModified());
    EXPECT_EQ(heights.getContactHeightFacial(), 9.2);
    EXPECT_EQ(heights.getFossaHeight(), 0.5);
    EXPECT_EQ(heights.getCuspHeightLingual(), 0.5);
    EXPECT_EQ(heights.getCejDeltaHeight(), 0.0);
}

TEST(CrownParameters, DumpReadsBackWithinSixSignificantDigits)
{
    CP source;
    // Getters for values that the dump must carry over. They are compared one by one, so a field
    // written and read in a different order shows up.
    const std::vector<double (CP::*)() const> dumped = {
        &CP::getFacialLeftRound,      &CP::getFacialRightRound,
        &CP::getLingualLeftRound,     &CP::getLingualRightRound,
        &CP::getCejDeltaHeight,       &CP::getCejWidthFl,
        &CP::getCejWidthMd,           &CP::getFacialExtent,
        &CP::getLingualExtent,        &CP::getContactHeightFacial,
        &CP::getContactHeightLingual, &CP::getContactWidthMd,
        &CP::getContactWidthFl,       &CP::getContactHeightLeft,
        &CP::getContactHeightRight,   &CP::getContactDepthLeft,
        &CP::getContactDepthRight,    &CP::getLingualContactArea,
        &CP::getFacialContactArea,    &CP::getLeftContactArea,
        &CP::getRightContactArea,     &CP::getLingualSlopeDepth,
        &CP::getCuspWidthFl,          &CP::getCuspWidthMd,
        &CP::getCuspMiddleDip,        &CP::getCuspAngle,
        &CP::getCuspLocFacial,        &CP::getCuspLocLingual,
        &CP::getCuspHeightFacial,     &CP::getCuspHeightLingual,
        &CP::getFossaWidth,           &CP::getFossaHeight};
    double value = 1.0;
    for (const auto& row : kDoubles)
    {
        // Gives each field its own value, starting at 2.2345678, so swapped fields cannot pass
        // unnoticed. The digits go beyond what the stream keeps: 2.2345678 is written as 2.23457.
        // Rounding to six significant digits costs at most 5e-6 of the value, within the 1e-5
        // allowed below.
        value += 1.2345678;
        (source.*row.field.set)(value);
    }
    source.setSeq(3);
    source.setCaseToothId(44);
    source.setVersion("12.8.0-1");

    std::stringstream text;
    text << source;
    CP read;
    // A list already in the reader shows that reading a dump clears old coefficients and does not
    // merely leave an empty list empty.
    read.setPcaCoef({9.0});
    text >> read;
    EXPECT_FALSE(text.fail());
    for (auto get : dumped)
        EXPECT_NEAR((read.*get)(), (source.*get)(), std::fabs((source.*get)()) * 1e-5);
    for (auto get : {&CP::getFacialRoundness, &CP::getTopCut, &CP::getFossaLocation})
        EXPECT_NEAR((read.*get)(), (source.*get)(), std::fabs((source.*get)()) * 1e-5);
    EXPECT_EQ(read.getSeq(), 3);
    EXPECT_EQ(read.getCaseToothId(), 44);
    EXPECT_EQ(read.getVersion(), "12.8.0-1");
    EXPECT_TRUE(read.getPcaCoef().empty()) << "a list the stream does not bracket reads as empty";
}

// Pins the present stream format: a dump with coefficients does not read back. The list readers
// stop at the unbracketed text without consuming it, so 0.500 goes to FacialRoundness, -1.250 to
// the value after it, and the word t then fails the stream.
TEST(CrownParameters, DumpedListsHaveNoBracketsSoTheValuesAfterThemMisread)
{
    CP source;
    source.setPcaCoef({0.5, -1.25});
    source.setModelMode(2);
    // 0.75 differs from the list's 0.5, so the check below shows which of the two words reached
    // the field.
    source.setFacialRoundness(0.75);
    std::stringstream text;
    text << source;
    CP read;
    text >> read;
    EXPECT_TRUE(read.getPcaCoef().empty());
    EXPECT_EQ(read.getFacialRoundness(), 0.5) << "the list's first word lands in the next value";
    EXPECT_TRUE(text.fail()) << "the word t cannot be read as a number";
}

TEST(CrownParameters, BracketedListsAreRead)
{
    CP source;
    std::stringstream text;
    text << source;
    std::string dump = text.str();
    // The pca, acm and warp lines are the 36th to 38th lines; put bracketed lists in their place.
    std::size_t at = 0;
    for (int line = 0; line < 35; ++line)
        at = dump.find('\n', at) + 1;
    // The default lists are empty, so their blank lines remain after the inserted text and supply
    // its last newline; reading skips them as white space.
    dump.insert(at, "[0.500 -1.250 t 2]\n[1 2]\n[1.00 2.00 3.00 4.00;7 0.10 0.20 0.30 0.40]");
    std::istringstream in(dump);
    CP read;
    in >> read;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(read.getPcaCoef(), (std::vector<double>{0.5, -1.25}));
    EXPECT_EQ(read.getAcmCoef(), (std::vector<double>{1, 2}));
    // The mode comes from the pca list. The acm list "[1 2]" has no t and must not reset it.
    EXPECT_EQ(read.getModelMode(), 2);
    // One group: the index 7 and its four values.
    EXPECT_EQ(read.getAcmWarpIndexedPoints().size(), 5u);
    EXPECT_EQ(read.getFossaLocation(), 0.0);
}

TEST(CrownParameters, ReadingAnIdenticalDumpLeavesTheFlagClear)
{
    CP crown;
    std::stringstream text;
    text << crown;
    // Cleared after the dump, so only the read can raise the flag. The defaults have few enough
    // digits to survive the text unchanged, which leaves nothing for the read to alter.
    crown.setModified(false);
    text >> crown;
    EXPECT_FALSE(crown.isModified());
}

// Shows on its own the behaviour the dump tests depend on: without an opening bracket the
// extraction neither changes its target nor consumes the word or fails the stream.
TEST(CrownParameters, ListNotInBracketsLeavesTheStreamAtTheList)
{
    std::istringstream in("0.500 -1.250 t 2\n");
    ArrayString list("kept");
    in >> list;
    EXPECT_EQ(list, "kept");
    std::string word;
    in >> word;
    EXPECT_EQ(word, "0.500");
}

// Surface maps.

std::string inflate(const std::string& compressed)
{
    // Room for 1 MiB of output; uncompress reports an error for anything longer, which fails the
    // test. The size variable goes in as the capacity and comes back as the real length, to which
    // the buffer is then cut.
    std::string out(1 << 20, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(&out[0]), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()),
                         static_cast<uLong>(compressed.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// Builds zlib streams from chosen bytes, so the readers can be given content the writers would not
// produce. compressBound gives the largest size needed, so the buffer cannot be too small at any
// level.
std::string deflateBytes(const std::string& bytes)
{
    std::string out(compressBound(static_cast<uLong>(bytes.size())), '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                        reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 1),
              Z_OK);
    out.resize(size);
    return out;
}

// Takes ints so that values above 127, such as 0xFE, can stand in the braces without a narrowing
// error where char is signed.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(static_cast<unsigned char>(v));
    return bytes;
}

// The member pointer lets one helper serve both writeTextureMap and writeBumpMap.
std::string written(const CP& crown, void (CP::*write)(std::ostream&) const)
{
    std::ostringstream out(std::ios::binary);
    (crown.*write)(out);
    return out.str();
}

TEST(CrownSurfaceMaps, TextureMapBytesFollowTheWorkedExample)
{
    CP crown;
    crown.setTextureMap({0.5, -0.25, 3.0, 1.0 / 4096, -16.0});
    // Values are multiplied by 2048 and rounded to 16 bits: 0.5 gives 1024 and 3.0 gives 6144.
    // 1/4096 gives exactly 0.5 and rounds up to 1, so it reads back as 1/2048. -16.0 gives -32768,
    // the lowest value that fits.
    EXPECT_EQ(crown.quantizeTextureMap(), (std::vector<std::int16_t>{1024, -512, 6144, 1, -32768}));
    const std::string compressed = written(crown, &CP::writeTextureMap);
    // Each value is stored low byte first: 1024 is 0x0400, written as 00 04, and -512 is 0xFE00,
    // written as 00 FE.
    EXPECT_EQ(inflate(compressed), bytesOf({0x00, 0x04, 0x00, 0xFE, 0x00, 0x18, 0x01, 0x00, 0x00, 0x80}));

    CP read;
    read.setModified(false);
    std::istringstream in(compressed, std::ios::binary);
    read.readTextureMap(in);
    EXPECT_EQ(read.getTextureMap(), (std::vector<double>{0.5, -0.25, 3.0, 1.0 / 2048, -16.0}));
    EXPECT_FALSE(read.isModified());
}

TEST(CrownSurfaceMaps, EmptyTextureMapWritesOnlyTheFraming)
{
    CP crown;
    const std::string compressed = written(crown, &CP::writeTextureMap);
    // zlib adds a header and checksum even to no data, so an empty map still makes a non-empty
    // stream that the reader accepts.
    EXPECT_FALSE(compressed.empty());
    EXPECT_EQ(inflate(compressed), "");
    CP read;
    read.setTextureMap({1.0});
    std::istringstream in(compressed, std::ios::binary);
    read.readTextureMap(in);
    EXPECT_TRUE(read.getTextureMap().empty());
}

TEST(CrownSurfaceMaps, OddTrailingTextureByteIsIgnored)
{
    CP read;
    // The first two bytes form 1024, which is 0.5; the third has no partner and is dropped without
    // an error.
    std::istringstream in(deflateBytes(bytesOf({0x00, 0x04, 0x07})), std::ios::binary);
    read.readTextureMap(in);
    EXPECT_EQ(read.getTextureMap(), (std::vector<double>{0.5}));
}

TEST(CrownSurfaceMaps, BumpMapBytesFollowTheWorkedExample)
{
    CP crown;
    crown.setBumpScale(1.0);
    crown.setBumpMap({Point3(1.0, -0.5, 0.0)});
    const std::string compressed = written(crown, &CP::writeBumpMap);
    // The scale comes first as an eight-byte little-endian double, then one signed byte per
    // coordinate, being value * 127 / scale cut towards zero. -0.5 gives -63.5, hence -63, stored
    // as 0xC1.
    EXPECT_EQ(inflate(compressed), bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 127, 0xC1, 0}));

    CP read;
    std::istringstream in(compressed, std::ios::binary);
    EXPECT_TRUE(read.readBumpMap(in));
    EXPECT_EQ(read.getBumpScale(), 1.0);
    ASSERT_EQ(read.getBumpMap().size(), 1u);
    EXPECT_EQ(read.getBumpMap()[0].x, 1.0);
    // The cut loses a little: -0.5 returns as -63/127, about -0.496.
    EXPECT_EQ(read.getBumpMap()[0].y, -63.0 / 127.0);
    EXPECT_EQ(read.getBumpMap()[0].z, 0.0);
}

TEST(CrownSurfaceMaps, EmptyBumpMapWritesNoScaleAndReadsAsNoMap)
{
    CP crown;
    crown.setBumpScale(2.0);
    const std::string compressed = written(crown, &CP::writeBumpMap);
    EXPECT_EQ(inflate(compressed), "");
    CP read;
    read.setBumpMap({Point3(1, 1, 1)});
    // Old points and an old scale in the reader show that an empty stream clears both and puts the
    // scale back to its default of -1.0.
    read.setBumpScale(5.0);
    std::istringstream in(compressed, std::ios::binary);
    EXPECT_FALSE(read.readBumpMap(in));
    EXPECT_TRUE(read.getBumpMap().empty());
    EXPECT_EQ(read.getBumpScale(), -1.0);
}

TEST(CrownSurfaceMaps, BumpStreamWithScaleMinusOneReadsItsPointsButReportsNoMap)
{
    // The scale bytes are -1.0, the value that stands for no map. The points are still decoded
    // with it, so signs flip: 127 becomes -1.0, and 0x81, which is -127, becomes 1.0. Callers must
    // go by the return value and not by whether points are present.
    std::string bytes = bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0xBF, 127, 0, 0x81, 5});
    CP read;
    std::istringstream in(deflateBytes(bytes), std::ios::binary);
    EXPECT_FALSE(read.readBumpMap(in));
    ASSERT_EQ(read.getBumpMap().size(), 1u) << "the twelfth byte is left over";
    EXPECT_EQ(read.getBumpMap()[0].x, -1.0);
    EXPECT_EQ(read.getBumpMap()[0].z, 1.0);
}

TEST(CrownSurfaceMaps, NaNScaleInAStreamKeepsTheMap)
{
    // The first eight bytes are a NaN. The reader answers false, sets the scale to 0.0 and leaves
    // the old point in place.
    std::string bytes = bytesOf({0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 1, 2, 3});
    CP read;
    read.setBumpMap({Point3(1, 2, 3)});
    std::istringstream in(deflateBytes(bytes), std::ios::binary);
    EXPECT_FALSE(read.readBumpMap(in));
    EXPECT_EQ(read.getBumpScale(), 0.0);
    EXPECT_EQ(read.getBumpMap().size(), 1u);
}

TEST(CrownSurfaceMaps, BumpStreamWhoseScaleCannotBeWrittenBackLeavesTheRecordUnchanged)
{
    // Scales +inf, -inf and 0 (little-endian doubles) before one point.
    const std::vector<std::string> scales = {bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x7F}),
                                             bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0xFF}),
                                             bytesOf({0, 0, 0, 0, 0, 0, 0, 0})};
    // Infinity and zero are scales the writer rejects, so accepting one would leave a record that
    // could not be saved. Here scale and points both stay as they were, unlike the NaN case, which
    // sets the scale to 0.0.
    for (const std::string& scale : scales)
    {
        CP read;
        read.setBumpScale(0.5);
        read.setBumpMap({Point3(0.25, 0, -0.25)});
        std::istringstream in(deflateBytes(scale + bytesOf({1, 2, 3})), std::ios::binary);
        EXPECT_FALSE(read.readBumpMap(in));
        EXPECT_EQ(read.getBumpScale(), 0.5);
        ASSERT_EQ(read.getBumpMap().size(), 1u);
        EXPECT_EQ(read.getBumpMap()[0].x, 0.25);
        EXPECT_NO_THROW(read.getBumpMapData()) << "the record can still be saved";
    }
}

TEST(CrownSurfaceMaps, Base64FormsRoundTripTheQuantisedValues)
{
    CP crown;
    crown.setTextureMap({0.1, -3.3, 15.99});
    crown.setBumpScale(0.5);
    crown.setBumpMap({Point3(0.1, -0.2, 0.5), Point3(-0.5, 0.0, 0.25)});
    const std::string texture = crown.getTextureMapData();
    const std::string bump = crown.getBumpMapData();
    EXPECT_EQ(texture.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    CP read;
    read.setModified(false);
    read.setTextureMapData(texture);
    read.setBumpMapData(bump);
    EXPECT_FALSE(read.isModified());
    const std::vector<double> values = read.getTextureMap();
    ASSERT_EQ(values.size(), 3u);
    // Compares with the quantised numbers, not the originals, since 0.1 itself is not kept: 204.8
    // rounds to 205, and 205/2048 is about 0.1001.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], crown.quantizeTextureMap()[i] / 2048.0);
    EXPECT_EQ(read.getBumpScale(), 0.5);
    ASSERT_EQ(read.getBumpMap().size(), 2u);
    // Worked through: -0.2 * 127 / 0.5 is -50.8, cut to -50, which reads back as about -0.197.
    // Bump values are cut, whereas texture values are rounded.
    EXPECT_EQ(read.getBumpMap()[0].y, std::trunc(-0.2 * 127 / 0.5) * 0.5 / 127);
    EXPECT_EQ(read.getBumpMap()[1].x, -0.5);
}

TEST(CrownSurfaceMaps, EmptyTextsMeanNoMaps)
{
    CP read;
    read.setTextureMap({1.0});
    read.setBumpMap({Point3(1, 1, 1)});
    read.setTextureMapData("");
    read.setBumpMapData("");
    EXPECT_TRUE(read.getTextureMap().empty());
    EXPECT_TRUE(read.getBumpMap().empty());
    EXPECT_EQ(read.getBumpScale(), -1.0);
}

TEST(CrownSurfaceMaps, TextureValuesThatCannotBeEncodedAreRejected)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The range is judged after rounding: 15.99999 * 2048 is about 32767.98 and rounds to 32768,
    // one too many for 16 bits. -16.001 gives about -32770, just below the lowest value.
    for (double bad : {nan, 16.0, 15.99999, -16.001, 1e300, -std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(bad);
        CP crown;
        crown.setTextureMap({0.5, bad});
        EXPECT_THROW(crown.quantizeTextureMap(), std::domain_error);
        std::ostringstream out(std::ios::binary);
        EXPECT_THROW(crown.writeTextureMap(out), std::domain_error);
        // The whole map has to be checked before output begins, so a bad second value leaves no
        // partial data from the good first one.
        EXPECT_TRUE(out.str().empty()) << "nothing is written";
        EXPECT_THROW(crown.getTextureMapData(), std::domain_error);
    }
}

// With points present, the scale must be finite and non-zero, even if the point is all zeros, and
// each coordinate must fit within it: 1.5 exceeds a scale of 1.0. In the last case 1e300 divided
// by 1e-300 overflows to infinity.
TEST(CrownSurfaceMaps, BumpMapsThatCannotBeEncodedAreRejected)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double scale;
        Point3 point;
    } cases[] = {
        {nan, Point3(0.1, 0.1, 0.1)},
        {0.0, Point3(0, 0, 0)},
        {std::numeric_limits<double>::infinity(), Point3(1, 1, 1)},
        {1.0, Point3(nan, 0, 0)},
        {1.0, Point3(0, 0, 1.5)},
        {1e-300, Point3(1e300, 0, 0)},
    };
    for (const auto& c : cases)
    {
        CP crown;
        crown.setBumpScale(c.scale);
        crown.setBumpMap({c.point});
        std::ostringstream out(std::ios::binary);
        EXPECT_THROW(crown.writeBumpMap(out), std::domain_error) << c.scale;
        EXPECT_TRUE(out.str().empty());
    }
    CP noMap;
    noMap.setBumpScale(nan);
    EXPECT_NO_THROW(noMap.getBumpMapData()) << "without points the scale is not written";
}

TEST(CrownSurfaceMaps, CorruptDataFailsTheReadAndKeepsTheMaps)
{
    CP crown;
    crown.setTextureMap({0.5});
    crown.setBumpMap({Point3(1, 1, 1)});
    crown.setBumpScale(1.0);
    // The first two bytes are a valid zlib header, so the failure arises in the compressed body
    // and not at the format check.
    const std::string garbage = bytesOf({0x78, 0x9C, 0xFF, 0xFF, 0x00, 0x12});
    std::istringstream texture(garbage, std::ios::binary);
    // Failed reads throw runtime_error, while values that cannot be encoded throw domain_error.
    // The latter derives from logic_error, so a handler for one does not catch the other.
    EXPECT_THROW(crown.readTextureMap(texture), std::runtime_error);
    std::istringstream bump(garbage, std::ios::binary);
    EXPECT_THROW(crown.readBumpMap(bump), std::runtime_error);
    EXPECT_EQ(crown.getTextureMap(), (std::vector<double>{0.5}));
    EXPECT_EQ(crown.getBumpMap().size(), 1u);
    EXPECT_EQ(crown.getBumpScale(), 1.0);
    EXPECT_THROW(crown.setTextureMapData("not a map"), std::runtime_error);
}

TEST(CrownSurfaceMaps, OversizedMapFailsTheReadClearly)
{
    // A few kilobytes that inflate past the limit.
    const std::string huge(static_cast<std::size_t>(CP::kMaxSurfaceMapBytes) + 2, '\0');
    const std::string compressed = deflateBytes(huge);
    // Confirms that the input is small, so the refusal must come from the inflated size and not
    // from the length of the stream.
    ASSERT_LT(compressed.size(), 1u << 20);
    CP crown;
    crown.setTextureMap({0.25});
    std::istringstream in(compressed, std::ios::binary);
    // EXPECT_THROW would not give access to the message, and the test needs it: the text must
    // mention the limit, to set this apart from corrupt data.
    try
    {
        crown.readTextureMap(in);
        ADD_FAILURE() << "an oversized map was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos) << e.what();
    }
    EXPECT_EQ(crown.getTextureMap(), (std::vector<double>{0.25}));
    // The first read has already consumed its stream, so the bump reader gets a new one over the
    // same bytes.
    std::istringstream again(compressed, std::ios::binary);
    EXPECT_THROW(crown.readBumpMap(again), std::runtime_error);
}

// The limit itself is still allowed, and the oversized test starts two bytes above it. Each
// texture value takes two bytes, so the map holds half as many values as there are bytes.
TEST(CrownSurfaceMaps, MapAtTheLimitIsRead)
{
    const std::string atLimit(static_cast<std::size_t>(CP::kMaxSurfaceMapBytes), '\0');
    CP crown;
    std::istringstream in(deflateBytes(atLimit), std::ios::binary);
    crown.readTextureMap(in);
    EXPECT_EQ(crown.getTextureMap().size(), CP::kMaxSurfaceMapBytes / 2);
}

} // namespace
} // namespace KTV
