// The implant connector of a suprastructure unit read from a test-written implants library: which
// units get meshes, the default code, the exchanged y and z, and a library that cannot be read.
#include "editor/tools/ImplantConnectorComponent.h"

#include "TempFolder.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "kvtmesh/SimplexMesh.h"
#include "net/automation/ImplantsLibrary.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

// Builds a tooth unit holding an abutment and an implant connector, loads the connector through
// dbselect and compares its two outputs with the meshes of a small library file. The fixture
// points the program's root at a temporary folder, so a test decides whether the library exists,
// is whole or is broken. What a connector gives depends on three things set up beforehand: the
// library file, the material answers stored for its case and tooth, and the kind of abutment
// beside it. All of them must be in place before dbselect runs.
const brandel::CaseId kConnectorCase(61);

std::string connectorSegment(double x, double y)
{
    return "<segment><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><r>0</r></segment>";
}

// The four segments trace half an outline as (x, y) pairs. For length 10 they are (0, 1), (0, 2),
// (10, 2) and (12, 1). The two library entries differ in length, 10 against 20, so a mesh taken
// from the wrong entry does not match.
std::string connectorImplant(const std::string& code, double length)
{
    return "<implant name=\"" + code + " implant\" m3_id=\"" + code + "\"><segments>" +
           connectorSegment(0, 1) + connectorSegment(0, 2) + connectorSegment(length, 2) +
           connectorSegment(length + 2, 1) + "</segments><external>2</external></implant>";
}

class ImplantConnector : public ::testing::Test
{
protected:
    // The templates folder is created here but the library is not, so a test that skips
    // writeLibrary runs with the folder present and the file missing.
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ROOT", m_folder.path().string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
        std::filesystem::create_directories(m_folder.file("templates"));
    }
    void TearDown() override
    {
        // Answers are stored outside the fixture object, so they are cleared here as well as in
        // SetUp to keep them from reaching another test.
        KTV::DetermineMaterial::clearAnswers();
        KTV::Session::reset();
    }

    std::string libraryPath() const { return m_folder.file("templates/library-CSRD.xml"); }
    void writeLibrary()
    {
        KTV::test::TempFolder::write(libraryPath(), "<ulmacad><implants>" + connectorImplant("DF_60", 10) +
                                                        connectorImplant("CONN_7", 20) +
                                                        "</implants></ulmacad>");
    }

    // A unit of the tooth with a null (or a real) abutment and its connector.
    brandel::ImplantConnectorComponent* connectorOn(int tooth, bool nullAbutment, const std::string& item)
    {
        // The unit goes into m_units at once, which keeps it alive until the fixture is destroyed.
        // The connector is handed this unit as a bare pointer, and the tests use the returned
        // connector after this method ends.
        auto* unit = new KTV::ToothUnitComp("ToothUnit", kConnectorCase, tooth);
        m_units.emplace_back(unit);
        if (nullAbutment)
        {
            auto* abutment = new KTV::NullAbutmentComp("NullAbutment", kConnectorCase, tooth);
            // An empty item is passed on as it is; the tests use it to ask for the default code.
            abutment->setConnectorItem(item);
            unit->addChild(abutment);
        }
        else
        {
            unit->addChild(new KTV::TitaniumAbutmentComp("TitaniumAbutment", kConnectorCase, tooth, false));
        }
        auto* connector =
            new brandel::ImplantConnectorComponent("ImplantConnector", kConnectorCase, tooth, unit);
        unit->addChild(connector);
        return connector;
    }

    // Answers are keyed by case and tooth, so each table row uses a tooth of its own and never
    // sees the answers of the row before. Question 33 is answered false throughout, which leaves
    // 34 and 35 as the only answers that vary.
    static void connectorMaterial(int tooth, bool implantConnector, bool abutmentConnector)
    {
        KTV::DetermineMaterial::storeAnswer(kConnectorCase.id, tooth, 34, implantConnector);
        KTV::DetermineMaterial::storeAnswer(kConnectorCase.id, tooth, 35, abutmentConnector);
        KTV::DetermineMaterial::storeAnswer(kConnectorCase.id, tooth, 33, false);
    }

    static vtkIdType cells(const vtkSmartPointer<vtkPolyData>& data)
    {
        // A null output gives -1 and an empty one gives 0. A check for 0 therefore also demands
        // that the output exists, while a check for more than 0 treats both as no mesh.
        return data ? data->GetNumberOfCells() : -1;
    }

    KTV::test::TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::vector<std::unique_ptr<KTV::ToothUnitComp>> m_units;
};

