/*
 * Turns feature data into the elements of the cast-feature text and applies transforms and scales
 * to raw point containers. The element writers build on the smaller helpers: a start tag with
 * escaped attributes, then one line per point, then the end tag. The point and grid helpers change
 * coordinates in place and keep no state, so a feature class has to pass each container that
 * should move. Grades leave as text through one function and are read back through another, both
 * using the numbering of FeatureGrade.
 */
#include "design/features/Feature.h"

#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Pending.h"

#include <locale>
#include <ostream>
#include <sstream>

namespace KTV
{

Feature::~Feature() = default;

Point3 Feature::projectOntoPlane(const Point3& point) const
{
    // Without three points there is no plane to project on.
    if (points.size() < 3)
        return point;
    return Plane4(points[0], points[1], points[2]).project(point);
}

std::string gradeToString(int grade)
{
    switch (grade)
    {
    case TERRIBLE:
        return "TERRIBLE";
    case BAD:
        return "BAD";
    case SOSO:
        return "SOSO";
    case GOOD:
        return "GOOD";
    case EXCELLENT:
        return "EXCELLENT";
    default:
        return "UNDEFINED";
    }
}

int parseGrade(const std::string& text)
{
    std::string lower = text;
    toLower(lower);
    // The position in this table is the returned grade, so the order has to follow FeatureGrade.
    // "algGood" is lowered to "alggood", matches "alg" plus names[3] and gives 3, which is GOOD.
    static const char* const names[] = {"terrible", "bad", "soso", "good", "excellent"};
    for (int g = 0; g < 5; ++g)
        if (lower == names[g] || lower == std::string("alg") + names[g])
            return g;
    return -1;
}

void transformPointVector(const XForm& t, PointVector& polyline)
{
    for (int i = 0; i < polyline.size(); ++i)
        polyline.getPoint(i) = t.transformPoint(polyline.getPoint(i));
}

namespace detail
{

std::string attribute(const std::string& key, const std::string& value)
{
    return key + "\"" + escapeXml(value) + "\"";
}

std::string number(double value)
{
    std::ostringstream out;
    // A new stream takes the global locale; one with a decimal comma would turn 0.5 into 0,5 in
    // the file.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

void writePoints(std::ostream& out, const std::vector<Point3>& points)
{
    for (const Point3& p : points)
        out << p.x << ' ' << p.y << ' ' << p.z << '\n';
}

void writeGridPoints(std::ostream& out, const PointMatrix& grid, unsigned rows, unsigned cols)
{
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
        {
            // A position outside the grid is written as a default point, so the output still has
            // rows x cols lines. This matters when the requested size is that of another, larger
            // grid.
            const Point3 p = r < grid.rows() && c < grid.cols() ? grid.getPoint(r, c) : Point3();
            out << p.x << ' ' << p.y << ' ' << p.z << '\n';
        }
}

void writePointElement(std::ostream& out, const std::string& featureName, const std::string& attributes,
                       const std::vector<Point3>& points)
{
    out << "<feature name=\"" << escapeXml(featureName) << "\"" << attributes << ">\n";
    writePoints(out, points);
    out << "</feature>\n";
}

void writeGridElement(std::ostream& out, const std::string& featureName, const PointMatrix& grid)
{
    out << "<feature name=\"" << escapeXml(featureName) << "\""
        << attribute(" rows=", std::to_string(grid.rows()))
        << attribute(" cols=", std::to_string(grid.cols())) << ">\n";
    writeGridPoints(out, grid, grid.rows(), grid.cols());
    out << "</feature>\n";
}

void transformPoints(const XForm& t, std::vector<Point3>& points)
{
    for (Point3& p : points)
        p = t.transformPoint(p);
}

void transformGrid(const XForm& t, PointMatrix& grid)
{
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            grid.getPoint(r, c) = t.transformPoint(grid.getPoint(r, c));
}

void scalePoints(double s, std::vector<Point3>& points)
{
    for (Point3& p : points)
        p *= s;
}

void scaleGrid(double s, PointMatrix& grid)
{
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            grid.getPoint(r, c) *= s;
}

} // namespace detail

} // namespace KTV
