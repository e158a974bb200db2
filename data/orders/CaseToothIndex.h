#pragma once
// One entry of the case-tooth index: the id that stands for one tooth of one order.

#include "data/records/DataObject.h"

namespace KTV
{

// Every per-tooth record of the data store is keyed by the case-tooth id. A new entry has all
// three numbers -1 and is marked modified.
class CaseToothIndex : public DataObject
{
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(int, CoNum, m_coNum)
    KTV_RECORD_FIELD(int, ToothNum, m_toothNum)

public:
    CaseToothIndex() = default;
    ~CaseToothIndex() override;

private:
    int m_caseToothId = -1;
    int m_coNum = -1;
    int m_toothNum = -1;
};

} // namespace KTV
