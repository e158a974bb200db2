/*
 * Checks the defaults of interface, screw and blank records, the copying of interface parameters,
 * the material codes of an interface and the rules for connector offsets. The material codes come
 * through a lookup factory that is registered globally: a test sets TableLookup::make,
 * getMaterialItemCodes creates a lookup, searches it by pattern and releases it, and the test
 * removes the factory again. Without a factory the same call still works and reports the code as
 * not available.
 */
#include "data/records/InterfaceParameters.h"
#include "data/catalogues/Blank.h"
#include "data/catalogues/ScrewData.h"
#include "data/material/InterfaceMaterialLookup.h"
#include "data/records/ConnectorOffsetParameters.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <map>

namespace KTV
{
namespace
{
using test::Field;
using C = ConnectorOffsetParameters;

// The cross-reference of a few interfaces, searched like the real lookup: first item matching
// the pattern.
class TableLookup : public InterfaceMaterialLookup
{
public:
    // These members are static because getMaterialItemCodes creates and destroys the lookup
    // itself: the test never holds the object, so the table and the counters have to outlive it.
    static std::map<int, std::vector<std::string>> items;
    static int made;
    static int destroyed;

    ~TableLookup() override { ++destroyed; }
    std::string find(int interfaceId, const std::string& pattern) override
    {
        const std::string prefix = pattern.substr(1, 4); // "^IPN-..." or "^MCC-..."
        // An id without an entry, such as 99, gets an empty list from operator[], so the search
        // ends with an empty string, the same answer as for a list without a match.
        for (const std::string& item : items[interfaceId])
            if (item.compare(0, 4, prefix) == 0)
                return item;
        return std::string();
    }
    static std::unique_ptr<InterfaceMaterialLookup> make(const std::string& pool)
    {
        EXPECT_EQ(pool, "");
        ++made;
        return std::make_unique<TableLookup>();
    }
};
// Interface 4 has other items ahead of both matches, 7 has the two kinds in the opposite order,
// and 9 has neither, so a result cannot depend on position.
std::map<int, std::vector<std::string>> TableLookup::items = {
    {4, {"MCT-xxxx", "MCC-0620", "SCN-0309", "SCN-9002", "IPN-PA-2", "BLN-0009", "IAN-0009"}},
    {7, {"IPN-ZX-7", "MCC-1234"}},
    {9, {"SCN-0001"}},
};
int TableLookup::made = 0;
int TableLookup::destroyed = 0;

TEST(InterfaceParameters, DefaultsHaveZeroDimensionsAndATenMillimetreImplant)
{
    const InterfaceParameters interface;
    EXPECT_EQ(interface.interfaceId, -1);
    EXPECT_EQ(interface.implantId, -1);
    for (double value :
         {interface.interfaceDia,    interface.hexSize,        interface.hexDepth,     interface.cboreDia,
          interface.cboreHeight,     interface.thruBoreDia,    interface.koHeight,     interface.koDia,
          interface.koHeight2nd,     interface.koDia2nd,       interface.leadinHeight, interface.leadinDia,
          interface.leadinHeight2nd, interface.leadinDia2nd,   interface.capAngle,     interface.capDia,
          interface.interfaceAngle,  interface.epsStartHeight, interface.transDia1st,  interface.transDia,
          interface.transHeight,     interface.curveRad,       interface.maxAsaAngle})
        EXPECT_EQ(value, 0.0);
    // The implant length is the one dimension that does not start at zero.
    EXPECT_EQ(interface.implantLength, 10.0);
    EXPECT_TRUE(interface.name.empty() && interface.implantDescriptionSize.empty());
}

TEST(InterfaceParameters, CopiesCarryEveryField)
{
    InterfaceParameters source;
    source.interfaceId = 4;
    source.implantId = 12;
    source.name = "NobelActive";
    source.maxAsaAngle = 25.0;
    source.implantLength = 11.5;
    source.implantDescriptionMiddle = "Active RP";
    InterfaceParameters copy(source);
    InterfaceParameters assigned;
    assigned = source;
    // Copy construction and assignment are separate functions, and a new field could be forgotten
    // in either, so both results are checked.
    for (const InterfaceParameters* p : {&copy, &assigned})
    {
        EXPECT_EQ(p->interfaceId, 4);
        EXPECT_EQ(p->implantId, 12);
        EXPECT_EQ(p->name, "NobelActive");
        EXPECT_EQ(p->maxAsaAngle, 25.0);
        EXPECT_EQ(p->implantLength, 11.5);
        EXPECT_EQ(p->implantDescriptionMiddle, "Active RP");
    }
}

TEST(InterfaceParameters, MaterialItemCodesFromTheCrossReference)
{
    setInterfaceMaterialLookupFactory(&TableLookup::make);
    // The text code loses its prefix and the remaining hyphen, "IPN-PA-2" to "PA2". The numeric
    // code is read as decimal despite its leading zero, "MCC-0620" to 620.
    const struct
    {
        int interfaceId;
        const char* ipn;
        int mcc;
    } cases[] = {{4, "PA2", 620}, {7, "ZX7", 1234}, {9, "n/a", -5}, {99, "n/a", -5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.interfaceId);
        InterfaceParameters interface;
        interface.interfaceId = c.interfaceId;
        // The start values show what happens without a match: the text is overwritten with "n/a",
        // while the number keeps the -5 that the caller put in. A caller therefore has to
        // initialise the number.
        std::string ipn = "unchanged";
        int mcc = -5;
        // The counter runs on through all cases, so each one compares with its value just before
        // the call; exactly one lookup must have been destroyed.
        const int destroyedBefore = TableLookup::destroyed;
        interface.getMaterialItemCodes(ipn, mcc);
        EXPECT_EQ(ipn, c.ipn);
        EXPECT_EQ(mcc, c.mcc);
        EXPECT_EQ(TableLookup::destroyed, destroyedBefore + 1) << "the lookup is released";
    }
    // The factory is shared by the whole process and would otherwise serve later tests.
    setInterfaceMaterialLookupFactory(nullptr);
}

TEST(InterfaceParameters, WithoutALookupTheCodeIsNotAvailable)
{
    setInterfaceMaterialLookupFactory(nullptr);
    InterfaceParameters interface;
    interface.interfaceId = 4;
    std::string ipn;
    int mcc = 17;
    interface.getMaterialItemCodes(ipn, mcc);
    EXPECT_EQ(ipn, "n/a");
    EXPECT_EQ(mcc, 17);
}

TEST(ScrewData, DefaultsAndBlankDefaults)
{
    const ScrewData screw;
    EXPECT_EQ(screw.screwId, -1);
    EXPECT_EQ(screw.headDia, 2.0);
    EXPECT_EQ(screw.headHeight, 2.0);
    EXPECT_EQ(screw.chamferHeight, 0.0);
    EXPECT_EQ(screw.chamferAngle, 0.0);
    const Blank blank;
    EXPECT_EQ(blank.blankId, -1);
    EXPECT_EQ(blank.dia, 0.0);
    EXPECT_EQ(blank.height, 0.0);
    EXPECT_TRUE(blank.number.empty() && blank.item.empty());
}

TEST(ConnectorOffsetParameters, EveryFieldFollowsDefaultMarkingAndToleranceRules)
{
    // After the field name come the default, whether equals looks at the field, and how assign
    // treats it. The version takes part in equals for this record, whereas for MarginParameters it
    // does not.
    test::checkFields(std::vector<Field<C, double>>{
        KTV_FIELD(C, double, Offset1, 2.0, true, Marking),
        KTV_FIELD(C, double, Offset2, 0.3, true, Marking),
        KTV_FIELD(C, double, Offset3, 0.3, true, Marking),
        KTV_FIELD(C, double, Offset4, 2.0, true, Marking),
    });
    test::checkField(KTV_FIELD(C, int, Seq, -1, false, Silent));
    test::checkField(KTV_FIELD(C, std::string, Version, "", true, Marking));
    test::checkField(KTV_FIELD(C, std::string, Site, "", false, None));
}

TEST(ConnectorOffsetParameters, ASmallOffsetChangeTriggersRecomputation)
{
    C working, lastComputed;
    // 1e-5 is a small change but lies above the tolerance, so the offsets count as different.
    working.setOffset2(0.3 + 1e-5);
    EXPECT_TRUE(working != lastComputed);
    // Taking over the working values ends the difference, so the comparison asks for no further
    // computation until an offset changes again.
    lastComputed.assign(working);
    EXPECT_FALSE(working != lastComputed);
    // The site takes no part in equals, so changing it asks for no new computation.
    working.setSite("SE");
    EXPECT_FALSE(working != lastComputed);
}

} // namespace
} // namespace KTV
