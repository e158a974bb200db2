#pragma once
// The vocabulary of the data access layer: scan sources, case status markers, record and
// parameter names of the XML data files, shared data file names, names the factories compare,
// and the message texts and operation names of the XML back ends.

#include <cstddef>
#include <string>

namespace KTV::DataNames
{

// Scan sources, in the order of their scan-type codes (the first has code 1).
inline constexpr const char* kScanSources[] = {
    "ShapeGrabber", "LavaSystem",    "3Shape",          "DentalWings",     "DWOSSCANST",
    "DWIO",         "iTero",         "Veskol",          "Imetric",         "Trevant",
    "Lyra",         "Trios",         "Exocad",          "Lyra_IOS",        "Carestream_IOS",
    "Nesmer_vx7",   "Vx7_Intraoral", "Nesmer_Pandocam", "Nesmer_Vetrocam", "Nesmer_Tervoscan",
    "Ketrel2"};

// The scan-type code of a scan-source name (whole text, letter case counts); 0 for any other text.
int scanTypeCode(const std::string& scanSource);

// Case status markers: empty files in a case's folder.
inline constexpr const char kStatusReadyForAbutmentDesign[] = "status.ready-for-abutment-design";
inline constexpr const char kStatusReadyForStructureDesign[] = "status.ready-for-structure-design";

// Record names of the XML data files.
inline constexpr const char kAbutmentParameters[] = "ozt_abutment_parameters";
inline constexpr const char kArchParameters[] = "ozt_arch_parameters";
inline constexpr const char kBlanks[] = "ozt_blanks";
inline constexpr const char kConusAbutmentParameters[] = "ozt_conusabutment_parameters";
inline constexpr const char kCrownParameters[] = "ozt_crown_parameters";
inline constexpr const char kCrownRootParameters[] = "ozt_crown_root_parameters";
inline constexpr const char kExportValues[] = "ozt_export_values";
inline constexpr const char kInspectionCriteria[] = "ozt_inspection_criteria";
inline constexpr const char kInspectionModelParameters[] = "ozt_inspection_model_parameters";
inline constexpr const char kInspectionResults[] = "ozt_inspection_results";
inline constexpr const char kInterfaceParameters[] = "ozt_interface_parameters";
inline constexpr const char kInterfaceScrewXref[] = "ozt_interface_screw_xref";
inline constexpr const char kMarginParameters[] = "ozt_margin_parameters";
inline constexpr const char kMarginTemplates[] = "ozt_margin_templates";
inline constexpr const char kRestoration[] = "ozt_restoration";
inline constexpr const char kSRCrownParameters[] = "ozt_srcrown_parameters";
inline constexpr const char kToothData[] = "ozt_tooth_data";
inline constexpr const char kTransformer[] = "ozt_transformer";
inline constexpr const char kTransformParameters[] = "ozt_transform_parameters";
inline constexpr const char kCoToothIndex[] = "ccg_co_tooth_index";
inline constexpr const char kBusinessOptionsCoOptions[] = "ccg_business_options_co_options";
inline constexpr const char kDesignOptionsCoOptions[] = "ccg_design_options_co_options";
inline constexpr const char kPreference[] = "ccg_preference";
inline constexpr const char kBusinessOptionsCoItem[] = "business_options_coitem";
inline constexpr const char kDesignOptionsCoItem[] = "design_options_coitem";

// Parameter names that differ from the SQL Server column of the same value.
inline constexpr const char kEpsFacialRadius[] = "Uf_eps_facial_radisu";
inline constexpr const char kExportHeight[] = "Uf_export_height";
inline constexpr const char kExportDiameter[] = "Uf_export_diameter";
// Parameter names of the tooth index and option records.
inline constexpr const char kCaseToothId[] = "case_tooth_id";
inline constexpr const char kCoNum[] = "co_num";
inline constexpr const char kToothNum[] = "tooth_num";
inline constexpr const char kOptCode[] = "opt_code";
inline constexpr const char kOptValue[] = "opt_value";
inline constexpr const char kUfCaseToothId[] = "Uf_case_tooth_id";

// Parameter names of the order item records, in the order listed for them.
inline constexpr const char* kCoItemParameters[] = {"co_num",
                                                    "co_line",
                                                    "co_release",
                                                    "co_cust_num",
                                                    "co_orig_site",
                                                    "item",
                                                    "cust_item",
                                                    "description",
                                                    "disc",
                                                    "feat_str",
                                                    "pricecode",
                                                    "qty_ordered",
                                                    "qty_ordered_conv",
                                                    "ref_type",
                                                    "reprice",
                                                    "rp",
                                                    "ship_site",
                                                    "stat",
                                                    "tax_code1",
                                                    "tax_code2",
                                                    "u_m",
                                                    "whse",
                                                    "ManufacturingOrderNumber",
                                                    "QuickChangeVersion",
                                                    "tooth_num",
                                                    "Uf_case_tooth_id"};

// Shared data files (plain and enciphered).
struct DataFile
{
    const char* plain;
    const char* enciphered;
};
inline constexpr DataFile kBlanksFile{"blanks.xml", "blanks.qmf"};
inline constexpr DataFile kInterfaceXrefFile{"interface-xref.xml", "interface-xref.qmf"};
inline constexpr DataFile kScrewsFile{"screws.xml", "screws.qmf"};
inline constexpr DataFile kInterfaceScrewXrefFile{"interfacescrewxref.xml", "interfacescrewxref.qmf"};
inline constexpr DataFile kInspectionCriteriaFile{"inspectioncriteria.xml", "inspectioncriteria.qmf"};
inline constexpr DataFile kInterfaceParametersFile{"interfaceparameters.xml", "interfaceparameters.qmf"};
inline constexpr DataFile kMarginTemplatesFile{"margintemplates.xml", "margintemplates.qmf"};
inline constexpr DataFile kToothDataFile{"toothdata.xml", "toothdata.qmf"};
inline constexpr DataFile kSettingsFile{"settings.xml", "settings.qmf"};
inline constexpr const char kXml[] = "xml";
inline constexpr const char kQmf[] = "qmf";
inline constexpr const char kCase[] = "case";

// The per-case data file of a case number: "<number>.qmf" when enciphered, else "<number>.xml".
std::string caseFileName(int caseNumber, bool enciphered);

// Names of the XML file layout.
inline constexpr const char kRecord[] = "RECORD";
inline constexpr const char kParameter[] = "PARAMETER";
inline constexpr const char kTooth[] = "TOOTH";
inline constexpr const char kName[] = "name";
inline constexpr const char kNumber[] = "number";
inline constexpr const char kRecordUuid[] = "_XML_RECORD_UUID_";
inline constexpr const char kCaseDocument[] = "QUORVANE_CASE_XML";
inline constexpr const char kCaseDocumentElement[] = "QUORVANE_CASE_XML_2_4";
inline constexpr const char kScanDocument[] = "QUORVANE_SCAN_XML";
inline constexpr const char kScanDocumentElement[] = "QUORVANE_SCAN_XML_1_0";

// Names the factories and helpers compare.
inline constexpr const char kMicrosoftSqlServer[] = "Microsoft SQL Server";
inline constexpr const char kMock[] = "mock";
inline constexpr const char kTitanium[] = "TITANIUM";
inline constexpr const char kZirconia[] = "ZIRCONIA";
inline constexpr const char kTrue[] = "true";
inline constexpr const char kFalse[] = "false";

// Messages of the XML back ends (a blank and the detail follow).
inline constexpr const char kCouldNotLoadFile[] = "Could not load file:";
inline constexpr const char kCouldNotSaveFile[] = "Could not save file:";
inline constexpr const char kNotAllCreated[] = "Not all parameters created for:";
inline constexpr const char kNotAllUpdated[] = "Not all parameters updated for:";
inline constexpr const char kNotAllDeleted[] = "Not all parameters deleted for:";
inline constexpr const char kNotAllRecordsUpdated[] = "Not all records updated";
inline constexpr const char kInvalidCaseNumber[] = "Invalid Case Number.";
inline constexpr const char kMoreThanOneRecord[] = "more than one record found";
inline constexpr const char kMultipleCaseToothIndex[] = "multiple records for case tooth index.";
inline constexpr const char kMatchingSequenceNumber[] = "Matching sequence number found:";
inline constexpr const char kXmlCaseException[] = "XmlCase exception:";
inline constexpr const char kUnexpectedException[] = "Unexpected Exception";

// Operation names of the XML and qmf back ends, "<class>::<operation>".
inline constexpr const char* kXmlOperations[] = {"XmlAbutmentParametersDAO::create",
                                                 "XmlAbutmentParametersDAO::delete",
                                                 "XmlAbutmentParametersDAO::read",
                                                 "XmlAbutmentParametersDAO::update",
                                                 "XmlArchParametersDAO::create",
                                                 "XmlArchParametersDAO::delete",
                                                 "XmlArchParametersDAO::read",
                                                 "XmlArchParametersDAO::update",
                                                 "XmlBlankDAO::findBlank",
                                                 "XmlBlankDAO::readBlank",
                                                 "XmlBusinessOptionsCoItemDAO::create",
                                                 "XmlBusinessOptionsCoItemDAO::read",
                                                 "XmlBusinessOptionsCoItemDAO::update",
                                                 "XmlBusinessOptionsCoOptionDAO::create",
                                                 "XmlBusinessOptionsCoOptionDAO::destroy",
                                                 "XmlBusinessOptionsCoOptionDAO::read",
                                                 "XmlBusinessOptionsCoOptionDAO::update",
                                                 "XmlCaseToothIndexDAO::create",
                                                 "XmlCaseToothIndexDAO::read",
                                                 "XmlConusAbutmentParametersDAO::create",
                                                 "XmlConusAbutmentParametersDAO::delete",
                                                 "XmlConusAbutmentParametersDAO::read",
                                                 "XmlConusAbutmentParametersDAO::update",
                                                 "XmlCrownParametersDAO::create",
                                                 "XmlCrownParametersDAO::delete",
                                                 "XmlCrownParametersDAO::read",
                                                 "XmlCrownParametersDAO::update",
                                                 "XmlDesignOptionsCoItemDAO::create",
                                                 "XmlDesignOptionsCoItemDAO::read",
                                                 "XmlDesignOptionsCoItemDAO::update",
                                                 "XmlDesignOptionsCoOptionDAO::create",
                                                 "XmlDesignOptionsCoOptionDAO::destroy",
                                                 "XmlDesignOptionsCoOptionDAO::read",
                                                 "XmlDesignOptionsCoOptionDAO::update",
                                                 "XmlExportValueDAO::create",
                                                 "XmlExportValueDAO::read",
                                                 "XmlInspectionCriteria::read",
                                                 "XmlInspectionReportDAO::read",
                                                 "XmlInspectionReportDAO::writeExportID",
                                                 "XmlInterfaceParameters::read",
                                                 "XmlInterfaceScrewXref::read",
                                                 "XmlMarginParametersDAO::create",
                                                 "XmlMarginParametersDAO::read",
                                                 "XmlMarginParametersDAO::update",
                                                 "XmlMarginTemplatesDAO::read",
                                                 "XmlPreferenceDAO::create",
                                                 "XmlPreferenceDAO::destroy",
                                                 "XmlRestorationDAO::create",
                                                 "XmlRestorationDAO::read",
                                                 "XmlRestorationDAO::update",
                                                 "XmlSRCrownParametersDAO::create",
                                                 "XmlSRCrownParametersDAO::delete",
                                                 "XmlSRCrownParametersDAO::read",
                                                 "XmlSRCrownParametersDAO::update",
                                                 "XmlToothDataDAO::read",
                                                 "XmlTransformParametersDAO::create",
                                                 "XmlTransformParametersDAO::read",
                                                 "XmlTransformParametersDAO::update",
                                                 "XmlTransformerDAO::create",
                                                 "XmlTransformerDAO::destroy",
                                                 "XmlTransformerDAO::read",
                                                 "XmlTransformerDAO::update"};

} // namespace KTV::DataNames
