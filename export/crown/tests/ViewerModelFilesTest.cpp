// The viewer model files of crowns and abutments written by the views from real solids in their
// tooth unit: file names and formats read back with VTK, the level of detail, the case frame, the
// archive, the crown solid's counterbore cut afterwards and the failures with their messages.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/abutment/ExportViewStlView.h"
#include "export/crown/asa/AsaCrownViewStlView.h"
#include "export/crown/cr/CRCrownViewStlView.h"
#include "export/crown/pcb/PcbCrownViewStlView.h"
#include "export/crown/sr/SRCrownViewStlView.h"
#include "export/crown/temp/TempCrownViewStlView.h"
#include "export/views/ViewerModelStlViewBase.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownViewerFixture.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkXMLPolyDataReader.h>

#include <algorithm>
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

// The solid's current surface as a mesh.
TriangleMesh surfaceOf(CementedCrownSolid& solid)
{
    // Reads the surface as it stands and does not call update(), so a caller that has changed the
    // cut flag must update the solid first.
    TriangleMesh mesh;
    polyDataToTriangleMesh(solid.getPolyData(), mesh);
    return mesh;
}

// Compares the extents alone, to a thousandth, so the triangle counts need a check of their own. A
// failed ASSERT leaves this helper but not the calling test.
void expectSameBounds(vtkPolyData* file, const TriangleMesh& expected)
{
    BoundingBox box;
    ASSERT_EQ(expected.getBounds(box, nullptr, nullptr, 2), 0);
    double b[6];
    file->GetBounds(b);
    // GetBounds fills its array as lowest and highest value per axis, so the box is laid out in
    // the same order.
    const double expectedBounds[6] = {box.minX, box.maxX, box.minY, box.maxY, box.minZ, box.maxZ};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(b[i], expectedBounds[i], 1e-3) << i;
}

// Lends the tests one way to run any viewer model view, with the output name fixed. The expected
// file names are therefore this name plus the suffix and extension of the view.
class ViewerModel : public CrownViewerFixture
{
protected:
    // A new view is made for each call, so nothing but the component, the settings and the disk
    // carries over from one run to the next. The crown views take the file name from exportName
    // and the case folder, and the abutment view takes it from the path.
    template <class View> bool run(brandel::Component* component, const std::string& path, int fileType = 0)
    {
        View view("view", component);
        view.exportName = "6464C-14a";
        view.stlFileType = fileType;
        return view.run(path);
    }
};

