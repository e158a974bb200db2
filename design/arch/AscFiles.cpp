/*
 * Turns points into small text files that a reader sees either whole or not at all. writeAscPoint
 * and writeAscFrame only assemble a point list and hand it to writeAscPoints, which does all the
 * file work.
 */
#include "design/arch/AscFiles.h"

#include "geometry/vocabulary/CoordinateFrame.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace KTV
{

bool writeAscPoints(const std::string& path, const std::vector<Point3>& points)
{
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file)
        return false;
    bool written = true;
    for (const Point3& p : points)
        written = std::fprintf(file, "%.3lf %.3lf %.3lf\n", p.x, p.y, p.z) > 0 && written;
    // Closing flushes the buffer, so a full disk may show only here; the close must run even after
    // a failed print.
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool writeAscPoint(const std::string& path, const Point3& point)
{
    return writeAscPoints(path, {point});
}

bool writeAscFrame(const std::string& path, const CoordinateFrame& frame, double scale)
{
    std::vector<Point3> points;
    const double step = 0.03 * scale;
    // The 1e-12 keeps the end point despite rounding: at scale 1, i runs from 0 to 10.
    for (int i = 0; i * step <= 0.3 * scale + 1e-12; ++i)
        points.push_back(frame.origin + (i * step) * frame.zAxis);
    for (int i = 0; i * step <= 0.2 * scale + 1e-12; ++i)
    {
        points.push_back(frame.origin + (i * step) * frame.xAxis);
        points.push_back(frame.origin + (i * step) * frame.yAxis);
    }
    return writeAscPoints(path, points);
}

} // namespace KTV
