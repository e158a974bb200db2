#include "data/options/CaseItem.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace
{
using test::Field;

template <typename T> void checkCaseItemField(const Field<CaseItem, T>& f)
{
    SCOPED_TRACE(f.name);
    CaseItem item;
    EXPECT_TRUE(item.isModified());
    EXPECT_EQ((item.*f.get)(), f.expectedDefault);
    item.setModified(false);
    (item.*f.set)(f.expectedDefault);
    EXPECT_FALSE(item.isModified());
    const T changed = test::otherValue(f.expectedDefault);
    (item.*f.set)(changed);
    EXPECT_TRUE(item.isModified());

    CaseItem target;
    target.setModified(false);
    target = item;
    EXPECT_EQ((target.*f.get)(), changed);
    EXPECT_FALSE(target.isModified()) << "assignment does not copy the flag";
    const CaseItem copy(item);
    EXPECT_EQ((copy.*f.get)(), changed);
    EXPECT_TRUE(copy.isModified());
}

#define ITEM(T, Name, def) KTV_FIELD(CaseItem, T, Name, def, false, Silent)

TEST(CaseItem, EveryFieldHasItsDefaultMarksOnChangeAndCopies)
{
    for (const auto& f : std::vector<Field<CaseItem, std::string>>{
             ITEM(std::string, CoNum, ""), ITEM(std::string, Text2, ""),
             ITEM(std::string, OstrelOrderValue, ""), ITEM(std::string, ZirconiaShade, "none"),
             ITEM(std::string, ConnectionName, ""), ITEM(std::string, ConnectionReference, ""),
             ITEM(std::string, ManufacturerName, ""), ITEM(std::string, Text8, ""),
             ITEM(std::string, Text9, ""), ITEM(std::string, Text10, ""), ITEM(std::string, Text11, "")})
        checkCaseItemField(f);
    for (const auto& f : std::vector<Field<CaseItem, int>>{
             ITEM(int, ToothNumber, -1), ITEM(int, Number2, -1), ITEM(int, Number3, -1),
             ITEM(int, ImplantId, -1), ITEM(int, InterfaceId, -1), ITEM(int, Number4, -1),
             ITEM(int, Parallel, -1), ITEM(int, RemoteScanType, 0), ITEM(int, Number5, 0),
             ITEM(int, Number6, 0), ITEM(int, Number7, 0), ITEM(int, Number8, 0), ITEM(int, Number9, 0)})
        checkCaseItemField(f);
    for (const auto& f : std::vector<Field<CaseItem, double>>{
             ITEM(double, HealingAbutmentDiameter, 0.0), ITEM(double, Value1, 0.0), ITEM(double, Value2, 0.0),
             ITEM(double, Value3, 0.0), ITEM(double, Value4, 0.0)})
        checkCaseItemField(f);
    for (const auto& f : std::vector<Field<CaseItem, bool>>{
             ITEM(bool, Flag1, false),         ITEM(bool, Flag2, false),
             ITEM(bool, Zirconia, false),      ITEM(bool, NeighborKind2, false),
             ITEM(bool, NeighborKind3, false), ITEM(bool, CoreFileOut, false),
             ITEM(bool, Parvex, false),        ITEM(bool, Flag3, false),
             ITEM(bool, OstrelOrder, false),   ITEM(bool, RemoteScan, false),
             ITEM(bool, Flag5, false),         ITEM(bool, Flag6, false),
             ITEM(bool, Flag7, false),         ITEM(bool, Flag8, false),
             ITEM(bool, Flag9, false),         ITEM(bool, Flag10, false),
             ITEM(bool, Flag11, false),        ITEM(bool, Flag12, false),
             ITEM(bool, Flag13, false),        ITEM(bool, Flag14, false),
             ITEM(bool, Flag15, false),        ITEM(bool, Flag16, false),
             ITEM(bool, Flag17, false),        ITEM(bool, Flag18, false)})
        checkCaseItemField(f);
}

} // namespace
} // namespace KTV
