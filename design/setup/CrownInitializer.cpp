/*
 * Works out starting crown and transform parameters for a row of implants and stores them as
 * snapshots keyed by tooth number. The initializers copy the position defaults of the crown arch,
 * fit them to one source (gap box, cast arch, restoration mesh or contact surfaces) and let
 * buildSnapshot replace the tooth's entry. The restoration and contact-surface entry points only
 * prepare boundary planes and tagged samples; one shared fit does the rest. The opposing-teeth
 * pass and the hex adjustment instead edit entries in the map, so they are useful only after an
 * initializer has filled it.
 */
#include "design/setup/CrownInitializer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/ToothUnitParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/setup/CCrownObj.h"
#include "editor/bus/TypeIds.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Implant positions are multiplied by this before they are compared with feature geometry.
// initializeFromBox instead works in the unscaled unit and converts only its final translation.
constexpr double kInch = 25.4;

// Per slot of either arch (slot modulo 14).
constexpr double kArchAngle[14] = {10, 15, 20, 25, 40, 55, 80, 100, 125, 140, 155, 160, 165, 170};
// True for slots 0 to 3 and 10 to 13. Decides whether height references use the fossa and whether
// facial-lingual widths are fitted.
constexpr bool kPosterior[14] = {true,  true,  true,  true, false, false, false,
                                 false, false, false, true, true,  true,  true};

// Folds both arches onto the same 14 table entries, so index 17 and index 3 share slot 3. The
// index must not be negative, as the result is used directly as an array subscript.
int archSlot(int tooth)
{
    return CrownArchComp::getIndex(tooth) % 14;
}

