// The IGES curve views on real abutments and healing abutments: the files read back by
// OpenCASCADE, the point file line by line and the counterbore measures left on the component.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "design/models/Margin.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentCurveIgesViewBase.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "export/abutment/ExportCBoreCurveIgesView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportMarginCurveIgesView.h"
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"
#include "export/abutment/ekv/EkvExportMarginCurveIgesView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointListMeasures.h"

#include "TempFolder.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// Runs the curve views on abutments with real models and checks what they leave behind: the file,
// the log messages and the counterbore measures on the component. PlacedTitanium wires the solid,
// places it for export and switches the counterbore cut on before a view runs; the healing test
// does the same steps by hand. IGES files are read back through IgesCurve and point files through
// readPointFile(), so the checks rest on the file and not on the view's own data. The sector,
// thinning and quarter turn helpers are also tested directly with small numbers.
constexpr int kIgesCase = 7171;
constexpr int kIgesTooth = 8;
// Logged as an ERROR by a run that still succeeds, because the view goes on with its default
// level. Tests of successful runs therefore expect this message instead of an empty error list.
const char* const kStartLevelMissing =
    "ExportMarginCurveIgesView: Unable to get start level, use default level.";

// The single curve of an IGES file, as OpenCASCADE reads it.
struct IgesCurve
{
    // The curve stays null if the file cannot be read, if it does not hold exactly one entity or
    // if that entity is not a B-spline curve. One null check in a test covers all these cases.
    // Entities are counted from 1.
    explicit IgesCurve(const std::string& path)
    {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
            return;
        Handle(IGESData_IGESModel) model = reader.IGESModel();
        if (!model.IsNull() && model->NbEntities() == 1)
            curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
    }
    IGESControl_Reader reader;
    Handle(IGESGeom_BSplineCurve) curve;
};

// The interpolating fit of n points (the first repeated) has n to n + 2 poles, whatever the end
// conditions it chose.
void expectFittedThrough(const IGESGeom_BSplineCurve& curve, int n)
{
    EXPECT_GE(curve.NbPoles(), n);
    EXPECT_LE(curve.NbPoles(), n + 2);
}

// The points of a plain point file, each line checked to end in CR LF.
std::vector<Point3> readPointFile(const std::string& path)
{
    // Binary mode keeps the carriage return on every platform. getline() removes only the LF, so
    // the CR is still the last character when it is checked.
    std::ifstream in(path, std::ios::binary);
    std::vector<Point3> points;
    std::string line;
    while (std::getline(in, line))
    {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        std::istringstream fields(line);
        Point3 p;
        EXPECT_TRUE(fields >> p.x >> p.y >> p.z) << line;
        std::string rest;
        // The CR counts as white space for the stream, so after three numbers nothing is left to
        // read and this extraction has to fail. A fourth column would make it succeed.
        EXPECT_FALSE(fields >> rest) << line;
        points.push_back(p);
    }
    return points;
}

// A titanium abutment on the real solid, placed for the export, its counterbore cut on.
struct PlacedTitanium
{
    // The members are built before this body runs, first the abutment and then the real models on
    // its solid. The placement and the cut therefore act on a solid that is already wired.
    // Declaring real ahead of abutment would hand it a solid that does not exist yet.
    explicit PlacedTitanium(int tooth = kIgesTooth)
        : abutment("Abutment", brandel::CaseId(kIgesCase), tooth, false)
    {
        abutment.prepareExportPlacement();
        abutment.getSolid()->setCBoreCutEnabled(true);
    }
    TitaniumAbutmentComp abutment;
    RealSolidModels real{*abutment.getSolid()};
};

// The margin model of the fixture's records with another point count.
struct MarginOf
{
    // The transform is passed on by address, so it has to outlive the margin. Tests use the one
    // inside PlacedTitanium, which they declare first.
    MarginOf(int count, TransformParameters& transform) : margin(count)
    {
        margin.parameters = fixtureMargin();
        margin.setTransformParameters(&transform);
    }
    Margin margin;
};

