/*
 * Writes margin and occlusal curves of crowns as IGES files. The row found by type identifier
 * names the source of the points, the crown class and the messages. definition() collects the
 * points, refuses a curve that is too short or a solid that is invalid, moves the points into the
 * frame for export, thins them and writes them. The screw-retained and the cemented branch only
 * prepare points, frame and file name parts; from there both share the same ending.
 */
#include "export/crown/CrownCurveIgesViewBase.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/CrownIgesCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <stdexcept>

namespace KTV
{

namespace
{

// CrownMargin is the inner margin of the cemented crown's solid, and CejMargin the second margin
// of the crown model held by that solid. ScrewRetainedMargin needs an SRCrownComp, while the other
// three need a CementedCrownComp.
enum class CurveSource
{
    CrownMargin,
    CejMargin,
    ScrewRetainedMargin,
    Occlusal
};

// What sets the curve views apart, keyed by type identifier.
struct CurveLayout
{
    int typeId;
    const char* loggerName;
    CurveSource source;
    // Demands a TempCrownComp; a row with false takes any CementedCrownComp. The screw-retained
    // branch does not read it.
    bool temporary;
    const char* tooFewPoints;
    const char* invalidModel;
    // Margin views only.
    const char* startLevel;
    const char* failed;
    const char* created;
};

// Texts shared by several rows. 9168, 9281 and 9226 have the same logger and the same result
// messages, so in the log only their start level message tells them apart.
constexpr const char* kMarginLogger = "morvane.zpr.components.srcrownmargincurveigesview";
constexpr const char* kFewMarginPoints = "Problem Margin Curve with less sample points!";
constexpr const char* kMarginInvalid = "Problem ACAbutment Solid Model!";
constexpr const char* kMarginFailed = "Failed to save Crown Margin Curve IGES file!";
constexpr const char* kMarginCreated = "Crown Margin Curve IGES file created.";

// The occlusal rows hold a null start level message, which is allowed only because definition()
// does not ask for a start level for that source.
constexpr CurveLayout kCurveLayouts[] = {
    {9168, kMarginLogger, CurveSource::CrownMargin, false, kFewMarginPoints, kMarginInvalid,
     "CRCrownMarginCurveIgesView: Unable to get start level, use default level.", kMarginFailed,
     kMarginCreated},
    {9118, "morvane.zpr.components.asacrownmargincurveigesview", CurveSource::CrownMargin, false,
     "Problem ASA Margin Curve with less sample points!", kMarginInvalid,
     "AsaCrownMarginCurveIgesView: Unable to get start level, use default level.",
     "Failed to save ASA Crown Margin Curve IGES file!", "ASA Crown Margin Curve IGES file created."},
    {9281, kMarginLogger, CurveSource::CrownMargin, false, kFewMarginPoints, kMarginInvalid,
     "PcbCrownMarginCurveIgesView: Unable to get start level, use default level.", kMarginFailed,
     kMarginCreated},
    {9355, "morvane.zpr.components.tempcrownmargincurveigesview", CurveSource::CrownMargin, true,
     kFewMarginPoints, kMarginInvalid,
     "TempCrownMarginCurveIgesView: Unable to get start level, use default level.", kMarginFailed,
     kMarginCreated},
    {9226, kMarginLogger, CurveSource::CejMargin, false, kFewMarginPoints, kMarginInvalid,
     "DovrenMarginCejCurveIgesView: Unable to get start level, use default level.", kMarginFailed,
     kMarginCreated},
    {9133, kMarginLogger, CurveSource::CejMargin, false, kFewMarginPoints, kMarginInvalid,
     "AsaMarginCejCurveIgesView: Unable to get start level, use default level.",
     "Failed to save ASA Crown Cej Margin Curve IGES file!", "ASA Crown Cej Margin Curve IGES file created."},
    {9339, kMarginLogger, CurveSource::ScrewRetainedMargin, false, kFewMarginPoints, kMarginInvalid,
     "SRCrownMarginCurveIgesView: Unable to get start level, use default level.",
     "Failed to save Margin Curve IGES file!", "Margin Curve IGES file created."},
    {9167, "morvane.zpr.components.CRCrownOcclusalCurveView", CurveSource::Occlusal, false,
     "Problem OCC curve!", "Problem CR Crown Model!", nullptr, "Failed to save Occlusal Curve IGES file!",
     "Occlusal Curve IGES file created."},
    {9117, "morvane.zpr.components.AsaCrownOcclusalCurveView", CurveSource::Occlusal, false,
     "Problem ASA OCC curve!", "Problem ASA Crown Model!", nullptr,
     "Failed to save ASA Occlusal Curve IGES file!", "ASA Occlusal Curve IGES file created."},
    {9280, "morvane.zpr.components.PcbCrownOcclusalCurveView", CurveSource::Occlusal, false,
     "Problem OCC curve!", "Problem CR Crown Model!", nullptr, "Failed to save Occlusal Curve IGES file!",
     "Occlusal Curve IGES file created."},
    {9354, "morvane.zpr.components.TempCrownOcclusalCurveView", CurveSource::Occlusal, true,
     "Problem OCC curve!", "Problem CR Crown Model!", nullptr,
     "Failed to save TempCrown Occlusal Curve IGES file!", "TempCrown Occlusal Curve IGES file created."},
};

// Throws for an identifier without a row, first of all in the constructor, which needs the logger
// name.
const CurveLayout& curveLayoutFor(int typeId)
{
    for (const CurveLayout& layout : kCurveLayouts)
        if (layout.typeId == typeId)
            return layout;
    throw std::logic_error("no crown curve IGES layout for type " + std::to_string(typeId));
}

// A null margin gives an empty list, which definition() then reports as too few points, so callers
// need no null test. The margin is updated first, so that the points are current.
std::vector<Point3> contourOf(Margin* margin)
{
    std::vector<Point3> points;
    if (margin)
    {
        margin->update();
        margin->getMarginPoints(points, XForm());
    }
    return points;
}

} // namespace

CrownCurveIgesViewBase::CrownCurveIgesViewBase(const std::string& name, brandel::Component* component,
                                               const ExportViewDescription& description)
    : ExportIgesView(name, component, description),
      m_logger(std::make_shared<Logger>(curveLayoutFor(description.typeId).loggerName))
{
}

bool CrownCurveIgesViewBase::definition(std::string path)
{
    const CurveLayout& layout = curveLayoutFor(getTypeId());
    std::vector<Point3> points;
    // Both branches must set the frame, since the shared ending applies it to the points.
    Transformer frame;
    int level = 0;
    std::string folder = DataPaths::exportDir();
    // The occlusal curve keeps -1 for both; the margin curves replace them with the crown's case
    // id number and number.
    int suffixA = -1;
    int suffixB = -1;

    if (layout.source == CurveSource::ScrewRetainedMargin)
    {
        auto* crown = dynamic_cast<SRCrownComp*>(getComponent());
        SRCAbutmentSolid* solid = crown ? crown->getAbutmentSolid() : nullptr;
        if (!solid)
            return false;
        points = contourOf(solid->margin);
        // Tested before the solid is updated, so a short curve is reported as such even when the
        // solid is invalid as well.
        if (points.size() < 5)
        {
            m_logger->error(layout.tooFewPoints);
            return false;
        }
        solid->update();
        if (!solid->valid)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
        // The solid's mesh is in its model frame, so its part transform is the identity.
        frame = crown->isTitanium() ? crown->getImplantTransform() : crown->getExportTransform();
        suffixA = crown->getCaseIdNumber();
        suffixB = crown->getNumber();
    }
    else
    {
        CementedCrownComp* crown = layout.temporary ? dynamic_cast<TempCrownComp*>(getComponent())
                                                    : dynamic_cast<CementedCrownComp*>(getComponent());
        CementedCrownSolid* solid = crown ? crown->getSolid() : nullptr;
        if (!solid)
            return false;
        // Four points are enough for an occlusal curve but stop a margin curve, which needs five.
        const std::size_t fewest = layout.source == CurveSource::Occlusal ? 4 : 5;
        // Only the margins go through contourOf(). The solid may have no crown model; the second
        // margin then counts as null and ends in the error for too few points.
        if (layout.source == CurveSource::Occlusal)
            points = crown->getOcclusalCurvePoints();
        else if (layout.source == CurveSource::CejMargin)
            points = contourOf(solid->crown ? solid->crown->secondMargin : nullptr);
        else
            points = contourOf(solid->innerMargin);
        if (points.size() < fewest)
        {
            m_logger->error(layout.tooFewPoints);
            return false;
        }
        solid->update();
        if (!solid->valid)
        {
            m_logger->error(layout.invalidModel);
            return false;
        }
        // A cemented crown's points need two moves, the part transform here and the export
        // transform below. Their order matters, since transforms cannot be swapped in general. The
        // part transform is computed after update(), so that it belongs to the current solid.
        Transformer part;
        solid->computePartTransform(part);
        transformPoints(part, points);
        frame = crown->getExportTransform();
        // An occlusal curve goes to a subfolder named by exportName, while a margin curve stays in
        // the export folder and is told apart by the two numbers.
        if (layout.source == CurveSource::Occlusal)
        {
            folder += "/" + exportName;
        }
        else
        {
            suffixA = crown->getCaseIdNumber();
            suffixB = crown->getNumber();
        }
    }
    transformPoints(frame, points);
    // A curve of 25 points is written whole, one of 26 is thinned. The minimum count was tested
    // before this step, not after it.
    if (points.size() > 25)
        decimate(points, 4);
    // Margin curves ask for a start level, with 200 as the default, and set the degree to 2. An
    // occlusal curve keeps level 0 and the degree the view already has.
    if (layout.source != CurveSource::Occlusal)
    {
        level = crownCurveStartLevel(*m_logger, layout.startLevel, 200);
        m_degree = 2;
    }

    if (!writeCrownIgesCurve(*this, points, path, true, level, folder, suffixA, suffixB))
    {
        m_logger->error(layout.failed);
        return false;
    }
    m_logger->info(layout.created);
    return true;
}

// The file is written by definition(), so there is nothing to stream.
bool CrownCurveIgesViewBase::body(std::ostream&)
{
    return true;
}

} // namespace KTV
