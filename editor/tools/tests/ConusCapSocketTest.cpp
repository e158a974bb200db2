// The conus cap socket on its abutment and the conus structure files of an export: per-tooth
// parts, combined files, and the failures that must not lose the lab's parts.
#include "editor/tools/ConusCapSocketComponent.h"
#include "editor/tools/ConusStructureFiles_p.h"

#include "TempFolder.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/bus/TypeIds.h"
#include "geometry/mesh/Stl.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A binary STL of one tetrahedron with corners offset by (dx, 0, 0), written byte by byte.
void writeTetrahedron(const std::string& path, double dx)
{
    // The offset moves the corners along x only, so a placed model can be told by its bounds: with
    // dx = 20 they span x from 20 to 21 while y and z stay between 0 and 1.
    const float p[4][3] = {{float(dx), 0, 0}, {float(dx + 1), 0, 0}, {float(dx), 1, 0}, {float(dx), 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::ofstream out(path, std::ios::binary);
    // Binary STL has a fixed layout: 80 header bytes, a 32-bit facet count, then 50 bytes per
    // facet (12 for the normal, 36 for three corners, 2 for the attribute), here 84 + 4 * 50 = 284
    // bytes. The count must match the facets written below.
    const char header[80] = {};
    out.write(header, 80);
    const std::uint32_t count = 4;
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& f : faces)
    {
        const float normal[3] = {0, 0, 0};
        out.write(reinterpret_cast<const char*>(normal), 12);
        for (int k : f)
            out.write(reinterpret_cast<const char*>(p[k]), 12);
        const char attribute[2] = {};
        out.write(attribute, 2);
    }
}

// These names must match the list an export uses when ExportFileList is not overridden. Their
// order counts too: SetUp derives the x offset from the index, so Conus-Cap at index 1 gets 20.
const std::vector<std::string> kTemplates{"Connection-Cavity-Closed", "Conus-Cap", "Venting-Boolean",
                                          "Venting-Boolean-Bridge"};

// An installation and data root in a temporary folder with the template files, and abutments on
// teeth 5 and 12 (identity frames) with their sockets.
class ConusStructure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ROOT", m_folder.path().string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("QUORVANE_DATA_DIR", m_folder.file("data"));
        KTV::setEnv("QUORVANE_ENV", "");
        KTV::Session::reset();
        fs::create_directories(templates());
        writeTetrahedron(templates() + "/Connection-Cavity.stl", 0.0);
        for (std::size_t i = 0; i < kTemplates.size(); ++i)
            writeTetrahedron(templates() + "/" + kTemplates[i] + ".stl", 10.0 * (i + 1));
        // The template list outlives the sockets and the fixture, so without this a test could run
        // on the list read by an earlier one.
        brandel::ConusCapSocketComponent::forgetConusStructureTemplates();
    }
    void TearDown() override
    {
        brandel::ConusCapSocketComponent::forgetConusStructureTemplates();
        // The hook is shared by the whole process. It is cleared here as well as in its test,
        // since one left behind by an early exit would make later combined writes throw.
        brandel::detail::testing::afterTempWrite = nullptr;
        KTV::setEnv("QUORVANE_DATA_DIR", "");
        KTV::Session::reset();
    }

    std::string templates() const { return m_folder.file("templates/ConusStructure"); }
    std::string exportFolder() const { return m_folder.file("data/ConusStructure/77"); }
    std::string part(const std::string& name, int tooth) const
    {
        return exportFolder() + "/" + name + "-" + std::to_string(tooth) + ".stl";
    }

    brandel::ConusCapSocketComponent* socketOn(int tooth, double cuspHeight)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(77), tooth);
        // Stored at once, so the unit is released even when making the socket throws, as it does
        // with the cavity file gone.
        m_units.emplace_back(unit);
        auto* abutment = new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(77), tooth, false);
        unit->addChild(abutment);
        abutment->getParams().setCuspHeightFacial(cuspHeight);
        auto* socket = new brandel::ConusCapSocketComponent("ConusCapSocket", brandel::CaseId(77), tooth,
                                                            abutment, abutment);
        abutment->addChild(socket);
        return socket;
    }

    static int facets(const std::string& path)
    {
        KTV::Stl stl;
        stl.readFile(path);
        return static_cast<int>(stl.getFaces().size());
    }

    KTV::test::TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::vector<std::unique_ptr<KTV::ToothUnitComp>> m_units;
};

