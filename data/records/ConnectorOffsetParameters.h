#pragma once
// The four offsets of a crown connector, the part that joins two bridge crowns.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// Lives only in the crown connector model, which recomputes when the record it works from
// differs (operator!=) from the one it last computed with. Not stored.
class ConnectorOffsetParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, Offset1, m_offset1)
    KTV_RECORD_FIELD(double, Offset2, m_offset2)
    KTV_RECORD_FIELD(double, Offset3, m_offset3)
    KTV_RECORD_FIELD(double, Offset4, m_offset4)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    ConnectorOffsetParameters() = default;
    ConnectorOffsetParameters(const ConnectorOffsetParameters& other) : DataObject() { assign(other); }
    ConnectorOffsetParameters& operator=(const ConnectorOffsetParameters& other)
    {
        assign(other);
        return *this;
    }

    // seq and caseToothId silently, the rest change-marking; site and operatorType not copied.
    void assign(const ConnectorOffsetParameters& other);
    // Same version text and the four offsets within 1e-6.
    bool equals(const ConnectorOffsetParameters& other) const;
    bool operator!=(const ConnectorOffsetParameters& other) const { return !equals(other); }

private:
    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version;
    std::string m_operation;
    double m_offset1 = 2.0;
    double m_offset2 = 0.3;
    double m_offset3 = 0.3;
    double m_offset4 = 2.0;
    std::string m_site;
    std::string m_operatorType;
};

} // namespace KTV
