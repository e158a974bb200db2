// The STL views' check before a solid file is written: a closed, outward solid passes; an open,
// non-manifold or inside-out one, or one whose file would hold degenerate triangles, is refused with an
// ERROR naming the file and the largest hole; a solid that single precision spoils is welded first.
#include "export/views/ExportStlView.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/tests/MeshFixtures.h"

#include "export/views/tests/StlReadBack.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace KTV
{
namespace
{

class SolidCheckView : public ExportStlView
{
public:
    SolidCheckView() : ExportStlView("SolidCheckView", nullptr) {}
    bool body(std::ostream&) override { return true; }
    // The solid file as the STL views write theirs.
    bool write(const TriangleMesh& mesh, const std::string& path)
    {
        return writeStlFile(mesh, path, 2, true, "failed", "written");
    }
};

// The closed box [0, 2] x [0, 1] x [0, 1], twelve triangles wound outward.
TriangleMesh solidBox()
{
    TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(Point3(2.0 * (i & 1), (i >> 1) & 1, (i >> 2) & 1));
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

// The box with its triangles from the list left out.
TriangleMesh boxWithout(const std::vector<int>& dropped)
{
    const TriangleMesh box = solidBox();
    TriangleMesh mesh;
    for (int i = 0; i < box.getNumberOfVertices(); ++i)
        mesh.addVertex(box.getVertex(i));
    for (int t = 0; t < box.getNumberOfTriangles(); ++t)
        if (std::find(dropped.begin(), dropped.end(), t) == dropped.end())
        {
            int a = 0, b = 0, c = 0;
            box.getTriangle(t, a, b, c);
            mesh.addTriangle(a, b, c);
        }
    return mesh;
}

struct SolidCheckCase
{
    const char* name;
    std::function<TriangleMesh()> mesh;
    const char* error; // empty: written
};

TEST(ExportStlViewSolid, OnlyClosedOutwardSolidsAreWritten)
{
    const std::vector<SolidCheckCase> cases{
        {"closed box", solidBox, ""},
        // The two triangles of the x = 2 side gone: one hole of four edges about (2, 0.5, 0.5).
        {"open side",
         [] {
             return boxWithout({10, 11});
         },
         "Refusing to write 5353-14a_core.stl: not a closed solid, 1 open loops, 0 non-manifold edges, the "
         "largest loop of 4 edges at (2, 0.5, 0.5), volume "},
        {"inside out",
         []
         {
             TriangleMesh mesh = solidBox();
             for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
             {
                 int a = 0, b = 0, c = 0;
                 mesh.getTriangle(t, a, b, c);
                 mesh.setTriangle(t, a, c, b);
             }
             return mesh;
         },
         "Refusing to write 5353-14a_core.stl: not a closed solid, 0 open loops, 0 non-manifold edges, "
         "volume -2"},
        {"a side twice",
         []
         {
             TriangleMesh mesh = solidBox();
             mesh.addTriangle(1, 3, 5);
             mesh.addTriangle(3, 7, 5);
             return mesh;
         },
         "Refusing to write 5353-14a_core.stl: not a closed solid, 0 open loops, 5 non-manifold edges"},
        // Closed in double; in float two corners are one and their slivers collapse, or a sliver is flat.
        {"corners one float apart", test::biconeSplitBelowFloat,
         "Refusing to write 5353-14a_core.stl: not a closed solid, 0 open loops, 0 non-manifold edges, "
         "2 degenerate triangles, volume "},
        {"sliver flat in float", test::boxWithSliverFlatInFloat,
         "Refusing to write 5353-14a_core.stl: not a closed solid, 0 open loops, 0 non-manifold edges, "
         "1 degenerate triangles, volume 2"},
    };
    for (const SolidCheckCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::LogCapture log("morvane.zpr.components.exportstlview");
        SolidCheckView view;
        const bool writable = view.isWritableSolid(c.mesh(), "/export/5353-14a/5353-14a_core.stl");
        const std::string expected = c.error;
        EXPECT_EQ(writable, expected.empty());
        std::string errors;
        for (const std::string& line : log.lines())
            if (line.find("ERROR") != std::string::npos)
                errors += line + "\n";
        if (expected.empty())
            EXPECT_EQ(errors, "");
        else
            EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    }
}

// A solid whose single-precision file would hold collapsed or flat triangles (a reader finds the
// faults in the file written as it is) is welded before it is written: its file, read with corners
// merged only where they are equal, is a closed solid without degenerate triangles, admesh finds
// every facet connected, and it keeps its volume.
TEST(ExportStlViewSolid, SolidsSpoiledBySinglePrecisionAreWeldedBeforeTheyAreWritten)
{
    const test::TempFolder folder("solidcheck-single-precision");
    const std::pair<const char*, TriangleMesh> cases[] = {
        {"corners one float apart", test::biconeSplitBelowFloat()},
        {"sliver flat in float", test::boxWithSliverFlatInFloat()},
    };
    for (const auto& [name, mesh] : cases)
    {
        SCOPED_TRACE(name);
        const std::string raw = folder.file("raw.stl");
        const std::string path = folder.file("solid.stl");
        ASSERT_EQ(vtkPolyToolComp().writeStl(mesh, raw), 0);
        const MeshClosure spoiled = test::stlClosure(raw, 0.0);
        EXPECT_FALSE(spoiled.isSoundSolid()) << spoiled.summary();
        EXPECT_GT(spoiled.degenerateTriangles, 0);

        test::LogCapture log("morvane.zpr.components.exportstlview");
        SolidCheckView view;
        EXPECT_TRUE(view.write(mesh, path));
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        const MeshClosure written = test::stlClosure(path, 0.0);
        EXPECT_TRUE(written.isSoundSolid()) << written.summary();
        EXPECT_EQ(test::admeshDisconnectedFacets(path), 0);
        EXPECT_NEAR(written.signedVolume, checkClosure(mesh).signedVolume, 1e-5);
    }
}

// The files the writer makes of the fixtures read the same through the closure check and admesh:
// the closed box is closed with normals along the winding, the box without a side has four facets
// with an open edge.
TEST(ExportStlViewSolid, ClosureCheckAndAdmeshAgreeOnWrittenFiles)
{
    const test::TempFolder folder("solidcheck-admesh");
    const std::string closedPath = folder.file("closed.stl");
    const std::string openPath = folder.file("open.stl");
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.writeStl(solidBox(), closedPath), 0);
    ASSERT_EQ(tool.writeStl(boxWithout({10, 11}), openPath), 0);

    test::expectClosedSolid(closedPath);
    EXPECT_EQ(test::admeshDisconnectedFacets(closedPath), 0);
    const MeshClosure open = test::stlClosure(openPath);
    EXPECT_EQ(open.boundaryEdges, 4) << open.summary();
    EXPECT_EQ(test::admeshDisconnectedFacets(openPath), 4);
    EXPECT_EQ(test::admeshDisconnectedFacets(folder.file("missing.stl")), -1);
}

} // namespace
} // namespace KTV
