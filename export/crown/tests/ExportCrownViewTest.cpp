// The crown on an abutment written as STL: the crown's anatomical surface placed by its POI, turned
// for zirconia, read back by VTK.
#include "export/crown/ExportCrownView.h"
#include "components/crowns/CementedCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "geometry/tests/LogCapture.h"

#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The view is given the abutment, not the crown, and has to reach the crown through the unit both
// hang in. Expected bounds are worked out from the crown's own surface and transform, then
// compared with the file read back.
class ExportCrownViewTest : public CrownUnitFixture
{
protected:
    // A cemented crown whose parametric model answers through its statistical partner.
    CementedCrownComp* addAnatomicalCrown()
    {
        auto* crown = addCrown<CementedCrownComp>("CementedCrown");
        statistical = createLSMCrown(kUnitTooth, "PCA");
        statistical->setMargin(&margin);
        // The cast gives null if the partner is not a posterior crown; the placement test checks
        // the render object before it uses it.
        crown->setModel(dynamic_cast<PosteriorCrown*>(statistical->partner));
        // A shift and two different angles, so that a file written without the placement would not
        // have the expected bounds.
        TransformParameters placed;
        placed.setCenterFl(0.7);
        placed.setAngleMd(80.0);
        placed.setHexRotation(30.0);
        crown->setTransformParameters(placed);
        // Takes the parameters back from the crown, so that both models stand at the same
        // placement.
        statistical->setTransformParameters(crown->getTransformParameters());
        return crown;
    }
    // (low, high) bounds per axis of a read-back surface.
    static std::vector<double> boundsOf(const std::string& path)
    {
        vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
        double b[6];
        surface->GetBounds(b);
        // Pointers do not convert to double, so the braces pick the range constructor and copy the
        // six values before the local array ends.
        return {b, b + 6};
    }

    // The statistical crown is given only this address, so the margin must live as long as that
    // crown is used.
    Margin margin{100};
    LSMCrown* statistical = nullptr;
};

TEST_F(ExportCrownViewTest, NoCrownWritesNothing)
{
    ExportCrownView view("ExportCrownModelView", abutment);
    geometry_support::LogCapture log("morvane.zpr.components.exportcrownview");
    EXPECT_FALSE(view.run(folder.file("none_crown.stl")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("none_crown.stl")));
    // A missing crown answers false without a message, unlike a file that cannot be written.
    EXPECT_TRUE(log.lines().empty());
}

// (low, high) per axis of the crown's surface placed by its model's POI transform (hex included).
std::vector<double> poiPlacedBounds(CementedCrownComp& crown)
{
    // Low starts above high on each axis, so the first point replaces both. A crown without points
    // would keep these inverted bounds.
    std::vector<double> b = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    const XForm poi = crown.getModel()->getTransform();
    for (const Point3& p : crown.getRenderObject()->points)
    {
        const Point3 q = poi.transformPoint(p);
        for (int k = 0; k < 3; ++k)
        {
            b[2 * k] = std::min(b[2 * k], q[k]);
            b[2 * k + 1] = std::max(b[2 * k + 1], q[k]);
        }
    }
    return b;
}

void expectBounds(const std::vector<double>& actual, const std::vector<double>& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << i;
}

TEST_F(ExportCrownViewTest, CrownIsPlacedByItsPoiAndWrittenAgainUnchanged)
{
    CementedCrownComp* crown = addAnatomicalCrown();
    ASSERT_NE(crown->getRenderObject(), nullptr);
    // A copy, not a reference: the check after the run needs the points as they were before it.
    const std::vector<Point3> before = crown->getRenderObject()->points;
    ASSERT_FALSE(before.empty());

    ExportCrownView view("ExportCrownModelView", abutment);
    const std::string path = folder.file("6464W-14a_crown.stl");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(crown->getRenderObject()->points, before) << "the model's own object stays";
    expectBounds(boundsOf(path), poiPlacedBounds(*crown));
    const std::string firstBytes = readFileBytes(path);
    // Were the placement applied to the shared object, the second run would move it again and the
    // bytes would differ.
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(readFileBytes(path), firstBytes);
}

// Zirconia: (x, y, z) of the POI-placed crown ends at (x, z, -y).
TEST_F(ExportCrownViewTest, ZirconiaCrownIsTurnedAboutX)
{
    answer(DetermineMaterial::Zirconia, true);
    CementedCrownComp* crown = addAnatomicalCrown();
    ExportCrownView view("ExportCrownModelView", abutment);
    const std::string path = folder.file("6464Z-14a_crown.stl");
    ASSERT_TRUE(view.run(path));
    const std::vector<double> placed = poiPlacedBounds(*crown);
    // Negating y swaps its ends: y from 2 to 5 becomes z from -5 to -2, so the high y bound,
    // negated, comes first.
    expectBounds(boundsOf(path), {placed[0], placed[1], placed[4], placed[5], -placed[3], -placed[2]});
}

TEST_F(ExportCrownViewTest, UnwritableFileIsAFailure)
{
    // With a crown present, the failure can only come from writing into the missing folder.
    addAnatomicalCrown();
    ExportCrownView view("ExportCrownModelView", abutment);
    geometry_support::LogCapture log("morvane.zpr.components.exportcrownview");
    EXPECT_FALSE(view.run(folder.file("missing/folder/crown.stl")));
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Failed to save crown file!"});
}

} // namespace
} // namespace KTV::test
