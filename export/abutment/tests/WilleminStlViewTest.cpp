// The Willemin machining parts on real titanium, screw-access and healing abutments: the part
// written with its bodies, the measures left for the text views, and the post rules.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumWilleminStlView.h"
#include "export/abutment/asati/AsaTiWilleminStlView.h"
#include "export/abutment/conus/ConusDICapStlView.h"
#include "export/abutment/conus/ConusWilleminStlView.h"
#include "export/abutment/ekv/EkvWilleminStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/tests/MeshFixtures.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/tests/ScopedSetting.h"

#include "TempFolder.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

constexpr int kCase = 4242;

class WilleminStlView : public ::testing::Test
{
protected:
    // Puts the changed settings back, the last change first.
    void TearDown() override
    {
        Config::overrideItem("Export", "WilleminForceOcclusalCap", "0");
        // Popping from the back fixes the order, which the vector's own destruction does not
        // promise. A key set twice returns to its middle value first and then to the one it had
        // before the test.
        while (!changed.empty())
            changed.pop_back();
    }
    // An "Export" setting changed for one test.
    void set(const std::string& key, const std::string& value)
    {
        changed.push_back(std::make_unique<ScopedSetting>("Export", key, value));
        // Reading the value back shows that the override really reaches Config. A failing ASSERT
        // here only leaves this helper, so the test body would still go on.
        ASSERT_EQ(Config::getString("Export", key), value);
    }
    std::vector<std::unique_ptr<ScopedSetting>> changed;
    TempFolder folder{"WilleminStlView"};
};

// Enclosed volume of a read-back surface (mm^3): the volume of a closed surface, a fingerprint of
// an open one.
double surfaceVolume(vtkPolyData* surface)
{
    // The sign follows the winding of the triangles, so a part written inside out would not match
    // the expected volume either.
    TriangleMesh mesh;
    polyDataToTriangleMesh(surface, mesh);
    return signedVolume(mesh);
}

// A titanium abutment of the tooth on the real solid, its core STL view run first as the writers do.
struct CoredTitanium
{
    // Members are set up in declaration order before the constructor body runs: first the
    // abutment, then the real models on its solid. The placement and the core view below therefore
    // already work on real geometry, and the models are destroyed before the abutment they refer
    // to.
    explicit CoredTitanium(int tooth, const std::string& corePath)
        : abutment("Abutment", brandel::CaseId(kCase), tooth, false)
    {
        abutment.prepareExportPlacement();
        TitaniumCoreStlView core("TitaniumCoreStlView", &abutment);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(core.run(corePath));
    }
    TitaniumAbutmentComp abutment;
    RealSolidModels real{*abutment.getSolid()};
};

TEST_F(WilleminStlView, TitaniumPartHoldsTheSolidWithPostAndWeb)
{
    // Tooth 8 is an incisor and tooth 3 a molar, so the two rounds cover a part without and a part
    // with the occlusal top.
    for (int tooth : {8, 3})
    {
        SCOPED_TRACE(tooth);
        CoredTitanium t(tooth, folder.file("core.stl"));
        TitaniumWilleminStlView view("TitaniumWilleminStlView", &t.abutment);
        const std::string path = folder.file("4242-" + std::to_string(tooth) + "a_willemin.stl");
        // The capture starts after the core view has run, so the lines searched below come from
        // the Willemin run.
        LogCapture log("morvane.zpr.components.titaniumwilleminstlview");
        ASSERT_TRUE(view.run(path));
        EXPECT_FALSE(t.abutment.getSolid()->resolution.cutEnabled) << "the cut is left off";

        AbutmentSolid& solid = *t.abutment.getSolid();
        // A copy is transformed, so the solid keeps its own unplaced mesh. As the run left the cut
        // off, this is the uncut solid.
        TriangleMesh placed = *solid.getSolidMesh();
        placed.transform(t.abutment.getExportMatrix(0));
        // The expected part height is worked out independently of the view: the largest distance
        // from the plane y = 0 over all placed vertices, whichever side they lie on.
        double height = 0.0;
        for (const Point3& v : placed.vertexList())
            height = std::max(height, std::fabs(v.y));
        EXPECT_NEAR(t.abutment.willeminAbutmentHeight, height, 1e-9);

        vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
        EXPECT_GT(surface->GetNumberOfCells(), placed.getNumberOfTriangles()) << "bodies joined the solid";
        EXPECT_GT(t.abutment.willeminPostLength, 0.0);
        EXPECT_GE(t.abutment.willeminPostExposure, -1);
        EXPECT_LE(t.abutment.willeminPostExposure, 1);
        // The molar gets the occlusal top, the incisor not.
        const std::vector<std::string> lines = log.lines();
        // The top leaves no measure on the component, so its debug line serves as evidence;
        // rewording that line in the view breaks this check.
        const bool top =
            std::any_of(lines.begin(), lines.end(),
                        [](const std::string& line)
                        { return line.find("After side(Willemin topMesh)") != std::string::npos; });
        EXPECT_EQ(top, tooth == 3);
    }
}

