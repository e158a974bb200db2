// The healing abutment's viewer model: decimated by the level of detail, placed by the coordinate
// system, written as STL, legacy VTK with its STL twin, or VTK XML, and read back by VTK.
#include "design/solids/HealingAbutment.h"
#include "export/abutment/ekv/EkvExportViewStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include "TempFolder.h"
#include "export/views/tests/StlReadBack.h"

#include <vtkPolyDataReader.h>
#include <vtkXMLPolyDataReader.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// Writes the healing abutment's viewer model in its different formats and reads the files back to
// compare them with the solid in memory. The fixture points the data folder at a temporary one,
// places the abutment on its POI and supplies a real healing model. Tests steer the view through
// the abutment's file format and the "Export" settings, mostly by way of run(). Those settings
// outlive a test, so TearDown puts them back.
constexpr int kViewerModelCase = 9191;
constexpr int kViewerModelTooth = 24;

// The abutment and its models are rebuilt for each test, so a view that changes the solid cannot
// affect the next test.
class HealingViewerModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before DataPaths::viewer(), so that the path resolves inside the temporary
        // folder.
        setEnv("QUORVANE_DATA_DIR", folder.file("data"));
        viewer = DataPaths::viewer();
        std::filesystem::create_directories(viewer);
        // Fills the export matrix that the "Global" test uses to work out the expected position.
        abutment.placeOnPoiForExport();
    }
    // Runs even after a failed assertion. Without it, the 0.5 level of detail, the "Global" system
    // or the switched-off formats would carry over into later tests.
    void TearDown() override
    {
        setEnv("QUORVANE_DATA_DIR", "");
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, const char*>>{{"ViewModelLOD", "0.75"},
                                                              {"ViewModelCS", "Local"},
                                                              {"GenerateVTK", "true"},
                                                              {"GenerateSTL", "true"}})
            Config::overrideItem("Export", key, value);
    }
    // Sets the format on the abutment before the view is built and returns the path even when the
    // run is expected to fail. The "case" subfolder is not created here; the view makes it when
    // needed.
    std::string run(const std::string& format, const std::string& name, bool expected = true)
    {
        abutment.setViewFileFormat(format);
        EkvExportViewStlView view("EkvExportViewStlView", &abutment);
        const std::string path = viewer + "/case/" + name;
        EXPECT_EQ(view.run(path), expected) << name;
        return path;
    }

    TempFolder folder{"HealingViewerModel"};
    std::string viewer;
    // Declared before the models, which are built from it and so are destroyed before it.
    PlainHealingAbutment abutment{kViewerModelCase, kViewerModelTooth};
    RealHealingModels real{abutment};
};

TEST_F(HealingViewerModel, LevelOfDetailIsClampedToAReduction)
{
    // The reduction is one minus the level of detail, held between 0 and 0.95. A level of 1.3
    // would give -0.3 and becomes 0; a level of 0.0 would give 1 and becomes 0.95, so a model is
    // never reduced to nothing.
    const std::pair<double, double> rows[] = {{0.75, 0.25}, {1.0, 0.0},  {1.3, 0.0},
                                              {0.05, 0.95}, {0.0, 0.95}, {0.5, 0.5}};
    for (const auto& [lod, reduction] : rows)
        EXPECT_NEAR(detail::viewModelReduction(lod), reduction, 1e-12) << lod;
    // Only the extension of the file name is replaced; the dot in the folder "/a.b" must survive.
    EXPECT_EQ(detail::stlTwinPath("/a.b/9191H-24a_view.vtk"), "/a.b/9191H-24a_view.stl");
}

TEST_F(HealingViewerModel, StlModelIsTheDecimatedHealingSurfaceWithItsCut)
{
    LogCapture log("morvane.zpr.components.ekvexportviewstlview");
    // Despite its name this model is reduced too, as the comparison with the solid's triangle
    // count shows.
    const std::string full = run("stl", "full_view.stl");
    ASSERT_EQ(Config::overrideItem("Export", "ViewModelLOD", "0.5"), 0);
    const std::string half = run("stl", "half_view.stl");
    EXPECT_TRUE(abutment.getHealingModel()->resolution.cutEnabled) << "the cut stays on";
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"View model file created.", "View model file created."}));
    const vtkIdType fullCells = readStlBack(full)->GetNumberOfCells();
    const vtkIdType halfCells = readStlBack(half)->GetNumberOfCells();
    // Counted after both runs. Had the view decimated the solid itself rather than a copy, this
    // number would have shrunk as well and the next check would fail.
    const int solid = abutment.getHealingModel()->getSolidMesh()->getNumberOfTriangles();
    EXPECT_LT(fullCells, solid);
    EXPECT_LT(halfCells, fullCells);
    // At level 0.5 between 40 and 60 percent of the solid's triangles may remain, as decimation
    // does not hit the target exactly. The cast prevents an integer division, which would give 0.
    EXPECT_NEAR(static_cast<double>(halfCells) / solid, 0.5, 0.1);
}

