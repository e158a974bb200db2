#include "design/constraints/crown/CrownRestorationValidator.h"

#include "components/teeth/ITargetComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/contacts/CrownDistanceThread.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/CObj3D.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/OrientedPoint3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace restoration_distance_checks
{

using KTV::Point3;
using KTV::Vector3;

// A flat target: a square mesh in the plane y = level, 40 mm wide, as a captured surface.
class PlaneTarget : public KTV::ITargetComp
{
public:
    explicit PlaneTarget(double level)
    {
        mesh.addPoint(Point3(-20.0, level, -20.0));
        mesh.addPoint(Point3(20.0, level, -20.0));
        mesh.addPoint(Point3(20.0, level, 20.0));
        mesh.addPoint(Point3(-20.0, level, 20.0));
        mesh.addFace(KTV::IndexTriple(0, 1, 2));
        mesh.addFace(KTV::IndexTriple(0, 2, 3));
        mesh.ensureOctree();
    }
    bool intersect(const Point3&, const Vector3&, double&, Point3&, int) override { return false; }
    Point3 getClosestMarkedPoint(const Point3& p, int, int& index) override
    {
        index = -1;
        return p;
    }
    KTV::Octree* getOctree() override { return &mesh.octree; }
    bool usesRestoration() override { return true; }

    KTV::CObj3D mesh;
};

// The statistical crown with only its first `kept` surface points, as after a change of the mesh.
class FewerPoints : public KTV::LSMCrown
{
public:
    FewerPoints(int tooth, std::size_t kept_) : LSMCrown(tooth, 2, 0, false), kept(kept_) {}
    void getOrientedPoints(std::vector<KTV::OrientedPoint3>& out) override
    {
        LSMCrown::getOrientedPoints(out);
        if (out.size() > kept)
            out.resize(kept);
    }
    std::size_t kept;
};

int workerCount()
{
    return 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TEST(CrownRestorationDistance, HalfThePointsDrawnOnceInRangeAndSplitOverTheWorkers)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    std::vector<KTV::OrientedPoint3> points;
    tooth.model->getOrientedPoints(points);
    const int n = static_cast<int>(points.size());
    ASSERT_GT(n, 0);
    KTV::OptWeightConfig weights("CrownRestorationDistanceTest.Half", 1.0);
    KTV::CrownRestorationValidator rule(new PlaneTarget(1000.0), 1, &weights);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    rule.setDistanceToRestorationCastTarget_acm();
    ASSERT_EQ(rule.getSampleCache().size(), 1u);
    const std::vector<int> drawn = rule.getSampleCache().begin()->second;
    EXPECT_EQ(static_cast<int>(drawn.size()), n / 2);
    for (int index : drawn)
    {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, n);
    }
    // T slices of (K / T) indices each; the rest is not measured. Nothing is hit: 1.0 each.
    const int chunk = (n / 2) / workerCount();
    EXPECT_EQ(static_cast<int>(rule.penalties.size()), workerCount() * chunk);
    for (double p : rule.penalties)
        EXPECT_EQ(p, 1.0);
    // The second pass keeps the indices.
    rule.setDistanceToRestorationCastTarget_acm();
    EXPECT_EQ(rule.getSampleCache().begin()->second, drawn);
}

TEST(CrownRestorationDistance, FewerPointsDrawAgainWithinTheNewRange)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    auto* model = new FewerPoints(19, 1000000);
    tooth.tree.crown->setModel(model);
    model->update();
    KTV::OptWeightConfig weights("CrownRestorationDistanceTest.Fewer", 1.0);
    KTV::CrownRestorationValidator rule(new PlaneTarget(1000.0), 1, &weights);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    rule.setDistanceToRestorationCastTarget_acm();
    const std::vector<int> first = rule.getSampleCache().begin()->second;
    model->kept = 10;
    rule.setDistanceToRestorationCastTarget_acm();
    const std::vector<int> second = rule.getSampleCache().begin()->second;
    EXPECT_EQ(second.size(), 5u);
    for (int index : second)
        EXPECT_LT(index, 10);
    // Fewer indices than workers: no slice holds any, no penalty.
    if (workerCount() > 5)
    {
        EXPECT_TRUE(rule.penalties.empty());
    }
}

TEST(CrownRestorationDistance, WorkerCastsAlongTheNormalsBothWaysAndCapsAtOne)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    // Points of the crown frame with their normals; the crown frame is the case frame here.
    const std::vector<KTV::OrientedPoint3> samples = {
        KTV::OrientedPoint3(Point3(0.0, 0.0, 0.0), Vector3(0.0, 1.0, 0.0)),  // plane 0.4 ahead
        KTV::OrientedPoint3(Point3(1.0, 0.8, 0.0), Vector3(0.0, 1.0, 0.0)),  // plane 0.4 behind
        KTV::OrientedPoint3(Point3(2.0, -2.0, 0.0), Vector3(0.0, 1.0, 0.0)), // 2.4 away: capped
        KTV::OrientedPoint3(Point3(3.0, 0.0, 0.0), Vector3(1.0, 0.0, 0.0)),  // parallel: no hit
    };
    PlaneTarget target(0.4);
    const std::vector<int> indices = {3, 2, 1, 0};
    KTV::CrownDistanceThread worker(tooth.tree.crown, &samples, indices, 1, 3, target.getOctree());
    worker.run();
    ASSERT_EQ(worker.distances.size(), 3u);
    EXPECT_DOUBLE_EQ(worker.distances[0], 1.0);
    EXPECT_NEAR(worker.distances[1], 0.4, 1e-9);
    EXPECT_NEAR(worker.distances[2], 0.4, 1e-9);
    // A slice of nothing measures nothing.
    KTV::CrownDistanceThread empty(tooth.tree.crown, &samples, indices, 0, 0, target.getOctree());
    empty.run();
    EXPECT_TRUE(empty.distances.empty());
}

} // namespace restoration_distance_checks
