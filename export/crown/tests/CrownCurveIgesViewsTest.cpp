// The crown margin, CEJ margin and occlusal curve IGES views on real crowns: the files read back
// with OpenCASCADE's IGES reader (level, degree, closure, poles against the placed points).
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/asa/AsaCrownMarginCurveIgesView.h"
#include "export/crown/asa/AsaCrownOcclusalCurveView.h"
#include "export/crown/asa/AsaMarginCejCurveIgesView.h"
#include "export/crown/cr/CRCrownFixtureModelView.h"
#include "export/crown/cr/CRCrownMarginCurveIgesView.h"
#include "export/crown/cr/CRCrownOcclusalCurveView.h"
#include "export/crown/dovren/DovrenMarginCejCurveIgesView.h"
#include "export/crown/pcb/PcbCrownMarginCurveIgesView.h"
#include "export/crown/pcb/PcbCrownOcclusalCurveView.h"
#include "export/crown/sr/SRCrownMarginCurveIgesView.h"
#include "export/crown/temp/TempCrownMarginCurveIgesView.h"
#include "export/crown/temp/TempCrownOcclusalCurveView.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include "design/models/tests/AbutmentModelsFixture.h"
#include "export/crown/tests/CementedCrownUnits.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// The single B-spline curve of a crown IGES file.
struct CrownIgesCurve
{
    // Leaves curve null when the file can't be read, holds more or less than one entity, or holds
    // an entity of another type. Tests therefore check IsNull before they use the curve.
    explicit CrownIgesCurve(const std::string& path)
    {
        if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
            return;
        Handle(IGESData_IGESModel) model = reader.IGESModel();
        // Entities in an IGES model are numbered from 1, and DownCast gives a null handle for
        // anything but a B-spline curve.
        if (!model.IsNull() && model->NbEntities() == 1)
            curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
    }
    // Needs a curve that was read successfully. Poles are numbered from 0 here, unlike the
    // entities of the model.
    Point3 firstPole() const
    {
        const gp_Pnt p = curve->Pole(0);
        return Point3(p.X(), p.Y(), p.Z());
    }
    IGESControl_Reader reader;
    Handle(IGESGeom_BSplineCurve) curve;
};

// Keeps the order of the log and returns an empty list when nothing matches. Comparing the whole
// list therefore checks the texts, their number and their order at once.
std::vector<std::string> levelMessages(const settings_support::LogCapture& log, const char* level)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level == level)
            texts.push_back(event.message);
    return texts;
}

using CurveRun = std::function<bool(CementedCrownComp*, const std::string&)>;

// Wraps a view class in a common function type, so that one table can hold rows for different
// views. Each call constructs a fresh view on the given crown.
template <class View> CurveRun curveRun()
{
    return [](CementedCrownComp* crown, const std::string& path) { return View("v", crown).run(path); };
}

// A margin model of the fixture records with count contour points.
struct CountedMargin
{
    explicit CountedMargin(int count) : margin(count)
    {
        margin.parameters = fixtureMargin();
        // The margin is handed the address of the member next to it, so this object should stay
        // where it was built; the fixture holds it through a unique_ptr for that reason. transform
        // is declared first and thus outlives the margin.
        margin.setTransformParameters(&transform);
    }
    TransformParameters transform;
    Margin margin;
};

// The contour of a margin placed as the cemented views place it.
std::vector<Point3> placedContour(Margin& margin, CementedCrownComp& crown)
{
    // The points are taken with an identity transform and then moved twice, first by the solid's
    // part transform and then by the crown's export transform. The order matters, since transforms
    // in general can't be swapped. The result is the reference for the first pole of each written
    // curve.
    std::vector<Point3> points;
    margin.update();
    margin.getMarginPoints(points, XForm());
    Transformer part;
    crown.getSolid()->computePartTransform(part);
    transformPoints(part, points);
    transformPoints(crown.getExportTransform(), points);
    return points;
}

