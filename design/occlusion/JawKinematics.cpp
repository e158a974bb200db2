/*
 * Models the paths of the two condyles as curves and places the upper member of the articulator on
 * them. The constructor turns one base track into a left and a right track, fits a curve to each
 * and prepares the inverse transform and the tooth frame. setJawPosition picks a point on each
 * curve by p and q, adds the opening angle and stores the resulting frame. pivotPoint,
 * upperTransform and Z2Alpha read that stored frame, so they answer for the last position set, or
 * for the reference frame before the first one.
 */
#include "design/occlusion/JawKinematics.h"

#include "design/features/FeatureUtils.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace KTV
{

namespace
{

const Logger& kinematicsLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

// z of the built-in base track for k = 0 ... 49; from 50 on it rises linearly.
const double kBuiltInZ[50] = {
    0.0,         0.027858693, 0.053962161, 0.077005689, 0.096220959, 0.111467193, 0.123175642, 0.132180089,
    0.13949334,  0.146093913, 0.152770971, 0.16004858,  0.168184035, 0.177217595, 0.187045396, 0.197491422,
    0.208363708, 0.219489563, 0.23073175,  0.241991035, 0.253106,    0.2642766,   0.2753058,   0.2861936,
    0.29694,     0.307545,    0.3180086,   0.3283308,   0.3385116,   0.348551,    0.358449,    0.3682056,
    0.3778208,   0.3872946,   0.396627,    0.405818,    0.4148676,   0.4237758,   0.4325426,   0.441168,
    0.449652,    0.4579946,   0.4661958,   0.4742556,   0.482174,    0.489951,    0.4975866,   0.5050808,
    0.5124336,   0.519645};

// The (y, z) pairs of the template file; false when it cannot be opened, holds a line that is not
// two finite numbers, or holds no pair. Blank lines are skipped.
bool readTemplate(const std::string& path, std::vector<std::pair<double, double>>& pairs)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        double y = 0.0, z = 0.0;
        char extra = 0;
        // The trailing %c detects surplus text: "1 2 3" converts three items and fails the file,
        // while blanks after the second number still give two.
        if (std::sscanf(line.c_str(), "%lf %lf %c", &y, &z, &extra) != 2 || !std::isfinite(y) ||
            !std::isfinite(z))
            return false;
        pairs.emplace_back(y, z);
    }
    return !pairs.empty();
}

XForm inverseTransform(const XForm& m)
{
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

std::unique_ptr<ApproximatedCurve> fitTrack(const std::vector<Point3>& track)
{
    const PointVector points(static_cast<int>(track.size()), track.data());
    return std::make_unique<ApproximatedCurve>(3, 5, points, nullptr, nullptr);
}

} // namespace

JawKinematics::JawKinematics(const XForm& workToArticulator) : m_workToArticulator(workToArticulator)
{
    buildCondyleTracks(m_condyleInclination, m_condyleSideAngle, m_trackScale);
    m_leftCurve = fitTrack(m_leftTrack);
    m_rightCurve = fitTrack(m_rightTrack);
    kinematicsLog().info("Condyle track length=" + toString(m_leftCurve->getLength(10)));
    m_upperFrame = referenceFrame();
    // The inverse must exist before the tooth frame, whose y and z axes are the articulator's axes
    // turned into working coordinates.
    m_articulatorToWork = inverseTransform(m_workToArticulator);
    m_p = m_q = m_alpha = 0.0;
    const Vector3 y = m_articulatorToWork.rotate(Triplet(0, 1, 0)).getNormalized();
    const Vector3 z = m_articulatorToWork.rotate(Triplet(0, 0, 1)).getNormalized();
    const Vector3 x = z.cross(y).getNormalized();
    m_toothFrame = CoordinateFrame(x, y, z, Point3(0, 0, 0));
}

JawKinematics::~JawKinematics() = default;

std::vector<Point3> JawKinematics::loadCondyleTrack(double scale)
{
    std::vector<std::pair<double, double>> pairs;
    const std::string path =
        (std::filesystem::path(DataPaths::application()) / "ZPR" / "templates" / "condyle.txt").string();
    if (!readTemplate(path, pairs))
    {
        kinematicsLog().info("did not load condyle data from file, using default");
        // A file that fails on a later line has already left pairs behind; they must not mix with
        // the built-in track.
        pairs.clear();
        // Gives 101 pairs: y runs from 0 to 1.414, and z continues from 0.526715 at k = 50 to
        // 0.880215 at k = 100.
        for (int k = 0; k <= 100; ++k)
            pairs.emplace_back(0.01414 * k, k < 50 ? kBuiltInZ[k] : 0.526715 + 0.00707 * (k - 50));
    }
    std::vector<Point3> base;
    base.reserve(pairs.size());
    for (const auto& [y, z] : pairs)
        base.emplace_back(0.0, scale * y, scale * z);
    return base;
}