class AbutmentCurveIgesView : public ::testing::Test
{
protected:
    TempFolder folder{"AbutmentCurveIgesView"};
};

TEST_F(AbutmentCurveIgesView, CounterboreCurveIsAClosedDegreeTwoCurveOnTheDefaultLevel)
{
    PlacedTitanium t;
    ExportCBoreCurveIgesView view("ExportCBoreCurveIgesView", &t.abutment);
    const std::string path = folder.file("7171-8a_cbore.igs");
    LogCapture log("morvane.zpr.components.exportcborecurveigesview");
    ASSERT_TRUE(view.run(path));
    // Exact lists: the default level message is the one error allowed, and success is reported
    // once.
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{kStartLevelMissing});
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Counterbore Curve IGES file created."});

    IgesCurve read(path);
    ASSERT_FALSE(read.curve.IsNull());
    EXPECT_EQ(read.curve->Degree(), 2);
    EXPECT_TRUE(read.curve->IsClosed());
    EXPECT_EQ(read.curve->Level(), 201);

    // The stored height: the counterbore points mapped into export coordinates, nearer end along y.
    std::vector<Point3> mapped;
    // Repeats the mapping outside the view, from the solid's counterbore points and the export
    // matrix for index 0, to get an independent value for the stored height.
    transformPoints(t.abutment.getExportMatrix(0), t.abutment.getSolid()->counterboreCut->counterborePoints,
                    mapped);
    ASSERT_FALSE(mapped.empty());
    double low = mapped.front().y, high = low;
    for (const Point3& p : mapped)
    {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The stored height is the smaller distance of the two ends from zero, not the height of the
    // ring. Ends at -3 and -2.5, for example, would give 2.5.
    EXPECT_DOUBLE_EQ(t.abutment.minCounterboreHeight(), std::min(std::fabs(low), std::fabs(high)));
    EXPECT_GT(t.abutment.minCounterboreHeight(), 0.0);
    // The curve's poles lie where the points do: within the points' height range, give or take.
    for (int i = 0; i <= read.curve->UpperIndex(); ++i)
        EXPECT_NEAR(read.curve->Pole(i).Y(), 0.5 * (low + high), 0.5 * (high - low) + 0.5);
}

// Margins of 4, 25, 26 and 100 points: too few, fitted through all, through every fourth.
TEST_F(AbutmentCurveIgesView, MarginCurveThinsLongMarginsAndRefusesShortOnes)
{
    struct Row
    {
        int marginPoints;
        bool written;
        int curvePoints; // the closed curve's interpolation points, first repeated
    };
    // Up to 25 points the curve goes through all of them, and above that through every fourth. 26
    // points leave indices 0, 4 and so on to 24, which is 7, and the repeated first point makes 8.
    // 100 points leave 25 and make 26, the same as a margin of 25.
    const Row rows[] = {{4, false, 0}, {25, true, 26}, {26, true, 8}, {100, true, 26}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.marginPoints);
        PlacedTitanium t;
        MarginOf margin(row.marginPoints, t.real.models.transform);
        // Replaces the margin wired by the real models, so the row's point count is what the view
        // sees.
        t.abutment.getSolid()->setMargin(&margin.margin);
        ExportMarginCurveIgesView view("ExportMarginCurveIgesView", &t.abutment);
        const std::string path = folder.file("margin" + std::to_string(row.marginPoints) + ".igs");
        LogCapture log("morvane.zpr.components.exportmargincurveigesview");
        EXPECT_EQ(view.run(path), row.written);
        // A refused margin must not leave a file behind, not even an empty one.
        EXPECT_EQ(std::filesystem::exists(path), row.written);
        if (!row.written)
        {
            EXPECT_EQ(log.messagesAt("ERROR"),
                      std::vector<std::string>{"Problem Margin Curve with less sample points!"});
            continue;
        }
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Margin Curve IGES file created."});
        IgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Level(), 200);
        expectFittedThrough(*read.curve, row.curvePoints);
        // Zero is a valid result: the measure stays 0 when no core point lies in the sector.
        EXPECT_GE(t.abutment.maxMarginHeightToCounterbore(), 0.0);
        EXPECT_TRUE(std::isfinite(t.abutment.maxMarginHeightToCounterbore()));
    }
}