TEST_F(WilleminStlView, CapOnlyViewsReportNoPost)
{
    {
        CoredTitanium t(8, folder.file("core.stl"));
        // The cut is switched off beforehand because the view has to hand the flag back as it
        // found it, unlike the titanium view, which leaves it off in any case.
        t.abutment.getSolid()->setCBoreCutEnabled(false);
        // 5 lies outside the range -1 to 1 of the exposure, so reading 1 afterwards proves that
        // the view stored it.
        t.abutment.willeminPostExposure = 5;
        AsaTiWilleminStlView view("AsaTiWilleminStlView", &t.abutment);
        ASSERT_TRUE(view.run(folder.file("4242-8a_asawillemin.stl")));
        EXPECT_FALSE(t.abutment.getSolid()->resolution.cutEnabled) << "the cut flag as found";
        EXPECT_EQ(t.abutment.willeminPostExposure, 1);
        EXPECT_EQ(t.abutment.willeminPostLength, 0.0);
    }
    {
        PlainHealingAbutment healing(kCase, 8);
        healing.placeOnPoiForExport();
        // The models are declared after the healing abutment and so are gone before it is
        // destroyed.
        RealHealingModels real(healing);
        EkvWilleminStlView view("EkvWilleminStlView", &healing);
        ASSERT_TRUE(view.run(folder.file("4242H-8a_willemin.stl")));
        EXPECT_FALSE(healing.getHealingModel()->resolution.cutEnabled);
        EXPECT_GT(healing.healingExportValues()[6], 0.0);
        EXPECT_EQ(healing.healingExportValues()[7], 0.0);
        EXPECT_EQ(healing.postExposureFlag(), 1);
        EXPECT_GT(readStlBack(folder.file("4242H-8a_willemin.stl"))->GetNumberOfCells(), 0);
    }
}

TEST_F(WilleminStlView, InvalidSolidAndUnwritableFile)
{
    {
        TitaniumAbutmentComp unwired("Abutment", brandel::CaseId(kCase), 8, false);
        // A recognisable height is planted so that the check below can tell that a refused run
        // leaves the measures alone.
        unwired.willeminAbutmentHeight = 3.0;
        TitaniumWilleminStlView view("TitaniumWilleminStlView", &unwired);
        LogCapture log("morvane.zpr.components.titaniumwilleminstlview");
        EXPECT_FALSE(view.run(folder.file("invalid.stl")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("invalid.stl")));
        EXPECT_EQ(unwired.willeminAbutmentHeight, 3.0);
        // Comparing the whole list also demands that the failure is reported exactly once.
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Problem Abutment Solid Model!"});
    }
    {
        // A part that never reached the disk is a failure; the measures of the run stay.
        CoredTitanium t(8, folder.file("core.stl"));
        TitaniumWilleminStlView view("TitaniumWilleminStlView", &t.abutment);
        LogCapture log("morvane.zpr.components.titaniumwilleminstlview");
        // The view does not create the folders of its path, so writing is the step that fails
        // here, after the geometry has been built.
        EXPECT_FALSE(view.run(folder.file("missing/folder/willemin.stl")));
        EXPECT_GT(t.abutment.willeminAbutmentHeight, 0.0);
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Failed to save Willemin STL file!"});
    }
}

TEST_F(WilleminStlView, UnusableHeightsFallBackToTheCoreTopEstimate)
{
    CoredTitanium t(8, folder.file("core.stl"));
    TitaniumWilleminStlView view("TitaniumWilleminStlView", &t.abutment);
    const double estimate = t.abutment.getCoreTopLevel();
    // In each pair just one value is out of range: the part height in the first, the cut height in
    // the second. One bad value discards both, so the usable 5.0 of the second pair is not kept.
    for (const auto& [part, cut] : {std::pair{20000.0, 1.0}, std::pair{5.0, -10001.0}})
    {
        t.abutment.willeminAbutmentHeight = part;
        t.abutment.cutMaxHeight = cut;
        double h = 0.0, k = 0.0;
        EXPECT_EQ(view.readPartHeights(h, k), 0);
        EXPECT_EQ(h, estimate);
        // The replacement cut height lies 1 closer to zero than the estimate, whatever its sign:
        // an estimate of 4 gives 3, and -4 gives -3.
        EXPECT_EQ(k, estimate >= 0.0 ? estimate - 1.0 : estimate + 1.0);
    }
    // Usable heights come through unchanged, which also shows that the earlier fallbacks left
    // nothing behind in the view.
    t.abutment.willeminAbutmentHeight = 6.0;
    t.abutment.cutMaxHeight = 4.0;
    double h = 0.0, k = 0.0;
    view.readPartHeights(h, k);
    EXPECT_EQ(h, 6.0);
    EXPECT_EQ(k, 4.0);
}

