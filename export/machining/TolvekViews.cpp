// The steps of the Tolvek views of crowns and abutments.

#include "export/machining/AbutmentTolvekVtkViewBase.h"
#include "export/machining/AbutmentTolvekXmlViewBase.h"
#include "export/machining/TolvekVtkStlViewBase.h"
#include "export/machining/TolvekXmlTextViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/features/CObj3D.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "export/crown/VirtualCrownTolvekXmlView.h"
#include "export/healing/HealingAbutmentTolvekVtkView.h"
#include "export/healing/HealingAbutmentTolvekXmlView.h"
#include "export/machining/TolvekPartRecord.h"
#include "export/writers/OpenOutputFile.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>
#include <vtkSmartPointer.h>

#include <filesystem>

#include <fstream>
#include <memory>
#include <ostream>

namespace KTV
{

namespace
{

// The file opened as text and filled by the view's body; false when it cannot be opened or written.
bool writeThroughBody(ExportView& view, const std::string& path)
{
    std::ofstream out = openOutputFile(path, std::ios_base::out);
    if (!out)
        return false;
    // The call goes to the override of the actual view, so this one helper serves both the crown
    // and the abutment XML views.
    const bool written = view.body(out);
    // Closing flushes what is still buffered, so a failure such as a full disk may show up only
    // now. The stream state therefore has to be tested after the close, not before it.
    out.close();
    // A write the stream could not complete is not reported as written.
    return written && !out.fail();
}

CrownComp* unitCrown(AbutmentComp& abutment)
{
    // The cast gives null both for a missing parent and for one that is not a tooth unit, so
    // callers have to test the result.
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment.getParent());
    return unit ? unit->getCrown() : nullptr;
}

// The virtual crown's statistical shape in a legacy VTK file of VTK's default (text) form.
bool writeVirtualCrown(AbutmentComp& abutment, const std::string& path)
{
    CrownComp* crown = unitCrown(abutment);
    CObj3D* object = crown ? crown->getRenderObject() : nullptr;
    // A missing crown and a crown without a render object end here alike, before VTK touches the
    // path.
    if (!object)
        return false;
    auto data = vtkSmartPointer<vtkPolyData>::New();
    cobj3dToPolyData(*object, data);
    auto writer = vtkSmartPointer<vtkPolyDataWriter>::New();
    // 42 is VTK's code for the 4.2 legacy layout, which stores cells as counts followed by point
    // ids. Newer VTK releases would otherwise write the 5.x layout with separate offsets and
    // connectivity, which older readers do not understand.
    writer->SetFileVersion(42);
    writer->SetFileName(path.c_str());
    writer->SetInputData(data);
    // A file VTK could not write is not reported as written.
    return writer->Write() == 1 && writer->GetErrorCode() == 0 && std::filesystem::is_regular_file(path);
}

// The temporary crown's surface with the counterbore cut of a Dovren crown, the cut put back.
bool writeTemporaryCrown(TempCrownComp& crown, const std::string& path)
{
    CementedCrownSolid* solid = crown.getSolid();
    if (!solid)
        return false;
    // Only the last two decimal digits of the number serve as the tooth here: 114 gives 14, and 14
    // stays 14.
    DetermineMaterial material(crown.getCaseIdNumber(), crown.getNumber() % 100);
    const bool former = solid->counterboreEnabled;
    const bool wanted = material.isDovrenCrown();
    // The solid belongs to the crown component and is changed in place, so it is rebuilt only when
    // the flag really differs. With the flag off and a Dovren crown, it is rebuilt with the cut,
    // written, and rebuilt without it; with the flag already as wanted, neither update runs.
    if (wanted != former)
    {
        solid->counterboreEnabled = wanted;
        solid->update();
    }
    TriangleMesh mesh;
    const vtkSmartPointer<vtkPolyData> surface = solid->getPolyData();
    if (surface)
        polyDataToTriangleMesh(surface, mesh);
    // The result is kept instead of returned at once, because the restore below has to run after a
    // failed write too. A missing surface counts as -1, which the final comparison with 0 turns
    // into false.
    const int written = surface ? vtkPolyToolComp().writeVtk(mesh, path) : -1;
    if (wanted != former)
    {
        solid->counterboreEnabled = former;
        solid->update();
    }
    return written == 0;
}

} // namespace

TolvekVtkStlViewBase::TolvekVtkStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
}

bool TolvekVtkStlViewBase::definition(std::string path)
{
    // The type id has to be tested before the component is cast, because the virtual crown view
    // hangs on the abutment and reaches its crown through the tooth unit. Every other view of this
    // family is taken for a temporary crown, so a new kind of view needs its own branch here.
    if (getTypeId() == VirtualCrownTolvekVtkView::kTypeId)
    {
        auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
        return abutment && writeVirtualCrown(*abutment, path);
    }
    auto* crown = dynamic_cast<TempCrownComp*>(getComponent());
    return crown && writeTemporaryCrown(*crown, path);
}

bool TolvekVtkStlViewBase::body(std::ostream&)
{
    // The data file is written only through the path road.
    return false;
}

TolvekXmlTextViewBase::TolvekXmlTextViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
}

bool TolvekXmlTextViewBase::definition(std::string path)
{
    return writeThroughBody(*this, path);
}

