// Every crown solid file the body views write, read back as a mill reads it: welded at 1e-4 mm,
// closed, manifold, wound outward, with facet normals along the winding.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/asa/AsaCrownStlView.h"
#include "export/crown/cr/CRCrownStlView.h"
#include "export/crown/pcb/PcbCrownStlView.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include "export/crown/tests/CementedCrownUnits.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// One solid file of one crown kind and what its read-back found.
struct ClosureRow
{
    std::string kind;
    std::string file;
    MeshClosure closure;
    int normalsOff = 0;
};

void printClosureTable(const std::vector<ClosureRow>& rows)
{
    std::cout << "| kind | file | triangles | boundary edges | non-manifold edges | open loops | volume |\n";
    for (const ClosureRow& r : rows)
        std::cout << "| " << r.kind << " | " << r.file << " | " << r.closure.triangles << " | "
                  << r.closure.boundaryEdges << " | " << r.closure.nonManifoldEdges << " | "
                  << r.closure.openLoops.size() << " | " << r.closure.signedVolume << " |  "
                  << r.closure.summary() << "\n";
}

void expectClosedRow(const ClosureRow& r)
{
    SCOPED_TRACE(r.kind + " " + r.file);
    EXPECT_GT(r.closure.triangles, 0);
    EXPECT_EQ(r.closure.boundaryEdges, 0) << r.closure.summary();
    EXPECT_EQ(r.closure.nonManifoldEdges, 0) << r.closure.summary();
    EXPECT_GT(r.closure.signedVolume, 0.0);
    EXPECT_EQ(r.normalsOff, 0);
}

ClosureRow measuredRow(const std::string& kind, const std::string& file, const std::string& path)
{
    return {kind, file, stlClosure(path), normalsAgainstWinding(path)};
}

// The file's facets split into shells (facets joined through corners at equal positions, as the
// file stores them), each with its signed volume, largest magnitude first.
std::vector<double> shellVolumes(const std::string& path)
{
    const std::vector<StlFileFacet> facets = readStlFacets(path);
    std::map<std::array<double, 3>, int> ids;
    std::vector<int> parent;
    const auto find = [&parent](int i)
    {
        while (parent[static_cast<std::size_t>(i)] != i)
        {
            const std::size_t at = static_cast<std::size_t>(i);
            i = parent[at] = parent[static_cast<std::size_t>(parent[at])];
        }
        return i;
    };
    std::vector<std::array<int, 3>> corners;
    for (const StlFileFacet& f : facets)
    {
        std::array<int, 3> c{};
        for (int k = 0; k < 3; ++k)
        {
            const std::array<double, 3> position{f.corners[k].x, f.corners[k].y, f.corners[k].z};
            const auto [at, added] = ids.emplace(position, static_cast<int>(parent.size()));
            if (added)
                parent.push_back(at->second);
            c[static_cast<std::size_t>(k)] = at->second;
        }
        parent[static_cast<std::size_t>(find(c[1]))] = find(c[0]);
        parent[static_cast<std::size_t>(find(c[2]))] = find(c[0]);
        corners.push_back(c);
    }
    std::map<int, std::vector<Point3>> shells;
    for (std::size_t t = 0; t < facets.size(); ++t)
    {
        std::vector<Point3>& shell = shells[find(corners[t][0])];
        shell.insert(shell.end(), facets[t].corners, facets[t].corners + 3);
    }
    std::vector<double> volumes;
    for (const auto& shell : shells)
        volumes.push_back(checkClosure(shell.second, 1e-6).signedVolume);
    std::sort(volumes.begin(), volumes.end(), [](double a, double b) { return std::fabs(a) > std::fabs(b); });
    return volumes;
}

struct CementedKind
{
    const char* name;
    bool temporary;
    std::function<bool(CementedCrownComp*, const std::string&)> run;
};

const std::vector<CementedKind>& cementedKinds()
{
    static const std::vector<CementedKind> kinds = {
        {"cemented", false,
         [](CementedCrownComp* c, const std::string& p)
         { return CRCrownStlView("CementRetainedCrownStlView", c).run(p); }},
        {"ASA", false,
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownStlView("AsaCrownStlView", c).run(p); }},
        {"temporary", true,
         [](CementedCrownComp* c, const std::string& p)
         { return TempCrownStlView("TempCrownStlView", c).run(p); }},
        {"PCB", false,
         [](CementedCrownComp* c, const std::string& p)
         { return PcbCrownStlView("PartialCutbackCrownStlView", c).run(p); }},
    };
    return kinds;
}

class CementedCrownClosure : public CementedCrownUnits
{
protected:
    TempFolder folder{"CementedCrownClosure"};
};

