#pragma once
// The kernel's general point list: input of plane and curve fitting, output of arc, disc
// and curve sampling, and the list the design models write to and read from text files.
// It also carries two auxiliary points, (0, 0, 0) unless assigned from another list.

#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

template <typename T> class Matrix;
class PointMatrix;

class PointVector
{
public:
    PointVector() {}
    // n points (0, 0, 0).
    explicit PointVector(int n);
    // Copies n points from an array.
    PointVector(int n, const Point3* points);
    PointVector(std::vector<Point3> points);

    // Copies the list and both auxiliary points; returns a copy.
    PointVector operator=(const PointVector& other);
    PointVector(const PointVector& other) = default;

    int size() const { return static_cast<int>(m_points.size()); }
    const std::vector<Point3>& getPoints() const { return m_points; }
    Point3& getPoint(int i) { return m_points[static_cast<std::size_t>(i)]; }
    const Point3& getPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
    // Component c (0 x, 1 y, other z) of point i; no range check on i.
    double& getCoordinate(int i, int c) { return m_points[static_cast<std::size_t>(i)][c]; }
    Point3& firstAuxiliaryPoint() { return m_first; }
    Point3& secondAuxiliaryPoint() { return m_second; }

    void resize(int n);
    void append(const Point3& p) { m_points.push_back(p); }
    void prepend(const Point3& p);
    void append(const PointVector& other);
    // Grows the list to i + 1 points when needed, then sets point i.
    void setPoint(int i, const Point3& p);
    void scale(double s);

    Point3 getCentroid() const;
    // The nearest point, the earliest of equally near ones. An empty list throws
    // std::runtime_error "PointVector::getClosestPt() called from a zero-size instance".
    Point3 getClosestPt(const Point3& p) const;
    double getClosestDistance(const Point3& p) const;
    // Length of the open polyline through the points; 0 for fewer than two.
    double getLength() const;
    // Per-component bounds; needs at least one point.
    void getBounds(Triplet& min, Triplet& max) const;

    // rows x cols grid (point i * cols + j at (i, j)); empty when rows * cols != size().
    PointMatrix toPointMatrix(int rows, int cols) const;
    PointMatrix toRowMatrix() const;

    // Solves A X = P for the n x 3 matrix P of the points (Matrix::solve) and stores X
    // back into the points. Returns the solver's result.
    int solve(const Matrix<double>& A);

    // Orders the points by their coordinate on axis (0 x, 1 y, other z), ascending, not
    // stable. When order holds one entry per point they are labels rewritten in sorted
    // order, otherwise order receives the point indices in sorted order.
    void sortIndices(int axis, std::vector<int>& order) const;

    // Text file: format 0 writes "points[i] = Point3 (x, y, z);" lines, format 1 a count
    // line then "x y z" lines, any other format "x y z" lines; six decimals, independent
    // of the process locale. Written through a temporary file; false when it fails.
    bool write(const std::string& fileName, int format) const;
    // Replaces the list with the triplets read until the stream fails; with hasCount a
    // leading count is read and ignored. Returns the number of points.
    int read(std::istream& in, bool hasCount);

private:
    Point3 m_first;
    Point3 m_second;
    std::vector<Point3> m_points;
};

} // namespace KTV
