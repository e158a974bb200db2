#pragma once
// Measuring exported restorations against a case's casts: the casts read as the generator writes
// them (binary STL in inches), signed distances (negative inside a cast), rays along an implant
// axis, the units' placements and occlusal clearances as the case description gives them.

#include "apps/tests/RunFiles.h"
#include "geometry/vocabulary/Point3.h"

#include <vtkImplicitPolyDataDistance.h>
#include <vtkOBBTree.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{

inline double dot(const Point3& a, const Point3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Point3 minus(const Point3& a, const Point3& b)
{
    return Point3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Point3 plus(const Point3& a, const Point3& b)
{
    return Point3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Point3 times(const Point3& a, double s)
{
    return Point3(a.x * s, a.y * s, a.z * s);
}
inline Point3 cross(const Point3& a, const Point3& b)
{
    return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A unit of a case description: its placement (origin, axis towards the crown, facial direction).
struct DescribedUnit
{
    int tooth = 0;
    std::string kind;
    Point3 origin, axis, facial;

    // The unit frame: origin at the placement, y against the axis, z lingual (facial is -z),
    // x = y cross z.
    Point3 toCasts(const Point3& unitPoint) const
    {
        const Point3 y = times(axis, -1.0);
        const Point3 z = times(facial, -1.0);
        const Point3 x = cross(y, z);
        return plus(origin, plus(times(x, unitPoint.x), plus(times(y, unitPoint.y), times(z, unitPoint.z))));
    }
};

inline Point3 describedVector(const std::string& text)
{
    std::istringstream in(text);
    double x = 0, y = 0, z = 0;
    in >> x >> y >> z;
    return Point3(x, y, z);
}

inline std::map<int, DescribedUnit> describedUnits(const std::filesystem::path& description)
{
    const std::string text = fileBytes(description);
    const std::regex unit(
        R"re(<tooth number="(\d+)" kind="(\w+)">(?:(?!</tooth>)[\s\S])*?<placement origin="([^"]*)" axis="([^"]*)" facial="([^"]*)")re");
    std::map<int, DescribedUnit> units;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), unit); it != std::sregex_iterator(); ++it)
    {
        DescribedUnit u;
        u.tooth = std::stoi((*it)[1]);
        u.kind = (*it)[2];
        u.origin = describedVector((*it)[3]);
        u.axis = describedVector((*it)[4]);
        u.facial = describedVector((*it)[5]);
        units[u.tooth] = u;
    }
    return units;
}

// The tooth data's least occlusal clearance of each tooth the description lists.
inline std::map<int, double> leastOcclusalClearances(const std::filesystem::path& description)
{
    const std::string text = fileBytes(description);
    const std::regex row(
        R"re(<table file="toothdata" kind="case" tooth="(\d+)"(?:(?!</table>)[\s\S])*?"Uf_min_occ_clearance">([^<]*)<)re");
    std::map<int, double> clearances;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
        clearances[std::stoi((*it)[1])] = std::stod((*it)[2]);
    return clearances;
}

// One cast in millimetres with its signed distance and its ray locator.
class MeasuredCast
{
public:
    explicit MeasuredCast(const std::filesystem::path& inchesStl)
    {
        auto reader = vtkSmartPointer<vtkSTLReader>::New();
        reader->SetFileName(inchesStl.c_str());
        auto scale = vtkSmartPointer<vtkTransform>::New();
        scale->Scale(25.4, 25.4, 25.4);
        auto millimetres = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
        millimetres->SetInputConnection(reader->GetOutputPort());
        millimetres->SetTransform(scale);
        millimetres->Update();
        m_surface = millimetres->GetOutput();
        m_distance = vtkSmartPointer<vtkImplicitPolyDataDistance>::New();
        m_distance->SetInput(m_surface);
        m_rays = vtkSmartPointer<vtkOBBTree>::New();
        m_rays->SetDataSet(m_surface);
        m_rays->BuildLocator();
    }

    bool isEmpty() const { return m_surface->GetNumberOfPoints() == 0; }

    // Negative inside the cast.
    double signedDistance(const Point3& p) const
    {
        double q[3] = {p.x, p.y, p.z};
        return m_distance->EvaluateFunction(q);
    }

    // Distance along the unit direction to the first surface crossing within 30 mm, NaN without one.
    double rayHit(const Point3& from, const Point3& direction) const
    {
        double a[3] = {from.x, from.y, from.z};
        double b[3] = {from.x + 30 * direction.x, from.y + 30 * direction.y, from.z + 30 * direction.z};
        auto hits = vtkSmartPointer<vtkPoints>::New();
        m_rays->IntersectWithLine(a, b, hits, nullptr);
        if (hits->GetNumberOfPoints() == 0)
            return NAN;
        double h[3];
        hits->GetPoint(0, h);
        return std::sqrt((h[0] - a[0]) * (h[0] - a[0]) + (h[1] - a[1]) * (h[1] - a[1]) +
                         (h[2] - a[2]) * (h[2] - a[2]));
    }

    // The highest point along axis, over the crest point, of the cast's vertices within radius of
    // the axis line through crest.
    double highestNear(const Point3& crest, const Point3& axis, double radius) const
    {
        double best = -INFINITY;
        for (vtkIdType i = 0; i < m_surface->GetNumberOfPoints(); ++i)
        {
            double v[3];
            m_surface->GetPoint(i, v);
            const Point3 d = minus(Point3(v[0], v[1], v[2]), crest);
            const double along = dot(d, axis);
            const Point3 across = minus(d, times(axis, along));
            if (dot(across, across) < radius * radius)
                best = std::max(best, along);
        }
        return best;
    }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
    vtkSmartPointer<vtkImplicitPolyDataDistance> m_distance;
    vtkSmartPointer<vtkOBBTree> m_rays;
};

} // namespace KTV::test
