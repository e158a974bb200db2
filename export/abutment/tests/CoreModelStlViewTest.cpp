// The core model and core surface views on real abutments: the files read back by VTK, the
// placements they carry and the counterbore cut they leave behind.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/orders/OrderNumberText.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/CoreSurfaceSteps.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportCoreModelView.h"
#include "export/abutment/ExportCoreSurfView.h"
#include "export/abutment/ekv/EkvExportCoreModelView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"

#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The file holds the mesh: the same triangle count and the same bounds.
void expectFileHolds(vtkPolyData* surface, const TriangleMesh& mesh)
{
    // Each triangle in the file comes back from VTK as one cell, so a lost or doubled triangle
    // shows in the count even where the bounds stay the same.
    EXPECT_EQ(surface->GetNumberOfCells(), mesh.getNumberOfTriangles());
    // The limits start far outside any real coordinate, so the first vertex replaces them. A mesh
    // without vertices would leave them at 1e300 and -1e300 and fail the bounds check.
    double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
    for (const Point3& p : mesh.vertexList())
        for (int k = 0; k < 3; ++k)
        {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    double bounds[6];
    surface->GetBounds(bounds);
    for (int k = 0; k < 3; ++k)
    {
        // VTK orders bounds as xmin, xmax, ymin, ymax, zmin, zmax, so axis k has its low value at
        // 2k and its high value at 2k + 1; y (k = 1) is read from 2 and 3. The tolerance leaves
        // room for rounding of the coordinates in the file.
        EXPECT_NEAR(bounds[2 * k], low[k], 1e-4) << k;
        EXPECT_NEAR(bounds[2 * k + 1], high[k], 1e-4) << k;
    }
}

// Tests here may override CoreSurfModelCS through the static Config, and that value would outlive
// the test object. The fixture therefore sets the setting to "Local" after each test, including
// one that a failed ASSERT ended early.
class CoreModelStlView : public AbutmentExportFixture
{
protected:
    void TearDown() override
    {
        Config::overrideItem("Export", "CoreSurfModelCS", "Local");
        AbutmentExportFixture::TearDown();
    }
};

TEST_F(CoreModelStlView, CoreModelIsTheClosedSolidWithoutCutPlacedForExport)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    abutment->prepareExportPlacement();
    // The solid counts as valid only once real models are wired to it; the unwired abutments
    // further down make the same views fail. The object has to stay in scope until the last mesh
    // is fetched.
    RealSolidModels real(*abutment->getSolid());
    AbutmentSolid& solid = *abutment->getSolid();
    // The cut is switched on beforehand so that finding it off after the run proves that the view
    // itself changed it.
    solid.setCBoreCutEnabled(true);

    ExportCoreModelView view("ExportCoreModelView", abutment);
    const std::string path = folder.file("5353-14a_coremodel.stl");
    LogCapture log("morvane.zpr.components.exportcoremodelview");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"CoreModel file created."});
    EXPECT_FALSE(solid.resolution.cutEnabled) << "the core model leaves the cut off";

    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    ASSERT_GT(surface->GetNumberOfCells(), 0);
    // The mesh is fetched after the run, while the cut is still off, so it is the uncut solid that
    // the view wrote. It is copied because transform works in place and must not move the solid's
    // own mesh.
    TriangleMesh expected = *solid.getSolidMesh();
    // The closed core model is placed with export matrix 0, whereas the core surface tests below
    // use matrix 1.
    expected.transform(abutment->getExportMatrix(0));
    expectFileHolds(surface, expected);
}

// Same course as the titanium test, but both the cut flag and the expected mesh belong to the
// healing model instead of the abutment's solid.
TEST_F(CoreModelStlView, HealingCoreModelComesFromTheHealingModel)
{
    PlainHealingAbutment abutment(kCase, kTooth);
    abutment.placeOnPoiForExport();
    RealHealingModels real(abutment);
    HealingAbutment& healing = *abutment.getHealingModel();
    healing.setCBoreCutEnabled(true);

    EkvExportCoreModelView view("EkvExportCoreModelView", &abutment);
    const std::string path = folder.file("5353H-14a_coremodel.stl");
    LogCapture log("morvane.zpr.components.ekvexportcoremodelview");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Healing CoreModel file created."});
    EXPECT_FALSE(healing.resolution.cutEnabled);
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    ASSERT_GT(surface->GetNumberOfCells(), 0);
    TriangleMesh expected = *healing.getSolidMesh();
    expected.transform(abutment.getExportMatrix(0));
    expectFileHolds(surface, expected);
}

