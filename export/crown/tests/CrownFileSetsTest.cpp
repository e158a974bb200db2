// The cement-retained crown's dispatch table, run with views of the real classes whose file
// writing is replaced by a record of the path, on a real crown and abutment in their tooth unit.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "data/records/InterfaceParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/asa/AsaCrownExport.h"
#include "export/crown/asa/AsaCrownMarginCurveIgesView.h"
#include "export/crown/asa/AsaInsideCBoreIgesView.h"
#include "export/crown/asa/AsaMarginCejCurveIgesView.h"
#include "export/crown/asa/AsaOutsideCBoreIgesView.h"
#include "export/crown/cr/CRCrownExport.h"
#include "export/crown/cr/CRCrownExportTextView.h"
#include "export/crown/cr/CRCrownStlView.h"
#include "export/crown/cr/CRCrownViewStlView.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/dovren/DovrenCrownStlView.h"
#include "export/crown/pcb/PcbCrownExport.h"
#include "export/crown/pcb/PcbCrownViewStlView.h"
#include "export/crown/pcb/PcbCrownViewXmlTextView.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/sr/SRCrownWilleminStlView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"
#include "tools/fixtures/LsmTemplates.h"

#include "TempFolder.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/RecordedView.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// The case, the tooth and the revision make up the expected file names: case 6262, tooth 11 and
// revision a give 6262W-11a for the cemented crown, and the screw-retained crowns further down use
// C in place of W.
constexpr int kFileSetCase = 6262;
constexpr int kFileSetTooth = 11;

// Each test gets a fresh tooth unit holding an abutment and a cemented crown, with both production
// and viewer files switched on. The recorded paths and the material answers live outside the
// fixture object, so SetUp has to clear them itself.
class CrownFileSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expectations compare the complete list of paths, so one path left by an earlier test
        // would break them.
        recordedPaths().clear();
        DetermineMaterial::clearAnswers();
        // Answers are stored per case, tooth and question, so a test that uses another tooth has
        // to store its own.
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, DetermineMaterial::HardCementedCrown,
                                       true);
        fs::create_directories(exportFolder);
        data.setRevision(kFileSetTooth, "a");
        data.setFlag(ExportData::kProductionFiles, true);
        data.setFlag(ExportData::kViewerFiles, true);
        // The viewer format turns up twice in the results: as the extension of the _view_ files
        // and as the crown's export name after a write.
        data.setViewFileFormat("vtk");
        unit->addChild(abutment);
        unit->addChild(crown);
    }
    // The answers are static and would otherwise still hold for the next test in the same
    // executable.
    void TearDown() override { DetermineMaterial::clearAnswers(); }

    // Members are initialised in the order they are declared, so folder has to stay above
    // exportFolder, which is built from it.
    TempFolder folder{"CrownFileSets"};
    const std::string exportFolder = folder.file("export/tooth");
    ExportData data;
    std::unique_ptr<ToothUnitComp> unit =
        std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), kFileSetTooth);
    // The abutment and the crown are kept as plain pointers beside the unit, so the tests can
    // reach them after SetUp has added them as its children.
    TitaniumAbutmentComp* abutment =
        new TitaniumAbutmentComp("Abutment", brandel::CaseId(kFileSetCase), kFileSetTooth, false);
    CementedCrownComp* crown =
        new CementedCrownComp("CementedCrown", brandel::CaseId(kFileSetCase), kFileSetTooth);
};

