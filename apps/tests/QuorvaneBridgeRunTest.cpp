// The main job on a suprastructure bridge order: its casts generated from the description, the run
// writes the bridge's one file, the connector joining the units' crowns.
#include "apps/tests/CastGeometry.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using KTV::test::binaryStlCorners;
using KTV::test::fileBytes;

// Generates the bridge case's folder under root from its description, writes edit's copy of the
// description as the case's case.xml and runs the main job into root/out/output; the job's exit
// status (-1 when it did not exit), its standard output and error in root/stdout.txt and stderr.txt.
int runBridgeCase(const fs::path& root, const std::function<std::string(std::string)>& edit)
{
    fs::remove_all(root);
    fs::create_directories(root / "out");
    const fs::path caseFolder = root / "case";
    const std::string generate = std::string(KTV_PYTHON) + " " + KTV_SAMPLE_GENERATOR + " " +
                                 KTV_BRIDGE_SAMPLE + " " + caseFolder.string() + " >/dev/null";
    if (std::system(generate.c_str()) != 0)
        return -1;
    std::ofstream(caseFolder / "case.xml", std::ios::binary) << edit(fileBytes(KTV_BRIDGE_SAMPLE));
    if (KTV::test::installSample(root / "install") != 0)
        return -1;
    const std::string command = std::string(KTV_QUORVANE_RUN) + " " + caseFolder.string() + " " +
                                (root / "out" / "output").string() + " >" + (root / "stdout.txt").string() +
                                " 2>" + (root / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string errorTailOf(const fs::path& root)
{
    // Long enough for a crash's calls after the line naming its log.
    const std::string errors = fileBytes(root / "stderr.txt");
    return errors.size() > 6000 ? errors.substr(errors.size() - 6000) : errors;
}

class QuorvaneBridgeRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY_UNLESS("TheBridgeFileIsOneClosedOutwardSolidOverTheThreeUnits");
        m_root = fs::temp_directory_path() / ("ktv-bridge-run-" + std::to_string(::getpid()));
        m_status = runBridgeCase(m_root, [](std::string description) { return description; });
        m_stdout = fileBytes(m_root / "stdout.txt");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path output() const { return m_root / "out" / "output"; }
    fs::path bridgeFile() const { return output() / "ssExport" / "3003" / "3003_bridge.stl"; }
    std::string errorTail() const { return errorTailOf(m_root); }
    // The bridge file's triangle corners and the description's three units.
    void loadBridge(std::vector<KTV::Point3>& corners, std::map<int, KTV::test::DescribedUnit>& units) const
    {
        ASSERT_EQ(m_status, 0) << errorTail();
        corners = binaryStlCorners(fileBytes(bridgeFile()));
        ASSERT_FALSE(corners.empty());
        units = KTV::test::describedUnits(KTV_BRIDGE_SAMPLE);
        ASSERT_EQ(units.size(), 3u);
    }

    fs::path m_root;
    int m_status = -1;
    std::string m_stdout;
};

TEST_F(QuorvaneBridgeRun, EveryUnitIsExportedAsTheBridgeFileTheSummaryLists)
{
    ASSERT_EQ(m_status, 0) << errorTail();
    EXPECT_NE(m_stdout.find("\nTeeth:\n"
                            "  19: implant under the suprastructure bridge\n"
                            "  20: pontic of the suprastructure bridge\n"
                            "  21: implant under the suprastructure bridge\n"),
              std::string::npos)
        << m_stdout;
    EXPECT_NE(m_stdout.find("Exported tooth 19\nExported tooth 20\nExported tooth 21\n"), std::string::npos)
        << m_stdout;
    // No per-tooth export, viewer or lab file: the bridge's one file beside the case and the caches.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(output()))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), output()).generic_string());
    EXPECT_EQ(files, (std::set<std::string>{"3003-lower-octree.bin", "3003-run.log", "3003-summary.txt",
                                            "3003-upper-octree.bin", "case/3003-dfd2.xml", "case/3003.qmf",
                                            "case/3003/3003-lower-cut.stl", "case/3003/3003-lower.stl",
                                            "case/3003/3003-upper.stl", "case/blanks.qmf",
                                            "case/inspectioncriteria.qmf", "case/interface-xref.qmf",
                                            "case/interfaceparameters.qmf", "case/interfacescrewxref.qmf",
                                            "case/margintemplates.qmf", "case/screws.qmf",
                                            "case/toothdata.qmf", "ssExport/3003/3003_bridge.stl"}));
    ASSERT_TRUE(fs::is_regular_file(bridgeFile()));
    const std::string summary = fileBytes(output() / "3003-summary.txt");
    const std::string listed =
        "  ssExport/3003/3003_bridge.stl (" + std::to_string(fs::file_size(bridgeFile())) + " bytes)\n";
    EXPECT_NE(summary.find(listed), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n  production:\n  " + listed), std::string::npos)
        << "the bridge's one production file";
    EXPECT_NE(summary.find("Violations: none\nTime per step:\n"), std::string::npos) << "no tooth waits";
    // The bridge sits on the implants of 19 and 21 without abutments: none of its teeth is inspected,
    // and the implant teeth are not called pontics.
    for (const char* line :
         {"Inspection: tooth 19 not inspected: a bridge member on its implant, no abutment of "
          "its own to inspect\n",
          "Inspection: tooth 20 not inspected: a pontic, no abutment to inspect\n",
          "Inspection: tooth 21 not inspected: a bridge member on its implant, no abutment of "
          "its own to inspect\n"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << summary;
}

// The bridge file holds no shell inside the bridge (a bubble of its connector's surface: 27 of them
// in case 3003, up to 0.7 mm^3) and no speck beside it.
void expectNoStrayShells(const std::vector<KTV::Point3>& corners)
{
    KTV::TriangleMesh mesh;
    for (std::size_t k = 0; k + 2 < corners.size(); k += 3)
    {
        const int first = mesh.getNumberOfVertices();
        for (std::size_t c = 0; c < 3; ++c)
            mesh.addVertex(corners[k + c]);
        mesh.addTriangle(first, first + 1, first + 2);
    }
    const KTV::StrayShells stray = KTV::dropStrayShells(mesh, 0.01);
    EXPECT_EQ(stray.inside, 0) << stray.insideVolume << " mm^3 inside";
    EXPECT_EQ(stray.specks, 0);
}

TEST_F(QuorvaneBridgeRun, TheBridgeFileIsOneClosedOutwardSolidOverTheThreeUnits)
{
    ASSERT_EQ(m_status, 0) << errorTail();
    const std::string bytes = fileBytes(bridgeFile());
    const std::vector<KTV::Point3> corners = binaryStlCorners(bytes);
    ASSERT_FALSE(corners.empty()) << "a binary STL whose size matches its triangle count, " << bytes.size()
                                  << " bytes";
    EXPECT_GT(corners.size() / 3, 10000u);
    const KTV::MeshClosure closure = KTV::checkClosure(corners, 0.0);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_EQ(closure.collapsedTriangles, 0);
    expectNoStrayShells(corners);
    // It spans the implants at 19 (x 4.5, z 34.7) and 21 (x -2.3, z 20.3) and the pontic between.
    KTV::Point3 low = corners.front(), high = corners.front();
    for (const KTV::Point3& p : corners)
    {
        low = KTV::Point3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = KTV::Point3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    EXPECT_LT(low.x, -2.3);
    EXPECT_GT(high.x, 4.5);
    EXPECT_LT(low.z, 20.3);
    EXPECT_GT(high.z, 34.7);
}

// The units' column of the bridge: its lowest point within 2 mm of the unit's axis, over the crest, and
// its highest point within 4 mm, along the axis (the occlusal plane's height, whatever the crest).
struct BridgeColumn
{
    double lowest = INFINITY, highest = -INFINITY;
};

BridgeColumn bridgeColumn(const std::vector<KTV::Point3>& corners, const KTV::test::DescribedUnit& unit,
                          const KTV::Point3& crest)
{
    namespace geo = KTV::test;
    BridgeColumn column;
    for (const KTV::Point3& p : corners)
    {
        const KTV::Point3 d = geo::minus(p, crest);
        const double along = geo::dot(d, unit.axis);
        const KTV::Point3 across = geo::minus(d, geo::times(unit.axis, along));
        if (geo::dot(across, across) < 4.0)
            column.lowest = std::min(column.lowest, along);
        if (geo::dot(across, across) < 16.0)
            column.highest = std::max(column.highest, geo::dot(p, unit.axis));
    }
    return column;
}

TEST_F(QuorvaneBridgeRun, ThePonticSitsOnTheRidgeLevelWithTheUnitsAndClearOfTheOpposingTeeth)
{
    namespace geo = KTV::test;
    ASSERT_EQ(m_status, 0) << errorTail();
    const std::vector<KTV::Point3> corners = binaryStlCorners(fileBytes(bridgeFile()));
    ASSERT_FALSE(corners.empty());
    const std::map<int, geo::DescribedUnit> units = geo::describedUnits(KTV_BRIDGE_SAMPLE);
    const fs::path casts = m_root / "case" / "3003";
    const geo::MeasuredCast lower(casts / "3003-lower.stl"), upper(casts / "3003-upper.stl");
    std::map<int, BridgeColumn> columns;
    for (const auto& [tooth, unit] : units)
    {
        const double depth = lower.rayHit(unit.origin, unit.axis);
        ASSERT_TRUE(std::isfinite(depth)) << tooth;
        columns[tooth] = bridgeColumn(corners, unit, geo::plus(unit.origin, geo::times(unit.axis, depth)));
    }
    // An ovate pontic: its base in the soft tissue under the crest, by no more than 3 mm.
    EXPECT_LE(columns[20].lowest, 0.0);
    EXPECT_GE(columns[20].lowest, -3.0);
    EXPECT_NEAR(columns[20].highest, columns[19].highest, 0.6);
    EXPECT_NEAR(columns[20].highest, columns[21].highest, 0.6);
    double clearance = INFINITY;
    for (std::size_t i = 0; i < corners.size(); i += 7)
        clearance = std::min(clearance, upper.signedDistance(corners[i]));
    EXPECT_GE(clearance, 1.0) << "mm to the opposing cast";
    std::cout << "pontic 20: base " << columns[20].lowest << " mm over the crest, top " << columns[20].highest
              << " (units 19 and 21: " << columns[19].highest << ", " << columns[21].highest
              << "); the bridge " << clearance << " mm from the opposing cast\n";
}

// Under its units the bridge follows their crowns: no flat slab at a crown box's floor beside its margin
// (the connector's field read the points under a crown's folded rim as inside it down to the box's floor,
// 16 mm^2 of slab beside 19, 2.5 beside 20 and 2.3 beside 21), and nothing under an implant's crown hangs
// down to the implant (the crowns' inner surfaces ran out past their margins in a cone with fins to 0.1
// mm over the implants at 19 and 21, whose margins stand 1.9 mm over them).
TEST_F(QuorvaneBridgeRun, NoUnitStandsOnASlabAndNoneHangsDownToItsImplant)
{
    namespace geo = KTV::test;
    std::vector<KTV::Point3> corners;
    std::map<int, geo::DescribedUnit> units;
    ASSERT_NO_FATAL_FAILURE(loadBridge(corners, units));
    auto across = [](const geo::DescribedUnit& unit, const KTV::Point3& p)
    {
        const KTV::Point3 d = geo::minus(p, unit.origin);
        const KTV::Point3 off = geo::minus(d, geo::times(unit.axis, geo::dot(d, unit.axis)));
        return std::sqrt(geo::dot(off, off));
    };
    std::map<int, double> slab, lowest;
    for (std::size_t k = 0; k + 2 < corners.size(); k += 3)
    {
        const KTV::Point3 centre =
            geo::times(geo::plus(geo::plus(corners[k], corners[k + 1]), corners[k + 2]), 1.0 / 3.0);
        const geo::DescribedUnit* nearest = nullptr;
        for (const auto& [tooth, unit] : units)
            if (!nearest || across(unit, centre) < across(*nearest, centre))
                nearest = &unit;
        const KTV::Point3 a = geo::minus(corners[k + 1], corners[k]),
                          b = geo::minus(corners[k + 2], corners[k]);
        const KTV::Point3 normal(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        const double twiceArea = std::sqrt(geo::dot(normal, normal));
        if (twiceArea > 0.0 && geo::dot(normal, nearest->axis) < -0.98 * twiceArea &&
            across(*nearest, centre) > 4.5)
            slab[nearest->tooth] += twiceArea / 2.0;
        for (std::size_t c = 0; c < 3; ++c)
            if (across(*nearest, corners[k + c]) < 4.0)
            {
                const double height = geo::dot(geo::minus(corners[k + c], nearest->origin), nearest->axis);
                lowest[nearest->tooth] =
                    lowest.count(nearest->tooth) ? std::min(lowest[nearest->tooth], height) : height;
            }
    }
    for (const auto& [tooth, unit] : units)
    {
        SCOPED_TRACE(tooth);
        EXPECT_LT(slab[tooth], 1.0)
            << "mm^2 of flat floor facing down more than 4.5 mm beside the unit's axis";
        if (unit.kind == "implant")
        {
            EXPECT_GE(lowest[tooth], 1.0) << "mm over the implant";
        }
    }
    std::cout << "flat floor beside 19, 20, 21: " << slab[19] << ", " << slab[20] << ", " << slab[21]
              << " mm^2; lowest over the implants at 19 and 21: " << lowest[19] << ", " << lowest[21]
              << " mm\n";
}

// Each unit of the bridge is solid from its margin to its occlusal surface: the file holds no surface
// inside a unit's crown (a cavity over a placeholder core 6.5 mm high opened under the implants' units at
// 19 and 21, its fins cut square holes into their floors).
TEST_F(QuorvaneBridgeRun, EveryUnitIsSolidFromItsMarginToItsOcclusalSurface)
{
    namespace geo = KTV::test;
    std::vector<KTV::Point3> corners;
    std::map<int, geo::DescribedUnit> units;
    ASSERT_NO_FATAL_FAILURE(loadBridge(corners, units));
    for (const auto& [tooth, unit] : units)
    {
        SCOPED_TRACE(tooth);
        // Along the unit's axis, within 1.5 mm of it: the surface's heights over the placement.
        std::vector<double> heights;
        for (const KTV::Point3& p : corners)
        {
            const KTV::Point3 d = geo::minus(p, unit.origin);
            const double along = geo::dot(d, unit.axis);
            const KTV::Point3 off = geo::minus(d, geo::times(unit.axis, along));
            if (geo::dot(off, off) < 1.5 * 1.5)
                heights.push_back(along);
        }
        ASSERT_FALSE(heights.empty());
        std::sort(heights.begin(), heights.end());
        // The floor and the occlusal surface, each a few tenths of a millimetre deep here, and nothing
        // between them.
        const double floor = heights.front(), top = heights.back();
        const auto inside = std::count_if(heights.begin(), heights.end(),
                                          [&](double h) { return h > floor + 1.5 && h < top - 3.0; });
        EXPECT_EQ(inside, 0) << "vertices inside the unit, between " << floor + 1.5 << " and " << top - 3.0
                             << " mm over its placement";
    }
}

// The implant at 21 moved a little along its axis in the case's description (its placement's origin, the
// casts as generated): the bridge stays one closed solid, as written and as a mill welding corners
// 1e-4 mm apart reads it. Raised 0.15 or 0.4 mm, the folded bottom of the crown at 21 read as inside far
// under it, the connector's field stayed negative down to the meshing box and the file came out open
// there (84 and 86 boundary edges); lowered 0.2 mm, the connector's surface touched itself at a grid
// vertex below the pontic, two of its points 7e-5 mm apart, and the weld made a non-manifold edge.
class QuorvaneBridgeMovedImplant : public ::testing::TestWithParam<const char*>
{
protected:
    void TearDown() override { fs::remove_all(m_root); }
    fs::path m_root = fs::temp_directory_path() / ("ktv-bridge-moved-" + std::to_string(::getpid()));
};

TEST_P(QuorvaneBridgeMovedImplant, TheBridgeFileStaysOneClosedOutwardSolid)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::string placed = "origin=\"-2.316128 -11.500000 20.257904\"";
    const std::string moved = std::string("origin=\"-2.316128 ") + GetParam() + " 20.257904\"";
    const int status = runBridgeCase(m_root,
                                     [&](std::string description)
                                     {
                                         const std::size_t at = description.find(placed);
                                         if (at != std::string::npos)
                                             description.replace(at, placed.size(), moved);
                                         return description;
                                     });
    ASSERT_NE(fileBytes(m_root / "case" / "case.xml").find(moved), std::string::npos);
    ASSERT_EQ(status, 0) << errorTailOf(m_root);
    const std::vector<KTV::Point3> corners =
        binaryStlCorners(fileBytes(m_root / "out" / "output" / "ssExport" / "3003" / "3003_bridge.stl"));
    ASSERT_GT(corners.size() / 3, 10000u);
    for (const double weld : {0.0, 1e-4})
    {
        const KTV::MeshClosure closure = KTV::checkClosure(corners, weld);
        EXPECT_TRUE(closure.isClosedSolid()) << "weld " << weld << ": " << closure.summary();
    }
    expectNoStrayShells(corners);
}

std::string movedImplantName(const ::testing::TestParamInfo<const char*>& info)
{
    static const char* const names[] = {"RaisedBy0_15mm", "RaisedBy0_4mm", "LoweredBy0_2mm"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Moved, QuorvaneBridgeMovedImplant, ::testing::Values("-11.35", "-11.1", "-11.7"),
                         movedImplantName);

} // namespace
