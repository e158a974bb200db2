// The steps of the abutment body STL views.

#include "export/abutment/AbutmentBodyStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/ZirconiaBaseStlView.h"
#include "export/abutment/asati/AsaTiCoreStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/writers/GenExport.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{

// What differs between the core and body views.
struct BodyViewKind
{
    // Lookup key: the constructor matches it against the description's type, and definition
    // matches it against getTypeId().
    int typeId;
    const char* logger;
    const char* constructorText; // null: nothing logged
    bool healing;                // the healing model, else the abutment solid
    int axis;                    // measuring axis of the export coordinates
    const char* failed;
    const char* created;
};

// Each view type handled here needs its own row, because a type without one makes bodyViewKind
// throw while the view is being constructed. The values follow the field order of BodyViewKind.
const BodyViewKind kBodyViewKinds[] = {
    {TitaniumCoreStlView::kTypeId, "morvane.zpr.components.titaniumcorestlview",
     "entering TitaniumCoreStlView() USE_BRANDEL constructor", false, 1, "Failed to save Core STL file!",
     "Core STL file created."},
    {AsaTiCoreStlView::kTypeId, "morvane.zpr.components.asaticorestlview",
     "entering AsaTiCoreStlView() USE_BRANDEL constructor", false, 1, "Failed to save ASA Core STL file!",
     "ASA Core STL file created."},
    {EkvCoreStlView::kTypeId, "morvane.zpr.components.ekvcorestlview",
     "entering EkvCoreStlView() USE_BRANDEL constructor", true, 1, "Failed to save Healing Core STL file!",
     "Healing Core STL file created."},
    {ZirconiaBaseStlView::kTypeId, "morvane.zpr.components.zirconiabasestlview", nullptr, false, 2,
     "Failed to save Body STL file!", "Body STL file created."},
};

// Returns a reference into the constant table, so it stays valid for the whole run and callers can
// hold it without copying.
const BodyViewKind& bodyViewKind(int typeId)
{
    for (const BodyViewKind& kind : kBodyViewKinds)
        if (kind.typeId == typeId)
            return kind;
    throw std::invalid_argument("no abutment body STL view of type " + std::to_string(typeId));
}

// (smaller, larger) of |smallest| and |largest| coordinate along axis; (0, 0) without points.
std::pair<double, double> absoluteRange(const std::vector<Point3>& points, int axis)
{
    // front() must not be called on an empty vector, so the no-points case leaves first.
    if (points.empty())
        return {0.0, 0.0};
    double low = points.front()[axis], high = low;
    for (const Point3& p : points)
    {
        low = std::min(low, p[axis]);
        high = std::max(high, p[axis]);
    }
    // Only the two extremes count, not the point nearest zero: coordinates -7, 0 and 3 give low -7
    // and high 3, so the result is (3, 7).
    return {std::min(std::fabs(low), std::fabs(high)), std::max(std::fabs(low), std::fabs(high))};
}

// The model a body view writes, with its counterbore cut, margin and update.
struct BodyModel
{
    // The three pointers are borrowed from the component's model. A null model means there is
    // nothing to export, while a null cut or margin merely yields zero measures.
    ModelBase* model = nullptr;
    CBoreCut* cut = nullptr;
    Margin* margin = nullptr;
};

// Brings the two unrelated model classes to one shape, so definition can update and validate
// either through ModelBase. An absent model gives an all-null BodyModel.
BodyModel bodyModelOf(AbutmentComp& abutment, bool healing)
{
    if (healing)
    {
        HealingAbutment* model = abutment.getHealingModel();
        return model ? BodyModel{model, model->counterboreCut.get(), model->margin} : BodyModel{};
    }
    AbutmentSolid* model = abutment.getSolid();
    return model ? BodyModel{model, model->counterboreCut.get(), model->margin} : BodyModel{};
}

} // namespace

// The kind is looked up before the logger is made because the logger's name comes from the row. An
// unknown type therefore ends construction with std::invalid_argument.
AbutmentBodyStlViewBase::AbutmentBodyStlViewBase(const std::string& name, brandel::Component* component,
                                                 const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    const BodyViewKind& kind = bodyViewKind(description.typeId);
    m_logger = std::make_shared<Logger>(kind.logger);
    if (kind.constructorText)
        m_logger->trace(kind.constructorText);
}

