// The crown fixture model views and the fixture steps of the STL view base, on real cemented crowns
// over a real abutment shape in their tooth unit: files read back with VTK, the gaps applied to the
// inner abutment, and every value the views change found as before afterwards.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentCore.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/asa/AsaCrownFixtureModelView.h"
#include "export/crown/cr/CRCrownFixtureModelView.h"
#include "export/crown/pcb/PcbCrownFixtureModelView.h"
#include "export/crown/temp/TempCrownFixtureModelView.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CementedCrownUnits.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// A view that only lends the base's fixture steps.
class FixtureStepsView : public ExportStlView
{
public:
    // No component is needed, because the steps under test take the crown and the abutment as
    // arguments. The tests never run this view, so its body has nothing to write.
    FixtureStepsView() : ExportStlView("FixtureSteps", nullptr) {}
    bool body(std::ostream&) override { return true; }
};

// One row for each fixture model view, so that a test can put the different view classes through
// the same checks.
struct FixtureModelView
{
    // Used in trace messages and file names, and compared with "ASA" to pick out the view that
    // treats the counterbore differently.
    const char* name;
    // Tells the test to build a TempCrownComp in place of a CementedCrownComp.
    bool temporary;
    // Makes a new view for each call, so no state in the view object carries over from one run to
    // the next. The answer is that of the view's run.
    std::function<bool(CementedCrownComp*, const std::string&)> run;
    // The log channel the view writes to, which a test has to capture. The CR and Temp rows share
    // one.
    const char* logger;
};

// The core mode test picks rows by index (0 CR, 1 PCB, 2 Temp, 3 ASA), so a row inserted in the
// middle would shift its choices. The list is built on the first call and shared from then on.
const std::vector<FixtureModelView>& fixtureModelViews()
{
    static const std::vector<FixtureModelView> views = {
        {"CR", false,
         [](CementedCrownComp* c, const std::string& p)
         { return CRCrownFixtureModelView("CementRetainedCrownFixtureModelView", c).run(p); },
         "morvane.zpr.components.srcrowncoremodelview"},
        {"PCB", false,
         [](CementedCrownComp* c, const std::string& p)
         { return PcbCrownFixtureModelView("PartialCutbackCrownFixtureModelView", c).run(p); },
         "morvane.zpr.components.PcbCrownFixtureModelView"},
        {"Temp", true,
         [](CementedCrownComp* c, const std::string& p)
         { return TempCrownFixtureModelView("TempCrownFixtureModelView", c).run(p); },
         "morvane.zpr.components.srcrowncoremodelview"},
        {"ASA", false,
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownFixtureModelView("AsaCrownFixtureModelView", c).run(p); },
         "morvane.zpr.components.AsaCrownFixtureModelView"},
    };
    return views;
}

// The view's messages above debug level.
std::vector<std::string> viewMessages(const settings_support::LogCapture& log)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level != "DEBUG")
            texts.push_back(event.message);
    return texts;
}

// Measures from the plane z = 0 and ignores the sign, so it works whether the crown points up or
// down. Data without points gives 0.
double highestAbsZ(vtkPolyData* data)
{
    double high = 0.0;
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i)
    {
        double p[3];
        data->GetPoint(i, p);
        high = std::max(high, std::fabs(p[2]));
    }
    return high;
}

// The model settings are global to the process, so they are put back to the same three values
// before and after each test, whatever the test itself sets.
class CrownFixtureModel : public CementedCrownUnits
{
protected:
    void SetUp() override
    {
        CementedCrownUnits::SetUp();
        builtInModelSettings();
    }
    void TearDown() override
    {
        builtInModelSettings();
        CementedCrownUnits::TearDown();
    }
    // These values select the gap mode with both gaps at zero, which is the starting point the
    // tests then change.
    static void builtInModelSettings()
    {
        setModel("AbutmentCoreFixture", "No");
        setModel("CrownFixtureLateralGap", "0.0");
        setModel("CrownFixtureOcclusalGap", "0.0");
    }