// The sector starts from the direction of the counterbore point with the least height, the last
// one if several are equal. Its half angle follows from the width and the ring radius: a width of
// 3 on radius 2 gives atan(1.5 / 2) = 36.9 degrees. The result is the largest absolute height
// among the core points inside.
TEST_F(AbutmentCurveIgesView, MarginHeightAboveCounterboreIsTakenInsideTheSectorOnly)
{
    // Counterbore ring of radius 2 at y = -3; the last point of least |y| is (0, -3, -2).
    const std::vector<Point3> bore = {{2, -3, 0}, {0, -3, 2}, {-2, -3, 0}, {0, -3, -2}};
    struct Row
    {
        std::vector<Point3> core;
        double width;
        double expected;
    };
    // Seen from the axis, the reference direction is -z. (0, -5, -3) lies right on it, (3, -7, -3)
    // is 45 degrees off and (0, -6, 3) is opposite. Width 3 takes the first and gives 5, width 6
    // also takes the second and gives 7. The height counts from zero, not from the ring at -3.
    const Row rows[] = {
        {{{0, -5, -3}, {3, -7, -3}, {0, -6, 3}}, 3.0, 5.0}, // half angle 36.9: only the first
        {{{0, -5, -3}, {3, -7, -3}, {0, -6, 3}}, 6.0, 7.0}, // half angle 56.3: the 45 degree one too
        {{{0, -6, 3}, {-3, -4, 0}}, 3.0, 0.0},              // none inside
        {{}, 3.0, 0.0},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(detail::maxMarginHeightToCounterbore(row.core, bore, 1, row.width), row.expected);
    // Without counterbore points there is no reference direction, and the result is 0 as for an
    // empty core.
    EXPECT_DOUBLE_EQ(detail::maxMarginHeightToCounterbore({{0, -5, -3}}, {}, 1, 3.0), 0.0);
    // Zirconia measures along z.
    const std::vector<Point3> boreZ = {{2, 0, -3}, {0, -2, -3}};
    EXPECT_DOUBLE_EQ(detail::maxMarginHeightToCounterbore({{0, -3, -4}}, boreZ, 2, 3.0), 4.0);
}

TEST_F(AbutmentCurveIgesView, SlotCurveThinningStep)
{
    // The rows sit on both sides of the changes. 204 points still keep a step of 1 and 205 take 2,
    // while 1004 stay at 5 and 1005 go to 6, so a few points beyond a multiple of 200 do not yet
    // raise the step.
    const std::pair<std::size_t, int> rows[] = {{150, 1},  {200, 1},  {204, 1}, {205, 2},
                                                {1000, 5}, {1004, 5}, {1005, 6}};
    for (const auto& [count, step] : rows)
        EXPECT_EQ(detail::slotDecimationStep(count), step) << count;
}

TEST_F(AbutmentCurveIgesView, SlotCurveIsWrittenAndTheSolidUpdatedAgain)
{
    PlacedTitanium t;
    AsaTiSlotCurveIgesView view("AsaTiSlotCurveIgesView", &t.abutment);
    const std::string path = folder.file("7171-8a_asaslot.igs");
    LogCapture log("morvane.zpr.components.AsaTiSlotCurveIgesView");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"ASA Slot Curve IGES file created."});
    EXPECT_EQ(
        log.messagesAt("ERROR"),
        std::vector<std::string>{"AsaTiSlotCurveIgesView: Unable to get start level, use default level."});
    // Writing the slot curve must not leave the solid waiting for an update, or later users of the
    // same component would find it stale.
    EXPECT_FALSE(t.abutment.getSolid()->needsUpdate());
    IgesCurve read(path);
    ASSERT_FALSE(read.curve.IsNull());
    EXPECT_EQ(read.curve->Level(), 201);
    // This view records the counterbore height too, not just the counterbore curve view.
    EXPECT_GT(t.abutment.minCounterboreHeight(), 0.0);
}

