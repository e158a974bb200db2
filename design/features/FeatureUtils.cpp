/*
 * Derives a coordinate frame from an arch, builds a transform from two frames, expands a file of
 * vertex indices and writes points as text. The arch frame starts from the principal axes of the
 * vertices and is then corrected by samples of the curve and by the reference point. The point
 * writers all end in writeLines, which fixes the number format.
 */
#include "design/features/FeatureUtils.h"

#include "design/features/FeatureArch.h"
#include "design/features/PrincipalAxes.h"

#include "geometry/vocabulary/PointVector.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>

namespace KTV
{

namespace
{

const Logger& utilsLogger()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

} // namespace

CoordinateFrame& arch2upperPlane(CoordinateFrame& frame, const FeatureArch& arch)
{
    const Vector3 up(0.0, 0.0, 1.0);
    Point3 g;
    Vector3 a1, a2, a3;
    getPrincipalAxes(arch.points, g, a1, a2, a3);
    // A principal axis has no natural sign, so +z decides it. Negating a2 along with a3 is a half
    // turn about a1 and keeps the handedness.
    if (a3.dot(up) < 0.0)
    {
        writeConsoleLine("FLIP1 in arch2upperPlane");
        a3 = -a3;
        a2 = -a2;
    }
    Point3 p0, p1;
    arch.evaluate(0.0, p0);
    arch.evaluate(1.0, p1);
    // The chord from the start to the end of the arch settles the sign of a1. This is again a half
    // turn, now about a3.
    if (Vector3(p1 - p0).dot(a1) < 0.0)
    {
        writeConsoleLine("ROTATE in arch2upperPlane");
        a1 = -a1;
        a2 = -a2;
    }
    std::vector<Point3> samples;
    // Only the middle half of the curve is sampled, so the final z axis is not influenced by the
    // ends of the arch.
    for (double t = 0.25; t <= 0.75; t += 0.05)
    {
        Point3 s;
        arch.evaluate(t, s);
        samples.push_back(s);
    }
    Point3 sampleCentroid;
    Vector3 b1, b2, n;
    getPrincipalAxes(samples, sampleCentroid, b1, b2, n);
    if (n.dot(up) < 0.0)
    {
        writeConsoleLine("FLIP2 in arch2upperPlane");
        n = -n;
    }
    a3 = n;
    // a1 loses its part along the new normal and is normalised again, since n comes from other
    // points than a1 and need not be perpendicular to it. The cross product then completes a
    // right-handed frame.
    a1 = Vector3(a1 - n * n.dot(a1)).getNormalized();
    a2 = n.cross(a1);
    Vector3 u(arch.getReferencePoint() - g);
    // A reference point within 0.01 of the centroid gives no usable direction, and the frame stays
    // as it is.
    if (u.length() > 0.01)
    {
        // With a3 = (0,0,1) and u = (0,3,4), dropping the part along a3 leaves (0,3,0), so u
        // becomes (0,1,0) and a2 becomes (0,-1,0). a1 is then made perpendicular to u but keeps
        // its sense along the arch.
        u = Vector3(u - a3 * u.dot(a3)).getNormalized();
        a2 = Vector3(-u).getNormalized();
        a1 = Vector3(a1 - u * u.dot(a1)).getNormalized();
    }
    frame.origin = g;
    frame.xAxis = a1;
    frame.yAxis = a2;
    frame.zAxis = a3;
    return frame;
}

void buildFrameTransform(XForm& out, const CoordinateFrame& p, const CoordinateFrame& q)
{
    const Vector3* pAxes[3] = {&p.xAxis, &p.yAxis, &p.zAxis};
    const Vector3* qAxes[3] = {&q.xAxis, &q.yAxis, &q.zAxis};
    XForm rotation;
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            rotation(i, j) = pAxes[i]->dot(*qAxes[j]);
    XForm toOrigin, fromOrigin;
    for (unsigned i = 0; i < 3; ++i)
    {
        toOrigin(i, 3) = -p.origin[static_cast<int>(i)];
        fromOrigin(i, 3) = q.origin[static_cast<int>(i)];
    }
    // The factors apply from right to left: p's origin goes to zero, the rotation leaves it there,
    // and it ends on q's origin. Changing the order would rotate the offsets too.
    out = fromOrigin * rotation * toOrigin;
}

namespace
{

// Numbers as scanf's "%lf" reads them one after the other (classic locale, inf and nan
// included): up to the first text that does not start a number.
std::vector<double> closePointNumbers(const std::string& text)
{
    std::vector<double> numbers;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true)
    {
        while (p != end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (p == end)
            break;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        double value = 0.0;
        const auto result = std::from_chars(p, end, value);
        // from_chars accepts a minus itself, so a second sign after the one skipped above has to
        // be refused here, as in "--5". No blank is needed between numbers: "12-3" gives 12 and
        // -3.
        if (result.ec != std::errc() || p == end || *p == '+' || *p == '-')
            break;
        numbers.push_back(negative ? -value : value);
        p = result.ptr;
    }
    return numbers;
}

} // namespace

bool loadUpperClosePoints(int caseNumber, std::vector<int>& out)
{
    const std::string id = std::to_string(caseNumber);
    const std::string path = (std::filesystem::path(DataPaths::models("")) / id / (id + "-va.txt")).string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        utilsLogger().warn("cannot open file in loadUpperClosePoints()");
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::vector<int> indices;
    for (double v : closePointNumbers(content.str()))
    {
        // The bound keeps s + 9 within int, and the test must precede the cast, which is undefined
        // for NaN and for values that int cannot hold.
        if (!std::isfinite(v) || v < 0.0 || v >= static_cast<double>(INT_MAX - 9))
            continue;
        const int s = static_cast<int>(v);
        indices.push_back(s);
        for (int k = 0; k < 10; ++k)
            indices.push_back(s + k);
    }
    // This is also reached when the file has numbers but each of them was skipped.
    if (indices.empty())
    {
        utilsLogger().error("No data in " + id + "-va.txt");
        return false;
    }
    out.clear();
    // The first index must be taken before the sort moves it. A file with "20 5" gives 20, 5 to
    // 14, 20 to 29, so 20 appears twice; "5 20" gives 5 to 14, 20 to 29, as the leading 5 equals
    // the first sorted one.
    out.push_back(indices.front());
    std::sort(indices.begin(), indices.end());
    for (int index : indices)
        if (index != out.back())
            out.push_back(index);
    return true;
}

namespace
{

void writeLines(const std::string& path, const std::vector<Point3>& points)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point and prevents digit grouping, so 1234.5 is written
    // as 1234.500 under any global locale.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(3);
    for (const Point3& p : points)
        text << p.x << ' ' << p.y << ' ' << p.z << '\n';
    std::ofstream out(path);
    if (out)
        out << text.str();
}

} // namespace

