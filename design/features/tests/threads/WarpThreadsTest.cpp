/*
 * Compares point warps run with multithreading on against the same warp run with it off, point by
 * point. One constant field supplies the markers, coefficients and damping to all callers, while
 * each object is warped by a single caller. The first test warps from four plain threads at once,
 * the second from 24 parallel tasks that share a mutex. The reference is made before
 * multithreading is switched on. A deadlock in the second test would show as a hang, not as a
 * failed comparison.
 */
#include "design/features/CObj3D.h"
#include "design/features/CObj3DWarpThread.h"

#include "services/Config.h"

#include "design/features/tests/WarpFixtures.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace KTV;

using test::line;
using test::ScopedThreading;

// Three markers over 100001 points: the warp takes two ranges.
struct Field
{
    std::vector<Point3> from = {Point3(0, 0, 0), Point3(0.5, 0.1, 0), Point3(1, 0, -0.1)};
    std::vector<double> widths = {0.3, 0.2, 0.4};
    std::vector<Point3> coefficients;
    std::vector<double> damping;
    Field()
    {
        const std::vector<Point3> to = {Point3(0, 0.1, 0), Point3(0.5, 0.3, 0), Point3(1.1, 0, -0.1)};
        computeWarpCoefficients(from, to, coefficients, widths, false, true);
        // The damping climbs from 0 to 0.999 and starts again every 1000 points, so point 1500
        // gets 0.5. Neighbouring points differ, so a range that read the damping at a shifted
        // index would change the result.
        for (int i = 0; i < kPoints; ++i)
            damping.push_back(0.001 * (i % 1000));
    }
    void warp(CObj3D& o) const { o.warp(coefficients, from, damping, widths, 0.1, false, true); }
    static constexpr int kPoints = 100001;
};

void expectSamePoints(const CObj3D& a, const CObj3D& b)
{
    // A failed assertion leaves this helper alone; the caller's loop goes on to the next object.
    // The size check keeps the indexing of b in range.
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i)
        ASSERT_EQ(a.points[i], b.points[i]) << "point " << i;
}

// The line warped with multithreading off.
CObj3D warpedOnOneThread(const Field& field)
{
    CObj3D inlined = line(Field::kPoints);
    ScopedThreading off(false);
    field.warp(inlined);
    return inlined;
}

TEST(WarpThreads, WarpsOnSeveralThreadsEqualTheInlineWarp)
{
    const Field field;
    const CObj3D inlined = warpedOnOneThread(field);
    ScopedThreading on(true);
    std::vector<CObj3D> objects(4, line(Field::kPoints));
    std::vector<std::thread> threads;
    for (CObj3D& o : objects)
        threads.emplace_back([&field, &o] { field.warp(o); });
    for (std::thread& t : threads)
        t.join();
    for (const CObj3D& o : objects)
        expectSamePoints(o, inlined);
}

// Each outer task warps under one lock: a thread waiting for its warp's ranges must not take up
// another outer task, which would lock the mutex it holds.
TEST(WarpThreads, WarpUnderALockInsideOuterWorkEnds)
{
    const Field field;
    const CObj3D inlined = warpedOnOneThread(field);
    ScopedThreading on(true);
    std::vector<CObj3D> objects(24, line(Field::kPoints));
    std::mutex lock;
    tbb::parallel_for(std::size_t(0), objects.size(),
                      [&](std::size_t k)
                      {
                          const std::lock_guard<std::mutex> held(lock);
                          field.warp(objects[k]);
                      });
    for (const CObj3D& o : objects)
        expectSamePoints(o, inlined);
}

} // namespace
