// The healing abutment's Tolvek pair beside a titanium abutment: the part element of the healing
// abutment with the stored view transform, and the data file holding the healing abutment's own
// solid rather than the abutment's.
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/healing/HealingAbutmentTolvekVtkView.h"
#include "export/healing/HealingAbutmentTolvekXmlView.h"
#include "export/machining/TolvekPartRecord.h"
#include "geometry/mesh/TriangleMesh.h"

#include "data/tests/support/XmlWellFormed.h"

#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>

#include <memory>
#include <sstream>
#include <string>

namespace KTV::test
{
namespace
{

using HealingTolvekViews = AbutmentExportFixture;

// Gives the two transforms different offsets in different slots, so that swapping them or writing
// one twice changes the text. The part transform comes from export matrix 1 of the abutment, the
// view transform from the record stored through the DAO.
TEST_F(HealingTolvekViews, PartElementNamesTheHealingAbutment)
{
    using Q = DetermineMaterial::Question;
    auto* abutment = place<TitaniumAbutmentComp>(true);
    // Element 3 ends the first row of the 4x4 matrix, the x offset, and shows up as the fourth
    // number of the part transform: "1 0 0 2.5".
    abutment->m_exportMatrices[1].m[3] = 2.5;
    Transformer stored;
    // Indices 0, 5, 10 and 15 are the diagonal, so this is an identity matrix. Element 7 then sets
    // the y offset, the eighth number of the view transform.
    stored.m[0] = stored.m[5] = stored.m[10] = stored.m[15] = 1.0;
    stored.m[7] = -4.25;
    {
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_NE(dao, nullptr);
        XmlCaseToothIndexDAO index(std::string("test.SE"));
        if (index.find(kCase, kTooth) == -1) // as opening the case does
            index.create(kCase, kTooth);
        // Tries an update first and creates the record only if that fails, so the test works
        // whether or not a transform is already stored for this tooth. A result of -1 from
        // create() means failure.
        ASSERT_TRUE(dao->update(kCase, kTooth, stored, false) ||
                    dao->create(kCase, kTooth, stored, "placement") != -1);
    }
    for (const bool sunveil : {false, true})
    {
        SCOPED_TRACE(sunveil ? "Sunveil" : "Titanium");
        // The answers decide the material: Abutment alone yields Titanium, and adding Sunveil
        // changes both the material and the color key.
        answer(sunveil ? std::vector<int>{Q::Abutment, Q::Sunveil} : std::vector<int>{Q::Abutment});
        // The file's stem reappears as the datafile attribute, and the solid's .vtk file in the
        // next test uses the same stem. Both passes write to this path, so the second must replace
        // the first file rather than append to it.
        const std::string path = folder.file("healing_abutment_tolvek_14.xml");
        ASSERT_TRUE(HealingAbutmentTolvekXmlView("HealingAbutmentTolvekXmlView", abutment).run(path));
        const std::string text = readFile(path);
        // Read from the configuration instead of being spelled out, so a changed color does not
        // break the test.
        const std::string color =
            Config::getString("TolvekColor", sunveil ? "Abutment.Sunveil" : "Abutment.Titanium");
        // Compares the whole text, which also pins the attribute order, the line breaks and the
        // short number format, 1 rather than 1.0.
        EXPECT_EQ(text,
                  "<part type=\"healing abutment\" datafile=\"healing_abutment_tolvek_14\" tooth=\"14\" "
                  "color=\"" +
                      color + "\" material=\"" + (sunveil ? "Sunveil" : "Titanium") +
                      "\"><transform type=\"part\">1 0 0 2.5 0 1 0 0 0 0 1 0 0 0 0 1</transform>\n"
                      "<transform type=\"view\">1 0 0 0 0 1 0 -4.25 0 0 1 0 0 0 0 1</transform>\n"
                      "</part>\n");
        EXPECT_TRUE(parsesAsXml(text));
    }
    std::ostringstream out;
    // Without an abutment the view must report failure instead of dereferencing the null pointer.
    EXPECT_FALSE(HealingAbutmentTolvekXmlView("v", nullptr).runOnStream(out));
}

// Identifies the written solid by its triangle count: it must match the healing abutment's mesh
// and differ from that of the abutment itself.
TEST_F(HealingTolvekViews, DataFileHoldsTheHealingAbutmentsSolid)
{
    auto* abutment = place<TitaniumAbutmentComp>(true);
    RealHealingModels real(*abutment);
    const std::string path = folder.file("healing_abutment_tolvek_14.vtk");
    ASSERT_TRUE(HealingAbutmentTolvekVtkView("HealingAbutmentTolvekVtkView", abutment).run(path));
    const TriangleMesh& healing = *abutment->getHealingModel()->getSolidMesh();
    // An unreadable file would come back from the reader with no polygons, and an empty mesh would
    // then match it.
    ASSERT_GT(healing.getNumberOfTriangles(), 0);
    vtkNew<vtkPolyDataReader> reader;
    reader->SetFileName(path.c_str());
    reader->Update();
    EXPECT_EQ(reader->GetOutput()->GetNumberOfPolys(), healing.getNumberOfTriangles());
    // Shows that the count can tell the two solids apart; with equal counts the check above would
    // also accept the wrong one.
    EXPECT_NE(reader->GetOutput()->GetNumberOfPolys(),
              abutment->getSolid()->getSolidMesh()->getNumberOfTriangles());

    // An abutment without a healing model has no healing data file.
    auto* plain = place<TitaniumAbutmentComp>(false);
    EXPECT_FALSE(HealingAbutmentTolvekVtkView("v", plain).run(folder.file("none.vtk")));
}

} // namespace
} // namespace KTV::test