// Runs the same crown through the writer twice, once with the abutment model setting on and once
// with it off. The setting changes the package list but not the recorded paths.
TEST_F(CrownFileSets, TheCementedCrownTableNamesTheViewerModelAndTheAbutmentModel)
{
    for (const auto& [setting, extra] :
         std::vector<std::pair<std::string, bool>>{{"yes", true}, {"no", false}})
    {
        // SetUp cleared the record once, but the loop writes twice, so the second pass needs its
        // own clean start.
        recordedPaths().clear();
        ASSERT_EQ(Config::overrideItem("Export", "AbutmentModelForCementedCrown", setting), 0);
        Recorded<CRCrownStlView> body("CementRetainedCrownStlView", crown);
        Recorded<CRCrownViewStlView> viewer("CRCrownViewStlView", crown);
        Recorded<CRCrownExportTextView> text("CRCrownExportTextView", crown);
        std::vector<ExportView*> views{&body, &viewer, &text};
        CRCrownExport writer(crown, &data);
        // prepare comes before write, and its result is asserted first so that a failed
        // preparation is not mistaken for a wrong file table.
        writer.prepare();
        ASSERT_EQ(data.getExportResult(kFileSetTooth), 0);
        writer.write(exportFolder, folder.file("viewer"), views);
        EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
        const std::string base = "6262W-11a";
        // Three views go in but two paths are expected: the text file shows up in the package list
        // alone. The viewer model lands in the export folder, although write is also given a
        // viewer folder.
        EXPECT_EQ(recordedPaths(), (std::vector<std::string>{exportFolder + "/" + base + "_body.stl",
                                                             exportFolder + "/" + base + "_view_crc.vtk"}));
        // The comparison is by order as well as content. With "yes" the list is
        // 6262W-11a_body.stl, 6262W-11a_body_abutment.stl, 6262W-11a.txt; with "no" the middle
        // name drops out. The viewer model is not part of the package.
        std::vector<std::string> package{base + "_body.stl"};
        if (extra)
            package.push_back(base + "_body_abutment.stl");
        package.push_back(base + ".txt");
        // The second pass expects two names on a crown that held three after the first, so an
        // export has to start the list anew instead of appending to it.
        EXPECT_EQ(crown->packageFileNames, package);
        EXPECT_TRUE(crown->labFileNames.empty());
        EXPECT_EQ(abutment->getExportBaseName(), base)
            << "the crown's base name lands on its unit's abutment";
        EXPECT_EQ(crown->getExportName(), "vtk");
        EXPECT_EQ(viewer.stlFileType, 0) << "crown viewer rows leave the file type alone";
    }
}

// The inside and the outside screw access curve each have an add-on mesh. The inside one is listed
// when the setting says yes, the outside one in both passes.
TEST_F(CrownFileSets, ScrewAccessCurvesListTheirAddOnMeshesAlwaysOrByTheSetting)
{
    for (const auto& [setting, inside] :
         std::vector<std::pair<std::string, bool>>{{"yes", true}, {"no", false}})
    {
        ASSERT_EQ(Config::overrideItem("Export", "DovrenCrownInsideBoundaryAddOn", setting), 0);
        Recorded<AsaInsideCBoreIgesView> insideSlot("AsaInsideCBoreIgesView", crown);
        Recorded<AsaOutsideCBoreIgesView> outsideSlot("AsaOutsideCBoreIgesView", crown);
        std::vector<ExportView*> views{&insideSlot, &outsideSlot};
        AsaCrownExport writer(crown, &data);
        writer.prepare();
        writer.write(exportFolder, folder.file("viewer"), views);
        EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
        // Each add-on name follows directly after its own curve. "yes" gives four names, "no"
        // gives three: the inside curve, the outside curve and the outside add-on.
        std::vector<std::string> package{"6262W-11a_insideslot.igs"};
        if (inside)
            package.push_back("6262W-11a_insideslot_addon.stl");
        package.push_back("6262W-11a_outsideslot.igs");
        package.push_back("6262W-11a_outsideslot_addon.stl");
        EXPECT_EQ(crown->packageFileNames, package) << setting;
    }
}

