// The product writers of the crowns: their view lists, dispatch tables and blank measures.

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/abutment/ExportACAbutmentXmlView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportCoreSurfView.h"
#include "export/crown/CrownAxsysXmlView.h"
#include "export/crown/CrownExternalFixtureView.h"
#include "export/crown/CrownViewLists.h"
#include "export/crown/CrownViewXmlTextView.h"
#include "export/crown/asa/AsaCrownExport.h"
#include "export/crown/asa/AsaCrownExportTextView.h"
#include "export/crown/asa/AsaCrownExportXmlView.h"
#include "export/crown/asa/AsaCrownExternalFixtureView.h"
#include "export/crown/asa/AsaCrownFixtureModelView.h"
#include "export/crown/asa/AsaCrownImageView.h"
#include "export/crown/asa/AsaCrownMarginCurveIgesView.h"
#include "export/crown/asa/AsaCrownOcclusalCurveView.h"
#include "export/crown/asa/AsaCrownSlotStlView.h"
#include "export/crown/asa/AsaCrownStlView.h"
#include "export/crown/asa/AsaCrownViewStlView.h"
#include "export/crown/asa/AsaCrownViewXmlTextView.h"
#include "export/crown/asa/AsaInsideCBoreIgesView.h"
#include "export/crown/asa/AsaMarginCejCurveIgesView.h"
#include "export/crown/asa/AsaOutsideCBoreIgesView.h"
#include "export/crown/cr/CRCrownExport.h"
#include "export/crown/cr/CRCrownExportTextView.h"
#include "export/crown/cr/CRCrownExportXmlView.h"
#include "export/crown/cr/CRCrownFixtureModelView.h"
#include "export/crown/cr/CRCrownImageView.h"
#include "export/crown/cr/CRCrownMarginCurveIgesView.h"
#include "export/crown/cr/CRCrownOcclusalCurveView.h"
#include "export/crown/cr/CRCrownStlView.h"
#include "export/crown/cr/CRCrownViewStlView.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/dovren/DovrenCrownExportTextView.h"
#include "export/crown/dovren/DovrenCrownExportXmlView.h"
#include "export/crown/dovren/DovrenCrownStlView.h"
#include "export/crown/dovren/DovrenInsideCBoreIgesView.h"
#include "export/crown/dovren/DovrenMarginCejCurveIgesView.h"
#include "export/crown/dovren/DovrenOutsideCBoreIgesView.h"
#include "export/crown/pcb/PcbCrownCoreEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownExport.h"
#include "export/crown/pcb/PcbCrownExportTextView.h"
#include "export/crown/pcb/PcbCrownExportXmlView.h"
#include "export/crown/pcb/PcbCrownFixtureModelView.h"
#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownImageView.h"
#include "export/crown/pcb/PcbCrownMarginCurveIgesView.h"
#include "export/crown/pcb/PcbCrownOcclusalCurveView.h"
#include "export/crown/pcb/PcbCrownStlView.h"
#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"
#include "export/crown/pcb/PcbCrownViewStlView.h"
#include "export/crown/pcb/PcbCrownViewXmlTextView.h"
#include "export/crown/sr/SRCrownCBoreCurveIgesView.h"
#include "export/crown/sr/SRCrownCoreModelView.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/crown/sr/SRCrownExportTextView.h"
#include "export/crown/sr/SRCrownImageView.h"
#include "export/crown/sr/SRCrownMarginCurveIgesView.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/sr/SRCrownViewStlView.h"
#include "export/crown/sr/SRCrownWilleminStlView.h"
#include "export/crown/sr/SRCrownXmlView.h"
#include "export/crown/temp/TempCrownExport.h"
#include "export/crown/temp/TempCrownExportTextView.h"
#include "export/crown/temp/TempCrownExportXmlView.h"
#include "export/crown/temp/TempCrownFixtureModelView.h"
#include "export/crown/temp/TempCrownImageView.h"
#include "export/crown/temp/TempCrownMarginCurveIgesView.h"
#include "export/crown/temp/TempCrownOcclusalCurveView.h"
#include "export/crown/temp/TempCrownSlotStlView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "export/crown/temp/TempCrownTolvekVtkView.h"
#include "export/crown/temp/TempCrownTolvekXmlView.h"
#include "export/crown/temp/TempCrownTransCurveIgesView.h"
#include "export/crown/temp/TempCrownViewStlView.h"
#include "export/crown/temp/TempCrownViewXmlTextView.h"
#include "export/crown/temp/TempDovrenCrownStlView.h"
#include "export/crown/temp/TempInsideCBoreIgesView.h"
#include "export/machining/TolvekPartRecord.h"
#include "export/views/ViewListBuilder.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

