// The STL views' files left to writer threads (mayFinishLater): each file equals the one written at
// once, an open solid is refused on the writer and never written, a failed writer is answered by
// finishRun, and a view going away waits for its file.
#include "export/views/ExportStlView.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace KTV
{
namespace
{

namespace fs = std::filesystem;

class LaterStlView : public ExportStlView
{
public:
    LaterStlView() : ExportStlView("LaterStlView", nullptr) {}
    bool body(std::ostream&) override { return true; }
    bool write(const TriangleMesh& mesh, const std::string& path, bool checkSolid)
    {
        return writeStlFile(mesh, path, 2, checkSolid, "Failed to save test STL file!",
                            "Test STL file created.");
    }
};

// A closed box [0, size] x [0, 1] x [0, 1] whose six faces are split into n x n quads, wound outward;
// with open, the last triangle is left out.
TriangleMesh gridBox(double size, int n, bool open = false)
{
    TriangleMesh mesh;
    const auto face = [&](Point3 origin, Point3 u, Point3 v)
    {
        const int first = mesh.getNumberOfVertices();
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                mesh.addVertex(Point3(origin.x + (u.x * i + v.x * j) / n, origin.y + (u.y * i + v.y * j) / n,
                                      origin.z + (u.z * i + v.z * j) / n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
            {
                const int a = first + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                mesh.addTriangle(a, b, d);
                mesh.addTriangle(a, d, c);
            }
    };
    const double s = size;
    face(Point3(0, 0, 0), Point3(0, 1, 0), Point3(s, 0, 0)); // z = 0, facing down
    face(Point3(0, 0, 1), Point3(s, 0, 0), Point3(0, 1, 0)); // z = 1
    face(Point3(0, 0, 0), Point3(s, 0, 0), Point3(0, 0, 1)); // y = 0
    face(Point3(0, 1, 0), Point3(0, 0, 1), Point3(s, 0, 0)); // y = 1
    face(Point3(0, 0, 0), Point3(0, 0, 1), Point3(0, 1, 0)); // x = 0
    face(Point3(s, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)); // x = s
    if (open)
    {
        TriangleMesh cut;
        for (int v = 0; v < mesh.getNumberOfVertices(); ++v)
            cut.addVertex(mesh.getVertex(v));
        for (int t = 0; t + 1 < mesh.getNumberOfTriangles(); ++t)
        {
            int a = 0, b = 0, c = 0;
            mesh.getTriangle(t, a, b, c);
            cut.addTriangle(a, b, c);
        }
        return cut;
    }
    return mesh;
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ExportStlViewLater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("stl-later-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "now");
        fs::create_directories(folder / "later");
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

struct LaterCase
{
    const char* name;
    TriangleMesh mesh;
    bool checkSolid;
    bool written;
    const char* error; // part of the ERROR logged; empty: none
};

TEST_F(ExportStlViewLater, WritersAnswerAsTheWriteAtOnce)
{
    const std::vector<LaterCase> cases{
        {"closed box", gridBox(3.0, 40), true, true, ""},
        {"open box", gridBox(2.0, 30, true), true, false,
         "Refusing to write open box.stl: not a closed solid, 1 open loops"},
        {"open box unchecked", gridBox(2.0, 30, true), false, true, ""},
        {"no folder", gridBox(1.0, 10), true, false, "Failed to save test STL file!"},
    };
    // Every case at once and on threads of its own, then each alone as the writer answers at once.
    test::LogCapture log("morvane.zpr.components.exportstlview");
    std::vector<std::unique_ptr<LaterStlView>> views;
    const auto pathOf = [&](const LaterCase& c, const char* mode)
    {
        const fs::path base = std::string(c.name) == "no folder" ? folder / "missing" / mode : folder / mode;
        return (base / (std::string(c.name) + ".stl")).string();
    };
    for (const LaterCase& c : cases)
    {
        views.push_back(std::make_unique<LaterStlView>());
        views.back()->mayFinishLater = true;
        // The mesh goes before its file is written: the writer holds its own copy.
        EXPECT_TRUE(views.back()->write(TriangleMesh(c.mesh), pathOf(c, "later"), c.checkSolid)) << c.name;
    }
    std::vector<std::string> later = log.messagesAt("ERROR");
    EXPECT_TRUE(later.empty()) << "an answer came before finishRun";
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(views[k]->finishRun(), cases[k].written) << cases[k].name;
    later = log.messagesAt("ERROR");
    for (const LaterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::LogCapture own("morvane.zpr.components.exportstlview");
        LaterStlView view;
        EXPECT_EQ(view.write(c.mesh, pathOf(c, "now"), c.checkSolid), c.written);
        EXPECT_TRUE(view.finishRun());
        const std::vector<std::string> errors = own.messagesAt("ERROR");
        const std::string expected = c.error;
        EXPECT_EQ(errors.size(), expected.empty() ? 0u : 1u);
        if (!expected.empty())
        {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(expected), std::string::npos) << errors.front();
            EXPECT_NE(std::find(later.begin(), later.end(), errors.front()), later.end())
                << "the writer thread's answer differs: " << errors.front();
        }
        EXPECT_EQ(fs::exists(pathOf(c, "later")), c.written);
        EXPECT_EQ(fs::exists(pathOf(c, "now")), c.written);
        if (c.written)
        {
            const std::string now = slurp(pathOf(c, "now"));
            EXPECT_GT(now.size(), 84u);
            EXPECT_EQ(slurp(pathOf(c, "later")), now);
        }
    }
}

// A view that goes away before its answer was asked for waits for its file; one that writes again
// first answers for the last file. The calling thread meanwhile reduces a mesh through VTK, as the
// viewer model does while the other views' files are written.
TEST_F(ExportStlViewLater, ViewsWaitForTheirFiles)
{
    const TriangleMesh box = gridBox(2.0, 40);
    const fs::path first = folder / "later" / "first.stl", second = folder / "later" / "second.stl";
    {
        LaterStlView view;
        view.mayFinishLater = true;
        ASSERT_TRUE(view.write(box, first.string(), true));
        ASSERT_TRUE(view.write(box, second.string(), true));
        TriangleMesh reduced = gridBox(1.0, 40);
        const int before = reduced.getNumberOfTriangles();
        EXPECT_EQ(vtkPolyToolComp().reduceMesh(reduced, 0.75, 10.0, 75.0, 1, 1, 0, 0.001, 1, 12), 0);
        EXPECT_LT(reduced.getNumberOfTriangles(), before);
    }
    LaterStlView now;
    const fs::path reference = folder / "now" / "box.stl";
    ASSERT_TRUE(now.write(box, reference.string(), true));
    EXPECT_EQ(slurp(first), slurp(reference));
    EXPECT_EQ(slurp(second), slurp(reference));
}

} // namespace
} // namespace KTV
