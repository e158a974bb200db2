// Context components of a gap: restoration target, opposing, contralateral and adjacent teeth, soft
// tissue, and the factories that make them from cast features.
#include "components/ContextCompFactories.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/AdjacentToothCompFactory.h"
#include "components/teeth/ContralateralToothComp.h"
#include "components/teeth/ContralateralToothCompFactory.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/OpposingTeethCompFactory.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/SoftTissueCompFactory.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTooth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureContralateralTooth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "geometry/octree/Octree.h"

#include "geometry/tests/LogCapture.h"

#include "components/outputs/tests/GridFixtures.h"

#include <gtest/gtest.h>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <cmath>
#include <memory>

namespace
{
using namespace KTV;
using test::flatGrid;
using test::uniformColors;

// A sheet folded around the origin: top at z = 1 (rows 0-1), wall at y = 1, bottom at z = -1
// (rows 2-3); x from -1 to 1 over three columns.
PointMatrix foldedSheet()
{
    // Only one coordinate changes from a row to the next, so each pair of neighbouring rows spans
    // one flat piece and the wall between rows 1 and 2 joins the top to the bottom.
    const double y[4] = {-1, 1, 1, -1};
    const double z[4] = {1, 1, -1, -1};
    PointMatrix grid(4, 3);
    // Subtracting 1.0 makes the unsigned column a double first, so columns 0, 1 and 2 give x = -1,
    // 0 and 1; with an integer 1, column 0 would wrap around to a huge value.
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 3; ++c)
            grid.getPoint(r, c) = Point3(c - 1.0, y[r], z[r]);
    return grid;
}

// Channel 0 (red) marked on the given rows of the folded sheet.
PointMatrix redRows(unsigned first, unsigned last)
{
    // Grey leaves every channel at 0.5 and a marked row has 0 in green, so no point comes near 1.0
    // in channel 1; the "nothing is marked in green" case relies on that. Both row bounds are
    // inclusive.
    PointMatrix colors = uniformColors(4, 3, Point3(0.5, 0.5, 0.5));
    for (unsigned r = first; r <= last; ++r)
        for (unsigned c = 0; c < 3; ++c)
            colors.getPoint(r, c) = Point3(1.0, 0.0, 0.0);
    return colors;
}

TEST(RestorationTargetCompTest, RayCountsOnlyMarkedTrianglesAndTriesBackwards)
{
    // The origin lies between the two sheets, one unit from each, so the ray meets the top at z =
    // 1 going forward and the bottom at z = -1 going backward. With x = 0.3 and y = 0.2 it also
    // stays clear of grid lines and cell diagonals, so the hit falls inside one triangle.
    const Point3 origin(0.3, 0.2, 0.0);
    const Vector3 up(0.0, 0.0, 1.0);
    const struct
    {
        // Rows 0-1 mark the top and rows 2-3 the bottom; in both cases the wall has one marked and
        // one unmarked edge, but this ray never meets it.
        unsigned firstMarked, lastMarked;
        int channel;
        bool hit;
        double z;
    } cases[] = {
        {0, 1, 0, true, 1.0},  // the top is marked: the forward hit counts
        {2, 3, 0, true, -1.0}, // the top is not: the backward hit at the bottom counts
        {2, 3, 1, false, 0.0}, // nothing is marked in green
        {2, 3, 3, false, 0.0}, // no such channel
    };
    for (const auto& c : cases)
    {
        RestorationTargetComp target("Restoration Target", brandel::CaseId(3), 8, foldedSheet(),
                                     redRows(c.firstMarked, c.lastMarked));
        // Both outputs start at values that no hit can give, so a hit reported without filling
        // them fails the checks below.
        double distance = -1.0;
        Point3 point(7.0, 7.0, 7.0);
        EXPECT_EQ(target.intersect(origin, up, distance, point, c.channel), c.hit)
            << c.firstMarked << " channel " << c.channel;
        // On a miss only the return value is checked, so this test does not fix what the distance
        // and the point hold then.
        if (c.hit)
        {
            EXPECT_NEAR(point.z, c.z, 1e-9);
            EXPECT_NEAR(point.x, 0.3, 1e-9);
            // The distance is 1 for the backward hit too: it is a length along the line, not a
            // signed ray parameter.
            EXPECT_NEAR(distance, 1.0, 1e-9);
        }
    }
}

