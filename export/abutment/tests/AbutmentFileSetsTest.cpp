// The abutment writers' dispatch tables, run with views of the real classes whose file writing is
// replaced by a record of the path, on real abutments in their tooth units.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/AbutmentTolvekVtkView.h"
#include "export/abutment/AbutmentWriterSteps.h"
#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ExportCoreMarginCurveView.h"
#include "export/abutment/ExportViewStlView.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/TitaniumExportTextView.h"
#include "export/abutment/ZirconiaBaseStlView.h"
#include "export/abutment/ZirconiaExportTextView.h"
#include "export/abutment/ZrExport.h"
#include "export/abutment/asati/AsaTiAbutmentExport.h"
#include "export/abutment/asati/AsaTiSlotCurveIgesView.h"
#include "export/abutment/asati/AsaTiWilleminStlView.h"
#include "export/abutment/conus/ConusDICapStlView.h"
#include "export/abutment/conus/ConusExport.h"
#include "export/abutment/conus/ConusExportTextView.h"
#include "export/abutment/conus/ConusWilleminStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "services/Config.h"

#include "TempFolder.h"
#include "export/views/tests/RecordedView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// The case and tooth numbers reappear as literals in the expected names, for example
// 6161-8a_core.stl and the viewer/6161 folder, so a change here has to be carried into those
// strings.
constexpr int kFileSetCase = 6161;
constexpr int kFileSetTooth = 8;

// Puts one abutment of the given class under a tooth unit, with material answers that fit the
// class and the production, viewer and lab outputs switched on. A test makes its recorded views,
// passes them to write() with the writer class under test, then reads the outcome from
// recordedPaths(), the export result in data and the abutment's own file lists.
template <class Kind> class AbutmentFileSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record is shared by all tests of the process, and the tests compare it whole, so
        // paths left by an earlier test would fail them.
        recordedPaths().clear();
        // Every instantiation uses the same case and tooth, and an answer once stored is kept.
        // Without clearing first, a conus test's answers would still hold for a titanium test run
        // after it.
        DetermineMaterial::clearAnswers();
        using Q = DetermineMaterial::Question;
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, Q::ConusOverdenture,
                                       std::is_same_v<Kind, ConusAbutmentComp>);
        for (Q q : {Q::SRCrown, Q::ConusBridge, Q::Sunveil})
            DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, q, false);
        // The two material questions always get opposite answers, true and false for zirconia,
        // false and true for titanium and conus.
        const bool zirconia = std::is_same_v<Kind, ZirconiaAbutmentComp>;
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, Q::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kFileSetCase, kFileSetTooth, Q::NonZirconia, !zirconia);
        // The export folder has to exist because the text file is really written there and read
        // back; the other views only record their path.
        fs::create_directories(exportFolder);
        fs::create_directories(folder.file("viewer/6161"));
        fs::create_directories(folder.file("lab/6161"));
        data.setLabExportDir(folder.file("lab"));
        // The revision is the letter that ends the base name: case 6161, tooth 8 and revision a
        // give 6161-8a.
        data.setRevision(kFileSetTooth, "a");
        for (int flag : {ExportData::kProductionFiles, ExportData::kViewerFiles, ExportData::kLabFiles})
            data.setFlag(flag, true);
        // The abutment is created by a member initializer and the fixture never deletes it; from
        // here on it belongs to the tooth unit's tree.
        unit->addChild(abutment);
    }
    void TearDown() override { DetermineMaterial::clearAnswers(); }

    // Runs the writer as an export does: prepare, check that no error code is set, then write. The
    // ASSERT leaves only this helper, so a test goes on after a failed prepare and its later
    // expectations fail as well. The viewer root is passed without the case number, yet the
    // expected viewer path lies in viewer/6161.
    template <class Writer> void write(std::vector<ExportView*> views)
    {
        Writer writer(abutment, &data);
        writer.prepare();
        ASSERT_EQ(data.getExportResult(kFileSetTooth), 0);
        writer.write(exportFolder, folder.file("viewer"), views);
    }

    TempFolder folder{"AbutmentFileSets"};
    // Initialized from folder, so it must stay declared after it.
    const std::string exportFolder = folder.file("export/tooth");
    ExportData data;
    std::unique_ptr<ToothUnitComp> unit =
        std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kFileSetCase), kFileSetTooth);
    // The conus constructor takes no healing flag while the other two do. The choice has to be
    // made with if constexpr, since an ordinary if would compile both calls for each class and
    // fail.
    Kind* abutment = []
    {
        if constexpr (std::is_same_v<Kind, ConusAbutmentComp>)
            return new Kind("Abutment", brandel::CaseId(kFileSetCase), kFileSetTooth);
        else
            return new Kind("Abutment", brandel::CaseId(kFileSetCase), kFileSetTooth, false);
    }();
};

