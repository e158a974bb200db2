/*
 * Exports a crown body as an STL file and, for the cemented and partial cut-back layouts, the
 * abutment beside it. A table keyed by type identifier selects the branch that definition() takes.
 * Outside the screw-retained branch, the component's own solid is switched to its export state,
 * its mesh is taken, moved into the export frame, checked and written, and the switches are then
 * put back. Body measures are stored on the crown component on the way, except in the Dovren
 * branch.
 */
#include "export/crown/CrownBodyStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/CrownExportValues.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace KTV
{

namespace
{

// Selects the branch in definition(). ScrewRetained leaves for writeScrewRetainedBody() at once,
// and Dovren chooses its counterbore cut from the screw access and writes no abutment. Cemented
// and PartialCutback share the last branch but differ in when a missing abutment stops the run.
enum class BodyVariant
{
    Cemented,
    PartialCutback,
    Dovren,
    ScrewRetained
};

// What sets the views of the family apart, keyed by type identifier.
struct BodyLayout
{
    int typeId;
    const char* loggerName;
    BodyVariant variant;
    // Demands a TempCrownComp in definition(). A layout with false takes any CementedCrownComp,
    // and a TempCrownComp is one too.
    bool temporary;
    // The crown's name in the messages.
    const char* crown;
};

// Identifiers must stay unique, because layoutFor() returns the first match and a second row would
// not be reached. 9169 and 9351 differ only in the temporary flag, thus in the crown class they
// accept.
constexpr BodyLayout kLayouts[] = {
    {9169, "morvane.zpr.components.srcrownstlview", BodyVariant::Cemented, false, "CR"},
    {9119, "morvane.zpr.components.AsaCrownStlView", BodyVariant::Cemented, false, "ASA"},
    {9351, "morvane.zpr.components.srcrownstlview", BodyVariant::Cemented, true, "CR"},
    {9282, "morvane.zpr.components.PcbCrownStlView", BodyVariant::PartialCutback, false, "PCB"},
    {9221, "morvane.zpr.components.dovrencrownstlview", BodyVariant::Dovren, false, "Dovren"},
    {9363, "morvane.zpr.components.tempdovrencrownstlview", BodyVariant::Dovren, true, "TempDovren"},
    {9340, "morvane.zpr.components.srcrownstlview", BodyVariant::ScrewRetained, false, "SR"},
};

// An unknown identifier throws. The constructor looks up its logger name here, so a view without a
// row fails when it is built, not when it is run.
const BodyLayout& layoutFor(int typeId)
{
    for (const BodyLayout& layout : kLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown body STL layout for type " + std::to_string(typeId));
}

// A crown without a parent, a parent of another class and a unit without an abutment all come back
// as null.
AbutmentComp* unitAbutment(brandel::Component* crown)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(crown->getParent());
    return unit ? unit->getAbutment() : nullptr;
}

std::string missingUnitMessage(const BodyLayout& layout)
{
    // Only the plain Dovren crown has the short text. TempDovren takes the general one below, with
    // its own name in it.
    if (layout.variant == BodyVariant::Dovren && !layout.temporary)
        return "Failed to save Dovren Crown Body STL file!";
    return std::string("Failed to save ") + layout.crown +
           " Crown Body STL file! ToothUnit component or abutment component missing.";
}

// The smaller and the larger of |lowest z| and |highest z|; 0 for no points.
void absoluteHeightRange(const std::vector<Point3>& points, double& smaller, double& larger)
{
    smaller = 0.0;
    larger = 0.0;
    // For an empty range minmax_element returns the end iterator, which must not be dereferenced.
    if (points.empty())
        return;
    // The extremes are found by signed z and made absolute afterwards: heights from -1 to 4 give 1
    // and 4, heights from -3 to 2 give 2 and 3. With points on both sides of z = 0 the smaller
    // value is the nearer extreme, not the least |z| of all points.
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Point3& a, const Point3& b) { return a.z < b.z; });
    const double a = std::fabs(low->z);
    const double b = std::fabs(high->z);
    smaller = std::min(a, b);
    larger = std::max(a, b);
}

// The crown's mesh with its surface, then the solid brought up to date; false when it is invalid
// or has no surface.
bool takeBody(CementedCrownSolid& solid, TriangleMesh& mesh)
{
    vtkSmartPointer<vtkPolyData> surface = solid.getPolyData();
    // Without a surface the mesh stays as the caller passed it. Callers hand in a new, empty one,
    // so the vertex count below then gives false.
    if (surface)
        polyDataToTriangleMesh(surface, mesh);
    solid.update();
    return solid.valid && mesh.getNumberOfVertices() > 0;
}

// exportMaxHeight and exportMaxDiameter of a body in the export frame; 0 for an empty one.
void storeBodyMeasures(const TriangleMesh& body, SRCrownComp& crown)
{
    BoundingBox box;
    double radius = 0.0;
    // getBounds() reports success with 0. The diameter is twice the radius it returns, so 4.5
    // gives 9. The parameter is an SRCrownComp, yet definition() passes its cemented crown here
    // too.
    const bool measured = body.getBounds(box, &radius, nullptr, 2) == 0;
    crown.maxCrownHeight = measured ? box.getAbsExtent(2) : 0.0;
    crown.maxCrownDiameter = measured ? 2.0 * radius : 0.0;
}