TEST_F(CoreModelStlView, InvalidModelsAndUnwritableFilesAreFailures)
{
    {
        // No real models are wired here, so the run must stop at the solid check, before any file
        // appears on disk.
        TitaniumAbutmentComp unwired("Abutment", brandel::CaseId(kCase), kTooth, false);
        ExportCoreModelView view("ExportCoreModelView", &unwired);
        LogCapture log("morvane.zpr.components.exportcoremodelview");
        EXPECT_FALSE(view.run(folder.file("unwired.stl")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("unwired.stl")));
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Problem Abutment Solid Model!"});
    }
    {
        auto* abutment = place<TitaniumAbutmentComp>();
        abutment->prepareExportPlacement();
        RealSolidModels real(*abutment->getSolid());
        ExportCoreModelView view("ExportCoreModelView", abutment);
        LogCapture log("morvane.zpr.components.exportcoremodelview");
        // The solid is valid this time, so the run gets as far as saving and fails there because
        // the folder does not exist.
        EXPECT_FALSE(view.run(folder.file("missing/folder/core.stl")));
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Failed to save coping file!"});
    }
    {
        TitaniumAbutmentComp unwired("Abutment", brandel::CaseId(kCase), kTooth, false);
        ExportCoreSurfView view("ExportCoreSurfStlView", &unwired);
        LogCapture log("morvane.zpr.components.exportcoresurfview");
        // A folder cannot be made below /proc. The solid is unwired as well, yet the only error
        // expected is the one about the directory, so the view must deal with the folder before it
        // looks at the solid.
        EXPECT_FALSE(view.run("/proc/no-such-folder/coresurf.stl"));
        EXPECT_EQ(
            log.messagesAt("ERROR"),
            std::vector<std::string>{
                "ExportXmlTextView::definition - Could not find and create the case Viewer directory!"});
    }
}

// The core surface restores the cut as it found it, also when the solid is invalid.
TEST_F(CoreModelStlView, CoreSurfaceRestoresTheCutAsFound)
{
    struct Row
    {
        bool cutOn;
        bool wired;
        bool result;
    };
    // The rows are cut on with a valid solid, cut off with a valid solid, and cut on with an
    // invalid solid. The second catches a view that simply switches the cut on at the end, the
    // third one that returns early without restoring it.
    for (const Row& row : {Row{true, true, true}, Row{false, true, true}, Row{true, false, false}})
    {
        SCOPED_TRACE(std::to_string(row.cutOn) + std::to_string(row.wired));
        TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kCase), kTooth, false);
        abutment.prepareExportPlacement();
        std::unique_ptr<RealSolidModels> real;
        if (row.wired)
            real = std::make_unique<RealSolidModels>(*abutment.getSolid());
        // The flag is set after the wiring and right before the view is made, so it is the state
        // that the run finds.
        abutment.getSolid()->setCBoreCutEnabled(row.cutOn);
        ExportCoreSurfView view("ExportCoreSurfStlView", &abutment);
        LogCapture log("morvane.zpr.components.exportcoresurfview");
        EXPECT_EQ(view.run(folder.file("case/coresurf.stl")), row.result);
        EXPECT_EQ(abutment.getSolid()->resolution.cutEnabled, row.cutOn);
        EXPECT_EQ(
            log.messagesAt(row.result ? "INFO" : "ERROR"),
            std::vector<std::string>{row.result ? "Coping file created." : "Problem Abutment Solid Model!"});
    }
}

