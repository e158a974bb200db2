// The partial cut-back curve IGES views: the transition curve between the two edges, the groove
// edge's trimming, and the views on a real crown whose solid carries the two edge lists (the curves
// read back with OpenCASCADE, the tubes with VTK).
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/pcb/PcbCrownCoreEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"
#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"
#include "export/crown/temp/TempCrownTransCurveIgesView.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/crown/tests/CementedCrownUnits.h"
#include "export/views/tests/StlReadBack.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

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

// Builds straight edges with known spacing, feeds them to the curve views, and compares point
// counts, positions and radii with values worked out by hand. Two tests call the point
// computations directly. The fixture tests put the edges into a crown's solid, run a view on a
// path in a temporary folder, then check the log, the IGES curve and the STL tube beside it. This
// reader leaves its curve null unless the file reads and holds exactly one entity, a B-spline, so
// a test must check for null before using a pole.
struct CutbackIgesCurve
{
    explicit CutbackIgesCurve(const std::string& path)
    {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
            return;
        // IGES models number their entities from 1, and DownCast gives a null handle when the
        // entity is of another type.
        Handle(IGESData_IGESModel) model = reader.IGESModel();
        if (!model.IsNull() && model->NbEntities() == 1)
            curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
    }
    // The index counts from 0, so pole(0) is the first pole; the curve must not be null.
    Point3 pole(int i) const
    {
        const gp_Pnt p = curve->Pole(i);
        return Point3(p.X(), p.Y(), p.Z());
    }
    IGESControl_Reader reader;
    Handle(IGESGeom_BSplineCurve) curve;
};

// Keeps the texts of one level in logged order. Comparing the result with a one-element list
// therefore also proves that nothing else was captured at that level.
std::vector<std::string> cutbackMessages(const settings_support::LogCapture& log, const char* level)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level == level)
            texts.push_back(event.message);
    return texts;
}

// count points evenly along the x axis from x0 to x1 at height y and depth z.
std::vector<Point3> edgeLine(int count, double x0, double x1, double y, double z)
{
    std::vector<Point3> points;
    // Both ends are included, so the spacing is (x1 - x0) / (count - 1): 21 points from 0 to 10
    // lie 0.5 apart. The count must not be 1, which would divide zero by zero.
    for (int i = 0; i < count; ++i)
        points.emplace_back(x0 + (x1 - x0) * i / (count - 1), y, z);
    return points;
}