// Runs two writers one after the other on the same crown, so the second half also shows that the
// first export leaves nothing behind in the crown's lists.
TEST_F(CrownFileSets, DovrenAndPartialCutbackTablesNameTheirOwnFiles)
{
    Recorded<DovrenCrownStlView> coping("DovrenCrownStlView", crown);
    Recorded<CRCrownStlView> body("CementRetainedCrownStlView", crown);
    std::vector<ExportView*> dovrenViews{&coping, &body};
    DovrenCrownExport dovren(crown, &data);
    dovren.prepare();
    dovren.write(exportFolder, folder.file("viewer"), dovrenViews);
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{exportFolder + "/6262W-11a_cb.stl",
                                                         exportFolder + "/6262W-11a_body.stl"}));

    // The record still holds the two Dovren paths, which would otherwise come ahead of the partial
    // cutback ones in the comparison below.
    recordedPaths().clear();
    Recorded<PcbCrownViewStlView> viewer("PcbCrownViewStlView", crown);
    Recorded<PcbCrownViewXmlTextView> viewerXml("PcbCrownViewXmlTextView", crown);
    // A view for which the partial cutback table has no row: it must get no path, and its presence
    // must not turn the export result into a failure.
    Recorded<DovrenCrownStlView> notPartOfIt("DovrenCrownStlView", crown);
    std::vector<ExportView*> pcbViews{&viewer, &viewerXml, &notPartOfIt};
    PcbCrownExport pcb(crown, &data);
    pcb.prepare();
    pcb.write(exportFolder, folder.file("viewer"), pcbViews);
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{exportFolder + "/6262W-11a_view_pcb.vtk",
                                                         exportFolder + "/6262W-11a_pcb.xml"}));
    EXPECT_TRUE(crown->packageFileNames.empty()) << "viewer files go into neither list";
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
}

// The same two views are offered for both crowns, so the difference in files comes from the
// writer's own choice by material. The first view's file is named _core for titanium and _body for
// zirconia.
TEST(ScrewRetainedCrownFileSet, TitaniumCrownsWriteCoreAndWilleminZirconiaCrownsTheBodyOnly)
{
    // One crown to export: its tooth, the stored answer to the zirconia question, and the names
    // expected in the package in their order.
    struct Row
    {
        int tooth;
        bool zirconia;
        std::vector<std::string> files;
    };
    TempFolder folder("ScrewRetainedCrownFileSet");
    const std::string exportFolder = folder.file("export");
    fs::create_directories(exportFolder);
    for (const Row& row : std::vector<Row>{{4, false, {"6262C-4a_core.stl", "6262C-4a_willemin.stl"}},
                                           {5, true, {"6262C-5a_body.stl"}}})
    {
        // Starts each row without the answers of the row before. The zirconia answer is then
        // stored for both rows, as false for titanium, so neither row depends on what an
        // unanswered question would give.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kFileSetCase, row.tooth, DetermineMaterial::SRCrown, true);
        DetermineMaterial::storeAnswer(kFileSetCase, row.tooth, DetermineMaterial::Zirconia, row.zirconia);
        ExportData data;
        data.setRevision(row.tooth, "a");
        data.setFlag(ExportData::kProductionFiles, true);
        auto unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), row.tooth);
        auto* crown = new SRCrownComp("SRCrown", brandel::CaseId(kFileSetCase), row.tooth);
        unit->addChild(crown);
        recordedPaths().clear();
        Recorded<SRCrownStlView> body("SRCrownStlView", crown);
        Recorded<SRCrownWilleminStlView> willemin("SRCrownWilleminStlView", crown);
        std::vector<ExportView*> views{&body, &willemin};
        SRCrownExport writer(crown, &data);
        writer.prepare();
        ASSERT_EQ(data.getExportResult(row.tooth), 0);
        writer.write(exportFolder, folder.file("viewer"), views);
        EXPECT_EQ(crown->packageFileNames, row.files);
        // The names were compared on the line above, so a count is enough here to show that each
        // listed file was also written: two for tooth 4 and one for tooth 5.
        EXPECT_EQ(recordedPaths().size(), row.files.size());
    }
    // A plain TEST has no TearDown, so the answers are cleared by hand.
    DetermineMaterial::clearAnswers();
}

// Shape data of every tooth, written once for the executable.
void shapeData()
{
    KTV::test::programShapeData("crown-file-sets");
}

