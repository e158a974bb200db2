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
#include "export/crown/dovren/DovrenCrownStlView.h"
#include "export/crown/pcb/PcbCrownStlView.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "export/crown/temp/TempDovrenCrownStlView.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/MeshSelfIntersections.h"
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
#include <stdexcept>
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
// file stores them), three corners a facet, the shell of the largest volume magnitude first.
std::vector<std::vector<Point3>> fileShells(const std::string& path)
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
    std::map<int, std::vector<Point3>> byRoot;
    for (std::size_t t = 0; t < facets.size(); ++t)
    {
        std::vector<Point3>& shell = byRoot[find(corners[t][0])];
        shell.insert(shell.end(), facets[t].corners, facets[t].corners + 3);
    }
    std::vector<std::vector<Point3>> shells;
    for (auto& shell : byRoot)
        shells.push_back(std::move(shell.second));
    const auto magnitude = [](const std::vector<Point3>& shell)
    { return std::fabs(checkClosure(shell, 1e-6).signedVolume); };
    std::sort(shells.begin(), shells.end(),
              [&](const std::vector<Point3>& a, const std::vector<Point3>& b)
              { return magnitude(a) > magnitude(b); });
    return shells;
}

// How many times the closed triangle soup winds around p: about 1 inside an outward shell, 0 outside.
double windingNumber(const std::vector<Point3>& corners, const Point3& p)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        const Vector3 a = corners[i] - p, b = corners[i + 1] - p, c = corners[i + 2] - p;
        const double la = a.length(), lb = b.length(), lc = c.length();
        sum +=
            2.0 * std::atan2(a.dot(b.cross(c)), la * lb * lc + a.dot(b) * lc + a.dot(c) * lb + b.dot(c) * la);
    }
    return sum / (4.0 * M_PI);
}

// Facet pairs of the two soups where an edge of one passes through the inside of the other.
int crossingFacetPairs(const std::vector<Point3>& first, const std::vector<Point3>& second)
{
    using namespace selfintersections;
    const auto facet = [](const std::vector<Point3>& corners, std::size_t i)
    {
        Triangle t;
        for (std::size_t k = 0; k < 3; ++k)
            t[k] = {corners[i + k].x, corners[i + k].y, corners[i + k].z};
        return t;
    };
    const auto box = [](const Triangle& t)
    {
        std::array<double, 6> b{t[0].x, t[0].y, t[0].z, t[0].x, t[0].y, t[0].z};
        for (const Vec& p : t)
        {
            b[0] = std::min(b[0], p.x), b[1] = std::min(b[1], p.y), b[2] = std::min(b[2], p.z);
            b[3] = std::max(b[3], p.x), b[4] = std::max(b[4], p.y), b[5] = std::max(b[5], p.z);
        }
        return b;
    };
    std::vector<Triangle> others;
    std::vector<std::array<double, 6>> otherBoxes;
    for (std::size_t j = 0; j + 2 < second.size(); j += 3)
    {
        others.push_back(facet(second, j));
        otherBoxes.push_back(box(others.back()));
    }
    int pairs = 0;
    for (std::size_t i = 0; i + 2 < first.size(); i += 3)
    {
        const Triangle s = facet(first, i);
        const std::array<double, 6> u = box(s);
        for (std::size_t j = 0; j < others.size(); ++j)
        {
            const std::array<double, 6>& w = otherBoxes[j];
            if (u[0] > w[3] || w[0] > u[3] || u[1] > w[4] || w[1] > u[4] || u[2] > w[5] || w[2] > u[5])
                continue;
            const Triangle& t = others[j];
            bool crossing = false;
            for (int e = 0; e < 3 && !crossing; ++e)
                crossing = segmentPierces(s[e], s[(e + 1) % 3], t, 1e-7) ||
                           segmentPierces(t[e], t[(e + 1) % 3], s, 1e-7);
            pairs += crossing;
        }
    }
    return pairs;
}

// A body view of a crown kind: its crown, its logger and how to run it.
struct BodyView
{
    const char* name;
    bool temporary;
    const char* logger;
    std::function<bool(CementedCrownComp*, const std::string&)> run;
};

const std::vector<BodyView>& bodyViews()
{
    static const std::vector<BodyView> views = {
        {"cemented", false, "morvane.zpr.components.srcrownstlview",
         [](CementedCrownComp* c, const std::string& p)
         { return CRCrownStlView("CementRetainedCrownStlView", c).run(p); }},
        {"ASA", false, "morvane.zpr.components.AsaCrownStlView",
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownStlView("AsaCrownStlView", c).run(p); }},
        {"temporary", true, "morvane.zpr.components.srcrownstlview",
         [](CementedCrownComp* c, const std::string& p)
         { return TempCrownStlView("TempCrownStlView", c).run(p); }},
        {"PCB", false, "morvane.zpr.components.PcbCrownStlView",
         [](CementedCrownComp* c, const std::string& p)
         { return PcbCrownStlView("PartialCutbackCrownStlView", c).run(p); }},
        {"Dovren", false, "morvane.zpr.components.dovrencrownstlview",
         [](CementedCrownComp* c, const std::string& p)
         { return DovrenCrownStlView("DovrenCrownStlView", c).run(p); }},
        {"TempDovren", true, "morvane.zpr.components.tempdovrencrownstlview",
         [](CementedCrownComp* c, const std::string& p)
         { return TempDovrenCrownStlView("TempCrownDovrenCrownStlView", c).run(p); }},
    };
    return views;
}

const BodyView& viewNamed(const std::string& name)
{
    for (const BodyView& view : bodyViews())
        if (name == view.name)
            return view;
    throw std::invalid_argument("no body view " + name);
}