// Every view answers false on an unwired solid (or a missing healing model) and writes nothing.
TEST_F(AbutmentCurveIgesView, UnbuiltModelsWriteNothing)
{
    TitaniumAbutmentComp titanium("Abutment", brandel::CaseId(kIgesCase), kIgesTooth, false);
    // A marker value: the failing views share this component, and the check at the end shows that
    // none of them has overwritten the measure.
    titanium.setMinCounterboreHeight(3.5);
    PlainHealingAbutment healing(kIgesCase, kIgesTooth);
    struct Row
    {
        std::unique_ptr<AbutmentCurveIgesViewBase> view;
        const char* logger;
        const char* message;
    };
    // A plain array, since a row owns its view through a unique_ptr and cannot be copied out of an
    // initializer list into a vector. The loop takes rows by reference for the same reason.
    Row rows[] = {
        {std::make_unique<ExportCBoreCurveIgesView>("v", &titanium), "exportcborecurveigesview",
         "Problem Abutment Solid Model!"},
        {std::make_unique<ExportMarginCurveIgesView>("v", &titanium), "exportmargincurveigesview",
         "Problem Margin Curve with less sample points!"},
        {std::make_unique<ExportCoreMarginCurveView>("v", &titanium), "exportcoremargincurveview",
         "Problem Margin Model!"},
        {std::make_unique<AsaTiSlotCurveIgesView>("v", &titanium), "AsaTiSlotCurveIgesView",
         "Problem ASA Abutment Solid Model!"},
        {std::make_unique<EkvExportMarginCurveIgesView>("v", &healing), "ekvexportmargincurveigesview",
         "Problem Margin Curve with less sample points!"},
    };
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.logger);
        const std::string path = folder.file(std::string(row.logger) + ".igs");
        LogCapture log(std::string("morvane.zpr.components.") + row.logger);
        EXPECT_FALSE(row.view->run(path));
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::vector<std::string> errors = log.messagesAt("ERROR");
        // The message only has to be among the errors, because a view may log others, such as the
        // default level message, in the same run.
        EXPECT_NE(std::find(errors.begin(), errors.end(), row.message), errors.end());
    }
    EXPECT_EQ(titanium.minCounterboreHeight(), 3.5);
}

TEST_F(AbutmentCurveIgesView, UnwritableFileIsAFailure)
{
    PlacedTitanium t;
    ExportCBoreCurveIgesView cbore("ExportCBoreCurveIgesView", &t.abutment);
    LogCapture log("morvane.zpr.components.exportcborecurveigesview");
    EXPECT_FALSE(cbore.run(folder.file("missing/folder/cbore.igs")));
    // Looks at the last error, since the default level message may come before it and is no sign
    // of failure.
    EXPECT_EQ(log.messagesAt("ERROR").back(), "Failed to save Counterbore Curve IGES file!");
}

TEST_F(AbutmentCurveIgesView, HealingCurvesAreReadFromTheHealingModel)
{
    PlainHealingAbutment abutment(kIgesCase, kIgesTooth);
    // The placement comes before the real models are built here, and the cut is switched on last,
    // through the healing model the abutment then has.
    abutment.placeOnPoiForExport();
    RealHealingModels real(abutment);
    abutment.getHealingModel()->setCBoreCutEnabled(true);

    EkvExportCBoreCurveIgesView cbore("EkvExportCBoreCurveIgesView", &abutment);
    LogCapture cboreLog("morvane.zpr.components.ekvexportcborecurveigesview");
    const std::string cborePath = folder.file("7171H-8a_cbore.igs");
    ASSERT_TRUE(cbore.run(cborePath));
    EXPECT_EQ(cboreLog.messagesAt("INFO"),
              std::vector<std::string>{"Ekv Counterbore Curve IGES file created."});
    // The measure is stored on the healing abutment itself, as it is on a titanium one.
    EXPECT_GT(abutment.minCounterboreHeight(), 0.0);
    IgesCurve cboreCurve(cborePath);
    ASSERT_FALSE(cboreCurve.curve.IsNull());
    EXPECT_EQ(cboreCurve.curve->Level(), 201);

    EkvExportMarginCurveIgesView margin("EkvExportMarginCurveIgesView", &abutment);
    LogCapture marginLog("morvane.zpr.components.ekvexportmargincurveigesview");
    const std::string marginPath = folder.file("7171H-8a_margin.igs");
    ASSERT_TRUE(margin.run(marginPath));
    EXPECT_EQ(marginLog.messagesAt("INFO"), std::vector<std::string>{"Margin Curve IGES file created."});
    IgesCurve marginCurve(marginPath);
    ASSERT_FALSE(marginCurve.curve.IsNull());
    expectFittedThrough(*marginCurve.curve, 26); // 100 margin points thinned to 25, closed
}