using TitaniumFileSets = AbutmentFileSets<TitaniumAbutmentComp>;
using ZirconiaFileSets = AbutmentFileSets<ZirconiaAbutmentComp>;
using ConusFileSets = AbutmentFileSets<ConusAbutmentComp>;

TEST_F(TitaniumFileSets, EachViewLandsWhereTheTitaniumTableSays)
{
    Recorded<TitaniumExportTextView> text("TitaniumExportTextView", abutment);
    Recorded<TitaniumCoreStlView> core("TitaniumCoreStlView", abutment);
    // Handed in although it belongs to zirconia: the test expects no path from it, which shows
    // that the titanium table passes it over.
    Recorded<ZirconiaBaseStlView> zirconiaBody("ZirconiaBaseStlView", abutment);
    Recorded<ExportViewStlView> viewer("ExportViewStlView", abutment);
    Recorded<ExportAigXmlView> guide("ExportAigXmlView", abutment);
    Recorded<ExportCoreMarginCurveView> margin("ExportCoreMarginView", abutment);
    // These settings show up in the margin view after the write: with the polyline off it is asked
    // for IGES and its file ends in .igs, and useCoreMargin is set.
    ASSERT_EQ(Config::overrideItem("Export", "CoreMarginPolyline", "no"), 0);
    ASSERT_EQ(Config::overrideItem("Export", "UseCoreMargin", "yes"), 0);
    write<TiExport>({&text, &core, &zirconiaBody, &viewer, &guide, &margin});
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
    const std::string base = "6161-8a";
    // The whole list is compared, so the order counts too: core, viewer model, guide, margin. The
    // guide's name has no revision letter. The text file is missing here because that view writes
    // to a stream and not to a path.
    EXPECT_EQ(recordedPaths(),
              (std::vector<std::string>{exportFolder + "/" + base + "_core.stl",
                                        folder.file("viewer/6161") + "/" + base + "_view.stl",
                                        folder.file("lab/6161") + "/6161-8.xml",
                                        folder.file("lab/6161") + "/" + base + "_coremagin.igs"}));
    // The recorded text view writes its own name as content, so the first line tells which view
    // filled the file.
    std::ifstream written(exportFolder + "/" + base + ".txt");
    std::string content;
    std::getline(written, content);
    EXPECT_EQ(content, "TitaniumExportTextView");
    // The production files go to the secondary list and the lab files to the primary one; the
    // viewer model is in neither.
    EXPECT_EQ(abutment->exportedFilesSecondary(),
              (std::vector<std::string>{base + ".txt", base + "_core.stl"}));
    EXPECT_EQ(abutment->exportedFiles(), (std::vector<std::string>{"6161-8.xml", base + "_coremagin.igs"}));
    EXPECT_EQ(core.stlFileType, 2);
    EXPECT_TRUE(margin.useCoreMargin);
    EXPECT_TRUE(margin.asIges);
    EXPECT_EQ(abutment->getExportBaseName(), base);
    EXPECT_EQ(abutment->getMode(), 2) << "the viewer model's resolution stays for the rest of the write";
}