// Both ranges are inclusive and hold six teeth. The test works on tooth numbers, independently of
// the slot table kPosterior.
bool isAnterior(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

// The abutment of a tooth number: the component itself or the abutment of its tooth unit.
AbutmentComp* findAbutment(QuorvaneCaseComp* caseComp, int tooth)
{
    // Without a case component the lookup yields null, and buildSnapshot then keeps its
    // default-constructed preference, interface parameters and automation list.
    brandel::ZPRComponent* found = caseComp ? caseComp->findByNumber(tooth) : nullptr;
    if (!found)
        return nullptr;
    // The type test has to come before the cast, because static_cast checks nothing at run time.
    if (found->isA(TypeIds::AbutmentComp))
        return static_cast<AbutmentComp*>(found);
    if (found->isA(TypeIds::ToothUnitComp))
        return static_cast<ToothUnitComp*>(found)->getAbutment();
    return nullptr;
}

// The insertion values of frame relative to the implant, from the default values.
struct AxisValues
{
    // Zero offsets and 90 degree angles are the starting values that decomposePoiTransform
    // receives by reference and overwrites.
    double centerFl = 0.0, centerMd = 0.0, height = 0.0, angleFl = 90.0, angleMd = 90.0, hex = 90.0;
};

// The argument order matters: the implant is the reference and frame is what gets measured against
// it. Swapping them would describe the inverse relation.
AxisValues axisValues(const XForm& implant, const XForm& frame)
{
    Transformer a, b;
    implant.toTransformer(a);
    frame.toTransformer(b);
    AxisValues v;
    decomposePoiTransform(a, b, v.centerFl, v.centerMd, v.height, v.angleFl, v.angleMd, v.hex);
    return v;
}

// Rotation about the y axis by degrees.
XForm yRotation(double degrees)
{
    return XForm(0.0, degrees * kPi / 180.0, 0.0, Triplet(0.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
}

} // namespace

// The component pointers may be null. The methods test the ones they need, and report false or
// fall back to defaults. The order of implants matters, since several methods read the front
// element as the first tooth of the row.
CrownInitializer::CrownInitializer(QuorvaneCaseComp* caseComp, const std::vector<ImplantInfo>& implants,
                                   Dfd2OutputComp* gapOutput, Dfd2OutputComp* castOutput,
                                   CrownArchComp* crownArch)
    : caseComp(caseComp), implants(implants), gapOutput(gapOutput), castOutput(castOutput),
      crownArch(crownArch),
      m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.crowninitializer"))
{
}

CrownInitializer::~CrownInitializer() = default;

// Cuts the gap box into one slice per tooth number, fits a temporary crown into the slice of each
// implant and reads the transform back from that fit. Needs implants in ascending tooth order and
// exactly eight corners; a false result leaves snapshots untouched.
bool CrownInitializer::initializeFromBox(const std::vector<Point3>& boxCorners,
                                         ToothPartSnapshotMap& snapshots)
{
    if (!crownArch || implants.empty() || boxCorners.size() != 8)
        return false;
    const int first = implants.front().tooth;
    // Counts tooth numbers, not implants: implants at 3 and 5 give a span of 3. Tooth 4 then still
    // takes up its share of the box, which keeps t - first a valid index into the slices.
    const int span = implants.back().tooth - first + 1;
    if (span < 1)
        return false;

    // Natural mesio-distal widths stretched to the box's length.
    std::vector<double> widths;
    double total = 0.0;
    for (int k = 0; k < span; ++k)
    {
        widths.push_back(crownArch->getNaturalExtents(first + k, 1).z);
        total += widths.back();
    }
    const double length = Vector3(boxCorners[0] - boxCorners[7]).length();
    // With natural widths 10, 7 and 7 and a box length of 21.6 the factor is 0.9, giving 9, 6.3
    // and 6.3, which fill the box exactly. If the total is near zero the widths stay as they are.
    if (scalable(total, "natural widths"))
        for (double& w : widths)
            w *= length / total;

    const std::vector<std::vector<Point3>> boxes = detail::splitGapBox(boxCorners, widths);

    // Integer division picks the lower of two middle teeth: first 3 with span 3 gives 4, first 3
    // with span 2 gives 3. Turning back by this tooth's arch angle leaves it unrotated and turns
    // the others relative to it.
    const int mid = (2 * first + span - 1) / 2;
    const XForm toMiddle = yRotation(-kArchAngle[archSlot(mid)]);
    for (const ImplantInfo& implant : implants)
    {
        const int t = implant.tooth;
        // A copy, because placeToothBox moves the corners in place.
        std::vector<Point3> b = boxes[static_cast<std::size_t>(t - first)];
        ToothUnitParameters unit = unitParameters(t);

        detail::placeToothBox(b, implant.position, span == 1);

        const Triplet natural = crownArch->getNaturalExtents(t, 1);
        // The edges 0-1, 3-0 and 0-7 pair with the natural x, y and z extents; 0-7 is the
        // direction in which the box was sliced. The order must match that of the extents below.
        const double factors[3] = {Vector3(b[0] - b[1]).length(), Vector3(b[3] - b[0]).length(),
                                   Vector3(b[0] - b[7]).length()};
        const double extents[3] = {natural.x, natural.y, natural.z};
        double f[3];
        // A slice edge of 9 over a natural extent of 10 scales that axis by 0.9. An extent near
        // zero keeps the factor 1, so no division by zero reaches the crown.
        for (int k = 0; k < 3; ++k)
            f[k] = scalable(extents[k], "natural extents") ? factors[k] / extents[k] : 1.0;
        crownArch->scaleTooth(t, unit.crownParameters, unit.marginParameters, f[0], f[1], f[2]);

        CCrownObj crown(50, kPosterior[archSlot(t)], true, true);
        crown.getCrownModel()->setCrownParameters(unit.crownParameters);
        crown.getCrownModel()->marginParameters = unit.marginParameters;
        crown.getMarginModel()->parameters = unit.marginParameters;
        const XForm identity;
        crown.load(1, nullptr, &identity);
        const XForm turn = toMiddle * yRotation(kArchAngle[archSlot(t)]);
        crown.transform(turn);
        std::vector<Point3> crownCorners;
        crown.getBoundingBoxCorners(crownCorners);
        // The corners were taken after the turn, so this fit maps the turned crown onto its slice.
        // The full placement must therefore apply the turn first and the fit second, as the
        // product below does.
        const XForm fit = FeatureBox(b).fitTransform(FeatureBox(crownCorners));
        XForm placed = fit * turn;
        // Only the translation column is converted; the rotation and scale part has no length
        // unit. This brings the placement into the unit of implant.transform before the two are
        // compared.
        const Vector3 translation = placed.getTranslation() * kInch;
        placed(0, 3) = translation.x;
        placed(1, 3) = translation.y;
        placed(2, 3) = translation.z;

        const AxisValues axis = axisValues(implant.transform, placed);
        TransformParameters transform;
        transform.setCenterFl(axis.centerFl);
        transform.setCenterMd(axis.centerMd);
        transform.setAngleFl(axis.angleFl);
        transform.setAngleMd(axis.angleMd);
        transform.setHexRotation(axis.hex);
        // The factor equals (cusp + height) / cusp, so it adds the measured height in proportion.
        // A cusp height of 8 and a height of 2 give 1.25, which turns 8 into 10.
        const double cusp = unit.crownParameters.getCuspHeightFacial();
        if (scalable(cusp, "heights"))
            unit.crownParameters.scaleFirstGroup(axis.height / cusp + 1.0);
        buildSnapshot(implant, unit, transform, snapshots);
    }
    return true;
}

// Needs no gap data: the orientation comes from the angle table, and the cast arch refines the hex
// rotation when it is present. Only a missing crown arch makes it fail, since unitParameters
// dereferences that pointer; an empty implant list succeeds without writing anything.
bool CrownInitializer::initializeFromArch(ToothPartSnapshotMap& snapshots)
{
    if (!crownArch)
        return false;
    FeatureArch* arch = castOutput ? dynamic_cast<FeatureArch*>(castOutput->getCastFeature("arch")) : nullptr;
    Feature* plane = castOutput ? castOutput->getCastFeature("plane") : nullptr;
    for (const ImplantInfo& implant : implants)
    {
        const int t = implant.tooth;
        ToothUnitParameters unit = unitParameters(t);
        // Tooth numbers up to 16 are the upper arch. For slot 0 the angle is 10 + 45 = 55 degrees,
        // which gives x = (-0.574, 0, 0.819) in the upper arch and (0.819, 0, -0.574) in the lower
        // one.
        const double a = (kArchAngle[archSlot(t)] + 45.0) * kPi / 180.0;
        const bool upper = t <= 16;
        const Vector3 x =
            upper ? Vector3(-std::cos(a), 0.0, std::sin(a)) : Vector3(std::sin(a), 0.0, -std::cos(a));
        const Vector3 y(0.0, upper ? 1.0 : -1.0, 0.0);
        // The third axis is the cross product of the first two, so the frame stays right-handed
        // although y flips between the arches.
        const XForm frame(x, y, x.cross(y), implant.transform.getTranslation(), Triplet(1.0, 1.0, 1.0));
        const AxisValues axis = axisValues(implant.transform, frame);

        TransformParameters transform;
        double hex = axis.hex;
        // Both cast features are needed, since the implant origin is first dropped onto the plane
        // and then projected onto the arch. If either is missing, the hex value from the angle
        // table stands.
        if (arch && plane)
        {
            const Point3 p = plane->projectOntoPlane(implant.transform.transformPoint(Point3(0.0, 0.0, 0.0)));
            Point3 foot;
            Vector3 tangent;
            arch->projectPoint(p, foot, tangent);
            // Signed angle from the implant's negative x axis to the arch tangent, measured about
            // the implant's own y axis. It replaces the table value and is not added to it.
            hex = implant.transform.rotate(Vector3(-1.0, 0.0, 0.0))
                      .signedAngle(tangent, implant.transform.rotate(Vector3(0.0, 1.0, 0.0)));
        }
        transform.setHexRotation(hex);
        unit.crownParameters.offsetHeights(axis.height);
        buildSnapshot(implant, unit, transform, snapshots);
    }
    return true;
}

// Feeds the restoration mesh to the shared fit, with secondMesh holding one tag per sample. Teeth
// get their own width ratio here, as averaging is off.
bool CrownInitializer::preInitializeFromRestoration(ToothPartSnapshotMap& snapshots)
{
    const FeatureBox* box = gapBox();
    const auto* restoration = dynamic_cast<FeatureRestoration*>(gapFeature("restoration"));
    // Stands in for missing features, so the fit sees zero rows and not a null matrix. It must
    // outlive the call below, because arguments holds only pointers.
    const PointMatrix empty;
    RestorationFitArguments arguments;
    arguments.boundaryGrid = box ? &box->grids[0] : &empty;
    arguments.samples = restoration ? &restoration->mesh : &empty;
    arguments.sampleTags = restoration ? &restoration->secondMesh : &empty;
    arguments.snapshots = &snapshots;
    arguments.averageWidths = false;
    return InitializeFromRestoration(arguments);
}

// Builds the boundary planes itself: n implants get n + 1 rows of three points, where row i starts
// tooth i and row i + 1 ends it. Inner rows follow the cast arch if there is one and straight
// lines otherwise.
bool CrownInitializer::preInitializeFromContactSurfaces(ToothPartSnapshotMap& snapshots)
{
    FeatureBox* box = gapBox();
    if (!box || !crownArch)
        return false;
    // Lists 9 and 10 hold the three points of the planes that close the row at its start and its
    // end.
    const std::vector<Point3>& s = box->lists[9];
    const std::vector<Point3>& e = box->lists[10];
    if (s.size() != 3 || e.size() != 3 || implants.empty())
        return false;

    std::unique_ptr<FeatureArch> arch;
    Feature* archFeature = castOutput ? castOutput->getCastFeature("arch") : nullptr;
    // With fewer than 11 points the arch is not used, and the inner rows fall back to straight
    // interpolation.
    if (archFeature && archFeature->points.size() >= 11)
    {
        const std::vector<Point3>& p = archFeature->points;
        const std::size_t n = p.size();
        const std::size_t m = n / 2;
        // The normal comes from the first, middle and last point of the arch, with its sign
        // reversed. It therefore depends on the order of the points along the arch.
        const Vector3 normal = Vector3(Vector3(p[m] - p[0]).cross(p[n - 1] - p[m])).getNormalized() * -1.0;
        const ApproximatedCurve curve(3, 14, PointVector(p), nullptr, nullptr);
        arch = std::make_unique<FeatureArch>(curve, normal, static_cast<int>(n));
    }
    else
    {
        m_logger->warn("No valid cast arch exists that can be used in crown initialization.");
    }

    std::vector<double> widths;
    double total = 0.0;
    for (const ImplantInfo& implant : implants)
    {
        // One width per implant, unlike initializeFromBox: tooth numbers without an implant get no
        // share here.
        widths.push_back(crownArch->getNaturalExtents(implant.tooth, 1).z);
        total += widths.back();
    }
    const std::size_t n = implants.size();
    PointMatrix grid(static_cast<unsigned>(n + 1), 3);
    for (unsigned j = 0; j < 3; ++j)
    {
        grid.getPoint(0, j) = s[j];
        grid.getPoint(static_cast<unsigned>(n), j) = e[j];
    }
    Point3 f0, fn;
    Vector3 n0, nn;
    double archLength = 0.0, d0 = 0.0, dn = 0.0;
    if (arch)
    {
        // The feet of the two end points on the arch bound the stretch that is divided among the
        // teeth; its length is measured along the curve.
        arch->projectPointAcross(s[0], f0, n0);
        arch->projectPointAcross(e[0], fn, nn);
        archLength = arch->arcDistance(f0, fn, 0.05);
        d0 = Vector3(s[0] - f0).length();
        dn = Vector3(e[0] - fn).length();
        // Makes the offset signed, so that ends on opposite sides of the arch blend through zero.
        // Offsets of 1 and -1 then give 0 halfway, where plain distances would give 1.
        if (n0.dot(s[0] - f0) < 0.0)
            d0 = -d0;
        if (nn.dot(e[0] - fn) < 0.0)
            dn = -dn;
    }
    const bool usable = scalable(total, "natural widths");
    double partial = 0.0;
    for (std::size_t r = 1; r < n; ++r)
    {
        partial += widths[r - 1];
        // Widths 10, 8 and 6 total 24, so the inner rows lie at 10/24 = 0.417 and 18/24 = 0.75.
        // Without usable widths the rows are spaced evenly.
        const double f = usable ? partial / total : static_cast<double>(r) / static_cast<double>(n);
        const unsigned row = static_cast<unsigned>(r);
        if (arch)
        {
            const Point3 p = arch->pointAtArcDistance(f0, f * archLength, 0.05, 0);
            Point3 foot;
            Vector3 normal;
            arch->projectPointAcross(p, foot, normal);
            normal = normal.getNormalized();
            // Linear blend of the end offsets: with d0 = 1, dn = 3 and f = 0.25 it is 0.75 + 0.75
            // = 1.5.
            const double offset = dn * f + (1.0 - f) * d0;
            const Point3 point0 = p + normal * offset;
            const Vector3 direction = Vector3(Vector3(e[1] - e[0]).getNormalized() * f +
                                              Vector3(s[1] - s[0]).getNormalized() * (1.0 - f))
                                          .getNormalized();
            // The three points keep the roles they have in the end planes: base, step along the
            // first direction, step along the second. The fit subtracts point 0 from points 1 and
            // 2, so their order must not change.
            grid.getPoint(row, 0) = point0;
            grid.getPoint(row, 1) = point0 + direction;
            grid.getPoint(row, 2) = point0 + normal;
        }
        else
        {
            for (unsigned j = 0; j < 3; ++j)
                grid.getPoint(row, j) = s[j] + (e[j] - s[j]) * f;
        }
    }

    // The three contact grids tagged by their order; only the third one's points are sampled.
    std::vector<Point3> points, tags;
    const Point3 tagOf[3] = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)};
    for (int g = 0; g < 3; ++g)
    {
        // Starts at grid 1 because grid 0 is the boundary grid, which preInitializeFromRestoration
        // uses.
        const PointMatrix& contact = box->grids[1 + g];
        for (unsigned i = 0; i < contact.rows(); ++i)
            for (unsigned j = 0; j < contact.cols(); ++j)
            {
                points.push_back(contact.getPoint(i, j));
                tags.push_back(tagOf[g]);
            }
    }
    // Samples and tags are flattened into single rows of equal length; the shared column index is
    // what ties a tag to its point.
    PointMatrix samples(1, static_cast<unsigned>(points.size()));
    PointMatrix sampleTags(1, static_cast<unsigned>(tags.size()));
    for (unsigned j = 0; j < points.size(); ++j)
    {
        samples.getPoint(0, j) = points[j];
        sampleTags.getPoint(0, j) = tags[j];
    }
    RestorationFitArguments arguments;
    arguments.boundaryGrid = &grid;
    arguments.samples = &samples;
    arguments.sampleTags = &sampleTags;
    arguments.snapshots = &snapshots;
    // Makes the fit apply one common mesio-distal ratio to the whole row, so the proportions
    // between the teeth survive.
    arguments.averageWidths = true;
    return InitializeFromRestoration(arguments);
}

