#pragma once
// Placement of a restoration part relative to its implant: axis tilts, centre offsets and the
// rotation of the connection's hexagon.

#include "data/records/DataObject.h"
#include "geometry/vocabulary/Vector3.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Angles in degrees. Each tooth unit holds one for the abutment and one for the crown; stored
// as one row of the transform parameter table.
class TransformParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, AngleFl, m_angleFl)
    KTV_RECORD_FIELD(double, AngleMd, m_angleMd)
    KTV_RECORD_FIELD(double, CenterFl, m_centerFl)
    KTV_RECORD_FIELD(double, CenterMd, m_centerMd)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    TransformParameters() = default;
    TransformParameters(const TransformParameters& other) : DataObject() { assign(other); }
    TransformParameters& operator=(const TransformParameters& other)
    {
        assign(other);
        return *this;
    }

    double getHexRotation() const { return m_hexRotation; }
    // Stores the angle brought into [0, 360] (360 stays 360). Does not mark the record.
    void setHexRotation(double degrees);

    // Every field change-marking (seq and caseToothId included); site and operatorType are not
    // copied.
    void assign(const TransformParameters& other);
    // Same version text, the two angles, the two centres and the hex rotation within 1e-6.
    bool equals(const TransformParameters& other) const;
    bool operator!=(const TransformParameters& other) const { return !equals(other); }

    // Unit direction of the part's axis: (0, 1, 0) for both angles at 90 degrees.
    Vector3 getAxisDirection() const;

private:
    friend std::ostream& operator<<(std::ostream&, const TransformParameters&);

    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version = kRecordVersion;
    std::string m_operation;
    double m_angleFl = 90.0;
    double m_angleMd = 90.0;
    double m_centerFl = 0.0;
    double m_centerMd = 0.0;
    double m_hexRotation = 90.0;
    std::string m_site;
    std::string m_operatorType;
};

// seq, caseToothId, version, centerFl, centerMd, angleFl, angleMd, hexRotation; one per line.
std::ostream& operator<<(std::ostream& out, const TransformParameters& transform);

} // namespace KTV
