// The screw-retained crown's Willemin view on the real crown solid of the screw-retained fixture
// over an abutment with a known interface: the heights rule, the part sequence, the web and cap
// outlines, the written file and the values the crown receives.
#include "export/crown/sr/SRCrownWilleminStlView.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/crown/tests/CrownUnitFixture.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// An abutment of the crown's unit with a known interface, cap switch and tooth class.
class WilleminAbutment : public TitaniumAbutmentComp
{
public:
    // Sets the interface values directly instead of having them looked up. The through bore (2.0),
    // cap (3.5) and interface (4.5) diameters widen in that order, which leaves a ring of material
    // for the cap.
    WilleminAbutment(bool capped, const std::string& toothClass, double capAngle = 45.0)
        : TitaniumAbutmentComp("Abutment", brandel::CaseId(kScrewRetainedCase), 14, false)
    {
        m_interface.interfaceDia = 4.5;
        m_interface.capDia = 3.5;
        m_interface.capAngle = capAngle;
        m_interface.thruBoreDia = 2.0;
        m_interfaceCapped = capped;
        m_toothClass = toothClass;
    }
    // Lets a test break the interface after the abutment is already in the unit.
    void setInterfaceDiameter(double diameter) { m_interface.interfaceDia = diameter; }
};

// Keeps the messages of one level in the order they were logged, so a test can compare the whole
// list and notice an extra message as well as a missing one.
std::vector<std::string> willeminMessages(const settings_support::LogCapture& log, const char* level)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level == level)
            texts.push_back(event.message);
    return texts;
}

// No abutment is added here. Each test adds its own, because the view finds it through the crown's
// unit and one test needs the unit without any.
class SRCrownWillemin : public ScrewRetainedCrownFixture
{
protected:
    void SetUp() override
    {
        ScrewRetainedCrownFixture::SetUp();
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, false);
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, true);
        // Comes last, when the material answers already stand, so that a transform depending on
        // the material is made for a crown that is not zirconia.
        crown->updateExportTransforms();
    }
    void TearDown() override
    {
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    // The unit takes the abutment as a child. A test that loops over several has to delete each
    // one before it adds the next, or two would hang in the unit at once.
    WilleminAbutment* addAbutment(bool capped, const std::string& toothClass = "incisor",
                                  double capAngle = 45.0)
    {
        auto* made = new WilleminAbutment(capped, toothClass, capAngle);
        unit->addChild(made);
        return made;
    }
    TempFolder folder{"SRCrownWillemin"};
};

TEST_F(SRCrownWillemin, HeightsTakeTheCounterboreUnlessEitherIsBeyondTenThousand)
{
    struct Row
    {
        double h;
        double cb;
        double expectedCb;
    };
    // If either value lies beyond 10000 in size, the counterbore becomes the height moved by 1
    // toward zero: 20000 gives 19999, 5 gives 4 and -5 gives -4. A counterbore of 0 is a proper
    // value and stays 0.
    const Row rows[] = {{5.0, 2.0, 2.0},
                        {20000.0, 2.0, 19999.0},
                        {5.0, -20000.0, 4.0},
                        {-5.0, 20000.0, -4.0},
                        {5.0, 0.0, 0.0}};
    SRCrownWilleminStlView view("ScrewRetainedCrownWilleminStlView", crown);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.h) + " / " + std::to_string(row.cb));
        // The view reads both heights from the crown on each call, the total height from entry 3
        // of the milling values, so one view serves all rows.
        crown->millingExportValues[3] = row.h;
        crown->thirdCrownMeasure = row.cb;
        double h = 0.0;
        double cb = 0.0;
        view.getWilleminHeights(h, cb);
        EXPECT_DOUBLE_EQ(h, row.h);
        EXPECT_DOUBLE_EQ(cb, row.expectedCb);
    }
}

