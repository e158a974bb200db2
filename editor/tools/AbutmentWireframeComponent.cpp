/*
 * Builds the wireframe of an abutment in the frame of its core, in a style chosen once from the
 * configuration. buildGeometry first copies the needed curves and points into a WireModels, then
 * either appends the open drawing directly or fills a list of polyline slots for a closed one. In
 * the closed styles, rays along the vertical lines are cut with a surface ruled between the two
 * occlusal profiles; the hits form the top contour, which in turn clips the contour lines. Slots
 * are drawn only if filling succeeds, whereas the arcs, occlusion segments and middle line of a
 * closed drawing follow in either case.
 */
#include "editor/tools/AbutmentWireframeComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "editor/tools/CoreCurves_p.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/RuledSurface.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace brandel
{

AbutmentWireframeComponent::AbutmentWireframeComponent(const std::string& name, const CaseId& caseId,
                                                       int toothNumber, Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.brandel.tools.abutmentwireframecomponent")}
{
    // This default matches no comparison below and so ends in mode 2, as does any unknown text. A
    // missing configuration item is therefore harmless, but other exceptions leave the
    // constructor.
    std::string text = "FITTOP_WIREFRAME";
    try
    {
        text = KTV::Config::getString("Model", "AbutmentWireframe");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
    }
    if (text == "DETAILED_WIREFRAME")
        m_mode = 3;
    else if (text == "SIMPLIFIED_WIREFRAME")
        m_mode = 1;
    else if (text == "OPEN_WIREFRAME")
        m_mode = 0;
    else
        m_mode = 2;
}

AbutmentWireframeComponent::~AbutmentWireframeComponent() = default;

int AbutmentWireframeComponent::getId() const
{
    return -1;
}

namespace
{

using Polyline = std::vector<KTV::Point3>;

KTV::Point3 midpoint(const KTV::Point3& a, const KTV::Point3& b)
{
    return KTV::Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// Gives a at f = 0 and b at f = 1. The factor is not clamped, so callers keep it within that
// range.
KTV::Point3 blend(const KTV::Point3& a, const KTV::Point3& b, double f)
{
    return KTV::Point3((1.0 - f) * a.x + f * b.x, (1.0 - f) * a.y + f * b.y, (1.0 - f) * a.z + f * b.z);
}

// What the drawings read of the abutment, in the core's frame.
struct WireModels
{
    Polyline margin;
    Polyline lower;
    Polyline upper;
    KTV::Point3 occlusion[4]; // occlusion points 3 to 6
    Polyline firstProfile;
    Polyline secondProfile;
    double cuspAngle = 0.0; // degrees
};

// Returns false before anything is copied if one of the four models is missing. The parameters are
// not among them, since the cusp angle has a fallback.
bool readModels(KTV::AbutmentComp& abutment, WireModels& m)
{
    KTV::AbutmentCore* core = abutment.getCore();
    KTV::Margin* margin = abutment.getMarginModel();
    KTV::AbutmentOcclusion* occlusion = abutment.getOcclusion();
    KTV::OcclusalProfile* profile = abutment.getOcclusalProfile();
    if (!core || !margin || !occlusion || !profile)
        return false;
    detail::coreCurves(&abutment, m.upper, m.lower);
    margin->update();
    // Margin points are stored in the margin's own placement, so they go through its transform and
    // then the inverse of the core's to match the other curves.
    const KTV::XForm toCore(!core->getTransform() * margin->getTransform());
    margin->getMarginPoints(m.margin, toCore);
    if (!m.margin.empty())
        KTV::Margin::resamplePoints(m.margin, 1.0);
    m.occlusion[0] = occlusion->getOcclusionPoint3();
    m.occlusion[1] = occlusion->getOcclusionPoint4();
    m.occlusion[2] = occlusion->getOcclusionPoint5();
    m.occlusion[3] = occlusion->getOcclusionPoint6();
    // The side contours are read straight from fields, so the profile must be updated first.
    profile->update();
    m.firstProfile = profile->sideContourA;
    m.secondProfile = profile->sideContourB;
    const KTV::AbutmentParameters* parameters = abutment.getAbutmentParameters();
    m.cuspAngle = parameters ? parameters->getCuspAngle() : profile->abutmentParameters.getCuspAngle();
    return true;
}

// N lines across the occlusal profiles from occlusion point 3 to point 4, tilted by the cusp angle,
// then the lines through their first and through their last points.
void occlusalLines(const WireModels& m, int n, std::vector<Polyline>& lines, Polyline& startSide,
                   Polyline& endSide)
{
    // A negative n gives no lines instead of a huge size after the cast.
    lines.assign(std::size_t(std::max(0, n)), Polyline());
    startSide.clear();
    endSide.clear();
    const double x1 = m.occlusion[0].x;
    // n lines have n - 1 gaps, and a single line would divide by zero. With x from -3 to 3 and n =
    // 3 the step is 3, which puts the lines at -3, 0 and 3.
    const double f = n > 1 ? (m.occlusion[1].x - x1) / double(n - 1) : 0.0;
    const double s = std::sin(m.cuspAngle * M_PI / 180.0);
    // The profiles are paired by index, so points beyond the end of the shorter one are ignored.
    const std::size_t count = std::min(m.firstProfile.size(), m.secondProfile.size());
    for (int i = 0; i < n; ++i)
    {
        Polyline& line = lines[std::size_t(i)];
        for (std::size_t k = 0; k < count; ++k)
        {
            KTV::Point3 p = midpoint(m.firstProfile[k], m.secondProfile[k]);
            p.x = x1 + i * f;
            // The tilt pivots about x = 0 and uses the x just assigned, so the order of these two
            // lines matters. At 30 degrees the sine is 0.5: a point at x = 2 goes down by 1 and
            // one at x = -2 goes up by 1.
            p.y -= s * p.x;
            line.push_back(p);
        }
        if (!line.empty())
        {
            startSide.push_back(line.front());
            endSide.push_back(line.back());
        }
    }
}

// The mid-points of the lower and upper contours over the facial eighth around their first point.
Polyline midLine(const WireModels& m)
{
    Polyline line;
    const std::size_t n = m.lower.size();
    // Points are paired by index over the length of the lower contour, so a shorter upper contour
    // gives an empty line.
    if (m.upper.size() < n)
        return line;
    // The eighth straddles the start of the contour, so its end is taken before its beginning to
    // keep the points in sequence. With 32 points the indices run 28 to 31, then 0 to 3.
    for (std::size_t k = 7 * n / 8; k < n; ++k)
        line.push_back(midpoint(m.lower[k], m.upper[k]));
    if (n >= 8)
        for (std::size_t k = 0; k < n / 8; ++k)
            line.push_back(midpoint(m.lower[k], m.upper[k]));
    return line;
}

// The point of the curve at position t between its points (as the vertical lines take it).
KTV::Point3 pointAt(const Polyline& curve, double t, std::size_t i0)
{
    // The curve must not be empty, or this subtraction wraps around. Both indices are clamped, so
    // a curve shorter than the margin yields its last point. For t = 2.25 and i0 = 2 the result
    // lies a quarter of the way from point 2 to point 3.
    const std::size_t last = curve.size() - 1;
    const std::size_t a = std::min(i0, last);
    const std::size_t b = std::min(a + 1, last);
    return blend(curve[a], curve[b], t - std::floor(t));
}

// The nearest hit at a non-negative parameter of the ray from a through b on the triangles.
bool rayHit(const std::vector<KTV::Triangle>& triangles, const KTV::Point3& a, const KTV::Point3& b,
            KTV::Point3& hit)
{
    // The second point only gives the direction: a hit may lie before b or beyond it.
    const KTV::Line ray(KTV::Vector3(b.x - a.x, b.y - a.y, b.z - a.z), a);
    bool found = false;
    double best = 0.0;
    for (const KTV::Triangle& triangle : triangles)
    {
        KTV::Point3 point;
        double t = 0.0;
        // A negative parameter means the surface lies behind a. When no triangle qualifies, hit
        // keeps the caller's value.
        if (!triangle.intersect(ray, point, &t, nullptr, nullptr) || t < 0.0)
            continue;
        if (!found || t < best)
        {
            found = true;
            best = t;
            hit = point;
        }
    }
    return found;
}

// Crossing of segments ab and cd in the plane y = 0: the parameter along ab, or false.
bool crossXZ(const KTV::Point3& a, const KTV::Point3& b, const KTV::Point3& c, const KTV::Point3& d,
             double& s)
{
    // Segments whose bounding rectangles in x and z do not overlap cannot cross, which spares the
    // division for most contour segments far from the line.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.z, b.z) < std::min(c.z, d.z) || std::max(c.z, d.z) < std::min(a.z, b.z))
        return false;
    const double rx = b.x - a.x, rz = b.z - a.z;
    const double qx = d.x - c.x, qz = d.z - c.z;
    const double denominator = rx * qz - rz * qx;
    // Parallel segments count as not crossing, even where they overlap. In that case s is left
    // unset, so it may be read only after a true result.
    if (std::abs(denominator) < 1e-12)
        return false;
    const double ex = c.x - a.x, ez = c.z - a.z;
    // Example in (x, z): from (0, 0) to (4, 0) against (1, -1) to (1, 1) the denominator is 8, s
    // is 2 / 8 = 0.25 and u is 4 / 8 = 0.5, so they cross at x = 1.
    s = (ex * qz - ez * qx) / denominator;
    const double u = (ex * rz - ez * rx) / denominator;
    return s >= 0.0 && s <= 1.0 && u >= 0.0 && u <= 1.0;
}

// The part of the line between its first two crossings of the contour (seen from above); the line
// as it is with fewer crossings.
Polyline clipToContour(const Polyline& line, const Polyline& contour)
{
    Polyline result;
    int crossings = 0;
    for (std::size_t i = 0; i + 1 < line.size() && crossings < 2; ++i)
    {
        std::vector<double> along;
        for (std::size_t j = 0; j + 1 < contour.size(); ++j)
        {
            double s = 0.0;
            if (crossXZ(line[i], line[i + 1], contour[j], contour[j + 1], s))
                along.push_back(s);
        }
        // Crossings are found in the order of the contour's segments, so they are sorted to follow
        // the line. Otherwise the first two would not be the first two along it.
        std::sort(along.begin(), along.end());
        for (double s : along)
        {
            if (crossings == 2)
                break;
            result.push_back(blend(line[i], line[i + 1], s));
            ++crossings;
        }
        // Between the two crossings the line's own points are kept. A crossing at exactly 1.0
        // already is the segment's end point, which is then not added twice.
        if (crossings == 1 && (along.empty() || along.back() < 1.0))
            result.push_back(line[i + 1]);
    }
    if (crossings < 2)
        return line;
    // The point after the first crossing may repeat the second one.
    if (result.size() >= 2 && result[result.size() - 2].distance(result.back()) < 1e-12)
        result.pop_back();
    return result;
}

// The slot layout of a closed drawing.
struct SlotLayout
{
    // Slots 0 to 2 hold the lower core, upper core and top contours, followed by the vertical
    // lines, the contour lines and the two side lines. The values are copied from the component's
    // fields so that the filling code needs no access to it.
    int mode;
    int verticalCount;
    int topSamples;
    int firstVerticalSlot;
    int firstContourSlot;
    int contourCount;
    int startSideSlot;
    int endSideSlot;
};

// Fills the slots of a simplified or fit-top drawing; false when the drawing cannot be completed.
bool fillClosedSlots(const WireModels& m, const SlotLayout& layout, std::vector<Polyline>& slots,
                     const KTV::Logger& logger)
{
    slots[0] = m.lower;
    slots[1] = m.upper;
    const int marginCount = int(m.margin.size());
    const int v = layout.verticalCount;
    std::vector<double> positions(std::size_t(std::max(0, v)), 0.0);
    if (marginCount > 0)
    {
        const double step = double(marginCount) / double(v);
        for (int k = 0; k < v; ++k)
        {
            const double t = k * step;
            positions[std::size_t(k)] = t;
            const std::size_t i0 = std::size_t(std::min(int(std::floor(t + 1e-6)), marginCount - 1));
            Polyline line;
            // The order margin, lower, upper matters: the rays below run from the last but one
            // point through the last one. The same index is used on all three curves, so they are
            // taken to start at the same place.
            for (const Polyline* curve : {&m.margin, &m.lower, &m.upper})
                if (!curve->empty())
                    line.push_back(pointAt(*curve, t, i0));
            slots[std::size_t(layout.firstVerticalSlot + k)] = line;
        }
    }
    // Too few profile points for the occlusal surface: the caller then draws none of the slots,
    // not even those filled so far.
    if (m.firstProfile.size() < 3 || m.secondProfile.size() < 3)
        return false;
    std::vector<Polyline> occlusal;
    occlusalLines(m, layout.contourCount, occlusal, slots[std::size_t(layout.startSideSlot)],
                  slots[std::size_t(layout.endSideSlot)]);
    for (int i = 0; i < layout.contourCount; ++i)
        slots[std::size_t(layout.firstContourSlot + i)] = occlusal[std::size_t(i)];

    double upperHeight = 0.0;
    for (const KTV::Point3& p : m.upper)
        upperHeight += p.y;
    // The average height of the upper contour, taken as an absolute value, so the comparisons
    // below do not depend on the sign of y.
    const double h = m.upper.empty() ? 0.0 : std::abs(upperHeight / double(m.upper.size()));
    // In fit-top mode an occlusal step lower than the upper contour needs no top contour. With h =
    // 5 and points at y 4 and 5 the mean is 4.5, so slot 2 stays empty, slot 1 keeps the upper
    // contour and the contour lines stay unclipped.
    if (layout.mode == 2 && std::abs((m.occlusion[0].y + m.occlusion[1].y) / 2.0) < h)
        return true;

    const auto started = std::chrono::steady_clock::now();
    const KTV::RuledSurface surface(KTV::PointVector(m.firstProfile), KTV::PointVector(m.secondProfile), 2,
                                    nullptr, false, false);
    std::vector<KTV::Triangle> triangles;
    std::vector<KTV::Triangle> parameterTriangles;
    surface.sampleAlongDirection(20, triangles, parameterTriangles);
    Polyline top;
    for (int k = 0; k < v; ++k)
    {
        Polyline& line = slots[std::size_t(layout.firstVerticalSlot + k)];
        if (line.size() < 2)
            continue;
        KTV::Point3 hit;
        if (layout.mode == 1)
        {
            // Simplified mode extends or shortens the line from the lower contour towards the
            // upper one until it meets the occlusal surface.
            if (rayHit(triangles, line[line.size() - 2], line.back(), hit))
            {
                line.back() = hit;
                top.push_back(hit);
            }
            else
            {
                // On a miss the upper point is dropped and the ray from margin to lower contour is
                // tried. If that misses too, the line stays shortened and adds nothing to the top
                // contour.
                line.pop_back();
                if (line.size() >= 2 && rayHit(triangles, line[line.size() - 2], line.back(), hit))
                {
                    line.back() = hit;
                    top.push_back(hit);
                }
            }
            continue;
        }
        if (!rayHit(triangles, line[line.size() - 2], line.back(), hit))
            continue;
        // A hit higher than the average upper contour keeps the upper point as a bend and becomes
        // an additional end point. A lower hit replaces the upper point, so the line stops at the
        // occlusal surface.
        if (std::abs(hit.y) > h && !m.upper.empty() && marginCount > 0)
        {
            const double t = positions[std::size_t(k)];
            const std::size_t i0 = std::size_t(std::min(int(std::floor(t + 1e-6)), marginCount - 1));
            line.back() = pointAt(m.upper, t, i0);
            line.push_back(hit);
        }
        else
        {
            line.back() = hit;
        }
        top.push_back(hit);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    logger.debug("Abutment Contour Top: compute took " + std::to_string(took.count()) + " sec");

    Polyline kept;
    // Neighbouring hits closer than 1e-6 are merged, so the interpolation below does not receive
    // coincident neighbours from the hits.
    for (const KTV::Point3& p : top)
        if (kept.empty() || kept.back().distance(p) >= 1e-6)
            kept.push_back(p);
    // Fewer than three distinct hits cannot enclose an area, so there is no top contour to clip
    // against.
    if (kept.size() < 3)
        return false;
    kept.push_back(kept.front());
    const KTV::InterpolatedCurve curve(2, KTV::PointVector(kept), true, nullptr, nullptr);
    Polyline contour;
    const double start = curve.getStartParameter();
    const double end = curve.getEndParameter();
    // Dividing by the count less one puts the first and last samples on the two ends of the curve.
    // The clipping below needs this, since it walks from sample to sample and does not join the
    // last one to the first.
    for (int i = 0; i < layout.topSamples; ++i)
        contour.push_back(curve.evaluate(start + (end - start) * double(i) / double(layout.topSamples - 1)));
    slots[2] = contour;
    for (int i = 0; i < layout.contourCount; ++i)
    {
        Polyline& line = slots[std::size_t(layout.firstContourSlot + i)];
        line = clipToContour(line, contour);
    }
    // The top contour takes the place of the upper core contour. This comes last, because the rays
    // and the average height still use the upper points and a failure must return earlier.
    slots[1].clear();
    return true;
}

} // namespace

void AbutmentWireframeComponent::buildGeometry()
{
    auto output = vtkSmartPointer<vtkPolyData>::New();
    // Set before the models are read, so an owner that is no abutment, or one with a model
    // missing, shows an empty drawing.
    setOutput(output);
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent());
    WireModels m;
    if (!abutment || !readModels(*abutment, m))
        return;
    auto append = [&output](const Polyline& line)
    {
        // Empty polylines are skipped here, which lets the code below pass slots and arcs that
        // were never filled.
        if (!line.empty())
            KTV::appendPolylineToPolyData(line, output);
    };
    const int marginCount = int(m.margin.size());

    if (m_mode == 0)
    {
        append(m.lower);
        append(m.upper);
        const double x = double(marginCount) / double(m_verticalLineCount);
        for (int j = 0; j < m_verticalLineCount; ++j)
        {
            const std::size_t g = std::size_t(std::floor(j * x + 0.5));
            Polyline line;
            for (const Polyline* curve : {&m.margin, &m.lower, &m.upper})
                if (!curve->empty())
                    line.push_back((*curve)[g < curve->size() ? g : 0]);
            append(line);
        }
        std::vector<Polyline> occlusal;
        Polyline startSide;
        Polyline endSide;
        occlusalLines(m, m_contourLineCount, occlusal, startSide, endSide);
        for (const Polyline& line : occlusal)
            append(line);
        append(startSide);
        append(endSide);
        append(midLine(m));
        return;
    }

    // The contour line count whose spacing along the occlusal step comes closest to the vertical
    // lines' spacing along the margin.
    if (marginCount < m_verticalLineCount)
        m_contourLineCount = 3;
    else
    {
        // The branch above handles margins with fewer points than vertical lines, so index 0
        // exists here. w is the number of margin points between two vertical lines, and g is the
        // straight distance it spans.
        const int w = int(std::floor(double(marginCount) / m_verticalLineCount + 0.5));
        const double g = m.margin[0].distance(m.margin[std::size_t(std::min(w, marginCount - 1))]);
        const double h = m.occlusion[0].distance(m.occlusion[1]);
        double l = std::abs(h / 2.0 - g);
        if (l >= 1000000.0)
            l = 1000000.0;
        const double mm = std::abs(h / 3.0 - g);
        const double q = std::abs(h / 4.0 - g);
        // Three, four and five lines split the step h into 2, 3 and 4 gaps. With h = 6 and g = 1.4
        // the differences are 1.6, 0.6 and 0.1, which gives 5 lines; with g = 2 they are 1, 0 and
        // 0.5, which gives 4.
        m_contourLineCount = std::min(l, mm) > q ? 5 : (l > mm ? 4 : 3);
    }
    const int n = m_contourLineCount;
    m_topSlotCount = 3;
    m_topSamples = 5 * m_verticalLineCount;
    m_baseVerticalCount = 20;
    // A margin with enough points gets three times as many vertical lines, for a finer top
    // contour, of which only every third is drawn. With 100 points 60 are computed and 20 drawn;
    // with 50 points 20 are computed and all are drawn.
    m_verticalCount = 3 * m_verticalLineCount < marginCount ? 3 * m_verticalLineCount : m_verticalLineCount;
    m_verticalStep = m_verticalCount == m_verticalLineCount ? 1 : 3;
    m_lowerCoreSlot = 0;
    m_upperCoreSlot = 1;
    m_topContourSlot = 2;
    m_firstVerticalSlot = 3;
    m_lastVerticalSlot = m_verticalCount + 2;
    m_firstContourSlot = m_verticalCount + 3;
    m_lastContourSlot = m_verticalCount + 2 + n;
    m_startSideSlot = m_verticalCount + 3 + n;
    m_endSideSlot = m_verticalCount + 4 + n;
    std::vector<Polyline> slots(std::size_t(m_verticalCount + 5 + n));

    bool filled = m_mode == 3;
    if (m_mode == 1 || m_mode == 2)
    {
        try
        {
            const SlotLayout layout{
                m_mode, m_verticalCount, m_topSamples, m_firstVerticalSlot, m_firstContourSlot,
                n,      m_startSideSlot, m_endSideSlot};
            filled = fillClosedSlots(m, layout, slots, *m_logger);
        }
        catch (const std::exception&)
        {
            KTV::writeConsoleLine(
                "AbutmentWireframeComponent::drawClosed - Problem to create contour wireframe! ");
            // An exception can leave the slots half filled, so none of them is drawn. The shared
            // lines at the end still are.
            filled = false;
        }
    }
    if (filled)
    {
        for (int s = 0; s < m_topSlotCount; ++s)
            append(slots[std::size_t(s)]);
        for (int s = m_firstVerticalSlot; s <= m_lastVerticalSlot; ++s)
            if ((s - m_firstVerticalSlot) % m_verticalStep == 0)
                append(slots[std::size_t(s)]);
        for (int s = m_firstContourSlot; s <= m_lastContourSlot; ++s)
            append(slots[std::size_t(s)]);
    }
    const std::size_t u = m.upper.size();
    Polyline arc;
    // Two short arcs of the upper contour, placed symmetrically about its start. With 64 points
    // they cover indices 10 to 17 and 46 to 53; an empty contour gives empty arcs.
    for (std::size_t k = 5 * u / 32; k < 9 * u / 32; ++k)
        arc.push_back(m.upper[k]);
    append(arc);
    arc.clear();
    for (std::size_t k = 23 * u / 32; k < 27 * u / 32; ++k)
        arc.push_back(m.upper[k]);
    append(arc);
    append({m.occlusion[0], m.occlusion[1]});
    append({m.occlusion[2], m.occlusion[3]});
    append(midLine(m));
}

} // namespace brandel