    static void setModel(const char* key, const std::string& value)
    {
        // A gtest ASSERT needs a function that returns void, and a failure leaves this helper
        // alone: the calling test runs on with the failure recorded.
        ASSERT_EQ(Config::overrideItem("Model", key, value), 0);
    }

    TempFolder folder{"CrownFixtureModel"};
};

// Calls the parameter step directly, without building a mesh. The lateral gap is added to the four
// shoulders, and the occlusal gap is taken off seven other values.
TEST_F(CrownFixtureModel, FixtureParametersWidenTheShouldersAndLowerTheOcclusalValues)
{
    struct Gaps
    {
        double lateral;
        double occlusal;
    };
    // No gap, each gap alone and both together: the single ones would show a lateral gap leaking
    // into the occlusal values, or the other way round.
    for (const Gaps g : {Gaps{0.0, 0.0}, Gaps{0.1, 0.0}, Gaps{0.0, 0.2}, Gaps{0.1, 0.2}})
    {
        SCOPED_TRACE("lateral " + std::to_string(g.lateral) + ", occlusal " + std::to_string(g.occlusal));
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        // Taken as a copy before the step, so the comparison holds even if the step were to touch
        // the crown's own parameters.
        const AbutmentParameters inner = crown->getSolid()->innerSolid->abutmentParameters;
        AbutmentParameters out;
        ASSERT_EQ(FixtureStepsView().computeFixtureAbutmentParameters(units.list.back()->abutment, crown,
                                                                      g.lateral, g.occlusal, out),
                  0);
        // With a lateral gap of 0.1, an inner shoulder of 0.5 has to come out as 0.6, whatever the
        // occlusal gap is.
        EXPECT_DOUBLE_EQ(out.getShoulderFacial(), inner.getShoulderFacial() + g.lateral);
        EXPECT_DOUBLE_EQ(out.getShoulderLingual(), inner.getShoulderLingual() + g.lateral);
        EXPECT_DOUBLE_EQ(out.getShoulderLeft(), inner.getShoulderLeft() + g.lateral);
        EXPECT_DOUBLE_EQ(out.getShoulderRight(), inner.getShoulderRight() + g.lateral);
        // With an occlusal gap of 0.2, a value of 1.5 has to come out as 1.3. The two radii are
        // lowered in the same way as the heights and bevels.
        EXPECT_DOUBLE_EQ(out.getBevelFacial(), inner.getBevelFacial() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getBevelLingual(), inner.getBevelLingual() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getCingulumRadius(), inner.getCingulumRadius() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getCuspHeightFacial(), inner.getCuspHeightFacial() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getCuspHeightLingual(), inner.getCuspHeightLingual() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getFossaHeight(), inner.getFossaHeight() - g.occlusal);
        EXPECT_DOUBLE_EQ(out.getCuspRadius(), inner.getCuspRadius() - g.occlusal);
        // Everything else is the inner abutment's.
        AbutmentParameters rest = out;
        // Puts the eleven changed values back, so that equals fails if the step altered anything
        // else it compares. A further value that the gaps are meant to change needs a line here
        // too.
        rest.setShoulderFacial(inner.getShoulderFacial());
        rest.setShoulderLingual(inner.getShoulderLingual());
        rest.setShoulderLeft(inner.getShoulderLeft());
        rest.setShoulderRight(inner.getShoulderRight());
        rest.setBevelFacial(inner.getBevelFacial());
        rest.setBevelLingual(inner.getBevelLingual());
        rest.setCingulumRadius(inner.getCingulumRadius());
        rest.setCuspHeightFacial(inner.getCuspHeightFacial());
        rest.setCuspHeightLingual(inner.getCuspHeightLingual());
        rest.setFossaHeight(inner.getFossaHeight());
        rest.setCuspRadius(inner.getCuspRadius());
        EXPECT_TRUE(rest.equals(inner));
    }
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
    AbutmentParameters out;
    // A missing abutment or a missing crown is answered with -1, not with a crash.
    EXPECT_EQ(FixtureStepsView().computeFixtureAbutmentParameters(nullptr, crown, 0.1, 0.1, out), -1);
    EXPECT_EQ(FixtureStepsView().computeFixtureAbutmentParameters(units.list.back()->abutment, nullptr, 0.1,
                                                                  0.1, out),
              -1);
}

