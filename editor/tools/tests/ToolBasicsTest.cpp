// Small members of the tool components: identifiers, the margin-height markers, the wireframe mode
// from its setting, the occlusal offset's point-list helpers, loop removal and clearance read.
#include "editor/tools/AbutmentBaseWireframeComponent.h"
#include "editor/tools/AbutmentWireframeComponent.h"
#include "editor/tools/CrownCutbackProfileComponent.h"
#include "editor/tools/DovrenEPSWireframeComponent.h"
#include "editor/tools/MarginHeightComponent.h"
#include "editor/tools/OcclusalOffsetToolComponent.h"

#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/access/ConnectionManager.h"
#include "data/records/TransformParameters.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/models/Margin.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Resetting on both sides keeps a setting overridden in one test from reaching the next one, and
// shields the first test from whatever ran before it.
class ToolBasics : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

// Lets the test set the marker points placeMarkers moves the spheres to.
class OpenMarginHeight : public brandel::MarginHeightComponent
{
public:
    using MarginHeightComponent::MarginHeightComponent;
    void setMarkerPoints(std::vector<KTV::Point3> points) { markerPoints() = std::move(points); }
};

TEST_F(ToolBasics, IdentifiersOfTheToolComponents)
{
    const brandel::CaseId id(8);
    brandel::AbutmentWireframeComponent wireframe("AbutmentWireframe", id, 3, nullptr, nullptr);
    brandel::AbutmentBaseWireframeComponent base("AbutmentBaseWireframe", id, 3, nullptr, nullptr);
    brandel::DovrenEPSWireframeComponent eps("DovrenEPSWireframe", id, 3, nullptr, nullptr);
    brandel::CrownCutbackProfileComponent cutback("CrownCutbackProfile", id, 3, nullptr, nullptr);
    brandel::OcclusalOffsetToolComponent offset("OcclusalOffsetMinTool", id, 3, 0, nullptr, nullptr);
    brandel::MarginHeightComponent height("MarginHeight", id, 3, nullptr, nullptr, false);
    // All six are checked through the common base pointer, so a failure prints the component's
    // name to show which one differs.
    for (const brandel::ZPRComponent* c :
         std::vector<const brandel::ZPRComponent*>{&wireframe, &base, &eps, &cutback, &offset, &height})
        EXPECT_EQ(c->getId(), -1) << c->getName();
    EXPECT_TRUE(cutback.isA(9176));
    EXPECT_FALSE(cutback.isA(9148));
}

TEST_F(ToolBasics, MarginHeightHasFourNamedMarkersPlacedInChildOrder)
{
    // The name joins the component name, the tooth number and the marker index with '#', so the
    // component built below for tooth 12 must name its markers MarginHeight#12#0 to
    // MarginHeight#12#3.
    EXPECT_EQ(brandel::MarginHeightComponent::makeMarkerName("MarginHeight", 12, 3), "MarginHeight#12#3");
    OpenMarginHeight height("MarginHeight", brandel::CaseId(8), 12, nullptr, nullptr, false);
    std::vector<KTV::SphereComp*> spheres;
    // The cast skips children of other types but keeps child order. That order matters, because
    // the checks below expect the sphere at index i to carry suffix i and to receive point i.
    for (brandel::Component* child : height.getChildren())
        if (auto* sphere = dynamic_cast<KTV::SphereComp*>(child))
            spheres.push_back(sphere);
    // This has to stop the test on failure, since the loops below index four entries without a
    // further check.
    ASSERT_EQ(spheres.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(spheres[std::size_t(i)]->getName(), "MarginHeight#12#" + std::to_string(i));
        EXPECT_EQ(spheres[std::size_t(i)]->getCentre(), KTV::Point3(0.0, 0.0, 0.0));
        double b[6];
        spheres[std::size_t(i)]->getOutput()->GetBounds(b);
        // The x extent is the sphere's diameter, about 0.3. The tolerance is wide because a
        // faceted sphere need not reach its nominal width exactly.
        EXPECT_NEAR(b[1] - b[0], 0.3, 0.01);
    }
    // Only exactly four points move the markers.
    height.setMarkerPoints({KTV::Point3(1, 0, 0), KTV::Point3(2, 0, 0), KTV::Point3(3, 0, 0)});
    height.placeMarkers();
    // With three points nothing moves, not even the first marker, which a partial placement would
    // have sent to (1, 0, 0).
    EXPECT_EQ(spheres[0]->getCentre(), KTV::Point3(0.0, 0.0, 0.0));
    height.setMarkerPoints(
        {KTV::Point3(1, 0, 0), KTV::Point3(2, 0, 0), KTV::Point3(3, 0, 0), KTV::Point3(4, 0, 0)});
    height.placeMarkers();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spheres[std::size_t(i)]->getCentre(), KTV::Point3(i + 1.0, 0.0, 0.0));
}

