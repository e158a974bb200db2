/*
 * Computes guide lines, a closed margin polyline and four marker positions from a margin and the
 * preferences, in one of four layouts picked by the margin height option. refresh finds the
 * abutment or crown, stops if the compared inputs are unchanged, and otherwise stores new geometry
 * in the member lists. getOutput later turns those lists into line cells, working on copies so
 * that the stored points can be reused on each call. The markers are sphere children created in
 * the constructor and moved by placeMarkers, so they are not part of the poly data.
 */
#include "editor/tools/MarginHeightComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"

#include <array>
#include <cmath>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace brandel
{

MarginHeightComponent::MarginHeightComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                             Component* parent, Component* owner, bool crownVariant)
    : ToolComponent{name, caseId, toothNumber, parent, owner}, m_direction{0.0, 0.0, 0.0}, m_crownVariant{
                                                                                               crownVariant}
{
    m_color = KTV::Config::getColor("MarginHeight", "Color", ",");
    // Creation order matters: placeMarkers hands out marker points by child order, so sphere i
    // stands for key point i. The spheres sit at the origin until a layout places them.
    for (int i = 0; i < 4; ++i)
        addChild(new KTV::SphereComp(makeMarkerName("MarginHeight", toothNumber, i), caseId, toothNumber,
                                     0.15, KTV::Point3(0.0, 0.0, 0.0)));
}

MarginHeightComponent::~MarginHeightComponent() = default;

int MarginHeightComponent::getId() const
{
    return -1;
}