TEST_F(ViewerModel, LevelOfDetailGivesTheTargetReduction)
{
    // The reduction is one minus the level of detail, held between 0 and 0.95. So 0.75 removes
    // 0.25, while 2.0 would give -1 and is raised to 0. Both 0.0 and -1.0 are cut back to 0.95,
    // which leaves some triangles even at the lowest level.
    const struct
    {
        double levelOfDetail;
        double reduction;
    } cases[] = {{0.75, 0.25}, {1.0, 0.0}, {2.0, 0.0}, {0.05, 0.95}, {0.0, 0.95}, {-1.0, 0.95}, {0.5, 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(detail::viewModelReduction(c.levelOfDetail), c.reduction) << c.levelOfDetail;
}

TEST_F(ViewerModel, CrownMembersWriteIntoTheCaseViewerFolderAndPutTheCutBack)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(1.0, 2.0, 3.0));
    auto* temporary = addSolidCrown<TempCrownComp>(translationRecord(1.0, 2.0, 3.0));
    // Without the cut for every member: no Dovren crown, a screw access.
    answer(DetermineMaterial::AngulatedScrewAccess, true);
    // The members differ less in their messages than in their classes: PCB reports the CR text
    // under its own logger, and the temporary crown uses both the logger and the text of CR. The
    // suffix "_view_tcb" belongs to the temporary crown alone, the other three share "_view_crc".
    const struct
    {
        const char* member;
        const char* logger;
        std::function<bool(const std::string&)> run;
        const char* file;
        const char* created;
        CementedCrownComp* crown;
    } cases[] = {
        {"CR", "morvane.zpr.components.crcrownviewstlview",
         [&](const std::string& p) { return run<CRCrownViewStlView>(crown, p); }, "6464C-14a_view_crc.stl",
         "CR Crown Body STL file created.", crown},
        {"ASA", "morvane.zpr.components.asacrownviewstlview",
         [&](const std::string& p) { return run<AsaCrownViewStlView>(crown, p); }, "6464C-14a_view_crc.stl",
         "ASA Crown Body STL file created.", crown},
        {"PCB", "morvane.zpr.components.pcbcrownviewstlview",
         [&](const std::string& p) { return run<PcbCrownViewStlView>(crown, p); }, "6464C-14a_view_crc.stl",
         "CR Crown Body STL file created.", crown},
        {"Temp", "morvane.zpr.components.crcrownviewstlview",
         [&](const std::string& p) { return run<TempCrownViewStlView>(temporary, p); },
         "6464C-14a_view_tcb.stl", "CR Crown Body STL file created.", temporary},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.member);
        // Three members write the same file name, so without this a file left by the previous
        // member could pass for the current one's.
        fs::remove_all(caseFolder);
        // Starts with the cut on although these views write without it. The check after the run
        // then proves that the flag was put back and not merely left alone.
        c.crown->getSolid()->counterboreEnabled = true;
        settings_support::LogCapture log(c.logger);
        // Both the folder and the "_pcb" suffix in this path differ from what is expected on disk,
        // which shows that the view picks its own place and name.
        ASSERT_TRUE(c.run(folder.file("export/6464C-14a_view_pcb.stl")));
        EXPECT_EQ(log.messages(), std::vector<std::string>{c.created});
        const vtkSmartPointer<vtkPolyData> file = readStlBack(caseFolder + "/" + c.file);
        EXPECT_GT(file->GetNumberOfPolys(), 0);
        // The shape must be closed in the file, not just present, since the view switched the cut
        // off and built the surface again for it.
        expectClosedSolid(caseFolder + "/" + c.file);
        EXPECT_TRUE(c.crown->getSolid()->counterboreEnabled) << "the cut comes back on";
        EXPECT_FALSE(fs::exists(folder.file("export"))) << "the given folder is not used";
    }
}

TEST_F(ViewerModel, LevelOfDetailAndCaseFrameShapeTheFile)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(1.0, 2.0, 3.0));
    storeViewTransform(kUnitTooth, translationRecord(10.0, 0.0, 0.0));
    const std::string file = caseFolder + "/6464C-14a_view_crc.stl";
    // Taken before the first run, so the views are compared with the solid as the fixture made it.
    const TriangleMesh surface = surfaceOf(*crown->getSolid());

    // Nothing removed at "1": the file is the solid's surface in its own frame.
    Config::overrideItem("Export", "ViewModelLOD", "1");
    ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.stl"));
    vtkSmartPointer<vtkPolyData> whole = readStlBack(file);
    // With nothing to reduce the count must match exactly, which a decimated mesh would not do.
    EXPECT_EQ(whole->GetNumberOfPolys(), surface.getNumberOfTriangles());
    expectSameBounds(whole, surface);

    // "0.75" removes about a quarter of the triangles.
    Config::overrideItem("Export", "ViewModelLOD", "0.75");
    ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.stl"));
    // The reduction is a target that need not be met to the triangle, so the share kept is
    // accepted anywhere between 0.7 and 0.8 instead of at exactly 0.75.
    const double kept = double(readStlBack(file)->GetNumberOfPolys()) / surface.getNumberOfTriangles();
    EXPECT_GT(kept, 0.7);
    EXPECT_LT(kept, 0.8);

    // Only the exact "Global" moves the model by the stored transform times the insertion's.
    Config::overrideItem("Export", "ViewModelLOD", "1");
    TriangleMesh placed = surface;
    // Two shifts multiply to their sum: (10, 0, 0) stored for the tooth and (1, 2, 3) of the
    // insertion give (11, 2, 3).
    placed.transform(translationRecord(11.0, 2.0, 3.0));
    // The setting is compared with its case, so "global" and "GLOBAL" count as unknown and leave
    // the model in the solid's own frame.
    for (const auto& [text, expected] : {std::pair<const char*, const TriangleMesh*>{"Global", &placed},
                                         {"global", &surface},
                                         {"GLOBAL", &surface}})
    {
        SCOPED_TRACE(text);
        Config::overrideItem("Export", "ViewModelCS", text);
        ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.stl"));
        expectSameBounds(readStlBack(file), *expected);
    }
    // An earlier file goes to the archive.
    EXPECT_TRUE(fs::exists(caseFolder + "/archive/6464C-14a_view_crc.stl"));
}

