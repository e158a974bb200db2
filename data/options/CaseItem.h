/*
 * Carries the order's data for one tooth as a plain value record. The field lines tie a type and a
 * name to a member of one nested struct, which also holds the starting values. Copying therefore
 * moves a single member, and the state of the DataObject base stays out of it.
 */
#pragma once
// One case tooth as the order sees it: case number, tooth, implant and interface, material and
// connection data of the ordered product, and flags derived from the order options and items.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// Built by the case-item data access objects; the case model opens one component per item. A
// new item has tooth -1 (no item for the tooth), implant and interface -1 and zirconia shade
// "none". Copies and assignment copy every field plainly; assignment leaves the target's
// modified flag as it was, a copy is marked modified like every new record.
class CaseItem : public DataObject
{
    // A new field needs a line here and a member with a starting value in Values; the types in
    // both places should agree. Copy and assignment then include it without further change.
    KTV_RECORD_FIELD(std::string, CoNum, m_v.coNum)
    KTV_RECORD_FIELD(std::string, Text2, m_v.text2)
    KTV_RECORD_FIELD(int, ToothNumber, m_v.toothNumber)
    KTV_RECORD_FIELD(int, Number2, m_v.number2)
    KTV_RECORD_FIELD(int, Number3, m_v.number3)
    KTV_RECORD_FIELD(double, HealingAbutmentDiameter, m_v.healingAbutmentDiameter)
    KTV_RECORD_FIELD(int, ImplantId, m_v.implantId)
    KTV_RECORD_FIELD(int, InterfaceId, m_v.interfaceId)
    KTV_RECORD_FIELD(int, Number4, m_v.number4)
    KTV_RECORD_FIELD(bool, Flag1, m_v.flag1)
    KTV_RECORD_FIELD(bool, Flag2, m_v.flag2)
    KTV_RECORD_FIELD(bool, Zirconia, m_v.zirconia)
    KTV_RECORD_FIELD(bool, NeighborKind2, m_v.neighborKind2)
    KTV_RECORD_FIELD(bool, NeighborKind3, m_v.neighborKind3)
    KTV_RECORD_FIELD(bool, CoreFileOut, m_v.coreFileOut)
    KTV_RECORD_FIELD(bool, Parvex, m_v.parvex)
    KTV_RECORD_FIELD(int, Parallel, m_v.parallel)
    KTV_RECORD_FIELD(bool, Flag3, m_v.flag3)
    KTV_RECORD_FIELD(bool, OstrelOrder, m_v.ostrelOrder)
    KTV_RECORD_FIELD(bool, RemoteScan, m_v.remoteScan)
    KTV_RECORD_FIELD(int, RemoteScanType, m_v.remoteScanType)
    KTV_RECORD_FIELD(std::string, OstrelOrderValue, m_v.ostrelOrderValue)
    KTV_RECORD_FIELD(bool, Flag5, m_v.flag5)
    KTV_RECORD_FIELD(bool, Flag6, m_v.flag6)
    KTV_RECORD_FIELD(std::string, ZirconiaShade, m_v.zirconiaShade)
    KTV_RECORD_FIELD(std::string, ConnectionName, m_v.connectionName)
    KTV_RECORD_FIELD(std::string, ConnectionReference, m_v.connectionReference)
    KTV_RECORD_FIELD(std::string, ManufacturerName, m_v.manufacturerName)
    KTV_RECORD_FIELD(std::string, Text8, m_v.text8)
    KTV_RECORD_FIELD(int, Number5, m_v.number5)
    KTV_RECORD_FIELD(int, Number6, m_v.number6)
    KTV_RECORD_FIELD(bool, Flag7, m_v.flag7)
    KTV_RECORD_FIELD(bool, Flag8, m_v.flag8)
    KTV_RECORD_FIELD(double, Value1, m_v.value1)
    KTV_RECORD_FIELD(bool, Flag9, m_v.flag9)
    KTV_RECORD_FIELD(std::string, Text9, m_v.text9)
    KTV_RECORD_FIELD(std::string, Text10, m_v.text10)
    KTV_RECORD_FIELD(std::string, Text11, m_v.text11)
    KTV_RECORD_FIELD(double, Value2, m_v.value2)
    KTV_RECORD_FIELD(double, Value3, m_v.value3)
    KTV_RECORD_FIELD(bool, Flag10, m_v.flag10)
    KTV_RECORD_FIELD(bool, Flag11, m_v.flag11)
    KTV_RECORD_FIELD(double, Value4, m_v.value4)
    KTV_RECORD_FIELD(int, Number7, m_v.number7)
    KTV_RECORD_FIELD(int, Number8, m_v.number8)
    KTV_RECORD_FIELD(int, Number9, m_v.number9)
    KTV_RECORD_FIELD(bool, Flag12, m_v.flag12)
    KTV_RECORD_FIELD(bool, Flag13, m_v.flag13)
    KTV_RECORD_FIELD(bool, Flag14, m_v.flag14)
    KTV_RECORD_FIELD(bool, Flag15, m_v.flag15)
    KTV_RECORD_FIELD(bool, Flag16, m_v.flag16)
    KTV_RECORD_FIELD(bool, Flag17, m_v.flag17)
    KTV_RECORD_FIELD(bool, Flag18, m_v.flag18)

public:
    // The starting values come from the member initialisers in Values.
    CaseItem() = default;
    // The base is default-constructed on purpose, so none of the source's base state reaches the
    // copy. Because the copy operations are declared by hand, the class has no implicit move:
    // returning or storing an item from a temporary may copy its strings.
    CaseItem(const CaseItem& other) : DataObject(), m_v(other.m_v) {}
    // The base's assignment is not called, which is what leaves the target's own record state
    // alone. Assigning an item to itself changes nothing.
    CaseItem& operator=(const CaseItem& other)
    {
        // Members are assigned one after another, so a failed string allocation can leave the
        // target with a mix of new and old fields.
        m_v = other.m_v;
        return *this;
    }
    ~CaseItem() override;

private:
    // Every number and flag has an initialiser here, so no field of a new item is indeterminate;
    // strings without one start empty.
    struct Values
    {
        std::string coNum;
        std::string text2;
        // DetermineMaterial takes tooth -1 as the whole case, so check for an empty item before
        // passing its tooth on.
        int toothNumber = -1;
        int number2 = -1;
        int number3 = -1;
        double healingAbutmentDiameter = 0.0;
        int implantId = -1;
        // The same "none" value that the interface lookup of DetermineMaterial returns.
        int interfaceId = -1;
        int number4 = -1;
        bool flag1 = false;
        bool flag2 = false;
        bool zirconia = false;
        bool neighborKind2 = false;
        bool neighborKind3 = false;
        bool coreFileOut = false;
        bool parvex = false;
        // Starts at -1, which keeps a new item apart from one whose value is 0.
        int parallel = -1;
        bool flag3 = false;
        bool ostrelOrder = false;
        bool remoteScan = false;
        // 0 is also what remoteScanTypeCode gives for a name it does not know, so 0 alone does not
        // show that there was no remote scan.
        int remoteScanType = 0;
        std::string ostrelOrderValue;
        bool flag5 = false;
        bool flag6 = false;
        // The word "none" and not an empty text: a test for emptiness does not find a missing
        // shade. It also differs from the "White" that DetermineMaterial answers when no shade is
        // given.
        std::string zirconiaShade = "none";
        std::string connectionName;
        std::string connectionReference;
        std::string manufacturerName;
        std::string text8;
        // The numbers from here on start at 0, unlike number2 to number4 above, so a test for -1
        // does not recognise them as unset.
        int number5 = 0;
        int number6 = 0;
        bool flag7 = false;
        bool flag8 = false;
        double value1 = 0.0;
        bool flag9 = false;
        std::string text9;
        std::string text10;
        std::string text11;
        double value2 = 0.0;
        double value3 = 0.0;
        bool flag10 = false;
        bool flag11 = false;
        double value4 = 0.0;
        int number7 = 0;
        int number8 = 0;
        int number9 = 0;
        bool flag12 = false;
        bool flag13 = false;
        bool flag14 = false;
        bool flag15 = false;
        bool flag16 = false;
        bool flag17 = false;
        bool flag18 = false;
    };
    // The only data member declared in this class, so copying it copies all the fields.
    Values m_v;
};

} // namespace KTV
