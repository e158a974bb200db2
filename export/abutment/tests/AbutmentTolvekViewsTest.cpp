// The Tolvek views of an abutment: the part element with its stored view transform through the
// XML file driver, and the legacy VTK data file, for real abutments in a case.
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/AbutmentTolvekVtkView.h"
#include "export/abutment/AbutmentTolvekXmlView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "export/machining/TolvekPartRecord.h"
#include "export/writers/OpenOutputFile.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkSmartPointer.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace KTV::test
{
namespace
{

using AbutmentTolvekViews = AbutmentExportFixture;

TEST_F(AbutmentTolvekViews, OrderedAbutmentGetsTypeSubtypeMaterialAndTheStoredViewTransform)
{
    using Q = DetermineMaterial::Question;
    // These answers decide the part's subtype and material below; the next test gives none and
    // gets a virtual abutment.
    answer({Q::Abutment, Q::Sunveil, Q::DovrenCrown, Q::AngulatedScrewAccess});
    auto* abutment = place<TitaniumAbutmentComp>();
    Transformer stored;
    // Every fifth element of the 16 lies on the diagonal (0, 5, 10 and 15), so this is the
    // identity matrix.
    for (int i = 0; i < 16; ++i)
        stored.m[i] = i % 5 == 0 ? 1.0 : 0.0;
    // Last element of the first row. It makes the stored transform differ from a plain identity
    // and appears in the text as "1 0 0 2.5 ".
    stored.m[3] = 2.5;
    {
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_NE(dao, nullptr);
        // As opening the case does; an earlier test in this process may have made it already.
        XmlCaseToothIndexDAO index(std::string("test.SE"));
        // A negative result means the tooth has no entry yet; creating it just in that case lets
        // the test run alone as well as after others.
        if (index.find(kCase, kTooth) < 0)
        {
            ASSERT_NE(index.create(kCase, kTooth), -1);
        }
        // Update is tried first, and create runs only if it fails, so a transform left by an
        // earlier test is overwritten and a missing one is made. This has to be stored before the
        // view runs, and the block ends both data access objects by then.
        ASSERT_TRUE(dao->update(kCase, kTooth, stored, false) ||
                    dao->create(kCase, kTooth, stored, "placement") != -1);
    }
    AbutmentTolvekXmlView view("AbutmentTolvekXmlView", abutment);
    // The name matters: without its extension it is expected as the part's datafile.
    const std::string path = folder.file("abutment_tolvek_14.xml");
    ASSERT_TRUE(view.run(path));
    const std::string text = readFile(path);
    // The expected text comes from the same writer the record type belongs to, so this comparison
    // checks which values the view chooses, not the format. The two searches after it look at the
    // written text itself.
    EXPECT_EQ(text, writeTolvekPart(
                        [&]
                        {
                            TolvekPartRecord part;
                            part.type = "abutment";
                            part.subtype = "CustomBaseASA";
                            part.material = "Sunveil";
                            // The colour is looked up under the material's name, so it follows the
                            // configuration.
                            part.color = Config::getString("TolvekColor", "Abutment.Sunveil");
                            part.datafile = "abutment_tolvek_14";
                            part.tooth = kTooth;
                            return part;
                        }(),
                        stored, abutment->getExportMatrix(1)));
    EXPECT_NE(text.find("material=\"Sunveil\""), std::string::npos) << text;
    EXPECT_NE(text.find("<transform type=\"view\">1 0 0 2.5 "), std::string::npos) << text;
}

TEST_F(AbutmentTolvekViews, PlaceholderAbutmentIsAVirtualAbutmentWithoutSubtypeOrMaterial)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    AbutmentTolvekXmlView view("AbutmentTolvekXmlView", abutment);
    std::ostringstream out;
    ASSERT_TRUE(view.runOnStream(out));
    const std::string text = out.str();
    // With position 0, rfind matches at the very start only, so the part element must open the
    // text with nothing before it.
    EXPECT_EQ(text.rfind("<part type=\"virtual abutment\"", 0), 0u) << text;
    EXPECT_EQ(text.find("material="), std::string::npos);
    EXPECT_EQ(text.find("subtype="), std::string::npos);
    // Although no material is written, a colour still is, and it is the titanium one.
    EXPECT_NE(text.find("color=\"" + Config::getString("TolvekColor", "Abutment.Titanium") + "\""),
              std::string::npos);
}

TEST_F(AbutmentTolvekViews, FailuresAreReportedAndTheVtkViewHasNoStreamRoad)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    AbutmentTolvekXmlView xmlView("AbutmentTolvekXmlView", abutment);
    // The view does not make the missing folder; it reports failure.
    EXPECT_FALSE(xmlView.run(folder.file("missing/abutment_tolvek_14.xml")));

    AbutmentTolvekVtkView vtkView("AbutmentTolvekVtkView", abutment);
    std::ostringstream out;
    EXPECT_FALSE(vtkView.runOnStream(out));
    EXPECT_TRUE(out.str().empty());

    // Has the same case and tooth as the abutment but is a different kind of component, so the two
    // refusals below can only be due to its type.
    ToothUnitComp notAnAbutment("ToothUnit", brandel::CaseId(kCase), kTooth);
    AbutmentTolvekVtkView wrongVtk("AbutmentTolvekVtkView", &notAnAbutment);
    AbutmentTolvekXmlView wrongXml("AbutmentTolvekXmlView", &notAnAbutment);
    EXPECT_FALSE(wrongVtk.run(folder.file("wrong.vtk")));
    EXPECT_FALSE(wrongXml.runOnStream(out));
}