namespace
{

// The plane through three points.
Plane4 planeOf(const Point3& a, const Point3& b, const Point3& c)
{
    return Plane4(a, b, c);
}

// The angle from the implant axis to the point at distance radius from d on the line where the
// two planes meet, both seen in the view plane; fallback when the line misses that sphere.
bool tiltAngle(const Plane4& cut, const Plane4& view, const Point3& d, const Point3& d1, const Point3& b,
               double radius, const Vector3& fallback, double& angle)
{
    // Points on the line at distance radius from d solve a quadratic in the line parameter. For a
    // unit direction passing 3 away from d and a radius of 10, the solutions lie sqrt(100 - 9) =
    // 9.54 to either side of the nearest point.
    const Line line = cut.intersect(view);
    const Vector3 dir = line.getDirection();
    const Vector3 rel = line.getOrigin() - d;
    const double qa = dir.dot(dir);
    const double qb = 2.0 * dir.dot(rel);
    const double qc = rel.dot(rel) - radius * radius;
    const double disc = qb * qb - 4.0 * qa * qc;
    Vector3 chosen = fallback;
    // A vanishing direction would divide by zero below, and a negative discriminant means that the
    // line stays farther than radius from d. Both cases keep the fallback direction.
    const bool found = qa > 1e-12 && disc >= 0.0;
    if (found)
    {
        const Vector3 towardsB = Vector3(view.project(b) - d).getNormalized();
        const Point3 p1 = line.getPointAt((-qb + std::sqrt(disc)) / (2.0 * qa));
        const Point3 p2 = line.getPointAt((-qb - std::sqrt(disc)) / (2.0 * qa));
        const Vector3 u1 = Vector3(p1 - d).getNormalized();
        const Vector3 u2 = Vector3(p2 - d).getNormalized();
        // Of the two intersections, the one pointing more towards b wins, which rules out the
        // solution on the far side of the implant.
        chosen = u1.dot(towardsB) >= u2.dot(towardsB) ? u1 : u2;
    }
    const Vector3 axis = Vector3(view.project(d1) - d).getNormalized();
    angle = axis.angle(chosen);
    // Vector3::angle gives no side, so the sign comes from which side of the cut plane b lies on.
    if (cut.distance(b) < 0.0)
        angle = -angle;
    // The angle is set even when this is false, then measured to the fallback, so callers may use
    // it after a miss.
    return found;
}

} // namespace

