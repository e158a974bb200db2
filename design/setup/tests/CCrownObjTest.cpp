// The parametric crown object: the sampled mesh of its crown model's patches, its landmark lists,
// units, placement and transform, its companions and loading from a parameter file.
#include "design/setup/CCrownObj.h"

#include "design/features/RecordingDrawSink.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace KTV
{
namespace
{

// The tolerance holds for each coordinate on its own, so two points may lie up to about 1.73 times
// the tolerance apart and still pass; what names the compared point in a failure.
void expectNear(const Point3& a, const Point3& b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The constructor's 50 is the number of samples along each side of a patch: 50 * 50 gives 2500
// vertices, and 49 * 49 cells of two triangles give 4802 faces.
TEST(CCrownObj, EveryPatchGivesAGridOfVerticesAndTwoTrianglesPerCell)
{
    for (bool posterior : {true, false})
    {
        CCrownObj crown(50, posterior, false, false);
        EXPECT_EQ(crown.id, "crown");
        crown.load(0, nullptr, nullptr);
        EXPECT_EQ(crown.name, "Parametric crown model");
        const int patches = static_cast<int>(crown.getCrownModel()->getSurfaces().size());
        ASSERT_GT(patches, 0);
        EXPECT_EQ(crown.getPatchCount(), patches);
        EXPECT_EQ(crown.points.size(), static_cast<std::size_t>(2500 * patches)) << posterior;
        EXPECT_EQ(crown.faces.size(), static_cast<std::size_t>(4802 * patches)) << posterior;
        // Grid point (i, j) of patch p is vertex 2500 p + 50 i + j, on the patch placed by the
        // model's transform.
        const XForm model = crown.getCrownModel()->getTransform();
        const std::vector<NurbsSurf> surfaces = crown.getCrownModel()->getSurfaces();
        PointVector samples, parameters;
        // Sampling the last patch makes the comparison depend on the vertex offset of every patch
        // before it.
        surfaces.back().samplePoints(50, 50, samples, parameters);
        const std::size_t base = 2500 * static_cast<std::size_t>(patches - 1);
        // As (row, column) these are (0, 0), (1, 1), (24, 34) and (49, 49); the third would expose
        // swapped grid directions, which the other three cannot.
        for (int k : {0, 51, 1234, 2499})
            expectNear(crown.points[base + static_cast<std::size_t>(k)],
                       model.transformPoint(samples.getPoint(k)), 1e-9, "vertex " + std::to_string(k));
        // The first cell has the corners 0, 1, 51 and 50 and is cut from 1 to 50. Its two
        // triangles pass that edge in opposite directions, which gives them the same winding.
        const IndexTriple& first = crown.faces[0];
        EXPECT_EQ(first[0], 0);
        EXPECT_EQ(first[1], 1);
        EXPECT_EQ(first[2], 50);
        const IndexTriple& second = crown.faces[1];
        EXPECT_EQ(second[0], 1);
        EXPECT_EQ(second[1], 51);
        EXPECT_EQ(second[2], 50);
    }
}

TEST(CCrownObj, TwoPatchesGiveFiveThousandVertices)
{
    CCrownObj crown(50, true, false, false);
    crown.load(0, nullptr, nullptr);
    // Asserted first because the totals below follow from it: 2 * 2500 vertices and 2 * 4802
    // faces.
    ASSERT_EQ(crown.getPatchCount(), 2) << "the posterior model's crown and bottom surfaces";
    EXPECT_EQ(crown.points.size(), 5000u);
    EXPECT_EQ(crown.faces.size(), 9604u);
}

// Landmarks are vertex indices, so they hold only for this grid size and patch order. Posterior
// landmark 2938 lies in the second patch (2938 - 2500 = 438, row 8, column 38), while the anterior
// ones are all below 2500 and stay in the first.
TEST(CCrownObj, LandmarkListsByModel)
{
    EXPECT_EQ(CCrownObj(50, true, false, false).landmarkIndices,
              (std::vector<int>{25, 1825, 1271, 623, 2938, 2862, 4562, 4537}));
    EXPECT_EQ(CCrownObj(50, false, false, false).landmarkIndices,
              (std::vector<int>{37, 1886, 1279, 635, 706, 1202, 1706}));
    CCrownObj loaded(50, false, false, false);
    loaded.load(0, nullptr, nullptr);
    EXPECT_EQ(loaded.landmarkIndices.size(), 7u) << "a build keeps the landmarks";
}

// A vertex p must end at p / 25.4 + (1, 0, 0) + (0, 0, 2). If the placement came before the
// division, its 1 would shrink to about 0.039.
TEST(CCrownObj, UnitsKindOneDividesByInchesBeforePlacementAndTransform)
{
    CCrownObj mm(50, true, true, true);
    mm.load(0, nullptr, nullptr);
    CCrownObj inches(50, true, true, true);
    inches.getPlacement().x = 1.0;
    const XForm shift(0.0, 0.0, 0.0, Triplet(0, 0, 2), Triplet(1, 1, 1));
    inches.load(1, nullptr, &shift);
    ASSERT_EQ(mm.points.size(), inches.points.size());
    for (std::size_t k : {std::size_t(0), mm.points.size() / 2, mm.points.size() - 1})
        expectNear(inches.points[k], mm.points[k] / 25.4 + Point3(1, 0, 2), 1e-9, std::to_string(k));
    // Contact points and control nets have to take the same path as the vertices, or they would no
    // longer lie on the crown.
    ASSERT_EQ(inches.getContactPoints().points.size(), 7u);
    expectNear(inches.getContactPoints().points[0], mm.getContactPoints().points[0] / 25.4 + Point3(1, 0, 2),
               1e-9, "contact point");
    const PointMatrix& net = inches.getControlMesh().getControlNets().front();
    expectNear(net.getPoint(0, 0),
               mm.getControlMesh().getControlNets().front().getPoint(0, 0) / 25.4 + Point3(1, 0, 2), 1e-9,
               "control point");
}

// The quarter turn about y carries x onto -z. Translating first would turn the offset as well and
// give (0, 0, -3) in place of (3, 0, 0).
TEST(CCrownObj, PlacementRotatesThenTranslates)
{
    CCrownObj plain(50, true, false, false);
    plain.load(0, nullptr, nullptr);
    CCrownObj placed(50, true, false, false);
    XFormParameters& placement = placed.getPlacement();
    placement.x = 3;
    placement.b = 3.14159265358979323846 / 2; // radians, as the transform constructor takes them
    placed.load(0, nullptr, nullptr);
    const XForm expected = placement.getXForm();
    EXPECT_NEAR(expected.getTranslation().x, 3.0, 1e-12);
    for (std::size_t k : {std::size_t(0), plain.points.size() - 1})
        expectNear(placed.points[k], expected.transformPoint(plain.points[k]), 1e-9, std::to_string(k));
    EXPECT_NEAR(Vector3(expected.rotate(Vector3(1, 0, 0))).z, -1.0, 1e-12);
}

// The two crowns differ only in their last two constructor flags. The equal triangle counts show
// that the companions add lines and leave the surface as it is.
TEST(CCrownObj, CompanionsDrawWhenShown)
{
    CCrownObj hidden(50, true, false, false);
    hidden.load(0, nullptr, nullptr);
    CCrownObj shown(50, true, true, true);
    shown.load(0, nullptr, nullptr);
    RecordingDrawSink withoutCompanions, withCompanions;
    hidden.draw(withoutCompanions);
    shown.draw(withCompanions);
    EXPECT_EQ(withoutCompanions.count("begin LineStrip"), 0);
    EXPECT_GT(withCompanions.count("begin LineStrip"), 0);
    EXPECT_EQ(withCompanions.count("color 0 0 1 1"), 1);
    EXPECT_EQ(withCompanions.count("begin Triangles"), withoutCompanions.count("begin Triangles"));
}

TEST(CCrownObj, LoadReadsTheParameterFileOrLeavesTheMeshUnbuilt)
{
    // The process id keeps test runs that share a temporary folder from using the same file.
    const std::string file = ::testing::TempDir() + "ccrownobj-" + std::to_string(::getpid()) + ".txt";
    CCrownObj missing(50, true, false, false);
    // A failed read still records the unit kind and the name, on the control mesh too, but builds
    // no vertices.
    missing.load(2, file.c_str(), nullptr);
    EXPECT_TRUE(missing.points.empty());
    EXPECT_EQ(missing.unitType, 2);
    EXPECT_EQ(missing.getControlMesh().unitType, 2);
    EXPECT_EQ(missing.name, "Parametric crown model");

    CCrownObj source(50, true, false, false);
    CrownParameters crown;
    crown.setCuspHeightFacial(crown.getCuspHeightFacial() + 0.5);
    {
        // The enclosing scope closes the stream, so the text is complete on disk before load opens
        // the file.
        std::ofstream out(file);
        out << crown << MarginParameters();
    }
    CCrownObj loaded(50, true, false, false);
    loaded.load(0, file.c_str(), nullptr);
    std::remove(file.c_str());
    source.load(0, nullptr, nullptr);
    // The parameters move vertices without changing their number, so the sizes must match while
    // the positions differ.
    ASSERT_EQ(loaded.points.size(), source.points.size());
    EXPECT_FALSE(loaded.points == source.points) << "the read parameters shape the mesh";
}

} // namespace
} // namespace KTV