TEST_F(SRCrownWillemin, WebOutlinesArePentagonsWhoseRepeatedCornersAreDropped)
{
    SRCrownWilleminStlView view("v", crown);
    std::vector<std::vector<Point3>> outlines;
    // Anchor 5 along x, post of length 4 from height 6, radius 1.2, thickness 0.1, factor 0.2.
    view.buildWebOutlines(6.0, 10.0, 0.1, Point3(5.0, 0.0, 3.0), 1.2, 0.2, outlines);
    ASSERT_EQ(outlines.size(), 2u);
    // The web lies half its thickness to each side of the axis plane, at y -0.05 and 0.05. Its
    // outer edge ends at 9.2, which is the top at 10 less 0.2 of the post length 4. The foot
    // starts at the post radius 1.2, and the anchor's own height 3 plays no part.
    const std::vector<Point3> expected = {Point3(0.0, -0.05, 6.0),  Point3(0.0, -0.05, 10.0),
                                          Point3(5.0, -0.05, 10.0), Point3(5.0, -0.05, 9.2),
                                          Point3(1.2, -0.05, 6.0),  Point3(0.0, -0.05, 6.0)};
    // Five corners and the first one again, which closes the outline.
    ASSERT_EQ(outlines[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_LT(outlines[0][i].distance(expected[i]), 1e-12) << i;
        // The second outline has the same corners in the same order and differs only in the sign
        // of y.
        EXPECT_LT(outlines[1][i].distance(Point3(expected[i].x, 0.05, expected[i].z)), 1e-12) << i;
    }
    // A post of length 0: D1 on D0 and D3 on D2 are left out.
    view.buildWebOutlines(6.0, 6.0, 0.1, Point3(5.0, 0.0, 3.0), 1.2, 0.2, outlines);
    ASSERT_EQ(outlines.size(), 2u);
    // With top and foot both at 6 the corners left are the axis, the anchor and the post radius,
    // plus the closing point. Two outlines again, not four, also shows that each call replaces
    // what the vector held.
    EXPECT_EQ(outlines[0].size(), 4u);
    // An anchor on the axis has no direction: no outlines.
    view.buildWebOutlines(6.0, 10.0, 0.1, Point3(0.0, 0.0, 3.0), 1.2, 0.2, outlines);
    // The outlines of the call before must be gone too, so a caller cannot take old ones for new.
    EXPECT_TRUE(outlines.empty());
}

TEST_F(SRCrownWillemin, OcclusalCapByToothClassOverdentureOrTheForcingSetting)
{
    struct Row
    {
        const char* toothClass;
        bool conus;
        const char* forced;
        bool expected;
    };
    // The tooth class is compared with its case, so "Molar" gets no cap. Only the setting "1"
    // forces one; "2" does not, although it is not zero. An overdenture gets the cap even on an
    // incisor.
    const Row rows[] = {{"molar", false, "0", true},   {"bicuspid", false, "0", true},
                        {"Molar", false, "0", false},  {"incisor", false, "0", false},
                        {"incisor", true, "0", true},  {"incisor", false, "1", true},
                        {"incisor", false, "2", false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.toothClass) + (row.conus ? " conus" : "") + " forced " + row.forced);
        ASSERT_EQ(Config::overrideItem("Export", "WilleminForceOcclusalCap", row.forced), 0);
        // The overdenture answer changes between rows under the same case and tooth, so the old
        // one is cleared before the new one is stored.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::ConusOverdenture,
                                       row.conus);
        WilleminAbutment* abutment = addAbutment(false, row.toothClass);
        EXPECT_EQ(SRCrownWilleminStlView("v", crown).needsOcclusalCap(), row.expected);
        // Takes the abutment out again, so that the next row is judged by its own tooth class and
        // the checks after the loop run without any abutment.
        unit->deleteChild(abutment);
    }
    // Without an abutment only the setting counts.
    ASSERT_EQ(Config::overrideItem("Export", "WilleminForceOcclusalCap", "1"), 0);
    EXPECT_TRUE(SRCrownWilleminStlView("v", crown).needsOcclusalCap());
    ASSERT_EQ(Config::overrideItem("Export", "WilleminForceOcclusalCap", "0"), 0);
    EXPECT_FALSE(SRCrownWilleminStlView("v", crown).needsOcclusalCap());
}