class CementedCrownClosure : public CementedCrownUnits
{
protected:
    TempFolder folder{"CementedCrownClosure"};
};

// One crown kind a test: the kinds' bodies are built and read back side by side.
class CementedKindClosure : public CementedCrownClosure, public ::testing::WithParamInterface<std::string>
{
};

// The crown's own surface closes and so does the inner abutment solid over its margin ring: every
// kind's body is closed as written (corners welded at 1e-6) and as a reader welding corners at 1e-4
// sees it, open only where its inner solid is, and, its crown holding the inner solid, wound outward.
TEST_P(CementedKindClosure, BodyIsOpenOnlyWhereItsInnerAbutmentSolidIs)
{
    const BodyView& kind = viewNamed(GetParam());
    CementedCrownComp* crown = kind.temporary ? addUnit<TempCrownComp>(14) : addUnit<CementedCrownComp>(14);
    CementedCrownSolid& solid = *crown->getSolid();
    solid.counterboreEnabled = true;
    const std::string path = folder.file(std::string(kind.name) + "-14a_body.stl");
    ASSERT_TRUE(kind.run(crown, path));
    const ClosureRow row = measuredRow(kind.name, "_body.stl", path);

    solid.counterboreEnabled = false;
    solid.update();
    TriangleMesh inner;
    polyDataToTriangleMesh(solid.innerSurface, inner);
    inner.transform(crown->getExportTransform());
    const MeshClosure innerClosure = checkClosure(inner);
    solid.counterboreEnabled = true;
    const MeshClosure& body = row.closure;
    EXPECT_EQ(body.boundaryEdges, innerClosure.boundaryEdges) << body.summary();
    EXPECT_EQ(body.nonManifoldEdges, innerClosure.nonManifoldEdges) << body.summary();
    EXPECT_EQ(body.openLoops.size(), innerClosure.openLoops.size()) << body.summary();
    EXPECT_EQ(row.normalsOff, 0);
    const MeshClosure exact = stlClosure(path, 1e-6);
    EXPECT_TRUE(exact.isClosed()) << exact.summary();
    // Two shells: the crown facing outward and the abutment's surface facing into the cavity, so
    // the body's volume is the crown's less the abutment's. The crown holds the cavity whole: a
    // corner of the cavity lies inside the crown and no facet of one passes through the other.
    const std::vector<std::vector<Point3>> shells = fileShells(path);
    ASSERT_EQ(shells.size(), 2u);
    const double crownVolume = checkClosure(shells[0], 1e-6).signedVolume;
    const double cavityVolume = checkClosure(shells[1], 1e-6).signedVolume;
    EXPECT_GT(crownVolume, innerClosure.signedVolume) << "the crown";
    EXPECT_NEAR(cavityVolume, -innerClosure.signedVolume, 1e-3 * innerClosure.signedVolume) << "the cavity";
    EXPECT_GT(innerClosure.signedVolume, 0.0);
    EXPECT_NEAR(body.signedVolume, crownVolume + cavityVolume, 1e-3 * innerClosure.signedVolume);
    EXPECT_NEAR(windingNumber(shells[0], shells[1].front()), 1.0, 1e-6);
    EXPECT_EQ(crossingFacetPairs(shells[0], shells[1]), 0);
    printClosureTable({row});
    // Closed, manifold and wound outward at the readers' weld.
    expectClosedRow(row);
}

// The cemented family's views, whose bodies hold their inner abutment solid.
INSTANTIATE_TEST_SUITE_P(CementedKinds, CementedKindClosure,
                         ::testing::Values("cemented", "ASA", "temporary", "PCB"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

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

// One body view a test.
class InsideOutBody : public CementedCrownClosure, public ::testing::WithParamInterface<std::string>
{
};

// A crown that does not hold its inner abutment solid (the templates' dome as it comes, 0.16 mm
// across, beside it) leaves a closed body whose inward-facing cavity outweighs the crown: every body
// view refuses it with an ERROR naming the file, writes no file, answers false and puts the cut back.
TEST_P(InsideOutBody, IsRefusedByTheBodyView)
{
    const BodyView& row = viewNamed(GetParam());
    // Under screw access the Dovren body leaves its cut out, as the others do.
    DetermineMaterial::storeAnswer(kFixtureCase, 14, DetermineMaterial::AngulatedScrewAccess, true);
    CementedCrownComp* crown = row.temporary ? addUnit<TempCrownComp>(14) : addUnit<CementedCrownComp>(14);
    CementedCrownSolid& solid = *crown->getSolid();
    placeCrown(solid, Vector3(1.0, 1.0, 1.0), Vector3(0.0, 0.0, 0.0));
    solid.counterboreEnabled = true;
    const std::string file = std::string(row.name) + "-14a_body.stl";
    const std::string path = folder.file(file);
    settings_support::LogCapture log(row.logger);
    EXPECT_FALSE(row.run(crown, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::vector<std::string> errors;
    for (const auto& event : log.events())
    {
        EXPECT_NE(event.level, "INFO") << event.message;
        if (event.level == "ERROR")
            errors.push_back(event.message);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Refusing to write " + file +
                                  ": not a closed solid, 0 open loops, 0 non-manifold edges, volume -",
                              0),
              0u)
        << errors[0];
    EXPECT_TRUE(solid.counterboreEnabled) << "the cut comes back on";
}

INSTANTIATE_TEST_SUITE_P(BodyViews, InsideOutBody,
                         ::testing::Values("cemented", "ASA", "temporary", "PCB", "Dovren", "TempDovren"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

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