namespace KTV
{

namespace
{

// Export resolution and the crown solid brought up to date; code 2 when it is missing or invalid.
// Crowns are held to no milling blank; the screw-retained crown checks its abutment solid alike.
void checkCrownSolid(CementedCrownComp& crown, ExportData& data, int tooth)
{
    updateExportSolid(crown, crown.getSolid(), data, tooth);
}

using Row = FileSetRow;
using Folder = FileSetRow::Folder;
using Naming = FileSetRow::Naming;

// The stem of the row's file name with the tag and ".stl": the mesh a view writes beside its file.
std::function<std::string(const std::string&)> besideMesh(const char* tag, const char* setting)
{
    return [tag, setting](const std::string& fileName)
    {
        if (setting && !Config::getBool("Export", setting))
            return std::string();
        const std::string::size_type dot = fileName.rfind('.');
        return fileName.substr(0, dot) + tag + ".stl";
    };
}

const auto kAbutmentModel = besideMesh("_abutment", "AbutmentModelForCementedCrown");
const auto kAddOnBySetting = besideMesh("_addon", "DovrenCrownInsideBoundaryAddOn");
const auto kAddOn = besideMesh("_addon", nullptr);

Row production(int typeId, const char* suffix, bool stlType = false,
               std::function<std::string(const std::string&)> extra = {})
{
    return {typeId,
            ExportData::kProductionFiles,
            Naming::Suffix,
            suffix,
            Folder::Export,
            true,
            true,
            false,
            stlType,
            {},
            {},
            std::move(extra)};
}

Row productionText(int typeId)
{
    return {typeId, ExportData::kProductionFiles, Naming::Suffix, ".txt", Folder::Export, false, true, false,
            false};
}

// Viewer rows of crowns write into the tooth's folder and into neither list.
Row viewerModel(int typeId, const char* infix)
{
    return {typeId, ExportData::kViewerFiles, Naming::ViewerModel, infix, Folder::Export, true, false, false,
            false};
}

Row viewerXml(int typeId, const char* suffix)
{
    return {typeId, ExportData::kViewerFiles, Naming::Suffix, suffix, Folder::Export, true, false, false,
            false};
}

std::vector<FileSetRow> cementedCrownFileSet()
{
    return {production(CRCrownStlView::kTypeId, "_body.stl", true, kAbutmentModel),
            production(CRCrownFixtureModelView::kTypeId, "_fixture.stl", true),
            production(CrownExternalFixtureView::kTypeId, "_externalfixture.stl", true),
            production(CRCrownOcclusalCurveView::kTypeId, "_occlusal.igs"),
            production(CRCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(CRCrownExportTextView::kTypeId),
            production(CRCrownExportXmlView::kTypeId, ".xml"),
            production(CRCrownImageView::kTypeId, ".jpg"),
            viewerModel(CRCrownViewStlView::kTypeId, "_view_crc."),
            viewerXml(CrownViewXmlTextView::kTypeId, "_crc.xml")};
}

// The CEJ curve is read from the CEJ margin of the solid's crown model, which only a Dovren crown's
// model carries; without it the row does not apply.
bool hasCejMargin(const CementedCrownComp& crown)
{
    const CementedCrownSolid* solid = crown.getSolid();
    return solid && solid->crown && solid->crown->secondMargin;
}

std::vector<FileSetRow> asaCrownFileSet(const CementedCrownComp& crown)
{
    Row cejMargin = production(AsaMarginCejCurveIgesView::kTypeId, "_margin2nd.igs");
    cejMargin.applies = [&crown] { return hasCejMargin(crown); };
    return {production(AsaCrownSlotStlView::kTypeId, "_slot.stl", true),
            production(AsaCrownStlView::kTypeId, "_body.stl", true, kAbutmentModel),
            production(AsaCrownExternalFixtureView::kTypeId, "_externalfixture.stl", true),
            production(AsaCrownFixtureModelView::kTypeId, "_fixture.stl", true),
            production(AsaInsideCBoreIgesView::kTypeId, "_insideslot.igs", false, kAddOnBySetting),
            production(AsaOutsideCBoreIgesView::kTypeId, "_outsideslot.igs", false, kAddOn),
            cejMargin,
            production(AsaCrownOcclusalCurveView::kTypeId, "_occlusal.igs"),
            production(AsaCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(AsaCrownExportTextView::kTypeId),
            production(AsaCrownExportXmlView::kTypeId, ".xml"),
            production(AsaCrownImageView::kTypeId, ".jpg"),
            production(PcbCrownTransCurveIgesView::kTypeId, "_transcurve.igs", false, kAddOn),
            viewerModel(AsaCrownViewStlView::kTypeId, "_view_crc."),
            viewerXml(AsaCrownViewXmlTextView::kTypeId, "_crc.xml")};
}

std::vector<FileSetRow> dovrenCrownFileSet()
{
    return {production(DovrenCrownStlView::kTypeId, "_cb.stl", true),
            production(CRCrownStlView::kTypeId, "_body.stl", true, kAbutmentModel),
            production(CRCrownFixtureModelView::kTypeId, "_fixture.stl", true),
            production(CrownExternalFixtureView::kTypeId, "_externalfixture.stl", true),
            production(DovrenInsideCBoreIgesView::kTypeId, "_insidecbore.igs", false, kAddOnBySetting),
            production(DovrenOutsideCBoreIgesView::kTypeId, "_outsidecbore.igs"),
            production(DovrenMarginCejCurveIgesView::kTypeId, "_margin2nd.igs"),
            production(CRCrownOcclusalCurveView::kTypeId, "_occlusal.igs"),
            production(CRCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(DovrenCrownExportTextView::kTypeId),
            production(DovrenCrownExportXmlView::kTypeId, ".xml"),
            production(CRCrownImageView::kTypeId, ".jpg"),
            production(PcbCrownTransCurveIgesView::kTypeId, "_transcurve.igs", false, kAddOn),
            viewerModel(CRCrownViewStlView::kTypeId, "_view_crc."),
            viewerXml(CrownViewXmlTextView::kTypeId, "_crc.xml")};
}

std::vector<FileSetRow> partialCutbackCrownFileSet()
{
    return {production(PcbCrownStlView::kTypeId, "_body.stl", true, kAbutmentModel),
            production(PcbCrownFixtureModelView::kTypeId, "_fixture.stl", true),
            production(CrownExternalFixtureView::kTypeId, "_externalfixture.stl", true),
            production(PcbCrownTransCurveIgesView::kTypeId, "_transcurve.igs", false, kAddOnBySetting),
            production(PcbCrownCoreEdgeCurveIgesView::kTypeId, "_coreedge.igs"),
            production(PcbCrownGrooveEdgeCurveIgesView::kTypeId, "_grooveedge.igs", false, kAddOn),
            production(PcbCrownOcclusalCurveView::kTypeId, "_occlusal.igs"),
            production(PcbCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(PcbCrownExportTextView::kTypeId),
            production(PcbCrownExportXmlView::kTypeId, ".xml"),
            production(PcbCrownImageView::kTypeId, ".jpg"),
            viewerModel(PcbCrownViewStlView::kTypeId, "_view_pcb."),
            viewerXml(PcbCrownViewXmlTextView::kTypeId, "_pcb.xml")};
}

// The core views of the manager's list go to the lab; the core margin keeps its own switches.
std::vector<FileSetRow> screwRetainedCrownFileSet(bool titanium)
{
    Row willemin = production(SRCrownWilleminStlView::kTypeId, "_willemin.stl", true);
    willemin.applies = [titanium] { return titanium; };
    return {production(SRCrownStlView::kTypeId, titanium ? "_core.stl" : "_body.stl", true),
            willemin,
            production(SRCrownCoreModelView::kTypeId, "_coremodel.stl", true),
            production(SRCrownCBoreCurveIgesView::kTypeId, "_cbore.igs"),
            production(SRCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(SRCrownExportTextView::kTypeId),
            production(ExportACAbutmentXmlView::kTypeId, ".xml"),
            production(SRCrownImageView::kTypeId, ".jpg"),
            viewerModel(SRCrownViewStlView::kTypeId, "_view."),
            viewerXml(SRCrownXmlView::kTypeId, "_src.xml"),
            {ExportCoreSurfView::kTypeId, ExportData::kLabFiles, Naming::Suffix, "_coresurf.stl", Folder::Lab,
             true, false, true, true},
            {ExportCoreMarginCurveView::kTypeId, ExportData::kLabFiles, Naming::Suffix, "_coremagin.igs",
             Folder::Lab, true, false, true, false}};
}

// The Tolvek files go into the Tolvek folder under the data-file name alone; the construction info
// names the crown model file the order's screw access calls for.
std::vector<FileSetRow> tempCrownFileSet(int tooth, const std::string& modelSuffix)
{
    Row constructionInfo = production(CrownAxsysXmlView::kTypeId, ".constructionInfo");
    constructionInfo.prepare = [modelSuffix](ExportView& view, std::string&)
    {
        if (auto* info = dynamic_cast<CrownAxsysXmlView*>(&view))
            info->addConstructionFile(view.exportName + modelSuffix);
    };
    const std::string tolvekName = tolvekTempCrownDataFile(tooth);
    return {production(TempDovrenCrownStlView::kTypeId, "_cb.stl", true),
            production(TempCrownStlView::kTypeId, "_body.stl", true, kAbutmentModel),
            production(TempCrownFixtureModelView::kTypeId, "_fixture.stl", true),
            production(TempCrownOcclusalCurveView::kTypeId, "_occlusal.igs"),
            production(TempCrownMarginCurveIgesView::kTypeId, "_margin.igs"),
            productionText(TempCrownExportTextView::kTypeId),
            production(TempCrownExportXmlView::kTypeId, ".xml"),
            production(TempCrownImageView::kTypeId, ".jpg"),
            viewerModel(TempCrownViewStlView::kTypeId, "_view_tcb."),
            viewerXml(TempCrownViewXmlTextView::kTypeId, "_tempcrown.xml"),
            {TempCrownTolvekXmlView::kTypeId, ExportData::kTolvekOutput, Naming::Named, tolvekName + ".xml",
             Folder::Tolvek, false, false, false, false},
            {TempCrownTolvekVtkView::kTypeId, ExportData::kTolvekOutput, Naming::Named, tolvekName + ".vtk",
             Folder::Tolvek, true, false, false, false},
            constructionInfo,
            production(TempInsideCBoreIgesView::kTypeId, "_insidecbore.igs", false, kAddOnBySetting),
            production(TempCrownSlotStlView::kTypeId, "_slot.stl", true),
            production(TempCrownTransCurveIgesView::kTypeId, "_transcurve.igs", false, kAddOnBySetting)};
}

// Leaves the machining adjustment however the write ends.
class MachiningAdjustment
{
public:
    explicit MachiningAdjustment(TempCrownComp& crown) : m_crown(crown)
    {
        m_crown.applyMachiningAdjustment();
    }
    ~MachiningAdjustment() { m_crown.revertMachiningAdjustment(); }
    MachiningAdjustment(const MachiningAdjustment&) = delete;
    MachiningAdjustment& operator=(const MachiningAdjustment&) = delete;

private:
    TempCrownComp& m_crown;
};

// The crown solid, with or without the screw-access counterbore, mapped by the crown's export
// transform: (largest |z|, twice the largest distance from the z axis) in mm; (0, 0) without a
// solid or surface.
std::pair<double, double> measureCrownSolid(CementedCrownComp& crown, bool counterbore)
{
    CementedCrownSolid* solid = crown.getSolid();
    if (!solid)
        return {0.0, 0.0};
    solid->counterboreEnabled = counterbore;
    const vtkSmartPointer<vtkPolyData> surface = solid->getPolyData();
    if (!surface)
        return {0.0, 0.0};
    TriangleMesh mesh;
    polyDataToTriangleMesh(surface, mesh);
    return measureAlongAxis(mesh, crown.getExportTransform(), 2);
}

} // namespace

AsaCrownExport::AsaCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

AsaCrownExport::~AsaCrownExport() = default;

void AsaCrownExport::checkBlankConstraint()
{
    checkCrownSolid(*m_component, *m_exportData, m_toothNumber);
}

void AsaCrownExport::appendViews(std::vector<ExportView*>& views)
{
    appendAsaCrownViews(views, m_component,
                        DetermineMaterial(m_component->getCaseIdNumber(), m_component->getToothNumber())
                            .isLingualCutbackCrown());
}

bool AsaCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                           std::vector<ExportView*>& views)
{
    return writeFileSet(asaCrownFileSet(*m_component), exportFolder, viewerFolder, views);
}

std::pair<double, double> AsaCrownExport::getBlankMeasures()
{
    preparePlacement();
    return measureCrownSolid(*m_component, false);
}

void AsaCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* AsaCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendAsaCrownViews(views, m_component, false); });
}

CRCrownExport::CRCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

CRCrownExport::~CRCrownExport() = default;

void CRCrownExport::checkBlankConstraint()
{
    checkCrownSolid(*m_component, *m_exportData, m_toothNumber);
}

bool CRCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                          std::vector<ExportView*>& views)
{
    return writeFileSet(cementedCrownFileSet(), exportFolder, viewerFolder, views);
}

std::pair<double, double> CRCrownExport::getBlankMeasures()
{
    preparePlacement();
    return measureCrownSolid(*m_component, false);
}

void CRCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* CRCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendCementedCrownViews(views, m_component); });
}

