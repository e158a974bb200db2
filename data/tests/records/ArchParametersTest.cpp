/*
 * Checks the arch record: a coefficient list of free length that can be set as numbers or as text,
 * next to plain values and identifying fields. Setting numbers marks the record when they differ
 * at all, loading text does not mark it, and equals allows a small tolerance. Since a new record
 * starts as modified, the marking tests clear that first.
 */
#include "data/records/ArchParameters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

using KTV::ArchParameters;

TEST(ArchParameters, DefaultHasFiveZeroCoefficients)
{
    ArchParameters arch;
    EXPECT_EQ(arch.getCoefficients(), std::vector<double>(5, 0.0));
    EXPECT_EQ(arch.getCoefficientsText(), "0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(arch.getVersion(), "12.7.3-1");
    EXPECT_EQ(arch.getOperation(), "initialize");
    EXPECT_TRUE(ArchParameters().isModified());
}

// The setter compares exactly: 1e-12 in one coefficient marks the record, though equals would
// overlook it. A list of another length is a change even when all its values are zero.
TEST(ArchParameters, SetCoefficientsMarksOnlyAChange)
{
    struct Case
    {
        std::vector<double> given;
        bool marks;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 1e-12}, true},
        {{0, 0, 0, 0}, true},
        {{0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
    {
        ArchParameters arch;
        arch.setModified(false);
        arch.setCoefficients(c.given);
        EXPECT_EQ(arch.isModified(), c.marks) << c.given.size();
        EXPECT_EQ(arch.getCoefficients(), c.given);
    }
}

TEST(ArchParameters, CoefficientTextRoundTripsWithoutMarking)
{
    ArchParameters arch;
    arch.setModified(false);
    // The doubled space counts as a single separator, and the three values replace the five
    // defaults. Loading leaves the mark down, unlike setCoefficients.
    arch.setCoefficientsFromText(KTV::ArrayString("1.5 -2.25  3"));
    EXPECT_EQ(arch.getCoefficients(), (std::vector<double>{1.5, -2.25, 3.0}));
    EXPECT_FALSE(arch.isModified());
    EXPECT_EQ(arch.getCoefficientsText(), "1.50 -2.25 3.00");
    arch.setCoefficientsFromText(KTV::ArrayString(""));
    EXPECT_TRUE(arch.getCoefficients().empty());
    EXPECT_EQ(arch.getCoefficientsText(), "");
}

TEST(ArchParameters, TextIgnoresTheProcessLocale)
{
    // German number format uses a decimal comma, which would turn 1.25 into "1,25". setlocale
    // returns null when the system lacks this locale; the locale then stays as it was, and nothing
    // has to be put back.
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ArchParameters arch;
    arch.setCoefficients({1.25, -0.5});
    EXPECT_EQ(arch.getCoefficientsText(), "1.25 -0.50");
    if (previous)
        std::setlocale(LC_ALL, "C");
}

TEST(ArchParameters, ComparisonUsesVersionTeethValuesAndCoefficients)
{
    struct Case
    {
        const char* name;
        std::function<void(ArchParameters&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"cost per tooth", [](ArchParameters& a) { a.setCostPerTooth(3.5); }, true},
        {"number of teeth", [](ArchParameters& a) { a.setNumTeeth(14); }, true},
        {"operation", [](ArchParameters& a) { a.setOperation("optimize"); }, true},
        {"coefficient by 2e-6",
         [](ArchParameters& a) {
             // This case and the next enclose the tolerance of equals: 2e-6 counts as different
             // and 5e-7 as equal.
             a.setCoefficients({0, 0, 2e-6, 0, 0});
         },
         false},
        {"coefficient by 5e-7",
         [](ArchParameters& a) {
             a.setCoefficients({0, 0, 5e-7, 0, 0});
         },
         true},
        {"coefficient count",
         [](ArchParameters& a) {
             a.setCoefficients({0, 0, 0, 0});
         },
         false},
        {"version", [](ArchParameters& a) { a.setVersion("12.7.3-2"); }, false},
        {"height", [](ArchParameters& a) { a.setTeethHeight(1.1); }, false},
    };
    for (const Case& c : cases)
    {
        // The change is applied to b alone, so a stays at the defaults and the result depends on
        // that one change.
        ArchParameters a, b;
        c.change(b);
        EXPECT_EQ(a.equals(b), c.equal) << c.name;
        EXPECT_EQ(a != b, !c.equal) << c.name;
    }
}

TEST(ArchParameters, AssignLeavesSiteAndOperatorType)
{
    ArchParameters source;
    source.setSeq(4);
    source.setCaseToothId(9);
    source.setSite("SE");
    source.setOperatorType("auto");
    source.setCoefficients({1, 2, 3});
    ArchParameters target;
    target.assign(source);
    EXPECT_EQ(target.getSeq(), 4);
    EXPECT_EQ(target.getCaseToothId(), 9);
    EXPECT_EQ(target.getSite(), "");
    EXPECT_EQ(target.getOperatorType(), "");
    // The records count as equal although site and operator type differ, so equals doesn't look at
    // those two.
    EXPECT_TRUE(target.equals(source));
}