void JawKinematics::buildCondyleTracks(double angle1, double angle2, double scale)
{
    m_condyleInclination = angle1;
    m_condyleSideAngle = angle2;
    m_trackScale = scale;
    // Only the excess over pi / 6 tilts the track, so the default inclination gives a = 0 and
    // leaves the heights u.z unchanged.
    const double a = angle1 - 0.5235987755982988;
    const double s1 = std::sin(a), c1 = std::cos(a), s2 = std::sin(angle2), c2 = std::cos(angle2);
    const Point3 left = leftCondyle(), right = rightCondyle();
    for (const Point3& u : loadCondyleTrack(scale))
    {
        // The sideways part enters the two tracks with opposite signs, making them mirror images.
        // With u = (0, 1, 0) and angle2 = pi / 6, across is -0.5, so x is 55.5 on the left and
        // -55.5 on the right.
        const double across = u.x * c2 - u.y * s2;
        const double along = u.x * s2 + u.y * c2;
        const double b = u.z * s1 - along * c1;
        const double c = u.z * c1 + along * s1;
        m_leftTrack.emplace_back(left.x - across, left.y + b, left.z + c);
        m_rightTrack.emplace_back(right.x + across, right.y + b, right.z + c);
    }
}

void JawKinematics::setCondyleAngles(double angle1, double angle2)
{
    // buildCondyleTracks appends, so without clearing, the old points would stay in the new fit.
    m_leftTrack.clear();
    m_rightTrack.clear();
    buildCondyleTracks(angle1, angle2, m_trackScale);
    m_leftCurve = fitTrack(m_leftTrack);
    m_rightCurve = fitTrack(m_rightTrack);
}

Point3 JawKinematics::leftCondyleAt(double p) const
{
    return m_leftCurve->evaluateDeBoor(p);
}

Point3 JawKinematics::rightCondyleAt(double q) const
{
    return m_rightCurve->evaluateDeBoor(q);
}

// The x axis runs from the right condyle to the left one. The opening direction y0 loses its share
// along x before it becomes the y axis, which keeps the frame orthogonal when the condyles have
// advanced unequally.
CoordinateFrame JawKinematics::getUpperPosition(double p, double q, double alpha) const
{
    // A value out of range is only logged; the curves are still evaluated with it.
    if (p < 0.0 || p > 1.0 || q < 0.0 || q > 1.0)
        kinematicsLog().error("Illegal value of p or q in getUpperPosition");
    const Point3 l = leftCondyleAt(p), r = rightCondyleAt(q);
    const Vector3 x = Vector3(l - r).getNormalized();
    const Vector3 y0(0.0, std::cos(alpha), std::sin(alpha));
    const Vector3 y = Vector3(y0 - x * y0.dot(x)).getNormalized();
    const Vector3 z = x.cross(y).getNormalized();
    Point3 origin;
    // The origin lies 55, half the frame width, from the condyle with the larger parameter. The
    // distance between the condyles need not stay 110: with l.x = 56, r.x = -55 and p < q the
    // origin is at x = 0, whereas the midpoint would be 0.5.
    if (p < q - 1e-5)
        origin = Point3(r + x * 55.0);
    else if (q < p - 1e-5)
        origin = Point3(l - x * 55.0);
    else
        origin = Point3((l.x + r.x) / 2, (l.y + r.y) / 2, (l.z + r.z) / 2);
    return CoordinateFrame(x, y, z, origin);
}

void JawKinematics::setJawPosition(double p, double q, double alpha)
{
    m_upperFrame = getUpperPosition(p, q, alpha);
    m_p = p;
    m_q = q;
    m_alpha = alpha;
}

// The origin is the midpoint of the two resting condyles, (55, -55, 55) and (-55, -55, 55).
CoordinateFrame JawKinematics::referenceFrame() const
{
    return CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(0, -55, 55));
}

CoordinateFrame JawKinematics::upperFrame() const
{
    return m_upperFrame;
}

Point3 JawKinematics::pivotPoint() const
{
    return m_articulatorToWork.transformPoint(m_upperFrame.origin);
}

// While the upper frame equals the reference frame, this is the identity up to rounding.
XForm JawKinematics::upperTransform() const
{
    XForm frameMove;
    buildFrameTransform(frameMove, referenceFrame(), m_upperFrame);
    return m_articulatorToWork * frameMove * m_workToArticulator;
}

// The gap is taken as the opposite side of a right triangle whose hypotenuse reaches from the
// pivot to the point: dz = 10 at distance 20 gives -asin(0.5), about -0.524. A point on the pivot
// has no such angle and gives 0.
double JawKinematics::Z2Alpha(const Point3& point, double dz) const
{
    const double r = point.distance(pivotPoint());
    if (r < 1e-21)
    {
        kinematicsLog().warn("OOPS! in Z2Alpha()");
        return 0.0;
    }
    // A gap beyond the pivot distance would give the arcsine a ratio outside [-1, 1].
    return -std::asin(std::clamp(dz / r, -1.0, 1.0));
}

Point3 JawKinematics::leftCondyle() const
{
    return Point3(m_frameWidth / 2, -m_frameDepth / 2, m_frameHeight / 2);
}

Point3 JawKinematics::rightCondyle() const
{
    return Point3(-m_frameWidth / 2, -m_frameDepth / 2, m_frameHeight / 2);
}

} // namespace KTV