DovrenCrownExport::DovrenCrownExport(CementedCrownComp* component, ExportData* data)
    : GenExport(component, data)
{
}

DovrenCrownExport::~DovrenCrownExport() = default;

void DovrenCrownExport::checkBlankConstraint()
{
    checkCrownSolid(*m_component, *m_exportData, m_toothNumber);
}

void DovrenCrownExport::appendViews(std::vector<ExportView*>& views)
{
    appendDovrenCrownViews(views, m_component, true,
                           DetermineMaterial(m_component->getCaseIdNumber(), m_component->getToothNumber())
                               .isLingualCutbackCrown());
}

bool DovrenCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                              std::vector<ExportView*>& views)
{
    return writeFileSet(dovrenCrownFileSet(), exportFolder, viewerFolder, views);
}

std::pair<double, double> DovrenCrownExport::getBlankMeasures()
{
    preparePlacement();
    return measureCrownSolid(*m_component, true);
}

void DovrenCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* DovrenCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendDovrenCrownViews(views, m_component, false, false); });
}

PcbCrownExport::PcbCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

PcbCrownExport::~PcbCrownExport() = default;

void PcbCrownExport::checkBlankConstraint()
{
    checkCrownSolid(*m_component, *m_exportData, m_toothNumber);
}

void PcbCrownExport::appendViews(std::vector<ExportView*>& views)
{
    const bool externalFixture = Config::getBool("Export", "ExternalFixtureForAllCrowns") &&
                                 !Config::getBool("Export", "SkipExternalFixture");
    appendPcbCrownViews(views, m_component, externalFixture);
}