void writeFrameAxes(const std::string& path, const Point3& origin, const Vector3& x, const Vector3& y,
                    const Vector3& z, double size)
{
    // Opening the probe creates or empties the file, and a path that cannot be opened ends the
    // call before any point is computed.
    std::ofstream probe(path);
    if (!probe)
        return;
    probe.close();
    std::vector<Point3> points;
    // The origin comes out three times, once per axis at t = 0. A size of 0 or less gives no
    // points and leaves an empty file.
    for (double t = 0.0; t < 0.3 * size; t += 0.03 * size)
        points.emplace_back(origin + z * t);
    for (double t = 0.0; t < 0.2 * size; t += 0.03 * size)
    {
        points.emplace_back(origin + x * t);
        points.emplace_back(origin + y * t);
    }
    writeLines(path, points);
}

void writeFrameAxes(const std::string& path, const CoordinateFrame& frame, double size)
{
    writeFrameAxes(path, frame.origin, frame.xAxis, frame.yAxis, frame.zAxis, size);
}

void writePointFile(const std::string& path, const Point3& point)
{
    writeLines(path, {point});
}

void writePointFile(const std::string& path, const std::vector<Point3>& points)
{
    writeLines(path, points);
}

void writePointFile(const std::string& path, const PointVector& points)
{
    writeLines(path, points.getPoints());
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    // With the error_code form, a failed lookup comes back as a status instead of an exception.
    return std::filesystem::exists(std::filesystem::status(path, error));
}

void getProjectionRange(const std::vector<Point3>& points, const Point3& origin, const Vector3& direction,
                        double& min, double& max)
{
    // The range starts inverted so that the first point sets both ends. Distances are in units of
    // the length of direction: a direction of length 2 doubles them.
    min = 3.4028234663852886e38;
    max = -3.4028234663852886e38;
    for (const Point3& p : points)
    {
        const double d = Vector3(p - origin).dot(direction);
        min = std::min(min, d);
        max = std::max(max, d);
    }
}

} // namespace KTV