TEST_F(WilleminStlView, PostRulesWithoutACylinderSection)
{
    // An unwired solid has no section: clearance near 1e6, exposure -1, the offset kept.
    TitaniumAbutmentComp unwired("Abutment", brandel::CaseId(kCase), 8, false);
    TitaniumWilleminStlView view("TitaniumWilleminStlView", &unwired);
    // With no section to measure, the clearance is practically unlimited, so the length rule below
    // finds nothing to shorten.
    EXPECT_NEAR(view.computeToolClearanceHeight(0.75), 1e6, 1.0);
    EXPECT_EQ(view.computePostExposure(), -1);
    double offset = 2.0;
    // The post left over is 7 - 2 = 5, far below the clearance of about 1e6, so the offset stays
    // and the call still counts as a success.
    EXPECT_EQ(view.adjustPostLength(offset, 7.0, 0.75), 0);
    EXPECT_EQ(offset, 2.0);
    LogCapture log("morvane.zpr.components.titaniumwilleminstlview");
    // Here 1 - 2 = -1 leaves no post at all. The call reports -1 and must not touch the offset it
    // was given.
    EXPECT_EQ(view.adjustPostLength(offset, 1.0, 0.75), -1) << "a - o below 0";
    EXPECT_EQ(offset, 2.0);
    EXPECT_EQ(log.messagesAt("INFO"),
              std::vector<std::string>{"Could not adjust the post length for tool path generation!"});
}

TEST_F(WilleminStlView, RealSectionLengthensTheOffsetToClearTheTool)
{
    CoredTitanium t(8, folder.file("core.stl"));
    TitaniumWilleminStlView view("TitaniumWilleminStlView", &t.abutment);
    const double clearance = view.computeToolClearanceHeight(0.75);
    // The bound separates a measured section from the value near 1e6 that stands for no section;
    // without it the arithmetic below could pass on meaningless numbers.
    ASSERT_LT(clearance, 100.0);
    EXPECT_TRUE(t.abutment.getSolid()->resolution.cutEnabled) << "the measurement puts the cut back";
    // With the offset of 1 the remaining post is clearance + 2, which is too long. The offset must
    // grow to a - clearance + 0.01 = 3.01, leaving a post 0.01 shorter than the clearance.
    const double a = clearance + 3.0;
    double offset = 1.0;
    // The length goes in negative to show that its magnitude counts and not its sign.
    EXPECT_EQ(view.adjustPostLength(offset, -a, 0.75), 0);
    EXPECT_NEAR(offset, a - clearance + 0.01, 1e-9);
}

TEST_F(WilleminStlView, OcclusalTopByToothCategoryOrForce)
{
    // Molar 3 and premolar 5 get the top, incisor 8 and canine 6 do not. Tooth 8 appears with both
    // settings, so the last row shows that the force alone can bring the top.
    const struct
    {
        int tooth;
        const char* force;
        bool top;
    } rows[] = {{3, "0", true}, {5, "0", true}, {8, "0", false}, {6, "0", false}, {8, "1", true}};
    for (const auto& row : rows)
    {
        // The override outlives the loop, and the last row leaves it at 1; TearDown sets it back
        // to 0.
        ASSERT_EQ(Config::overrideItem("Export", "WilleminForceOcclusalCap", row.force), 0);
        // No real solid is attached, as the decision needs only the tooth and the setting.
        TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kCase), row.tooth, false);
        TitaniumWilleminStlView view("TitaniumWilleminStlView", &abutment);
        EXPECT_EQ(view.needsOcclusalCap(), row.top) << row.tooth << " force " << row.force;
    }
}

