/*
 * Writes counterbore and slot curves of crowns as IGES files, and for some layouts a tube along
 * the curve as an add-on. The row found by type identifier decides where the points come from, how
 * they are evened out and thinned, and which messages are logged. The rim of a screw-retained
 * crown has its own short branch in definition(). The other curves are read from the cemented
 * crown's solid, moved into the export frame, thinned and written. A temporary crown has its
 * counterbore cut switched for the run and put back at the end.
 */
#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/CrownIgesCurve.h"
#include "export/crown/ScopeRestore.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <stdexcept>

namespace KTV
{

namespace
{

// Inside and Outside are channel curves of a cemented crown's solid. ScrewRetainedRim reads the
// rim points of an SRCAbutmentSolid's cut instead and needs an SRCrownComp.
enum class CBoreCurve
{
    Inside,
    Outside,
    ScrewRetainedRim
};

// What sets the counterbore and slot curve views apart, keyed by type identifier.
struct CBoreLayout
{
    int typeId;
    const char* loggerName;
    CBoreCurve curve;
    // Besides demanding a TempCrownComp, this makes definition() set the counterbore cut from the
    // material.
    bool temporary;
    // Inside curves are evened out (closed) before thinning.
    bool evenOut;
    // The limit itself is not thinned: with 25, a curve of 25 points stays whole and one of 26 is
    // thinned. The rim branch does not read it.
    std::size_t thinAbove;
    // Outside: the cut boundary is written when it has enough points.
    bool boundaryFirst;
    // Adds a tube along the curve, with radius and number of sides taken from the configuration.
    bool addOn;
    // Null in the rim row, whose branch does not read it. A row for an inside or outside curve
    // must supply a text.
    const char* tooFewPoints;
    const char* invalidModel;
    const char* failed;
    const char* created;
};

// No row sets both boundaryFirst and addOn. The tube follows the channel points, so with both set
// it would run along another curve than the one written to the IGES file.
constexpr CBoreLayout kCBoreLayouts[] = {
    {9224, "morvane.zpr.components.DovrenInsideCBoreIgesView", CBoreCurve::Inside, false, true, 80, false,
     true, "Problem Dovren Inside curve!", "Problem Dovren Crown Model!",
     "Failed to save Dovren Inside CBore Curve IGES file!", "Dovren Inside CBore Curve IGES file created."},
    {9366, "morvane.zpr.components.TempInsideCBoreIgesView", CBoreCurve::Inside, true, true, 80, false, true,
     "Problem Dovren Inside curve!", "Problem Dovren Crown Model!",
     "Failed to save Dovren Inside CBore Curve IGES file!", "Dovren Inside CBore Curve IGES file created."},
    {9131, "morvane.zpr.components.AsaInsideCBoreIgesView", CBoreCurve::Inside, false, false, 25, false, true,
     "Problem ASA Inside curve!", "Problem ASA Crown Model!",
     "Failed to save ASA Inside Slot Curve IGES file!", "ASA Inside Slot Curve IGES file created."},
    {9225, "morvane.zpr.components.DovrenOutsideCBoreIgesView", CBoreCurve::Outside, false, false, 25, true,
     false, "Problem Dovren Outside curve!", "Problem Dovren Crown Model!",
     "Failed to save Dovren Outside Curve IGES file!", "Dovren Outside Curve IGES file created."},
    {9132, "morvane.zpr.components.AsaOutsideCBoreIgesView", CBoreCurve::Outside, false, false, 25, false,
     true, "Problem ASA Outside curve!", "Problem ASA Crown Model!",
     "Failed to save ASA Outside Curve IGES file!", "ASA Outside Curve IGES file created."},
    {9338, "morvane.zpr.components.exportcoremargincurveview", CBoreCurve::ScrewRetainedRim, false, false, 0,
     false, false, nullptr, "Problem ACAbutment Solid Model!", "Failed to save Counterbore Curve IGES file!",
     "Counterbore Curve IGES file created."},
};

// Throws for an identifier without a row. The constructor meets this first, when it asks for the
// logger name.
const CBoreLayout& cboreLayoutFor(int typeId)
{
    for (const CBoreLayout& layout : kCBoreLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown counterbore curve layout for type " + std::to_string(typeId));
}

} // namespace

CrownCBoreCurveIgesViewBase::CrownCBoreCurveIgesViewBase(const std::string& name,
                                                         brandel::Component* component,
                                                         const ExportViewDescription& description)
    : ExportIgesView(name, component, description),
      m_logger(std::make_shared<Logger>(cboreLayoutFor(description.typeId).loggerName))
{
}

bool CrownCBoreCurveIgesViewBase::definition(std::string path)
{
    const CBoreLayout& layout = cboreLayoutFor(getTypeId());

    if (layout.curve == CBoreCurve::ScrewRetainedRim)
    {
        auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
        SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
        if (!solid)
            return false;
        // Updated before the rim is copied, so that the points belong to the current solid. A
        // solid without a cut gives an empty rim.
        solid->update();
        std::vector<Point3> rim = solid->cut ? solid->cut->rimPoints : std::vector<Point3>();
        solid->update();
        if (!solid->valid)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
        // A titanium crown's curve goes out by the implant transform, as its body STL does, so
        // that the two fit together. Only the copy is moved, not the points of the cut.
        transformPoints(crown->isTitanium() ? crown->getImplantTransform() : crown->getExportTransform(),
                        rim);
        // The default of 201 differs from the 200 of the margin curves, so the two curves do not
        // share a level by default.
        const int level = crownCurveStartLevel(
            *m_logger, "SRCrownCBoreCurveIgesView: Unable to get start level, use default level.", 201);
        m_degree = 2;
        if (!writeCrownIgesCurve(*this, rim, path, true, level, DataPaths::exportDir(), -1, -1))
        {
            m_logger->error(layout.failed);
            return false;
        }
        m_logger->info(layout.created);
        return true;
    }

    CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                : dynamic_cast<CementedCrownComp*>(getComponent());
    CementedCrownSolid* solid = crown ? crown->getSolid() : nullptr;
    if (!solid)
        return false;

    // The temporary crown's cut follows its product for the time of the run.
    bool formerCut = solid->counterboreEnabled;
    bool cutSwitched = false;
    if (layout.temporary)
    {
        // The same rule as for the Dovren body STL: the cut is on unless the screw access is
        // angulated, so the curve and the body describe the same shape.
        const bool wanted =
            !DetermineMaterial(crown->getCaseIdNumber(), crown->getToothNumber()).isAngulatedScrewAccess();
        if (wanted != formerCut)
        {
            solid->counterboreEnabled = wanted;
            solid->update();
            // Set only after a real change, so putting the cut back costs no update when it
            // already suited.
            cutSwitched = true;
        }
    }
    // Puts the cut back when definition() leaves, on the error returns below as well. The lambda
    // works on references, so both variables must be declared before it.
    const ScopeRestore restoreCut(
        [&]
        {
            if (cutSwitched)
            {
                solid->counterboreEnabled = formerCut;
                solid->update();
            }
        });

    std::vector<Point3> points =
        layout.curve == CBoreCurve::Inside ? solid->getInsideChannelCurve() : solid->getOutsideChannelCurve();
    std::vector<Point3> boundary;
    if (layout.boundaryFirst)
    {
        solid->update();
        if (solid->counterboreCut)
            boundary = solid->counterboreCut->rimPoints;
    }
    // Counts the channel curve even when the boundary is the one to be written: with 3 channel
    // points the view fails, whatever the boundary holds.
    if (points.size() < 4)
    {
        m_logger->error(layout.tooFewPoints);
        return false;
    }
    // Has to stand before the transforms. The copied points are still in the model frame, and the
    // boundary gets its own transform below; copied later, they would be moved twice.
    if (layout.boundaryFirst && boundary.size() < 4)
        boundary = points;
    solid->update();
    if (!solid->valid)
    {
        m_logger->error(layout.invalidModel);
        return false;
    }

    const Transformer& frame = crown->getExportTransform();
    transformPoints(frame, points);
    // The spacing is evened out on the full set of points, before thinning reduces it.
    if (layout.evenOut)
        equalizeSpacing(points, true);
    if (points.size() > layout.thinAbove)
        decimate(points, 4);
    if (layout.boundaryFirst)
    {
        transformPoints(frame, boundary);
        if (boundary.size() > layout.thinAbove)
            decimate(boundary, 4);
    }

    // Layouts with boundaryFirst write the boundary, which may by now be the channel curve itself;
    // the others write the points.
    const std::vector<Point3>& written = layout.boundaryFirst ? boundary : points;
    bool result =
        writeCrownIgesCurve(*this, written, path, true, 0, DataPaths::exportDir() + "/" + exportName, -1, -1);
    if (result)
        m_logger->info(layout.created);
    else
        m_logger->error(layout.failed);

    // Tried even when the curve file failed. A failed tube makes the result false although the
    // curve may be on disk. It takes the points as moved and thinned above, so it follows the
    // written curve.
    if (layout.addOn)
    {
        const int sides = Config::getInt("Export", "NumberOfPipeSides");
        const double radius = Config::getDouble("Export", "BoundaryAddOnRadius");
        if (!writeAddOnTube(points, radius, sides, true, addOnPath(path), *m_logger))
            result = false;
    }
    return result;
}

// definition() writes the files, so there is nothing to stream.
bool CrownCBoreCurveIgesViewBase::body(std::ostream&)
{
    return true;
}

} // namespace KTV