// Both text views are offered and a single .txt is listed, while the two STL parts must come in
// the order old, then current.
TEST_F(ConusFileSets, TheConusTableNamesItsTwoWilleminPartsAndHasNoTitaniumText)
{
    Recorded<ConusExportTextView> text("ConusExportTextView", abutment);
    Recorded<TitaniumExportTextView> titaniumText("TitaniumExportTextView", abutment);
    Recorded<ConusWilleminStlView> willemin("ConusWilleminStlView", abutment);
    Recorded<ConusDICapStlView> cap("ConusDICapStlView", abutment);
    write<ConusExport>({&text, &titaniumText, &willemin, &cap});
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{exportFolder + "/6161-8a_willemin_old.stl",
                                                         exportFolder + "/6161-8a_willemin.stl"}));
    EXPECT_EQ(abutment->exportedFilesSecondary(),
              (std::vector<std::string>{"6161-8a.txt", "6161-8a_willemin_old.stl", "6161-8a_willemin.stl"}));
}

TEST_F(TitaniumFileSets, TheScrewAccessTableHasItsSlotAndWilleminAndNoVirtualCrownTolvekFiles)
{
    fs::create_directories(folder.file("tolvek"));
    data.setOutputName(folder.file("tolvek"));
    // Comes on top of the three flags from SetUp; the Tolvek file goes to the output name's
    // folder, not to the export folder.
    data.setFlag(ExportData::kTolvekOutput, true);
    Recorded<AsaTiSlotCurveIgesView> slot("AsaAbutmentTiSlotCurveView", abutment);
    Recorded<TitaniumCoreStlView> titaniumCore("TitaniumCoreStlView", abutment);
    Recorded<AsaTiWilleminStlView> willemin("AsaAbutmentTiWilleminView", abutment);
    Recorded<AbutmentTolvekVtkView> tolvek("AbutmentTolvekVtkView", abutment);
    Recorded<VirtualCrownTolvekVtkView> virtualCrown("VirtualCrownTolvekVtkView", abutment);
    write<AsaTiAbutmentExport>({&slot, &titaniumCore, &willemin, &tolvek, &virtualCrown});
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
    // Five views go in and three paths come out: the titanium core and the virtual crown leave
    // none. The check is fatal because the lines below index the list.
    ASSERT_EQ(recordedPaths().size(), 3u);
    EXPECT_EQ(recordedPaths()[0], exportFolder + "/6161-8a_asaslot.igs");
    EXPECT_EQ(recordedPaths()[1], exportFolder + "/6161-8a_asawillemin.stl");
    // A match at position 0 means the path starts with the Tolvek folder; the rest of the file
    // name is left open.
    EXPECT_EQ(recordedPaths()[2].rfind(folder.file("tolvek") + "/", 0), 0u) << "the abutment's Tolvek file";
    EXPECT_EQ(abutment->exportedFilesSecondary(),
              (std::vector<std::string>{"6161-8a_asaslot.igs", "6161-8a_asawillemin.stl"}));
}

// Zirconia names carry a Z after the case number, 6161Z-8a instead of 6161-8a, and the titanium
// core view offered here leaves no path.
TEST_F(ZirconiaFileSets, TheZirconiaTableHasItsOwnTextAndBodyRows)
{
    Recorded<ZirconiaExportTextView> text("ZirconiaExportTextView", abutment);
    Recorded<TitaniumCoreStlView> titaniumCore("TitaniumCoreStlView", abutment);
    Recorded<ZirconiaBaseStlView> body("ZirconiaBaseStlView", abutment);
    write<ZrExport>({&text, &titaniumCore, &body});
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 0);
    EXPECT_EQ(recordedPaths(), std::vector<std::string>{exportFolder + "/6161Z-8a_body.stl"});
    EXPECT_EQ(abutment->exportedFilesSecondary(),
              (std::vector<std::string>{"6161Z-8a.txt", "6161Z-8a_body.stl"}));
}

} // namespace
} // namespace KTV::test

