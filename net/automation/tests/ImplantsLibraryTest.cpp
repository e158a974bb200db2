// The implants library read from test-written files: entries kept, skipped and removed, the error
// texts, and the revolved surface and cutter meshes.
#include "net/automation/ImplantsLibrary.h"

#include "kvtmesh/SimplexMesh.h"

#include "TempFolder.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

std::wstring widePath(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

std::string segmentXml(double x, double y, double r = 0.0)
{
    return "<segment><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><r>" +
           std::to_string(r) + "</r></segment>";
}

// A straight implant: radius 2 from x = 0 to 10, narrowing to 1 at x = 12; a bit longer when long.
std::string implantXml(const std::string& name, const std::string& code, int external, bool longer = false)
{
    return "<implant name=\"" + name + "\" m3_id=\"" + code + "\"><segments>" + segmentXml(0, 1) +
           segmentXml(0, 2) + segmentXml(longer ? 11 : 10, 2) + segmentXml(12, 1) + "</segments><external>" +
           std::to_string(external) + "</external></implant>";
}

double libraryMeshVolume(const ImplantsLibrary::Mesh& mesh)
{
    double volume = 0.0;
    for (const auto& t : mesh.GetTriangles())
    {
        const Eigen::Vector3d a = mesh.GetVertices()[t[0]].cast<double>();
        const Eigen::Vector3d b = mesh.GetVertices()[t[1]].cast<double>();
        const Eigen::Vector3d c = mesh.GetVertices()[t[2]].cast<double>();
        volume += a.dot(b.cross(c)) / 6.0;
    }
    return volume;
}

float axialLength(const ImplantsLibrary::Mesh& mesh)
{
    float low = 1e30f;
    float high = -1e30f;
    for (const auto& v : mesh.GetVertices())
    {
        low = std::min(low, v.y());
        high = std::max(high, v.y());
    }
    return high - low;
}

class ImplantsLibraryTest : public ::testing::Test
{
protected:
    std::string writeLibrary(const std::string& body)
    {
        const std::string path = m_folder.file("library-CSRD.xml");
        TempFolder::write(path, body);
        return path;
    }

    // Loads the file, returning what the load wrote.
    std::string load(ImplantsLibrary*& library, const std::string& path)
    {
        testing::internal::CaptureStdout();
        library = new ImplantsLibrary(widePath(path));
        return testing::internal::GetCapturedStdout();
    }

    TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ImplantsLibraryTest, KeepsSkipsAndRemovesEntriesAsTheFileSays)
{
    const std::string path = writeLibrary(
        "<?xml version=\"1.0\"?><ulmacad><implants>" + implantXml("Regular 4.3", "DF_60", 2) +
        implantXml("Regular 4.3 distal", "DF_61", 2) + implantXml("Regular 4.3 long", "DF_60", 1, true) +
        "<implant name=\"Upper\" m3_id=\"UP_1\"><segments><segment><X>0</X><Y>1</Y><R>0</R></segment>"
        "<segment><X>5</X><Y>1</Y><R>0</R></segment></segments><external>1</external></implant>"
        "<implant name=\"Broken\" m3_id=\"BR_1\"><segments><segment><y>1</y><r>0</r></segment></segments>"
        "<external>1</external></implant>"
        "<implant name=\"No external\" m3_id=\"NE_1\"><segments>" +
        segmentXml(0, 1) + segmentXml(3, 1) +
        "</segments></implant>"
        "<implant name=\"No segments\" m3_id=\"NS_1\"><external>1</external></implant>" +
        implantXml("Angled", "AN_1", 2) + implantXml("Kept", "AN_2", 2) +
        "</implants><angulated_abutments>"
        "<angulated_abutment name=\"Angled\" m3_id=\"AN_1\"><distal>false</distal></angulated_abutment>"
        "<angulated_abutment name=\"Kept\" m3_id=\"AN_2\"><distal>Yes</distal></angulated_abutment>"
        "<angulated_abutment name=\"Kept distal\" m3_id=\"AN_2\"/>"
        "</angulated_abutments></ulmacad>");
    ImplantsLibrary* raw = nullptr;
    const std::string console = load(raw, path);
    std::unique_ptr<ImplantsLibrary> library(raw);
    EXPECT_EQ(console,
              "WARNING: Implants Library: Skipping distal implant: Regular 4.3 distal\n"
              "ERROR: Profile contains broken segments. Missing key: X \"\". Unable to read profile.\n"
              "ERROR: Implant BR_1 - Broken profile is empty\n"
              "ERROR: Implants Library: external segments tag is empty.\n"
              "ERROR: Implants Library: XML format segments is empty.\n"
              "WARNING: Implants Library: Skipping distal implant: Kept\n"
              "WARNING: Implants Library: Skipping distal implant: Kept distal\n");

    struct Row
    {
        std::wstring code;
        bool surface; // a surface pointer at all
        bool cutter;  // a cutter with triangles
    };
    const Row rows[] = {{L"DF_60", true, true},  {L"DF_61", false, false}, {L"UP_1", true, true},
                        {L"BR_1", true, false},  {L"NE_1", false, false},  {L"NS_1", false, false},
                        {L"AN_1", false, false}, {L"AN_2", true, true},    {L"df_60", false, false}};
    for (const Row& row : rows)
    {
        testing::internal::CaptureStdout();
        const auto surface = library->getImplantSurface(row.code);
        const auto cutter = library->getImplantCutter(row.code);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(surface != nullptr, row.surface) << std::string(row.code.begin(), row.code.end());
        ASSERT_TRUE(cutter);
        EXPECT_EQ(cutter->GetNumberOfTriangles() > 0, row.cutter)
            << std::string(row.code.begin(), row.code.end());
    }

    // Two entries share DF_60: the surface is the last one's (the longer implant), the cutter the first's.
    testing::internal::CaptureStdout();
    const auto surface = library->getImplantSurface(L"DF_60");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Adding implant: DF_60 name Regular 4.3 long\n");
    EXPECT_FLOAT_EQ(axialLength(*surface), 12.0f);
    const auto cutter = library->getImplantCutter(L"DF_60");
    EXPECT_FLOAT_EQ(axialLength(*cutter), 72.0f);
}

TEST_F(ImplantsLibraryTest, OutlinesAreRevolvedWithTheirPappusVolume)
{
    const std::string path =
        writeLibrary("<ulmacad><implants>" + implantXml("Regular", "DF_60", 2) + "</implants></ulmacad>");
    ImplantsLibrary* raw = nullptr;
    load(raw, path);
    std::unique_ptr<ImplantsLibrary> library(raw);
    testing::internal::CaptureStdout();
    const auto surface = library->getImplantSurface(L"DF_60");
    testing::internal::GetCapturedStdout();
    // Surface outline (0,2) (10,2) (12,1) (0,1) (0,0) (0,0) (0,2): a trapezoid ring between radius 1
    // and 2, its drop to the axis and back cancelling.
    const double ring = M_PI * (4.0 - 1.0) * 10.0 + M_PI * (2.0 / 3.0) * (4.0 + 2.0 + 1.0) - M_PI * 1.0 * 2.0;
    EXPECT_NEAR(libraryMeshVolume(*surface), ring, 0.01 * ring);
    // Cutter outline: the profile, 30 past its end at radius 1, the axis, 30 before its start at radius 1.
    const double cutter = M_PI * 1.0 * 30.0 + M_PI * 1.0 * 30.0 + M_PI * (4.0 - 1.0) * 0.0 +
                          M_PI * 4.0 * 10.0 + M_PI * (2.0 / 3.0) * (4.0 + 2.0 + 1.0);
    EXPECT_NEAR(libraryMeshVolume(*library->getImplantCutter(L"DF_60")), cutter, 0.01 * cutter);
}

TEST_F(ImplantsLibraryTest, ExternalOutsideTheProfileGivesAnEmptySurfaceAndOneError)
{
    const std::string path =
        writeLibrary("<ulmacad><implants>" + implantXml("Zero", "EX_0", 0) + implantXml("Past", "EX_5", 5) +
                     implantXml("Last", "EX_4", 4) + "</implants></ulmacad>");
    ImplantsLibrary* raw = nullptr;
    load(raw, path);
    std::unique_ptr<ImplantsLibrary> library(raw);
    for (const std::wstring code : {L"EX_0", L"EX_5"})
    {
        testing::internal::CaptureStdout();
        const auto surface = library->getImplantSurface(code);
        const std::string console = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->GetNumberOfTriangles(), 0u);
        EXPECT_EQ(console.rfind("ERROR: Implant " + std::string(code.begin(), code.end()), 0), 0u) << console;
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1);
    }
    testing::internal::CaptureStdout();
    EXPECT_GT(library->getImplantSurface(L"EX_4")->GetNumberOfTriangles(), 0u);
    testing::internal::GetCapturedStdout();
}