// Shared fit of the two entry points above. For each implant it derives tilts, heights and widths
// from its two boundary planes and the nearby samples, then stores a snapshot. The box is required
// even when a grid is passed in, because its end planes take precedence.
bool CrownInitializer::InitializeFromRestoration(const RestorationFitArguments& arguments)
{
    const FeatureBox* box = gapBox();
    if (!box || !arguments.snapshots || !crownArch)
        return false;
    const PointMatrix empty;
    const PointMatrix& grid = arguments.boundaryGrid ? *arguments.boundaryGrid : empty;
    const PointMatrix& samples = arguments.samples ? *arguments.samples : empty;
    const PointMatrix& tags = arguments.sampleTags ? *arguments.sampleTags : empty;
    ToothPartSnapshotMap& snapshots = *arguments.snapshots;
    const std::vector<Point3>& start = box->lists[9];
    const std::vector<Point3>& end = box->lists[10];
    const std::size_t n = implants.size();

    // Every implant needs its two boundary planes before anything is written.
    auto planePoints =
        [&](std::size_t row, const std::vector<Point3>& plane, bool usePlane, std::vector<Point3>& out)
    {
        // The box's own end planes replace the first and last grid row when they have three
        // points; otherwise the grid has to supply those rows too.
        if (usePlane && plane.size() == 3)
            out = plane;
        else if (row < grid.rows() && grid.cols() >= 3)
            out = {grid.getPoint(static_cast<unsigned>(row), 0), grid.getPoint(static_cast<unsigned>(row), 1),
                   grid.getPoint(static_cast<unsigned>(row), 2)};
        else
            return false;
        return true;
    };
    // Plane i + 1 serves both as the end of tooth i and as the start of tooth i + 1, so neighbours
    // share a boundary. Collecting them all up front means a failure leaves the map unchanged.
    std::vector<std::vector<Point3>> qs(n), rs(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!planePoints(i, start, i == 0, qs[i]) || !planePoints(i + 1, end, i + 1 == n, rs[i]))
        {
            m_logger->warn("CrownInitializer::InitializeFromRestoration: no boundary planes for every tooth");
            return false;
        }

    double ratioSum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const ImplantInfo& implant = implants[i];
        const int t = implant.tooth;
        const std::vector<Point3>& q = qs[i];
        const std::vector<Point3>& r = rs[i];
        const Plane4 pq = planeOf(q[0], q[1], q[2]);
        const Plane4 pr = planeOf(r[0], r[1], r[2]);
        const Plane4 middle = planeOf((q[0] + r[0]) / 2.0, (q[1] + r[1]) / 2.0, (q[2] + r[2]) / 2.0);
        const Point3 d = implant.position * kInch;
        const Point3 d1 = implant.transform.transformPoint(Point3(0.0, -1.0, 0.0));
        // v averages the directions from point 0 to point 2 of both boundary planes, e those from
        // point 0 to point 1. Normalizing before adding gives both planes equal weight regardless
        // of how far apart their points are.
        const Vector3 v = Vector3(Vector3(r[2] - r[0]).getNormalized() + Vector3(q[2] - q[0]).getNormalized())
                              .getNormalized();
        const Vector3 e = Vector3(Vector3(r[1] - r[0]).getNormalized() + Vector3(q[1] - q[0]).getNormalized())
                              .getNormalized();
        const Vector3 u = v.cross(e);
        const Vector3 down = Vector3(d1 - d).getNormalized();
        // Samples have to lie beyond this level, 3 units from the implant along its negative y
        // axis, to count as extremes; the mean distance below uses the others as well.
        const Point3 b0 = d + down * 3.0;
        const Plane4 h(e, b0);

        double sum = 0.0;
        int count = 0;
        Point3 pMax(0.0, 0.0, 0.0), pMin(0.0, 0.0, 0.0);
        double sMax = 0.0, sMin = 0.0;
        bool tracked = false;
        const Point3 wanted(0.0, 0.0, 1.0);
        for (unsigned row = 0; row < samples.rows() && row < tags.rows(); ++row)
            for (unsigned col = 0; col < samples.cols() && col < tags.cols(); ++col)
            {
                const Point3& p = samples.getPoint(row, col);
                const Point3& tag = tags.getPoint(row, col);
                const double distance = Vector3(p - d).length();
                // Keeps samples with the third tag that lie within 1 of the tooth's middle plane
                // and within 20 of the implant. The tag comparison is exact, so tags must hold
                // exactly these values.
                if (std::fabs(middle.distance(p)) > 1.0 || !(tag == wanted) || distance > 20.0)
                    continue;
                sum += distance;
                ++count;
                if (h.distance(p) <= 0.0)
                    continue;
                const double along = v.dot(p - b0);
                // The first accepted sample must set both extremes. With positions -4 and -2
                // alone, a maximum starting at 0 would never be replaced.
                if (!tracked || along > sMax)
                {
                    sMax = along;
                    pMax = p;
                }
                if (!tracked || along < sMin)
                {
                    sMin = along;
                    pMin = p;
                }
                tracked = true;
            }
        // Without usable samples a distance of 10 is assumed, which also avoids dividing by zero.
        const double meanDistance = count > 0 ? sum / count : 10.0;

        const Plane4 a = planeOf(pMax, pMax + e, pMax + u);
        const Plane4 z = planeOf(pMin, pMin + e, pMin + u);
        // Plane halfway between the two extreme samples, spanned by e and u. Its line with uPlane
        // gives the facial-lingual tilt, just as the middle plane's line with vPlane gives the
        // mesio-distal one.
        const Plane4 k =
            planeOf((pMax + pMin) / 2.0, (pMax + e + pMin + e) / 2.0, (pMax + u + pMin + u) / 2.0);
        const Plane4 vPlane(v, d);
        const Plane4 uPlane(u, d);

        ToothUnitParameters unit = unitParameters(t);
        TransformParameters transform;
        const Point3 origin = implant.transform.getTranslation() + Vector3(0.0, t >= 17 ? 0.5 : -0.5, 0.0);
        const XForm target(v, e, v.cross(e), origin, Triplet(1.0, 1.0, 1.0));
        // Only the hex rotation is taken from this decomposition; the angles are set from the
        // tilts further down.
        transform.setHexRotation(axisValues(implant.transform, target).hex);

        // The point straight along the implant axis at the mean sample distance. It tells
        // tiltAngle which intersection to choose and which sign to give.
        const Point3 b = d + down * meanDistance;
        double mdTilt = 0.0, flTilt = 0.0;
        // A miss is only logged. The tilt then measured towards e is still added below.
        if (!tiltAngle(middle, vPlane, d, d1, b, meanDistance, e, mdTilt))
            m_logger->warn("Warning: no intersection found in CrownInitializer::InitializeFromRestoration");
        if (!tiltAngle(k, uPlane, d, d1, b, meanDistance, e, flTilt))
            m_logger->warn("Warning: no intersection found in CrownInitializer::InitializeFromRestoration");
        transform.setAngleMd(transform.getAngleMd() + mdTilt);
        transform.setAngleFl(transform.getAngleFl() + flTilt);

        CrownParameters& crown = unit.crownParameters;
        MarginParameters& margin = unit.marginParameters;
        const bool posterior = kPosterior[archSlot(t)];
        // Posterior crowns use the mean of facial cusp and fossa height, the others the cusp
        // alone. Heights of 8 and 6 give 7, and a mean distance of 10.5 then scales by 1.5.
        const double reference = posterior ? (crown.getCuspHeightFacial() + crown.getFossaHeight()) / 2.0
                                           : crown.getCuspHeightFacial();
        if (scalable(reference, "heights"))
            crown.scaleFirstGroup(meanDistance / reference);

        // Absolute values, because the sign of a plane distance depends on the order of its
        // points. Distances of 4 and -5 give a width of 9 for an implant between the planes.
        const double w = std::fabs(pq.distance(d)) + std::fabs(pr.distance(d));
        const double widthMd = crown.getContactWidthMd();
        // When averaging, only the ratio is collected and the snapshot keeps its default widths
        // until the loop at the end. Otherwise widthMd preserves the old width, since the contact
        // width is overwritten before cusps and margin are scaled by the same ratio.
        if (scalable(widthMd, "mesio-distal widths"))
        {
            if (arguments.averageWidths)
                ratioSum += w / widthMd;
            else
            {
                crown.setContactWidthMd(w);
                crown.setCuspWidthMd(crown.getCuspWidthMd() * w / widthMd);
                margin.scaleWidthMd(w / widthMd);
            }
        }
        if (posterior)
        {
            // Spread of the extreme samples across the tooth plus 2. A spread of 7 gives 9, and a
            // default width of 10 then scales the cusp locations and the margin by 0.9.
            const double wf = std::fabs(z.distance(pMax)) + 2.0;
            const double widthFl = crown.getContactWidthFl();
            if (scalable(widthFl, "facial-lingual widths"))
            {
                crown.setContactWidthFl(wf);
                crown.setCuspLocFacial(crown.getCuspLocFacial() * wf / widthFl);
                crown.setCuspLocLingual(crown.getCuspLocLingual() * wf / widthFl);
                margin.scaleWidthFl(wf / widthFl);
            }
        }
        buildSnapshot(implant, unit, transform, snapshots);
    }

    // Runs after the main loop because the average needs the ratios of the whole row. The count
    // test prevents a division by zero for an empty row.
    if (arguments.averageWidths && n > 0)
    {
        // Ratios of 0.8 and 1.0 give 0.9 for both teeth, so a tooth twice as wide as its neighbour
        // stays so.
        const double average = ratioSum / static_cast<double>(n);
        std::ostringstream text;
        text << "Average MD width ratio is applied (value=" << average
             << ") to keep the ideal MD width ratio";
        m_logger->debug(text.str());
        for (const ImplantInfo& implant : implants)
        {
            ToothPartSnapshot& snapshot = snapshots[implant.tooth];
            snapshot.crownParameters.setContactWidthMd(snapshot.crownParameters.getContactWidthMd() *
                                                       average);
            snapshot.crownParameters.setCuspWidthMd(snapshot.crownParameters.getCuspWidthMd() * average);
            snapshot.marginParameters.scaleWidthMd(average);
        }
    }
    return true;
}