// n points of a circle of radius r at height z about the frame's axis, in world coordinates.
std::vector<Point3> ringAbout(const CoordinateFrame& frame, int n, double r, double z)
{
    std::vector<Point3> ring;
    for (int i = 0; i < n; ++i)
    {
        // Dividing by n leaves the ring open: with 24 points the step is 15 degrees and the last
        // point lies at 345, so the first one is not repeated. The closing cases below add that
        // point themselves.
        const double a = 2.0 * M_PI * i / n;
        ring.push_back(frame.toWorldPoint(Point3(r * std::cos(a), r * std::sin(a), z)));
    }
    return ring;
}

// Checks the extent and the open edges of the base, then how a ring is treated whose last point
// repeats the first, and finally input that is refused.
TEST_F(CrownFixtureModel, FixtureBaseLeadsTheRingDownToTheInterfaceDiscAndClosesTheRingOnce)
{
    // The 4.5 is the interface diameter, so points of the disc may lie up to 2.25 from the axis.
    // The ring is wider, at 3.0, and sits 2.0 above the plane.
    InterfaceAbutment abutment(kUnitTooth, 4.5);
    FixtureStepsView view;
    const CoordinateFrame& frame = abutment.getExportFrame();
    const std::vector<Point3> open = ringAbout(frame, 24, 3.0, 2.0);

    TriangleMesh fromOpen;
    ASSERT_EQ(view.buildFixtureBase(fromOpen, open, &abutment), 0);
    ASSERT_GT(fromOpen.getNumberOfTriangles(), 0);
    // Written and read back: the only open edges are those of the ring, where the body joins.
    const std::string path = folder.file("base.stl");
    ASSERT_EQ(vtkPolyToolComp().writeStl(fromOpen, path), 0);
    vtkSmartPointer<vtkPolyData> back = readStlBack(path);
    // A ring of 24 points has 24 edges, and each stays open for the body to join. A larger number
    // would mean a gap in the band or the disc.
    EXPECT_EQ(openEdges(back), 24);
    double bounds[6];
    back->GetBounds(bounds);
    EXPECT_NEAR(bounds[4], 0.0, 1e-5) << "the disc lies in the interface plane";
    EXPECT_NEAR(bounds[5], 2.0, 1e-5);
    for (vtkIdType i = 0; i < back->GetNumberOfPoints(); ++i)
    {
        double p[3];
        back->GetPoint(i, p);
        // Just the points in the interface plane are measured, since those of the ring lie at
        // radius 3.0 and are meant to be outside the circle.
        if (std::fabs(p[2]) < 1e-6)
        {
            EXPECT_LE(std::hypot(p[0], p[1]), 2.25 + 1e-5) << "inside the interface circle";
        }
    }

    struct Closing
    {
        const char* name;
        // How far the added last point is shifted along x from the first one.
        double lastOffset;
        bool sameAsOpen;
    };
    // A shift of 1e-7 counts as the same point, so the base has as many triangles as that of the
    // open ring. At 0.01 it is a 25th point of its own, and the number of triangles changes.
    for (const Closing c : {Closing{"repeated within 1e-6", 1e-7, true}, Closing{"0.01 off", 0.01, false}})
    {
        SCOPED_TRACE(c.name);
        std::vector<Point3> ring = open;
        ring.push_back(Point3(open.front().x + c.lastOffset, open.front().y, open.front().z));
        TriangleMesh mesh;
        ASSERT_EQ(view.buildFixtureBase(mesh, ring, &abutment), 0);
        EXPECT_EQ(mesh.getNumberOfTriangles() == fromOpen.getNumberOfTriangles(), c.sameAsOpen);
    }

    // Too few ring points or no abutment: nothing appended.
    TriangleMesh untouched;
    // Both refused calls get the same mesh, so a triangle appended by either would show in the
    // count that follows.
    EXPECT_EQ(view.buildFixtureBase(untouched, {open[0], open[5]}, &abutment), -1);
    EXPECT_EQ(view.buildFixtureBase(untouched, open, nullptr), -1);
    EXPECT_EQ(untouched.getNumberOfTriangles(), 0);
}