// A missing stored transform must act as no movement at all. The expected shift is then (1, 2, 3),
// where the test above gets (11, 2, 3).
TEST_F(ViewerModel, WithoutStoredTransformTheInsertionAloneMovesTheModel)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(1.0, 2.0, 3.0));
    // Keeps decimation out of the comparison, as it could move the outermost points and with them
    // the bounds.
    Config::overrideItem("Export", "ViewModelLOD", "1");
    Config::overrideItem("Export", "ViewModelCS", "Global");
    ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.stl"));
    TriangleMesh placed = surfaceOf(*crown->getSolid());
    placed.transform(translationRecord(1.0, 2.0, 3.0));
    expectSameBounds(readStlBack(caseFolder + "/6464C-14a_view_crc.stl"), placed);
}

TEST_F(ViewerModel, FormatsAndSwitchesChooseTheFiles)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    const std::string base = caseFolder + "/6464C-14a_view_crc";
    // The two switches are honoured for the exact format "vtk" alone. "vtp" and "VTK" write a
    // single file with that very extension although both switches are on. With both switches off
    // "vtk" writes nothing, yet the view still succeeds and logs its usual message.
    const struct
    {
        const char* format;
        const char* generateVtk;
        const char* generateStl;
        std::vector<std::string> files;
    } cases[] = {
        {"vtk", "true", "true", {".vtk", ".stl"}}, {"vtk", "false", "true", {".stl"}},
        {"vtk", "true", "false", {".vtk"}},        {"vtk", "false", "false", {}},
        {"vtp", "true", "true", {".vtp"}},         {"VTK", "true", "true", {".VTK"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + c.generateVtk + " " + c.generateStl);
        // The folder listing below must hold this case's files and nothing else, so older files
        // and the archive are removed first.
        fs::remove_all(caseFolder);
        modelSwitches(c.generateVtk, c.generateStl);
        crown->setExportName(c.format);
        settings_support::LogCapture log("morvane.zpr.components.crcrownviewstlview");
        ASSERT_TRUE(run<CRCrownViewStlView>(crown, std::string("x.") + c.format));
        EXPECT_EQ(log.messages(), std::vector<std::string>{"CR Crown Body STL file created."});
        std::vector<std::string> written;
        // The iterator throws when the folder does not exist, so even the case that writes no file
        // depends on the view having created it.
        for (const auto& entry : fs::directory_iterator(caseFolder))
            written.push_back(entry.path().extension().string());
        // A directory is listed in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(written.begin(), written.end());
        std::vector<std::string> expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
    }
    // Legacy VTK files are binary version 4.2 and read back; XML poly data is binary.
    modelSwitches("true", "true");
    crown->setExportName("vtk");
    ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.vtk"));
    const std::string vtk = readFileBytes(base + ".vtk");
    EXPECT_EQ(vtk.rfind("# vtk DataFile Version 4.2\n", 0), 0u);
    EXPECT_NE(vtk.find("BINARY"), std::string::npos);
    const vtkSmartPointer<vtkPolyData> legacy = readLegacyBack(base + ".vtk");
    // Both files come from the same run and must hold the same number of triangles.
    EXPECT_EQ(legacy->GetNumberOfPolys(), readStlBack(base + ".stl")->GetNumberOfPolys());
    crown->setExportName("vtp");
    ASSERT_TRUE(run<CRCrownViewStlView>(crown, "x.vtp"));
    EXPECT_NE(readFileBytes(base + ".vtp").find("format=\"binary\""), std::string::npos);
}