// The conus part adds web and top (the conus inset) after the cap; the DI cap view the cap only.
TEST_F(WilleminStlView, ConusPartsBuildTheirBodies)
{
    ConusAbutmentComp conus("ConusAbutment", brandel::CaseId(kCase), 8);
    conus.prepareExportPlacement();
    // The real models must be in place before the core view runs, since that view builds from the
    // solid.
    RealSolidModels real(*conus.getSolid());
    TitaniumCoreStlView core("TitaniumCoreStlView", &conus);
    ASSERT_TRUE(core.run(folder.file("conus_core.stl")));

    ConusWilleminStlView old("ConusWilleminStlView", &conus);
    LogCapture log("morvane.zpr.components.conuswilleminstlview");
    ASSERT_TRUE(old.run(folder.file("4242-8a_willemin_old.stl")));
    const std::vector<std::string> lines = log.lines();
    // The two bodies are recognised by their debug lines, whose wording the view must therefore
    // keep.
    for (const char* body : {"After ends(webMesh)", "After ends(Willemin topMesh)"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line)
                                { return line.find(body) != std::string::npos; }))
            << body;
    // The height is remembered because the cap view works on the same component and stores its own
    // measures over these.
    const double height = conus.willeminAbutmentHeight;
    EXPECT_GT(height, 0.0);

    ConusDICapStlView cap("ConusDICapStlView", &conus);
    LogCapture capLog("morvane.zpr.components.conusdicapstlview");
    ASSERT_TRUE(cap.run(folder.file("4242-8a_willemin.stl")));
    EXPECT_EQ(conus.willeminAbutmentHeight, height) << "both store the same part height";
    EXPECT_EQ(conus.willeminPostExposure, 1);
    EXPECT_EQ(conus.willeminPostLength, 0.0);
    const std::vector<std::string> capLines = capLog.messagesAt("DEBUG");
    // A match at position 0 means that the line begins with this text; the node count behind it is
    // left open.
    EXPECT_TRUE(std::any_of(capLines.begin(), capLines.end(),
                            [](const std::string& line)
                            { return line.rfind("DICap parts #nodes = ", 0) == 0; }));
    // Both files come from the same solid, so the surplus of cells in the first stems from the web
    // and top that the cap view leaves out.
    EXPECT_GT(readStlBack(folder.file("4242-8a_willemin_old.stl"))->GetNumberOfCells(),
              readStlBack(folder.file("4242-8a_willemin.stl"))->GetNumberOfCells());
}

// The exposure measure reads the component's own offset: a setting too wide for any section
// changes nothing while the component keeps 0.4.
TEST_F(WilleminStlView, PostExposureUsesTheComponentsOwnDiameterOffset)
{
    CoredTitanium t(8, folder.file("core.stl"));
    TitaniumWilleminStlView view("TitaniumWilleminStlView", &t.abutment);
    // The reference is taken before the setting changes, with the component's own offset in force.
    const int exposure = view.computePostExposure();
    // With -1 here the final comparison would prove nothing, because a radius without a section
    // gives -1 too.
    ASSERT_NE(exposure, -1) << "the real solid has a section at the post radius";
    set("WilleminDiameterOffset", "100");
    // For a bore of 2 this radius is 51, against 1.2 with the component's 0.4. A view that read
    // the setting would find no section and report -1 instead of the reference.
    const double wide = (t.abutment.getInterfaceParameters().thruBoreDia + 100.0) / 2.0;
    ASSERT_TRUE(t.abutment.getSolid()->getCylinderSection(wide).empty());
    EXPECT_DOUBLE_EQ(t.abutment.ownWilleminDiameterOffset(), 0.4);
    EXPECT_EQ(view.computePostExposure(), exposure);
}

