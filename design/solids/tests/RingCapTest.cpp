// The abutment and healing solids a file is written from are closed: the ring a base band would
// meet is capped where no band meets it, over the band shapes where rings are most likely to part.
#include "design/solids/RingCap.h"

#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/BoundingBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

struct RingCapCase
{
    const char* name;
    std::function<void(RealAbutment&)> arrange;
};

void editParameters(RealAbutment& a, const std::function<void(AbutmentParameters&)>& edit)
{
    AbutmentParameters p = a.solid.abutmentParameters;
    edit(p);
    a.solid.setAbutmentParameters(p);
}

const std::vector<RingCapCase>& ringCapCases()
{
    static const std::vector<RingCapCase> cases{
        {"wall foot", [](RealAbutment&) {}},
        {"gingival bevel",
         [](RealAbutment& a) { editParameters(a, [](AbutmentParameters& p) { p.setGingivalBevel(1); }); }},
        {"chamfer bevel",
         [](RealAbutment& a)
         {
             a.models.core.chamferBevel = true;
             a.models.core.dirty = true;
         }},
        {"chamfer bevel without blend",
         [](RealAbutment& a)
         {
             a.models.core.chamferBevel = true;
             a.models.core.dirty = true;
             a.solid.resolution.OcclusalBlend = false;
         }},
        {"chamfer bevel of height 0",
         [](RealAbutment& a)
         {
             a.models.core.chamferBevel = true;
             a.models.core.chamferHeight = 0.0;
             a.models.core.dirty = true;
         }},
        {"wide shoulder",
         [](RealAbutment& a)
         {
             editParameters(a,
                            [](AbutmentParameters& p)
                            {
                                p.setShoulderFacial(1.5);
                                p.setShoulderLingual(1.5);
                                p.setShoulderLeft(1.5);
                                p.setShoulderRight(1.5);
                            });
         }},
        {"tilted insertion", [](RealAbutment& a) { a.solid.setPoi(0.3, 1.0, 0.0); }},
    };
    return cases;
}

// The axis-aligned box of the mesh's vertices.
BoundingBox boxOf(const TriangleMesh& mesh)
{
    BoundingBox box;
    mesh.getBounds(box, nullptr, nullptr, 1);
    return box;
}

// Without a base band the solid's lowest ring is capped: the solid handed to the files is closed,
// manifold and outward, and its box (the heights and diameters the files print) is the open mesh's.
TEST(RingCap, SolidsAreClosedOverTheirLowestRing)
{
    for (const RingCapCase& c : ringCapCases())
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (cut ? ", cut" : ", uncut"));
            RealAbutment a;
            c.arrange(a);
            a.solid.setCBoreCutEnabled(cut);
            const std::shared_ptr<const TriangleMesh> open = a.solid.getMesh();
            ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
            const MeshClosure before = checkClosure(*open);
            EXPECT_FALSE(before.isClosed());
            const std::shared_ptr<const TriangleMesh> solid = a.solid.getSolidMesh();
            const MeshClosure closure = checkClosure(*solid);
            EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
            // The cap adds no sliver (the cut's own slivers stay as they were).
            EXPECT_EQ(closure.degenerateTriangles, before.degenerateTriangles);
            const BoundingBox o = boxOf(*open), c2 = boxOf(*solid);
            for (const auto& [was, is] : {std::pair{o.minX, c2.minX},
                                          {o.minY, c2.minY},
                                          {o.minZ, c2.minZ},
                                          {o.maxX, c2.maxX},
                                          {o.maxY, c2.maxY},
                                          {o.maxZ, c2.maxZ}})
                EXPECT_DOUBLE_EQ(is, was);
        }
}

// A base band that does not meet the ring leaves its own rim open: only the solid's ring is capped,
// the band is not closed over.
TEST(RingCap, ABandThatMissesTheRingKeepsItsOwnRimOpen)
{
    RealAbutment a;
    PlacedBaseSurface base;
    a.solid.baseSurface = &base.base;
    TriangleMesh band;
    base.base.getSurfaceMesh(band, 0, 0);
    const MeshClosure bandAlone = checkClosure(band);
    ASSERT_GT(bandAlone.boundaryEdges, 0);

    const MeshClosure withBand = checkClosure(*a.solid.getSolidMesh());
    EXPECT_EQ(withBand.boundaryEdges, bandAlone.boundaryEdges) << withBand.summary();
    EXPECT_EQ(withBand.openLoops.size(), bandAlone.openLoops.size());
}

// Only a loop spanning the ring's box is capped; fewer than three ring points cap nothing.
TEST(RingCap, CapsOnlyTheLoopAlongTheRing)
{
    RealAbutment a;
    a.solid.setCBoreCutEnabled(false);
    TriangleMesh mesh = *a.solid.getMesh();
    std::vector<Point3> elsewhere = a.solid.profileStartPoints;
    for (Point3& p : elsewhere)
        p.y -= 0.5;
    EXPECT_EQ(capLoopAlongRing(mesh, elsewhere), 0);
    EXPECT_EQ(capLoopAlongRing(mesh, {Point3(0, 0, 0), Point3(1, 0, 0)}), 0);
    EXPECT_FALSE(checkClosure(mesh).isClosed());
    EXPECT_EQ(capLoopAlongRing(mesh, a.solid.profileStartPoints), 1);
    EXPECT_TRUE(checkClosure(mesh).isClosedSolid()) << checkClosure(mesh).summary();
}

} // namespace
} // namespace KTV::test
