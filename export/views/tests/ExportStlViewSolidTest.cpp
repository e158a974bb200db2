// The STL views' check before a solid file is written: a closed, outward solid passes; an open,
// non-manifold or inside-out one is refused with an ERROR naming the file and the largest hole.
#include "export/views/ExportStlView.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"

#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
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

// The files the writer makes of the fixtures read the same through the closure check and admesh:
// the closed box is closed with normals along the winding, the box without a side has four facets
// with an open edge.
TEST(ExportStlViewSolid, ClosureCheckAndAdmeshAgreeOnWrittenFiles)
{
    char folder[] = "/tmp/solidcheckXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string closedPath = std::string(folder) + "/closed.stl";
    const std::string openPath = std::string(folder) + "/open.stl";
    vtkPolyToolComp tool;
    ASSERT_EQ(tool.writeStl(solidBox(), closedPath), 0);
    ASSERT_EQ(tool.writeStl(boxWithout({10, 11}), openPath), 0);

    test::expectClosedSolid(closedPath);
    EXPECT_EQ(test::admeshDisconnectedFacets(closedPath), 0);
    const MeshClosure open = test::stlClosure(openPath);
    EXPECT_EQ(open.boundaryEdges, 4) << open.summary();
    EXPECT_EQ(test::admeshDisconnectedFacets(openPath), 4);
    EXPECT_EQ(test::admeshDisconnectedFacets(std::string(folder) + "/missing.stl"), -1);

    std::remove(closedPath.c_str());
    std::remove(openPath.c_str());
    rmdir(folder);
}

} // namespace
} // namespace KTV
