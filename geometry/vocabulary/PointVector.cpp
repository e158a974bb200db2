#include "geometry/vocabulary/PointVector.h"

#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTV
{

namespace
{

// Writes content to a temporary file beside path, then renames it into place.
bool replaceFile(const std::string& path, const std::string& content)
{
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    const char* p = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0)
        {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    // mkstemp creates the file readable by the owner only; give it the usual mode.
    if (ok)
        ::chmod(name.data(), 0644);
    if (ok && std::rename(name.data(), path.c_str()) != 0)
        ok = false;
    if (!ok)
        std::remove(name.data());
    return ok;
}

} // namespace

PointVector::PointVector(int n) : m_points(static_cast<std::size_t>(std::max(0, n))) {}

PointVector::PointVector(int n, const Point3* points) : m_points(points, points + std::max(0, n)) {}

PointVector::PointVector(std::vector<Point3> points) : m_points(std::move(points)) {}

PointVector PointVector::operator=(const PointVector& other)
{
    m_first = other.m_first;
    m_second = other.m_second;
    m_points = other.m_points;
    return *this;
}

void PointVector::resize(int n)
{
    m_points.resize(static_cast<std::size_t>(std::max(0, n)));
}

void PointVector::prepend(const Point3& p)
{
    m_points.insert(m_points.begin(), p);
}

void PointVector::append(const PointVector& other)
{
    const std::vector<Point3> copy = other.m_points;
    m_points.insert(m_points.end(), copy.begin(), copy.end());
}

void PointVector::setPoint(int i, const Point3& p)
{
    if (i < 0)
        return;
    if (static_cast<std::size_t>(i) >= m_points.size())
        m_points.resize(static_cast<std::size_t>(i) + 1);
    m_points[static_cast<std::size_t>(i)] = p;
}

void PointVector::scale(double s)
{
    for (Point3& p : m_points)
        p = p * s;
}

Point3 PointVector::getCentroid() const
{
    Triplet sum;
    for (const Point3& p : m_points)
        sum += p;
    return Point3(sum / static_cast<double>(m_points.size()));
}

Point3 PointVector::getClosestPt(const Point3& p) const
{
    if (m_points.empty())
        throw std::runtime_error("PointVector::getClosestPt() called from a zero-size instance");
    std::size_t best = 0;
    double bestDistance = m_points[0].distance(p);
    for (std::size_t i = 1; i < m_points.size(); ++i)
    {
        const double d = m_points[i].distance(p);
        if (d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return m_points[best];
}

double PointVector::getClosestDistance(const Point3& p) const
{
    return getClosestPt(p).distance(p);
}

double PointVector::getLength() const
{
    double length = 0.0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        length += m_points[i - 1].distance(m_points[i]);
    return length;
}

void PointVector::getBounds(Triplet& min, Triplet& max) const
{
    if (m_points.empty())
        return;
    min = m_points[0];
    max = m_points[0];
    for (const Point3& p : m_points)
        p.updateBounds(min, max);
}

PointMatrix PointVector::toPointMatrix(int rows, int cols) const
{
    if (rows < 0 || cols < 0 ||
        static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) != m_points.size())
        return PointMatrix(0, 0);
    PointMatrix grid(static_cast<unsigned>(rows), static_cast<unsigned>(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            grid.getPoint(static_cast<unsigned>(i), static_cast<unsigned>(j)) =
                m_points[static_cast<std::size_t>(i * cols + j)];
    return grid;
}

PointMatrix PointVector::toRowMatrix() const
{
    return toPointMatrix(1, size());
}

int PointVector::solve(const Matrix<double>& A)
{
    const unsigned n = static_cast<unsigned>(m_points.size());
    Matrix<double> x(n, 3);
    for (unsigned i = 0; i < n; ++i)
        for (unsigned c = 0; c < 3; ++c)
            x.at(i, c) = m_points[i][static_cast<int>(c)];
    const int result = A.solve(3, x);
    for (unsigned i = 0; i < n; ++i)
        m_points[i] = Point3(x.at(i, 0), x.at(i, 1), x.at(i, 2));
    return result;
}

void PointVector::sortIndices(int axis, std::vector<int>& order) const
{
    const bool labelled = !order.empty() && order.size() == m_points.size();
    std::vector<std::pair<int, double>> keyed;
    keyed.reserve(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i)
        keyed.emplace_back(labelled ? order[i] : static_cast<int>(i), m_points[i][axis]);
    std::sort(keyed.begin(), keyed.end(),
              [](const std::pair<int, double>& a, const std::pair<int, double>& b)
              { return a.second < b.second; });
    order.clear();
    for (const auto& k : keyed)
        order.push_back(k.first);
}

bool PointVector::write(const std::string& fileName, int format) const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(6);
    if (format == 1)
        out << m_points.size() << '\n';
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        const Point3& p = m_points[i];
        if (format == 0)
            out << "points[" << i << "] = Point3 (" << p.x << ", " << p.y << ", " << p.z << ");\n";
        else
            out << p.x << ' ' << p.y << ' ' << p.z << '\n';
    }
    return replaceFile(fileName, out.str());
}

int PointVector::read(std::istream& in, bool hasCount)
{
    m_points.clear();
    if (hasCount)
    {
        unsigned count = 0;
        in >> count;
    }
    for (;;)
    {
        Point3 p;
        in >> p;
        if (in.fail() || in.bad())
            break;
        m_points.push_back(p);
    }
    return size();
}

} // namespace KTV
