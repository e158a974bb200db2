// The crown counterbore and slot curve IGES views on real crowns: the curves read back with
// OpenCASCADE, the add-on tubes with VTK, and the temporary crown's counterbore switch afterwards.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/asa/AsaInsideCBoreIgesView.h"
#include "export/crown/asa/AsaOutsideCBoreIgesView.h"
#include "export/crown/dovren/DovrenInsideCBoreIgesView.h"
#include "export/crown/dovren/DovrenOutsideCBoreIgesView.h"
#include "export/crown/sr/SRCrownCBoreCurveIgesView.h"
#include "export/crown/temp/TempInsideCBoreIgesView.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/crown/tests/CementedCrownUnits.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Reads an IGES file and exposes its single B-spline curve. The handle stays null if the file
// cannot be read, holds no or several entities, or holds one of another type, so callers must test
// IsNull() before using it.
struct CBoreIgesCurve
{
    explicit CBoreIgesCurve(const std::string& path)
    {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
            return;
        Handle(IGESData_IGESModel) model = reader.IGESModel();
        // Model entities are numbered from 1. The demand for exactly one also catches a view that
        // writes something beside its curve.
        if (!model.IsNull() && model->NbEntities() == 1)
            curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
    }
    Point3 firstPole() const
    {
        // Poles, unlike entities, are numbered from 0 in this class. The curve must not be null
        // here.
        const gp_Pnt p = curve->Pole(0);
        return Point3(p.X(), p.Y(), p.Z());
    }
    IGESControl_Reader reader;
    Handle(IGESGeom_BSplineCurve) curve;
};

// Picks the messages of one level in the order they were logged, so errors and successes can be
// compared as separate lists.
std::vector<std::string> cboreMessages(const settings_support::LogCapture& log, const char* level)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level == level)
            texts.push_back(event.message);
    return texts;
}