// Expected at ERROR level even when the file is written: without a configured start level the view
// reports this and goes on with its default.
const char* const kCrStartLevel = "CRCrownMarginCurveIgesView: Unable to get start level, use default level.";

// Fixture for the cemented and temporary crowns. It adds a folder for the written files and keeps
// the margin models that tests plug into the crowns' solids.
class CrownCurveIges : public CementedCrownUnits
{
protected:
    TempFolder folder{"CrownCurveIges"};
    // The solids are given plain pointers to these margins, so they are kept here for the whole
    // test. Holding them by unique_ptr keeps their addresses when the vector grows.
    std::vector<std::unique_ptr<CountedMargin>> margins;

    // The reference stays valid when further margins are added, because the vector moves its
    // pointers and not the models.
    Margin& marginOf(int count)
    {
        margins.push_back(std::make_unique<CountedMargin>(count));
        return margins.back()->margin;
    }
};

TEST_F(CrownCurveIges, MarginCurveRefusesFourPointsThinsAboveTwentyFiveAndIsAClosedQuadraticOnLevel200)
{
    struct Row
    {
        int points;
        bool written;
        int fitted; // interpolation points of the closed curve, the first repeated
    };
    // Four points are refused. 6 and 24 points are all used, giving 7 and 25 with the first
    // repeated. 26 points are thinned to every fourth: indices 0, 4 and so on to 24 are 7 points,
    // and the repeated first makes 8.
    for (const Row row : {Row{4, false, 0}, Row{6, true, 7}, Row{24, true, 25}, Row{26, true, 8}})
    {
        SCOPED_TRACE(row.points);
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        // The margin model may drop a sample: take the model that gives the wanted contour.
        Margin* found = nullptr;
        // Tries models from three samples below to three above the wanted number and stops at the
        // first whose contour has exactly that size. For 26 points these are the counts 23 to 29.
        for (int count = row.points - 3; count <= row.points + 3 && !found; ++count)
        {
            Margin& candidate = marginOf(count);
            if (placedContour(candidate, *crown).size() == static_cast<std::size_t>(row.points))
                found = &candidate;
        }
        ASSERT_NE(found, nullptr);
        Margin& margin = *found;
        // Replaces the margin that the solid came with, so the view sees a contour of known size.
        crown->getSolid()->innerMargin = &margin;
        const std::string path = folder.file("m" + std::to_string(row.points) + "_margin.igs");
        settings_support::LogCapture log("morvane.zpr.components.srcrownmargincurveigesview");
        EXPECT_EQ(CRCrownMarginCurveIgesView("CementRetainedCrownMarginCurveView", crown).run(path),
                  row.written);
        EXPECT_EQ(fs::exists(path), row.written);
        if (!row.written)
        {
            // The error list holds this one message and no start level message, so the refusal
            // comes before the level is looked up.
            EXPECT_EQ(levelMessages(log, "ERROR"),
                      std::vector<std::string>{"Problem Margin Curve with less sample points!"});
            continue;
        }
        // A successful run still logs one error, for the missing start level, and the curve then
        // lands on the default level 200 checked below.
        EXPECT_EQ(levelMessages(log, "ERROR"), std::vector<std::string>{kCrStartLevel});
        EXPECT_EQ(levelMessages(log, "INFO"),
                  std::vector<std::string>{"Crown Margin Curve IGES file created."});
        CrownIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Level(), 200);
        EXPECT_EQ(read.curve->Degree(), 2);
        EXPECT_TRUE(read.curve->IsClosed());
        // The fit may add up to two poles to the interpolation points. For 26 contour points that
        // allows 8 to 10 poles, far from the 27 or more that an unthinned contour would need.
        EXPECT_GE(read.curve->NbPoles(), row.fitted);
        EXPECT_LE(read.curve->NbPoles(), row.fitted + 2);
        // The curve starts at the first margin point in the crown's export frame.
        const Point3 expected = placedContour(margin, *crown).front();
        EXPECT_LT(read.firstPole().distance(expected), 1e-6);
    }
}