TEST(RestorationTargetCompTest, ClosestMarkedPointIsTheNearestMarkedGridPoint)
{
    // The background blue of 0.99 lies just under full colour, so the test also shows that nearly
    // full does not count as marked. Only the three points set to 1.0 below may be found.
    PointMatrix colors = uniformColors(5, 5, Point3(0.0, 0.0, 0.99));
    colors.getPoint(4, 4) = Point3(0.0, 0.0, 1.0);
    colors.getPoint(2, 3) = Point3(0.0, 0.0, 1.0);
    colors.getPoint(3, 2) = Point3(0.0, 0.0, 1.0);
    RestorationTargetComp target("Restoration Target", brandel::CaseId(3), 8, flatGrid(5, 5), colors);

    // Indices count in row order, row * 5 + column: the marked points (2, 3), (3, 2) and (4, 4)
    // are 13, 17 and 24.
    const struct
    {
        Point3 query;
        int channel;
        int index;
    } cases[] = {
        {Point3(3.0, 2.0, 1.0), 2, 13}, // on grid point (2, 3)
        {Point3(5.0, 5.0, 0.0), 2, 24}, // beyond the last corner
        {Point3(2.5, 2.5, 0.0), 2, 13}, // (2, 3) and (3, 2) equally near: the first in row order
        {Point3(0.0, 0.0, 0.0), 1, -5}, // no green point: index untouched
    };
    for (const auto& c : cases)
    {
        // The index starts at -5, a value the search would not produce, so a search without a
        // match can be seen to leave it alone. The point returned in that case is (-99, -99, -99).
        int index = -5;
        const Point3 p = target.getClosestMarkedPoint(c.query, c.channel, index);
        EXPECT_EQ(index, c.index) << c.query.x << ", " << c.query.y;
        if (c.index < 0)
        {
            EXPECT_EQ(p.x, -99.0);
            EXPECT_EQ(p.y, -99.0);
            EXPECT_EQ(p.z, -99.0);
        }
        else
        {
            // In the flat grid the column is x and the row is y, so index 13 must come back as the
            // point (3, 2).
            EXPECT_EQ(p.x, double(c.index % 5));
            EXPECT_EQ(p.y, double(c.index / 5));
        }
    }

    // Within a cone only points in its direction count.
    int index = -1;
    // Points 13 and 17 are both one unit from (2, 2), and without the cone 13 would win as the
    // first in row order. It lies 90 degrees off the +y direction and point 24 lies 45 degrees
    // off, so only 17 is left.
    target.getClosestMarkedPoint(Point3(2.0, 2.0, 0.0), 2, index, Vector3(0.0, 1.0, 0.0), 30.0);
    EXPECT_EQ(index, 17);
    index = -1;
    // No marked point has y below 2, so the cone towards -y is empty and the index keeps its
    // starting value.
    target.getClosestMarkedPoint(Point3(2.0, 2.0, 0.0), 2, index, Vector3(0.0, -1.0, 0.0), 30.0);
    EXPECT_EQ(index, -1);
}

TEST(RestorationTargetCompTest, OutputIsOneColouredSpherePerGridPoint)
{
    PointMatrix colors = uniformColors(2, 3, Point3(1.0, 0.5, 0.0));
    RestorationTargetComp target("Restoration Target", brandel::CaseId(3), 8, flatGrid(2, 3), colors);
    vtkSmartPointer<vtkPolyData> output = target.getOutput();
    ASSERT_NE(output, nullptr);
    // Six spheres of 17 points each (two poles and three rings of five), radius 0.05.
    EXPECT_EQ(output->GetNumberOfPoints(), 6 * 17);
    double bounds[6];
    output->GetBounds(bounds);
    // The last column stands at x = 2, so the sphere radius of 0.05 brings the upper x bound to
    // 2.05.
    EXPECT_NEAR(bounds[1], 2.05, 1e-6);
    EXPECT_NEAR(bounds[4], -0.05, 1e-6);
    EXPECT_NEAR(bounds[5], 0.05, 1e-6);
    vtkDataArray* scalars = output->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_EQ(scalars->GetNumberOfComponents(), 3);
    EXPECT_EQ(scalars->GetDataType(), VTK_UNSIGNED_CHAR);
    // Colours from 0 to 1 become bytes by rounding: 0.5 * 255 = 127.5 gives 128, where cutting off
    // the fraction would give 127.
    EXPECT_EQ(scalars->GetComponent(0, 0), 255.0);
    EXPECT_EQ(scalars->GetComponent(0, 1), 128.0);
    EXPECT_EQ(scalars->GetComponent(0, 2), 0.0);
    // A second call must hand back the same object, so the spheres are built once and kept.
    EXPECT_EQ(target.getOutput(), output);
    // The target's general octree and its surface octree are one and the same, so a ray query
    // through either sees the same triangles.
    EXPECT_EQ(target.getOctree(), target.getSurfaceOctree());
    EXPECT_TRUE(target.isA(9306));
    EXPECT_FALSE(target.isA(9259));
}