// Only "Global" places the model; with no stored transform the POI's placement is used.
TEST_F(HealingViewerModel, OnlyGlobalPlacesTheModel)
{
    const std::string local = run("stl", "local_view.stl");
    double localBounds[6];
    readStlBack(local)->GetBounds(localBounds);
    // The setting is compared with its case: "global" and "GLOBAL" are accepted without an error
    // but leave the model where "Local" has it.
    for (const char* system : {"global", "GLOBAL", "Global"})
    {
        SCOPED_TRACE(system);
        ASSERT_EQ(Config::overrideItem("Export", "ViewModelCS", system), 0);
        const std::string path = run("stl", std::string(system) + "_view.stl");
        double bounds[6];
        readStlBack(path)->GetBounds(bounds);
        // Works on a copy, so the transform does not move the abutment's own solid.
        TriangleMesh placed = *abutment.getHealingModel()->getSolidMesh();
        placed.transform(abutment.getExportMatrix(1));
        double placedY = -1e300;
        for (const Point3& p : placed.vertexList())
            placedY = std::max(placedY, p.y);
        // bounds[3] is the largest y in VTK's order. The tolerance allows for decimation shifting
        // the outermost points; the unplaced models come from the same reduction and must match in
        // all six bounds.
        if (std::string(system) == "Global")
            EXPECT_NEAR(bounds[3], placedY, 0.05);
        else
            for (int i = 0; i < 6; ++i)
                EXPECT_DOUBLE_EQ(bounds[i], localBounds[i]);
    }
}

TEST_F(HealingViewerModel, VtkFormatWritesItsStlTwinAndArchivesBoth)
{
    std::filesystem::create_directories(viewer + "/case");
    // The temporary stream closes at the end of the statement, so the old file is complete on disk
    // before the view archives it.
    std::ofstream(viewer + "/case/9191H-24a_view.vtk") << "old";
    std::ofstream(viewer + "/case/9191H-24a_view.stl") << "old";
    const std::string path = run("vtk", "9191H-24a_view.vtk");
    EXPECT_TRUE(std::filesystem::exists(viewer + "/case/archive/9191H-24a_view.vtk"));
    EXPECT_TRUE(std::filesystem::exists(viewer + "/case/archive/9191H-24a_view.stl"));
    vtkNew<vtkPolyDataReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    const vtkIdType cells = reader->GetOutput()->GetNumberOfCells();
    EXPECT_GT(cells, 0);
    // Equal counts show that the twin holds the same decimated surface, not a separately reduced
    // one.
    EXPECT_EQ(readStlBack(viewer + "/case/9191H-24a_view.stl")->GetNumberOfCells(), cells);

    // Without both switches nothing is written, and the decimation's success is reported.
    ASSERT_EQ(Config::overrideItem("Export", "GenerateVTK", "false"), 0);
    ASSERT_EQ(Config::overrideItem("Export", "GenerateSTL", "false"), 0);
    LogCapture log("morvane.zpr.components.ekvexportviewstlview");
    const std::string none = run("vtk", "none_view.vtk");
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"View model file created."});
}

// Builds the view directly because run() keeps its view to itself, and the ASCII request has to be
// set on the view before it writes.
TEST_F(HealingViewerModel, VtpIsBinaryEvenWhenAsciiIsAsked)
{
    abutment.setViewFileFormat("vtp");
    EkvExportViewStlView view("EkvExportViewStlView", &abutment);
    view.stlFileType = 1;
    const std::string path = viewer + "/case/9191H-24a_view.vtp";
    ASSERT_TRUE(view.run(path));
    std::ifstream in(path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // VTK's XML names the encoding of each data array in this attribute, so its absence shows that
    // the ASCII request was ignored.
    EXPECT_EQ(text.find("format=\"ascii\""), std::string::npos);
    vtkNew<vtkXMLPolyDataReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    EXPECT_GT(reader->GetOutput()->GetNumberOfCells(), 0);
}

// Provokes three failures, each with its own message and exactly one ERROR entry. Their order
// matters, as the last one removes the folder the others need.
TEST_F(HealingViewerModel, MissingFoldersAndUnwritableFilesAreFailures)
{
    LogCapture log("morvane.zpr.components.ekvexportviewstlview");
    // The leading ".." steps climb to the root, where further ones have no effect, and end under
    // /proc, where no folder can be created.
    run("stl", "../../../../../../../../../../proc/no-such/x_view.stl", false);
    // A folder already holding the target's name makes opening the file fail, although the case
    // folder itself is fine.
    std::filesystem::create_directories(viewer + "/case/taken_view.stl");
    run("stl", "taken_view.stl", false);
    std::filesystem::remove_all(viewer);
    run("stl", "gone_view.stl", false);
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{
                  "ExportXmlTextView::definition - Could not find and create the case Viewer directory!",
                  "Failed to save View model file!",
                  "ExportXmlTextView::definition - Could not find Viewer directory!"}));
}

} // namespace
} // namespace KTV::test