TEST_F(ImplantConnector, OnlySuprastructureNullAbutmentsGetTheLibraryMeshes)
{
    writeLibrary();
    struct Case
    {
        int tooth;
        bool nullAbutment;
        bool implantConnector;
        bool abutmentConnector;
        bool meshes;
    };
    // Teeth 3 and 4 show that either answer is enough with a null abutment, and tooth 5 that one
    // of them is needed. Tooth 6 has the answer but a real abutment, so it gets nothing; tooth 7
    // has neither.
    const Case cases[] = {
        {3, true, true, false, true},   {4, true, false, true, true},    {5, true, false, false, false},
        {6, false, true, false, false}, {7, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        connectorMaterial(c.tooth, c.implantConnector, c.abutmentConnector);
        brandel::ImplantConnectorComponent* connector = connectorOn(c.tooth, c.nullAbutment, "");
        EXPECT_EQ(connector->getId(), -1);
        KTV::SelectRecCmd select;
        // Text printed while loading is captured and dropped, as this test checks only the meshes.
        testing::internal::CaptureStdout();
        connector->dbselect(select);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(cells(connector->getOutput()) > 0, c.meshes) << c.tooth;
        EXPECT_EQ(cells(connector->getClearanceOutput()) > 0, c.meshes) << c.tooth;
    }
}

TEST_F(ImplantConnector, OutputsAreTheLibraryMeshesWithYAndZExchanged)
{
    writeLibrary();
    const std::string path = libraryPath();
    // A second reader of the same file supplies the expected meshes, so the test needs no fixed
    // vertex numbers.
    ImplantsLibrary library(std::wstring(path.begin(), path.end()));
    struct Case
    {
        int tooth;
        std::string item;
        std::wstring code;
    };
    // The empty item must lead to DF_60, while CONN_7 names its own entry.
    const Case cases[] = {{8, "", L"DF_60"}, {9, "CONN_7", L"CONN_7"}};
    for (const Case& c : cases)
    {
        connectorMaterial(c.tooth, true, false);
        brandel::ImplantConnectorComponent* connector = connectorOn(c.tooth, true, c.item);
        KTV::SelectRecCmd select;
        testing::internal::CaptureStdout();
        connector->dbselect(select);
        const auto surface = library.getImplantSurface(c.code);
        const auto cutter = library.getImplantCutter(c.code);
        testing::internal::GetCapturedStdout();
        const std::pair<vtkSmartPointer<vtkPolyData>, std::shared_ptr<ImplantsLibrary::Mesh>> outputs[] = {
            {connector->getOutput(), surface}, {connector->getClearanceOutput(), cutter}};
        for (const auto& [data, mesh] : outputs)
        {
            ASSERT_TRUE(data);
            // Equal counts are asserted first because the loop below uses the output's point index
            // to read the library's vertices.
            ASSERT_EQ(data->GetNumberOfPoints(), vtkIdType(mesh->GetNumberOfVertices())) << c.item;
            ASSERT_EQ(data->GetNumberOfCells(), vtkIdType(mesh->GetNumberOfTriangles())) << c.item;
            // Every 37th point is compared, starting at 0, which samples the mesh without visiting
            // all of it.
            for (vtkIdType i = 0; i < data->GetNumberOfPoints(); i += 37)
            {
                double p[3];
                data->GetPoint(i, p);
                const auto& v = mesh->GetVertices()[std::size_t(i)];
                // A library vertex (1, 2, 3) must come out as (1, 3, 2). The exchange only
                // reorders values, so they are compared without a tolerance.
                EXPECT_EQ(p[0], double(v.x()));
                EXPECT_EQ(p[1], double(v.z()));
                EXPECT_EQ(p[2], double(v.y()));
            }
        }
    }
}

TEST_F(ImplantConnector, UnreadableLibraryLeavesBothOutputsEmpty)
{
    // The first pass has no library file at all; the second has one whose root element is never
    // closed. The flag also counts as 0 or 1 in the tooth number, giving teeth 10 and 11.
    for (const bool broken : {false, true})
    {
        if (broken)
            KTV::test::TempFolder::write(libraryPath(), "<ulmacad>");
        connectorMaterial(10 + broken, true, false);
        brandel::ImplantConnectorComponent* connector = connectorOn(10 + broken, true, "");
        KTV::SelectRecCmd select;
        EXPECT_NO_THROW(connector->dbselect(select));
        // Both outputs must exist and be empty; a null one would give -1 and fail.
        EXPECT_EQ(cells(connector->getOutput()), 0) << broken;
        EXPECT_EQ(cells(connector->getClearanceOutput()), 0) << broken;
    }
}

} // namespace
