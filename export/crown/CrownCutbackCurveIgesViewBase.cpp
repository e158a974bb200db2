/*
 * Writes a crown's transition, core edge or groove edge curve as an IGES file, and for the
 * transition and groove edge also a tube around the curve as an add-on STL file. The type
 * identifier picks a row of a constant table, which sets the curve, the crown class and the log
 * texts. The definition step reads the curve from the crown's solid, checks the solid, moves the
 * points into the export frame and writes the files; the body step adds nothing to its stream.
 */
#include "export/crown/CrownCutbackCurveIgesViewBase.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/CrownIgesCurve.h"
#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"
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

enum class CutbackCurve
{
    Transition,
    CoreEdge,
    GrooveEdge
};

// What sets the cut-back curve views apart, keyed by type identifier.
struct CutbackLayout
{
    int typeId;
    const char* loggerName;
    CutbackCurve curve;
    bool temporary;
    const char* tooFewPoints;
    const char* invalidModel;
    const char* failed;
    const char* created;
};

// Rows are matched by type identifier alone, so their order is free but each identifier must
// appear once: the search stops at the first match.
constexpr CutbackLayout kCutbackLayouts[] = {
    {9276, "morvane.zpr.components.PcbCrownTransCurveIgesView", CutbackCurve::Transition, false,
     "Problem Partial Cutback curve!", "Problem Partial Cutback Model!",
     "Failed to save Partial Cutback Curve IGES file!", "Partial Cutback Curve IGES file created."},
    {9364, "morvane.zpr.components.TempCrownTransCurveIgesView", CutbackCurve::Transition, true,
     "Problem Temp Partial Cutback curve!", "Problem Temp Partial Cutback Model!",
     "Failed to save Temp Partial Cutback Curve IGES file!", "Temp Partial Cutback Curve IGES file created."},
    {9274, "morvane.zpr.components.PcbCrownCoreEdgeCurveIgesView", CutbackCurve::CoreEdge, false,
     "Problem Partial Cutback core edge curve!", "Problem Partial Cutback Model!",
     "Failed to save Partial Cutback Core Edge Curve IGES file!",
     "Partial Cutback Curve Core Edge IGES file created."},
    {9275, "morvane.zpr.components.PcbCrownGrooveEdgeCurveIgesView", CutbackCurve::GrooveEdge, false,
     "Problem Partial Cutback groove edge curve!", "Problem Partial Cutback Model!",
     "Failed to save Partial Cutback Groove Edge Curve IGES file!",
     "Partial Cutback Groove Edge Curve IGES file created."},
};

// An identifier without a row throws std::logic_error instead of falling back to some default
// curve.
const CutbackLayout& cutbackLayoutFor(int typeId)
{
    for (const CutbackLayout& layout : kCutbackLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown cut-back curve layout for type " + std::to_string(typeId));
}

} // namespace

// Looking up the logger name here makes construction itself throw when the description's type
// identifier has no row.
CrownCutbackCurveIgesViewBase::CrownCutbackCurveIgesViewBase(const std::string& name,
                                                             brandel::Component* component,
                                                             const ExportViewDescription& description)
    : ExportIgesView(name, component, description),
      m_logger(std::make_shared<Logger>(cutbackLayoutFor(description.typeId).loggerName))
{
}

bool CrownCutbackCurveIgesViewBase::definition(std::string path)
{
    const CutbackLayout& layout = cutbackLayoutFor(getTypeId());
    // The cast doubles as a class check: a temporary layout on a crown that is not a TempCrownComp
    // gives null, and the method returns false without a log line.
    CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                : dynamic_cast<CementedCrownComp*>(getComponent());
    CementedCrownSolid* solid = crown ? crown->getSolid() : nullptr;
    if (!solid)
        return false;

    std::vector<Point3> points;
    // Filled together with the points for the transition curve only; the two edge curves leave it
    // empty.
    std::vector<double> radii;
    if (layout.curve == CutbackCurve::Transition)
        PcbCrownTransCurveIgesView::computeTransitionCurve(solid->getCoreEdgeCurve(),
                                                           solid->getGrooveEdgeCurve(), points, radii);
    else if (layout.curve == CutbackCurve::CoreEdge)
        points = solid->getCoreEdgeCurve();
    else
        points = solid->getGrooveEdgeCurve();
    // Four points are the least that determine a cubic, the degree at which the tubes below are
    // piped. With three, the layout's message is logged and no file is written.
    if (points.size() < 4)
    {
        m_logger->error(layout.tooFewPoints);
        return false;
    }
    solid->update();
    // The flag is read after the update, so it describes the solid as just rebuilt.
    if (!solid->valid)
    {
        m_logger->error(layout.invalidModel);
        return false;
    }
    transformPoints(crown->getExportTransform(), points);
    if (layout.curve == CutbackCurve::GrooveEdge)
    {
        // The length handed to trimEnds is a product of two settings: a tool radius of 1.5 and a
        // factor of 2 give 3.
        const double trim = Config::getDouble("Export", "WilleminFinishToolRadius") *
                            Config::getDouble("Export", "PCBGrooveEdgeOffsetFactor");
        // The cast is unchecked. It relies on the groove edge row's type identifier being used by
        // PcbCrownGrooveEdgeCurveIgesView alone.
        static_cast<PcbCrownGrooveEdgeCurveIgesView&>(*this).trimEnds(points, trim);
    }
    // Transition points keep their spacing because the radii belong to them by position; moving
    // the points would pair them with the wrong radii. The groove edge is respaced after trimming,
    // so the even steps cover the trimmed curve.
    if (layout.curve != CutbackCurve::Transition)
        equalizeSpacing(points, false);

    bool result =
        writeCrownIgesCurve(*this, points, path, false, 0, DataPaths::exportDir() + "/" + exportName, -1, -1);
    // A failed curve write does not end the method: the add-on tube is still attempted, and its
    // own failure also turns the result false.
    if (result)
        m_logger->info(layout.created);
    else
        m_logger->error(layout.failed);

    if (layout.curve == CutbackCurve::Transition)
    {
        const int sides = Config::getInt("Export", "NumberOfPipeSides");
        // Ends within 1e-6 of each other count as meeting. The tube is then closed and needs no
        // end caps; otherwise it is open and capped.
        const bool closed = points.front().distance(points.back()) <= 1e-6;
        vtkPolyToolComp tool;
        TriangleMesh tube;
        tool.pipeAlongCurveWithRadii(points, radii, 4, 3, closed, tube, sides, !closed);
        const std::string addOn = addOnPath(path);
        // Zero from writeStl means success.
        if (tool.writeStl(tube, addOn) != 0)
        {
            m_logger->error("Failed to save add-on STL file " + addOn);
            result = false;
        }
    }
    else if (layout.curve == CutbackCurve::GrooveEdge)
    {
        const int sides = Config::getInt("Export", "NumberOfPipeSides");
        const double radius = Config::getDouble("Export", "PCBGrooveBoundaryAddOnRadius");
        vtkPolyToolComp tool;
        TriangleMesh tube;
        // One radius serves the whole groove edge, and the tube is piped as open with capped ends.
        tool.pipeAlongCurve(points, radius, 4, 3, false, tube, sides, true);
        const std::string addOn = addOnPath(path);
        if (tool.writeStl(tube, addOn) != 0)
        {
            m_logger->error("Failed to save add-on STL file " + addOn);
            result = false;
        }
    }
    return result;
}

// Both files are made by the definition step, so there is nothing to stream and this reports
// success.
bool CrownCutbackCurveIgesViewBase::body(std::ostream&)
{
    return true;
}

} // namespace KTV