TEST(OpposingTeethCompTest, FitsThePlaneThroughTheBluePoints)
{
    // Three rows stay at z = 2 with a blue of 0.9. The fourth is lifted to z = 9 with a blue of
    // 0.7, so the limit for a blue point must lie between the two values.
    PointMatrix grid = flatGrid(4, 4, 2.0);
    PointMatrix colors = uniformColors(4, 4, Point3(0.0, 0.0, 0.9));
    // Points that are not blue enough lie far off the plane and must not pull it.
    for (unsigned c = 0; c < 4; ++c)
    {
        grid.getPoint(3, c).z = 9.0;
        colors.getPoint(3, c) = Point3(0.0, 0.0, 0.7);
    }
    OpposingTeethComp teeth("Opposing Teeth", brandel::CaseId(3), 8, grid, colors);
    const Plane4& plane = teeth.getFittedPlane();
    ASSERT_TRUE(plane.isValid());
    // The query point is far outside the grid in x and y, which tests the plane itself and not
    // just the fitted points.
    EXPECT_NEAR(plane.distance(Point3(7.0, -3.0, 2.0)), 0.0, 1e-9);
    // The direction of the normal is left open, hence the absolute value: z = 5 is 3 away from the
    // plane z = 2 on either side.
    EXPECT_NEAR(std::abs(plane.distance(Point3(0.0, 0.0, 5.0))), 3.0, 1e-9);

    // Without blue points there is nothing to fit, and the plane must report itself invalid
    // instead of holding some default position.
    OpposingTeethComp none("Opposing Teeth", brandel::CaseId(3), 8, grid, uniformColors(4, 4, Point3()));
    EXPECT_FALSE(none.getFittedPlane().isValid());
}

TEST(OpposingTeethCompTest, ColorValueIsTheSignedDistanceOfTheInterpolatedColourFromBlue)
{
    PointMatrix colors = uniformColors(3, 3, Point3(0.0, 0.0, 1.0));
    colors.getPoint(0, 0) = Point3(1.0, 0.0, 0.0);
    colors.getPoint(2, 2) = Point3(0.0, 1.0, 0.0);
    OpposingTeethComp teeth("Opposing Teeth", brandel::CaseId(3), 8, flatGrid(3, 3), colors);
    // From red (1, 0, 0) to blue (0, 0, 1) the difference is (1, 0, -1), of length sqrt(2). Green
    // is equally far from blue, so only the sign tells the two apart.
    const double redFromBlue = std::sqrt(2.0);
    const struct
    {
        Point3 point;
        // Cells count in row order over the 2 x 2 cells. A number past the last one wraps around,
        // 4 modulo 4 being 0, and must not read outside the grid.
        int cell;
        double value;
    } cases[] = {
        {Point3(0.0, 0.0, 0.0), 0, redFromBlue},  // on the red corner
        {Point3(0.0, 0.0, 0.0), 4, redFromBlue},  // cell 4 of 2 x 2 cells is cell 0 again
        {Point3(2.0, 2.0, 0.0), 3, -redFromBlue}, // on the green corner: negative
        {Point3(1.0, 1.0, 0.0), 1, 0.0},          // all corners of cell 1 are blue
    };
    for (const auto& c : cases)
        EXPECT_NEAR(teeth.colorValueAt(c.point, c.cell), c.value, 1e-12) << c.cell;

    // The centre of cell 0 weighs its four corners alike: w = (0.25, 0, 0.75).
    EXPECT_NEAR(teeth.colorValueAt(Point3(0.5, 0.5, 0.0), 0), std::sqrt(0.25 * 0.25 * 2.0), 1e-12);
}

TEST(OpposingTeethCompTest, GlyphsAreBuiltOnce)
{
    OpposingTeethComp teeth("Opposing Teeth", brandel::CaseId(3), 8, flatGrid(2, 2),
                            uniformColors(2, 2, Point3(0.0, 1.0, 0.0)));
    vtkSmartPointer<vtkPolyData> output = teeth.getOutput();
    ASSERT_NE(output, nullptr);
    double bounds[6];
    output->GetBounds(bounds);
    // The grid ends at x = 1, so these glyphs reach 0.2 beyond their points, four times the radius
    // of the restoration target's spheres.
    EXPECT_NEAR(bounds[1], 1.2, 1e-6);
    EXPECT_NEAR(bounds[5], 0.2, 1e-6);
    EXPECT_EQ(output->GetPointData()->GetScalars()->GetComponent(0, 1), 255.0);
    EXPECT_EQ(teeth.getOutput(), output);
}

