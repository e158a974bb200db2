/*
 * Builds a fixed, fully populated Dfd2Features container in memory and can write it out as XML.
 * Small helpers turn a size and an offset into predictable points, grids, planes and
 * segmentations, and the builder hands these to cast 0, to the single gap of cast 0, to cast 1 and
 * to the extra features. Nothing is random or read from outside, so the same case id gives the
 * same input data on each call. Each feature is filled first and then moved into the container,
 * after which its local pointer is null.
 */
#include "design/features/tests/Dfd2Fixture.h"

#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/FeatureXForm.h"

#include <cmath>

namespace KTV
{
namespace test
{

namespace
{

// Row, column and offset all enter the coordinates, so a swapped index or a mixed-up grid changes
// the values. With offset 10, cell (1, 2) is (12, 10.5, 9.25). Steps of 0.25 and 0.5 are exact in
// binary floating point.
PointMatrix grid(unsigned rows, unsigned cols, double offset)
{
    PointMatrix g(rows, cols);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            g.getPoint(r, c) = Point3(offset + c, offset + 0.5 * r, offset - 0.25 * (r + c));
    return g;
}

std::vector<Point3> list(int n, double offset)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(offset + i, offset - i, 0.5 * i);
    return points;
}

// A parabola-like arch in the z = height plane, running from x = -20 to x = 20.
std::vector<Point3> archPoints(double height)
{
    std::vector<Point3> points;
    for (int i = 0; i < 20; ++i)
    {
        // Dividing by 19, not 20, makes the last of the 20 points land on x = 20. At both ends y
        // is 30 - 0.06 * 400 = 6.
        const double x = -20.0 + 40.0 * i / 19.0;
        points.emplace_back(x, 30.0 - 0.06 * x * x, height);
    }
    return points;
}

// Segments are keyed by consecutive tooth numbers: 7 gives 7, 8 and 9. Their triangles differ in x
// alone, which equals k.
std::unique_ptr<FeatureSegmentation> segmentation(int firstTooth)
{
    auto s = std::make_unique<FeatureSegmentation>();
    s->useRestoration = false;
    s->halfCast = true;
    for (int k = 0; k < 3; ++k)
    {
        FeatureInterstice segment;
        segment.points = {Point3(k, 0, 0), Point3(k, 1, 0), Point3(k, 0, 1)};
        s->addSegment(segment, firstTooth + k);
    }
    return s;
}

std::unique_ptr<FeaturePlane> plane(double z)
{
    auto p = std::make_unique<FeaturePlane>();
    p->points = {Point3(0, 0, z), Point3(10, 0, z), Point3(10, 10, z), Point3(0, 10, z)};
    p->status = GOOD;
    p->halfCast = true;
    return p;
}

// Works for any type with mesh and secondMesh members. The extra 100 keeps the pair
// distinguishable: offset 21 starts the second grid at 121.
template <typename T> void fillEncoded(T& feature, unsigned rows, unsigned cols, double offset)
{
    feature.mesh = grid(rows, cols, offset);
    feature.secondMesh = grid(rows, cols, offset + 100.0);
}

} // namespace

std::unique_ptr<Dfd2Features> buildDfd2Fixture(int caseId)
{
    auto features = std::make_unique<Dfd2Features>(caseId);

    auto frame = std::make_unique<FeatureXForm>("ccs:");
    frame->xform = XForm(0.1, 0.2, 0.3, Triplet(1.5, -2.0, 3.25), Triplet(1, 1, 1));
    features->addCastFeature(0, std::move(frame));
    features->addCastFeature(0, plane(0.0));
    auto occlusal = std::make_unique<FeatureOcclusalPlane>();
    occlusal->points = {Point3(0, 0, 1), Point3(5, 0, 1), Point3(5, 5, 1)};
    features->addCastFeature(0, std::move(occlusal));
    features->addCastFeature(0, std::make_unique<FeatureArch>(FeatureArch::fromFilePoints(archPoints(2.0))));
    auto restoration = std::make_unique<FeatureRestoration>();
    fillEncoded(*restoration, 2, 2, 40.0);
    features->addCastFeature(0, std::move(restoration));
    features->addCastFeature(0, segmentation(7));

    // The gap is tooth 8 with neighbours 7 and 9, matching the segmentation keys above. Keep the
    // three in step.
    features->gapTeeth[0].push_back({8});
    features->gapNeighbours[0].emplace_back(7, 9);
    // Corner order matters here: four corners at z = 1, then four at z = 0, with each consecutive
    // pair sharing an edge.
    auto box = std::make_unique<FeatureBox>(
        std::vector<Point3>{Point3(1, 1, 1), Point3(0, 1, 1), Point3(0, 0, 1), Point3(1, 0, 1),
                            Point3(1, 0, 0), Point3(0, 0, 0), Point3(0, 1, 0), Point3(1, 1, 0)});
    // Lengths cycle through 2, 3 and 4, and list i starts at (i, i, 0), so neighbouring lists
    // differ in both size and content.
    for (int i = 0; i < FeatureBox::pointListCount; ++i)
        box->lists[i] = list(2 + i % 3, i);
    for (int i = 0; i < FeatureBox::gridCount; ++i)
        box->grids[i] = grid(2, 3, 10.0 * i);
    box->gingivalMargins.emplace_back(list(4, -3.0));
    box->gingivalSulci.push_back(grid(2, 2, -5.0));
    box->gingivalSulciExtended.push_back(grid(3, 2, -7.0));
    box->pseudo = 2;
    features->addGapFeature(0, 0, std::move(box));
    auto softTissue = std::make_unique<FeatureSoftTissue>();
    softTissue->mesh = grid(2, 2, 20.0);
    softTissue->size = 0.5;
    features->addGapFeature(0, 0, std::move(softTissue));
    // The count of 1 must yield an element, because teeth[0] is written straight away.
    auto adjacent = std::make_unique<FeatureAdjacentTeeth>(1);
    fillEncoded(adjacent->teeth[0], 2, 2, 21.0);
    features->addGapFeature(0, 0, std::move(adjacent));
    auto prepped = std::make_unique<FeaturePreppedTeeth>(1);
    prepped->teeth[0].tooth = 8;
    prepped->teeth[0].mesh = grid(2, 2, 22.0);
    features->addGapFeature(0, 0, std::move(prepped));
    auto contralateral = std::make_unique<FeatureContralateralTeeth>(1);
    fillEncoded(*contralateral, 2, 2, 23.0);
    fillEncoded(contralateral->teeth[0], 2, 2, 24.0);
    features->addGapFeature(0, 0, std::move(contralateral));
    auto opposing = std::make_unique<FeatureOpposingTeeth>();
    fillEncoded(*opposing, 2, 2, 25.0);
    features->addGapFeature(0, 0, std::move(opposing));
    auto gapRestoration = std::make_unique<FeatureRestoration>();
    fillEncoded(*gapRestoration, 2, 2, 26.0);
    features->addGapFeature(0, 0, std::move(gapRestoration));

    // Cast 1 repeats the heights of cast 0 shifted down by 10: planes at -10 and -9, arch at -8.
    features->addCastFeature(1, plane(-10.0));
    auto opposingPlane = std::make_unique<FeatureOpposingOcclusalPlane>();
    opposingPlane->points = {Point3(0, 0, -9), Point3(5, 0, -9), Point3(5, 5, -9)};
    features->addCastFeature(1, std::move(opposingPlane));
    features->addCastFeature(1, std::make_unique<FeatureArch>(FeatureArch::fromFilePoints(archPoints(-8.0))));
    features->addCastFeature(1, segmentation(23));

    auto extra = std::make_unique<FeatureEnvironment>();
    extra->id = "t";
    extra->mesh = grid(2, 2, 30.0);
    extra->size = 2.0;
    extra->color[0] = 0.5;
    features->extraFeatures.push_back(std::move(extra));
    return features;
}

// The temporary container lives until the full expression ends, so it outlasts the write.
bool writeDfd2Fixture(const std::string& path, int caseId)
{
    return buildDfd2Fixture(caseId)->writeXml(path);
}

} // namespace test
} // namespace KTV
