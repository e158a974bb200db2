// The line that ends a run whose export failed names each solid file the export's checks refused
// and the reason its log gives, as a real STL view's check refuses it.
#include "apps/mainjob/ExportRefusals.h"
#include "export/views/ExportStlView.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

namespace
{

using KTV::mainjob::ExportRefusals;
using KTV::mainjob::withRefusals;

class CheckingView : public KTV::ExportStlView
{
public:
    CheckingView() : ExportStlView("CheckingView", nullptr) {}
    bool body(std::ostream&) override { return true; }
};

// The unit box's twelve triangles wound outward, without those listed.
KTV::TriangleMesh boxWithout(const std::vector<int>& dropped)
{
    KTV::TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(KTV::Point3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (int t = 0; t < 12; ++t)
        if (std::find(dropped.begin(), dropped.end(), t) == dropped.end())
            mesh.addTriangle(faces[t][0], faces[t][1], faces[t][2]);
    return mesh;
}

TEST(ExportRefusals, RefusedSolidsNameTheirFileAndReasonInTheExportsLine)
{
    CheckingView view;
    ExportRefusals refusals;
    // Written solids and other messages leave no trace.
    EXPECT_TRUE(view.isWritableSolid(boxWithout({}), "/export/5209-9a/5209-9a_body.stl"));
    EXPECT_TRUE(refusals.take().empty());

    // An open core, and an inside-out base checked on another thread, as a view finishing later does.
    EXPECT_FALSE(view.isWritableSolid(boxWithout({10, 11}), "/export/5209-9a/5209-9a_core.stl"));
    std::thread(
        [&view]
        {
            KTV::TriangleMesh inverted = boxWithout({});
            for (int t = 0; t < inverted.getNumberOfTriangles(); ++t)
            {
                int a = 0, b = 0, c = 0;
                inverted.getTriangle(t, a, b, c);
                inverted.setTriangle(t, a, c, b);
            }
            EXPECT_FALSE(view.isWritableSolid(inverted, "/export/5209-9a/5209-9a_base.stl"));
        })
        .join();
    const std::vector<std::string> refused = refusals.take();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(
        refused[0].rfind("5209-9a_core.stl: not a closed solid, 1 open loops, 0 non-manifold edges, the "
                         "largest loop of 4 edges at (1, 0.5, 0.5)",
                         0),
        0u)
        << refused[0];
    EXPECT_EQ(refused[1].rfind(
                  "5209-9a_base.stl: not a closed solid, 0 open loops, 0 non-manifold edges, volume -1", 0),
              0u)
        << refused[1];
    // Taken once: the next tooth's export starts with none.
    EXPECT_TRUE(refusals.take().empty());

    const std::string reason = "AnatomicalCementedCrown, TitaniumAbutment: Export_IncompleteExport";
    EXPECT_EQ(withRefusals(reason, refused), reason + ": " + refused[0] + "; " + refused[1]);
    EXPECT_EQ(withRefusals(reason, {}), reason);
}

} // namespace
