/*
 * Casts rays at a flat square through a TextureTargetComp and looks up its nearest corner. The
 * target takes its triangles from the component's output when it is constructed, in case
 * coordinates, and intersect and getClosestMarkedPoint then work on that copy. Moving the
 * component afterwards therefore has no effect on the answers.
 */
#include "components/teeth/TextureTargetComp.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/octree/Octree.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

namespace
{

// A square of side 10 around the origin in the plane z = 0, as one quad.
class Sheet : public brandel::ZPRComponent
{
public:
    Sheet() : ZPRComponent("Sheet", brandel::CaseId(7), 0, nullptr) {}
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override
    {
        auto points = vtkSmartPointer<vtkPoints>::New();
        // The insertion order fixes the point ids, and the last test relies on it: the corner (5,
        // 5) is id 2.
        for (const auto& [x, y] : {std::pair{-5.0, -5.0}, {5.0, -5.0}, {5.0, 5.0}, {-5.0, 5.0}})
            points->InsertNextPoint(x, y, 0.0);
        auto polygons = vtkSmartPointer<vtkCellArray>::New();
        const vtkIdType quad[4] = {0, 1, 2, 3};
        polygons->InsertNextCell(4, quad);
        auto data = vtkSmartPointer<vtkPolyData>::New();
        data->SetPoints(points);
        data->SetPolys(polygons);
        return data;
    }
};

} // namespace

TEST(TextureTargetComp, RaysHitForwardThenBehindTheOrigin)
{
    Sheet sheet;
    KTV::TextureTargetComp target(&sheet);
    ASSERT_TRUE(target.getOctree());
    EXPECT_EQ(target.getOctree()->getTriangleCount(), 2) << "the quad becomes two triangles";
    EXPECT_TRUE(target.usesRestoration());

    struct Case
    {
        KTV::Point3 origin;
        KTV::Vector3 direction;
        bool hit;
        KTV::Point3 point;
        double distance;
    };
    // The second ray points away from the sheet and still hits it behind its origin, with the
    // distance given as positive 3. The fourth passes at x = 20, beyond the edge at 5, and so
    // misses both ways.
    const Case cases[] = {
        {{1.0, 2.0, 3.0}, {0.0, 0.0, -1.0}, true, {1.0, 2.0, 0.0}, 3.0},
        {{1.0, 2.0, 3.0}, {0.0, 0.0, 1.0}, true, {1.0, 2.0, 0.0}, 3.0},
        {{-1.0, 0.0, -2.0}, {0.0, 0.0, 1.0}, true, {-1.0, 0.0, 0.0}, 2.0},
        {{20.0, 0.0, 3.0}, {0.0, 0.0, 1.0}, false, {0.0, 0.0, 0.0}, 0.0},
    };
    for (const Case& c : cases)
    {
        double distance = 0.0;
        KTV::Point3 point(0.0, 0.0, 0.0);
        EXPECT_EQ(target.intersect(c.origin, c.direction, distance, point, 5), c.hit) << c.origin.z;
        // After a miss the point and distance carry no result to compare.
        if (!c.hit)
            continue;
        EXPECT_NEAR(point.x, c.point.x, 1e-9);
        EXPECT_NEAR(point.y, c.point.y, 1e-9);
        EXPECT_NEAR(point.z, c.point.z, 1e-9);
        EXPECT_NEAR(distance, c.distance, 1e-9);
    }
}

TEST(TextureTargetComp, SurfaceIsCapturedInCaseCoordinatesOnce)
{
    Sheet parent;
    parent.translateZ(1.0);
    auto* sheet = new Sheet();
    parent.addChild(sheet);
    sheet->translateX(2.0);
    // At this moment the sheet spans x from -3 to 7 at z = 1, by its own shift of 2 and the
    // parent's lift of 1. The two moves below would put it at x from -10 to 0 and z = 5.
    KTV::TextureTargetComp target(sheet);
    sheet->translateZ(4.0);
    parent.translateX(-7.0);

    double distance = 0.0;
    KTV::Point3 point(0.0, 0.0, 0.0);
    ASSERT_TRUE(
        target.intersect(KTV::Point3(6.5, 0.0, 3.0), KTV::Vector3(0.0, 0.0, -1.0), distance, point, 0));
    EXPECT_NEAR(point.z, 1.0, 1e-9) << "the world placement at construction";
    EXPECT_NEAR(distance, 2.0, 1e-9);
    // x = -3.5 lies within the moved sheet but outside the captured one, so a hit here would mean
    // that the later moves were followed.
    EXPECT_FALSE(
        target.intersect(KTV::Point3(-3.5, 0.0, 3.0), KTV::Vector3(0.0, 0.0, -1.0), distance, point, 0))
        << "the unmoved edge of the sheet ends at x = -3";

    int index = -1;
    // The captured corner (7, 5, 1) is the nearest to the query point.
    const KTV::Point3 closest = target.getClosestMarkedPoint(KTV::Point3(6.0, 4.0, 3.0), 1, index);
    EXPECT_NEAR(closest.x, 7.0, 1e-9);
    EXPECT_NEAR(closest.y, 5.0, 1e-9);
    EXPECT_NEAR(closest.z, 1.0, 1e-9);
    EXPECT_EQ(index, 2);
}