TEST(ContralateralToothCompTest, OutputIsAPolylineOrTheGridsQuads)
{
    // A grid of one row has no cells to fill, so its five points become a single line through all
    // of them.
    ContralateralToothComp row("Contralateral Tooth", brandel::CaseId(3), 8, flatGrid(1, 5));
    EXPECT_EQ(row.getOutput()->GetNumberOfLines(), 1);
    EXPECT_EQ(row.getOutput()->GetNumberOfPoints(), 5);
    ContralateralToothComp surface("Contralateral Tooth", brandel::CaseId(3), 8, flatGrid(3, 3));
    vtkSmartPointer<vtkPolyData> output = surface.getOutput();
    EXPECT_EQ(output->GetNumberOfPolys(), 4);
    EXPECT_EQ(surface.getOutput(), output);
    // The 3 x 3 grid has 2 * 2 = 4 cells. The output keeps them as quads, while the octree splits
    // each into two triangles.
    EXPECT_EQ(surface.getOctree()->getTriangleCount(), 8);
}

TEST(ContextFactoriesTest, EmptyFeaturesGiveNoComponentAndOneInfoLine)
{
    // The captures must exist before the factories run, and each listens to the logger of one
    // factory, so a line sent to the wrong logger shows up as a missing message.
    test::LogCapture softTissue("morvane.zpr.components.softtissuecompfactory");
    test::LogCapture opposing("morvane.zpr.components.opposingteethcompfactory");
    test::LogCapture adjacent("morvane.zpr.components.adjacenttoothcompfactory");
    test::LogCapture contralateral("morvane.zpr.components.contralateraltoothcompfactory");
    EXPECT_EQ(SoftTissueCompFactory::create(brandel::CaseId(3), 8, FeatureSoftTissue()), nullptr);
    EXPECT_EQ(OpposingTeethCompFactory::create(brandel::CaseId(3), 8, FeatureOpposingTeeth()), nullptr);
    // Both sides are asked for in this order because the log check below expects the line for side
    // 1, "right", before the line for side 0, "left".
    EXPECT_EQ(AdjacentToothCompFactory::create(brandel::CaseId(3), 8, FeatureAdjacentTooth(), 1), nullptr);
    EXPECT_EQ(AdjacentToothCompFactory::create(brandel::CaseId(3), 8, FeatureAdjacentTooth(), 0), nullptr);
    // The feature lists two teeth but only the first gets a grid. One missing grid is enough to
    // refuse the whole component, so no partial one is made.
    FeatureContralateralTeeth incomplete(2);
    incomplete.teeth[0].mesh = flatGrid(2, 2);
    EXPECT_FALSE(incomplete.hasCompleteGrids());
    EXPECT_EQ(ContralateralToothCompFactory::create(brandel::CaseId(3), 8, incomplete), nullptr);

    using Lines = std::vector<std::string>;
    EXPECT_EQ(softTissue.messagesAt("INFO"),
              Lines{"SoftTissueCompFactory::create, no soft tissue information is available."});
    EXPECT_EQ(opposing.messagesAt("INFO"),
              Lines{"OpposingTeethCompFactory::create, no opposing teeth information is available."});
    EXPECT_EQ(adjacent.messagesAt("INFO"),
              (Lines{"AdjacentToothCompFactory::create, no right adjacent tooth information is available.",
                     "AdjacentToothCompFactory::create, no left adjacent tooth information is available."}));
    EXPECT_EQ(
        contralateral.messagesAt("INFO"),
        Lines{"ContralateralToothCompFactory::create, no contralateral teeth information is available"});
}