// While it writes, the screw-access view cuts with the ASA counterbore widened to the slot radius
// plus half "ASACBoreDiaOffset" and deepened by "ASACBoreHeightOffset"; afterwards the record, the
// cut flag and the solid are as before.
TEST_F(WilleminStlView, ScrewAccessPartIsCutWithTheEnlargedCounterboreWhichIsPutBack)
{
    CoredTitanium t(8, folder.file("core.stl"));
    AbutmentSolid& solid = *t.abutment.getSolid();
    ASA& asa = *t.abutment.getAsa();
    // The screw access and the solid are wired by hand to the one counterbore record of the
    // fixture, so a change the view makes to it reaches the cut. These are plain pointers into t,
    // which has to outlive their use.
    asa.counterBore = &t.real.bore;
    solid.channel = &asa;
    // A capped interface would add a body to the file, and its volume could no longer be compared
    // with that of the solid.
    ASSERT_FALSE(t.abutment.interfaceCapped()) << "the part is the solid alone";
    const double radius = t.real.bore.radius, height = t.real.bore.height;
    const double slot = t.abutment.getAsaChannelRadius();
    ASSERT_GT(slot, 0.0);

    // The placed solid with the record by hand: as the view should cut it, and as it is.
    const auto placedVolume = [&](double r, double h, bool cut)
    {
        t.real.bore.radius = r;
        t.real.bore.height = h;
        solid.setCBoreCutEnabled(cut);
        TriangleMesh placed = *solid.getSolidMesh();
        placed.transform(t.abutment.getExportMatrix(0));
        return signedVolume(placed);
    };
    // The 0.1 is a diameter offset and is halved for the radius: a slot radius of 1.5 gives 1.55.
    // The depth grows by the full 0.3.
    const double enlarged = placedVolume(slot + 0.1 / 2.0, height + 0.3, true);
    // The gap of 0.05 is well above the 1e-3 allowed for the file below, so an ordinary cut cannot
    // pass for the enlarged one. This call also restores the original record.
    ASSERT_GT(std::fabs(enlarged - placedVolume(radius, height, true)), 0.05) << "the two cuts differ";

    // Both starting states are tried, since a view that simply set the flag to a fixed value would
    // pass with one of them.
    for (bool cutOn : {false, true})
    {
        SCOPED_TRACE(cutOn ? "cut on" : "cut off");
        const double before = placedVolume(radius, height, cutOn);
        AsaTiWilleminStlView view("AsaTiWilleminStlView", &t.abutment);
        const std::string path = folder.file("4242-8a_asawillemin.stl");
        ASSERT_TRUE(view.run(path));
        // The expected volume is the same in both rounds: the view switches the cut on for writing
        // even if it found it off.
        EXPECT_NEAR(surfaceVolume(readStlBack(path)), enlarged, 1e-3);
        // Exact equality holds because the saved numbers are put back, not recalculated by
        // subtracting the offsets.
        EXPECT_EQ(t.real.bore.radius, radius);
        EXPECT_EQ(t.real.bore.height, height);
        EXPECT_EQ(solid.resolution.cutEnabled, cutOn);
        // Without the flag the next request could hand out the mesh still cut with the enlarged
        // counterbore, although the record is back to normal.
        EXPECT_TRUE(solid.needsUpdate()) << "the change flag stays set";
        TriangleMesh after = *solid.getSolidMesh();
        after.transform(t.abutment.getExportMatrix(0));
        EXPECT_NEAR(signedVolume(after), before, 1e-9) << "rebuilt on the record put back";
    }
}

// With the cut outline closer than 0.5 to the part's end the top starts 0.5 below the end; its
// upper outline lies on the start level, its lower one on the end level.
TEST_F(WilleminStlView, TopStartsHalfAMillimetreFromThePartEndWhenTheCutIsCloser)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kCase), 3, false);
    abutment.prepareExportPlacement();
    RealSolidModels real(*abutment.getSolid());
    TitaniumWilleminStlView view("TitaniumWilleminStlView", &abutment);
    // The start is the smaller of |k| and h - 0.5. For h 1.5 the limit is 1.0: 1.3 and -1.4 are
    // pulled back to it, while 0.8 and 0.95 lie more than 0.5 from the end and stay.
    const struct
    {
        double h;
        double k;
        double start;
    } rows[] = {{1.5, 1.3, 1.0}, {1.5, -1.4, 1.0}, {1.5, 1.5, 1.0}, {1.5, 0.8, 0.8}, {1.5, 0.95, 0.95}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "H " << row.h << " K " << row.k);
        // The three measures are set by hand in place of a core view run, so each row controls
        // exactly what the top is built from.
        abutment.willeminAbutmentHeight = row.h;
        abutment.cutMaxHeight = row.k;
        abutment.coreMaxHeight = 0.0;
        TriangleMesh top;
        ASSERT_EQ(view.addTopMesh(top), 0);
        ASSERT_GT(top.getNumberOfTriangles(), 0);
        // The start values lie beyond any real coordinate, so the first vertex replaces both.
        double low = 1e300, high = -1e300;
        for (const Point3& v : top.vertexList())
        {
            low = std::min(low, v.y);
            high = std::max(high, v.y);
        }
        // The part extends towards negative y, so the start level is the highest y of the top and
        // the end level the lowest: the first row spans -1.0 down to -1.5.
        EXPECT_NEAR(high, -row.start, 1e-9);
        EXPECT_NEAR(low, -row.h, 1e-9);
    }
}

} // namespace
} // namespace KTV::test