// The screw-retained crown's solid; a crown that is not zirconia goes out in the POI frame.
bool writeScrewRetainedBody(SRCrownComp& crown, const std::string& path, Logger& logger)
{
    const bool nonZirconia = crown.isTitanium();
    const Transformer exportTransform = crown.getExportTransform();
    SRCAbutmentSolid* solid = crown.getAbutmentSolid();
    TriangleMesh mesh;
    if (solid)
    {
        // The solid hands out a const mesh, so a copy is transformed and the solid's own mesh
        // stays in its model frame.
        if (const TriangleMesh* built = solid->getSolidMesh())
            mesh = *built;
        solid->update();
    }
    // The null test has to come first, since the second one dereferences the pointer.
    if (!solid || !solid->valid || mesh.getNumberOfVertices() == 0)
    {
        logger.error("Problem SR Crown Model!");
        return false;
    }
    mesh.transform(exportTransform);

    // A solid without a cut or a margin leaves the list empty, and absoluteHeightRange() then
    // stores 0.
    std::vector<Point3> rimPoints;
    if (solid->cut)
        rimPoints = solid->cut->rimPoints;
    std::vector<Point3> marginPoints;
    if (solid->margin)
    {
        solid->margin->update();
        solid->margin->getMarginPoints(marginPoints, XForm());
    }
    transformPoints(exportTransform, rimPoints);
    transformPoints(exportTransform, marginPoints);

    // Measured while the mesh is still in the export frame, the same frame as the rim and margin
    // points. The move to the POI frame below could change the heights.
    storeBodyMeasures(mesh, crown);
    // Only the larger rim height is kept; rimLow just fills the parameter.
    double rimLow = 0.0;
    absoluteHeightRange(rimPoints, rimLow, crown.thirdCrownMeasure);
    absoluteHeightRange(marginPoints, crown.minHeight, crown.maxHeight);

    if (nonZirconia)
    {
        // The mesh already carries the export transform, so its inverse has to be part of the
        // move. The implant transform alone would be added on top of the export transform.
        Transformer inverse = exportTransform;
        inverse.invert();
        Transformer toPoi;
        toPoi.multiply(crown.getImplantTransform(), inverse);
        mesh.transform(toPoi);
    }
    // A mill rejects an open solid: it is never written. Checked as the file holds it.
    weldForSinglePrecision(mesh);
    // Welding and checking come after the last transform. Moving the vertices later could round
    // them differently in single precision, and the check would no longer describe what is
    // written.
    const MeshClosure closure = checkWrittenClosure(mesh);
    if (!closure.isSoundSolid())
    {
        logger.error("SR Crown Body STL file " + path + " not written: the solid is not closed (" +
                     closure.summary() + ")");
        return false;
    }
    if (vtkPolyToolComp().writeStl(mesh, path) != 0)
    {
        logger.error("Failed to save SR Crown Body STL file!");
        return false;
    }
    logger.info("SR Crown Body STL file created.");
    return true;
}

} // namespace

CrownBodyStlViewBase::CrownBodyStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    // The logger is a member of a base class, so it is assigned here and not in the initializer
    // list.
    m_logger = std::make_shared<Logger>(layoutFor(description.typeId).loggerName);
}

// definition() writes the whole file, so there is nothing to stream.
bool CrownBodyStlViewBase::body(std::ostream&)
{
    return true;
}

