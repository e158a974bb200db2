#pragma once
// One order line of a case.

#include "data/records/DataObject.h"

#include <cstdint>
#include <string>

namespace KTV
{

// An order line as the order-line back ends store it (field names are their column and parameter
// names). Returned by value in lists; not locked.
class CoItem : public DataObject
{
public:
    CoItem();
    ~CoItem() override;

    KTV_RECORD_FIELD(std::string, CoNum, m_coNum)
    KTV_RECORD_FIELD(int, ToothNum, m_toothNum)
    KTV_RECORD_FIELD(std::string, Item, m_item)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(int, QtyOrdered, m_qtyOrdered)
    KTV_RECORD_FIELD(int, QtyOrderedConv, m_qtyOrderedConv)
    KTV_RECORD_FIELD(std::uint16_t, CoLine, m_coLine)
    KTV_RECORD_FIELD(int, CoRelease, m_coRelease)
    KTV_RECORD_FIELD(int, ManufacturingOrderNumber, m_manufacturingOrderNumber)
    KTV_RECORD_FIELD(int, QuickChangeVersion, m_quickChangeVersion)
    KTV_RECORD_FIELD(double, Disc, m_disc)
    KTV_RECORD_FIELD(std::string, RefType, m_refType)
    KTV_RECORD_FIELD(int, Reprice, m_reprice)
    KTV_RECORD_FIELD(std::string, CustItem, m_custItem)
    KTV_RECORD_FIELD(std::string, FeatStr, m_featStr)
    KTV_RECORD_FIELD(std::string, Stat, m_stat)
    KTV_RECORD_FIELD(std::string, Whse, m_whse)
    KTV_RECORD_FIELD(std::string, TaxCode1, m_taxCode1)
    KTV_RECORD_FIELD(std::string, TaxCode2, m_taxCode2)
    KTV_RECORD_FIELD(std::string, Pricecode, m_pricecode)
    KTV_RECORD_FIELD(double, UM, m_um)
    KTV_RECORD_FIELD(std::string, CoCustNum, m_coCustNum)
    KTV_RECORD_FIELD(std::string, ShipSite, m_shipSite)
    KTV_RECORD_FIELD(std::string, CoOrigSite, m_coOrigSite)
    KTV_RECORD_FIELD(std::string, Rp, m_rp)
    KTV_RECORD_FIELD(std::string, Description, m_description)

public:
    // Whether the item code, upper-cased, is one of the comma-separated codes of the setting
    // "TqdClient" / "CFOItemReference" (codes compared as they stand, empty ones skipped).
    bool isCfoItem() const;
    // The same with the setting "ZirconiaExport" / "ItemCodes"; ConfigItemNotFound when unset.
    bool isZirconiaExportItem() const;

private:
    std::string m_coNum;
    int m_toothNum = 0;
    std::string m_item;
    int m_caseToothId = -1;
    int m_qtyOrdered = -1;
    int m_qtyOrderedConv = -1;
    std::uint16_t m_coLine = 0xFFFF;
    int m_coRelease = -1;
    int m_manufacturingOrderNumber = -1;
    int m_quickChangeVersion = -1;
    double m_disc = 0.0;
    std::string m_refType;
    int m_reprice = -1;
    std::string m_custItem;
    std::string m_featStr;
    std::string m_stat;
    std::string m_whse;
    std::string m_taxCode1;
    std::string m_taxCode2;
    std::string m_pricecode;
    double m_um = 0.0;
    std::string m_coCustNum;
    std::string m_shipSite;
    std::string m_coOrigSite;
    std::string m_rp;
    std::string m_description;
};

namespace detail
{
// Whether the upper-cased item code equals one of the tokens of the comma-separated list.
bool itemCodeListed(const std::string& itemCode, const std::string& list);
} // namespace detail

} // namespace KTV