// Takes the mesh with the counterbore cut on, moves it into export coordinates, stores the
// measures on the component and then writes the file. A missing or invalid model, a mesh without
// vertices or a failed write gives false; a component of the wrong class throws std::bad_cast from
// the reference casts.
bool AbutmentBodyStlViewBase::definition(std::string path)
{
    const BodyViewKind& kind = bodyViewKind(getTypeId());
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const BodyModel body = bodyModelOf(abutment, kind.healing);
    const char* invalid = kind.healing ? "Problem Healing Abutment Model!" : "Problem Abutment Solid Model!";
    if (!body.model)
    {
        m_logger->error(invalid);
        return false;
    }

    // The screw-access core leaves the cut flag as it found it.
    const bool asa = kind.typeId == AsaTiCoreStlView::kTypeId;
    // Becomes true only for the ASA core whose cut was off on entry, so restore() does nothing for
    // the other kinds.
    bool restoreCutOff = false;
    TriangleMesh mesh;
    if (kind.healing)
    {
        auto* healing = static_cast<HealingAbutment*>(body.model);
        healing->setCBoreCutEnabled(true);
        mesh = *healing->getSolidMesh();
    }
    else
    {
        auto* solid = static_cast<AbutmentSolid*>(body.model);
        if (!asa || !solid->resolution.cutEnabled)
        {
            // With the cut already on, the ASA core skips this block and nothing has to be undone;
            // with it off, the solid is updated before its mesh is fetched.
            restoreCutOff = asa;
            solid->setCBoreCutEnabled(true);
            if (asa)
                solid->update();
        }
        // The built mesh is shared and const, so a copy is taken for the in-place transform below.
        // A null result leaves mesh empty, which the vertex check catches.
        if (const std::shared_ptr<const TriangleMesh> built = solid->getSolidMesh())
            mesh = *built;
    }
    // Each return from here on must call this first, or an ASA solid would keep a cut that was
    // enabled only for the export.
    const auto restore = [&]
    {
        if (!restoreCutOff)
            return;
        // The cast holds because restoreCutOff implies the ASA kind, whose row has healing set to
        // false.
        static_cast<AbutmentSolid*>(body.model)->setCBoreCutEnabled(false);
        body.model->update();
    };
    // The mesh is already a copy, so whatever this update rebuilds, the triangles to be written
    // stay those taken above.
    body.model->update();
    if (!body.model->valid)
    {
        m_logger->error(invalid);
        restore();
        return false;
    }
    // A valid model without vertices has no measures and no file.
    if (mesh.getNumberOfVertices() == 0)
    {
        restore();
        return false;
    }

    const Transformer& placement = abutment.getExportMatrix(0);
    // Moved before measuring, so the measures and the written file share the same export
    // coordinates.
    mesh.transform(placement);
    const std::pair<double, double> measures = measurePlaced(mesh, kind.axis);
    std::vector<Point3> marginPoints;
    // The margin goes through the same placement as the mesh. Without a margin the points stay
    // empty and both margin heights become 0.
    if (body.margin)
        body.margin->getMarginPoints(marginPoints, XForm(placement));
    const std::pair<double, double> margin = absoluteRange(marginPoints, kind.axis);

    // The zirconia body records only its margin range, taken along axis 2; the other kinds use
    // axis 1 and record the cut height as well.
    if (kind.typeId == ZirconiaBaseStlView::kTypeId)
    {
        auto& zirconia = dynamic_cast<ZirconiaAbutmentComp&>(abutment);
        zirconia.bodyMinHeight = margin.first;
        zirconia.bodyMaxHeight = margin.second;
    }
    else
    {
        body.model->update();
        std::vector<Point3> cutPoints;
        if (body.cut)
            transformPoints(placement, body.cut->counterborePoints, cutPoints);
        // Only the larger magnitude is kept: cut points from -2.5 to 1 along the axis give 2.5,
        // and a model without a cut gives 0.
        const double cutMaxHeight = absoluteRange(cutPoints, kind.axis).second;
        if (kind.healing)
        {
            // Healing height and diameter go into this indexed array, which is why the setters
            // further down are skipped for healing.
            double* values = abutment.healingExportValues();
            values[kEkvMaxAbutmentHeight] = measures.first;
            values[kEkvMaxAbutmentDiameter] = measures.second;
            values[kEkvCutMaxHeight] = cutMaxHeight;
            values[kEkvCoreMinHeight] = margin.first;
            values[kEkvCoreMaxHeight] = margin.second;
        }
        else
        {
            // Reached by both the titanium and the ASA core, so either needs a
            // TitaniumAbutmentComp.
            auto& titanium = dynamic_cast<TitaniumAbutmentComp&>(abutment);
            titanium.cutMaxHeight = cutMaxHeight;
            titanium.coreMinHeight = margin.first;
            titanium.coreMaxHeight = margin.second;
        }
    }
    if (!kind.healing)
    {
        abutment.setMaxAbutmentHeight(measures.first);
        abutment.setMaxAbutmentDiameter(measures.second);
    }

    // Every body is a closed solid: an open one is refused, not written.
    const bool written = writeStlFile(mesh, path, 0, true, kind.failed, kind.created);
    // The result is held in a variable so that the cut flag can be put back whether or not the
    // write succeeded. The measures stored above remain even after a failed write.
    restore();
    return written;
}

// definition writes the STL file itself, so nothing is left to send to the stream.
bool AbutmentBodyStlViewBase::body(std::ostream&)
{
    return true;
}

} // namespace KTV
