// The Tolvek file pairs of the temporary crown and of the virtual crown over an abutment: the part
// elements byte for byte with the stored view transform, read back through Xerces, and the legacy
// VTK data files read back with VTK, the temporary crown's counterbore cut put back.
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/VirtualCrownTolvekVtkView.h"
#include "export/crown/VirtualCrownTolvekXmlView.h"
#include "export/crown/temp/TempCrownTolvekVtkView.h"
#include "export/crown/temp/TempCrownTolvekXmlView.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"

#include "data/tests/support/XmlWellFormed.h"
#include "export/crown/tests/CrownViewerFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Adds nothing to its base but a suite name of its own. The unit, abutment and folder used below
// are members it inherits.
class TolvekCrownViews : public CrownViewerFixture
{
};

TEST_F(TolvekCrownViews, TemporaryCrownPartByteForByte)
{
    auto* crown = new Placed<TempCrownComp>("TempCrown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(crown);
    // The ampersand is there to test escaping: it must come out as "A&amp;2", since a bare one
    // would make the element ill-formed and fail the parse below.
    crown->setShade("A&2");
    // The matrices are written row by row, so a shift lands in the fourth, eighth and twelfth
    // values. Here 12.345 and -1.5 are the fourth and twelfth of the part transform, and the 4.5
    // stored next is the eighth of the view transform.
    crown->setImplantTransform(translationRecord(12.345, 0.0, -1.5));
    storeViewTransform(kUnitTooth, translationRecord(0.0, 4.5, 0.0));
    // Read from the settings like the view's own value, so the expected text follows a changed
    // colour.
    const std::string color = Config::getString("TolvekColor", "TempCrown");
    const std::string transforms =
        "<transform type=\"part\">1 0 0 12.345 0 1 0 0 0 0 1 -1.5 0 0 0 1</transform>\n"
        "<transform type=\"view\">1 0 0 0 0 1 0 4.5 0 0 1 0 0 0 0 1</transform>\n"
        "</part>\n";
    // The subtype depends on both answers: a Dovren crown gives "CustomBase", a screw access
    // extends it to "CustomBaseASA", and a screw access without a Dovren crown gives no subtype at
    // all.
    const struct
    {
        bool dovren;
        bool screwAccess;
        const char* subtype;
    } cases[] = {{true, true, " subtype=\"CustomBaseASA\""},
                 {true, false, " subtype=\"CustomBase\""},
                 {false, true, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subtype);
        // Drops the answers of the previous case, so each row is judged by its own two.
        DetermineMaterial::clearAnswers();
        answer(DetermineMaterial::DovrenCrown, c.dovren);
        answer(DetermineMaterial::AngulatedScrewAccess, c.screwAccess);
        const std::string path = folder.file("tempcrown_tolvek_14.xml");
        // The three cases write to one path, so the byte comparison also shows that a run replaces
        // the earlier file and does not append to it.
        ASSERT_TRUE(TempCrownTolvekXmlView("TempCrownTolvekXmlView", crown).run(path));
        const std::string text = readFileBytes(path);
        EXPECT_EQ(text, std::string("<part type=\"temp crown\"") + c.subtype +
                            " datafile=\"tempcrown_tolvek_14\" tooth=\"14\" color=\"" + color +
                            "\" material=\"PMMA\" shade=\"A&amp;2\">" + transforms);
        EXPECT_TRUE(parsesAsXml(text));
    }
}

TEST_F(TolvekCrownViews, VirtualCrownPartAndDataFileOfTheUnitsCrown)
{
    auto* crown = new CrownComp("Crown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(crown);
    crown->setModel(createLSMCrown(kUnitTooth, "PCA"));
    XForm placement = crown->getTransform();
    crown->setTransform(placement);
    std::ostringstream out;
    // The view is built on the abutment, not on the crown. It has to find the crown through the
    // unit they share.
    ASSERT_TRUE(VirtualCrownTolvekXmlView("VirtualCrownTolvekXmlView", abutment).runOnStream(out));
    Transformer part;
    crown->getTransform().toTransformer(part);
    std::string partValues;
    // Each value goes through a stream with its default six significant digits, so 1 gives "1" and
    // 0.1234567 would give "0.123457". Another precision here would no longer match the file.
    for (int i = 0; i < 16; ++i)
    {
        std::ostringstream value;
        value << part.m[i];
        partValues += (i ? " " : "") + value.str();
    }
    // No view transform is stored in this test, and the view then writes sixteen zeros, not an
    // identity matrix. Unlike the temporary crown's part, this one has no material or shade.
    EXPECT_EQ(out.str(),
              "<part type=\"virtual crown\" datafile=\"virtualcrown_tolvek_14\" tooth=\"14\" color=\"" +
                  Config::getString("TolvekColor", "VirtualCrown") + "\"><transform type=\"part\">" +
                  partValues +
                  "</transform>\n<transform type=\"view\">0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0</transform>\n"
                  "</part>\n");
    EXPECT_TRUE(parsesAsXml(out.str()));

    // The data file holds the crown's statistical shape, in VTK's default text form.
    const std::string path = folder.file("virtualcrown_tolvek_14.vtk");
    VirtualCrownTolvekVtkView view("VirtualCrownTolvekVtkView", abutment);
    ASSERT_TRUE(view.run(path));
    const std::string bytes = readFileBytes(path);
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // file begins with this header.
    EXPECT_EQ(bytes.rfind("# vtk DataFile Version 4.2\n", 0), 0u);
    EXPECT_NE(bytes.find("ASCII"), std::string::npos);
    const CObj3D& object = *crown->getRenderObject();
    const vtkSmartPointer<vtkPolyData> read = readLegacyBack(path);
    // Equal counts of points and triangles show that the shape was written without being reduced
    // or merged.
    EXPECT_EQ(read->GetNumberOfPoints(), static_cast<vtkIdType>(object.getVertexList().size()));
    EXPECT_EQ(read->GetNumberOfPolys(), static_cast<vtkIdType>(object.getFaceList().size()));
    EXPECT_GT(read->GetNumberOfPolys(), 0);

    // A file VTK cannot write is not reported as written.
    fs::create_directories(folder.file("taken.vtk"));
    // A directory already holds this name, so the file cannot be opened for writing.
    EXPECT_FALSE(view.run(folder.file("taken.vtk")));
}

// The missing pieces are supplied one at a time: first there is no crown, then a crown without a
// shape, then the wrong kind of component. Each refusal must leave neither a file nor a partial
// element in the stream.
TEST_F(TolvekCrownViews, VirtualCrownNeedsTheUnitsCrownAndItsShape)
{
    const std::string path = folder.file("virtualcrown_tolvek_14.vtk");
    std::ostringstream out;
    EXPECT_FALSE(VirtualCrownTolvekVtkView("v", abutment).run(path)) << "no crown in the unit";
    EXPECT_FALSE(VirtualCrownTolvekXmlView("v", abutment).runOnStream(out));
    auto* crown = new CrownComp("Crown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(crown);
    EXPECT_FALSE(VirtualCrownTolvekVtkView("v", abutment).run(path)) << "no statistical shape";
    EXPECT_FALSE(VirtualCrownTolvekVtkView("v", crown).run(path)) << "not an abutment";
    EXPECT_FALSE(VirtualCrownTolvekXmlView("v", crown).runOnStream(out));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(out.str().empty());
}

TEST_F(TolvekCrownViews, TemporaryCrownDataFileTakesTheCutOfADovrenCrownAndPutsItBack)
{
    auto* crown = addSolidCrown<TempCrownComp>(translationRecord(0.0, 0.0, 0.0));
    CementedCrownSolid& solid = *crown->getSolid();
    // Rebuilds the solid with the cut on or off and counts its triangles. The flag has to be set
    // before update(), as the count is taken from the rebuilt surface.
    const auto surfaceTriangles = [&](bool cut)
    {
        solid.counterboreEnabled = cut;
        solid.update();
        return solid.getPolyData()->GetNumberOfPolys();
    };
    const vtkIdType withCut = surfaceTriangles(true);
    const vtkIdType withoutCut = surfaceTriangles(false);
    // The file is later recognised by its triangle count alone. If both surfaces had the same
    // count, the comparison could not tell them apart, so the test stops here.
    ASSERT_NE(withCut, withoutCut);
    const std::string path = folder.file("tempcrown_tolvek_14.vtk");
    for (bool dovren : {false, true})
        for (bool before : {false, true})
        {
            SCOPED_TRACE(std::string(dovren ? "Dovren" : "plain") +
                         (before ? ", on before" : ", off before"));
            DetermineMaterial::clearAnswers();
            answer(DetermineMaterial::DovrenCrown, dovren);
            // Each answer is tried from both starting states, so a view that simply left the flag
            // on or off would fail one of them.
            solid.counterboreEnabled = before;
            solid.update();
            ASSERT_TRUE(TempCrownTolvekVtkView("TempCrownTolvekVtkView", crown).run(path));
            EXPECT_EQ(readFileBytes(path).rfind("# vtk DataFile Version 4.2\n", 0), 0u);
            // A Dovren crown is written with the cut and a plain one without it, whatever the flag
            // was before.
            EXPECT_EQ(readLegacyBack(path)->GetNumberOfPolys(), dovren ? withCut : withoutCut);
            EXPECT_EQ(solid.counterboreEnabled, before);
        }
    EXPECT_FALSE(TempCrownTolvekVtkView("v", abutment).run(path)) << "not a temporary crown";
}

TEST(TolvekCrownViewTypes, IdentifiersTypeTestsAndBodies)
{
    const struct
    {
        std::shared_ptr<ExportView> view;
        int typeId;
        std::vector<int> bases;
        std::vector<int> notBases;
        // The result expected from runOnStream without a component, which is false for the four
        // views.
        bool body;
    } cases[] = {
        {std::make_shared<TempCrownTolvekVtkView>("v", nullptr), 9362, {9216, 9207}, {9205}, false},
        {std::make_shared<VirtualCrownTolvekVtkView>("v", nullptr), 9397, {9216, 9207}, {9205}, false},
        {std::make_shared<TempCrownTolvekXmlView>("v", nullptr), 9361, {9216, 9205}, {9207}, false},
        {std::make_shared<VirtualCrownTolvekXmlView>("v", nullptr), 9396, {9216, 9205}, {9207}, false},
    };
    // The two VTK views must answer to 9207 and refuse 9205, the two XML views the other way
    // round, and 9216 is common to the four. The views are built on a null component, so the
    // identifiers must not depend on one.
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.view->getTypeId(), c.typeId);
        EXPECT_TRUE(c.view->isA(c.typeId));
        for (int id : c.bases)
            EXPECT_TRUE(c.view->isA(id)) << c.typeId << " " << id;
        for (int id : c.notBases)
            EXPECT_FALSE(c.view->isA(id)) << c.typeId << " " << id;
        std::ostringstream out;
        EXPECT_EQ(c.view->runOnStream(out), c.body) << "nothing without a component";
        EXPECT_TRUE(out.str().empty());
    }
}

} // namespace
} // namespace KTV::test