// The base read back as a machine shop reads it: no edge runs twice the same way (one winding),
// the band faces away from the interface axis and the disc faces down, whichever way the ring runs.
TEST_F(CrownFixtureModel, FixtureBaseIsWoundOutwardWhicheverWayTheRingRuns)
{
    InterfaceAbutment abutment(kUnitTooth, 4.5);
    FixtureStepsView view;
    const CoordinateFrame& frame = abutment.getExportFrame();
    for (const bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "ring reversed" : "ring as sampled");
        std::vector<Point3> ring = ringAbout(frame, 24, 3.0, 2.0);
        if (reversed)
            std::reverse(ring.begin(), ring.end());
        TriangleMesh base;
        ASSERT_EQ(view.buildFixtureBase(base, ring, &abutment), 0);
        const std::string path = folder.file(reversed ? "reversed_base.stl" : "sampled_base.stl");
        ASSERT_EQ(vtkPolyToolComp().writeStl(base, path), 0);
        vtkSmartPointer<vtkPolyData> back = readStlBack(path);
        // Holds directed edges. Two neighbours with the same winding run along their shared edge
        // in opposite ways, as (a, b) and (b, a), so a second insert of the same pair means that
        // one of them is flipped.
        std::set<std::pair<vtkIdType, vtkIdType>> edges;
        int repeated = 0, inward = 0, disc = 0;
        vtkIdType n = 0;
        const vtkIdType* ids = nullptr;
        vtkCellArray* polys = back->GetPolys();
        for (polys->InitTraversal(); polys->GetNextCell(n, ids);)
        {
            ASSERT_EQ(n, 3);
            Point3 p[3];
            for (int k = 0; k < 3; ++k)
            {
                double x[3];
                back->GetPoint(ids[k], x);
                // The checks speak of the interface axis and plane, so the corners are taken back
                // from world coordinates into the abutment's frame.
                p[k] = frame.toLocalPoint(Point3(x[0], x[1], x[2]));
                if (!edges.insert({ids[k], ids[(k + 1) % 3]}).second)
                    ++repeated;
            }
            const Vector3 normal = Vector3(p[0], p[1]).cross(Vector3(p[0], p[2]));
            // A triangle belongs to the disc if all three corners lie in the interface plane. A
            // triangle of the band can touch that plane too, but not with all its corners.
            const bool inPlane =
                std::fabs(p[0].z) < 1e-6 && std::fabs(p[1].z) < 1e-6 && std::fabs(p[2].z) < 1e-6;
            disc += inPlane ? 1 : 0;
            // The dot product, across the axis, of the normal with the sum of the corners, which
            // points the same way as their centre. It is positive if the triangle faces away from
            // the axis: a normal of x = 0.5 and corners summing to x = 9, y = 0 give 4.5.
            const double radial =
                normal.x * (p[0].x + p[1].x + p[2].x) + normal.y * (p[0].y + p[1].y + p[2].y);
            // A disc triangle has to face down, a band triangle outward. Zero counts as wrong in
            // both cases, so a triangle without area is caught as well.
            if (inPlane ? normal.z >= 0.0 : radial <= 0.0)
                ++inward;
        }
        EXPECT_EQ(repeated, 0);
        EXPECT_EQ(inward, 0);
        // Makes sure that the test for the disc was used at all; a base without a disc would pass
        // the two checks above.
        EXPECT_GT(disc, 0);
    }
}

