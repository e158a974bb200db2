/*
 * Manages the offset values that shape a crown: defaults, copying, comparison, numbered access to
 * four control point lists and a text dump. Doubles are copied through the marking helper, but the
 * lists are replaced silently, both in assign and in the numbered setters. Callers that change
 * only points must therefore mark the record themselves if the change is to count. The mapping
 * from number to list sits in list(), which the text and point accessors share.
 */
#include "data/records/CrownOffsetParameters.h"

#include "data/records/ControlPointsText.h"
#include "data/records/RecordText.h"

#include <ostream>

namespace KTV
{

// Called by the constructor, so the values here override the member initialisers in the header; a
// new default must be set here to take effect. Copy construction runs it too before assign, so a
// copy starts out marked modified whatever the flag of its source.
void CrownOffsetParameters::setDefaults()
{
    m_seq = -1;
    m_caseToothId = -1;
    m_version.clear();
    m_operation.clear();
    m_shoulderFacial = 0.8;
    m_shoulderLingual = 0.8;
    m_shoulderLeft = 0.8;
    m_shoulderRight = 0.8;
    m_offsetFacial = 2.0;
    m_offsetLingual = 1.5;
    m_offsetLeft = 1.7;
    m_offsetRight = 1.7;
    m_offsetOcclusal = 2.0;
    m_auxValue1 = 0.2;
    m_auxValue2 = 0.2;
    m_auxValue3 = 0.2;
    m_auxValue4 = 0.2;
    m_sharpness = 0.0;
    m_incisaledge = 0.0;
    m_lineangle = 0.0;
    m_lingualAsaAngle = 0.0;
    m_verticalAsaAngle = 0.0;
    m_auxValue5 = 0.0;
    // The assignments above bypass the marking setters, so the flag is set once here.
    setModified(true);
}

void CrownOffsetParameters::resetToDefaults()
{
    // setDefaults leaves the lists alone and marks the record, so only the clearing remains to be
    // done here.
    setDefaults();
    m_controlPointsFullCrownLeft.clear();
    m_controlPointsFullCrownRight.clear();
    m_controlPointsCutbackCrownLeft.clear();
    m_controlPointsCutbackCrownRight.clear();
}

void CrownOffsetParameters::assign(const CrownOffsetParameters& other)
{
    // Identity is copied without marking: a record that differs from its source only in seq or
    // caseToothId keeps its flag.
    detail::copySilently(m_seq, other.m_seq);
    detail::copySilently(m_caseToothId, other.m_caseToothId);
    setVersion(other.m_version);
    setOperation(other.m_operation);
    change(m_shoulderFacial, other.m_shoulderFacial);
    change(m_shoulderLingual, other.m_shoulderLingual);
    change(m_shoulderLeft, other.m_shoulderLeft);
    change(m_shoulderRight, other.m_shoulderRight);
    change(m_offsetFacial, other.m_offsetFacial);
    change(m_offsetLingual, other.m_offsetLingual);
    change(m_offsetLeft, other.m_offsetLeft);
    change(m_offsetRight, other.m_offsetRight);
    change(m_offsetOcclusal, other.m_offsetOcclusal);
    change(m_auxValue1, other.m_auxValue1);
    change(m_auxValue2, other.m_auxValue2);
    change(m_auxValue3, other.m_auxValue3);
    change(m_auxValue4, other.m_auxValue4);
    change(m_sharpness, other.m_sharpness);
    change(m_incisaledge, other.m_incisaledge);
    change(m_lineangle, other.m_lineangle);
    change(m_lingualAsaAngle, other.m_lingualAsaAngle);
    change(m_verticalAsaAngle, other.m_verticalAsaAngle);
    // Replaced without marking: if only points differ, the flag stays as it was. The vectors are
    // copied, so the two records share no points afterwards.
    m_controlPointsCutbackCrownLeft = other.m_controlPointsCutbackCrownLeft;
    m_controlPointsCutbackCrownRight = other.m_controlPointsCutbackCrownRight;
    m_controlPointsFullCrownLeft = other.m_controlPointsFullCrownLeft;
    m_controlPointsFullCrownRight = other.m_controlPointsFullCrownRight;
}

bool CrownOffsetParameters::equals(const CrownOffsetParameters& o) const
{
    using detail::near;
    // Evaluation stops at the first difference, so the point lists are walked only when the
    // version and all doubles agree. Operation, identity, site and operatorType play no part.
    return m_version == o.m_version && near(m_shoulderFacial, o.m_shoulderFacial) &&
           near(m_shoulderLingual, o.m_shoulderLingual) && near(m_shoulderLeft, o.m_shoulderLeft) &&
           near(m_shoulderRight, o.m_shoulderRight) && near(m_offsetFacial, o.m_offsetFacial) &&
           near(m_offsetLingual, o.m_offsetLingual) && near(m_offsetLeft, o.m_offsetLeft) &&
           near(m_offsetRight, o.m_offsetRight) && near(m_offsetOcclusal, o.m_offsetOcclusal) &&
           near(m_auxValue1, o.m_auxValue1) && near(m_auxValue2, o.m_auxValue2) &&
           near(m_auxValue3, o.m_auxValue3) && near(m_auxValue4, o.m_auxValue4) &&
           near(m_sharpness, o.m_sharpness) && near(m_incisaledge, o.m_incisaledge) &&
           near(m_lineangle, o.m_lineangle) && near(m_auxValue5, o.m_auxValue5) &&
           near(m_lingualAsaAngle, o.m_lingualAsaAngle) && near(m_verticalAsaAngle, o.m_verticalAsaAngle) &&
           detail::nearPoints(m_controlPointsCutbackCrownLeft, o.m_controlPointsCutbackCrownLeft) &&
           detail::nearPoints(m_controlPointsCutbackCrownRight, o.m_controlPointsCutbackCrownRight) &&
           detail::nearPoints(m_controlPointsFullCrownLeft, o.m_controlPointsFullCrownLeft) &&
           detail::nearPoints(m_controlPointsFullCrownRight, o.m_controlPointsFullCrownRight);
}

// Gives direct access to a member list, or null for a number outside 0 to 3. Each caller tests for
// null, and a new list number needs a case here. The pointer is valid only while the record
// exists.
std::vector<Point3>* CrownOffsetParameters::list(int listNumber)
{
    switch (listNumber)
    {
    case 0:
        return &m_controlPointsFullCrownLeft;
    case 1:
        return &m_controlPointsFullCrownRight;
    case 2:
        return &m_controlPointsCutbackCrownLeft;
    case 3:
        return &m_controlPointsCutbackCrownRight;
    default:
        return nullptr;
    }
}

const std::vector<Point3>* CrownOffsetParameters::list(int listNumber) const
{
    // Casting const away lets both overloads share one switch; the called overload does not write,
    // and the caller gets a pointer to const.
    return const_cast<CrownOffsetParameters*>(this)->list(listNumber);
}

std::string CrownOffsetParameters::getControlPointsText(int listNumber) const
{
    const std::vector<Point3>* points = list(listNumber);
    // Null becomes an empty list, which is written as "0.0". Reading that text back yields no
    // points, so an empty list survives the round trip.
    return detail::controlPointsText(points ? *points : std::vector<Point3>());
}

void CrownOffsetParameters::setControlPointsText(const std::string& text, int listNumber)
{
    // Existing points are dropped, not extended: "1 2 3 4" leaves the single point (1, 2, 3), as
    // the fourth word starts no full triple.
    if (std::vector<Point3>* points = list(listNumber))
        *points = detail::parseControlPoints(text);
}

std::vector<Point3> CrownOffsetParameters::getControlPoints(int listNumber) const
{
    const std::vector<Point3>* points = list(listNumber);
    // Returns a copy, so editing the result does not touch the record; changes go back through
    // setControlPoints.
    return points ? *points : std::vector<Point3>();
}

void CrownOffsetParameters::setControlPoints(int listNumber, const std::vector<Point3>& points)
{
    // An unknown number is ignored without any sign to the caller.
    if (std::vector<Point3>* target = list(listNumber))
        *target = points;
}

std::ostream& operator<<(std::ostream& out, const CrownOffsetParameters& c)
{
    // Must stay a named object ahead of the first output: a temporary would be destroyed at the
    // end of its own statement, before any number is written.
    detail::ClassicNumbers classic(out);
    out << c.m_seq << std::endl << c.m_caseToothId << std::endl << c.m_version << std::endl;
    // The order in the braces is the order of the lines. With three lines before it, the dump has
    // sixteen lines as long as the version holds no line break; sharpness, the angles and the
    // points are left out.
    for (double value : {c.m_shoulderFacial, c.m_shoulderLingual, c.m_shoulderLeft, c.m_shoulderRight,
                         c.m_offsetFacial, c.m_offsetLingual, c.m_offsetLeft, c.m_offsetRight,
                         c.m_offsetOcclusal, c.m_auxValue1, c.m_auxValue2, c.m_auxValue3, c.m_auxValue4})
        out << value << '\n';
    return out;
}

} // namespace KTV