TEST_F(ImplantsLibraryTest, UnreadableFilesThrowTheirTexts)
{
    const std::string absent =
        "Failed to load implants description:\nImplants library is absent or cannot be read.";
    const std::string noImplants =
        "Failed to load implants description:\n Implants library is absent or cannot be read.";
    struct Case
    {
        std::string name;
        std::string body; // empty: no file
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing file", "", absent},
        {"wrong root", "<library><implants/></library>", absent},
        {"not XML", "<ulmacad><implants>", absent},
        {"no implants", "<ulmacad><angulated_abutments/></ulmacad>", noImplants},
    };
    for (const Case& c : cases)
    {
        const std::string path = c.body.empty() ? m_folder.file("absent.xml") : writeLibrary(c.body);
        try
        {
            ImplantsLibrary library(widePath(path));
            ADD_FAILURE() << c.name;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
}

TEST_F(ImplantsLibraryTest, SecondLoadOnlyWarnsAndKeepsTheFirstContent)
{
    const std::string first =
        writeLibrary("<ulmacad><implants>" + implantXml("A", "DF_60", 2) + "</implants></ulmacad>");
    ImplantsLibrary* raw = nullptr;
    load(raw, first);
    std::unique_ptr<ImplantsLibrary> library(raw);
    const std::string second = m_folder.file("other.xml");
    TempFolder::write(second, "<ulmacad><implants>" + implantXml("B", "DF_70", 2) + "</implants></ulmacad>");
    testing::internal::CaptureStdout();
    library->load(widePath(second));
    library->load(widePath(m_folder.file("absent.xml")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Attempt to load implants library. Implants Library already loaded.\n"
              "WARNING: Attempt to load implants library. Implants Library already loaded.\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(library->getImplantSurface(L"DF_60"));
    EXPECT_FALSE(library->getImplantSurface(L"DF_70"));
    testing::internal::GetCapturedStdout();
}

} // namespace
} // namespace KTV::test