TEST_F(CoreModelStlView, CoreSurfaceIsPlacedByThePoiAndAnOldFileIsArchived)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    abutment->prepareExportPlacement();
    RealSolidModels real(*abutment->getSolid());
    const std::string path = folder.file("case/5353-14a_coresurf.stl");
    std::filesystem::create_directories(folder.file("case"));
    // The old content is not an STL file, so reading triangles from this path later also shows
    // that the run replaced it.
    TempFolder::write(path, "old");

    // "GLOBAL" selects the case transform: the stored one of the case tooth (if any) times the POI.
    Transformer stored;
    // Without a DAO the transform stays as default-built, which placementWithStored treats as
    // nothing stored, leaving the plain POI placement.
    if (std::unique_ptr<TransformerDAO> dao{TransformerDAOFactory::getDAO("")})
        stored = dao->read(abutment->getCaseItemId(), abutment->getToothNumber());
    // Both rounds write to the same path, so the second one also starts with a file in place, the
    // one left by the first.
    for (const char* system : {"Local", "GLOBAL"})
    {
        SCOPED_TRACE(system);
        ASSERT_EQ(Config::overrideItem("Export", "CoreSurfModelCS", system), 0);
        ExportCoreSurfView view("ExportCoreSurfStlView", abutment);
        ASSERT_TRUE(view.run(path));
        vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
        ASSERT_GT(surface->GetNumberOfCells(), 0);
        EXPECT_TRUE(abutment->getSolid()->resolution.cutEnabled);
        // The view exports the surface without the cut and then restores the flag. The expected
        // mesh must be taken with the cut off too, and the cut goes on again so that the next
        // round starts from the same state.
        abutment->getSolid()->setCBoreCutEnabled(false);
        TriangleMesh expected = *abutment->getSolid()->getMesh();
        abutment->getSolid()->setCBoreCutEnabled(true);
        expected.transform(detail::placementWithStored(stored, abutment->getExportMatrix(1),
                                                       std::string(system) == "GLOBAL"));
        expectFileHolds(surface, expected);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.file("case/archive/5353-14a_coresurf.stl")));
}

// A case scanned with iTero: the global surface is placed by the stored transform times the POI and
// turned by the jaw's quarter turn (tooth 14: (x, y, z) to (x, z, -y)).
TEST_F(CoreModelStlView, ITeroCaseIsTurnedForItsJaw)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    abutment->prepareExportPlacement();
    RealSolidModels real(*abutment->getSolid());
    const int caseItem = abutment->getCaseItemId();
    std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
    std::unique_ptr<CoOptionDAO> options(BusinessOptionsCoOptionDAOFactory::getDAO(""));
    std::unique_ptr<TransformerDAO> transforms(TransformerDAOFactory::getDAO(""));
    ASSERT_TRUE(index && options && transforms);
    // A result of -1 means that the tooth has no index entry yet; an existing entry is kept, so
    // none is created twice.
    if (index->find(caseItem, kTooth) == -1) // as opening the case does
        index->create(caseItem, kTooth);
    ASSERT_TRUE(options->create(
        std::make_shared<XmlBusinessCoOption>(toCoNum(caseItem), kTooth, "REMOTESCANTYPE", "iTero")));
    Transformer stored;
    // The matrix holds 16 values row by row, so indices 0, 5, 10 and 15 are the diagonal. Index 3
    // ends the first row and moves x, here by 4.
    for (int i = 0; i < 4; ++i)
        stored.m[5 * i] = 1.0;
    stored.m[3] = 4.0;
    // An update succeeds if the tooth already has a stored transform; only when it fails is a new
    // one created, for which -1 means failure.
    ASSERT_TRUE(transforms->update(caseItem, kTooth, stored, false) ||
                transforms->create(caseItem, kTooth, stored, "placement") != -1);
    // Clearing the cache makes the run read the option and transform stored just now instead of an
    // earlier copy of the case. The call at the end keeps them from reaching later tests the same
    // way.
    XmlCaseDAO::clearCache();
    // The value is in lower case here and in capitals in the test above; both must select the
    // global placement.
    ASSERT_EQ(Config::overrideItem("Export", "CoreSurfModelCS", "global"), 0);

    ExportCoreSurfView view("ExportCoreSurfStlView", abutment);
    const std::string path = folder.file("case/5353-14a_coresurf.stl");
    ASSERT_TRUE(view.run(path));
    abutment->getSolid()->setCBoreCutEnabled(false);
    TriangleMesh expected = *abutment->getSolid()->getMesh();
    abutment->getSolid()->setCBoreCutEnabled(true);
    // The order matters: the stored transform and the POI place the surface first, and the quarter
    // turn then acts on the placed points. The transform is read back from the DAO, so any
    // rounding in storage is part of the expectation.
    expected.transform(
        detail::placementWithStored(transforms->read(caseItem, kTooth), abutment->getExportMatrix(1), true));
    expected.transform(detail::jawQuarterTurnTransform(kTooth));
    expectFileHolds(readStlBack(path), expected);
    XmlCaseDAO::clearCache();
}