TEST_F(SRCrownWillemin, TheFileHoldsCrownAndPartsAndTheCrownReceivesItsValues)
{
    struct Row
    {
        const char* name;
        bool capped;
        const char* toothClass;
    };
    // One count per row, in row order. The comparisons after the loop rely on each row adding one
    // part to the row before.
    std::vector<vtkIdType> triangles;
    for (const Row row : {Row{"plain", false, "incisor"}, Row{"interface cap", true, "incisor"},
                          Row{"cap and occlusal cap", true, "molar"}})
    {
        SCOPED_TRACE(row.name);
        WilleminAbutment* abutment = addAbutment(row.capped, row.toothClass);
        // A value no finished run leaves behind, so the check below shows that the run really
        // wrote the post length.
        crown->postLength = -1.0;
        const std::string path = folder.file(std::string(row.name) + "_willemin.stl");
        settings_support::LogCapture log("morvane.zpr.components.srcrownwilleminstlview");
        SRCrownWilleminStlView view("ScrewRetainedCrownWilleminStlView", crown);
        ASSERT_TRUE(view.run(path));
        // The message is built only when the check fails, that is when the list has an entry, so
        // front() is not reached on an empty list.
        EXPECT_TRUE(willeminMessages(log, "ERROR").empty()) << willeminMessages(log, "ERROR").front();
        EXPECT_FALSE(crown->getAbutmentSolid()->resolution.cutEnabled) << "the cut stays off";

        // The crown's height is the solid's in the export frame, before the parts.
        TriangleMesh solid = *crown->getAbutmentSolid()->getSolidMesh();
        // Works on a copy; the crown's own mesh stays in its own frame.
        solid.transform(crown->getExportTransform());
        BoundingBox box;
        ASSERT_EQ(solid.getBounds(box, nullptr, nullptr, 2), 0);
        // Entry 3 of the milling values is the z extent of the crown solid alone. Measured with
        // the parts in place it could come out larger.
        EXPECT_NEAR(crown->millingExportValues[3], box.getAbsExtent(2), 1e-9);
        EXPECT_DOUBLE_EQ(crown->postLength, view.postLength);
        EXPECT_EQ(crown->postExposureFlag, view.postExposure);
        EXPECT_GT(view.postLength, 0.0);

        // Crown and parts are closed, manifold and outward as a reader welding at 1e-4 sees them.
        const MeshClosure closure = stlClosure(path);
        EXPECT_EQ(closure.boundaryEdges, 0) << closure.summary();
        EXPECT_EQ(closure.nonManifoldEdges, 0) << closure.summary();
        // Signed volume counts an inward facing body as negative, so a part with reversed
        // triangles would pull the sum down instead of raising it.
        EXPECT_GT(closure.signedVolume, checkClosure(solid).signedVolume) << closure.summary();
        vtkSmartPointer<vtkPolyData> back = readStlBack(path);
        EXPECT_GT(back->GetNumberOfPolys(), solid.getNumberOfTriangles()) << "the parts are in the file";
        triangles.push_back(back->GetNumberOfPolys());
        unit->deleteChild(abutment);
    }
    EXPECT_LT(triangles[0], triangles[1]) << "the interface cap adds to the file";
    EXPECT_LT(triangles[1], triangles[2]) << "the occlusal cap adds to the file";
}

TEST_F(SRCrownWillemin, AFailingInterfaceCapLeavesOutEveryLaterPartAndIsLogged)
{
    // Capped and a molar, so that the interface cap, the web and the occlusal cap are all due and
    // the later ones can be seen to be left out.
    WilleminAbutment* abutment = addAbutment(true, "molar");
    // No interface circle can be sampled.
    abutment->setInterfaceDiameter(0.0);
    // Values that differ from those expected after the run, so leftovers cannot pass for results.
    crown->postLength = 7.0;
    crown->postExposureFlag = 7;
    settings_support::LogCapture log("morvane.zpr.components.srcrownwilleminstlview");
    const std::string path = folder.file("f_willemin.stl");
    // A part that cannot be made is no failure of the view: run answers true and still writes the
    // crown.
    ASSERT_TRUE(SRCrownWilleminStlView("v", crown).run(path));
    const std::vector<std::string> errors = willeminMessages(log, "ERROR");
    ASSERT_EQ(errors.size(), 1u);
    // Only the start of the message is compared, as more text may follow it.
    EXPECT_EQ(errors[0].rfind("Willemin interface cap could not be made", 0), 0u) << errors[0];
    // The crown receives values in this case too: a post length of 0 and the exposure flag 1, in
    // place of both 7s.
    EXPECT_DOUBLE_EQ(crown->postLength, 0.0);
    EXPECT_EQ(crown->postExposureFlag, 1);
    // The crown solid alone.
    EXPECT_EQ(readStlBack(path)->GetNumberOfPolys(),
              crown->getAbutmentSolid()->getSolidMesh()->getNumberOfTriangles());
}

