// Run: build/bench/bench_clearance. The counterbore clearance and keep-out walks of an abutment core
// (80 contour polygons of 100 points) beside Boost.Geometry's point-segment distance over the same
// points and outlines; the ratio table closes the run.

#include "PeerRatios.h"

#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/KeepOutProfile.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgSegment = bg::model::segment<BgPoint>;

// The clearance walk takes the wall and the tolerance as two arguments, while the Boost loop adds
// them: a point closer than 0.325 mm to the outline counts there.
constexpr double kWall = 0.25;
constexpr double kTolerance = 0.075;

// A core of polygons rising from the margin: radius 2.2 to 3.4 mm, 0 to -7 mm along the axis.
std::vector<std::vector<KTV::Point3>> corePolygons(int polygons, int points)
{
    // Each inner vector is one column of points at a fixed azimuth. It starts at y = 0 and ends at
    // y = -7. points must be at least 2, because t divides by points - 1.
    std::vector<std::vector<KTV::Point3>> core(static_cast<std::size_t>(polygons));
    for (int i = 0; i < polygons; ++i)
    {
        const double azimuth = 2.0 * M_PI * i / polygons;
        for (int j = 0; j < points; ++j)
        {
            const double t = static_cast<double>(j) / (points - 1);
            // The sine term gives the core three lobes, so its radius isn't the same all round. At
            // t = 0 it swings between 3.3 and 3.5, at t = 1 between 2.1 and 2.3.
            const double radius = 3.4 - 1.2 * t + 0.1 * std::sin(3.0 * azimuth);
            core[static_cast<std::size_t>(i)].emplace_back(radius * std::cos(azimuth), -7.0 * t,
                                                           radius * std::sin(azimuth));
        }
    }
    return core;
}

KTV::InterfaceParameters interfaceRecord()
{
    // koDia2nd and koHeight2nd are not set here. The keep-out walk passes them on as the record's
    // constructor leaves them.
    KTV::InterfaceParameters interface;
    interface.interfaceDia = 4.5;
    interface.cboreDia = 4.0;
    interface.cboreHeight = 1.0;
    interface.thruBoreDia = 2.0;
    interface.interfaceAngle = 30.0;
    interface.leadinHeight = 3.0;
    interface.koDia = 5.0;
    interface.koHeight = 1.5;
    return interface;
}

KTV::detail::ChannelOutline outline()
{
    // Both counterbore benchmarks take their outline from here, so a change to the record, the
    // angles or the wall reaches both sides of the ratio.
    KTV::TransformParameters transform;
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    return KTV::detail::channelOutline(interfaceRecord(), transform, kWall);
}

void BM_CounterboreClearanceWalk(benchmark::State& state)
{
    const auto core = corePolygons(80, 100);
    const KTV::detail::ChannelOutline channel = outline();
    for (auto _ : state)
    {
        double total = 0.0;
        for (const auto& polygon : core)
        {
            // The walk reports through accumulated and violation. Both are fresh for each polygon,
            // so total is a plain sum over the 80 polygons.
            double accumulated = 0.0;
            KTV::Point3 violation;
            KTV::detail::channelTooClose(channel, polygon, kWall, kTolerance, true, accumulated, violation);
            total += accumulated;
        }
        // Handing the sum to the benchmark library keeps the compiler from dropping the whole walk
        // as unused work.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CounterboreClearanceWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same outline in each point's radial plane (radius, height) and Boost.Geometry's distance.
void BM_BoostCounterboreDistances(benchmark::State& state)
{
    const auto core = corePolygons(80, 100);
    const KTV::detail::ChannelOutline c = outline();
    // The outline holds depths as positive numbers and the core has negative heights, hence the
    // minus signs. The chain runs down at r1 from a to b, slants to f, then runs down at r2 to g.
    const BgPoint a(c.r1, -c.hc), b(c.r1, -c.hc - c.firstSegment), f(c.r2, -(c.hc - c.hs)), g(c.r2, -c.hl);
    const BgSegment segments[] = {BgSegment(a, b), BgSegment(b, f), BgSegment(f, g)};
    for (auto _ : state)
    {
        double total = 0.0;
        for (const auto& polygon : core)
            for (const KTV::Point3& p : polygon)
            {
                const BgPoint radial(std::sqrt(p.x * p.x + p.z * p.z), p.y);
                // Each segment adds its own shortfall, so a point near a corner can count twice. A
                // distance of 0.2 adds 0.325 - 0.2 = 0.125, and a distance of 0.4 adds nothing.
                for (const BgSegment& segment : segments)
                    total += std::max(0.0, kWall + kTolerance - bg::distance(radial, segment));
            }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BoostCounterboreDistances)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The zone is built once and reused for all 8000 points. Its penalties are read straight after
// each checkPoint call, before the next call can change them.
void BM_KeepOutWalk(benchmark::State& state)
{
    const auto core = corePolygons(80, 100);
    const KTV::InterfaceParameters interface = interfaceRecord();
    // A regular polygon of 80 sides has its flats at cos(pi / 80) times its corner radius.
    // Dividing by k = 0.99923 moves the radius from 2.5 to about 2.5019, so the flats still lie at
    // 2.5. The 80 must follow the polygon count given to corePolygons.
    const double k = std::cos(2.0 * M_PI / 80 * 0.5);
    KTV::KeepOutProfile zone(interface.interfaceDia / 2.0, interface.koDia / 2.0 / k, interface.koHeight,
                             interface.koDia2nd / 2.0 / k, interface.koHeight2nd, false);
    for (auto _ : state)
    {
        double total = 0.0;
        for (const auto& polygon : core)
            for (const KTV::Point3& p : polygon)
            {
                bool inside = false;
                // The point is turned into radius and positive depth, so y = -7 becomes 7. The
                // third coordinate stays 0.
                zone.checkPoint(KTV::Point3(std::sqrt(p.z * p.z + p.x * p.x), -p.y, 0.0), 3.0, inside);
                total += zone.penalties.front();
            }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_KeepOutWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Distance of the same (radius, depth) points to the keep-out zone's outline.
void BM_BoostKeepOutDistances(benchmark::State& state)
{
    const auto core = corePolygons(80, 100);
    const KTV::InterfaceParameters interface = interfaceRecord();
    const double k = std::cos(2.0 * M_PI / 80 * 0.5);
    // This is an open line, not a ring, so a point within the zone also gets a positive distance.
    // It leaves out the second keep-out step, which the walk receives as koDia2nd and koHeight2nd.
    bg::model::linestring<BgPoint> zone{{interface.interfaceDia / 2.0, 0.0},
                                        {interface.koDia / 2.0 / k, interface.koHeight},
                                        {0.0, interface.koHeight}};
    for (auto _ : state)
    {
        double total = 0.0;
        for (const auto& polygon : core)
            for (const KTV::Point3& p : polygon)
                total += bg::distance(BgPoint(std::sqrt(p.z * p.z + p.x * p.x), -p.y), zone);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BoostKeepOutDistances)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // The names must equal the registered ones with their suffix: Repetitions(5) adds
    // "/repeats:5". Renaming a function or changing the repetitions means changing these strings
    // too.
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_CounterboreClearanceWalk/repeats:5",
                                       "BM_BoostCounterboreDistances/repeats:5",
                                       1.5,
                                       "<= 1.5 (within 1.5x of Boost.Geometry)",
                                       {}},
                                      {"BM_KeepOutWalk/repeats:5",
                                       "BM_BoostKeepOutDistances/repeats:5",
                                       1.5,
                                       "<= 1.5 (within 1.5x of Boost.Geometry)",
                                       {}}});
}
