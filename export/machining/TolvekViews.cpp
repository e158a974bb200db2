// The steps of the Tolvek views of crowns and abutments.

#include "export/machining/AbutmentTolvekVtkViewBase.h"
#include "export/machining/AbutmentTolvekXmlViewBase.h"
#include "export/machining/TolvekVtkStlViewBase.h"
#include "export/machining/TolvekXmlTextViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/AbutmentSolid.h"
#include "export/machining/TolvekPartRecord.h"
#include "export/writers/OpenOutputFile.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Pending.h"

#include <fstream>
#include <memory>
#include <ostream>

namespace KTV
{

TolvekVtkStlViewBase::TolvekVtkStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool TolvekVtkStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool TolvekVtkStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

TolvekXmlTextViewBase::TolvekXmlTextViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    KTV_PENDING();
}

bool TolvekXmlTextViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool TolvekXmlTextViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

AbutmentTolvekVtkViewBase::AbutmentTolvekVtkViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool AbutmentTolvekVtkViewBase::definition(std::string path)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment || !abutment->getSolid())
        return false;
    const std::shared_ptr<const TriangleMesh> mesh = abutment->getSolid()->getSolidMesh();
    if (!mesh)
        return false;
    vtkPolyToolComp writer;
    return writer.writeVtk(*mesh, path) == 0;
}

bool AbutmentTolvekVtkViewBase::body(std::ostream&)
{
    // The data file is written only through the path road.
    return false;
}

AbutmentTolvekXmlViewBase::AbutmentTolvekXmlViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool AbutmentTolvekXmlViewBase::definition(std::string path)
{
    std::ofstream out = openOutputFile(path, std::ios_base::out);
    if (!out)
        return false;
    const bool written = body(out);
    out.close();
    // A write the stream could not complete is not reported as written.
    return written && !out.fail();
}

bool AbutmentTolvekXmlViewBase::body(std::ostream& out)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return false;
    const Transformer partMatrix = abutment->getExportMatrix(1);
    const QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(abutment);
    const int caseId = caseComp ? caseComp->getCaseId().id : abutment->getCaseId().id;
    const int tooth = abutment->getToothNumber();
    Transformer viewMatrix;
    if (std::unique_ptr<TransformerDAO> dao{TransformerDAOFactory::getDAO("")})
        viewMatrix = dao->read(caseId, tooth % 100);
    DetermineMaterial material(caseId, tooth);
    TolvekPartRecord part;
    if (material.isAbutment())
    {
        part.type = "abutment";
        part.subtype = tolvekAbutmentSubtype(material);
        part.material = material.isSunveil() ? "Sunveil" : "Titanium";
    }
    else
        part.type = "virtual abutment";
    part.color = tolvekAbutmentColor(material);
    part.datafile = tolvekAbutmentDataFile(tooth);
    part.tooth = tooth;
    out << writeTolvekPart(part, viewMatrix, partMatrix);
    return true;
}

} // namespace KTV