// Refines heights, facial angle and widths from the opposing teeth. It edits entries through
// operator[], which default-constructs a missing one. Only the front implant decides whether the
// row is skipped as anterior.
bool CrownInitializer::preInitializeFromOpposingTeeth(ToothPartSnapshotMap& snapshots)
{
    if (implants.empty())
        return false;
    if (isAnterior(implants.front().tooth))
    {
        m_logger->info("Skipping pre-initialization by opposing teeth for anteriors...");
        return false;
    }
    auto* opposing = dynamic_cast<FeatureOpposingTeeth*>(gapFeature("opposing teeth"));
    if (!opposing)
        return false;

    std::unique_ptr<ApproximatedCurve> curve;
    Feature* archFeature = castOutput ? castOutput->getCastFeature("arch") : nullptr;
    if (!archFeature)
        m_logger->info("No valid cast _arch exists.");
    else if (archFeature->points.size() >= 11)
        curve = std::make_unique<ApproximatedCurve>(3, 7, PointVector(archFeature->points), nullptr, nullptr);

    // The two meshes are read in parallel, a sample and its normal at the same row and column.
    // Taking the smaller size keeps the indices valid in both.
    const PointMatrix& samples = opposing->mesh;
    const PointMatrix& normals = opposing->secondMesh;
    const unsigned rows = std::min(samples.rows(), normals.rows());
    const unsigned cols = std::min(samples.cols(), normals.cols());
    // For unit normals, z above 0.7 means within about 45.6 degrees of the z axis. These samples
    // serve as the surface to which the crown heights reach.
    std::vector<Point3> occlusal;
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            if (normals.getPoint(i, j).z > 0.7)
                occlusal.push_back(samples.getPoint(i, j));
    const PointVector occlusalSamples(occlusal);

    for (const ImplantInfo& implant : implants)
    {
        if (isAnterior(implant.tooth) || !kPosterior[archSlot(implant.tooth)])
            continue;
        CrownParameters& crown = snapshots[implant.tooth].crownParameters;
        const Point3 p = implant.position * kInch;
        const double reference = (crown.getCuspHeightFacial() + crown.getFossaHeight()) / 2.0;
        const double distance = Vector3(p - occlusalSamples.getClosestPt(p)).length();
        // The factor brings the mean of cusp and fossa height to the distance between the implant
        // and the nearest occlusal sample: a mean of 7 and a distance of 8.4 give 1.2.
        if (scalable(reference, "heights"))
            crown.scaleFirstGroup(distance / reference);
    }

    std::vector<Point3> firstWall, secondWall;
    double widthSum = 0.0;
    // Walks down a column to where the normal leaves the z direction, which is the first wall
    // point, then on to where its y component reaches 0.7, the second. A column lacking either
    // adds nothing, so both lists stay equal in length.
    for (unsigned j = 0; j < cols; ++j)
    {
        unsigned i = 0;
        while (i < rows && normals.getPoint(i, j).z > 0.7)
            ++i;
        if (i >= rows)
            continue;
        const Point3 first = samples.getPoint(i, j);
        ++i;
        while (i < rows && normals.getPoint(i, j).y < 0.7)
            ++i;
        if (i >= rows)
            continue;
        const Point3 second = samples.getPoint(i, j);
        firstWall.push_back(first);
        secondWall.push_back(second);
        widthSum += Vector3(second - first).length();
    }
    const double opposingWidth = firstWall.empty() ? 0.0 : widthSum / static_cast<double>(firstWall.size());

    for (const ImplantInfo& implant : implants)
    {
        const int t = implant.tooth;
        ToothPartSnapshot& snapshot = snapshots[t];
        const Point3 p = implant.position * kInch;
        const Point3 a = implant.axisPoint * kInch;
        const std::vector<Point3>& wall = t <= 16 ? firstWall : secondWall;
        // The lists are as long as cols only if every column yielded both wall points, so one
        // incomplete column ends the pass here. The heights scaled above remain in the map.
        if (wall.size() < cols || wall.empty())
            return false;
        const Point3 k = PointVector(wall).getClosestPt(p);
        const double dK = Vector3(k - p).length();
        if (curve)
        {
            Point3 closest;
            double parameter = 0.0;
            // The angle is measured in the cross-section through the implant perpendicular to the
            // arch. Projecting both the axis point and the wall point onto that plane removes any
            // component along the arch.
            curve->findClosestParameter(p, closest, parameter);
            const Vector3 tangent = curve->getTangent(parameter).getNormalized();
            const Plane4 plane(tangent, p);
            const Point3 projectedA = plane.project(a);
            const Point3 projectedO = plane.project(k);
            const Vector3 toA = Vector3(projectedA - p).getNormalized();
            const Vector3 toO = Vector3(projectedO - p).getNormalized();
            const Plane4 side(toA.cross(tangent), p);
            double angle = toA.angle(toO);
            if (side.distance(projectedO) > 0.0)
                angle = -angle;
            // Falls linearly from 10 at a distance of 2 to 5 at a distance of 10 and is constant
            // outside that range. At 6 it gives 5 + 4 * 0.625 = 7.5, and the pieces meet without a
            // jump.
            const double offset = dK < 2.0 ? 10.0 : (dK > 10.0 ? 5.0 : 5.0 - (dK - 10.0) * 0.625);
            const double angleOffsetFl = (t <= 16 ? offset : -offset) + angle;
            std::ostringstream text;
            text << "angleOffsetFL: " << angleOffsetFl;
            m_logger->info(text.str());
            // The result is relative to the neutral 90 degrees and replaces the earlier angle, so
            // repeating the call does not accumulate it.
            snapshot.crownTransform.setAngleFl(angleOffsetFl + 90.0);
        }
        const double width = snapshot.crownParameters.getContactWidthFl();
        if (scalable(width, "facial-lingual widths"))
        {
            // An opposing width of 7.5 plus 1.5 gives 9, so a crown width of 10 is scaled by 0.9.
            const double f = (opposingWidth + 1.5) / width;
            snapshot.crownParameters.scaleSecondGroup(f);
            snapshot.crownParameters.scaleThirdGroup(f);
        }
    }

    // Settles neighbours in pairs, from the front. A tooth between two others is edited in both of
    // its pairs, the second one starting from what the first wrote, so the result depends on the
    // order.
    for (std::size_t k = 0; k + 1 < implants.size(); ++k)
    {
        ToothPartSnapshot& first = snapshots[implants[k].tooth];
        ToothPartSnapshot& second = snapshots[implants[k + 1].tooth];
        const double w1 = first.crownParameters.getContactWidthMd();
        const double w2 = second.crownParameters.getContactWidthMd();
        if (!scalable(w1, "mesio-distal widths") || !scalable(w2, "mesio-distal widths"))
            continue;
        const double s = Vector3(implants[k + 1].position - implants[k].position).length() * kInch;
        // Half the difference between the mean width and the implant spacing. Widths 10 and 8 at a
        // spacing of 8 give 0.5, so the teeth scale by 0.95 and 0.9375 and their centres shift by
        // 0.25 with opposite signs. A spacing wider than the mean makes it negative and widens
        // both.
        const double w = ((w1 + w2) / 2.0 - s) / 2.0;
        first.crownParameters.scaleThirdGroup((w1 - w) / w1);
        second.crownParameters.scaleThirdGroup((w2 - w) / w2);
        first.crownTransform.setCenterMd(first.crownTransform.getCenterMd() + w / 2.0);
        second.crownTransform.setCenterMd(second.crownTransform.getCenterMd() - w / 2.0);
    }
    return true;
}

