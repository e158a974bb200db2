/*
 * Manages the bottom shape of a bridge crown: defaults, copying, comparison and access to its four
 * control point lists. The text functions reach a list by number through list(), the one place
 * that maps numbers to members. The named setters write their member directly and mark the record,
 * whereas the text setter leaves the flag alone. Code that loads a list from text and wants the
 * record marked has to do that itself.
 */
#include "data/records/CrownBottomParameters.h"

#include "data/records/ControlPointsText.h"

namespace KTV
{

// Also run by the constructor, and through it by the copy constructor, so new and copied records
// start out marked modified. The control point lists, site and operatorType are left as they are.
void CrownBottomParameters::setDefaults()
{
    m_seq = -1;
    m_caseToothId = -1;
    m_version.clear();
    m_operation.clear();
    m_indentFacial = 0.0;
    m_indentMd = 0.0;
    m_indentLingual = 0.0;
    m_extentFacial = 0.0;
    m_extentLingual = 0.0;
    m_extentMd = 0.0;
    setModified(true);
}

void CrownBottomParameters::assign(const CrownBottomParameters& other)
{
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    // Plain assignment: a difference in the points alone does not mark this record, unlike the
    // indents and extents below.
    m_controlPointsLingualBottom = other.m_controlPointsLingualBottom;
    m_controlPointsFacialBottom = other.m_controlPointsFacialBottom;
    m_controlPointsLeftBottom = other.m_controlPointsLeftBottom;
    m_controlPointsRightBottom = other.m_controlPointsRightBottom;
    change(m_indentFacial, other.m_indentFacial);
    change(m_indentLingual, other.m_indentLingual);
    change(m_indentMd, other.m_indentMd);
    change(m_extentFacial, other.m_extentFacial);
    change(m_extentLingual, other.m_extentLingual);
    change(m_extentMd, other.m_extentMd);
}

bool CrownBottomParameters::equals(const CrownBottomParameters& o) const
{
    using detail::near;
    // Points are compared by position, so the same points in another order make the records
    // differ.
    return near(m_indentFacial, o.m_indentFacial) && near(m_indentMd, o.m_indentMd) &&
           near(m_indentLingual, o.m_indentLingual) && near(m_extentFacial, o.m_extentFacial) &&
           near(m_extentLingual, o.m_extentLingual) && near(m_extentMd, o.m_extentMd) &&
           detail::nearPoints(m_controlPointsLingualBottom, o.m_controlPointsLingualBottom) &&
           detail::nearPoints(m_controlPointsFacialBottom, o.m_controlPointsFacialBottom) &&
           detail::nearPoints(m_controlPointsLeftBottom, o.m_controlPointsLeftBottom) &&
           detail::nearPoints(m_controlPointsRightBottom, o.m_controlPointsRightBottom);
}

// Returns a pointer into this record, not a copy, so it must not outlive the record. Numbers
// outside 4 to 7 give null, which callers have to test.
std::vector<Point3>* CrownBottomParameters::list(int listNumber)
{
    switch (listNumber)
    {
    case 4:
        return &m_controlPointsLingualBottom;
    case 5:
        return &m_controlPointsFacialBottom;
    case 6:
        return &m_controlPointsLeftBottom;
    case 7:
        return &m_controlPointsRightBottom;
    default:
        return nullptr;
    }
}

const std::vector<Point3>* CrownBottomParameters::list(int listNumber) const
{
    // Reuses the switch above so the numbering is kept once. The other overload only takes
    // addresses and changes nothing, and the result turns const again on return.
    return const_cast<CrownBottomParameters*>(this)->list(listNumber);
}

std::string CrownBottomParameters::getControlPointsText(int listNumber) const
{
    const std::vector<Point3>* points = list(listNumber);
    // An unknown number is treated as an empty list and gives "0.0", so the text does not tell the
    // two apart.
    return detail::controlPointsText(points ? *points : std::vector<Point3>());
}

void CrownBottomParameters::setControlPointsText(const std::string& text, int listNumber)
{
    // The whole list is replaced, so text with fewer than three words, such as "0.0", empties it.
    if (std::vector<Point3>* points = list(listNumber))
        *points = detail::parseControlPoints(text);
}

void CrownBottomParameters::setFacialControlPoints(const std::vector<Point3>& points)
{
    m_controlPointsFacialBottom = points;
    // Marked without comparing, so storing the same points again also counts as a change.
    setModified(true);
}

void CrownBottomParameters::setLingualControlPoints(const std::vector<Point3>& points)
{
    m_controlPointsLingualBottom = points;
    setModified(true);
}

void CrownBottomParameters::setLeftControlPoints(const std::vector<Point3>& points)
{
    m_controlPointsLeftBottom = points;
    setModified(true);
}

void CrownBottomParameters::setRightControlPoints(const std::vector<Point3>& points)
{
    m_controlPointsRightBottom = points;
    setModified(true);
}

} // namespace KTV
