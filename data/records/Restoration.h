#pragma once
// The path of insertion of one restoration, as stored with each save of the restoration.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// Held by the restoration component; one row of the restoration table. Copies keep every field
// and the modified flag of their source.
class Restoration : public DataObject
{
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(int, Seq, m_seq)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Operation, m_operation)
    // The name of the workstation that saved the row.
    KTV_RECORD_FIELD(std::string, Site, m_site)

public:
    double getPoiX() const { return m_poiX; }
    double getPoiY() const { return m_poiY; }
    double getPoiZ() const { return m_poiZ; }
    // Replaces the three coordinates together, and marks the record, only when one of them
    // differs from the stored one by more than 1e-6.
    void setPathOfInsertion(double x, double y, double z);

private:
    int m_caseToothId = -1;
    int m_seq = -1;
    std::string m_version;
    std::string m_operation;
    std::string m_site;
    double m_poiX = 0.0;
    double m_poiY = 0.0;
    double m_poiZ = 0.0;
};

} // namespace KTV
