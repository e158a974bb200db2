// The healing abutment's writer on a real abutment with a real healing model: its table, the
// internal file names, the placement it makes itself and the measures of the healing solid.
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/production/ExportData.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/abutment/ekv/EkvExport.h"
#include "export/abutment/ekv/EkvExportCBoreCurveIgesView.h"
#include "export/abutment/ekv/EkvExportImageView.h"
#include "export/abutment/ekv/EkvExportTextView.h"
#include "export/abutment/ekv/EkvExportViewStlView.h"
#include "export/abutment/ekv/EkvExportXmlTextView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/Config.h"

#include "TempFolder.h"
#include "export/views/tests/RecordedView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Runs the healing abutment's export writer on a fake case in a temporary folder and checks what
// it leaves behind. The fixture wires up the export data, the folders and a unit holding the
// abutment, and prepared() hands each test a writer that has already gone through prepare(). From
// there the tests look at recorded output paths, the export frame and matrices, or the measures of
// the solid. Success and failure come back through the tooth's export result in the shared
// ExportData, where 0 means nothing was found wrong.
constexpr int kHealingFileSetCase = 6161;
constexpr int kHealingFileSetTooth = 8;

// The using declaration makes the view's temporary subfolder public, so the naming test can read
// what the writer stored there.
class RecordedCBoreCurve : public Recorded<EkvExportCBoreCurveIgesView>
{
public:
    using Recorded::m_temporarySubfolder;
    using Recorded::Recorded;
};

// Config overrides and the recorded path list live outside the fixture, so SetUp puts the ones it
// relies on into a known state before a test body runs.
class HealingFileSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is shared between tests, and paths left by an earlier one would break the exact
        // comparison in the naming test.
        recordedPaths().clear();
        fs::create_directories(exportFolder);
        // The viewer and lab folders get a subfolder named after the case number. The writer is
        // given just the parent folder and adds "6161" itself, whereas the production folder is
        // used exactly as passed.
        fs::create_directories(folder.file("viewer/6161"));
        fs::create_directories(folder.file("lab/6161"));
        data.setLabExportDir(folder.file("lab"));
        // The revision is the last letter of the base name: case 6161, prefix H, tooth 8 and
        // revision a give "6161H-8a".
        data.setRevision(kHealingFileSetTooth, "a");
        data.setFileFormat("ascii");
        for (int flag : {ExportData::kProductionFiles, ExportData::kViewerFiles, ExportData::kLabFiles})
            data.setFlag(flag, true);
        // The fixture keeps only a raw pointer and never deletes the abutment itself, relying on
        // the unit to take over its child.
        unit->addChild(abutment);
        // Pins the prefix so the expected "6161H" names do not depend on the installed
        // configuration. A failed assertion in SetUp also keeps the test body from running.
        ASSERT_EQ(Config::overrideItem("HealingAbutmentExport", "Prefix", "H"), 0);
    }

    // The export type is set before prepare(), and tests call this after their models and
    // overrides are in place. The writer reports into the fixture's data and works on its
    // abutment, so it must not outlive the fixture.
    EkvExport prepared()
    {
        EkvExport writer(abutment, &data);
        writer.exportType = 16;
        writer.prepare();
        return writer;
    }

    // Must stay declared before exportFolder, whose initializer calls folder.file(); members are
    // initialized in declaration order.
    TempFolder folder{"HealingFileSet"};
    const std::string exportFolder = folder.file("export/tooth");
    ExportData data;
    std::unique_ptr<ToothUnitComp> unit = std::make_unique<ToothUnitComp>(
        "ToothUnit", brandel::CaseId(kHealingFileSetCase), kHealingFileSetTooth);
    PlainHealingAbutment* abutment = new PlainHealingAbutment(kHealingFileSetCase, kHealingFileSetTooth);
};