namespace KTV::test
{
namespace
{

// A first export (no diameter stored by an earlier run) is judged by the diameter measured now.
TEST_F(TitaniumFileSets, TheBlankCheckJudgesTheDiameterMeasuredNow)
{
    ASSERT_DOUBLE_EQ(abutment->maxAbutmentDiameter(), 0.0);
    const double blank = abutment->getBlank().dia;
    struct Row
    {
        const char* setting;
        double measured;
        int code;
    };
    // With the check on, a diameter 0.5 over the blank gives code 9, and one equal to the blank
    // gives 0, so the limit itself still passes. With the check off, the same excess gives 0.
    for (const Row& row :
         std::vector<Row>{{"yes", blank + 0.5, 9}, {"yes", blank, 0}, {"no", blank + 0.5, 0}})
    {
        ASSERT_EQ(Config::overrideItem("Export", "CheckBlankConstraint", row.setting), 0);
        // Reset for each row, so that the 9 of the first row cannot be taken for the result of the
        // second.
        data.setExportResult(kFileSetTooth, 0);
        checkBlankDiameter(*abutment, data, kFileSetTooth, row.measured);
        EXPECT_EQ(data.getExportResult(kFileSetTooth), row.code) << row.setting << " " << row.measured;
    }
}

// No models are wired into the solid here. The measuring function returns 0.0, which is no excess
// over a blank, so code 2 comes from the missing solid and not from the diameter, whose code is 9.
TEST_F(TitaniumFileSets, AnAbutmentWithoutAValidSolidIsAnInvalidModel)
{
    checkAbutmentBlankConstraint(*abutment, data, kFileSetTooth, [] { return 0.0; });
    EXPECT_EQ(data.getExportResult(kFileSetTooth), 2);
    EXPECT_EQ(abutment->getMode(), 1);
}

} // namespace
} // namespace KTV::test

namespace KTV::test
{
namespace
{

TEST_F(TitaniumFileSets, ARealSolidIsMeasuredInTheExportFrameAndWiderThanItsBlankOnItsFirstExport)
{
    RealSolidModels real(*abutment->getSolid());
    TiExport writer(abutment, &data);
    writer.prepare();
    const std::pair<double, double> measures = writer.getBlankMeasures();

    const TriangleMesh& solid = *abutment->getSolid()->getSolidMesh();
    ASSERT_GT(solid.getNumberOfVertices(), 0);
    // The helper takes the mesh by value, so moving it into the export frame leaves the abutment's
    // solid as it was.
    const std::pair<double, double> byHand = heightAndDiameterAlongY(solid, abutment->getExportMatrix(0));
    // Keeps the comparison by hand from passing on two empty measurements that agree at zero.
    EXPECT_GT(measures.first, 1.0);
    EXPECT_NEAR(measures.first, byHand.first, 1e-9);
    EXPECT_NEAR(measures.second, byHand.second, 1e-9);

    ASSERT_DOUBLE_EQ(abutment->maxAbutmentDiameter(), 0.0) << "no earlier export stored a diameter";
    ASSERT_EQ(Config::overrideItem("Export", "CheckBlankConstraint", "yes"), 0);
    writer.checkBlankConstraint();
    // The expected code follows from the measured diameter; the next line then pins that this
    // solid is wider than its blank, so the case really tested is code 9.
    EXPECT_EQ(data.getExportResult(kFileSetTooth), measures.second > abutment->getBlank().dia ? 9 : 0);
    EXPECT_GT(measures.second, abutment->getBlank().dia);
}

TEST_F(ConusFileSets, TheConusIsMeasuredWithoutTheCounterboreCutWhichComesBackOn)
{
    RealSolidModels real(*abutment->getSolid());
    ConusExport writer(abutment, &data);
    writer.prepare();
    const std::pair<double, double> measures = writer.getBlankMeasures();
    EXPECT_GT(measures.first, 1.0);
    EXPECT_GT(measures.second, 1.0);
    // Measuring switches a flag on the abutment's own solid, which later steps use as well. Left
    // off, it would leave the counterbore out of whatever is built from that solid afterwards.
    EXPECT_TRUE(abutment->getSolid()->resolution.cutEnabled);
}

} // namespace
} // namespace KTV::test