TEST_F(ToolBasics, WireframeModeFromItsSetting)
{
    struct Case
    {
        std::string text;
        int mode;
    };
    // The text is matched exactly. A trailing space or lower case turns DETAILED_WIREFRAME from
    // mode 3 into mode 2, the same mode FITTOP_WIREFRAME gives.
    const Case cases[] = {{"DETAILED_WIREFRAME", 3},  {"SIMPLIFIED_WIREFRAME", 1}, {"OPEN_WIREFRAME", 0},
                          {"DETAILED_WIREFRAME ", 2}, {"FITTOP_WIREFRAME", 2},     {"detailed_wireframe", 2}};
    for (const Case& c : cases)
    {
        // A non-zero result ends the test here, because the mode would otherwise be compared
        // against some other setting's text.
        ASSERT_EQ(KTV::Config::overrideItem("Model", "AbutmentWireframe", c.text), 0);
        brandel::AbutmentWireframeComponent wireframe("AbutmentWireframe", brandel::CaseId(8), 3, nullptr,
                                                      nullptr);
        EXPECT_EQ(wireframe.getMode(), c.mode) << "'" << c.text << "'";
    }
    // The last override left mode 2 in force. The reset drops it, so the mode 1 expected below can
    // come only from the built-in setting.
    KTV::Session::reset();
    brandel::AbutmentWireframeComponent builtIn("AbutmentWireframe", brandel::CaseId(8), 3, nullptr, nullptr);
    EXPECT_EQ(builtIn.getMode(), 1) << "the built-in SIMPLIFIED_WIREFRAME";
}

TEST_F(ToolBasics, OcclusalOffsetPointListHelpers)
{
    brandel::OcclusalOffsetToolComponent tool("OcclusalOffsetNomTool", brandel::CaseId(8), 3, 1, nullptr,
                                              nullptr);
    const std::vector<KTV::Point3> line = {KTV::Point3(0, 0, 0), KTV::Point3(0, 1, 1), KTV::Point3(0, 1, 2),
                                           KTV::Point3(0, 0, 3)};
    // Only y changes and every point is kept: (0, 1, 1) lowered by 0.5 becomes (0, 0.5, 1).
    const auto down = tool.shiftDown(line, 0.5);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[1], KTV::Point3(0, 0.5, 1));

    // Interior points only, along (1, 0, 0) x chord.
    const auto inPlane = tool.offsetInPlane(line, 1.0);
    ASSERT_EQ(inPlane.size(), 2u);
    // Point 1: chord (0, 1, 2) gives (0, -2, 1)/sqrt 5; point 2: chord (0, -1, 2) gives (0, -2, -1)/sqrt 5.
    const double r = 1.0 / std::sqrt(5.0);
    // The chord at a point runs from its previous to its next neighbour, which is why the two end
    // points have no offset. With distance 1.0, point 1 moves from (0, 1, 1) to about (0, 0.106,
    // 1.447), and point 2 from (0, 1, 2) to about (0, 0.106, 1.553).
    EXPECT_NEAR(inPlane[0].y, 1.0 - 2.0 * r, 1e-12);
    EXPECT_NEAR(inPlane[0].z, 1.0 + r, 1e-12);
    EXPECT_NEAR(inPlane[1].y, 1.0 - 2.0 * r, 1e-12);
    EXPECT_NEAR(inPlane[1].z, 2.0 - r, 1e-12);
    // Two points leave no interior point, so the result is empty rather than a copy of the input.
    EXPECT_TRUE(tool.offsetInPlane({KTV::Point3(0, 0, 0), KTV::Point3(0, 0, 1)}, 1.0).empty());

    // Normals pair with points by index and are scaled to unit length first: (0, 0, 2) at distance
    // 0.5 moves point 0 by 0.5, not by 1.0. The list is deliberately shorter than the line, so
    // points 2 and 3 have no partner.
    const auto along = tool.offsetAlongNormals(line, {KTV::Vector3(0, 0, 2), KTV::Vector3(0, -3, 0)}, 0.5);
    ASSERT_EQ(along.size(), 4u);
    EXPECT_EQ(along[0], KTV::Point3(0, 0, 0.5));
    EXPECT_EQ(along[1], KTV::Point3(0, 0.5, 1));
    EXPECT_EQ(along[2], line[2]) << "no normal: unchanged";
}

