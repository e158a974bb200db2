/*
 * Measures how near abutment points come to the screw channel and reads the material-dependent
 * settings those measurements need. The outline built from an interface record carries its own
 * frame, and both point tests map each point through that frame to a radius and a height along the
 * y axis, where smaller y is more occlusal. Both settings readers build their keys from the same
 * material prefix, but one reads only the settings store while the other tries the settings table
 * first.
 */
#include "design/constraints/abutment/core/ChannelClearance.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/TransformParameters.h"
#include "data/settings/SettingDAOFactory.h"
#include "design/constraints/PoiFrame.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace KTV
{
namespace detail
{

ChannelOutline channelOutline(const InterfaceParameters& interface, const TransformParameters& transform,
                              double firstSegment)
{
    ChannelOutline outline;
    outline.frame = poiFrame(transform);
    outline.r1 = interface.cboreDia / 2.0;
    outline.hc = interface.cboreHeight;
    outline.r2 = interface.thruBoreDia / 2.0;
    // The interface angle is in degrees, measured from the radial plane, and acts on the radial
    // step between the bores: diameters 3 and 2 at 45 degrees give 1.0 * (3 - 2) / 2 = 0.5.
    outline.hs = std::tan(interface.interfaceAngle * M_PI / 180.0) *
                 (interface.cboreDia - interface.thruBoreDia) / 2.0;
    outline.hl = LeadIn(interface).getTotalHeight();
    outline.firstSegment = firstSegment;
    return outline;
}

namespace
{

// Squared distance of (u, v) from the segment (au, av)-(bu, bv), parameter clamped to [0, 1].
double segmentDistanceSquared(double u, double v, double au, double av, double bu, double bv)
{
    const double du = bu - au;
    const double dv = bv - av;
    const double lengthSquared = du * du + dv * dv;
    // A segment of zero length, such as A-B with a first segment of 0, would divide by zero, so
    // its start point is used. The clamp makes the ends count: (2, 5) against (0, 0)-(0, 3) gives
    // t = 15 / 9, cut to 1, and a squared distance of 4 + 4 = 8.
    double t = lengthSquared > 0.0 ? ((u - au) * du + (v - av) * dv) / lengthSquared : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    const double eu = u - (au + t * du);
    const double ev = v - (av + t * dv);
    return eu * eu + ev * ev;
}

} // namespace

bool channelTooClose(const ChannelOutline& outline, const std::vector<Point3>& points, double minWall,
                     double tolerance, bool optimisation, double& accumulator, Point3& violation)
{
    // The outline lies in the radial plane through the point, so the distances are those of the
    // plane's (radius, height) coordinates.
    const double ab[4] = {outline.r1, -outline.hc, outline.r1, -outline.hc - outline.firstSegment};
    // B-F and F-G start at the end of the segment before them, so the outline has no gaps.
    const double bf[4] = {ab[2], ab[3], outline.r2, -(outline.hc - outline.hs)};
    const double fg[4] = {bf[2], bf[3], outline.r2, -outline.hl};
    const double limit = minWall + tolerance;
    for (const Point3& point : points)
    {
        // The frame is read row by row, with the translation in elements 3, 7 and 11.
        const double* m = outline.frame.m;
        const double x = m[0] * point.x + m[1] * point.y + m[2] * point.z + m[3];
        const double y = m[4] * point.x + m[5] * point.y + m[6] * point.z + m[7];
        const double z = m[8] * point.x + m[9] * point.y + m[10] * point.z + m[11];
        const double radius = std::sqrt(x * x + z * z);
        for (const double* s : {ab, bf, fg})
        {
            const double squared = segmentDistanceSquared(radius, y, s[0], s[1], s[2], s[3]);
            // Comparing squares spares the root for distant points. The second test on d is still
            // needed: a negative limit has a positive square and could pass here.
            if (!(limit * limit > squared))
                continue;
            const double d = std::sqrt(squared);
            if (!(limit > d))
                continue;
            if (!optimisation)
            {
                violation = point;
                return true;
            }
            // A point near two segments counts twice: with a limit of 0.5, distances 0.3 and 0.4
            // add 0.2 + 0.1. The sum is not cleared here, so the caller sets its starting value.
            accumulator += limit - d;
        }
    }
    return false;
}

bool wallInsideCounterbore(const ChannelOutline& outline, const std::vector<Point3>& points, double minWall,
                           Point3& violation)
{
    const double limit = outline.r1 + minWall;
    for (const Point3& point : points)
    {
        const double* m = outline.frame.m;
        const double x = m[0] * point.x + m[1] * point.y + m[2] * point.z + m[3];
        const double y = m[4] * point.x + m[5] * point.y + m[6] * point.z + m[7];
        const double z = m[8] * point.x + m[9] * point.y + m[10] * point.z + m[11];
        if (y < -outline.hc && limit > std::sqrt(x * x + z * z))
        {
            violation = point;
            return true;
        }
    }
    return false;
}

std::string materialPrefix(const AbutmentComp& abutment)
{
    DetermineMaterial material(abutment.getCaseIdNumber(), abutment.getToothNumber());
    if (material.isNonZirconia())
        return "Titanium.";
    if (material.isZirconia())
        return "Zirconia.";
    return std::string();
}

void readChannelSettings(const AbutmentComp& abutment, double& minWallThickness, double& toolRadius,
                         double& toolRadiusE)
{
    const std::string prefix = materialPrefix(abutment);
    const double wall = Config::getDouble("Constants", prefix + "MinimumWallThickness");
    const double radius = Config::getDouble("Constants", prefix + "ToolRadius");
    // Written straight to the output because no read follows that could throw; the two earlier
    // values wait in locals until this one has succeeded.
    toolRadiusE = Config::getDouble("Constants", prefix + "ToolRadiusE");
    minWallThickness = wall;
    toolRadius = radius;
}

bool leadingNumber(const std::string& text, double& value)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "+" or "." alone is not.
    std::size_t digits = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
        ++j, ++digits;
    if (j < text.size() && text[j] == '.')
    {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j, ++digits;
    }
    if (digits == 0)
        return false;
    // Only the matched piece is converted, so an exponent is ignored and "1e3" gives 1. Too many
    // digits overflow to infinity: the result is false, yet value has been overwritten.
    value = std::strtod(text.substr(i, j - i).c_str(), nullptr);
    return std::isfinite(value);
}

double readTableWallThickness(const AbutmentComp& abutment, const Logger& logger)
{
    const std::string key = materialPrefix(abutment) + "MinimumWallThickness";
    std::string text;
    {
        // The rules run on the solver's threads, and the connection managers the data access takes
        // are counted without a lock: one read at a time.
        static std::mutex tableMutex;
        const std::lock_guard<std::mutex> lock(tableMutex);
        // Declared after the lock, so the access object is destroyed before the mutex is released
        // and its cleanup is serialised too.
        std::unique_ptr<SettingDAO> dao(SettingDAOFactory::getDAO(std::string()));
        if (dao)
            text = dao->read("Constants", key);
    }
    double value = 0.0;
    if (leadingNumber(text, value))
        return value;
    logger.warn("No number in the settings table for Constants " + key + ", the settings value is used");
    return Config::getDouble("Constants", key);
}

} // namespace detail
} // namespace KTV
