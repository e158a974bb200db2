#include "export/abutment/AbutmentXmlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "export/abutment/ExportACAbutmentXmlView.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/CrLfStream.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <ios>
#include <ostream>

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
    if (getTypeId() == ExportAigXmlView::kTypeId)
    {
        auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
        return abutment && writeInsertionGuide(*abutment, path);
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

    std::string error;
    const bool written = replaceTextFileWith(
        path,
        [&](std::ostream& out)
        {
            out.precision(4);
            out.unsetf(std::ios_base::floatfield);
            m_indent.clear();
            out << "<?xml version=\"1.0\" ?>\n";
            out << "<abutmentUnitView ";
            writeUnitViewHeader(out, caseId, tooth);
            out << ">\n";
            m_indent = "  ";
            writeLocationElement(out, folder);
            writeImplantElement(out);
            out << m_indent << "<restoration poi=\"";
            writeTriple(out, poi);
            out << "\"></restoration>\n";
            out << m_indent << "<counterbore height=\"" << interface.cboreHeight << "\" diameter=\""
                << interface.cboreDia << "\"></counterbore>\n";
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
            writeViewerModelElement(out, m_indent, "abutment", exportName, modelCs, "stl", fileName,
                                    identity);
            writeViewTransformElement(out);
            m_indent.clear();
            out << "</abutmentUnitView>\n";
            return static_cast<bool>(out);
        },
        error);
    m_indent.clear();
    if (!written)
    {
        m_logger->error("ExportAigXmlView::definition - could not open Abutment unit xml file!");
        return false;
    }
    return true;
}

} // namespace KTV
