#pragma once
// The record of one export of a tooth's design: which parameter rows went into it, format,
// revision, material and whether its file was posted.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// Made by the export writers and compared with the stored ones; stored as a row of
// "ozt_export_values". A "Cti" field is the case-tooth id of the row its "Seq" field numbers.
class ExportValue : public DataObject
{
public:
    ExportValue() = default;
    ~ExportValue() override;

    KTV_RECORD_FIELD(int, ExportValuesId, m_exportValuesId)
    KTV_RECORD_FIELD(std::string, Version, m_version)
    KTV_RECORD_FIELD(std::string, Created, m_created)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)
    KTV_RECORD_FIELD(int, AbutmentParametersSeq, m_abutmentParametersSeq)
    KTV_RECORD_FIELD(int, MarginCti, m_marginCti)
    KTV_RECORD_FIELD(int, MarginParametersSeq, m_marginParametersSeq)
    KTV_RECORD_FIELD(int, RestorationCti, m_restorationCti)
    KTV_RECORD_FIELD(int, RestorationSeq, m_restorationSeq)
    KTV_RECORD_FIELD(int, CrownCti, m_crownCti)
    KTV_RECORD_FIELD(int, CrownSeq, m_crownSeq)
    KTV_RECORD_FIELD(int, ConusCti, m_conusCti)
    KTV_RECORD_FIELD(int, ConusSeq, m_conusSeq)
    KTV_RECORD_FIELD(int, SrcrownCti, m_srcrownCti)
    KTV_RECORD_FIELD(int, SrcrownSeq, m_srcrownSeq)
    KTV_RECORD_FIELD(std::string, Format, m_format)
    KTV_RECORD_FIELD(std::string, Revision, m_revision)
    KTV_RECORD_FIELD(int, MaterialId, m_materialId)
    KTV_RECORD_FIELD(bool, FilePosted, m_filePosted)
    KTV_RECORD_FIELD(bool, PackageCreated, m_packageCreated)
    KTV_RECORD_FIELD(std::string, Site, m_site)
    KTV_RECORD_FIELD(int, ManufacturingOrderNumber, m_manufacturingOrderNumber)
    KTV_RECORD_FIELD(int, QuickChangeVersion, m_quickChangeVersion)
    KTV_RECORD_FIELD(std::string, ExtraText, m_extraText)
    KTV_RECORD_FIELD(int, ExtraNumber, m_extraNumber)
    KTV_RECORD_FIELD(int, TransformParametersSeq, m_transformParametersSeq)
    KTV_RECORD_FIELD(int, CrownTransformSeq, m_crownTransformSeq)
    KTV_RECORD_FIELD(int, UnitToParentTransformSeq, m_unitToParentTransformSeq)
    KTV_RECORD_FIELD(int, GuideRef, m_guideRef)
    KTV_RECORD_FIELD(double, Height, m_height)
    KTV_RECORD_FIELD(double, Diameter, m_diameter)

public:
    // Equal rows and format, material, order number and versions; identity, version, creation
    // time, revision, the two flags, site, height and diameter do not count.
    bool equals(const ExportValue& other) const;

private:
    int m_exportValuesId = -1;
    std::string m_version;
    std::string m_created;
    int m_caseToothId = -1;
    int m_abutmentParametersSeq = -1;
    int m_marginCti = -1;
    int m_marginParametersSeq = -1;
    int m_restorationCti = -1;
    int m_restorationSeq = -1;
    int m_crownCti = -1;
    int m_crownSeq = -1;
    int m_conusCti = -1;
    int m_conusSeq = -1;
    int m_srcrownCti = -1;
    int m_srcrownSeq = -1;
    std::string m_format;
    std::string m_revision;
    int m_materialId = -1;
    bool m_filePosted = false;
    bool m_packageCreated = false;
    std::string m_site;
    int m_manufacturingOrderNumber = -1;
    int m_quickChangeVersion = -1;
    std::string m_extraText;
    int m_extraNumber = -1;
    int m_transformParametersSeq = -1;
    int m_crownTransformSeq = -1;
    int m_unitToParentTransformSeq = -1;
    int m_guideRef = -1;
    double m_height = 0.0;
    double m_diameter = 0.0;
};

} // namespace KTV
