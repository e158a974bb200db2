/*
 * Exports one curve of an abutment, such as its margin, counterbore or slot, as an IGES file or,
 * for the core margin, optionally as a point list. A table keyed by the view's type id supplies
 * the curve, model, messages and default level. definition updates the model, checks it, moves the
 * points into the export placement, stores a height measured from them on the abutment and hands
 * them to writeIgesCurve. The core margin view branches off to writeCoreMargin, which has its own
 * checks and options. Both paths set m_degree before the curve is written.
 */
#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/models/Margin.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"
#include "export/abutment/ekv/EkvExportMarginCurveIgesView.h"
#include "export/iges/IgesDirectoryEntry.h"
#include "export/iges/IgesFile.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/PointListMeasures.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// Counterbore and Slot both start from the counterbore cut's points; Slot also thins them and
// makes the solid rebuild afterwards.
enum class Curve
{
    Counterbore,
    Margin,
    CoreMargin,
    Slot
};

// What differs between the curve views.
struct CurveViewKind
{
    int typeId;
    const char* logger;
    Curve curve;
    bool healing; // the healing model, else the abutment solid
    // Used when the CurveStartLevel setting is absent.
    int defaultLevel;
    const char* settingPrefix; // names the view in the setting messages
    // Set for the Margin rows and null elsewhere, because just those views read the detect width.
    // A new Margin row needs it, as the message builds a std::string from it.
    const char* detectWidthPrefix;
    const char* failed;
    const char* created;
};

// Each view class needs a row here with its own type id: the lookup returns the first match, and a
// view without a row cannot be constructed.
const CurveViewKind kCurveViewKinds[] = {
    {ExportCBoreCurveIgesView::kTypeId, "morvane.zpr.components.exportcborecurveigesview", Curve::Counterbore,
     false, 201, "ExportMarginCurveIgesView", nullptr, "Failed to save Counterbore Curve IGES file!",
     "Counterbore Curve IGES file created."},
    {EkvExportCBoreCurveIgesView::kTypeId, "morvane.zpr.components.ekvexportcborecurveigesview",
     Curve::Counterbore, true, 201, "EkvExportMarginCurveIgesView", nullptr,
     "Failed to save Ekv Counterbore Curve IGES file!", "Ekv Counterbore Curve IGES file created."},
    {ExportMarginCurveIgesView::kTypeId, "morvane.zpr.components.exportmargincurveigesview", Curve::Margin,
     false, 200, "ExportMarginCurveIgesView", "ExportCBoreCurveIgesView",
     "Failed to save Margin Curve IGES file!", "Margin Curve IGES file created."},
    {EkvExportMarginCurveIgesView::kTypeId, "morvane.zpr.components.ekvexportmargincurveigesview",
     Curve::Margin, true, 200, "EkvExportMarginCurveIgesView", "EkvExportCBoreCurveIgesView",
     "Failed to save Margin Curve IGES file!", "Margin Curve IGES file created."},
    {ExportCoreMarginCurveView::kTypeId, "morvane.zpr.components.exportcoremargincurveview",
     Curve::CoreMargin, false, 200, "ExportCoreMarginCurveView", nullptr,
     "Failed to save Margin Curve IGES file!", "Margin Curve IGES file created."},
    {AsaTiSlotCurveIgesView::kTypeId, "morvane.zpr.components.AsaTiSlotCurveIgesView", Curve::Slot, false,
     201, "AsaTiSlotCurveIgesView", nullptr, "Failed to save ASA Slot Curve IGES file!",
     "ASA Slot Curve IGES file created."},
};

const CurveViewKind& curveViewKind(int typeId)
{
    for (const CurveViewKind& kind : kCurveViewKinds)
        if (kind.typeId == typeId)
            return kind;
    throw std::invalid_argument("no abutment curve IGES view of type " + std::to_string(typeId));
}

// The int setting of section "ZirconiaExport", or fallback after the message.
int zirconiaExportInt(const Logger& logger, const char* name, int fallback, const std::string& message)
{
    // Only a missing item falls back; any other exception from the settings passes through to the
    // caller.
    try
    {
        return Config::getInt("ZirconiaExport", name);
    }
    catch (const ConfigItemNotFound&)
    {
        logger.error(message);
        return fallback;
    }
}

