/*
 * Copies, compares, resets and prints the conus abutment values. Copying goes through the marking
 * setters for all but the identity, while reset writes the fields directly and then sets the flag
 * itself. Comparison looks at the version and the three shape values, not at identity or
 * operation.
 */
#include "data/records/ConusAbutmentParameters.h"

#include "data/records/RecordText.h"

#include <ostream>

namespace KTV
{

void ConusAbutmentParameters::assign(const ConusAbutmentParameters& other)
{
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    change(m_coreHeight, other.m_coreHeight);
    change(m_topDiameter, other.m_topDiameter);
    change(m_poiTaperAngle, other.m_poiTaperAngle);
}

bool ConusAbutmentParameters::equals(const ConusAbutmentParameters& other) const
{
    return m_version == other.m_version && detail::near(m_coreHeight, other.m_coreHeight) &&
           detail::near(m_topDiameter, other.m_topDiameter) &&
           detail::near(m_poiTaperAngle, other.m_poiTaperAngle);
}

void ConusAbutmentParameters::reset()
{
    // These values repeat the member initialisers in the header; change both together.
    m_seq = -1;
    m_caseToothId = -1;
    m_version.clear();
    m_operation.clear();
    m_topDiameter = 5.0;
    m_coreHeight = 5.0;
    m_poiTaperAngle = 3.0;
    // The plain assignments above mark nothing, so the record is marked here, even if it already
    // held the defaults.
    setModified(true);
}

std::ostream& operator<<(std::ostream& out, const ConusAbutmentParameters& c)
{
    // A named local lives until the function returns, so it covers every number written below.
    detail::ClassicNumbers classic(out);
    out << c.m_seq << std::endl
        << c.m_caseToothId << std::endl
        << c.m_version << std::endl
        << c.m_coreHeight << std::endl
        << c.m_topDiameter << std::endl
        << c.m_poiTaperAngle << std::endl;
    return out;
}

} // namespace KTV