// count points of a circle about the y axis (the crown model's screw axis) at height y.
std::vector<Point3> rimCircle(int count, double radius, double y)
{
    std::vector<Point3> points;
    for (int i = 0; i < count; ++i)
    {
        // The angle stops one step before the full turn, so the start is not repeated: 4 points
        // lie at 0, 90, 180 and 270 degrees. The first is always (radius, y, 0), and a count of 0
        // gives an empty list.
        const double a = 2.0 * M_PI * i / count;
        points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return points;
}

using CBoreRun = std::function<bool(CementedCrownComp*, const std::string&)>;

// Turns a view class into a plain callable, so that tables can hold different views in one column.
template <class View> CBoreRun cboreRun()
{
    return [](CementedCrownComp* crown, const std::string& path) { return View("v", crown).run(path); };
}

class CrownCBoreCurveIges : public CementedCrownUnits
{
protected:
    // The crown's own counterbore cut carrying the given rim and boundary, its switch off so that
    // the solid stays valid and keeps the lists.
    CementedCrownComp* crownWithCut(const std::vector<Point3>& rim, const std::vector<Point3>& boundary)
    {
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        CementedCrownSolid& solid = *crown->getSolid();
        solid.counterboreEnabled = false;
        // Rebuilt before the lists are filled, so that this rebuild cannot run over them.
        solid.update();
        // Mind the names: the tests' rim goes into counterborePoints, while the cut's field
        // rimPoints takes what they call the boundary.
        solid.counterboreCut->counterborePoints = rim;
        solid.counterboreCut->rimPoints = boundary;
        return crown;
    }
    TempFolder folder{"CrownCBoreCurveIges"};
};

TEST_F(CrownCBoreCurveIges, OutsideCurvesThinAboveTwentyFiveAndTheDovrenViewPrefersTheCutBoundary)
{
    struct Row
    {
        const char* name;
        CBoreRun run;
        const char* logger;
        const char* created;
        // Number of points on each circle; 0 leaves that list empty.
        int rim;
        int boundary;
        // Which list the curve should start on: the boundary if true, otherwise the rim.
        bool writesBoundary;
        // Expected number of fitted points. Lists of up to 25 keep all and gain a closing one: 25
        // gives 26, 12 gives 13. The longer ones fit taking every fourth point plus the closing
        // one: 26 gives 7 + 1 = 8, 40 gives 10 + 1 = 11. Three boundary points are too few, so
        // that row falls back to its rim of 12.
        int fitted;
        bool addOn;
    };
    const std::vector<Row> rows = {
        {"AsaOutside26", cboreRun<AsaOutsideCBoreIgesView>(),
         "morvane.zpr.components.AsaOutsideCBoreIgesView", "ASA Outside Curve IGES file created.", 26, 0,
         false, 8, true},
        {"AsaOutside25", cboreRun<AsaOutsideCBoreIgesView>(),
         "morvane.zpr.components.AsaOutsideCBoreIgesView", "ASA Outside Curve IGES file created.", 25, 0,
         false, 26, true},
        {"DovrenBoundary", cboreRun<DovrenOutsideCBoreIgesView>(),
         "morvane.zpr.components.DovrenOutsideCBoreIgesView", "Dovren Outside Curve IGES file created.", 12,
         40, true, 11, false},
        {"DovrenThreeBoundaryPoints", cboreRun<DovrenOutsideCBoreIgesView>(),
         "morvane.zpr.components.DovrenOutsideCBoreIgesView", "Dovren Outside Curve IGES file created.", 12,
         3, false, 13, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The two circles differ in radius and height, so their first points lie about 0.58 apart
        // and the first pole shows clearly which list was written.
        const std::vector<Point3> rim = rimCircle(row.rim, 1.5, 4.0);
        const std::vector<Point3> boundary = rimCircle(row.boundary, 1.8, 3.5);
        CementedCrownComp* crown = crownWithCut(rim, boundary);
        const std::string path = folder.file(std::string(row.name) + "_outside.igs");
        settings_support::LogCapture log(row.logger);
        ASSERT_TRUE(row.run(crown, path));
        EXPECT_TRUE(cboreMessages(log, "ERROR").empty());
        EXPECT_EQ(cboreMessages(log, "INFO"), std::vector<std::string>{row.created});
        CBoreIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Level(), 0);
        EXPECT_EQ(read.curve->Degree(), 3);
        EXPECT_TRUE(read.curve->IsClosed());
        EXPECT_GE(read.curve->NbPoles(), row.fitted);
        // The fit may add up to two poles to the points it is given, so a row with 8 fitted points
        // passes with 8 to 10.
        EXPECT_LE(read.curve->NbPoles(), row.fitted + 2);
        std::vector<Point3> source = row.writesBoundary ? boundary : rim;
        // The lists are in the crown's model frame and the file is in its export frame, so the
        // source copy is moved before comparing.
        transformPoints(crown->getExportTransform(), source);
        EXPECT_LT(read.firstPole().distance(source.front()), 1e-6);
        // Checks both ways: the ASA view must leave a tube beside its curve, the Dovren view must
        // not.
        EXPECT_EQ(fs::exists(folder.file(std::string(row.name) + "_outside_addon.stl")), row.addOn);
    }
}

TEST_F(CrownCBoreCurveIges, TheAddOnTubeIsWrittenBesideAlsoWhenTheCurveFileFails)
{
    const std::vector<Point3> rim = rimCircle(16, 1.5, 4.0);
    CementedCrownComp* crown = crownWithCut(rim, {});
    // A folder in the curve file's place: the IGES write fails, its add-on is still made.
    fs::create_directories(folder.file("7-11_outsideslot.igs"));
    settings_support::LogCapture log("morvane.zpr.components.AsaOutsideCBoreIgesView");
    EXPECT_FALSE(AsaOutsideCBoreIgesView("AsaCrownOutsideCBoreIgesView", crown)
                     .run(folder.file("7-11_outsideslot.igs")));
    EXPECT_EQ(cboreMessages(log, "ERROR"),
              std::vector<std::string>{"Failed to save ASA Outside Curve IGES file!"});
    const std::string addOn = folder.file("7-11_outsideslot_addon.stl");
    ASSERT_TRUE(fs::exists(addOn));
    vtkSmartPointer<vtkPolyData> tube = readStlBack(addOn);
    ASSERT_GT(tube->GetNumberOfPolys(), 0);
    // A closed tube of the built-in radius around the placed rim circle.
    const Transformer& frame = crown->getExportTransform();
    // The rim's centre lies on the y axis at height 4. It is moved as a point, while the axis is
    // moved as a direction, without the translation.
    const Point3 centre = transformPoint(frame.m, Point3(0.0, 4.0, 0.0));
    const Vector3 axis = transformVector(frame, Vector3(0.0, 1.0, 0.0)).getNormalized();
    double lowest = 1e9;
    double largest = 0.0;
    for (vtkIdType i = 0; i < tube->GetNumberOfPoints(); ++i)
    {
        double p[3];
        tube->GetPoint(i, p);
        // Splits the offset from the centre into a height h along the axis and a distance rho from
        // it. The distance to the circle of radius 1.5 is then hypot(rho - 1.5, h): rho 1.55 with
        // h 0 gives 0.05, and so does rho 1.5 with h 0.05.
        const Vector3 d(Point3(p[0], p[1], p[2]) - centre);
        const double h = d.dot(axis);
        const double rho = Vector3(d - axis * h).length();
        const double off = std::hypot(rho - 1.5, h);
        lowest = std::min(lowest, off);
        largest = std::max(largest, off);
    }
    // Every tube point must lie between 0.03 and 0.07 from the circle; the lower limit rules out a
    // tube collapsed onto the curve.
    EXPECT_GT(lowest, 0.05 - 0.02);
    EXPECT_LT(largest, 0.05 + 0.02) << "the tube hugs the rim at radius 0.05";
    EXPECT_EQ(openEdges(tube), 0) << "the tube is closed round the rim";

    // An add-on that cannot be written is reported and fails the view.
    fs::create_directories(folder.file("x_outsideslot_addon.stl"));
    // A separate capture, so the error from the first run is not counted again.
    settings_support::LogCapture second("morvane.zpr.components.AsaOutsideCBoreIgesView");
    EXPECT_FALSE(AsaOutsideCBoreIgesView("v", crown).run(folder.file("x_outsideslot.igs")));
    // The curve itself is written; only the add-on fails, and that alone turns the answer to
    // false.
    EXPECT_TRUE(fs::exists(folder.file("x_outsideslot.igs")));
    ASSERT_EQ(cboreMessages(second, "ERROR").size(), 1u);
}

// Each row leaves the inside view without a usable curve, so it must answer false, log one error
// and write neither curve nor add-on.
TEST_F(CrownCBoreCurveIges, InsideCurvesNeedTheChannelOrTheCut)
{
    struct Row
    {
        const char* name;
        bool temporary;
        bool screwAccess;
        // State of the cut before the run, and the state it must have again afterwards.
        bool cutOn;
        CBoreRun run;
        const char* logger;
        // Both temporary rows expect the word Dovren, as the temporary view reports under that
        // name.
        const char* message;
    };
    const std::vector<Row> rows = {
        {"Dovren without cut", false, false, false, cboreRun<DovrenInsideCBoreIgesView>(),
         "morvane.zpr.components.DovrenInsideCBoreIgesView", "Problem Dovren Inside curve!"},
        {"ASA without cut", false, false, false, cboreRun<AsaInsideCBoreIgesView>(),
         "morvane.zpr.components.AsaInsideCBoreIgesView", "Problem ASA Inside curve!"},
        // The temporary crown with screw access has its cut off while the view runs.
        {"Temp with screw access", true, true, true, cboreRun<TempInsideCBoreIgesView>(),
         "morvane.zpr.components.TempInsideCBoreIgesView", "Problem Dovren Inside curve!"},
        // Without screw access the cut is switched on for the run and off again.
        {"Temp without screw access", true, false, false, cboreRun<TempInsideCBoreIgesView>(),
         "morvane.zpr.components.TempInsideCBoreIgesView", "Problem Dovren Inside curve!"},
    };
    int tooth = 20;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ++tooth;
        // Each row has its own tooth, 21 to 24, and its answer is stored before the crown is
        // built.
        DetermineMaterial::storeAnswer(kFixtureCase, tooth, DetermineMaterial::AngulatedScrewAccess,
                                       row.screwAccess);
        CementedCrownComp* crown =
            row.temporary ? addUnit<TempCrownComp>(tooth) : addUnit<CementedCrownComp>(tooth);
        crown->getSolid()->counterboreEnabled = row.cutOn;
        const std::string path = folder.file(std::to_string(tooth) + "_insidecbore.igs");
        settings_support::LogCapture log(row.logger);
        EXPECT_FALSE(row.run(crown, path));
        EXPECT_EQ(cboreMessages(log, "ERROR"), std::vector<std::string>{row.message});
        EXPECT_FALSE(fs::exists(path));
        // The outside view still makes its tube when its curve file fails; here there is no curve
        // to run a tube along.
        EXPECT_FALSE(fs::exists(folder.file(std::to_string(tooth) + "_insidecbore_addon.stl")));
        EXPECT_EQ(crown->getSolid()->counterboreEnabled, row.cutOn) << "the switch as it was";
    }
}

