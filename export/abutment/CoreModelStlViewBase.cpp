/*
 * Writes the STL files of three abutment views: the core surface, the core model and the healing
 * abutment's core model. definition does all the work, taking a mesh without the counterbore cut,
 * moving it into export coordinates and passing it to writeStlFile. The core surface goes through
 * CoreSurfaceRun, which also handles the folder, the case placement and the restoring of the cut;
 * the core models are handled here directly.
 */
#include "export/abutment/CoreModelStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportCoreSurfView.h"
#include "export/abutment/ekv/EkvExportCoreModelView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Logger.h"

#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// An unknown type id throws, and as the constructor calls this, such a view is never created.
const char* loggerOf(int typeId)
{
    switch (typeId)
    {
    case ExportCoreModelView::kTypeId:
        return "morvane.zpr.components.exportcoremodelview";
    case EkvExportCoreModelView::kTypeId:
        return "morvane.zpr.components.ekvexportcoremodelview";
    case ExportCoreSurfView::kTypeId:
        return "morvane.zpr.components.exportcoresurfview";
    default:
        throw std::invalid_argument("no core model STL view of type " + std::to_string(typeId));
    }
}

} // namespace

CoreModelStlViewBase::CoreModelStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    m_logger = std::make_shared<Logger>(loggerOf(description.typeId));
}

// A component that is not an AbutmentComp makes the reference cast throw std::bad_cast instead of
// returning false.
bool CoreModelStlViewBase::definition(std::string path)
{
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    if (getTypeId() == ExportCoreSurfView::kTypeId)
    {
        auto& surface = static_cast<ExportCoreSurfView&>(*this);
        // Must outlive the write: its destructor switches the counterbore cut back on, on each way
        // out of this block.
        CoreSurfaceRun run(abutment, *m_logger);
        const bool prepared = run.prepare(
            path,
            {"ExportXmlTextView::definition - Could not find and create the case Viewer directory!",
             "ExportCoreSurfView: Unable to get core surface model CS.", "Problem Abutment Solid Model!"});
        // Once set, the flags stay set for later exports of this view. They are taken over before
        // the result is checked, so a run that fails on the solid still records them.
        surface.m_caseTransform = surface.m_caseTransform || run.caseTransform;
        surface.m_jawRotation = surface.m_jawRotation || run.jawRotation;
        if (!prepared)
            return false;
        run.turnForJaw(run.mesh);
        return writeStlFile(run.mesh, path, 0, false, "Failed to save coping file!", "Coping file created.");
    }

    // The core model views leave the counterbore cut off.
    const bool healing = getTypeId() == EkvExportCoreModelView::kTypeId;
    // A copy of the solid's mesh, so the transform below does not move the solid's own.
    TriangleMesh mesh;
    ModelBase* model = nullptr;
    if (healing)
    {
        if (HealingAbutment* healingModel = abutment.getHealingModel())
        {
            // The cut has to be off before the mesh is fetched, or the counterbore would be part
            // of it.
            healingModel->setCBoreCutEnabled(false);
            mesh = *healingModel->getSolidMesh();
            model = healingModel;
        }
    }
    else if (AbutmentSolid* solid = abutment.getSolid())
    {
        solid->setCBoreCutEnabled(false);
        if (const std::shared_ptr<const TriangleMesh> built = solid->getSolidMesh())
            mesh = *built;
        model = solid;
    }
    if (model)
        model->update();
    // Covers a missing solid as well as one that is invalid after its update.
    if (!model || !model->valid)
    {
        m_logger->error(healing ? "Problem Healing Abutment Model!" : "Problem Abutment Solid Model!");
        return false;
    }
    mesh.transform(abutment.getExportMatrix(0));
    // Both models are closed solids: an open one is refused, not written.
    return writeStlFile(mesh, path, 0, true, "Failed to save coping file!",
                        healing ? "Healing CoreModel file created." : "CoreModel file created.");
}

bool CoreModelStlViewBase::body(std::ostream&)
{
    return true;
}

} // namespace KTV
