/*
 * Compares export records and decides which export codes fit an order item. The item's type picks
 * the rule, with material consulted for type 4 and restoration type for type 1.
 */
#include "data/records/ExportValue.h"
#include "data/production/ExportCodes.h"

#include "data/material/DetermineMaterial.h"
#include "data/production/WorkflowRecords.h"

namespace KTV
{

ExportValue::~ExportValue() = default;

// The extra text and extra number are not compared either.
bool ExportValue::equals(const ExportValue& o) const
{
    return m_caseToothId == o.m_caseToothId && m_abutmentParametersSeq == o.m_abutmentParametersSeq &&
           m_marginCti == o.m_marginCti && m_marginParametersSeq == o.m_marginParametersSeq &&
           m_restorationCti == o.m_restorationCti && m_restorationSeq == o.m_restorationSeq &&
           m_crownCti == o.m_crownCti && m_crownSeq == o.m_crownSeq && m_srcrownCti == o.m_srcrownCti &&
           m_srcrownSeq == o.m_srcrownSeq && m_conusCti == o.m_conusCti && m_conusSeq == o.m_conusSeq &&
           m_materialId == o.m_materialId && m_format == o.m_format &&
           m_manufacturingOrderNumber == o.m_manufacturingOrderNumber &&
           m_quickChangeVersion == o.m_quickChangeVersion &&
           m_transformParametersSeq == o.m_transformParametersSeq &&
           m_crownTransformSeq == o.m_crownTransformSeq &&
           m_unitToParentTransformSeq == o.m_unitToParentTransformSeq && m_guideRef == o.m_guideRef;
}

// Codes 0 and 11 to 15 are excluded; 16 still counts as general, which exportCodeAppliesToItem
// relies on.
bool isGeneralExportCode(int exportCode)
{
    return !(exportCode == 0 || (exportCode >= 11 && exportCode <= 15));
}

bool exportCodeAppliesToItem(int exportCode, const WF::OrderItem& item)
{
    const int kind = item.getItemType();
    // Such an item accepts whatever code is passed, even 0. Other items of type 4 reach the
    // default and accept none.
    if (kind == 4 && DetermineMaterial(item.getOrderReference(), -1).isCoreFileOnlyLatorOrder())
        return true;
    switch (kind)
    {
    case 14:
        return exportCode == 15;
    case 8:
        return exportCode == 11 || exportCode == 13;
    case 10:
        return exportCode == 12 || exportCode == 14;
    case 1:
        if (!isGeneralExportCode(exportCode))
            return false;
        // Restoration type 6 pairs with code 16 alone, and other types take general codes except
        // 16: type 6 with code 3 fails, type 2 with code 3 passes.
        return (item.getRestorationType() == 6) == (exportCode == 16);
    default:
        return false;
    }
}

} // namespace KTV