// Both settings run through one set of views. With "false" production files start with "6161H-8a";
// with "true" the H is dropped, giving "6161-8a". Viewer files, the temporary subfolder and
// getExportBaseName() keep the H either way, and the guide is "6161-8.xml" with neither prefix nor
// revision.
TEST_F(HealingFileSet, InternalNameReplacesThePrefixedNameExceptForViewerFilesAndGuide)
{
    struct Row
    {
        const char* useInternalName;
        std::string production; // the name production files start with
    };
    for (const Row& row : {Row{"false", "6161H-8a"}, Row{"true", "6161-8a"}})
    {
        SCOPED_TRACE(row.useInternalName);
        recordedPaths().clear();
        // Clears the result of the previous row, so the check after prepared() speaks for this row
        // alone.
        data.setExportResult(kHealingFileSetTooth, 0);
        ASSERT_EQ(Config::overrideItem("HealingAbutment", "UseInternalName", row.useInternalName), 0);
        Recorded<EkvExportTextView> text("EkvExportTextView", abutment);
        RecordedCBoreCurve cbore("EkvExportCBoreCurveView", abutment);
        Recorded<EkvCoreStlView> core("EkvCoreStlView", abutment);
        Recorded<TitaniumCoreStlView> titanium("TitaniumCoreStlView", abutment);
        Recorded<EkvExportImageView> image("EkvExportImageView", abutment);
        Recorded<EkvExportViewStlView> viewer("EkvExportViewStlView", abutment);
        Recorded<EkvExportXmlTextView> viewerXml("EkvExportXmlTextView", abutment);
        Recorded<ExportAigXmlView> guide("ExportAigXmlView", abutment);
        // Holds plain pointers to the local views, which therefore have to live until write()
        // returns. The titanium view is offered as well, although no path or file name for it is
        // expected below.
        std::vector<ExportView*> views{&text, &cbore, &core, &titanium, &image, &viewer, &viewerXml, &guide};
        EkvExport writer = prepared();
        ASSERT_EQ(data.getExportResult(kHealingFileSetTooth), 0);
        ASSERT_TRUE(writer.write(exportFolder, folder.file("viewer"), views));

        const std::string name = row.production;
        const std::string viewerFolder = folder.file("viewer/6161");
        // The vector comparison also fixes the order of writing, which follows the order of the
        // views. The text view is missing from this list and is checked through its file instead.
        EXPECT_EQ(recordedPaths(), (std::vector<std::string>{
                                       exportFolder + "/" + name + "_cbore.igs",
                                       exportFolder + "/" + name + "_core.stl",
                                       exportFolder + "/" + name + ".jpg",
                                       viewerFolder + "/6161H-8a_view_cha.stl",
                                       viewerFolder + "/6161H-8a_h.xml",
                                       folder.file("lab/6161") + "/6161-8.xml",
                                   }));
        // The recorded text view leaves its own name as the file's first line, which proves that
        // this view wrote the file under the production name.
        std::ifstream written(exportFolder + "/" + name + ".txt");
        std::string content;
        std::getline(written, content);
        EXPECT_EQ(content, "EkvExportTextView");
        // Production files are listed as secondary files, by bare name without folder. The guide
        // is the single entry in exportedFiles(), and the viewer files appear in neither list.
        EXPECT_EQ(abutment->exportedFilesSecondary(),
                  (std::vector<std::string>{name + ".txt", name + "_cbore.igs", name + "_core.stl",
                                            name + ".jpg"}));
        EXPECT_EQ(abutment->exportedFiles(), std::vector<std::string>{"6161-8.xml"});
        EXPECT_EQ(core.exportName, name);
        EXPECT_EQ(viewer.exportName, "6161H-8a");
        EXPECT_EQ(cbore.m_temporarySubfolder, "6161H-8a");
        EXPECT_EQ(abutment->getExportBaseName(), "6161H-8a");
        EXPECT_EQ(core.stlFileType, 1) << "ASCII unless the format is binary";
        EXPECT_EQ(abutment->getMode(), 2);
    }
}

