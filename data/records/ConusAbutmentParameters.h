#pragma once
// The three shape values of a conus (telescope) abutment.

#include "data/records/DataObject.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Held by the conus abutment component and its constraints; one row of the conus abutment
// parameter table. A new record has an empty version.
class ConusAbutmentParameters : public DataObject
{
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    KTV_RECORD_FIELD(double, TopDiameter, m_topDiameter)
    KTV_RECORD_FIELD(double, CoreHeight, m_coreHeight)
    KTV_RECORD_FIELD(double, PoiTaperAngle, m_poiTaperAngle)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(std::string, OperatorType, m_operatorType)

public:
    ConusAbutmentParameters() = default;
    ConusAbutmentParameters(const ConusAbutmentParameters& other) : DataObject() { assign(other); }
    ConusAbutmentParameters& operator=(const ConusAbutmentParameters& other)
    {
        assign(other);
        return *this;
    }

    // seq and caseToothId silently, the rest change-marking; site and operatorType not copied.
    void assign(const ConusAbutmentParameters& other);
    // Same version text and the three values within 1e-6.
    bool equals(const ConusAbutmentParameters& other) const;
    bool operator!=(const ConusAbutmentParameters& other) const { return !equals(other); }

    // Back to the defaults (empty version and operation, identity -1) and marked modified; site
    // and operatorType stay.
    void reset();

private:
    friend std::ostream& operator<<(std::ostream&, const ConusAbutmentParameters&);

    int m_seq = -1;
    int m_caseToothId = -1;
    std::string m_version;
    std::string m_operation;
    double m_topDiameter = 5.0;
    double m_coreHeight = 5.0;
    double m_poiTaperAngle = 3.0;
    std::string m_site;
    std::string m_operatorType;
};

// seq, caseToothId, version, coreHeight, topDiameter, poiTaperAngle; one per line.
std::ostream& operator<<(std::ostream& out, const ConusAbutmentParameters& conus);

} // namespace KTV