TEST(ContextFactoriesTest, FeaturesWithGridsGiveNamedComponents)
{
    FeatureSoftTissue tissue;
    tissue.mesh = flatGrid(2, 3);
    // The factories return plain pointers which the caller has to delete, so each result goes
    // straight into a unique_ptr.
    std::unique_ptr<SoftTissueComp> soft(SoftTissueCompFactory::create(brandel::CaseId(3), 8, tissue));
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->getName(), "SoftTissue");
    EXPECT_TRUE(soft->isA(9334));
    EXPECT_EQ(soft->getGrid().cols(), 3u);

    FeatureAdjacentTooth adjacent;
    adjacent.mesh = flatGrid(2, 2);
    std::unique_ptr<AdjacentToothComp> neighbour(
        AdjacentToothCompFactory::create(brandel::CaseId(3), 8, adjacent, 1));
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(neighbour->getName(), "Adjacent Tooth");
    EXPECT_EQ(neighbour->getSide(), 1);
    EXPECT_TRUE(neighbour->isA(9271));

    FeatureOpposingTeeth opposing;
    opposing.mesh = flatGrid(3, 3);
    // The second mesh holds one colour per grid point and so has the size of the first. Full blue
    // everywhere makes every point count for the plane checked below.
    opposing.secondMesh = uniformColors(3, 3, Point3(0.0, 0.0, 1.0));
    std::unique_ptr<OpposingTeethComp> teeth(
        OpposingTeethCompFactory::create(brandel::CaseId(3), 8, opposing));
    ASSERT_NE(teeth, nullptr);
    EXPECT_EQ(teeth->getName(), "Opposing Teeth");
    EXPECT_TRUE(teeth->getFittedPlane().isValid());

    // A feature listing no teeth still makes a component from its own grid.
    FeatureContralateralTeeth contralateral;
    contralateral.mesh = flatGrid(1, 4);
    EXPECT_TRUE(contralateral.hasCompleteGrids());
    std::unique_ptr<ContralateralToothComp> mirror(
        ContralateralToothCompFactory::create(brandel::CaseId(3), 8, contralateral));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getName(), "Contralateral Tooth");
    EXPECT_EQ(mirror->getGrid().cols(), 4u);

    FeatureRestoration restoration;
    // A restoration without a grid gives no target at all; this is a different case from the empty
    // flag set further down.
    EXPECT_EQ(createRestorationTargetComp(brandel::CaseId(3), 8, restoration), nullptr);
    restoration.mesh = flatGrid(2, 2);
    restoration.secondMesh = uniformColors(2, 2, Point3(1.0, 0.0, 0.0));
    // The empty flag does not stop the component from being made while a grid is there. It only
    // decides whether the target uses the restoration.
    for (bool empty : {false, true})
    {
        restoration.setEmpty(empty);
        std::unique_ptr<RestorationTargetComp> target(
            createRestorationTargetComp(brandel::CaseId(3), 8, restoration));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getName(), "Restoration Target");
        EXPECT_EQ(target->usesRestoration(), !empty);
    }
}

TEST(AdjacentToothCompTest, ContactPlaneComesFromTheGapBoxOnItsSide)
{
    Dfd2Features features(3);
    // The box is filled before it is moved into the features, since the local pointer is null
    // afterwards.
    auto box = std::make_unique<FeatureBox>();
    *box->pointList("left contact plane") = {Point3(1, 0, 0), Point3(1, 2, 0), Point3(1, 0, 3)};
    *box->pointList("right contact plane") = {Point3(5, 0, 0), Point3(5, 0, 4)};
    features.addGapFeature(0, 0, std::move(box));
    // The gap's tooth list and the teeth set on the output name the same pair, 8 and 9, which ties
    // the output to the gap that holds the box.
    features.gapTeeth[0] = {{8, 9}};
    Dfd2OutputComp output("Dfd2Output", brandel::CaseId(3), 0, &features, 1);
    output.setTeeth({8, 9});

    AdjacentToothComp left("Adjacent Tooth", brandel::CaseId(3), 0, flatGrid(2, 2));
    // Side 1 reads the left list. The first point (1, 0, 0) becomes the contact point, and the
    // step to the second, (0, 2, 0), scaled to length 1 gives a direction with y = 1.
    left.setContactPlane(&output, 1);
    EXPECT_EQ(left.getContactPoint().x, 1.0);
    EXPECT_EQ(left.getContactDirection().y, 1.0);

    // The right list holds two points only: nothing changes.
    AdjacentToothComp right("Adjacent Tooth", brandel::CaseId(3), 0, flatGrid(2, 2));
    // Had the two points been taken, the contact point would have x = 5 and the direction z = 1.
    // Both stay at 0, so a list that is too short is passed over as a whole.
    right.setContactPlane(&output, 0);
    EXPECT_EQ(right.getContactPoint().x, 0.0);
    EXPECT_EQ(right.getContactDirection().z, 0.0);
}

} // namespace