TEST_F(ConusStructure, SocketSitsTurnedOnTheAbutmentAtItsCuspHeight)
{
    for (const double h : {0.0, 2.5})
    {
        SCOPED_TRACE(h);
        brandel::ConusCapSocketComponent* socket = socketOn(5, h);
        EXPECT_EQ(socket->getId(), -1);
        EXPECT_TRUE(socket->isA(KTV::TypeIds::ZPRComponent));
        EXPECT_FALSE(socket->isA(KTV::TypeIds::ToothUnitComp));
        double bounds[6];
        socket->getOutput()->GetBounds(bounds);
        // (x, y, z) turned 90 degrees about x after a shift of h along z: (x, -(z + h), y).
        EXPECT_NEAR(bounds[0], 0.0, 1e-6);
        EXPECT_NEAR(bounds[1], 1.0, 1e-6);
        // With h = 2.5 the model's z of 0 to 1 becomes y from -3.5 to -2.5, and its y of 0 to 1
        // becomes z from 0 to 1.
        EXPECT_NEAR(bounds[2], -(1.0 + h), 1e-6);
        EXPECT_NEAR(bounds[3], -h, 1e-6);
        EXPECT_NEAR(bounds[4], 0.0, 1e-6);
        EXPECT_NEAR(bounds[5], 1.0, 1e-6);
    }
    // The socket follows a later change of the height.
    brandel::ConusCapSocketComponent* socket = socketOn(6, 1.0);
    static_cast<KTV::TitaniumAbutmentComp*>(socket->getOwnerComponent())
        ->getParams()
        .setCuspHeightFacial(4.0);
    double bounds[6];
    socket->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[3], -4.0, 1e-6);
}

TEST_F(ConusStructure, MissingCavityRefusesTheSocket)
{
    // The file goes before socketOn runs, and socketOn never asks for the output, so the error
    // comes from making the socket and not from drawing it.
    fs::remove(templates() + "/Connection-Cavity.stl");
    try
    {
        socketOn(5, 1.0);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot find connection cavity model: " + templates() + "/Connection-Cavity.stl");
    }
}

TEST_F(ConusStructure, ExportWritesPartsThenTheCombinationLeavesOnlyCombinedFiles)
{
    brandel::ConusCapSocketComponent* five = socketOn(5, 2.0);
    brandel::ConusCapSocketComponent* twelve = socketOn(12, 3.0);
    five->exportConusStructureFiles();
    twelve->exportConusStructureFiles();
    for (const std::string& name : kTemplates)
        for (int tooth : {5, 12})
        {
            ASSERT_TRUE(fs::exists(part(name, tooth))) << name << tooth;
            EXPECT_EQ(facets(part(name, tooth)), 4);
        }
    // A placed part: the template turned and lifted like the socket.
    {
        KTV::Stl stl;
        stl.readFile(part("Conus-Cap", 12));
        const double* b = stl.getBounds();
        // Stl gives its bounds as three minima and then three maxima, unlike the min and max pairs
        // of VTK: b[1] is the lowest y and b[4] the highest. Conus-Cap has x offset 20, and height
        // 3 turns z from 0 to 1 into y from -4 to -3.
        EXPECT_NEAR(b[0], 20.0, 1e-5);
        EXPECT_NEAR(b[1], -4.0, 1e-5);
        EXPECT_NEAR(b[4], -3.0, 1e-5);
    }
    brandel::ConusCapSocketComponent::combineConusStructureFiles(77, {5, 12});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(exportFolder()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so both lists are sorted before the comparison.
    // The exact match also shows that no per-tooth part or temporary file is left.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected;
    for (const std::string& name : kTemplates)
        expected.push_back(name + "-combined.stl");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    for (const std::string& name : kTemplates)
        EXPECT_EQ(facets(exportFolder() + "/" + name + "-combined.stl"), 8);
}

TEST_F(ConusStructure, TemplateListIsReadOnce)
{
    // This first load keeps the default list, so the override and the second load change nothing:
    // tooth 5 still gets the four parts.
    brandel::ConusCapSocketComponent::loadConusStructureTemplates();
    ASSERT_EQ(KTV::Config::overrideItem("ConusStructure", "ExportFileList", "Conus-Cap"), 0);
    brandel::ConusCapSocketComponent::loadConusStructureTemplates();
    socketOn(5, 1.0)->exportConusStructureFiles();
    for (const std::string& name : kTemplates)
        EXPECT_TRUE(fs::exists(part(name, 5))) << name;
    brandel::ConusCapSocketComponent::forgetConusStructureTemplates();
    socketOn(12, 1.0)->exportConusStructureFiles();
    // Comparing for equality also checks absence: once the list is forgotten, tooth 12 must have
    // the Conus-Cap part and none of the other three.
    for (const std::string& name : kTemplates)
        EXPECT_EQ(fs::exists(part(name, 12)), name == "Conus-Cap") << name << ": the list read again";
}

TEST_F(ConusStructure, ListWithAnEmptyOrPathNameIsRefusedNamingTheSetting)
{
    // Two lists hold an empty name, in the middle and after the last separator, and two hold a
    // path. Names become part of file names, so a slash would lead to another folder.
    for (const char* list : {"Conus-Cap;;Venting-Boolean", "Conus-Cap;", "../Conus-Cap", "sub/Conus-Cap"})
    {
        SCOPED_TRACE(list);
        // A later pass can throw only if the refused list of the pass before was not kept, because
        // a kept list is not read again.
        ASSERT_EQ(KTV::Config::overrideItem("ConusStructure", "ExportFileList", list), 0);
        try
        {
            brandel::ConusCapSocketComponent::loadConusStructureTemplates();
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find("*ConusStructure*ExportFileList"), std::string::npos);
        }
    }
}

