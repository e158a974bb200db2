/*
 * Copies and compares connector offset records: assign brings over identity, texts and offsets,
 * while equals decides by version and offsets alone, so records of different teeth can count as
 * equal.
 */
#include "data/records/ConnectorOffsetParameters.h"

namespace KTV
{

void ConnectorOffsetParameters::assign(const ConnectorOffsetParameters& other)
{
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    change(m_offset1, other.m_offset1);
    change(m_offset2, other.m_offset2);
    change(m_offset3, other.m_offset3);
    change(m_offset4, other.m_offset4);
}

bool ConnectorOffsetParameters::equals(const ConnectorOffsetParameters& other) const
{
    // The tolerance is per offset: 0.3 against 0.3000005 still counts as equal.
    return m_version == other.m_version && detail::near(m_offset1, other.m_offset1) &&
           detail::near(m_offset2, other.m_offset2) && detail::near(m_offset3, other.m_offset3) &&
           detail::near(m_offset4, other.m_offset4);
}

} // namespace KTV