// Runs each view in gap mode with zero gaps, checks the file as a solid, then compares the crown's
// values with those noted before the run.
TEST_F(CrownFixtureModel, GapModeWritesTheInnerAbutmentWithItsBaseAndPutsEveryValueBack)
{
    for (const FixtureModelView& v : fixtureModelViews())
    {
        SCOPED_TRACE(v.name);
        CementedCrownComp* crown =
            v.temporary ? addUnit<TempCrownComp>(kUnitTooth) : addUnit<CementedCrownComp>(kUnitTooth);
        CementedCrownSolid& solid = *crown->getSolid();
        // The butt height and the chamfer bevel are set to known values here, so that the checks
        // after the run can tell whether the view put them back.
        solid.buttHeight = 0.3;
        ASSERT_NE(solid.innerSolid->core, nullptr);
        solid.innerSolid->core->chamferBevel = true;
        // The angulated-screw-access view switches the inner counterbore cut off for its body; the
        // others keep it, and these crowns' interface abutment has no counterbore a cut can take.
        const bool asa = std::string(v.name) == "ASA";
        solid.counterboreEnabled = asa;
        // The solid is brought up to date with the new values before the notes below are taken, so
        // they describe the state that the view will find.
        solid.update();
        const bool formerInnerCut = solid.innerSolid->resolution.cutEnabled;
        const AbutmentParameters formerInner = solid.innerSolid->abutmentParameters;
        const AbutmentParameters formerCrown = crown->getAbutmentParameters();
        // The crown must start without occlusal points, or the last check of the pass could not
        // show that the run stored them.
        ASSERT_TRUE(crown->getOcclusalCurvePoints().empty());

        const std::string path = folder.file(std::string(v.name) + "_fixture.stl");
        // Capturing starts after the preparation, so the single expected message is from the run
        // itself.
        settings_support::LogCapture log(v.logger);
        ASSERT_TRUE(v.run(crown, path));
        EXPECT_EQ(viewMessages(log), std::vector<std::string>{"Fixture model file created."});
        vtkSmartPointer<vtkPolyData> back = readStlBack(path);
        EXPECT_GT(back->GetNumberOfPolys(), 0);
        // A closed, manifold, outward solid as a reader welding at 1e-4 sees it.
        const MeshClosure closure = stlClosure(path);
        EXPECT_EQ(closure.boundaryEdges, 0) << closure.summary();
        EXPECT_EQ(closure.nonManifoldEdges, 0) << closure.summary();
        // A closed surface wound inward also has no open edges; the sign of its volume is what
        // gives it away.
        EXPECT_GT(closure.signedVolume, 0.0) << closure.summary();

        EXPECT_DOUBLE_EQ(solid.buttHeight, 0.3);
        EXPECT_TRUE(solid.innerSolid->core->chamferBevel);
        EXPECT_EQ(solid.counterboreEnabled, asa);
        EXPECT_EQ(solid.innerSolid->resolution.cutEnabled, formerInnerCut);
        EXPECT_TRUE(solid.innerSolid->abutmentParameters.equals(formerInner));
        EXPECT_TRUE(crown->getAbutmentParameters().equals(formerCrown));
        EXPECT_FALSE(crown->getOcclusalCurvePoints().empty()) << "the occlusal points are stored";
    }
}