TEST_F(ViewerModel, AbutmentWritesTheGivenPathInItsFileType)
{
    // This is not the case's viewer folder, and the test does not create it. The abutment view
    // writes where it is told, unlike the crown views above.
    const std::string target = folder.file("viewer-out/6464");
    // Switched off so that the first case can show the view turning the cut on. The abutment view
    // leaves it on, whereas the crown views restore what they found.
    abutment->getSolid()->setCBoreCutEnabled(false);
    const struct
    {
        const char* format;
        int fileType;
        const char* start;
    } cases[] = {{"stl", 1, "solid"}, {"vtk", 1, "# vtk DataFile Version 4.2\n"}, {"stl", 2, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.fileType));
        abutment->setViewFileFormat(c.format);
        // The STL switch is off here, yet the "stl" cases still expect their file: the switch does
        // not hold back an abutment whose format is "stl" itself.
        modelSwitches("true", "false");
        const std::string path = target + "/6464C-14a_view." + c.format;
        settings_support::LogCapture log("morvane.zpr.components.exportviewstlview");
        ASSERT_TRUE(run<ExportViewStlView>(abutment, path, c.fileType));
        EXPECT_EQ(log.messages(), std::vector<std::string>{"View model file created."});
        const std::string bytes = readFileBytes(path);
        // A case with a start text must begin with it. One without must not begin with "solid",
        // the word that opens a text STL file.
        if (*c.start)
            EXPECT_EQ(bytes.rfind(c.start, 0), 0u);
        else
            EXPECT_NE(bytes.rfind("solid", 0), 0u) << "binary STL";
        // The file type decides the encoding for legacy VTK too: type 1 gives text here, while the
        // crown views run with type 0 wrote binary.
        if (c.fileType == 1 && std::string(c.format) == "vtk")
        {
            EXPECT_NE(bytes.find("ASCII"), std::string::npos);
        }
        EXPECT_TRUE(abutment->getSolid()->resolution.cutEnabled) << "the cut stays on";
    }
    abutment->setViewFileFormat("vtp");
    ASSERT_TRUE(run<ExportViewStlView>(abutment, target + "/6464C-14a_view.vtp", 1));
    // XML poly data stays binary even with file type 1, which made the legacy file text.
    EXPECT_NE(readFileBytes(target + "/6464C-14a_view.vtp").find("format=\"binary\""), std::string::npos);
    // The first and third cases write the same STL name, so the earlier file has moved to an
    // archive folder beside the given path.
    EXPECT_TRUE(fs::exists(target + "/archive/6464C-14a_view.stl"));
}