// The model a curve view reads: its update, validity, margin and counterbore cut.
struct CurveModel
{
    // Borrowed pointers: the abutment's model keeps ownership, so they must not be deleted or held
    // beyond the export.
    ModelBase* model = nullptr;
    AbutmentSolid* solid = nullptr; // null for the healing model
    Margin* margin = nullptr;
    CBoreCut* cut = nullptr;
};

// A missing model gives an all-null CurveModel, which callers detect through its model pointer.
CurveModel curveModelOf(AbutmentComp& abutment, bool healing)
{
    if (healing)
    {
        HealingAbutment* model = abutment.getHealingModel();
        return model ? CurveModel{model, nullptr, model->margin, model->counterboreCut.get()} : CurveModel{};
    }
    AbutmentSolid* solid = abutment.getSolid();
    return solid ? CurveModel{solid, solid, solid->margin, solid->counterboreCut.get()} : CurveModel{};
}

// The margin is updated first so that the points match its current inputs. Without a margin the
// list is empty and the caller's minimum count rejects it.
std::vector<Point3> marginPointsOf(const CurveModel& model)
{
    std::vector<Point3> points;
    if (model.margin)
    {
        model.margin->update();
        model.margin->getMarginPoints(points, XForm());
    }
    return points;
}

// Needs a non-null model. The update has to come before the read, since it may change the cut; the
// points are returned as a copy that the caller can transform freely.
std::vector<Point3> counterborePointsOf(const CurveModel& model)
{
    model.model->update();
    return model.cut ? model.cut->counterborePoints : std::vector<Point3>();
}

// The solid's core margin as recorded with the option on (the solid rebuilds when an input changed);
// the option is off again afterwards (it is off but for these reads).
std::vector<Point3> coreMarginPointsOf(AbutmentSolid& solid)
{
    solid.setCoreMarginRecording(true);
    std::vector<Point3> points = solid.getCoreMarginPoints();
    solid.setCoreMarginRecording(false);
    return points;
}

} // namespace

namespace detail
{

// Returns the greatest absolute height among the margin points that lie, seen around the axis,
// within a window centred on one chosen counterbore point. The window is detectWidth wide at that
// point's distance from the axis. 0.0 means an empty counterbore, a chosen point on the axis, or
// no margin point inside the window. Both lists must be in the same placement.
double maxMarginHeightToCounterbore(const std::vector<Point3>& coreMargin,
                                    const std::vector<Point3>& counterbore, int axis, double detectWidth)
{
    if (counterbore.empty())
        return 0.0;
    const double e = getAbsExtent(counterbore, axis, -1);
    Point3 p = counterbore.front();
    // Takes the point whose absolute height matches the extent; among several matches the last one
    // wins, and the first point stands if none matches.
    for (const Point3& c : counterbore)
        if (std::fabs(std::fabs(c[axis]) - e) <= 1e-6)
            p = c;
    // q is the point on the axis level with p, so u is perpendicular to the axis and its length is
    // p's distance from it. Zero distance has no direction and would divide by zero below.
    Point3 q(0.0, 0.0, 0.0);
    q[axis] = p[axis];
    const Vector3 u(q, p);
    const double r = u.length();
    if (r <= 0.0)
        return 0.0;
    // Half the width over the distance gives the half angle in degrees: width 3.0 at distance 2.0
    // is atan(0.75), about 36.9. A margin point 30 degrees away then counts, one 40 degrees away
    // does not.
    const double halfAngle = std::atan(detectWidth * 0.5 / r) * 180.0 / M_PI;
    double best = 0.0;
    for (const Point3& m : coreMargin)
    {
        // Shifting the margin point to q's level leaves just its direction around the axis, so its
        // height does not affect the angle. The height is still taken from the unshifted m.
        Point3 moved = m;
        moved[axis] = q[axis];
        const Vector3 v(q, moved);
        if (v.length() <= 0.0)
            continue;
        if (u.angle(v) < halfAngle)
            best = std::max(best, std::fabs(m[axis]));
    }
    return best;
}

// One step per full 200 points, plus one when at least 5 are left over: 204 points give 1, 205
// give 2, 401 give 2 and 450 give 3.
int slotDecimationStep(std::size_t count)
{
    if (count <= 200)
        return 1;
    return static_cast<int>(count / 200) + (count % 200 >= 5 ? 1 : 0);
}

} // namespace detail