// The abutment's core at resolution level 1 with its base, the margin strip's lower ring or the
// wall's foot where they meet, is one closed solid, as the gap mode's body with its base.
TEST_F(CrownFixtureModel, CoreModeWritesTheAbutmentCoreWithItsBaseAsOneClosedSolid)
{
    setModel("AbutmentCoreFixture", "Yes");
    struct Row
    {
        // The row number depends on the order of the table, not on a name.
        std::size_t view; // in fixtureModelViews()
        bool strip;       // the gingival bevel's margin strip below the wall
    };
    // CR is run with and without the margin strip, the other three views without it.
    for (const Row r : {Row{0, false}, Row{0, true}, Row{1, false}, Row{2, false}, Row{3, false}})
    {
        const FixtureModelView& v = fixtureModelViews()[r.view];
        SCOPED_TRACE(std::string(v.name) + (r.strip ? ", margin strip" : ", wall down to the margin"));
        CementedCrownComp* crown =
            v.temporary ? addUnit<TempCrownComp>(kUnitTooth) : addUnit<CementedCrownComp>(kUnitTooth);
        // Core mode takes its body from the unit's abutment, so the bevel is set on that solid's
        // core and not on the crown's inner abutment.
        AbutmentSolid& solid = *units.list.back()->abutment->getSolid();
        solid.core->abutmentParameters.setGingivalBevel(r.strip);
        solid.core->update();
        // CR appears in two rows, so the strip is part of the file name to keep the files apart.
        const std::string path = folder.file(std::string(v.name) + (r.strip ? "_strip" : "") + "_core.stl");
        settings_support::LogCapture log(v.logger);
        ASSERT_TRUE(v.run(crown, path));
        EXPECT_EQ(viewMessages(log), std::vector<std::string>{"Fixture model file created."});
        // A closed, manifold, outward solid as a reader welding at 1e-4 sees it.
        const MeshClosure closure = stlClosure(path);
        // A mesh without triangles has no open edges either, so the checks below mean something
        // only if there are some.
        EXPECT_GT(closure.triangles, 0);
        EXPECT_EQ(closure.boundaryEdges, 0) << closure.summary();
        EXPECT_EQ(closure.nonManifoldEdges, 0) << closure.summary();
        EXPECT_GT(closure.signedVolume, 0.0) << closure.summary();
        // The base stands on the interface disc below the body.
        double bounds[6];
        readStlBack(path)->GetBounds(bounds);
        EXPECT_NEAR(bounds[4], 0.0, 1e-5);
    }
}

// An interface across the crown's axis leaves the base apart from the body: the open solid is not
// written and the view answers false with an ERROR naming the file, in either mode.
TEST_F(CrownFixtureModel, AnOpenSolidIsNotWrittenInEitherMode)
{
    for (const char* coreMode : {"No", "Yes"})
    {
        SCOPED_TRACE(std::string("core mode ") + coreMode);
        setModel("AbutmentCoreFixture", coreMode);
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        // Gives the abutment a default frame in place of its own. The base follows that frame
        // while the body stays where it was, so the two no longer meet.
        units.list.back()->abutment->setExportFrame(CoordinateFrame());
        const std::string path = folder.file("open_fixture.stl");
        settings_support::LogCapture log("morvane.zpr.components.srcrowncoremodelview");
        EXPECT_FALSE(CRCrownFixtureModelView("v", crown).run(path));
        EXPECT_FALSE(fs::exists(path));
        const std::vector<std::string> messages = viewMessages(log);
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 finds the text at the very start or not at all, so this checks how
        // the message begins and leaves its ending free.
        EXPECT_EQ(messages.front().rfind("Refusing to write open_fixture.stl: not a closed solid", 0), 0u)
            << messages.front();
    }
}

TEST_F(CrownFixtureModel, AnOcclusalGapLowersTheFixtureBody)
{
    std::vector<double> heights;
    for (const char* gap : {"0.0", "0.2"})
    {
        setModel("CrownFixtureOcclusalGap", gap);
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        const std::string path = folder.file(std::string("gap") + gap + "_fixture.stl");
        ASSERT_TRUE(CRCrownFixtureModelView("v", crown).run(path));
        heights.push_back(highestAbsZ(readStlBack(path)));
    }
    // The gap is 0.2 but a drop of more than 0.05 is enough, as the highest point of the body need
    // not come down by the whole gap. A height of 8.0 has to end below 7.95.
    EXPECT_LT(heights[1], heights[0] - 0.05);
}

