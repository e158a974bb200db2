#pragma once
// The bottom of a crown that sits in a bridge: indents, extents and four lists of control points.

#include "data/records/DataObject.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

// Held by the crown components, the statistical crown model and the tooth-unit snapshot; stored
// in the crown root parameter table. Control-point lists are addressed by number: 4 lingual,
// 5 facial, 6 left, 7 right.
class CrownBottomParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, BridgeToothBottomIndentFacial, m_indentFacial)
    KTV_RECORD_FIELD(double, BridgeToothBottomIndentMd, m_indentMd)
    KTV_RECORD_FIELD(double, BridgeToothBottomIndentLingual, m_indentLingual)
    KTV_RECORD_FIELD(double, BridgeToothBottomExtentFacial, m_extentFacial)
    KTV_RECORD_FIELD(double, BridgeToothBottomExtentLingual, m_extentLingual)
    KTV_RECORD_FIELD(double, BridgeToothBottomExtentMd, m_extentMd)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    CrownBottomParameters() { setDefaults(); }
    CrownBottomParameters(const CrownBottomParameters& other) : CrownBottomParameters() { assign(other); }
    CrownBottomParameters& operator=(const CrownBottomParameters& other)
    {
        assign(other);
        return *this;
    }

    // Identity -1, empty version and operation, the six doubles 0, marked modified.
    void setDefaults();

    // seq and caseToothId silently, version and operation marking, the lists silently, the six
    // doubles marking; site and operatorType are not copied.
    void assign(const CrownBottomParameters& other);
    // The six doubles within 1e-6 and the four lists of equal length with points within 1e-6;
    // the version takes no part.
    bool equals(const CrownBottomParameters& other) const;
    bool operator!=(const CrownBottomParameters& other) const { return !equals(other); }

    // As CrownOffsetParameters, for the numbers 4 to 7.
    std::string getControlPointsText(int listNumber) const;
    void setControlPointsText(const std::string& text, int listNumber);

    std::vector<Point3> getFacialControlPoints() const { return m_controlPointsFacialBottom; }
    std::vector<Point3> getLingualControlPoints() const { return m_controlPointsLingualBottom; }
    std::vector<Point3> getLeftControlPoints() const { return m_controlPointsLeftBottom; }
    std::vector<Point3> getRightControlPoints() const { return m_controlPointsRightBottom; }
    // Store the list and mark the record modified.
    void setFacialControlPoints(const std::vector<Point3>& points);
    void setLingualControlPoints(const std::vector<Point3>& points);
    void setLeftControlPoints(const std::vector<Point3>& points);
    void setRightControlPoints(const std::vector<Point3>& points);

private:
    std::vector<Point3>* list(int listNumber);
    const std::vector<Point3>* list(int listNumber) const;

    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version;
    std::string m_operation;
    double m_indentFacial = 0.0;
    double m_indentMd = 0.0;
    double m_indentLingual = 0.0;
    std::vector<Point3> m_controlPointsRightBottom;
    std::vector<Point3> m_controlPointsLeftBottom;
    std::vector<Point3> m_controlPointsFacialBottom;
    std::vector<Point3> m_controlPointsLingualBottom;
    double m_extentFacial = 0.0;
    double m_extentLingual = 0.0;
    double m_extentMd = 0.0;
    std::string m_site;
    std::string m_operatorType;
};

} // namespace KTV