// The CEJ curve reads the CEJ margin of the crown model, which only a Dovren crown's model carries
// (its root surface's margin): another ASA crown skips the file and the export goes on.
TEST(AsaCrownFileSet, TheCejMarginCurveIsWrittenOnlyForACrownModelWithACejMargin)
{
    // The shape data is set up before any component is made, since this test needs a crown whose
    // solid has a real crown model.
    shapeData();
    TempFolder folder("AsaCrownFileSet");
    const std::string exportFolder = folder.file("export");
    fs::create_directories(exportFolder);
    // Both passes offer the same two views. What differs is the stored Dovren answer and whether
    // the crown model is given a second margin.
    for (bool dovren : {false, true})
    {
        SCOPED_TRACE(dovren ? "Dovren" : "not Dovren");
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, DetermineMaterial::HardCementedCrown,
                                       true);
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, DetermineMaterial::AngulatedScrewAccess,
                                       true);
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, DetermineMaterial::DovrenCrown, dovren);
        ExportData data;
        data.setRevision(kFileSetTooth, "a");
        data.setFlag(ExportData::kProductionFiles, true);
        auto unit =
            std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), kFileSetTooth);
        unit->addChild(
            new TitaniumAbutmentComp("Abutment", brandel::CaseId(kFileSetCase), kFileSetTooth, false));
        auto* crown = new CementedCrownComp("CementedCrown", brandel::CaseId(kFileSetCase), kFileSetTooth);
        unit->addChild(crown);
        // The Dovren pass writes through this pointer, so a missing model has to end the test
        // here.
        ASSERT_NE(crown->getSolid()->crown, nullptr);
        if (dovren)
        {
            // The root surface's margin, as the Dovren crown's model is given it.
            auto* root =
                new ToothRootSurfaceComp("ToothRootSurface", brandel::CaseId(kFileSetCase), kFileSetTooth);
            unit->addChild(root);
            // The model gets the address of a margin that belongs to the root surface component,
            // so that component must stay alive until the write is done. It is a child of unit,
            // which lives to the end of the pass.
            crown->getSolid()->crown->secondMargin = &root->getRootMargin();
        }
        recordedPaths().clear();
        Recorded<AsaMarginCejCurveIgesView> cej("AsaCrownMarginCejIgesView", crown);
        Recorded<AsaCrownMarginCurveIgesView> margin("AsaCrownMarginCurveView", crown);
        std::vector<ExportView*> views{&cej, &margin};
        AsaCrownExport writer(crown, &data);
        writer.prepare();
        ASSERT_EQ(data.getExportResult(kFileSetTooth), 0);
        writer.write(exportFolder, folder.file("viewer"), views);
        // Skipping the CEJ curve is not an error: the result stays 0 and the ordinary margin
        // curve, which comes after it, is still written.
        EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
        std::vector<std::string> files;
        if (dovren)
            files.push_back("6262W-11a_margin2nd.igs");
        files.push_back("6262W-11a_margin.igs");
        EXPECT_EQ(crown->packageFileNames, files);
        std::vector<std::string> paths;
        for (const std::string& file : files)
            paths.push_back(exportFolder + "/" + file);
        EXPECT_EQ(recordedPaths(), paths);
    }
    DetermineMaterial::clearAnswers();
}

// The mesh's vertices in the export frame, looked at one by one: (largest |z|, twice the largest
// distance from the z axis).
std::pair<double, double> bruteForceMeasures(TriangleMesh mesh, const Transformer& placement)
{
    // The mesh is taken by value, so moving it into the export frame leaves the caller's mesh
    // where it was.
    mesh.transform(placement);
    double height = 0.0, radius = 0.0;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 v = mesh.getVertex(i);
        // The height is the largest distance from the plane z = 0, not the extent along z:
        // vertices from z = -2 to z = 5 give 5, not 7. A vertex at (3, 4, -7) counts with height 7
        // and radius 5, thus diameter 10. A mesh without vertices gives 0 for both.
        height = std::max(height, std::fabs(v.z));
        radius = std::max(radius, std::hypot(v.x, v.y));
    }
    return {height, 2.0 * radius};
}