// The core margin point file with iTeroTransform: the margin placed by the stored transform times
// the POI transform, the 100 margin points written unchanged.
TEST_F(CoreModelStlView, CoreMarginPointsFollowTheStoredCaseTransform)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    abutment->prepareExportPlacement();
    RealSolidModels real(*abutment->getSolid());
    const int caseItem = abutment->getCaseItemId();
    std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
    std::unique_ptr<TransformerDAO> transforms(TransformerDAOFactory::getDAO(""));
    ASSERT_TRUE(index && transforms);
    if (index->find(caseItem, kTooth) == -1)
        index->create(caseItem, kTooth);
    Transformer stored;
    for (int i = 0; i < 4; ++i)
        stored.m[5 * i] = 1.0;
    // Index 11 ends the third row, so this moves the points by -6.5 in z.
    stored.m[11] = -6.5;
    ASSERT_TRUE(transforms->update(caseItem, kTooth, stored, false) ||
                transforms->create(caseItem, kTooth, stored, "placement") != -1);
    const Transformer placement =
        detail::placementWithStored(transforms->read(caseItem, kTooth), abutment->getExportMatrix(1), true);

    ExportCoreMarginCurveView view("ExportCoreMarginCurveView", abutment);
    // With IGES off the file is plain text with three numbers per point, which the stream loop
    // below can read.
    view.asIges = false;
    view.iTeroTransform = true;
    const std::string path = folder.file("case/5353-14a_coremagin.asc");
    ASSERT_TRUE(view.run(path));
    std::vector<Point3> expected;
    real.models.margin.getMarginPoints(expected, XForm(placement));
    ASSERT_EQ(expected.size(), 100u);
    std::ifstream in(path);
    std::vector<Point3> written;
    Point3 p;
    // Reading ends at the first value that is not a number or at the end of the file, so trailing
    // text would go unnoticed but a missing point changes the count.
    while (in >> p.x >> p.y >> p.z)
        written.push_back(p);
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_LT(written[i].distance(expected[i]), 1e-4) << i;
    XmlCaseDAO::clearCache();
}

// Checks the placement arithmetic alone, without files. The stored transform moves x by 10 and the
// POI moves y by 2, so (1, 1, 1) goes to (11, 3, 1) with both and to (1, 3, 1) with the POI alone.
// These small whole numbers are exact in doubles, so the distance can be compared with 0.
TEST_F(CoreModelStlView, StoredCaseTransformPlacesTheGlobalCoreSurface)
{
    Transformer stored;
    for (int i = 0; i < 4; ++i)
        stored.m[5 * i] = 1.0;
    stored.m[3] = 10.0;
    Transformer poi;
    for (int i = 0; i < 16; ++i)
        poi.m[i] = i % 5 == 0 ? 1.0 : 0.0;
    poi.m[7] = 2.0;
    const Transformer global = detail::placementWithStored(stored, poi, true);
    EXPECT_EQ(transformPoint(global.m, Point3(1, 1, 1)).distance(Point3(11, 3, 1)), 0.0);
    EXPECT_EQ(transformPoint(detail::placementWithStored(stored, poi, false).m, Point3(1, 1, 1))
                  .distance(Point3(1, 3, 1)),
              0.0);
    // A default-built transform stands for nothing stored: even with the global placement
    // selected, only the POI applies.
    EXPECT_EQ(transformPoint(detail::placementWithStored(Transformer(), poi, true).m, Point3(1, 1, 1))
                  .distance(Point3(1, 3, 1)),
              0.0);
}

TEST_F(CoreModelStlView, JawQuarterTurnByToothRange)
{
    // The rows take both ends of each tooth range. Teeth 1 to 16 map (x, y, z) to (x, z, -y), so
    // (1, 2, 3) becomes (1, 3, -2); teeth 17 to 32 map it to (x, -z, y), giving (1, -3, 2). Tooth
    // 0 is in neither range and leaves the point alone.
    const struct
    {
        int tooth;
        Point3 expected;
    } rows[] = {{1, {1, 3, -2}}, {16, {1, 3, -2}}, {17, {1, -3, 2}}, {32, {1, -3, 2}}, {0, {1, 2, 3}}};
    for (const auto& row : rows)
        EXPECT_EQ(transformPoint(detail::jawQuarterTurnTransform(row.tooth).m, Point3(1, 2, 3))
                      .distance(row.expected),
                  0.0)
            << row.tooth;
}

} // namespace
} // namespace KTV::test