bool PcbCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                           std::vector<ExportView*>& views)
{
    return writeFileSet(partialCutbackCrownFileSet(), exportFolder, viewerFolder, views);
}

std::pair<double, double> PcbCrownExport::getBlankMeasures()
{
    preparePlacement();
    return measureCrownSolid(*m_component, true);
}

void PcbCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* PcbCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendPcbCrownViews(views, m_component, false); });
}

SRCrownExport::SRCrownExport(SRCrownComp* component, ExportData* data) : GenExport(component, data) {}

SRCrownExport::~SRCrownExport() = default;

void SRCrownExport::checkBlankConstraint()
{
    updateExportSolid(*m_component, m_component->getAbutmentSolid(), *m_exportData, m_toothNumber);
}

bool SRCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                          std::vector<ExportView*>& views)
{
    return writeFileSet(screwRetainedCrownFileSet(m_component->isTitanium()), exportFolder, viewerFolder,
                        views);
}

std::pair<double, double> SRCrownExport::getBlankMeasures()
{
    preparePlacement();
    SRCAbutmentSolid* solid = m_component->getAbutmentSolid();
    TriangleMesh* mesh = solid ? solid->getSolidMesh() : nullptr;
    return mesh ? measureAlongAxis(*mesh, m_component->getExportTransform(), 2) : std::pair<double, double>();
}

void SRCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* SRCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendSRCrownViews(views, m_component, m_component->isTitanium()); });
}

TempCrownExport::TempCrownExport(TempCrownComp* component, ExportData* data) : GenExport(component, data) {}

TempCrownExport::~TempCrownExport() = default;

void TempCrownExport::checkBlankConstraint()
{
    checkCrownSolid(*m_component, *m_exportData, m_toothNumber);
}

void TempCrownExport::appendViews(std::vector<ExportView*>& views)
{
    DetermineMaterial material(m_component->getCaseIdNumber(), m_component->getToothNumber());
    TempCrownExtras extras;
    extras.constructionInfo = true;
    extras.slot = material.isAngulatedScrewAccess();
    extras.dovrenBody = material.isDovrenCrown();
    extras.insideCounterbore = extras.dovrenBody || extras.slot;
    extras.transCurve = material.isLingualCutbackCrown();
    appendTempCrownViews(views, m_component, extras);
}

// The views run on the crown grown by the machining adjustment; a crown whose solid is not valid
// that way writes nothing and records no result.
bool TempCrownExport::write(const std::string& exportFolder, const std::string& viewerFolder,
                            std::vector<ExportView*>& views)
{
    DetermineMaterial material(m_caseNumber, m_toothNumber);
    const char* modelSuffix = material.isAngulatedScrewAccess()                     ? "_slot.stl"
                              : material.isDovrenTemp() || material.isDovrenCrown() ? "_cb.stl"
                                                                                    : "_body.stl";
    const std::vector<FileSetRow> rows = tempCrownFileSet(m_toothNumber, modelSuffix);
    MachiningAdjustment adjusted(*m_component);
    CementedCrownSolid* solid = m_component->getSolid();
    if (!solid)
        return false;
    solid->update();
    if (!solid->valid)
        return false;
    return writeFileSet(rows, exportFolder, viewerFolder, views);
}

std::pair<double, double> TempCrownExport::getBlankMeasures()
{
    preparePlacement();
    return measureCrownSolid(*m_component, false);
}

void TempCrownExport::preparePlacement()
{
    m_component->prepareExportPlacement();
}

std::vector<ExportView*>* TempCrownExport::makeViews()
{
    return newViewList([this](std::vector<ExportView*>& views)
                       { appendTempCrownViews(views, m_component, {}); });
}

} // namespace KTV