// Compares the writer's measures with a plain walk over the vertices of the solid, then checks
// that the counterbore flag on the solid follows the writer that measured last.
TEST(CrownMeasures, HeightAndDiameterOfTheExportSolidAlongZWithTheWritersCounterbore)
{
    shapeData();
    ExportData data;
    auto unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), 14);
    auto* crown = new CementedCrownComp("CementedCrown", brandel::CaseId(kFileSetCase), 14);
    unit->addChild(crown);

    const std::pair<double, double> cemented = CRCrownExport(crown, &data).getBlankMeasures();
    // This has to be checked before the Dovren writer runs, because that one switches the flag on
    // in the same solid.
    EXPECT_FALSE(crown->getSolid()->counterboreEnabled);
    TriangleMesh surface;
    // The surface is fetched after measuring, so it is the solid in the state in which the writer
    // left it.
    polyDataToTriangleMesh(crown->getSolid()->getPolyData(), surface);
    const std::pair<double, double> expected = bruteForceMeasures(surface, crown->getExportTransform());
    // Without this, an empty solid would pass, since both ways of measuring could then agree on
    // zero.
    EXPECT_GT(cemented.first, 0.0);
    EXPECT_NEAR(cemented.first, expected.first, 1e-9);
    EXPECT_NEAR(cemented.second, expected.second, 1e-9);

    // The measures themselves are not used here; the call is made for what it does to the solid's
    // counterbore flag.
    DovrenCrownExport(crown, &data).getBlankMeasures();
    EXPECT_TRUE(crown->getSolid()->counterboreEnabled);
}

// Checks one valid and one invalid solid with the same export data, which keeps a separate result
// for each tooth: 14 ends at 0 and 15 at 2.
TEST(CrownBlankCheck, AValidCrownSolidPassesAtExportResolutionAndAnInvalidOneIsAnInvalidModel)
{
    shapeData();
    DetermineMaterial::clearAnswers();
    DetermineMaterial::storeAnswer(kFileSetCase, 14, DetermineMaterial::HardCementedCrown, true);
    DetermineMaterial::storeAnswer(kFileSetCase, 15, DetermineMaterial::SRCrown, true);
    DetermineMaterial::storeAnswer(kFileSetCase, 15, DetermineMaterial::Zirconia, false);
    ExportData data;
    auto unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), 14);
    auto* crown = new CementedCrownComp("CementedCrown", brandel::CaseId(kFileSetCase), 14);
    unit->addChild(crown);
    CRCrownExport cemented(crown, &data);
    cemented.prepare();
    ASSERT_EQ(data.getExportResult(14), 0);
    cemented.checkBlankConstraint();
    EXPECT_EQ(data.getExportResult(14), 0);
    // The check leaves the crown at resolution mode 1, the export resolution of the test's name.
    EXPECT_EQ(crown->getMode(), 1);

    // A screw-retained crown without its abutment's shape has no valid solid.
    auto srUnit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), 15);
    auto* srCrown = new SRCrownComp("SRCrown", brandel::CaseId(kFileSetCase), 15);
    srUnit->addChild(srCrown);
    SRCrownExport screwRetained(srCrown, &data);
    screwRetained.prepare();
    // Preparation succeeds even without a valid solid, so the 2 found afterwards can come from the
    // blank check alone.
    ASSERT_EQ(data.getExportResult(15), 0);
    screwRetained.checkBlankConstraint();
    EXPECT_EQ(data.getExportResult(15), 2);
    DetermineMaterial::clearAnswers();
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ScrewRetainedCrownMeasures : public ScrewRetainedCrownFixture
{
};

TEST_F(ScrewRetainedCrownMeasures, TheCrownsAbutmentSolidIsMeasuredAlongZInTheExportFrame)
{
    ExportData data;
    const std::pair<double, double> measures = SRCrownExport(crown, &data).getBlankMeasures();
    // The measured body is the crown's abutment solid. It is fetched after getBlankMeasures, so
    // both sides of the comparison see the same mesh.
    const TriangleMesh* mesh = crown->getAbutmentSolid()->getSolidMesh();
    // With no vertices the plain walk would give zeros, and the comparison would say nothing about
    // the measuring.
    ASSERT_GT(mesh->getNumberOfVertices(), 0);
    const std::pair<double, double> expected = bruteForceMeasures(*mesh, crown->getExportTransform());
    EXPECT_GT(measures.first, 0.0);
    EXPECT_NEAR(measures.first, expected.first, 1e-9);
    EXPECT_NEAR(measures.second, expected.second, 1e-9);
}

} // namespace
} // namespace KTV::test
