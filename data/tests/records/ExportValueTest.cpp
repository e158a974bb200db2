/*
 * Checks calculations and rules around exports that need no store. LeadIn turns the diameters of
 * an interface into radii that do not decrease from step to step, equality of ExportValue covers
 * some fields and passes over others, and the export codes are matched to the kinds of order
 * items. The lead-in and item code rules are written as tables in which each row holds the inputs
 * and the expected results.
 */
#include "data/records/ExportValue.h"
#include "data/production/ExportCodes.h"
#include "data/records/LeadIn.h"

#include "data/production/WorkflowRecords.h"
#include "data/records/InterfaceParameters.h"

#include <gtest/gtest.h>

TEST(LeadIn, NormalisationRaisesRadiiAndDropsFlatSteps)
{
    struct Case
    {
        double interfaceDia, leadInDia, leadInHeight, leadInDia2, leadInHeight2;
        double r, lr, lh, lr2, lh2;
        bool hasLeadIn, hasSecond;
    };
    // Diameters are halved, then each radius is raised to at least the one before it. Row one:
    // interface diameter 0 gives radius 2.0, and 3.0 / 2 = 1.5 is raised to 2.0. Row two: a height
    // of 5e-7 counts as flat, and the second step goes with it, so its 6.0 and 1.0 become 2.5 and
    // 0. Row four: 1.0 and 0.5 are both raised to 1.5, but the heights keep the steps alive.
    const Case cases[] = {
        {0.0, 3.0, 0.5, 0.0, 0.0, 2.0, 2.0, 0.5, 2.0, 0.0, true, false},
        {4.0, 5.0, 5e-7, 6.0, 1.0, 2.0, 2.5, 0.0, 2.5, 0.0, false, false},
        {3.0, 4.0, 0.4, 5.0, 0.3, 1.5, 2.0, 0.4, 2.5, 0.3, true, true},
        {3.0, 2.0, 0.4, 1.0, 0.3, 1.5, 1.5, 0.4, 1.5, 0.3, true, true},
    };
    for (const Case& c : cases)
    {
        KTV::InterfaceParameters interface;
        interface.interfaceDia = c.interfaceDia;
        interface.leadinDia = c.leadInDia;
        interface.leadinHeight = c.leadInHeight;
        interface.leadinDia2nd = c.leadInDia2;
        interface.leadinHeight2nd = c.leadInHeight2;
        const KTV::LeadIn lead(interface);
        EXPECT_DOUBLE_EQ(lead.interfaceRadius, c.r) << c.interfaceDia;
        EXPECT_DOUBLE_EQ(lead.leadInRadius, c.lr) << c.interfaceDia;
        EXPECT_DOUBLE_EQ(lead.leadInHeight, c.lh) << c.interfaceDia;
        EXPECT_DOUBLE_EQ(lead.leadInRadius2, c.lr2) << c.interfaceDia;
        EXPECT_DOUBLE_EQ(lead.leadInHeight2, c.lh2) << c.interfaceDia;
        EXPECT_EQ(lead.hasLeadIn, c.hasLeadIn) << c.interfaceDia;
        EXPECT_EQ(lead.hasSecondLeadIn, c.hasSecond) << c.interfaceDia;
        EXPECT_DOUBLE_EQ(lead.getTotalHeight(), c.lh + c.lh2);
    }
}

TEST(LeadIn, MissingLeadInIsAddedOnlyWhenThereIsNone)
{
    KTV::LeadIn none(1.7, 1.7, 0.0, 1.7, 0.0);
    // The radius grows by the added height, 1.7 + 0.8 = 2.5, and the second radius follows so that
    // it is not smaller. hasLeadIn stays false even after the addition.
    none.setMissingLeadIn(0.8);
    EXPECT_DOUBLE_EQ(none.leadInRadius, 2.5);
    EXPECT_DOUBLE_EQ(none.leadInHeight, 0.8);
    EXPECT_DOUBLE_EQ(none.leadInRadius2, 2.5);
    EXPECT_FALSE(none.hasLeadIn);
    KTV::LeadIn some(1.7, 2.0, 0.5, 2.0, 0.0);
    // A height of 0.5 is already there, so the call changes nothing.
    some.setMissingLeadIn(0.8);
    EXPECT_DOUBLE_EQ(some.leadInRadius, 2.0);
    EXPECT_DOUBLE_EQ(some.leadInHeight, 0.5);
    const KTV::LeadIn defaults;
    EXPECT_DOUBLE_EQ(defaults.interfaceRadius, 2.0);
    EXPECT_FALSE(defaults.hasLeadIn);
}

TEST(ExportValue, EqualityIgnoresRevisionHeightAndFlags)
{
    KTV::ExportValue a, b;
    b.setRevision("b");
    b.setHeight(4.2);
    b.setFilePosted(true);
    // The site is ignored as well, though the test name does not list it.
    b.setSite("SE");
    EXPECT_TRUE(a.equals(b));
    b.setMaterialId(7);
    EXPECT_FALSE(a.equals(b));
    // A new record, so that the format is its one difference from a.
    KTV::ExportValue c;
    c.setFormat("stl");
    EXPECT_FALSE(a.equals(c));
    EXPECT_EQ(a.getCaseToothId(), -1);
    EXPECT_TRUE(a.isModified());
}

TEST(ExportCodes, GeneralCodesExcludeZeroAndElevenToFifteen)
{
    // The general codes in this range are therefore 1 to 10, 16 and 17.
    for (int code = 0; code <= 17; ++code)
        EXPECT_EQ(KTV::isGeneralExportCode(code), !(code == 0 || (code >= 11 && code <= 15))) << code;
}

TEST(ExportCodes, ItemKindsChooseTheirCodes)
{
    struct Case
    {
        int kind, subKind, code;
        bool applies;
    };
    // Kind 14 takes code 15, kind 8 takes 11 and 13, and kind 10 takes 12 and 14. Codes 16 and 17
    // count as general, yet within kind 1 each fits one sub-kind: 16 goes with 6 and 17 with 5.
    const Case cases[] = {
        {14, 0, 15, true}, {14, 0, 12, false}, {8, 0, 11, true},   {8, 0, 13, true}, {8, 0, 12, false},
        {10, 0, 12, true}, {10, 0, 14, true},  {10, 0, 11, false}, {1, 6, 16, true}, {1, 6, 17, false},
        {1, 5, 16, false}, {1, 5, 17, true},   {1, 5, 13, false},  {1, 5, 0, false}, {3, 0, 16, false},
        {4, 0, 16, false}, // not a core-file-only order (no order data)
    };
    for (const Case& c : cases)
    {
        KTV::WF::OrderItem item;
        item.setOrderReference("-1"); // undefined case: the core-file question answers no
        item.setItemType(c.kind);
        item.setRestorationType(c.subKind);
        EXPECT_EQ(KTV::exportCodeAppliesToItem(c.code, item), c.applies)
            << "kind " << c.kind << " sub-kind " << c.subKind << " code " << c.code;
    }
}