TEST_F(SRCrownWillemin, AWebAnchorOnTheScrewAxisMakesNoWeb)
{
    addAbutment(false);
    SRCrownWilleminStlView view("v", crown);
    // Sets by hand the heights the web is built from, since addWeb is called here without run.
    crown->millingExportValues[3] = 8.0;
    crown->thirdCrownMeasure = 3.0;
    TriangleMesh mesh;
    // First a web that succeeds on the same heights, so that the later -1 can only come from the
    // anchor.
    ASSERT_EQ(view.addWeb(mesh), 0);
    const int withWeb = mesh.getNumberOfTriangles();
    EXPECT_GT(withWeb, 0);
    // Without its crown model the solid's reference points all lie at the origin, on the axis.
    SRCAbutmentSolid& solid = *crown->getAbutmentSolid();
    Crown* model = solid.crown;
    solid.crown = nullptr;
    const Point3 anchor = view.getWebAnchorPoint();
    const int result = view.addWeb(mesh);
    // The crown model goes back before anything is checked. Anchor and result are kept in locals
    // until then, so nothing runs longer than needed on a solid without its model.
    solid.crown = model;
    EXPECT_LT(std::hypot(anchor.x, anchor.y), 1e-6);
    EXPECT_EQ(result, -1);
    // A failed web leaves the mesh as it was, still holding the first web's triangles.
    EXPECT_EQ(mesh.getNumberOfTriangles(), withWeb) << "nothing added";
}

TEST_F(SRCrownWillemin, FailuresAnswerFalse)
{
    {
        settings_support::LogCapture log("morvane.zpr.components.srcrownwilleminstlview");
        // Without an abutment the view stops before it writes, so no file may appear. The block
        // ends this capture before the next one starts on the same log name.
        EXPECT_FALSE(SRCrownWilleminStlView("v", crown).run(folder.file("lone_willemin.stl")));
        EXPECT_EQ(
            willeminMessages(log, "ERROR"),
            std::vector<std::string>{
                "Failed to save Willemin STL file! ToothUnit component or abutment component missing."});
        EXPECT_FALSE(fs::exists(folder.file("lone_willemin.stl")));
    }
    addAbutment(false);
    settings_support::LogCapture log("morvane.zpr.components.srcrownwilleminstlview");
    // With the abutment in place the run gets as far as writing, and the missing folder gives the
    // shorter message.
    EXPECT_FALSE(SRCrownWilleminStlView("v", crown).run(folder.file("missing/x_willemin.stl")));
    EXPECT_EQ(willeminMessages(log, "ERROR"), std::vector<std::string>{"Failed to save Willemin STL file!"});
}

TEST_F(SRCrownWillemin, APostOffsetAboveTheCrownHeightCannotBeAdjusted)
{
    addAbutment(false);
    SRCrownWilleminStlView view("v", crown);
    settings_support::LogCapture log("morvane.zpr.components.srcrownwilleminstlview");
    double offset = 12.0;
    // An offset of 12 in a crown 10 high leaves no post to adjust. The offset is passed by
    // reference and must come back unchanged, and the message is an INFO, not an ERROR.
    EXPECT_EQ(view.adjustPostLength(offset, 10.0, 0.75), -1);
    EXPECT_DOUBLE_EQ(offset, 12.0);
    EXPECT_EQ(willeminMessages(log, "INFO"),
              std::vector<std::string>{"Could not adjust the post length for tool path generation!"});
}

TEST_F(SRCrownWillemin, OcclusalCapPlaneRisesToTheMarginHeight)
{
    addAbutment(false, "molar");
    SRCrownWilleminStlView view("v", crown);
    // The run comes first because it stores the crown's height, which getWilleminHeights then
    // reads.
    ASSERT_TRUE(view.run(folder.file("m_willemin.stl")));
    double h = 0.0;
    double cb = 0.0;
    view.getWilleminHeights(h, cb);
    // Puts the margin height a quarter below the top, apart from the crown height, so the outline
    // shows which of the two sets its plane.
    crown->maxHeight = std::fabs(h) - 0.25;
    std::vector<std::vector<Point3>> outlines;
    // The heights can be negative, as the heights test shows, so their sizes are passed.
    view.buildOcclusalCapOutlines(std::fabs(cb), std::fabs(h), 0.01, outlines);
    ASSERT_EQ(outlines.size(), 2u);
    // 40 steps around and the first point once more at the end, which the next check confirms.
    ASSERT_EQ(outlines[0].size(), 41u);
    EXPECT_LT(outlines[0].front().distance(outlines[0].back()), 1e-12) << "closed";
    for (const Point3& p : outlines[0])
        EXPECT_NEAR(p.z, crown->maxHeight, 1e-9);
}

} // namespace
} // namespace KTV::test
