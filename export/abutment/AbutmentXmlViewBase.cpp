#include "export/abutment/AbutmentXmlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/CaseXmlLines.h"
#include "export/abutment/ExportACAbutmentXmlView.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <ostream>
#include <vector>

namespace KTV
{

namespace
{

const char* loggerName(int typeId)
{
    switch (typeId)
    {
    case ExportACAbutmentXmlView::kTypeId:
        return "morvane.zpr.components.exportacabutmentxmlview";
    case EkvExportXmlView::kTypeId:
        return "morvane.zpr.components.ekvexportxmlview";
    default:
        return "morvane.zpr.components.exportaigxmlview";
    }
}

void writeTriple(std::ostream& out, const Triplet& value)
{
    out << value.x << " " << value.y << " " << value.z;
}

} // namespace

AbutmentXmlViewBase::AbutmentXmlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportTextView(name, component, description),
      m_logger(std::make_shared<Logger>(loggerName(description.typeId)))
{
}

bool AbutmentXmlViewBase::definition(std::string path)
{
    const int typeId = getTypeId();
    if (typeId == ExportAigXmlView::kTypeId || typeId == EkvExportXmlView::kTypeId)
    {
        auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
        if (!abutment)
            return false;
        return typeId == ExportAigXmlView::kTypeId ? writeInsertionGuide(*abutment, path)
                                                   : writeHealingCaseXml(*abutment, path);
    }
    return KTV_PENDING();
}

bool AbutmentXmlViewBase::body(std::ostream&)
{
    return true;
}

bool AbutmentXmlViewBase::writeInsertionGuide(AbutmentComp& abutment, const std::string& path)
{
    const int caseId = abutment.getCaseId().id;
    const int tooth = abutment.getToothNumber();
    const std::string fileName = exportName + "_coresurf.stl";
    std::string modelCs = "Local";
    try
    {
        modelCs = Config::getString("Export", "CoreSurfModelCS");
    }
    catch (const std::exception&)
    {
        m_logger->error("ExportAigXmlView: Unable to get core surface model CS.");
    }
    toLower(modelCs);

    const std::string folder = DataPath::parentDirectory(path);
    if (DataPath::ensureDirectory(folder, true) != 0)
    {
        m_logger->error(
            "ExportAigXmlView::definition - Could not find and create the case lab export directory!");
        return false;
    }
    DataPath::backupFile(path, folder);

    const InterfaceParameters interface = abutment.getInterfaceParameters();
    const Vector3 poi = abutment.getLocalPoi();
    Transformer identity;
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;

    const bool written =
        writeViewerXmlFile(*this, m_indent, path, 4, "abutmentUnitView", caseId, tooth, folder,
                           [&](std::ostream& out)
                           {
                               out << m_indent << "<restoration poi=\"";
                               writeTriple(out, poi);
                               out << "\"></restoration>\n";
                               out << m_indent << "<counterbore height=\"" << interface.cboreHeight
                                   << "\" diameter=\"" << interface.cboreDia << "\"></counterbore>\n";
                               if (auto* conus = dynamic_cast<ConusAbutmentComp*>(&abutment))
                               {
                                   Point3 centre;
                                   double radius = 0.0;
                                   Vector3 normal;
                                   conus->getDimple(centre, radius, normal);
                                   const Transformer& exportTransform = abutment.getExportMatrix(0);
                                   out << m_indent << "<dimple center=\"";
                                   writeTriple(out, transformPoint(exportTransform.m, centre));
                                   out << "\" radius=\"" << radius << "\" outwardNormalVector=\"";
                                   writeTriple(out, transformVector(exportTransform, normal));
                                   out << "\"></dimple>\n";
                               }
                               writeViewerModelElement(out, m_indent, "abutment", exportName, modelCs, "stl",
                                                       fileName, identity);
                           });
    if (!written)
        m_logger->error("ExportAigXmlView::definition - could not open Abutment unit xml file!");
    return written;
}

bool AbutmentXmlViewBase::writeHealingCaseXml(AbutmentComp& abutment, const std::string& path)
{
    QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(&abutment);
    DetermineMaterial material = abutmentMaterial(abutment, caseComp);
    const double* ekv = abutment.healingExportValues();
    const double hmax = bevelledCoreHeight(abutment, ekv[kEkvCoreMaxHeight], m_logger.get());
    const AbutmentFileValues v = readAbutmentFileValues(abutment);

    const bool written = writeCaseXmlFile(
        *this, m_indent, path, abutment.getExportBaseName(),
        [&](std::ostream& out)
        {
            CaseXmlLines lines(out, m_indent);
            lines.text("ProductType", Config::getString("Export", "ProductTypeEkvAbutment"));
            lines.real("hmax", hmax);
            lines.real("Cusp_X", v.cuspX);
            lines.real("Cusp_Y", v.cuspY);
            lines.text("Pin_Code", v.pinCode);
            lines.integer("Machining_Code", healingMachiningCode(v.machiningCode));
            lines.text("Blank_Code", abutment.getBlank().number);
            lines.flag("Grooved", false);
            lines.real("OAH", abutment.getCoreTopHeight());
            lines.text("Machine_Date", v.machineDate);
            lines.text("Duplicate_Date", v.duplicateDate);
            lines.real("Max_Radius", v.maxRadius);
            lines.real("Max_Abutment_Dia", ekv[kEkvMaxAbutmentDiameter]);
            lines.real("Min_Base_angle", abutmentMinBaseAngle(abutment));
            lines.integer("Number_of_Units", caseComp ? caseComp->countTitaniumAbutments() : 0);
            lines.real("Fossa_Depth", abutmentFossaDepth(abutment));
            lines.integer("Chamfer", abutmentChamfer(abutment));
            if (abutment.parametersLoaded())
            {
                lines.real("Max_Abutment_Ht", ekv[kEkvAbutmentHeight]);
                lines.real("Post_Length", ekv[kEkvPostLength]);
                lines.integer("Post_Exposure_Flag", abutment.postExposureFlag() != 0);
            }
            lines.integer("ExportId", abutment.AbutmentComp::getExportId());
            lines.real("hmin", ekv[kEkvCoreMinHeight]);
            lines.text("ZPR_Version", abutment.getParams().getVersion());
            lines.text("Delivery_Date", v.deliveryDate);
            lines.triple("core_axis", v.axisX, v.axisY, v.axisZ);
            lines.real("MinCBHeight", abutment.minCounterboreHeight());
            lines.real("MaxMarginHeightToCB", abutment.maxMarginHeightToCounterbore());
            lines.cornerPoints(v.corners);
            lines.integer("has_hard_crown", material.isHardCementedCrown() || material.isHardDovren());
            lines.integer("has_digital_crown", material.isDigitalCrown() || material.isDigitalDovren());
            lines.integer("has_temp_crown", material.isTempCrown());
            lines.integer("has_AIG", material.isAbutmentInsertionGuide());
            lines.integer("has_healing_abutment", material.isHealingAbutment());
            lines.integer("has_corefile", material.isCoreFileOut());
        });
    // A file that was not written is not reported as written.
    return written;
}

} // namespace KTV