TEST_F(ToolBasics, OffsetLineIsCutAtItsFirstCrossing)
{
    using P = KTV::Point3;
    // A loop: segment 0-1 is crossed by segment 3-4 at (0, 0, 1).
    const std::vector<P> loop = {P(0, 0, 0), P(0, 0, 2), P(0, 1, 2), P(0, 1, 1), P(0, -1, 1), P(0, -1, 3)};
    const auto cut = brandel::detail::removeOffsetLoop(loop);
    // The crossing point replaces points 1 to 3, the part that forms the loop, so six points
    // become four: point 0, the crossing at (0, 0, 1), then points 4 and 5.
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[0], loop[0]);
    EXPECT_NEAR(cut[1].y, 0.0, 1e-9);
    EXPECT_NEAR(cut[1].z, 1.0, 1e-9);
    EXPECT_EQ(cut[2], loop[4]);
    EXPECT_EQ(cut[3], loop[5]);
    // These segments meet only at the ends they share, so there is no loop and no point is
    // dropped.
    const std::vector<P> plain = {P(0, 0, 0), P(0, 1, 1), P(0, 0, 2), P(0, 1, 3)};
    EXPECT_EQ(brandel::detail::removeOffsetLoop(plain).size(), plain.size());
}

TEST_F(ToolBasics, ClearanceReadFailureIsLogged)
{
    // A new manager without the default pool that other tests of the program add: the read fails.
    // Later tests get a manager made under their own settings again.
    KTV::DesignConnectionManager::forgetInstance();
    // A destructor does this because a failing ASSERT_EQ below returns from the test early and
    // would skip a plain call at the end. Declared before the log capture and the tool, it runs
    // after both are gone.
    struct ForgetAfter
    {
        ~ForgetAfter() { KTV::DesignConnectionManager::forgetInstance(); }
    } forgetAfter;
    KTV::test::geometry_support::LogCapture log("morvane.brandel.tools.occlusaloffsettoolcomponent");
    brandel::OcclusalOffsetToolComponent tool("OcclusalOffsetNomTool", brandel::CaseId(8), 3, 1, nullptr,
                                              nullptr);
    KTV::SelectRecCmd select;
    // The failed read must not escape as an exception: dbselect catches it, and the log entry is
    // what the test can observe.
    tool.dbselect(select);
    const auto errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text after the colon comes from the exception and is left open.
    EXPECT_EQ(errors[0].rfind("OcclusalOffsetToolComp::dbselect, exception caught: ", 0), 0u) << errors[0];
}

} // namespace

namespace
{

// The test's folder as the default design pool, with one tooth data record of tooth 3.
class OcclusalClearance : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // The default pool's name is fixed before any test of the program makes the connection manager;
        // a manager made again later takes the name of its time.
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        KTV::ConnectionManager* manager = KTV::DesignConnectionManager::getInstance();
        // The folder is registered under the default pool's own name, so a read that goes to the
        // default pool finds the file written below.
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        // Pairs with getInstance above; the manager pointer is not used past this point.
        KTV::DesignConnectionManager::releaseInstance();
        // The three clearances differ from each other and from the tool's starting value of 1.0,
        // so reading the wrong parameter, or none, shows up in the result.
        KTV::test::TempFolder::write(
            file("toothdata.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\"><TOOTH number=\"3\">"
            "<RECORD name=\"ozt_tooth_data\"><PARAMETER name=\"Uf_tooth_data_id\">3</PARAMETER>"
            "<PARAMETER name=\"Uf_occ_clearance\">1.5</PARAMETER>"
            "<PARAMETER name=\"Uf_min_occ_clearance\">1.25</PARAMETER>"
            "<PARAMETER name=\"Uf_max_occ_clearance\">2.5</PARAMETER></RECORD></TOOTH>"
            "</QUORVANE_CASE_XML_2_4>\n");
    }
};

// The tool's clearance, read through a subclass.
class ClearanceProbe : public brandel::OcclusalOffsetToolComponent
{
public:
    using OcclusalOffsetToolComponent::OcclusalOffsetToolComponent;
    double clearance() const { return currentClearance(); }
};

TEST_F(OcclusalClearance, EachKindTakesItsClearanceOfTheOwnersTooth)
{
    struct Case
    {
        int kind;
        double clearance;
    };
    // Kind 0 takes the minimum, 1 the plain and 2 the maximum clearance of the record. Kind 7
    // matches none of them and stays at 1.0 even after a successful read.
    const Case cases[] = {{0, 1.25}, {1, 1.5}, {2, 2.5}, {7, 1.0}};
    for (const Case& c : cases)
    {
        // The owner is declared before the tool that points to it, so it outlives the tool in each
        // pass.
        brandel::MarginHeightComponent owner("MarginHeight", brandel::CaseId(8), 3, nullptr, nullptr, false);
        ClearanceProbe tool("OcclusalOffsetTool", brandel::CaseId(8), 3, c.kind, nullptr, &owner);
        EXPECT_EQ(tool.clearance(), 1.0);
        KTV::SelectRecCmd select;
        tool.dbselect(select);
        // Exact comparison works because 1.25, 1.5, 2.5 and 1.0 all have exact binary
        // representations.
        EXPECT_EQ(tool.clearance(), c.clearance) << c.kind;
    }
}

} // namespace