// Checks how the two edges are paired: how many points come out, which groove end meets the core
// start, and the radius given to each point.
TEST(CutbackTransitionCurve, CountsReversalMidpointsAndRadii)
{
    struct Row
    {
        const char* name;
        int core;
        int groove;
        double grooveStartOffset; // groove edge's start from the core edge's start, along x
        // Selects the expected pairing only; the groove points are built in the same direction in
        // every row.
        bool reversedGroove;
        std::size_t expected;
    };
    // The expected counts follow the shorter list up to 100: 120 and 80 give 80, 150 and 130 give
    // 100, while three groove points give nothing. Start distances of 0.9 and 1.5 fall on either
    // side of the switch to backwards pairing.
    const Row rows[] = {
        {"120 and 80", 120, 80, 0.0, false, 80},       {"both above 100", 150, 130, 0.0, false, 100},
        {"reversed 1.5 off", 40, 40, 1.5, true, 40},   {"in order 0.9 off", 40, 40, 0.9, false, 40},
        {"three groove points", 40, 3, 0.0, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The edges 0.4 apart in y; the groove edge runs backwards when reversed.
        const std::vector<Point3> core = edgeLine(row.core, 0.0, 10.0, 0.0, 0.0);
        // The groove edge runs with the core edge, 0.4 above it; its first point lies
        // grooveStartOffset from the core edge's first point.
        std::vector<Point3> groove = edgeLine(row.groove, 0.0, 10.0, 0.4, 0.0);
        // Solves x from the straight distance between the two starts, with 0.4 squared = 0.16
        // taken by the y gap: 1.5 gives x = sqrt(2.09), about 1.446, and 0.9 gives about 0.806. A
        // non-zero offset below 0.4 would take the root of a negative number.
        if (row.grooveStartOffset > 0.0)
            groove.front().x = std::sqrt(row.grooveStartOffset * row.grooveStartOffset - 0.16);
        std::vector<Point3> points;
        std::vector<double> radii;
        PcbCrownTransCurveIgesView::computeTransitionCurve(core, groove, points, radii);
        ASSERT_EQ(points.size(), row.expected);
        ASSERT_EQ(radii.size(), row.expected);
        // An empty result has no front or back to look at, so the row ends here.
        if (row.expected == 0)
            continue;
        if (row.reversedGroove)
        {
            // Taken backwards: the first transition point pairs the core start with the groove end.
            EXPECT_NEAR(points.front().x, 5.0, 1e-6);
            // The core end at x = 10 pairs with the moved groove start at about 1.446, which puts
            // the last point near 5.72.
            EXPECT_NEAR(points.back().x, 0.5 * (10.0 + groove.front().x), 1e-6);
            continue;
        }
        // Midway between the edges, running with the core edge, radius 0.4 x 0.4 x 0.5.
        EXPECT_LT(points.front().x, 1.0);
        // Both edges end at x = 10, so their midpoint does too; pairing backwards would end near x
        // = 5.
        EXPECT_NEAR(points.back().x, 10.0, 1e-6);
        EXPECT_NEAR(points[points.size() / 2].y, 0.2, 1e-6);
        // With a moved start the first pair is no longer 0.4 apart, so the constant radius holds
        // only for the rows without an offset.
        if (row.grooveStartOffset == 0.0)
        {
            for (const double r : radii)
                EXPECT_NEAR(r, 0.08, 1e-6);
        }
    }
}

// Covers one edge that is trimmed and three that must come back with all their points.
TEST(CutbackGrooveEdgeTrim, TrimsByTheLengthAtBothEndsOrLeavesTheEdge)
{
    // No crown is needed, since the trimming works on the points passed in.
    PcbCrownGrooveEdgeCurveIgesView view("v", nullptr);
    struct Row
    {
        const char* name;
        int count;
        double length;
        double trim;
        std::size_t kept;
        double first;
    };
    // The 12 kept points run from 2.0 to 7.5 in steps of 0.5. In the third row only x = 2.0 and
    // 2.5 would survive on the edge of length 5, so all 11 points stay.
    const Row rows[] = {
        // Points 0.5 apart over 10: 2.25 along the start keeps from x = 2.0 on (within 2.25: 0.5 ..
        // 2.0), 2.25 straight from the end keeps up to x = 7.5.
        {"trimmed 2.25", 21, 10.0, 2.25, 12, 2.0},
        {"shorter than the trim", 5, 2.0, 2.25, 5, 0.0},
        {"fewer than five would remain", 11, 5.0, 2.25, 11, 0.0},
        {"two points", 2, 10.0, 2.25, 2, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Point3> points = edgeLine(row.count, 0.0, row.length, 0.0, 0.0);
        // Trims the list in place, so the checks below read the same vector.
        view.trimEnds(points, row.trim);
        ASSERT_EQ(points.size(), row.kept);
        EXPECT_NEAR(points.front().x, row.first, 1e-9);
    }
}

class CrownCutbackCurveIges : public CementedCrownUnits
{
protected:
    // Adds a crown of either kind to the test's tooth and gives its solid the two edge lists.
    CementedCrownComp* crownWithEdges(bool temporary, const std::vector<Point3>& core,
                                      const std::vector<Point3>& groove)
    {
        CementedCrownComp* crown =
            temporary ? addUnit<TempCrownComp>(kUnitTooth) : addUnit<CementedCrownComp>(kUnitTooth);
        CementedCrownSolid& solid = *crown->getSolid();
        // The lists are assigned after the update, so whatever it leaves in them is replaced by
        // the test's edges.
        solid.update();
        solid.coreEdgePoints = core;
        solid.grooveEdgePoints = groove;
        return crown;
    }
    TempFolder folder{"CrownCutbackCurveIges"};
};

// Runs the same edges through the permanent and the temporary crown's view, which differ here in
// logger and message.
TEST_F(CrownCutbackCurveIges, TransitionViewsWriteAnOpenCubicAndATubeWithVaryingRadius)
{
    struct Row
    {
        const char* name;
        bool temporary;
        const char* logger;
        const char* created;
    };
    const Row rows[] = {
        {"PCB", false, "morvane.zpr.components.PcbCrownTransCurveIgesView",
         "Partial Cutback Curve IGES file created."},
        {"Temp", true, "morvane.zpr.components.TempCrownTransCurveIgesView",
         "Temp Partial Cutback Curve IGES file created."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CementedCrownComp* crown = crownWithEdges(row.temporary, edgeLine(30, -3.0, 3.0, 5.0, 2.0),
                                                  edgeLine(30, -3.0, 3.0, 5.4, 2.0));
        const std::string path = folder.file(std::string(row.name) + "_transcurve.igs");
        // The capture has to exist before the view runs, or its messages would be missed.
        settings_support::LogCapture log(row.logger);
        const bool written =
            row.temporary ? TempCrownTransCurveIgesView("TempCrownTranscuveView", crown).run(path)
                          : PcbCrownTransCurveIgesView("PartialCutbackCrownTransCurveView", crown).run(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(cutbackMessages(log, "INFO"), std::vector<std::string>{row.created});
        CutbackIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Degree(), 3);
        EXPECT_EQ(read.curve->Level(), 0);
        EXPECT_FALSE(read.curve->IsClosed());
        // The edges start at y = 5.0 and 5.4, so the transition starts midway at 5.2. The file
        // holds export coordinates, hence the crown's export transform on the expected point.
        const Point3 start = transformPoint(crown->getExportTransform().m, Point3(-3.0, 5.2, 2.0));
        EXPECT_LT(read.pole(0).distance(start), 1e-6);

        // The open tube has its end caps.
        vtkSmartPointer<vtkPolyData> tube =
            readStlBack(folder.file(std::string(row.name) + "_transcurve_addon.stl"));
        // An empty mesh would also have no open edges, so the tube must first be shown to have
        // polygons.
        EXPECT_GT(tube->GetNumberOfPolys(), 0);
        EXPECT_EQ(openEdges(tube), 0);
    }
}

// Uses points 0.5 apart, so that the trimmed start of the groove edge falls on a known point.
TEST_F(CrownCutbackCurveIges, EdgeViewsWriteOpenCurvesAndTheGrooveEdgeIsTrimmedWithItsTube)
{
    CementedCrownComp* crown =
        crownWithEdges(false, edgeLine(21, 0.0, 10.0, 5.0, 2.0), edgeLine(21, 0.0, 10.0, 5.4, 2.0));
    {
        const std::string path = folder.file("pcb_coreedge.igs");
        settings_support::LogCapture log("morvane.zpr.components.PcbCrownCoreEdgeCurveIgesView");
        ASSERT_TRUE(PcbCrownCoreEdgeCurveIgesView("PartialCutbackCrownCoreEdgeCurveView", crown).run(path));
        EXPECT_EQ(cutbackMessages(log, "INFO"),
                  std::vector<std::string>{"Partial Cutback Curve Core Edge IGES file created."});
        CutbackIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_FALSE(read.curve->IsClosed());
        // The core edge is not trimmed: its curve starts at the very first point, x = 0.
        EXPECT_LT(read.pole(0).distance(transformPoint(crown->getExportTransform().m, Point3(0.0, 5.0, 2.0))),
                  1e-6);
        // Unlike the groove edge view, the core edge view writes no tube next to its curve.
        EXPECT_FALSE(fs::exists(folder.file("pcb_coreedge_addon.stl")));
    }
    {
        const std::string path = folder.file("pcb_grooveedge.igs");
        settings_support::LogCapture log("morvane.zpr.components.PcbCrownGrooveEdgeCurveIgesView");
        ASSERT_TRUE(
            PcbCrownGrooveEdgeCurveIgesView("PartialCutbackCrownGrooveEdgeCurveView", crown).run(path));
        EXPECT_EQ(cutbackMessages(log, "INFO"),
                  std::vector<std::string>{"Partial Cutback Groove Edge Curve IGES file created."});
        CutbackIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_FALSE(read.curve->IsClosed());
        // Trimmed by 0.75 x 3.0 = 2.25: the curve starts at x = 2.0 of the edge.
        EXPECT_LT(read.pole(0).distance(transformPoint(crown->getExportTransform().m, Point3(2.0, 5.4, 2.0))),
                  1e-6);
        vtkSmartPointer<vtkPolyData> tube = readStlBack(folder.file("pcb_grooveedge_addon.stl"));
        EXPECT_GT(tube->GetNumberOfPolys(), 0);
        EXPECT_EQ(openEdges(tube), 0) << "capped ends";
    }
}

// Separates two kinds of failure: edges too short to give a curve, and a good curve whose file
// can't be saved.
TEST_F(CrownCutbackCurveIges, ShortEdgesWriteNothingAndAFailedCurveStillGetsItsTube)
{
    // Only the core edge is short, with 3 points against 30, which is enough to stop the
    // transition curve as well.
    CementedCrownComp* shortEdges =
        crownWithEdges(false, edgeLine(3, 0.0, 1.0, 5.0, 2.0), edgeLine(30, 0.0, 1.0, 5.4, 2.0));
    {
        settings_support::LogCapture log("morvane.zpr.components.PcbCrownTransCurveIgesView");
        EXPECT_FALSE(PcbCrownTransCurveIgesView("v", shortEdges).run(folder.file("s_transcurve.igs")));
        EXPECT_EQ(cutbackMessages(log, "ERROR"), std::vector<std::string>{"Problem Partial Cutback curve!"});
        // A refused curve must leave neither the IGES file nor the tube behind.
        EXPECT_FALSE(fs::exists(folder.file("s_transcurve.igs")));
        EXPECT_FALSE(fs::exists(folder.file("s_transcurve_addon.stl")));
    }
    {
        settings_support::LogCapture log("morvane.zpr.components.PcbCrownCoreEdgeCurveIgesView");
        EXPECT_FALSE(PcbCrownCoreEdgeCurveIgesView("v", shortEdges).run(folder.file("s_coreedge.igs")));
        EXPECT_EQ(cutbackMessages(log, "ERROR"),
                  std::vector<std::string>{"Problem Partial Cutback core edge curve!"});
    }
    CementedCrownComp* crown =
        crownWithEdges(false, edgeLine(21, 0.0, 10.0, 5.0, 2.0), edgeLine(21, 0.0, 10.0, 5.4, 2.0));
    // A directory with the target's name makes saving the IGES file fail while the folder itself
    // stays writable for the tube.
    fs::create_directories(folder.file("f_grooveedge.igs"));
    settings_support::LogCapture log("morvane.zpr.components.PcbCrownGrooveEdgeCurveIgesView");
    EXPECT_FALSE(PcbCrownGrooveEdgeCurveIgesView("v", crown).run(folder.file("f_grooveedge.igs")));
    EXPECT_EQ(cutbackMessages(log, "ERROR"),
              std::vector<std::string>{"Failed to save Partial Cutback Groove Edge Curve IGES file!"});
    // The tube is written even though the run reports failure, so a false result does not mean
    // that no file was left.
    EXPECT_TRUE(fs::exists(folder.file("f_grooveedge_addon.stl")));
}

} // namespace
} // namespace KTV::test
