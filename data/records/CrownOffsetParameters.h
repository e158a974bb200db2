#pragma once
// How a screw-retained, cemented or temporary crown is derived by offsetting the anatomical
// crown: shoulder widths, inner-surface offsets, edge qualities, the angles of an angulated screw
// access channel and the control points of the full and cut-back crown.

#include "data/records/DataObject.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

// Held by the screw-retained, cemented and temporary crown components and twice by the
// tooth-unit snapshot; one row of the screw-retained crown parameter table. The five auxiliary
// values travel with copies, comparison and dump but are not stored. Control-point lists are
// addressed by number: 0 full crown left, 1 full crown right, 2 cut-back left, 3 cut-back right.
class CrownOffsetParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, ShoulderFacial, m_shoulderFacial)
    KTV_RECORD_FIELD(double, ShoulderLingual, m_shoulderLingual)
    KTV_RECORD_FIELD(double, ShoulderLeft, m_shoulderLeft)
    KTV_RECORD_FIELD(double, ShoulderRight, m_shoulderRight)
    KTV_RECORD_FIELD(double, OffsetFacial, m_offsetFacial)
    KTV_RECORD_FIELD(double, OffsetLingual, m_offsetLingual)
    KTV_RECORD_FIELD(double, OffsetLeft, m_offsetLeft)
    KTV_RECORD_FIELD(double, OffsetRight, m_offsetRight)
    KTV_RECORD_FIELD(double, OffsetOcclusal, m_offsetOcclusal)
    KTV_RECORD_FIELD(double, AuxValue1, m_auxValue1)
    KTV_RECORD_FIELD(double, AuxValue2, m_auxValue2)
    KTV_RECORD_FIELD(double, AuxValue3, m_auxValue3)
    KTV_RECORD_FIELD(double, AuxValue4, m_auxValue4)
    KTV_RECORD_FIELD(double, Sharpness, m_sharpness)
    KTV_RECORD_FIELD(double, Incisaledge, m_incisaledge)
    KTV_RECORD_FIELD(double, Lineangle, m_lineangle)
    KTV_RECORD_FIELD(double, LingualAsaAngle, m_lingualAsaAngle)
    KTV_RECORD_FIELD(double, VerticalAsaAngle, m_verticalAsaAngle)
    KTV_RECORD_FIELD(double, AuxValue5, m_auxValue5)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    CrownOffsetParameters() { setDefaults(); }
    CrownOffsetParameters(const CrownOffsetParameters& other) : CrownOffsetParameters() { assign(other); }
    CrownOffsetParameters& operator=(const CrownOffsetParameters& other)
    {
        assign(other);
        return *this;
    }

    // Identity -1, empty version and operation, every double at its default, marked modified;
    // the lists, site and operatorType stay.
    void setDefaults();
    // The state of a new record (lists emptied) except site and operatorType.
    void resetToDefaults();

    // seq and caseToothId silently, version and operation marking, the eighteen doubles from
    // shoulderFacial to verticalAsaAngle marking, the lists silently; auxValue5, site and
    // operatorType are not copied.
    void assign(const CrownOffsetParameters& other);
    // Same version text, the doubles (auxValue5 included) within 1e-6 and the four lists of equal
    // length with points within 1e-6 per coordinate.
    bool equals(const CrownOffsetParameters& other) const;
    bool operator!=(const CrownOffsetParameters& other) const { return !equals(other); }

    // The list's points as "%.2f %.2f %.2f" separated by blanks; "0.0" for an empty list or a
    // number outside 0 to 3.
    std::string getControlPointsText(int listNumber) const;
    // Replaces list listNumber from its text (does not mark); a number outside 0 to 3 changes
    // nothing.
    void setControlPointsText(const std::string& text, int listNumber);

    // List listNumber (0 full-crown left, 1 full-crown right, 2 cut-back left, 3 cut-back right);
    // empty for a number outside 0 to 3. The setter replaces the list without marking the record
    // and changes nothing for such a number.
    std::vector<Point3> getControlPoints(int listNumber) const;
    void setControlPoints(int listNumber, const std::vector<Point3>& points);

    std::vector<Point3> getFullCrownLeftControlPoints() const { return m_controlPointsFullCrownLeft; }
    std::vector<Point3> getFullCrownRightControlPoints() const { return m_controlPointsFullCrownRight; }
    std::vector<Point3> getCutbackCrownLeftControlPoints() const { return m_controlPointsCutbackCrownLeft; }
    std::vector<Point3> getCutbackCrownRightControlPoints() const { return m_controlPointsCutbackCrownRight; }

private:
    friend std::ostream& operator<<(std::ostream&, const CrownOffsetParameters&);
    std::vector<Point3>* list(int listNumber);
    const std::vector<Point3>* list(int listNumber) const;

    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version;
    std::string m_operation;
    double m_shoulderFacial = 0.8;
    double m_shoulderLingual = 0.8;
    double m_shoulderLeft = 0.8;
    double m_shoulderRight = 0.8;
    double m_offsetFacial = 2.0;
    double m_offsetLingual = 1.5;
    double m_offsetLeft = 1.7;
    double m_offsetRight = 1.7;
    double m_offsetOcclusal = 2.0;
    double m_auxValue1 = 0.2;
    double m_auxValue2 = 0.2;
    double m_auxValue3 = 0.2;
    double m_auxValue4 = 0.2;
    double m_sharpness = 0.0;
    double m_incisaledge = 0.0;
    double m_lineangle = 0.0;
    double m_lingualAsaAngle = 0.0;
    double m_verticalAsaAngle = 0.0;
    std::vector<Point3> m_controlPointsFullCrownLeft;
    std::vector<Point3> m_controlPointsFullCrownRight;
    std::vector<Point3> m_controlPointsCutbackCrownLeft;
    std::vector<Point3> m_controlPointsCutbackCrownRight;
    double m_auxValue5 = 0.0;
    std::string m_site;
    std::string m_operatorType;
};

// seq, caseToothId, version, then the thirteen doubles from shoulderFacial to auxValue4.
std::ostream& operator<<(std::ostream& out, const CrownOffsetParameters& offsets);

} // namespace KTV