namespace
{

KTV::Transformer poiTransformOf(const KTV::TransformParameters& t)
{
    KTV::Transformer out;
    KTV::makePoiTransformRotated(t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                                 t.getHexRotation(), out);
    return out;
}

// Applies the upper three rows, translation included. A direction therefore has to be mapped as
// the difference of two mapped points, as refresh does for the implant axis.
KTV::Point3 mapped(const KTV::Transformer& m, const KTV::Point3& p)
{
    return KTV::Point3(m.get(0, 0) * p.x + m.get(0, 1) * p.y + m.get(0, 2) * p.z + m.get(0, 3),
                       m.get(1, 0) * p.x + m.get(1, 1) * p.y + m.get(1, 2) * p.z + m.get(1, 3),
                       m.get(2, 0) * p.x + m.get(2, 1) * p.y + m.get(2, 2) * p.z + m.get(2, 3));
}

KTV::Point3 plus(const KTV::Point3& p, const KTV::Vector3& v)
{
    return KTV::Point3(p.x + v.x, p.y + v.y, p.z + v.z);
}

KTV::Vector3 minus(const KTV::Point3& a, const KTV::Point3& b)
{
    return KTV::Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The rotation of the quaternion (x, y, z, w), its products scaled by s = 2 / |q|^2 (0 for a zero
// quaternion).
std::array<double, 9> quaternionRotation(double x, double y, double z, double w)
{
    const double n = x * x + y * y + z * z + w * w;
    // With s = 0 the matrix is the identity. refresh relies on this for a direction of (0, -1, 0),
    // where both the axis and the atan2 value are zero.
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    return {1.0 - s * (y * y + z * z), s * (x * y - z * w),       s * (x * z + y * w),
            s * (x * y + z * w),       1.0 - s * (x * x + z * z), s * (y * z - x * w),
            s * (x * z - y * w),       s * (y * z + x * w),       1.0 - s * (x * x + y * y)};
}

// The transpose of a rotation is its inverse, so one matrix serves both ways: refresh turns a
// point with transposed false, shifts it along x, and turns it back with transposed true.
KTV::Point3 rotated(const std::array<double, 9>& r, const KTV::Point3& p, bool transposed)
{
    auto at = [&](int i, int j)
    { return transposed ? r[std::size_t(3 * j + i)] : r[std::size_t(3 * i + j)]; };
    return KTV::Point3(at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z,
                       at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z,
                       at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z);
}

// Index of the contour point nearest to p (0 for an empty contour).
std::size_t nearestIndex(const std::vector<KTV::Point3>& contour, const KTV::Point3& p)
{
    std::size_t best = 0;
    double bestDistance = 1e300;
    for (std::size_t i = 0; i < contour.size(); ++i)
    {
        const double d = contour[i].distance(p);
        // The strict comparison keeps the first of several equally near points.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

void MarginHeightComponent::refresh()
{
    m_abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent());
    m_crown = dynamic_cast<KTV::SRCrownComp*>(getOwnerComponent());
    // A crown does not hold the abutment itself; it is reached through the tooth unit that is the
    // crown's parent. Both pointers are looked up again on each refresh, before the change test.
    if (m_crown)
    {
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_crown->getParent());
        m_abutment = unit ? unit->getAbutment() : nullptr;
    }
    if (!m_abutment || (m_crownVariant && !m_crown))
        return;

    KTV::Margin* margin = nullptr;
    KTV::MarginParameters marginParameters;
    const KTV::TransformParameters* transform = nullptr;
    if (m_crownVariant)
    {
        margin = m_crown->getMargin();
        if (margin)
            marginParameters = margin->parameters;
        transform = m_crown->getTransformParameters();
    }
    else
    {
        margin = m_abutment->getMarginModel();
        if (const KTV::MarginParameters* parameters = m_abutment->getMarginParameters())
            marginParameters = *parameters;
        transform = m_abutment->getTransformParameters();
    }
    if (!margin || !transform)
        return;

    KTV::Preference preference;
    m_abutment->getPreference(preference);
    const int option = preference.getMarginHeightOption();
    // Options 0 and 1 share layout A, 2 is B, 3 is C and 4 is D. Any other value leaves the
    // previous geometry in place.
    if (option < 0 || option > 4)
        return;
    KTV::Vector3 direction(0.0, 0.0, 0.0);
    if (option <= 1)
        direction = m_crownVariant ? m_crown->getLocalPoi() : m_abutment->getLocalPoi();
    // m_unbuilt is cleared only after the lookups above have succeeded, so a refresh that returned
    // early for lack of a margin or transform still leaves the first build pending. The direction
    // counts only for options 0 and 1, the ones that read it.
    const bool changed = m_unbuilt || marginParameters != m_marginParameters ||
                         *transform != m_transformParameters || (option <= 1 && direction != m_direction);
    if (!changed)
        return;
    m_unbuilt = false;
    m_marginParameters = marginParameters;
    m_transformParameters = *transform;
    // For the other options the local direction is just zero, and storing it would overwrite the
    // value that layout A compares against.
    if (option <= 1)
        m_direction = direction;

    // The common values: the POI frame and its inverse, the interface radius, the key points.
    const KTV::Transformer poi = poiTransformOf(*transform);
    KTV::Transformer inverse = poi;
    inverse.invert();
    const double radius = m_abutment->getInterfaceParameters().interfaceDia / 2.0;
    const int tooth = m_abutment->getToothNumber();
    margin->update();
    const KTV::XForm frame = margin->getTransform();
    std::array<KTV::Point3, 4> keys = {margin->getLingualPoint(), margin->getLeftPoint(),
                                       margin->getFacialPoint(), margin->getRightPoint()};
    // Crown margin points are brought through the margin's own frame; abutment points are used as
    // they are.
    auto framed = [&](const KTV::Point3& p) { return m_crownVariant ? frame.transformPoint(p) : p; };
    const int highlighted = m_abutment->isFirstOrThirdQuadrant() ? 1 : 3;

    if (option <= 1)
    {
        // A: guide lines and the margin moved by the subgingival depths.
        double left = 0.0;
        double right = 0.0;
        KTV::MesialDistalChooser(preference.getMesialDepth(), preference.getDistalDepth())
            .compute(tooth, left, right);
        // The spline runs once round the margin, from lingual at -1 through left, facial and right
        // back to lingual at 1. The lingual depth is given at both ends so that the offset agrees
        // where the loop closes. With papillae at 0.5 and facial at 0 the abscissae are -1, -0.5,
        // 0, 0.5, 1.
        const std::vector<double> abscissae = {-1.0, -marginParameters.getLeftPapilla().getLoc(),
                                               marginParameters.getLocFacial(),
                                               marginParameters.getRightPapilla().getLoc(), 1.0};
        const std::vector<double> depths = {preference.getLingualDepth(), left, preference.getFacialDepth(),
                                            right, preference.getLingualDepth()};
        KTV::CubicSpline spline(abscissae, depths, 1);
        spline.computeCoefficients();
        std::vector<KTV::Point3> contour;
        margin->getMarginPoints(contour, KTV::XForm());
        const std::vector<KTV::Vector3> directions = KTV::marginContourDirections(contour);

        const KTV::Vector3 up(0.0, 1.0, 0.0);
        const KTV::Vector3 axis = direction.cross(up);
        const std::array<double, 9> g =
            quaternionRotation(axis.x, axis.y, axis.z, std::atan2(axis.length(), -direction.y));
        const double l = m_halfLineLength;
        // Lingual and facial lines run both ways, the left line leftwards and the right one rightwards.
        const std::array<double, 4> back = {l, 0.0, l, 0.0};
        const std::array<double, 4> ahead = {l, -l / 2.0, l, l / 2.0};
        std::vector<KTV::Point3> lines;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const std::size_t at = nearestIndex(contour, keys[k]);
            const KTV::Vector3 d = at < directions.size() ? directions[at] : KTV::Vector3(0.0, -1.0, 0.0);
            // The first four depths follow the order of the keys, so index k fits both; the fifth
            // only repeats lingual. The key point is moved by its depth first, then turned so that
            // the line can be laid out along x.
            const KTV::Point3 q = rotated(g, plus(keys[k], depths[k] * d), false);
            lines.push_back(rotated(g, KTV::Point3(q.x - back[k], q.y, q.z), true));
            lines.push_back(rotated(g, KTV::Point3(q.x + ahead[k], q.y, q.z), true));
        }
        m_guideLines = lines;

        std::vector<KTV::Point3> polyline;
        for (std::size_t i = 0; i < contour.size() && i < margin->pointAngles.size(); ++i)
        {
            // A point that nearly coincides with its predecessor is dropped. The first two points
            // are always kept.
            if (i >= 2 && contour[i].distance(contour[i - 1]) < 1e-6)
                continue;
            const KTV::Vector3 d = i < directions.size() ? directions[i] : KTV::Vector3(0.0, 0.0, 0.0);
            polyline.push_back(plus(contour[i], spline.getValue(margin->pointAngles[i]) * d));
        }
        if (polyline.size() >= 2)
        {
            KTV::resamplePolyline(polyline, 100);
            // The first point is repeated to close the loop. getOutput counts on this and removes
            // the last point before building its cells.
            polyline.push_back(polyline.front());
            m_marginPolyline = polyline;
        }
        setMarkerState(false, m_highlightedMarker);
        return;
    }

    if (option == 2)
    {
        // B: heights above the interface, carried to the interface radius along the implant axis.
        double left = 0.0;
        double right = 0.0;
        KTV::MesialDistalChooser(preference.getHeightFromImplantMesial(),
                                 preference.getHeightFromImplantDistal())
            .compute(tooth, left, right);
        const std::array<double, 4> heights = {preference.getHeightFromImplantLingual(), left,
                                               preference.getHeightFromImplantFacial(), right};
        KTV::Vector3 a(0.0, -1.0, 0.0);
        // Subtracting the mapped origin cancels the translation, leaving the abutment's downward
        // axis as a pure direction in the POI frame.
        if (!m_crownVariant)
            a = minus(mapped(poi, KTV::Point3(0.0, -1.0, 0.0)), mapped(poi, KTV::Point3(0.0, 0.0, 0.0)))
                    .getNormalized();
        std::vector<KTV::Point3> lines;
        for (std::size_t k = 0; k < 4; ++k)
        {
            KTV::Point3 p;
            KTV::Point3 c;
            if (m_crownVariant)
            {
                p = frame.transformPoint(keys[k]);
                c = KTV::Point3(p.x, p.y + heights[k], p.z);
            }
            else
            {
                p = mapped(poi, keys[k]);
                // The height is added along the abutment's own y before mapping, so it follows the
                // tilted axis; the crown variant adds it after its frame has been applied.
                c = mapped(poi, KTV::Point3(keys[k].x, keys[k].y + heights[k], keys[k].z));
            }
            const double along = p.x * a.x + p.y * a.y + p.z * a.z;
            const KTV::Point3 onAxis(along * a.x, along * a.y, along * a.z);
            // The double cross product gives the horizontal direction from the axis towards p, so
            // e lies on the interface circle at y = 0. f is e moved along a until level with c.
            // With a = (0, -1, 0), radius 2, p = (3, 2, 0) and height 1: c = (3, 3, 0), e = (2, 0,
            // 0), t = -3 and f = (2, 3, 0).
            const KTV::Vector3 outwards =
                KTV::Vector3(0.0, -1.0, 0.0).cross(a.cross(minus(onAxis, p))).getNormalized();
            const KTV::Point3 e(radius * outwards.x, radius * outwards.y, radius * outwards.z);
            const KTV::Vector3 ce = minus(c, e);
            const double t = ce.x * a.x + ce.y * a.y + ce.z * a.z;
            const KTV::Point3 f(e.x + t * a.x, e.y + t * a.y, e.z + t * a.z);
            lines.push_back(mapped(inverse, p));
            lines.push_back(mapped(inverse, c));
            // c is stored twice because getOutput reads the list in pairs: one segment from p to
            // c, the next from c to f.
            lines.push_back(mapped(inverse, c));
            lines.push_back(mapped(inverse, f));
            m_markerPoints[k] = mapped(inverse, f);
        }
        m_guideLines = lines;
        placeMarkers();
        setMarkerState(true, highlighted);
        return;
    }

    if (option == 3)
    {
        // C: markers on the interface circle towards the key points, just below it.
        std::array<KTV::Point3, 4> k;
        for (std::size_t i = 0; i < 4; ++i)
            k[i] = framed(keys[i]);
        // Height is left out, so both directions are horizontal. Opposite markers share one
        // direction with opposite signs: with radius 2, lingual at z = 5 and facial at z = -3 and
        // equal x, they land at z = 2 and z = -2.
        const KTV::Vector3 u1 = KTV::Vector3(k[0].x - k[2].x, 0.0, k[0].z - k[2].z).getNormalized();
        const KTV::Vector3 u2 = KTV::Vector3(k[3].x - k[1].x, 0.0, k[3].z - k[1].z).getNormalized();
        const std::array<KTV::Vector3, 4> towards = {radius * u1, -radius * u2, -radius * u1, radius * u2};
        for (std::size_t i = 0; i < 4; ++i)
            m_markerPoints[i] = KTV::Point3(towards[i].x, towards[i].y - 0.2, towards[i].z);
        placeMarkers();
        setMarkerState(true, highlighted);
        return;
    }

    // D: a vertical mark through each key point.
    std::vector<KTV::Point3> lines;
    for (const KTV::Point3& key : keys)
    {
        const KTV::Point3 p = framed(key);
        lines.emplace_back(p.x, p.y - 1.0, p.z);
        lines.emplace_back(p.x, p.y + 1.0, p.z);
    }
    m_guideLines = lines;
    setMarkerState(false, m_highlightedMarker);
}

vtkSmartPointer<vtkPolyData> MarginHeightComponent::getOutput()
{
    // Local copies: the stored lists stay as they are.
    std::vector<KTV::Point3> margin = m_marginPolyline;
    if (!margin.empty())
        margin.pop_back();
    std::vector<KTV::Point3> lines = m_guideLines;

    // Before the first refresh m_crown is still null, so the owner is asked directly.
    KTV::SRCrownComp* crown = m_crown ? m_crown : dynamic_cast<KTV::SRCrownComp*>(getOwnerComponent());
    if (m_crownVariant && crown && crown->getMargin() && crown->getMargin()->getTransformSource())
    {
        // Into the crown's frame: inverse(crown POI) x (the crown margin's POI).
        KTV::Transformer toCrown = poiTransformOf(*crown->getTransformParameters());
        toCrown.invert();
        KTV::Transformer m;
        m.multiply(toCrown, poiTransformOf(*crown->getMargin()->getTransformSource()));
        for (KTV::Point3& p : margin)
            p = mapped(m, p);
        for (KTV::Point3& p : lines)
            p = mapped(m, p);
    }
    // With nothing to draw, the output stored earlier is returned unchanged.
    if (margin.empty() && lines.empty())
        return ZPRComponent::getOutput();

    auto points = vtkSmartPointer<vtkPoints>::New();
    for (const auto* list : {&margin, &lines})
        for (const KTV::Point3& p : *list)
            points->InsertNextPoint(p.x, p.y, p.z);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType n = vtkIdType(margin.size());
    if (n > 0)
    {
        // The loop is closed by naming point 0 again, so 100 margin points give a cell of 101 ids.
        cells->InsertNextCell(n + 1);
        for (vtkIdType i = 0; i < n; ++i)
            cells->InsertCellPoint(i);
        cells->InsertCellPoint(0);
    }
    for (vtkIdType i = 0; i + 1 < vtkIdType(lines.size()); i += 2)
    {
        // Guide line points follow the margin points in the shared list, hence the offset n: after
        // 100 margin points the first line joins ids 100 and 101. A leftover unpaired point would
        // get no line.
        const vtkIdType pair[2] = {n + i, n + i + 1};
        cells->InsertNextCell(2, pair);
    }
    auto output = vtkSmartPointer<vtkPolyData>::New();
    output->SetPoints(points);
    output->SetLines(cells);
    setOutput(output);
    return output;
}

void MarginHeightComponent::placeMarkers()
{
    // Subclasses can resize the list through markerPoints(), so its size is checked before four
    // entries are read.
    if (m_markerPoints.size() != 4)
        return;
    std::size_t next = 0;
    for (Component* child : getChildren())
    {
        if (next == 4)
            break;
        // Children of other types are skipped without using up a marker point, so they do not
        // shift the numbering.
        if (auto* sphere = dynamic_cast<KTV::SphereComp*>(child))
            sphere->setCentre(m_markerPoints[next++]);
    }
}

// For example, base MarginHeight, tooth 12 and index 0 give "MarginHeight#12#0".
std::string MarginHeightComponent::makeMarkerName(const std::string& base, int toothNumber, int index)
{
    return base + "#" + std::to_string(toothNumber) + "#" + std::to_string(index);
}

} // namespace brandel