bool CrownInitializer::adjustForSingleUnit(ToothPartSnapshotMap& snapshots)
{
    return adjustHexRotation(snapshots);
}

// Turns the front implant's crown so that the line between its two contact midpoints runs along
// the part's x axis. Needs an existing snapshot and a posterior tooth; the other implants are not
// touched.
bool CrownInitializer::adjustHexRotation(ToothPartSnapshotMap& snapshots)
{
    if (implants.empty())
        return false;
    const int t = implants.front().tooth;
    const auto entry = snapshots.find(t);
    // Uses find and not operator[], so a tooth without a snapshot is left out of the map.
    if (entry == snapshots.end() || isAnterior(t))
        return false;
    const FeatureBox* box = gapBox();
    if (!box)
        return false;
    // The box's reference points are its contact points.
    const std::vector<Point3>& r = box->lists[0];
    const Point3 zero(0.0, 0.0, 0.0);
    // A point exactly at the origin counts as unset, so one such point is enough to give up the
    // adjustment.
    if (r.size() != 4 || r[0] == zero || r[1] == zero || r[2] == zero || r[3] == zero)
        return false;
    Point3 m0 = (r[0] + r[2]) / 2.0;
    Point3 m1 = (r[1] + r[3]) / 2.0;
    // Teeth 5, 21, 12 and 28 border the anterior ranges. On their anterior side the midpoint is
    // not formed from that side's own pair; the half offset of the other pair is applied to its
    // first point. Elsewhere both pairs must be at least 2 apart.
    if (t == 5 || t == 21)
        m1 = r[1] + (m0 - r[0]);
    else if (t == 12 || t == 28)
        m0 = r[0] + (m1 - r[1]);
    else if (Vector3(r[0] - r[2]).length() < 2.0 || Vector3(r[1] - r[3]).length() < 2.0)
        return false;

    ToothPartSnapshot& snapshot = entry->second;
    const XForm& implant = implants.front().transform;
    // Both midpoints are expressed in the frame of the crown's current transform, so the angle
    // found below is a correction to the present hex rotation and is added to it.
    Point3 p0 = toPartFrame(m0, snapshot.crownTransform, implant);
    Point3 p1 = toPartFrame(m1, snapshot.crownTransform, implant);
    // Dropping y leaves only the rotation about the part's y axis.
    p0.y = 0.0;
    p1.y = 0.0;
    const double angle = Vector3(1.0, 0.0, 0.0).angle(Vector3(p0 - p1).getNormalized());
    // The angle itself is unsigned, so the z order gives the direction. A difference p0 - p1 of
    // (1, 0, 0.1) is 5.7 degrees and yields an adjustment of -5.7.
    const double adjustment = p0.z > p1.z ? -angle : angle;
    snapshot.crownTransform.setHexRotation(snapshot.crownTransform.getHexRotation() + adjustment);
    const double hex = snapshot.crownTransform.getHexRotation();
    // The abutment takes over the crown's new hex rotation, so the two stay aligned.
    snapshot.abutmentTransform.setHexRotation(hex);
    snapshot.flag1 = true;

    std::ostringstream info;
    info << "Hex rotation has been adjusted by " << adjustment << " degrees"
         << "\n";
    m_logger->info(info.str());
    std::cout << "Hex rotation has been adjusted by " << adjustment << " degrees to " << hex << " degrees."
              << std::endl;
    return true;
}