AbutmentCurveIgesViewBase::AbutmentCurveIgesViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportIgesView(name, component, description)
{
    // The lookup throws std::invalid_argument for a type id without a table row, so construction
    // fails before definition could run.
    m_logger = std::make_shared<Logger>(curveViewKind(description.typeId).logger);
}

bool AbutmentCurveIgesViewBase::definition(std::string path)
{
    const CurveViewKind& kind = curveViewKind(getTypeId());
    if (kind.curve == Curve::CoreMargin)
        return writeCoreMargin(path);

    // The reference cast throws std::bad_cast for a component of another type, instead of
    // returning false as the missing model does.
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const CurveModel model = curveModelOf(abutment, kind.healing);
    const char* invalid = kind.healing                ? "Problem Healing Abutment Model!"
                          : kind.curve == Curve::Slot ? "Problem ASA Abutment Solid Model!"
                                                      : "Problem Abutment Solid Model!";
    if (!model.model)
    {
        m_logger->error(invalid);
        return false;
    }
    // Index of the coordinate along which heights are measured: 2 for zirconia, 1 for the other
    // materials.
    const int axis = abutment.isZirconia() ? 2 : 1;
    const Transformer& placement = abutment.getExportMatrix(0);

    std::vector<Point3> points;
    if (kind.curve == Curve::Margin)
    {
        points = marginPointsOf(model);
        if (points.size() < 5)
        {
            m_logger->error("Problem Margin Curve with less sample points!");
            return false;
        }
        model.model->update();
    }
    else
        points = counterborePointsOf(model);
    // Validity is read only after an update: the margin branch calls it itself, the other branch
    // through counterborePointsOf.
    if (!model.model->valid)
    {
        m_logger->error(invalid);
        return false;
    }

    if (kind.curve == Curve::Slot)
    {
        const int step = detail::slotDecimationStep(points.size());
        if (step > 1)
            decimate(points, step);
    }
    transformPoints(placement, points);

    if (kind.curve == Curve::Margin)
    {
        // The height is measured on the core margin when there is a solid. The healing model has
        // none, so its own margin points serve instead.
        std::vector<Point3> second = model.solid ? coreMarginPointsOf(*model.solid) : marginPointsOf(model);
        transformPoints(placement, second);
        double width = 3.0;
        try
        {
            width = Config::getInt("Constants", "CBoreDetectWidth");
        }
        catch (const ConfigItemNotFound&)
        {
            m_logger->error(std::string(kind.detectWidthPrefix) +
                            ": Unable to get CBore detect width, use default value.");
        }
        // The counterbore gets the same placement as the margin points, because the measurement
        // compares their directions and heights.
        std::vector<Point3> counterbore = counterborePointsOf(model);
        transformPoints(placement, counterbore);
        abutment.setMaxMarginHeightToCounterbore(
            detail::maxMarginHeightToCounterbore(second, counterbore, axis, width));
        // Short curves keep all their points: 25 stay untouched, while 26 are already thinned.
        if (points.size() > 25)
            decimate(points, 4);
    }
    else if (!points.empty())
        abutment.setMinCounterboreHeight(getAbsExtent(points, axis, -1));

    if (kind.curve != Curve::Slot)
        zirconiaExportInt(*m_logger, "CurveDegree", 2,
                          std::string(kind.settingPrefix) +
                              ": Unable to get curve degree, use default degree.");
    m_degree = 2;

    // Only margin files carry the case item id and tooth number as suffixes; the others pass -1
    // for both.
    const bool suffixed = kind.curve == Curve::Margin;
    const std::string folder = kind.healing ? DataPaths::exportDir() + "/" + m_temporarySubfolder
                                            : DataPaths::exportDir() + "/" + getName();
    const bool written =
        writeIgesCurve(points, path, kind.defaultLevel, folder, suffixed ? abutment.getCaseItemId() : -1,
                       suffixed ? abutment.getToothNumber() : -1);
    // The channel is marked modified and the solid updated before the write result is tested, so
    // this happens after a failed export too.
    if (kind.curve == Curve::Slot && model.solid)
    {
        if (model.solid->channel)
            model.solid->channel->setModified(true);
        model.solid->update();
    }
    if (!written)
    {
        m_logger->error(kind.failed);
        return false;
    }
    m_logger->info(kind.created);
    return true;
}

bool AbutmentCurveIgesViewBase::body(std::ostream&)
{
    return true;
}

