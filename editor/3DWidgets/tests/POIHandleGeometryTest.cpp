#include "components/abutments/AbutmentComp.h"
#include "editor/3DWidgets/POIHandleWidget.h"
#include "editor/3DWidgets/SetRotationFromAxisAngle.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(SetRotationFromAxisAngle, MatchesTheRotationAboutTheSameAxis)
{
    const double cases[][4] = {
        {0.0, 0.0, 1.0, 0.7}, {1.0, 2.0, -2.0, 2.1}, {0.0, 3.0, 0.0, -1.2}, {1.0, 0.0, 0.0, M_PI}};
    for (const auto& c : cases)
    {
        double m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = 100.0 + i;
        KTV::setRotationFromAxisAngle(m, c);
        vtkNew<vtkTransform> reference;
        reference->RotateWXYZ(c[3] * 180.0 / M_PI, c[0], c[1], c[2]);
        vtkMatrix4x4* r = reference->GetMatrix();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(m[4 * row + col], r->GetElement(row, col), 1e-12) << row << col;
        // The rest of the matrix stays.
        for (int i : {3, 7, 11, 12, 13, 14, 15})
            EXPECT_EQ(m[i], 100.0 + i);
    }
}

class PoiAbutment : public KTV::AbutmentComp
{
public:
    PoiAbutment() : AbutmentComp("Abutment", brandel::CaseId(7), 30, false) {}
    int getId() const override { return 130; }
    KTV::Vector3 getLocalPoi() override { return poi; }
    KTV::Vector3 poi{0.0, 1.0, 0.0};
};

TEST(POIHandleGeometry, TheRodHangsAlongTheNegatedPath)
{
    PoiAbutment abutment;
    brandel::POIHandleWidget widget(&abutment, "Abutment.POI#30");
    // p = (0, -1, 0): no turn, the rod runs from the origin down -y to the ring.
    vtkPolyData* rod = widget.getCustomHandleData();
    double b[6];
    rod->GetBounds(b);
    EXPECT_NEAR(b[2], -20.04, 1e-6);
    EXPECT_NEAR(b[3], 0.0, 1e-6);
    EXPECT_NEAR(b[0], -1.04, 0.01);
    EXPECT_NEAR(b[1], 1.04, 0.01);
    const vtkMTimeType built = rod->GetMTime();
    // The same direction leaves the geometry untouched.
    EXPECT_EQ(widget.getCustomHandleData(), rod);
    EXPECT_EQ(rod->GetMTime(), built);

    // p = (0, 1, 0): half a turn about x, the rod runs up +y.
    abutment.poi = KTV::Vector3(0.0, -1.0, 0.0);
    rod = widget.getCustomHandleData();
    rod->GetBounds(b);
    EXPECT_NEAR(b[2], 0.0, 1e-6);
    EXPECT_NEAR(b[3], 20.04, 1e-6);

    // A tilted path: the far end of the rod lies 20 along p.
    abutment.poi = KTV::Vector3(-1.0, 1.0, 0.0);
    rod = widget.getCustomHandleData();
    rod->GetBounds(b);
    EXPECT_NEAR(b[1], 20.0 / std::sqrt(2.0) + 1.04 / std::sqrt(2.0), 0.05);
    EXPECT_NEAR(b[2], -20.0 / std::sqrt(2.0) - 1.04 / std::sqrt(2.0), 0.05);
}

} // namespace