TEST_F(ConusStructure, MissingTemplateFailsTheExportAndIsReadAgainNextTime)
{
    fs::remove(templates() + "/Venting-Boolean.stl");
    brandel::ConusCapSocketComponent* socket = socketOn(5, 1.0);
    try
    {
        socket->exportConusStructureFiles();
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(templates() + "/Venting-Boolean.stl"), std::string::npos);
    }
    // The Conus-Cap template is present, yet its part must not appear: a template that cannot be
    // read has to stop the export before this part goes out.
    EXPECT_FALSE(fs::exists(part("Conus-Cap", 5)));
    writeTetrahedron(templates() + "/Venting-Boolean.stl", 5.0);
    // The templates are not forgotten in between, so this passes only if the failed read left
    // nothing behind.
    socket->exportConusStructureFiles();
    for (const std::string& name : kTemplates)
        EXPECT_TRUE(fs::exists(part(name, 5))) << name;
}

TEST_F(ConusStructure, UnreadablePartStopsTheCombinationAndKeepsEveryPart)
{
    socketOn(5, 1.0)->exportConusStructureFiles();
    socketOn(12, 1.0)->exportConusStructureFiles();
    // The parts are exported once for both passes: first the part is emptied, then removed. The
    // second pass therefore also relies on the first having deleted no part.
    for (const bool empty : {true, false})
    {
        SCOPED_TRACE(empty);
        const std::string broken = part("Venting-Boolean", 12);
        if (empty)
            std::ofstream(broken, std::ios::trunc).flush();
        else
            fs::remove(broken);
        try
        {
            brandel::ConusCapSocketComponent::combineConusStructureFiles(77, {5, 12});
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(broken), std::string::npos) << e.what();
        }
        // Parts of templates that read well must survive too, so no part may be deleted until the
        // whole set has been read.
        for (const std::string& name : kTemplates)
            EXPECT_TRUE(fs::exists(part(name, 5))) << name;
        EXPECT_TRUE(fs::exists(part("Conus-Cap", 12)));
    }
}

TEST_F(ConusStructure, InterruptedCombinedWriteKeepsThePartsAndTheOldFile)
{
    socketOn(5, 1.0)->exportConusStructureFiles();
    const std::string combined = exportFolder() + "/Conus-Cap-combined.stl";
    std::ofstream(combined) << "previous";
    // The hook throws in the middle of the combined write. The old text must survive it, so the
    // new content may not go straight into the existing file.
    brandel::detail::testing::afterTempWrite = [] { throw std::runtime_error("interrupted"); };
    EXPECT_THROW(brandel::ConusCapSocketComponent::combineConusStructureFiles(77, {5}), std::runtime_error);
    brandel::detail::testing::afterTempWrite = nullptr;
    for (const std::string& name : kTemplates)
        EXPECT_TRUE(fs::exists(part(name, 5))) << name;
    std::ifstream in(combined);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "previous");
}

} // namespace