// Runs core mode once with success and once with failure. What the abutment had before must be
// back in both cases.
TEST_F(CrownFixtureModel, CoreModeRestoresTheResolutionLevelAndTheCutAndKeepsEarlierOcclusalPoints)
{
    for (const bool coreFails : {false, true})
    {
        SCOPED_TRACE(coreFails ? "abutment solid invalid" : "core fixture made");
        setModel("AbutmentCoreFixture", "No");
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
        // This run in gap mode stores the occlusal points that core mode must leave alone
        // afterwards.
        ASSERT_TRUE(CRCrownFixtureModelView("v", crown).run(folder.file("gap_fixture.stl")));
        const std::vector<Point3> stored = crown->getOcclusalCurvePoints();

        setModel("AbutmentCoreFixture", "Yes");
        InterfaceAbutment& abutment = *units.list.back()->abutment;
        // Core mode works at level 1, so starting from 2 shows whether the former level comes
        // back.
        abutment.setResolutionMode(2);
        AbutmentSolid& solid = *abutment.getSolid();
        solid.setCBoreCutEnabled(true);
        // Kept so that the core can be put back: the failing pass takes it out of the solid to
        // make the solid invalid.
        AbutmentCore* core = solid.core;
        if (coreFails)
            solid.core = nullptr;
        const std::string path = folder.file(coreFails ? "failed_fixture.stl" : "core_fixture.stl");
        settings_support::LogCapture log("morvane.zpr.components.srcrowncoremodelview");
        const bool result = CRCrownFixtureModelView("v", crown).run(path);
        // Put back before the first expectation, so the solid has its core again whatever the
        // checks find.
        solid.core = core;
        EXPECT_EQ(result, !coreFails);
        EXPECT_EQ(fs::exists(path), !coreFails);
        ASSERT_FALSE(viewMessages(log).empty());
        // The last message is compared and not the whole list, so messages logged ahead of it do
        // not matter.
        EXPECT_EQ(viewMessages(log).back(),
                  coreFails ? "Problem Abutment Solid Model!" : "Fixture model file created.");
        EXPECT_EQ(abutment.getMode(), 2);
        EXPECT_TRUE(solid.resolution.cutEnabled);
        EXPECT_EQ(crown->getOcclusalCurvePoints().size(), stored.size()) << "core mode stores nothing";
        if (!coreFails)
        {
            EXPECT_GT(readStlBack(path)->GetNumberOfPolys(), 0);
        }
    }
}

// Two ways to fail: a unit without an abutment, and a target folder that does not exist. Each has
// its own message, and neither may throw or leave a file.
TEST_F(CrownFixtureModel, MissingAbutmentAndUnwritableFolderAnswerFalse)
{
    CementedCrownComp* lone = addUnit<CementedCrownComp>(kUnitTooth, false);
    {
        settings_support::LogCapture log("morvane.zpr.components.srcrowncoremodelview");
        EXPECT_FALSE(CRCrownFixtureModelView("v", lone).run(folder.file("lone_fixture.stl")));
        EXPECT_EQ(viewMessages(log), std::vector<std::string>{"Failed to generated fixture model!"});
        EXPECT_FALSE(fs::exists(folder.file("lone_fixture.stl")));
    }
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kUnitTooth);
    CementedCrownSolid& solid = *crown->getSolid();
    solid.buttHeight = 0.25;
    settings_support::LogCapture log("morvane.zpr.components.AsaCrownFixtureModelView");
    // The folder "missing" is never created, so the model is built and it is the writing of the
    // file that fails.
    EXPECT_FALSE(AsaCrownFixtureModelView("v", crown).run(folder.file("missing/x_fixture.stl")));
    EXPECT_EQ(viewMessages(log), std::vector<std::string>{"Failed to output fixture STL file!"});
    // The view has to put the butt height back on the failing path as well.
    EXPECT_DOUBLE_EQ(solid.buttHeight, 0.25);
}

} // namespace
} // namespace KTV::test