// True means that the body file was written and, in the last branch, that the abutment file was
// too if the configuration asks for it.
bool CrownBodyStlViewBase::definition(std::string path)
{
    const BodyLayout& layout = layoutFor(getTypeId());
    if (layout.variant == BodyVariant::ScrewRetained)
    {
        auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
        return crown && writeScrewRetainedBody(*crown, path, *m_logger);
    }
    CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                : dynamic_cast<CementedCrownComp*>(getComponent());
    if (!crown || !crown->getSolid())
        return false;
    CementedCrownSolid& solid = *crown->getSolid();
    const std::string name = layout.crown;
    const Transformer exportTransform = crown->getExportTransform();

    AbutmentComp* abutment = unitAbutment(crown);
    // A partial cut-back crown may pass without an abutment: its body is written first and the
    // abutment is looked up again afterwards. The other layouts need it now, because the screw
    // access is read from its case and tooth number.
    if (!abutment && layout.variant != BodyVariant::PartialCutback)
    {
        m_logger->error(missingUnitMessage(layout));
        return false;
    }
    // False for a partial cut-back crown, whose channel is therefore left as it is.
    const bool screwAccess =
        abutment && layout.variant != BodyVariant::PartialCutback &&
        DetermineMaterial(abutment->getCaseId().id, abutment->getToothNumber()).isAngulatedScrewAccess();

    if (layout.variant == BodyVariant::Dovren)
    {
        const bool formerCut = solid.counterboreEnabled;
        // The counterbore is cut unless the screw access is angulated. If the cut is on and the
        // access is angulated, wanted is false: the cut goes off for the export and comes back
        // afterwards. If both agree, no update is spent.
        const bool wanted = !screwAccess;
        if (formerCut != wanted)
        {
            solid.counterboreEnabled = wanted;
            solid.update();
        }
        TriangleMesh mesh;
        if (!takeBody(solid, mesh))
        {
            m_logger->error("Problem Dovren Crown Model!");
            solid.counterboreEnabled = formerCut;
            return false;
        }
        mesh.transform(exportTransform);
        // An open or inside-out solid is refused, not written.
        const bool writable = readyWritableSolid(mesh, path);
        // A refused mesh gives -1, so the solid can be put back first and the two failures told
        // apart afterwards.
        const int written = writable ? vtkPolyToolComp().writeStl(mesh, path) : -1;
        if (formerCut != wanted)
        {
            solid.counterboreEnabled = formerCut;
            solid.update();
        }
        if (!writable)
            return false;
        if (written != 0)
        {
            m_logger->error("Failed to save " + name + " Crown Body STL file!");
            return false;
        }
        m_logger->info(name + " Crown Body STL file created.");
        return true;
    }

    // Cemented family and partial cut-back: no channel, no counterbore cut in the body.
    const bool formerChannel = solid.channelEnabled;
    // Kept apart from formerCut because removing the channel alone also needs an update: with the
    // cut off and the channel on, the condition below must still hold.
    bool channelChanged = false;
    if (screwAccess && formerChannel)
    {
        solid.setAsaEnabled(false);
        channelChanged = true;
    }
    const bool formerCut = solid.counterboreEnabled;
    if (formerCut || channelChanged)
    {
        solid.counterboreEnabled = false;
        solid.update();
    }
    // Called by hand on both ways out, after a failed takeBody() and after the write. A return
    // added between them must call it too. If neither the cut nor the channel was changed, it does
    // nothing.
    const auto restore = [&]
    {
        bool channelRestored = false;
        if (screwAccess && solid.channelEnabled != formerChannel)
        {
            solid.setAsaEnabled(formerChannel);
            channelRestored = true;
        }
        if (formerCut || channelRestored)
        {
            solid.counterboreEnabled = formerCut;
            solid.update();
        }
    };

    TriangleMesh mesh;
    if (!takeBody(solid, mesh))
    {
        m_logger->error("Problem " + name + " Crown Model!");
        restore();
        return false;
    }
    mesh.transform(exportTransform);

    // The crown's own margin, on which the inner surface sits.
    const std::vector<Point3> marginPoints = exportMarginPoints(*crown);

    // The measures are stored before the write, so they change even when the file is then refused.
    storeBodyMeasures(mesh, *crown);
    absoluteHeightRange(marginPoints, crown->minHeight, crown->maxHeight);

    // An open or inside-out solid is refused, not written; the abutment beside it still is.
    bool result = false;
    if (readyWritableSolid(mesh, path))
    {
        result = vtkPolyToolComp().writeStl(mesh, path) == 0;
        if (result)
            m_logger->info(name + " Crown Body STL file created.");
        else
            m_logger->error("Failed to save " + name + " Crown Body STL file!");
    }
    restore();

    // The body file may already be on disk here, yet a missing abutment still makes the result
    // false.
    if (layout.variant == BodyVariant::PartialCutback)
    {
        abutment = unitAbutment(crown);
        if (!abutment)
        {
            m_logger->error(missingUnitMessage(layout));
            return false;
        }
    }

    // The abutment beside the body, its counterbore cut left on.
    AbutmentSolid* abutmentSolid = abutment->getSolid();
    // The name is built from the body's: out/crown.stl gives out/crown_abutment.stl.
    const std::filesystem::path bodyPath(path);
    const std::string abutmentPath = bodyPath.parent_path().string() + "/" + bodyPath.stem().string() +
                                     "_abutment" + bodyPath.extension().string();
    // Stays -1 without a solid, without a mesh or when the mesh is refused, so one test below
    // covers these cases and a failed write.
    int abutmentWritten = -1;
    if (abutmentSolid)
    {
        // Has to precede getSolidMesh(), so that the mesh is asked for with the cut on.
        abutmentSolid->setCBoreCutEnabled(true);
        std::shared_ptr<const TriangleMesh> solidMesh = abutmentSolid->getSolidMesh();
        if (solidMesh)
        {
            TriangleMesh abutmentMesh = *solidMesh;
            abutmentMesh.transform(crown->getBlankExportTransform());
            // The abutment is a closed solid: an open one is refused, not written.
            if (readyWritableSolid(abutmentMesh, abutmentPath))
                abutmentWritten = vtkPolyToolComp().writeStl(abutmentMesh, abutmentPath);
        }
    }
    if (abutmentWritten != 0)
    {
        m_logger->error("Failed to save abutment STL file " + abutmentPath);
        // With the setting off, a missing abutment file is only logged and the body's result
        // stands. A written abutment does not turn a failed body into a success.
        if (Config::getBool("Export", "AbutmentModelForCementedCrown"))
            result = false;
    }
    return result;
}

} // namespace KTV