TEST_F(AbutmentTolvekViews, VtkViewWritesTheSolidMeshAsLegacyPolyData)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    // The abutment's own solid reads the real models of the solid tests.
    static OcclusionFixture models(1);
    AbutmentSolid& solid = *abutment->getSolid();
    // The models have to be wired in before the view runs, since running it needs the solid's
    // mesh.
    wireRealModels(solid, models, *abutment->getOcclusalProfile(), *abutment->getCounterBore(),
                   fixtureAbutment());
    solid.setMeshResolution(40, 40, 0.25, false, true, false, 0.32, 0.5, true, 0.2, true, 12);
    AbutmentTolvekVtkView view("AbutmentTolvekVtkView", abutment);
    const std::string path = folder.file("abutment_tolvek_14.vtk");
    ASSERT_TRUE(view.run(path));
    const std::shared_ptr<const TriangleMesh> mesh = abutment->getSolid()->getSolidMesh();
    // An empty mesh would agree with an empty file, so the counts below mean something only when
    // there are triangles.
    ASSERT_GT(mesh->getNumberOfTriangles(), 0);
    auto reader = vtkSmartPointer<vtkPolyDataReader>::New();
    reader->SetFileName(path.c_str());
    reader->Update();
    ASSERT_TRUE(reader->IsFilePolyData());
    // Compares numbers of points and polygons, not coordinates.
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), mesh->getNumberOfVertices());
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPolys(), mesh->getNumberOfTriangles());
}

TEST(OpenOutputFile, AddsOutputModeAndLeavesAFailedStreamForAMissingFolder)
{
    TempFolder folder("OpenOutputFile");
    {
        // Just trunc is passed, without out, so a usable stream shows that the function adds the
        // output mode. The inner blocks matter too: each closes its stream, and so writes out its
        // text, before the file is opened again.
        std::ofstream out = openOutputFile(folder.file("a.txt"), std::ios_base::trunc);
        ASSERT_TRUE(out.good());
        out << "one";
    }
    {
        // Appending must keep "one", hence the expected "onetwo"; an open that cut the file would
        // leave just "two".
        std::ofstream out = openOutputFile(folder.file("a.txt"), std::ios_base::app);
        out << "two";
    }
    EXPECT_EQ(readFile(folder.file("a.txt")), "onetwo");
    // The failure is reported through the stream's state and not by an exception, so callers have
    // to test the stream.
    EXPECT_TRUE(openOutputFile(folder.file("none/a.txt"), std::ios_base::out).fail());
}

} // namespace
} // namespace KTV::test