// Both branches only fill the record and the two matrices; the element is written once at the end.
// A component of the wrong type returns false before anything reaches the stream.
bool TolvekXmlTextViewBase::body(std::ostream& out)
{
    TolvekPartRecord part;
    Transformer partMatrix;
    Transformer viewMatrix;
    if (getTypeId() == VirtualCrownTolvekXmlView::kTypeId)
    {
        auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
        CrownComp* crown = abutment ? unitCrown(*abutment) : nullptr;
        if (!crown)
            return false;
        const int number = abutment->getNumber();
        readStoredViewTransform(abutment->getCaseIdNumber(), number, viewMatrix);
        // The placement is the crown's own, while the case and the number come from the abutment.
        crown->getTransform().toTransformer(partMatrix);
        // Subtype, material and shade stay empty for a virtual crown, yet they are still passed on
        // as attributes.
        part.type = "virtual crown";
        part.tooth = number;
        part.color = tolvekVirtualCrownColor();
        part.datafile = tolvekVirtualCrownDataFile(number);
    }
    else
    {
        auto* crown = dynamic_cast<TempCrownComp*>(getComponent());
        if (!crown)
            return false;
        const int caseNumber = crown->getCaseIdNumber();
        const int tooth = crown->getToothNumber();
        DetermineMaterial material(caseNumber, tooth);
        readStoredViewTransform(caseNumber, crown->getNumber() % 100, viewMatrix);
        partMatrix = crown->getImplantTransform();
        part.type = "temp crown";
        // The material lookup decides only the subtype here; the material text below is fixed for
        // temporary crowns.
        part.subtype = tolvekAbutmentSubtype(material);
        part.tooth = tooth;
        part.color = tolvekTempCrownColor();
        // For tooth 14 this gives "tempcrown_tolvek_14". It is only a reference: the VTK view
        // writes to whatever path its caller passes, so that caller has to choose a matching name.
        part.datafile = tolvekTempCrownDataFile(tooth);
        part.material = "PMMA";
        part.shade = crown->getShade();
    }
    out << writeTolvekPart(part, viewMatrix, partMatrix);
    return true;
}

AbutmentTolvekVtkViewBase::AbutmentTolvekVtkViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool AbutmentTolvekVtkViewBase::definition(std::string path)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    // Handled before the abutment's own solid is looked at, so a healing abutment can be exported
    // even when that solid is absent.
    if (abutment && getTypeId() == HealingAbutmentTolvekVtkView::kTypeId)
    {
        // The healing abutment that goes with the abutment.
        HealingAbutment* healing = abutment->getHealingModel();
        const TriangleMesh* mesh = healing ? healing->getSolidMesh() : nullptr;
        return mesh && vtkPolyToolComp().writeVtk(*mesh, path) == 0;
    }
    // A component that is not an abutment also lands here, whichever view asked, since the branch
    // above requires a successful cast.
    if (!abutment || !abutment->getSolid())
        return false;
    // The shared pointer keeps the mesh alive until the write is done, even if the solid lets go
    // of it meanwhile.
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
    return writeThroughBody(*this, path);
}

// The matrices, case, tooth and material are gathered first because all three kinds of part need
// them; the type id and then the material decide what the record says.
bool AbutmentTolvekXmlViewBase::body(std::ostream& out)
{
    auto* abutment = dynamic_cast<AbutmentComp*>(getComponent());
    if (!abutment)
        return false;
    const Transformer partMatrix = abutment->getExportMatrix(1);
    const QuorvaneCaseComp* caseComp = findQuorvaneCaseComp(abutment);
    // The id of the case component found for the abutment wins, and the abutment's own id is the
    // fallback. The stored view and the material are both looked up with this one id, so they
    // cannot come from different cases.
    const int caseId = caseComp ? caseComp->getCaseId().id : abutment->getCaseId().id;
    const int tooth = abutment->getToothNumber();
    Transformer viewMatrix;
    // The stored view is looked up by the last two digits of the tooth number, while the material
    // lookup and the file name use the number as it is.
    readStoredViewTransform(caseId, tooth % 100, viewMatrix);
    DetermineMaterial material(caseId, tooth);
    TolvekPartRecord part;
    // This branch returns early, so a healing abutment keeps its type whatever isAbutment would
    // say, and its subtype stays empty.
    if (getTypeId() == HealingAbutmentTolvekXmlView::kTypeId)
    {
        part.type = "healing abutment";
        part.material = material.isSunveil() ? "Sunveil" : "Titanium";
        part.color = tolvekAbutmentColor(material);
        part.datafile = tolvekHealingAbutmentDataFile(tooth);
        part.tooth = tooth;
        out << writeTolvekPart(part, viewMatrix, partMatrix);
        return true;
    }
    // Without an abutment material the part becomes virtual, and its subtype and material stay
    // empty.
    if (material.isAbutment())
    {
        part.type = "abutment";
        part.subtype = tolvekAbutmentSubtype(material);
        part.material = material.isSunveil() ? "Sunveil" : "Titanium";
    }
    else
        part.type = "virtual abutment";
    // The colour is set for virtual abutments too: unless the material is Sunveil they get the
    // titanium colour, even though no material is named.
    part.color = tolvekAbutmentColor(material);
    part.datafile = tolvekAbutmentDataFile(tooth);
    part.tooth = tooth;
    out << writeTolvekPart(part, viewMatrix, partMatrix);
    return true;
}

} // namespace KTV