bool AbutmentCurveIgesViewBase::writeIgesCurve(const std::vector<Point3>& points, const std::string& path,
                                               int defaultLevel, const std::string& temporaryFolder,
                                               int suffixA, int suffixB)
{
    const CurveViewKind& kind = curveViewKind(getTypeId());
    IgesDirectoryEntry entry;
    entry.colour = 4;
    entry.form = 0;
    entry.level = zirconiaExportInt(*m_logger, "CurveStartLevel", defaultLevel,
                                    std::string(kind.settingPrefix) +
                                        ": Unable to get start level, use default level.");
    // Too few points fit no curve: nothing is written.
    if (points.size() < 2)
        return false;
    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
    // writeCurve fills the node list through head and tail. The list and the global section belong
    // to this method, and the result is kept in a local so that both are released whether or not
    // the write succeeded.
    writeCurve(&points, tail, head, &entry, true);
    IgesGlobalSection* section = nullptr;
    const int result = IgesFile::write(path, head, 1, section, temporaryFolder, suffixA, suffixB);
    IgesNode::freeList(head);
    delete section;
    return result == IgesFile::Written;
}

bool AbutmentCurveIgesViewBase::writeCoreMargin(const std::string& path)
{
    // The cast holds because the only table row with Curve::CoreMargin carries this class's type
    // id.
    auto& view = static_cast<ExportCoreMarginCurveView&>(*this);
    if (!prepareOutputFolder(
            path, *m_logger,
            "ExportXmlTextView::definition - Could not find and create the case Viewer directory!"))
        return false;

    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    AbutmentSolid* solid = abutment.getSolid();
    if (!solid)
    {
        m_logger->error("Problem Abutment Solid Model!");
        return false;
    }

    // Stays a default Transformer unless iTeroTransform is set and the factory supplies a reader.
    Transformer stored;
    if (view.iTeroTransform)
        if (std::unique_ptr<TransformerDAO> dao{TransformerDAOFactory::getDAO("")})
            stored = dao->read(abutment.getCaseItemId(), abutment.getToothNumber());
    const Transformer placement =
        detail::placementWithStored(stored, abutment.getExportMatrix(1), view.iTeroTransform);

    std::vector<Point3> points;
    if (view.useCoreMargin)
        points = coreMarginPointsOf(*solid);
    else
        points = marginPointsOf(curveModelOf(abutment, false));
    // Fewer than 15 points are refused before the solid is updated and its validity checked.
    if (points.size() < 15)
    {
        m_logger->error("Problem Margin Model!");
        return false;
    }
    solid->update();
    if (!solid->valid)
    {
        m_logger->error("Problem Abutment Solid Model!");
        return false;
    }

    transformPoints(placement, points);
    // The quarter turn depends on the tooth number and is applied to points already placed;
    // swapping the two transforms would generally give another result.
    if (view.iTeroOrientation)
        transformPoints(detail::jawQuarterTurnTransform(abutment.getToothNumber()), points);

    m_degree =
        zirconiaExportInt(*m_logger, "CurveDegree", 2,
                          "ExportCoreMarginCurveView: Unable to get curve degree, use default degree.");

    if (view.asIges)
    {
        decimate(points, 4);
        if (!writeIgesCurve(points, path, 200, DataPaths::exportDir() + "/" + getName(),
                            abutment.getCaseItemId(), abutment.getToothNumber()))
        {
            m_logger->error("Failed to save Margin Curve IGES file!");
            return false;
        }
        m_logger->info("Margin Curve IGES file created.");
        return true;
    }

    // The text output aims at sampleCount points: a list that already has that many is used
    // unchanged, any other is resampled as a closed curve.
    std::vector<Point3> samples;
    if (static_cast<int>(points.size()) == view.sampleCount)
        samples = points;
    else
        resampleClosedCurve(points, samples, view.sampleCount, 4);
    std::ofstream out(path);
    for (const Point3& p : samples)
        out << p.x << ' ' << p.y << ' ' << p.z << "\r\n";
    // Closing flushes what is still buffered and sets the fail state if that goes wrong, so the
    // test must follow it. The same test catches a file that never opened.
    out.close();
    // The lines must have reached the disk.
    if (!out)
    {
        m_logger->error("Failed to save Margin Curve IGES file!");
        return false;
    }
    m_logger->info("Margin Curve IGES file created.");
    return true;
}

} // namespace KTV