TEST_F(ViewerModel, CounterboreCutFollowsTheOrderAndComesBack)
{
    // Without reduction the triangle count of the file can be compared exactly with that of the
    // solid.
    Config::overrideItem("Export", "ViewModelLOD", "1");
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    auto* temporary = addSolidCrown<TempCrownComp>(translationRecord(0.0, 0.0, 0.0));
    const std::string crownFile = caseFolder + "/6464C-14a_view_crc.stl";
    const std::string temporaryFile = caseFolder + "/6464C-14a_view_tcb.stl";

    // The fixture's crown is invalid with the cut: a view that wants it reports the model, a view
    // that does not writes the surface without it. Either way the switch is as before afterwards.
    const struct
    {
        const char* member;
        const char* logger;
        std::function<bool()> run;
        CementedCrownComp* crown;
        const std::string& file;
        bool dovren;
        bool screwAccess;
        // Whether the view is expected to want the cut. In these rows a Dovren crown asks for it,
        // and for the ASA and temporary crown views a screw access takes the request back. A plain
        // crown does not ask for it.
        bool cut;
    } cases[] = {
        {"CR Dovren", "morvane.zpr.components.crcrownviewstlview",
         [&] { return run<CRCrownViewStlView>(crown, "x.stl"); }, crown, crownFile, true, false, true},
        {"CR", "morvane.zpr.components.crcrownviewstlview",
         [&] { return run<CRCrownViewStlView>(crown, "x.stl"); }, crown, crownFile, false, true, false},
        {"PCB Dovren", "morvane.zpr.components.pcbcrownviewstlview",
         [&] { return run<PcbCrownViewStlView>(crown, "x.stl"); }, crown, crownFile, true, false, true},
        {"ASA without access", "morvane.zpr.components.asacrownviewstlview",
         [&] { return run<AsaCrownViewStlView>(crown, "x.stl"); }, crown, crownFile, true, false, true},
        {"ASA with access", "morvane.zpr.components.asacrownviewstlview",
         [&] { return run<AsaCrownViewStlView>(crown, "x.stl"); }, crown, crownFile, true, true, false},
        {"Temp Dovren", "morvane.zpr.components.crcrownviewstlview",
         [&] { return run<TempCrownViewStlView>(temporary, "x.stl"); }, temporary, temporaryFile, true, false,
         true},
        {"Temp Dovren with access", "morvane.zpr.components.crcrownviewstlview",
         [&] { return run<TempCrownViewStlView>(temporary, "x.stl"); }, temporary, temporaryFile, true, true,
         false},
    };
    for (const auto& c : cases)
    {
        CementedCrownSolid& solid = *c.crown->getSolid();
        // The previous case may have left the flag on, so the count without the cut is measured
        // again from a rebuilt solid.
        solid.counterboreEnabled = false;
        solid.update();
        const int withoutCut = surfaceOf(solid).getNumberOfTriangles();
        for (bool before : {false, true})
        {
            SCOPED_TRACE(std::string(c.member) + (before ? ", on before" : ", off before"));
            DetermineMaterial::clearAnswers();
            answer(DetermineMaterial::DovrenCrown, c.dovren);
            answer(DetermineMaterial::AngulatedScrewAccess, c.screwAccess);
            // Removed before the run, so that a folder found after a refused model could have come
            // from that run alone.
            fs::remove_all(caseFolder);
            solid.counterboreEnabled = before;
            solid.update();
            settings_support::LogCapture log(c.logger);
            // In this test the view succeeds exactly when it does not want the cut, because the
            // solid has no valid surface with it.
            EXPECT_EQ(c.run(), !c.cut);
            if (c.cut)
            {
                EXPECT_EQ(log.messages(), std::vector<std::string>{"Problem CR Crown Model!"});
                EXPECT_FALSE(fs::exists(caseFolder)) << "nothing touched on disk";
            }
            else
                EXPECT_EQ(readStlBack(c.file)->GetNumberOfPolys(), withoutCut);
            // Checked after success and failure alike, and from both starting states, so an early
            // return that skipped the restoring would show up.
            EXPECT_EQ(solid.counterboreEnabled, before);
        }
    }
}

// Brings the view down at three successive stages: no viewer folder, no case folder, no file. Each
// obstacle is cleared before the next is set up, otherwise the earlier failure would hide the
// later one.
TEST_F(ViewerModel, FailuresAnswerFalseLogAndPutTheCutBack)
{
    auto* crown = addSolidCrown<CementedCrownComp>(translationRecord(0.0, 0.0, 0.0));
    CementedCrownSolid& solid = *crown->getSolid();
    solid.counterboreEnabled = true;

    settings_support::LogCapture log("morvane.zpr.components.crcrownviewstlview");
    // Moved away and then back, because the next step needs the viewer folder to exist.
    fs::rename(viewer, viewer + "-gone");
    EXPECT_FALSE(run<CRCrownViewStlView>(crown, "x.stl"));
    fs::rename(viewer + "-gone", viewer);
    EXPECT_TRUE(solid.counterboreEnabled);

    TempFolder::write(caseFolder, "a file in the folder's place");
    EXPECT_FALSE(run<CRCrownViewStlView>(crown, "x.stl"));
    EXPECT_TRUE(solid.counterboreEnabled);
    // The file must go before a directory tree can be created under the same name.
    fs::remove(caseFolder);

    // A file the writer cannot make is a failure.
    fs::create_directories(caseFolder + "/6464C-14a_view_crc.stl/inside");
    // The target name is now a directory with something in it, so the earlier stages pass and the
    // writing itself fails.
    EXPECT_FALSE(run<CRCrownViewStlView>(crown, "x.stl"));
    EXPECT_TRUE(solid.counterboreEnabled);
    // One capture spans the three runs, so this also fixes the order of the messages and rules out
    // extra ones.
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Could not find Viewer directory!",
                                        "Could not find and create the case Viewer directory!",
                                        "Failed to save CR Crown View STL file!"}));
    for (const auto& event : log.events())
        EXPECT_EQ(event.level, "ERROR");

    // A crown solid without a surface is an invalid model.
    auto* bare = new CementedCrownComp("Bare", brandel::CaseId(kUnitCase), 15);
    // This crown is never given the parts that addSolidCrown sets up. The ASA view reports it with
    // the same text as a crown spoiled by its cut.
    unit->addChild(bare);
    settings_support::LogCapture asaLog("morvane.zpr.components.asacrownviewstlview");
    EXPECT_FALSE(run<AsaCrownViewStlView>(bare, "x.stl"));
    EXPECT_EQ(asaLog.messages(), std::vector<std::string>{"Problem CR Crown Model!"});

    // Another component class writes nothing.
    EXPECT_FALSE(run<TempCrownViewStlView>(crown, "x.stl"));
    // The check on the component class must come before the disk is touched, as the folder "y" in
    // this path must not appear.
    EXPECT_FALSE(run<ExportViewStlView>(crown, folder.file("y/x.stl")));
    EXPECT_FALSE(run<CRCrownViewStlView>(abutment, "x.stl"));
    EXPECT_FALSE(fs::exists(folder.file("y")));
}