// Calls the abutment's own placement first to show that it leaves the frame unturned, then lets
// the writer place it. Without that first check, a frame already turned by the abutment would pass
// as the writer's work.
TEST_F(HealingFileSet, WriterPlacesThePlainAbutmentOnItsPoiItself)
{
    abutment->prepareExportPlacement();
    EXPECT_EQ(abutment->getExportFrame().yAxis.z, 0.0) << "the plain abutment places nothing itself";

    EkvExport writer = prepared();
    writer.preparePlacement();
    const CoordinateFrame& frame = abutment->getExportFrame();
    const Vector3 axes[3] = {frame.xAxis, frame.yAxis, frame.zAxis};
    // A quarter turn about x: y now points along the old z, and z along the old negative y. The
    // frame stays right-handed, since (1,0,0) x (0,0,1) = (0,-1,0). The difference must be exactly
    // zero, with no rounding allowed.
    const Vector3 expected[3] = {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0)};
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(Vector3(axes[a] - expected[a]).length(), 0.0) << a;
    EXPECT_EQ(Vector3(frame.origin).length(), 0.0);

    // The abutment may have no transform parameters; default ones then stand in, so the expected
    // matrix can still be built.
    TransformParameters neutral;
    const TransformParameters* t = abutment->getTransformParameters();
    if (!t)
        t = &neutral;
    Transformer poi;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    // Matrices 0 and 1 must both equal the POI transform, so a placement that filled just one of
    // them fails here.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_DOUBLE_EQ(abutment->getExportMatrix(0).m[i], poi.m[i]) << i;
        EXPECT_DOUBLE_EQ(abutment->getExportMatrix(1).m[i], poi.m[i]) << i;
    }
}

// Compares the writer's height and diameter with values computed from the same mesh and export
// matrix 0, then feeds the diameter into the blank check.
TEST_F(HealingFileSet, MeasuresTheHealingSolidWithItsCounterboreCutInTheExportFrame)
{
    RealHealingModels real(*abutment);
    EkvExport writer = prepared();
    const std::pair<double, double> measures = writer.getBlankMeasures();
    // Fetched after getBlankMeasures(), so the mesh measured by hand is the one with the
    // counterbore cut that the writer measured.
    HealingAbutment& healing = *abutment->getHealingModel();
    EXPECT_TRUE(healing.resolution.cutEnabled);

    const TriangleMesh& solid = *healing.getSolidMesh();
    ASSERT_GT(solid.getNumberOfVertices(), 0);
    const std::pair<double, double> byHand = heightAndDiameterAlongY(solid, abutment->getExportMatrix(0));
    // Guards against an empty or flat solid, for which both ways of measuring could agree on a
    // meaningless value.
    EXPECT_GT(measures.first, 1.0);
    EXPECT_NEAR(measures.first, byHand.first, 1e-9);
    EXPECT_NEAR(measures.second, byHand.second, 1e-9);

    ASSERT_EQ(Config::overrideItem("Export", "CheckBlankConstraint", "yes"), 0);
    writer.checkBlankConstraint();
    // A diameter larger than the blank's gives result 9, otherwise the result stays 0. The
    // expectation is derived from the measured value, so it holds on whichever side of the limit
    // the real model falls.
    EXPECT_EQ(data.getExportResult(kHealingFileSetTooth), measures.second > abutment->getBlank().dia ? 9 : 0);
}

// No RealHealingModels is created here, so the abutment has no real solid to check. The same call
// then records 2, which callers can tell apart from the 9 of a solid too wide for its blank.
TEST_F(HealingFileSet, WithoutAValidAbutmentSolidTheModelIsInvalid)
{
    EkvExport writer = prepared();
    writer.checkBlankConstraint();
    EXPECT_EQ(data.getExportResult(kHealingFileSetTooth), 2);
}

} // namespace
} // namespace KTV::test
