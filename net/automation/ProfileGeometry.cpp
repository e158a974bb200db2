/*
 * Turns a profile held as XML into a triangle mesh of revolution, with small rotation helpers
 * beside it. The points read from the `segment` elements are expanded by profileGeneratrix, which
 * calls arcPoints for bulged edges, swaps the coordinates and reverses the order; revolveProfile
 * hands the result to the mesh library. Problems found in a profile go to the console through
 * writeConsoleLine, and no state is kept between calls.
 */
#include "net/automation/ProfileGeometry.h"

#include "data/files/XmlText.h"
#include "kvtmesh/SurfaceOfRevolutionMesh.h"
#include "services/ConsoleLine.h"

#include <xercesc/dom/DOM.hpp>

#include <Eigen/Geometry>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{

namespace
{

constexpr unsigned int revolutionSegments = 90;
constexpr int arcDivisions = 10;

// Looks at direct child elements only and compares case-sensitively, which is why
// readProfileSegments asks a second time with the upper-case key.
const DOMElement* firstChildNamed(const DOMElement& parent, const std::string& name)
{
    for (const DOMElement* child = parent.getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (detail::fromXmlText(child->getTagName()) == name)
            return child;
    }
    return nullptr;
}

// The leading decimal number of the text, 0 when there is none.
double leadingNumber(const std::string& text)
{
    // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped
    // here first; " +2.5mm" gives 2.5.
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return 0.0;
    if (text[start] == '+')
        ++start;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // A number outside the range of double also ends as 0.
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

void readProfileSegments(const DOMElement& i_segments, std::vector<ProfileSegment>& io_profile)
{
    static const char* const keys[] = {"x", "y", "r"};
    static const char* const upperKeys[] = {"X", "Y", "R"};
    for (const DOMElement* segment = i_segments.getFirstElementChild(); segment;
         segment = segment->getNextElementSibling())
    {
        if (detail::fromXmlText(segment->getTagName()) != "segment")
            continue;
        ProfileSegment point;
        for (int k = 0; k < 3; ++k)
        {
            const DOMElement* value = firstChildNamed(*segment, keys[k]);
            if (!value)
                value = firstChildNamed(*segment, upperKeys[k]);
            if (!value)
            {
                writeConsoleLine(std::string("ERROR: Profile contains broken segments. Missing key: ") +
                                 upperKeys[k] + " \"\". Unable to read profile.");
                // This also drops points that io_profile held before the call, so no partial
                // profile remains.
                io_profile.clear();
                return;
            }
            point[k] = leadingNumber(detail::fromXmlText(value->getTextContent()));
        }
        io_profile.push_back(point);
    }
}

// Example: from (0, 0) to (6, 0) with radius 5, d is 6, m is (3, 0) and h is 4, so the centre k is
// (3, 4); at i = 5 the chord point (3, 0) is projected to (3, -1). With radius -5 the centre is
// (3, -4) and that point becomes (3, 1). The steps are equal on the chord, not on the arc.
std::vector<Eigen::Vector2f> arcPoints(const Eigen::Vector2f& i_p0, const Eigen::Vector2f& i_p1,
                                       float i_radius, int i_divisions)
{
    const Eigen::Vector2f v = i_p1 - i_p0;
    const float d = v.norm();
    const Eigen::Vector2f u = d == 0.0f ? v : Eigen::Vector2f(v / d);
    const float radius = std::abs(i_radius);
    std::vector<Eigen::Vector2f> points;
    if (d / 2.0f >= radius)
    {
        std::ostringstream line;
        line << "ERROR: segment bulge error: invalid radius: " << radius << " distance: " << d;
        writeConsoleLine(line.str());
        return points;
    }
    const Eigen::Vector2f m = i_p1 - u * (d / 2.0f);
    // The check above keeps d / (2 * radius) below 1, so acos is defined; h is the distance from
    // the middle of the chord to the centre.
    const float h = radius * std::sin(std::acos(d / (2.0f * radius)));
    Eigen::Vector2f n(-u.y(), u.x());
    if (i_radius < 0.0f)
        n = -n;
    const Eigen::Vector2f k = m + n * h;
    const Eigen::Vector2f f = i_p0 - k;
    // t = d * i / divisions for i = 1 ... while t < d, counted in whole steps so that rounding never
    // adds a point on the chord's end.
    for (int i = 1; i < i_divisions; ++i)
    {
        const float t = d * static_cast<float>(i) / static_cast<float>(i_divisions);
        const Eigen::Vector2f q = (f + u * t).normalized();
        points.push_back(k + radius * q);
    }
    return points;
}

std::vector<Eigen::Vector2f> detail::profileGeneratrix(const std::vector<ProfileSegment>& i_profile)
{
    std::vector<Eigen::Vector2f> generatrix;
    for (std::size_t i = 0; i < i_profile.size(); ++i)
    {
        const ProfileSegment& point = i_profile[i];
        if (point.r != 0.0)
        {
            if (i == 0)
            {
                writeConsoleLine("ERROR: Segment bulge error: invalid index: " + std::to_string(i));
            }
            else
            {
                // When arcPoints rejects the radius the arc is empty, which leaves a straight edge
                // to this point.
                const ProfileSegment& previous = i_profile[i - 1];
                const std::vector<Eigen::Vector2f> arc =
                    arcPoints(Eigen::Vector2f(float(previous.x), float(previous.y)),
                              Eigen::Vector2f(float(point.x), float(point.y)), float(point.r), arcDivisions);
                for (const Eigen::Vector2f& a : arc)
                    generatrix.emplace_back(a.y(), a.x());
            }
        }
        if (point.y < 0.0)
            writeConsoleLine("ERROR: segment error: x < 0");
        generatrix.emplace_back(float(point.y), float(point.x));
    }
    std::reverse(generatrix.begin(), generatrix.end());
    return generatrix;
}

std::shared_ptr<kvt::SimplexMesh<2, 3, float>> revolveProfile(const std::vector<ProfileSegment>& i_profile)
{
    std::vector<Eigen::Vector2f> generatrix = detail::profileGeneratrix(i_profile);
    auto mesh = std::make_shared<kvt::SimplexMesh<2, 3, float>>();
    // The comparison is exact, after conversion to float. The repeated point is then dropped
    // because the closed flag stands for it: an outline A, B, C, A is passed on as three points.
    const bool closed = generatrix.size() > 2 && generatrix.front() == generatrix.back();
    if (closed)
        generatrix.pop_back();
    try
    {
        kvt::SurfaceOfRevolution<float> surface(
            kvt::SurfaceOfRevolution<float>::Generatrix::FromPoints(generatrix, closed),
            kvt::AffineTransform<double>());
        *mesh = kvt::CreateSurfaceOfRevolutionMesh(surface, revolutionSegments);
    }
    catch (const std::invalid_argument& e)
    {
        // The assignment to *mesh is the last step of the try block, so after a throw the mesh is
        // still the empty one made above.
        writeConsoleLine(e.what());
    }
    return mesh;
}

Eigen::Matrix3d rotationAboutAxis(const Eigen::Vector3d& i_axis, double i_angle)
{
    const double length = i_axis.norm();
    if (i_angle == 0.0 || length == 0.0)
        return Eigen::Matrix3d::Identity();
    // AngleAxisd expects a unit axis; the early return above keeps a zero length out of this
    // division.
    return Eigen::AngleAxisd(i_angle, i_axis / length).toRotationMatrix();
}

Eigen::Vector3d rotatePoint(const Eigen::Matrix3d& i_rotation, const Eigen::Vector3d& i_point)
{
    if (i_rotation == Eigen::Matrix3d::Identity())
        return i_point;
    return i_rotation * i_point;
}

} // namespace KTV
