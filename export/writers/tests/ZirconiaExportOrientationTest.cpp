// The zirconia export orientation: the 270 degree turn about x and the conditional turns about the
// export z axis by implant.
#include "export/writers/ExportOrientationParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KTV::test
{
namespace
{

class ZirconiaExportOrientation : public ::testing::Test
{
protected:
    void TearDown() override { Config::overrideItem("ZirconiaExport", "ConditionalRotation", "No"); }
};

// The POI placement's image of (0, -1, 0).
Vector3 poiAxis(const ExportOrientationParameters& p)
{
    Transformer poi;
    makePoiTransformRotated(p.poiX, p.poiY, p.poiAngle1, p.poiAngle2, p.hexRotation, poi);
    return transformVector(poi, Vector3(0.0, -1.0, 0.0));
}

TEST_F(ZirconiaExportOrientation, WithoutConditionalRotationItIsTheTurnAboutX)
{
    ExportOrientationParameters p(0.5, -0.3, 80.0, 100.0, 15.0, 152);
    Vector3 direction;
    Transformer o;
    computeZirconiaExportOrientation(p, direction, o);
    EXPECT_LT(transformPoint(o.m, Point3(1, 2, 3)).distance(Point3(1, 3, -2)), 1e-12);
    EXPECT_LT(transformVector(o, poiAxis(p)).distance(direction), 1e-12);
    EXPECT_EQ(p.rotationStep, 0.0);
    EXPECT_EQ(p.rotationAngle, 0.0);
}

// Per implant: no turn for 166 and 176, 90 degree steps for 152, else 120; at most two steps, and
// the transform turns the part about export z as the direction turned.
TEST_F(ZirconiaExportOrientation, ConditionalTurnsFollowTheImplant)
{
    ASSERT_EQ(Config::overrideItem("ZirconiaExport", "ConditionalRotation", "Yes"), 0);
    const struct
    {
        int implant;
        double step;
    } rows[] = {{166, 0.0}, {176, 0.0}, {152, 90.0}, {11, 120.0}};
    int seen[3] = {0, 0, 0}; // runs with 0, 1 and 2 turns
    for (const auto& row : rows)
        for (double hex : {0.0, 60.0, 135.0, 200.0, 300.0})
        {
            SCOPED_TRACE(std::to_string(row.implant) + " hex " + std::to_string(hex));
            ExportOrientationParameters p(0.0, 0.0, 70.0, 90.0, hex, row.implant);
            Vector3 direction;
            Transformer o;
            computeZirconiaExportOrientation(p, direction, o);

            Vector3 before;
            Transformer turnX;
            computeExportOrientation(0.0, 0.0, 70.0, 90.0, hex, before, turnX);
            const int turns = row.step == 0.0 || before.x <= 0.0 ? 0 : (p.rotationAngle > row.step ? 2 : 1);
            ++seen[turns];
            EXPECT_EQ(p.rotationAngle, turns * row.step);
            EXPECT_EQ(p.rotationStep, turns ? row.step : 0.0);
            if (turns == 1)
            {
                EXPECT_LE(direction.x, 0.0);
            }
            // The same turn about export z takes the unturned direction to the output.
            const double a = p.rotationAngle * M_PI / 180.0;
            const Vector3 expected(std::cos(a) * before.x - std::sin(a) * before.y,
                                   std::sin(a) * before.x + std::cos(a) * before.y, before.z);
            EXPECT_LT(expected.distance(direction), 1e-9);
            EXPECT_LT(transformVector(o, poiAxis(p)).distance(direction), 1e-9);
        }
    for (int count : seen)
        EXPECT_GT(count, 0) << "the table takes no step, one and two";
}

TEST_F(ZirconiaExportOrientation, NoStepWhenTheFacialDirectionPointsAwayFromX)
{
    ASSERT_EQ(Config::overrideItem("ZirconiaExport", "ConditionalRotation", "Yes"), 0);
    ExportOrientationParameters p(0.0, 0.0, 90.0, 90.0, 0.0, 11);
    Vector3 direction;
    Transformer o;
    computeZirconiaExportOrientation(p, direction, o);
    EXPECT_LE(direction.x, 0.0);
    EXPECT_EQ(p.rotationAngle, 0.0);
    EXPECT_LT(transformPoint(o.m, Point3(1, 2, 3)).distance(Point3(1, 3, -2)), 1e-12);
}

} // namespace
} // namespace KTV::test