TEST_F(CrownCurveIges, EveryCementedMarginViewWritesWithItsOwnLoggerAndMessages)
{
    // cej selects which margin the view is expected to draw: the second margin of the solid's
    // crown if set, otherwise the solid's inner margin.
    struct Row
    {
        const char* name;
        bool temporary;
        bool cej;
        CurveRun run;
        const char* logger;
        const char* startLevel;
        const char* created;
    };
    // PCB and both CEJ views report to the same logger, and PCB and DovrenCej even share the
    // success text. The start level message is what identifies the view in each row.
    const std::vector<Row> rows = {
        {"ASA", false, false, curveRun<AsaCrownMarginCurveIgesView>(),
         "morvane.zpr.components.asacrownmargincurveigesview",
         "AsaCrownMarginCurveIgesView: Unable to get start level, use default level.",
         "ASA Crown Margin Curve IGES file created."},
        {"PCB", false, false, curveRun<PcbCrownMarginCurveIgesView>(),
         "morvane.zpr.components.srcrownmargincurveigesview",
         "PcbCrownMarginCurveIgesView: Unable to get start level, use default level.",
         "Crown Margin Curve IGES file created."},
        {"Temp", true, false, curveRun<TempCrownMarginCurveIgesView>(),
         "morvane.zpr.components.tempcrownmargincurveigesview",
         "TempCrownMarginCurveIgesView: Unable to get start level, use default level.",
         "Crown Margin Curve IGES file created."},
        {"DovrenCej", false, true, curveRun<DovrenMarginCejCurveIgesView>(),
         "morvane.zpr.components.srcrownmargincurveigesview",
         "DovrenMarginCejCurveIgesView: Unable to get start level, use default level.",
         "Crown Margin Curve IGES file created."},
        {"AsaCej", false, true, curveRun<AsaMarginCejCurveIgesView>(),
         "morvane.zpr.components.srcrownmargincurveigesview",
         "AsaMarginCejCurveIgesView: Unable to get start level, use default level.",
         "ASA Crown Cej Margin Curve IGES file created."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CementedCrownComp* crown =
            row.temporary ? addUnit<TempCrownComp>(kUnitTooth) : addUnit<CementedCrownComp>(kUnitTooth);
        // Made for every row but plugged in just for the CEJ rows; the others draw the margin that
        // their solid already has.
        Margin& cej = marginOf(40);
        if (row.cej)
        {
            // The solid's crown is dereferenced on the next line, so the test stops here if there
            // is none.
            ASSERT_NE(crown->getSolid()->crown, nullptr);
            crown->getSolid()->crown->secondMargin = &cej;
        }
        const std::string path = folder.file(std::string(row.name) + "_margin.igs");
        settings_support::LogCapture log(row.logger);
        ASSERT_TRUE(row.run(crown, path));
        EXPECT_EQ(levelMessages(log, "ERROR"), std::vector<std::string>{row.startLevel});
        EXPECT_EQ(levelMessages(log, "INFO"), std::vector<std::string>{row.created});
        CrownIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        EXPECT_EQ(read.curve->Level(), 200);
        EXPECT_EQ(read.curve->Degree(), 2);
        // The expected start point comes from the margin that the view should have used, so a CEJ
        // view that drew the inner margin instead would show up as a shifted first pole.
        Margin& source = row.cej ? cej : *crown->getSolid()->innerMargin;
        EXPECT_LT(read.firstPole().distance(placedContour(source, *crown).front()), 1e-6);
        // Takes the fixture's margin out of the crown again, so that the solid is not left
        // pointing at a model it doesn't own.
        if (row.cej)
            crown->getSolid()->crown->secondMargin = nullptr;
    }
}

TEST_F(CrownCurveIges, CejViewWithoutACejMarginAndAnUnwritableFileAnswerFalse)
{
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
    {
        // This capture sits in its own block so that it ends before the second one starts on
        // another logger.
        settings_support::LogCapture log("morvane.zpr.components.srcrownmargincurveigesview");
        // No second margin was plugged in, so the view has no contour to draw. It answers with the
        // same message as for a contour with too few points and creates no file.
        EXPECT_FALSE(AsaMarginCejCurveIgesView("AsaCrownMarginCejIgesView", crown).run(folder.file("a.igs")));
        EXPECT_EQ(levelMessages(log, "ERROR"),
                  std::vector<std::string>{"Problem Margin Curve with less sample points!"});
        EXPECT_FALSE(fs::exists(folder.file("a.igs")));
    }
    settings_support::LogCapture log("morvane.zpr.components.asacrownmargincurveigesview");
    // The folder named missing was not created, so the curve itself is fine and the saving fails.
    EXPECT_FALSE(AsaCrownMarginCurveIgesView("v", crown).run(folder.file("missing/x_margin.igs")));
    // Other errors, such as the start level message, may come before the failed save, so just the
    // last one is compared. The check for an empty list protects back().
    const std::vector<std::string> errors = levelMessages(log, "ERROR");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Failed to save ASA Crown Margin Curve IGES file!");
}

// The points come from the crown's occlusalCurvePoints, not from a margin. The limits differ from
// the margin curve too: four points are enough here but are refused there, and the curve is of
// degree 3 on level 0 instead of degree 2 on level 200.
TEST_F(CrownCurveIges, OcclusalCurveNeedsStoredPointsAndIsACubicOnLevelZero)
{
    struct Row
    {
        const char* name;
        bool temporary;
        CurveRun run;
        const char* logger;
        const char* tooFew;
        const char* created;
    };
    const std::vector<Row> rows = {
        {"CR", false, curveRun<CRCrownOcclusalCurveView>(), "morvane.zpr.components.CRCrownOcclusalCurveView",
         "Problem OCC curve!", "Occlusal Curve IGES file created."},
        {"ASA", false, curveRun<AsaCrownOcclusalCurveView>(),
         "morvane.zpr.components.AsaCrownOcclusalCurveView", "Problem ASA OCC curve!",
         "ASA Occlusal Curve IGES file created."},
        {"PCB", false, curveRun<PcbCrownOcclusalCurveView>(),
         "morvane.zpr.components.PcbCrownOcclusalCurveView", "Problem OCC curve!",
         "Occlusal Curve IGES file created."},
        {"Temp", true, curveRun<TempCrownOcclusalCurveView>(),
         "morvane.zpr.components.TempCrownOcclusalCurveView", "Problem OCC curve!",
         "TempCrown Occlusal Curve IGES file created."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CementedCrownComp* crown =
            row.temporary ? addUnit<TempCrownComp>(kUnitTooth) : addUnit<CementedCrownComp>(kUnitTooth);
        const std::string path = folder.file(std::string(row.name) + "_occlusal.igs");
        {
            // The crown was just added and has no stored points, so the first run must fail and
            // leave no file.
            settings_support::LogCapture log(row.logger);
            EXPECT_FALSE(row.run(crown, path)) << "no fixture model ran before";
            EXPECT_EQ(levelMessages(log, "ERROR"), std::vector<std::string>{row.tooFew});
            EXPECT_FALSE(fs::exists(path));
        }
        // Four points are enough; 30 are thinned to every fourth.
        for (const int count : {3, 4, 30})
        {
            SCOPED_TRACE(count);
            // The same crown serves all three counts, so the points of the previous round have to
            // go first.
            crown->occlusalCurvePoints.clear();
            for (int i = 0; i < count; ++i)
            {
                // Spreads the points evenly on a circle of radius 2 in the plane y = 5, starting
                // at (2, 5, 0). With four points the step is a quarter turn. The first point is
                // not repeated at the end; closing the curve is left to the view.
                const double a = 2.0 * M_PI * i / count;
                crown->occlusalCurvePoints.emplace_back(2.0 * std::cos(a), 5.0, 2.0 * std::sin(a));
            }
            settings_support::LogCapture log(row.logger);
            // Removes the file of the previous count, so that the curve read back below can't be
            // an old one.
            fs::remove(path);
            const bool written = row.run(crown, path);
            EXPECT_EQ(written, count >= 4);
            if (!written)
                continue;
            // Unlike the margin views, these log no start level error on success.
            EXPECT_TRUE(levelMessages(log, "ERROR").empty());
            EXPECT_EQ(levelMessages(log, "INFO"), std::vector<std::string>{row.created});
            CrownIgesCurve read(path);
            ASSERT_FALSE(read.curve.IsNull());
            EXPECT_EQ(read.curve->Level(), 0);
            EXPECT_EQ(read.curve->Degree(), 3);
            EXPECT_TRUE(read.curve->IsClosed());
            // 30 points thinned to every fourth leave indices 0, 4 and so on to 28, which are 8
            // points, plus the repeated first makes 9. Four points are all kept and give 5.
            const int fitted = count > 25 ? 9 : count + 1;
            EXPECT_GE(read.curve->NbPoles(), fitted);
            EXPECT_LE(read.curve->NbPoles(), fitted + 2);
            // Works on a copy, because transformPoints changes the points in place and the crown's
            // stored ones should stay as they are. The two transforms follow the same order as in
            // placedContour.
            std::vector<Point3> placed = crown->occlusalCurvePoints;
            Transformer part;
            crown->getSolid()->computePartTransform(part);
            transformPoints(part, placed);
            transformPoints(crown->getExportTransform(), placed);
            EXPECT_LT(read.firstPole().distance(placed.front()), 1e-6);
        }
    }
}

TEST_F(CrownCurveIges, TheFixtureModelsGapModeFeedsTheOcclusalCurve)
{
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
    // The fixture model view has to run first: as a side effect it stores on the crown the points
    // that the occlusal view reads. Without that the rest of the test has nothing to work on,
    // hence the ASSERT.
    ASSERT_TRUE(CRCrownFixtureModelView("CementRetainedCrownFixtureModelView", crown)
                    .run(folder.file("c_fixture.stl")));
    // Four is the smallest number of points that the occlusal view accepts.
    ASSERT_GE(crown->getOcclusalCurvePoints().size(), 4u);
    EXPECT_TRUE(CRCrownOcclusalCurveView("CementRetainedCrownOcclusalCurveView", crown)
                    .run(folder.file("c_occlusal.igs")));
    CrownIgesCurve read(folder.file("c_occlusal.igs"));
    ASSERT_FALSE(read.curve.IsNull());
    EXPECT_EQ(read.curve->Degree(), 3);
}

// The occlusal curve is the inner abutment's occlusal blend: an inner solid built without the
// blend (the abutment's mesh resolution, as the conversion hands it over) has no points to store, so
// the occlusal view has nothing to write; with the export resolution's blend it writes the curve.
TEST_F(CrownCurveIges, TheOcclusalCurveNeedsTheInnerAbutmentsBlend)
{
    for (const bool blend : {false, true})
    {
        SCOPED_TRACE(blend ? "blend on" : "blend off");
        // Each pass gets a new crown, so points stored in one pass can't reach the other.
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        AbutmentSolid& inner = *crown->getSolid()->innerSolid;
        // Copies the present resolution, changes the one flag and sets it back as a whole, so the
        // other resolution parameters keep their values.
        AbutmentSolidResolutionParameters resolution = inner.resolution;
        resolution.OcclusalBlend = blend;
        inner.setResolution(resolution);
        const std::string stem = blend ? "on" : "off";
        // The fixture model is written in both passes; a missing blend is no failure for this view
        // and shows up just in the empty point list.
        ASSERT_TRUE(CRCrownFixtureModelView("CementRetainedCrownFixtureModelView", crown)
                        .run(folder.file(stem + "_fixture.stl")));
        EXPECT_EQ(crown->getOcclusalCurvePoints().empty(), !blend);
        EXPECT_EQ(inner.resolution.OcclusalBlend, blend) << "the view leaves the resolution";
        settings_support::LogCapture log("morvane.zpr.components.CRCrownOcclusalCurveView");
        const std::string path = folder.file(stem + "_occlusal.igs");
        // Without the blend the occlusal view must refuse, write no file and log its error; with
        // it the view writes the file and logs no error.
        EXPECT_EQ(CRCrownOcclusalCurveView("CementRetainedCrownOcclusalCurveView", crown).run(path), blend);
        EXPECT_EQ(fs::exists(path), blend);
        EXPECT_EQ(levelMessages(log, "ERROR"),
                  blend ? std::vector<std::string>{} : std::vector<std::string>{"Problem OCC curve!"});
    }
}

// Fixture for the screw retained crown, whose margin views choose their frame by the material
// answers that each test stores.
class ScrewRetainedMarginCurve : public ScrewRetainedCrownFixture
{
protected:
    void TearDown() override
    {
        // The answers are stored through static calls and not in the fixture, so they are cleared
        // here to keep them from reaching later tests.
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    TempFolder folder{"ScrewRetainedMarginCurve"};
};

TEST_F(ScrewRetainedMarginCurve, ATitaniumCrownsMarginGoesThroughThePoiFrameAZirconiaOneThroughTheExportFrame)
{
    for (const bool zirconia : {true, false})
    {
        SCOPED_TRACE(zirconia ? "zirconia" : "titanium");
        // Drops the answers of the previous pass; the two stored next are always opposite, so
        // exactly one material applies.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, !zirconia);
        // Runs after the answers are stored, so the transforms are brought up to date with the
        // current material already in place.
        crown->updateExportTransforms();
        const std::string path = folder.file(zirconia ? "z_margin.igs" : "t_margin.igs");
        settings_support::LogCapture log("morvane.zpr.components.srcrownmargincurveigesview");
        ASSERT_TRUE(SRCrownMarginCurveIgesView("ScrewRetainedCrownMarginCurveView", crown).run(path));
        EXPECT_EQ(levelMessages(log, "INFO"), std::vector<std::string>{"Margin Curve IGES file created."});
        CrownIgesCurve read(path);
        ASSERT_FALSE(read.curve.IsNull());
        std::vector<Point3> contour;
        Margin* margin = crown->getAbutmentSolid()->margin;
        ASSERT_NE(margin, nullptr);
        // The contour is taken as the solid holds it, with no update and no part transform, unlike
        // in placedContour. One transform follows.
        margin->getMarginPoints(contour, XForm());
        ASSERT_FALSE(contour.empty());
        // This is the difference under test: the zirconia contour goes through the export
        // transform, the titanium one through the implant transform.
        transformPoints(zirconia ? crown->getExportTransform() : crown->getImplantTransform(), contour);
        EXPECT_LT(read.firstPole().distance(contour.front()), 1e-6);
    }
}

TEST_F(ScrewRetainedMarginCurve, AConfiguredStartLevelIsUsedWithoutMessage)
{
    // The settings file has to be written before the session is reset, so that the view finds the
    // configured level when it asks for it.
    settings.write("public/defaults.txt", "*ZirconiaExport*CurveStartLevel: 5\n");
    Session::reset();
    // The configured key belongs to the zirconia export, so the crown is answered as zirconia.
    DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, true);
    crown->updateExportTransforms();
    const std::string path = folder.file("l5_margin.igs");
    settings_support::LogCapture log("morvane.zpr.components.srcrownmargincurveigesview");
    ASSERT_TRUE(SRCrownMarginCurveIgesView("ScrewRetainedCrownMarginCurveView", crown).run(path));
    // With a level configured the start level message must be absent; the curve is then on level 5
    // instead of the default 200.
    EXPECT_TRUE(levelMessages(log, "ERROR").empty());
    CrownIgesCurve read(path);
    ASSERT_FALSE(read.curve.IsNull());
    EXPECT_EQ(read.curve->Level(), 5);
}

} // namespace
} // namespace KTV::test