// Returns a copy, so callers can scale it without changing the arch's own defaults. crownArch must
// not be null; a position without parameters gives default-constructed ones.
ToothUnitParameters CrownInitializer::unitParameters(int tooth) const
{
    const ToothUnitParameters* unit = crownArch->getPositionParameters(CrownArchComp::getIndex(tooth));
    return unit ? *unit : ToothUnitParameters();
}

// Final step of the initializers: joins the fitted parameters with the settings of the tooth's
// abutment, if it has one. Assignment replaces an earlier snapshot of the same tooth completely,
// including later adjustments.
void CrownInitializer::buildSnapshot(const ImplantInfo& implant, const ToothUnitParameters& unit,
                                     const TransformParameters& transform, ToothPartSnapshotMap& snapshots)
{
    Preference preference;
    InterfaceParameters interfaceParameters;
    std::vector<AutomationCPP> automation;
    if (AbutmentComp* abutment = findAbutment(caseComp, implant.tooth))
    {
        abutment->getPreference(preference);
        interfaceParameters = abutment->getInterfaceParameters();
        automation = abutment->getAutomationItems();
    }
    snapshots[implant.tooth] =
        ToothPartSnapshot(unit.crownParameters, unit.crownOffsetParameters, unit.marginParameters,
                          unit.abutmentParameters, transform, transform, Point3(0.0, 0.0, 0.0), preference,
                          interfaceParameters, &implant.transform, implant.neighbourKind, &automation);
}