class ScrewRetainedCBoreCurve : public ScrewRetainedCrownFixture
{
protected:
    void TearDown() override
    {
        // Clears the material answers, which would otherwise outlast the fixture's crown.
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    TempFolder folder{"ScrewRetainedCBoreCurve"};
};

// Exports the rim of one crown as zirconia and then as titanium, and checks by the first pole that
// the curve went through the right frame.
TEST_F(ScrewRetainedCBoreCurve, RimOnLevel201ThroughThePoiFrameForTitanium)
{
    for (const bool zirconia : {true, false})
    {
        SCOPED_TRACE(zirconia ? "zirconia" : "titanium");
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, !zirconia);
        // Needed after each change of material, since the view and the comparison below both read
        // the transforms it sets.
        crown->updateExportTransforms();
        const std::string path = folder.file(zirconia ? "z_cbore.igs" : "t_cbore.igs");
        settings_support::LogCapture log("morvane.zpr.components.exportcoremargincurveview");
        ASSERT_TRUE(SRCrownCBoreCurveIgesView("ScrewRetainedCrownCBoreCurveView", crown).run(path));
        // An ERROR is part of a successful run here: no start level can be had, so the default is
        // used, and the curve is then found on level 201.
        EXPECT_EQ(cboreMessages(log, "ERROR"),
                  std::vector<std::string>{
                      "SRCrownCBoreCurveIgesView: Unable to get start level, use default level."});
        EXPECT_EQ(cboreMessages(log, "INFO"),
                  std::vector<std::string>{"Counterbore Curve IGES file created."});
        CBoreIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Level(), 201);
        // Degree 2, where the outside curves of the cemented crowns have 3.
        EXPECT_EQ(read.curve->Degree(), 2);
        SRCAbutmentSolid& solid = *crown->getAbutmentSolid();
        ASSERT_NE(solid.cut, nullptr);
        // A copy, so moving it into the export frame leaves the solid's own rim as it is for the
        // second round.
        std::vector<Point3> rim = solid.cut->rimPoints;
        ASSERT_FALSE(rim.empty());
        // The same choice as for the body: zirconia through the export transform, titanium through
        // the implant transform.
        transformPoints(zirconia ? crown->getExportTransform() : crown->getImplantTransform(), rim);
        EXPECT_LT(read.firstPole().distance(rim.front()), 1e-6);
    }
}

} // namespace
} // namespace KTV::test