// The product writers' defaults: a point file of 100 lines along the margin placed by the POI.
TEST_F(AbutmentCurveIgesView, CoreMarginPointFileHoldsTheSampleCountOfPlacedPoints)
{
    // A margin with exactly the sample count and one with fewer points. Both have to give a file
    // of 100 lines.
    for (int count : {100, 40})
    {
        SCOPED_TRACE(count);
        PlacedTitanium t;
        MarginOf margin(count, t.real.models.transform);
        t.abutment.getSolid()->setMargin(&margin.margin);
        ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
        // Selects the point file instead of IGES. The success message is the same for both forms,
        // so the log does not tell which one was written.
        view.asIges = false;
        // The case folder is not made by the test; the view has to create it.
        const std::string path = folder.file("case/7171-8a_coremagin.asc");
        LogCapture log("morvane.zpr.components.exportcoremargincurveview");
        ASSERT_TRUE(view.run(path));
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Margin Curve IGES file created."});
        const std::vector<Point3> written = readPointFile(path);
        // Fatal, because the comparison below indexes the written points.
        ASSERT_EQ(written.size(), 100u);

        std::vector<Point3> placed;
        // The expected points use the export matrix for index 1, not the index 0 used for the
        // counterbore height.
        margin.margin.getMarginPoints(placed, XForm(t.abutment.getExportMatrix(1)));
        // With 100 margin points each line belongs to the point of the same index, and 1e-4 leaves
        // room for the digits lost in the text. With 40 the samples have no partner by index, so
        // the distance to the nearest margin point is checked instead.
        if (count == 100)
            for (std::size_t i = 0; i < placed.size(); ++i)
                EXPECT_LT(written[i].distance(placed[i]), 1e-4) << i;
        else
            // Resampled along the closed curve: every sample lies near the margin.
            for (const Point3& p : written)
            {
                double nearest = 1e9;
                for (const Point3& q : placed)
                    nearest = std::min(nearest, p.distance(q));
                EXPECT_LT(nearest, 1.0);
            }
    }
}

// The turn is a quarter turn about x whose sense depends on the jaw: tooth 8 maps (y, z) to (z,
// -y) and tooth 24 maps it to (-z, y).
TEST_F(AbutmentCurveIgesView, CoreMarginQuarterTurnFollowsTheJaw)
{
    const auto turn = [](const Point3& p, int tooth)
    { return transformPoint(detail::jawQuarterTurnTransform(tooth).m, p); };
    // A distance of exactly 0 is asked for, so the matrix must hold clean zeros and ones without
    // rounding remains from a sine or cosine.
    EXPECT_EQ(turn(Point3(1, 2, 3), 8).distance(Point3(1, 3, -2)), 0.0);
    EXPECT_EQ(turn(Point3(1, 2, 3), 24).distance(Point3(1, -3, 2)), 0.0);

    for (int tooth : {8, 24})
    {
        SCOPED_TRACE(tooth);
        std::vector<Point3> plain, turned;
        // A new abutment for each orientation, so nothing from the first run can affect the
        // second. The flag becomes 0 or 1 in the file name, which keeps the two files apart.
        for (bool orientation : {false, true})
        {
            PlacedTitanium t(tooth);
            ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
            view.asIges = false;
            view.iTeroOrientation = orientation;
            const std::string path = folder.file("turn" + std::to_string(orientation) + ".asc");
            ASSERT_TRUE(view.run(path));
            (orientation ? turned : plain) = readPointFile(path);
        }
        ASSERT_EQ(plain.size(), turned.size());
        // Turning the plain points in the test has to give the points the view wrote turned, in
        // the same order.
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_LT(turned[i].distance(turn(plain[i], tooth)), 1e-4);
    }
}

