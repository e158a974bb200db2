// The abutment and healing solids a file is written from are closed: the ring a base band would
// meet is capped where no band meets it, over the band shapes where rings are most likely to part.
#include "design/solids/RingCap.h"

#include "data/records/LeadIn.h"
#include "design/models/BaseSurface.h"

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

// The base band of the solid's own margin closes on the solid's lowest ring. The core samples the
// margin on its own curve and the base surface on another through the same margin points: on a
// margin with sharp corners (contour weights 0, as the sample case's) the two rings part by up to a
// few micrometres, an open seam to a reader that welds only equal corners. Both parts sample the
// margin alike, so the band's rim goes onto the ring's points; where the wall's foot has more
// points than the rim, the seam is stitched.
TEST(RingCap, ABandOnTheSolidsMarginClosesOnItsLowestRing)
{
    struct Margins
    {
        const char* name;
        std::function<void(MarginParameters&)> edit;
    };
    const std::vector<Margins> margins{
        {"fixture margin", [](MarginParameters&) {}},
        {"sharp-cornered margin",
         [](MarginParameters& m)
         {
             m.setWidthFl(7.0);
             m.setWidthMd(7.0);
             m.setHeightFacial(1.9);
             m.setHeightLingual(2.4);
             m.setHeightLeft(2.2);
             m.setHeightRight(2.2);
             m.setContourFaceLeftWeight(0.0);
             m.setContourFaceRightWeight(0.0);
             m.setContourLingLeftWeight(0.0);
             m.setContourLingRightWeight(0.0);
         }},
    };
    const std::vector<RingCapCase> rings{ringCapCases()[0], ringCapCases()[2], ringCapCases()[4]};
    for (const Margins& m : margins)
        for (const RingCapCase& r : rings)
            for (const bool cut : {false, true})
            {
                SCOPED_TRACE(std::string(m.name) + ", " + r.name + (cut ? ", cut" : ", uncut"));
                RealAbutment a(true,
                               [](AbutmentParameters& p)
                               {
                                   p.setShoulderFacial(1.0);
                                   p.setShoulderLingual(0.8);
                                   p.setShoulderLeft(0.8);
                                   p.setShoulderRight(0.8);
                               });
                m.edit(a.models.margin.parameters);
                r.arrange(a);
                a.solid.setCBoreCutEnabled(cut);
                BaseSurface base;
                base.margin = &a.models.margin;
                base.setTransformParameters(&a.models.transform);
                base.leadIn = LeadIn(2.0, 2.4, 0.5, 2.4, 0.0);
                base.profileCount = a.solid.resolution.NumMarginPoints;
                a.solid.baseSurface = &base;

                const std::shared_ptr<const TriangleMesh> open = a.solid.getMesh();
                ASSERT_TRUE(a.solid.valid) << a.solid.getViolationText();
                TriangleMesh band;
                base.getSurfaceMesh(band, 0, 0);
                ASSERT_TRUE(base.valid) << base.getViolationText();
                const MeshClosure bandAlone = checkClosure(band);
                ASSERT_GT(bandAlone.boundaryEdges, 0);

                const std::shared_ptr<const TriangleMesh> solid = a.solid.getSolidMesh();
                for (const double weld : {0.0, 1e-4})
                {
                    const MeshClosure closure = checkClosure(*solid, weld);
                    EXPECT_TRUE(closure.isClosedSolid()) << "weld " << weld << ": " << closure.summary();
                }
                // One strip triangle for each ring point the rim has none for (the feet of
                // profiles the wall inserts), none where the two are sampled alike.
                const std::vector<Point3>& ring = a.models.core.bevelPoints.empty()
                                                      ? a.solid.profileStartPoints
                                                      : a.models.core.bevelPoints;
                ASSERT_GE(ring.size(), static_cast<std::size_t>(base.profileCount));
                EXPECT_EQ(solid->getNumberOfTriangles(),
                          open->getNumberOfTriangles() + band.getNumberOfTriangles() +
                              static_cast<int>(ring.size()) - base.profileCount);
                EXPECT_EQ(checkClosure(*solid).degenerateTriangles,
                          checkClosure(*open).degenerateTriangles + bandAlone.degenerateTriangles);
            }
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