namespace
{

// Fills the two lists the outline is drawn from: the margin polyline, and the guide points, which
// are taken two at a time.
class OutlineMarginHeight : public brandel::MarginHeightComponent
{
public:
    using MarginHeightComponent::MarginHeightComponent;
    void setLists(std::vector<KTV::Point3> polyline, std::vector<KTV::Point3> lines)
    {
        marginPolyline() = std::move(polyline);
        guideLines() = std::move(lines);
    }
};

TEST_F(ToolBasics, MarginHeightOutlineIsTheOpenedPolylineAndTheGuidePairs)
{
    using P = KTV::Point3;
    OutlineMarginHeight height("MarginHeight", brandel::CaseId(8), 5, nullptr, nullptr, false);
    vtkPolyData* before = height.getOutput();
    EXPECT_EQ(before->GetNumberOfPoints(), 0) << "nothing to draw yet";

    // The polyline repeats its first point at the end. The outline stores that point once and
    // closes the line by index, giving 4 + 4 points, and one closed line plus two guide pairs
    // makes three lines.
    height.setLists({P(1, 0, 0), P(0, 0, 1), P(-1, 0, 0), P(0, 0, -1), P(1, 0, 0)},
                    {P(0, 1, 0), P(0, 2, 0), P(3, 0, 0), P(4, 0, 0)});
    // The output is drawn again from the current lists. The raw pointer holds no reference and
    // relies on the component keeping the data set, and the earlier pointer is not read after this
    // request.
    vtkPolyData* output = height.getOutput();
    ASSERT_EQ(output->GetNumberOfPoints(), 8);
    ASSERT_EQ(output->GetNumberOfLines(), 3);
    vtkNew<vtkIdList> ids;
    output->GetLines()->GetCellAtId(0, ids);
    ASSERT_EQ(ids->GetNumberOfIds(), 5);
    // Five ids over four stored points: the last id returns to point 0, which closes the line.
    EXPECT_EQ(ids->GetId(4), 0);
    output->GetLines()->GetCellAtId(2, ids);
    // The second guide pair starts at 6, after the four polyline points and the two points of the
    // first pair.
    EXPECT_EQ(ids->GetId(0), 6);
    EXPECT_EQ(ids->GetId(1), 7);
    double p[3];
    output->GetPoint(6, p);
    EXPECT_EQ(p[0], 3.0);
}

TEST_F(ToolBasics, CrownMarginHeightOutlineIsMappedIntoTheCrownFrame)
{
    using P = KTV::Point3;
    KTV::TransformParameters marginFrame;
    marginFrame.setCenterMd(2.0);
    KTV::Margin margin(100);
    // The margin gets a pointer to the frame and the crown one to the margin, so they are declared
    // in this order to be destroyed in reverse, each after its user.
    margin.setTransformParameters(&marginFrame);
    KTV::SRCrownComp crown("ScrewRetainedCrown", brandel::CaseId(8), 5);
    crown.setMargin(&margin);
    crown.getTransformParameters()->setCenterMd(0.5);
    // The mapping is exercised with the crown as owner and the last argument true; the previous
    // test passes no owner and false, and its points come out unmapped.
    OutlineMarginHeight height("MarginHeight", brandel::CaseId(8), 5, nullptr, &crown, true);
    height.setLists({P(1, 0, 0), P(0, 0, 1), P(1, 0, 0)}, {P(0, 1, 0), P(0, 2, 0)});
    vtkPolyData* output = height.getOutput();
    // Two polyline points remain once the closing repeat is dropped, followed by the two guide
    // points.
    ASSERT_EQ(output->GetNumberOfPoints(), 4);
    // The margin frame moves by 2 in x, the crown's by 0.5: the net shift is 1.5.
    double p[3];
    output->GetPoint(0, p);
    EXPECT_NEAR(p[0], 2.5, 1e-12);
    // Point 2 is the first guide point, (0, 1, 0). It lands at (1.5, 1, 0), so the guide lines are
    // mapped along with the polyline.
    output->GetPoint(2, p);
    EXPECT_NEAR(p[0], 1.5, 1e-12);
    EXPECT_NEAR(p[1], 1.0, 1e-12);
}

} // namespace