TEST_F(AbutmentCurveIgesView, CoreMarginViewFailures)
{
    {
        PlacedTitanium t;
        // 14 points are too few for this view, which reports the margin model as the problem and
        // not the sample count.
        MarginOf margin(14, t.real.models.transform);
        t.abutment.getSolid()->setMargin(&margin.margin);
        ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
        LogCapture log("morvane.zpr.components.exportcoremargincurveview");
        EXPECT_FALSE(view.run(folder.file("short.igs")));
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Problem Margin Model!"});
    }
    {
        // A point file that cannot be written is a failure, not a created file.
        PlacedTitanium t;
        ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
        view.asIges = false;
        // A directory takes the name of the file, so its parent exists and only opening the file
        // itself can fail.
        std::filesystem::create_directories(folder.file("taken.asc"));
        LogCapture log("morvane.zpr.components.exportcoremargincurveview");
        EXPECT_FALSE(view.run(folder.file("taken.asc")));
        EXPECT_TRUE(log.messagesAt("INFO").empty());
    }
    {
        PlacedTitanium t;
        ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
        LogCapture log("morvane.zpr.components.exportcoremargincurveview");
        // On Linux no directory can be created under /proc, whatever the rights of the user, so
        // the view fails before it gets to write anything.
        EXPECT_FALSE(view.run("/proc/no-such-folder/core.igs"));
        EXPECT_EQ(
            log.messagesAt("ERROR"),
            std::vector<std::string>{
                "ExportXmlTextView::definition - Could not find and create the case Viewer directory!"});
    }
}

TEST_F(AbutmentCurveIgesView, CoreMarginAsIgesIsThinnedOnLevel200)
{
    PlacedTitanium t;
    AbutmentSolid& solid = *t.abutment.getSolid();
    // The core margin points are recorded during an update, so recording is switched on and the
    // solid marked dirty before they are counted. The count is taken by value, since it is needed
    // after the recording is off again.
    solid.setCoreMarginRecording(true);
    solid.dirty = true;
    const int corePoints = static_cast<int>(solid.getCoreMarginPoints().size());
    solid.setCoreMarginRecording(false);
    // A lower bound for the comparison below: with 16 points or more, thinning still leaves at
    // least 4 points for the curve.
    ASSERT_GE(corePoints, 16);
    ExportCoreMarginCurveView view("ExportCoreMarginCurveView", &t.abutment);
    // Takes the recorded core margin instead of the margin model. asIges keeps its default here,
    // which gives an IGES file.
    view.useCoreMargin = true;
    const std::string path = folder.file("coremargin.igs");
    LogCapture log("morvane.zpr.components.exportcoremargincurveview");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(
        log.messagesAt("ERROR"),
        std::vector<std::string>{"ExportCoreMarginCurveView: Unable to get start level, use default level."});
    IgesCurve read(path);
    ASSERT_FALSE(read.curve.IsNull());
    EXPECT_EQ(read.curve->Level(), 200);
    EXPECT_EQ(read.curve->Degree(), 2);
    // Adding 3 before the division rounds up, as the first point always counts. 18 points would
    // leave indices 0, 4, 8, 12 and 16, so (18 + 3) / 4 = 5, and the repeated first point makes 6.
    expectFittedThrough(*read.curve, (corePoints + 3) / 4 + 1); // every fourth, closed
}

} // namespace
} // namespace KTV::test
