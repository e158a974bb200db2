/*
 * Writes the crown that sits on an abutment to an STL file, placed in the crown model's own
 * position. The component is the abutment; the crown is reached through its parent tooth unit.
 * Zirconia cases get a further turn before the triangles are copied, moved and saved. All of this
 * happens in definition, which reports the outcome.
 */
#include "export/crown/ExportCrownView.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "design/features/CObj3D.h"
#include "design/models/Crown.h"
#include "design/solids/AbutmentSolid.h"
#include "export/writers/ExportOrientationParameters.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <filesystem>
#include <system_error>

namespace KTV
{

ExportCrownView::ExportCrownView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    m_logger = std::make_shared<Logger>("morvane.zpr.components.exportcrownview");
}

ExportCrownView::~ExportCrownView() = default;

bool ExportCrownView::definition(std::string path)
{
    // A component that is not an abutment throws std::bad_cast here, while a parent that is not a
    // tooth unit gives null and ends in false.
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment.getParent());
    CrownComp* crown = unit ? unit->getCrown() : nullptr;
    if (!crown)
        return false;

    if (AbutmentSolid* solid = abutment.getSolid())
    {
        solid->dirty = true;
        solid->update();
    }

    // The crown's POI placement, hex rotation included.
    Transformer placement;
    // Indices 0, 5, 10 and 15 are the diagonal, set to one for a crown without a model.
    for (int i = 0; i < 4; ++i)
        placement.m[5 * i] = 1.0;
    if (Crown* model = crown->getModel())
        model->getTransform().toTransformer(placement);
    if (DetermineMaterial(abutment.getCaseItemId(), abutment.getToothNumber()).isZirconia())
    {
        TransformParameters neutral;
        const TransformParameters* t = abutment.getTransformParameters();
        if (!t)
            t = &neutral;
        ExportOrientationParameters orientation(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(),
                                                t->getAngleMd(), t->getHexRotation(),
                                                abutment.getInterfaceParameters().implantId);
        Vector3 direction;
        Transformer turn;
        computeZirconiaExportOrientation(orientation, direction, turn);
        // The turn is combined with the model placement, so that must be filled in first.
        placement.multiply(turn, placement);
    }

    const CObj3D* object = crown->getRenderObject();
    if (!object)
        return true;
    // The move is applied to a copy, leaving the crown's render object where it is.
    CObj3D placed(*object);
    placed.transform(XForm(placement));
    // The file must exist and hold the triangles.
    std::error_code error;
    // On failure file_size sets error and returns a huge value, not zero, hence the separate test
    // of error after the call.
    if (!placed.writeStl(path, 1) || std::filesystem::file_size(path, error) == 0 || error)
    {
        m_logger->error("Failed to save crown file!");
        return false;
    }
    return true;
}

bool ExportCrownView::body(std::ostream&)
{
    return true;
}

} // namespace KTV