// The crown's own surface closes and so does the inner abutment solid over its margin ring: every
// kind's body is closed as written (corners welded at 1e-6) and as a reader welding corners at 1e-4
// sees it, open only where its inner solid is.
TEST_F(CementedCrownClosure, EveryCementedKindsBodyIsOpenOnlyWhereItsInnerAbutmentSolidIs)
{
    std::vector<ClosureRow> rows;
    for (const CementedKind& kind : cementedKinds())
    {
        SCOPED_TRACE(kind.name);
        CementedCrownComp* crown =
            kind.temporary ? addUnit<TempCrownComp>(14) : addUnit<CementedCrownComp>(14);
        CementedCrownSolid& solid = *crown->getSolid();
        solid.counterboreEnabled = true;
        const std::string path = folder.file(std::string(kind.name) + "-14a_body.stl");
        ASSERT_TRUE(kind.run(crown, path));
        rows.push_back(measuredRow(kind.name, "_body.stl", path));

        solid.counterboreEnabled = false;
        solid.update();
        TriangleMesh inner;
        polyDataToTriangleMesh(solid.innerSurface, inner);
        inner.transform(crown->getExportTransform());
        const MeshClosure innerClosure = checkClosure(inner);
        solid.counterboreEnabled = true;
        const MeshClosure& body = rows.back().closure;
        EXPECT_EQ(body.boundaryEdges, innerClosure.boundaryEdges) << body.summary();
        EXPECT_EQ(body.nonManifoldEdges, innerClosure.nonManifoldEdges) << body.summary();
        EXPECT_EQ(body.openLoops.size(), innerClosure.openLoops.size()) << body.summary();
        EXPECT_EQ(rows.back().normalsOff, 0);
        const MeshClosure exact = stlClosure(path, 1e-6);
        EXPECT_TRUE(exact.isClosed()) << exact.summary();
        // Two shells: the crown facing outward and the abutment's surface facing into the cavity, so
        // the body's volume is the crown's less the abutment's. (This crown is small and lies below
        // the abutment, so its body's total is negative.)
        const std::vector<double> shells = shellVolumes(path);
        ASSERT_EQ(shells.size(), 2u);
        EXPECT_NEAR(shells[0], -innerClosure.signedVolume, 1e-3 * innerClosure.signedVolume) << "the cavity";
        EXPECT_GT(innerClosure.signedVolume, 0.0);
        EXPECT_GT(shells[1], 0.0) << "the crown";
        EXPECT_NEAR(body.signedVolume, shells[0] + shells[1], 1e-3 * innerClosure.signedVolume);
        // Closed and manifold at the readers' weld too.
        EXPECT_EQ(rows.back().closure.boundaryEdges, 0) << rows.back().closure.summary();
        EXPECT_EQ(rows.back().closure.nonManifoldEdges, 0) << rows.back().closure.summary();
    }
    printClosureTable(rows);
}

// admesh matching corners bit for bit finds on the body only the facets of the inner abutment
// solid's own open edges.
TEST_F(CementedCrownClosure, AdmeshFindsNoOpenFacetOnTheCrownsOwnSurface)
{
    CementedCrownComp* crown = addUnit<CementedCrownComp>(14);
    CementedCrownSolid& solid = *crown->getSolid();
    const std::string path = folder.file("admesh-14a_body.stl");
    ASSERT_TRUE(CRCrownStlView("CementRetainedCrownStlView", crown).run(path));
    TriangleMesh inner;
    polyDataToTriangleMesh(solid.innerSurface, inner);
    inner.transform(crown->getExportTransform());
    const std::string innerPath = folder.file("admesh-inner.stl");
    ASSERT_EQ(vtkPolyToolComp().writeStl(inner, innerPath), 0);
    const int body = admeshDisconnectedFacets(path);
    ASSERT_GE(body, 0) << "admesh runs";
    EXPECT_EQ(body, admeshDisconnectedFacets(innerPath));
}

class ScrewRetainedCrownClosure : public ScrewRetainedCrownFixture
{
protected:
    void TearDown() override
    {
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    TempFolder folder{"ScrewRetainedCrownClosure"};
};

TEST_F(ScrewRetainedCrownClosure, ZirconiaBodyAndTitaniumCoreAreClosedOutwardSolids)
{
    std::vector<ClosureRow> rows;
    for (const bool zirconia : {true, false})
    {
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, !zirconia);
        crown->updateExportTransforms();
        const std::string file = zirconia ? "_body.stl" : "_core.stl";
        const std::string path = folder.file("6262C-14a" + file);
        ASSERT_TRUE(SRCrownStlView("ScrewRetainedCrownStlView", crown).run(path));
        rows.push_back(measuredRow(zirconia ? "SR zirconia" : "SR titanium", file, path));
        EXPECT_EQ(admeshDisconnectedFacets(path), 0) << file;
    }
    printClosureTable(rows);
    for (const ClosureRow& r : rows)
        expectClosedRow(r);
}

// A screw-retained crown solid with a hole is refused: an ERROR naming the file, its open loops and
// where the largest is, no file, and the view answers false.
TEST_F(ScrewRetainedCrownClosure, AnOpenSolidIsNotWritten)
{
    DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, true);
    crown->updateExportTransforms();
    TriangleMesh* solid = crown->getAbutmentSolid()->getSolidMesh();
    ASSERT_GT(solid->getNumberOfTriangles(), 1);
    // Drop the last triangle: a three-edge hole.
    TriangleMesh holed;
    holed.setVertices(solid->vertexList());
    for (int t = 0; t + 1 < solid->getNumberOfTriangles(); ++t)
    {
        int a = 0, b = 0, c = 0;
        solid->getTriangle(t, a, b, c);
        holed.addTriangle(a, b, c);
    }
    *solid = holed;
    const std::string path = folder.file("holed_body.stl");
    settings_support::LogCapture log("morvane.zpr.components.srcrownstlview");
    EXPECT_FALSE(SRCrownStlView("ScrewRetainedCrownStlView", crown).run(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(log.messages().size(), 1u);
    const std::string message = log.messages().front();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("open loops 1"), std::string::npos) << message;
    EXPECT_NE(message.find("largest loop 3 edges at ("), std::string::npos) << message;
}

} // namespace
} // namespace KTV::test