// Turns a missing feature into null for gap outputs, recognized by output type 1. For another type
// the call is made outside the try block, so its exception reaches the caller.
Feature* CrownInitializer::gapFeature(const std::string& name) const
{
    if (!gapOutput)
        return nullptr;
    if (gapOutput->getOutputType() != 1)
        return gapOutput->getGapFeature(name); // throws: not a gap output
    try
    {
        return gapOutput->getGapFeature(name);
    }
    catch (const std::runtime_error&)
    {
        return nullptr; // the gap has no such feature
    }
}

// Null covers both a missing feature and one of another type, since dynamic_cast passes null
// through.
FeatureBox* CrownInitializer::gapBox() const
{
    return dynamic_cast<FeatureBox*>(gapFeature("box"));
}

// Guards the divisions by reference sizes. A negative divisor is accepted, as only its magnitude
// is tested; group merely names the skipped quantity in the warning.
bool CrownInitializer::scalable(double divisor, const char* group) const
{
    if (std::fabs(divisor) >= 1e-6)
        return true;
    m_logger->warn(std::string("CrownInitializer: ") + group + " left unscaled, their reference is zero");
    return false;
}

namespace detail
{

// Corner c faces corner 7 - c along the length of the box, and slicing starts at the face of
// corners 4 to 7. Widths 9 and 6 give slices from 0 to 9 and from 9 to 15. An input without eight
// corners gives an empty list.
std::vector<std::vector<Point3>> splitGapBox(const std::vector<Point3>& corners,
                                             const std::vector<double>& widths)
{
    std::vector<std::vector<Point3>> boxes;
    if (corners.size() != 8)
        return boxes;
    const Vector3 dir = Vector3(corners[0] - corners[7]).getNormalized();
    std::vector<Point3> box = corners;
    for (double width : widths)
    {
        // The far face is derived from the near one, so the slice's length equals the width
        // exactly; the original corners 0 to 3 only supply the direction.
        for (std::size_t c = 0; c < 4; ++c)
            box[c] = box[7 - c] + dir * width;
        boxes.push_back(box);
        std::vector<Point3> next = box;
        // The far face of this slice becomes the near face of the next, so the slices join without
        // gap or overlap. The index 7 - c keeps the corner pairing intact.
        for (std::size_t c = 4; c < 8; ++c)
            next[c] = box[7 - c];
        box = next;
    }
    return boxes;
}

// Centres the face of corners 0, 1, 6 and 7 under the implant, then moves that face to just past
// it, which changes the height of the box while the opposite face keeps its level.
void placeToothBox(std::vector<Point3>& box, const Point3& implant, bool singleTooth)
{
    if (box.size() != 8)
        return;
    const Vector3 up = Vector3(box[4] - box[7]).getNormalized();
    const Plane4 face(up, box[7]);
    // The midpoint of corners 1 and 7 is the centre of the face. The shift lies within the face
    // plane, so the plane computed before it stays valid for the distance below.
    const Vector3 shift = face.project(implant) - (box[1] + box[7]) / 2.0;
    for (Point3& c : box)
        c = c + shift;
    const double d = face.distance(implant);
    const Vector3 toImplant = implant - (box[1] + box[7]) / 2.0;
    const Vector3 v = toImplant.length() < 1e-6 ? up * -1.0 : toImplant.getNormalized();
    // In either case the face ends 0.075 beyond the implant in the up direction. With d = 0.2 it
    // moves 0.275 up; with d = -0.2 it moves 0.125 down, to -0.125; with d = 0 it moves -0.075
    // along the reversed direction, hence up.
    const double g = d < 1e-6 ? -d - 0.075 : d + 0.075;
    for (std::size_t c : {0, 1, 6, 7})
        box[c] = box[c] + v * g;
    // A single tooth gets its sideways position back and keeps only the new height, so it still
    // fills the gap between its neighbours.
    if (singleTooth)
        for (Point3& c : box)
            c = c - shift;
}

} // namespace detail

// Undoes the two placements in reverse order: first the implant's transform, then the part's own
// transform relative to the implant. Swapping the inversions would give a point in neither frame.
Point3 CrownInitializer::toPartFrame(const Point3& point, const TransformParameters& transform,
                                     const XForm& implantTransform)
{
    Transformer implant;
    implantTransform.toTransformer(implant);
    implant.invert();
    Transformer part;
    makePoiTransformRotated(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                            transform.getAngleMd(), transform.getHexRotation(), part);
    part.invert();
    return XForm(part).transformPoint(XForm(implant).transformPoint(point));
}

} // namespace KTV