// Puts the screw-retained crown over a data folder of its own. The members here are constructed
// before the base's SetUp runs, so the variable is already set when the session is reset there.
class ScrewRetainedViewerModel : public ScrewRetainedCrownFixture
{
protected:
    TempFolder folder{"ScrewRetainedViewerModel"};
    // Uses folder, so it has to stay declared after it.
    ScopedEnv data{"QUORVANE_DATA_DIR", folder.file("data")};
};

TEST_F(ScrewRetainedViewerModel, WritesTheSolidIntoTheCaseViewerFolder)
{
    const std::string viewer = DataPaths::viewer();
    SRCrownViewStlView view("ScrewRetainedCrownViewStlView", crown);
    view.exportName = "6262S-14a";
    settings_support::LogCapture log("morvane.zpr.components.srcrownviewstlview");
    // The viewer folder does not exist yet, so the first run has to fail. The folder is made
    // afterwards and the same view object must then succeed.
    EXPECT_FALSE(view.run("x.stl"));
    fs::create_directories(viewer);
    ASSERT_TRUE(view.run("x.stl"));
    // Without pools the view has no stored transform, which it logs.
    const std::vector<std::string> messages = log.messages();
    // Both runs are in one capture, with the note on the missing transform in between, so just the
    // first and last messages are compared. The size check is fatal because front() and back()
    // need a filled list.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.front(), "Could not find Viewer directory!");
    EXPECT_EQ(messages.back(), "View model file created.");
    // The case number 6262 names the subfolder, and this view adds a plain "_view" with no crown
    // suffix.
    const vtkSmartPointer<vtkPolyData> file = readStlBack(viewer + "/6262/6262S-14a_view.stl");
    EXPECT_GT(file->GetNumberOfPolys(), 0);
}

TEST(ViewerModelTypes, IdentifiersAndTypeTests)
{
    std::vector<std::pair<std::unique_ptr<ExportView>, int>> views;
    views.emplace_back(std::make_unique<CRCrownViewStlView>("v", nullptr), 9170);
    views.emplace_back(std::make_unique<AsaCrownViewStlView>("v", nullptr), 9122);
    views.emplace_back(std::make_unique<PcbCrownViewStlView>("v", nullptr), 9284);
    views.emplace_back(std::make_unique<TempCrownViewStlView>("v", nullptr), 9359);
    views.emplace_back(std::make_unique<SRCrownViewStlView>("v", nullptr), 9344);
    views.emplace_back(std::make_unique<ExportViewStlView>("v", nullptr), 9214);
    // The six views, the abutment's included, must answer to their own identifier and to 9207 and
    // 9216, and refuse 9205.
    for (const auto& [view, typeId] : views)
    {
        EXPECT_EQ(view->getTypeId(), typeId);
        for (int id : {typeId, 9207, 9216})
            EXPECT_TRUE(view->isA(id)) << typeId << " " << id;
        EXPECT_FALSE(view->isA(9205));
        // Run without a component, a view has to return false before it reaches for a solid.
        EXPECT_FALSE(view->run("x.stl")) << "no component";
    }
}

} // namespace
} // namespace KTV::test
