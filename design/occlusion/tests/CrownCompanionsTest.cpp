// The crown object's companions: the control mesh drawn as a wire grid and the seven reference
// points with the first one highlighted, both mapped by the crown model's transform.
#include "design/features/RecordingDrawSink.h"
#include "design/models/PosteriorCrown.h"
#include "design/occlusion/CContactPoints.h"
#include "design/occlusion/CCrownCtrlMesh.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KTV
{
namespace
{

// A posterior crown whose nets, transform and reference points the test chooses.
class PlacedCrown : public PosteriorCrown
{
public:
    void getControlPointMatrices(std::vector<PointMatrix>& out) override { out = nets; }
    XForm getTransform() override { return placement; }
    // The seven points are pairwise different, so a swapped order or a point fetched twice shows
    // up in the comparison below.
    Point3 getLeftContactPoint() override { return Point3(-4, 0, 0); }
    Point3 getRightContactPoint() override { return Point3(4, 0, 0); }
    Point3 getFacialContactPoint() override { return Point3(0, 0, -5); }
    Point3 getLingualContactPoint() override { return Point3(0, 0, 5); }
    Point3 getFacialCuspTip() override { return Point3(0, -6, -2); }
    Point3 getLingualCuspTip() override { return Point3(0, -6, 2); }
    Point3 getFossaPoint() override { return Point3(0, -4, 0); }

    // Both are set by the test before setFromModel, which reads them during the call.
    std::vector<PointMatrix> nets;
    XForm placement;
};

// Column gives x, row gives y and half their sum gives z, so swapped indices change the point: (0,
// 2) lies at (2, 0, 1) and (1, 1) at (1, 1, 1).
PointMatrix net(unsigned rows, unsigned cols)
{
    PointMatrix m(rows, cols);
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            m.getPoint(i, j) = Point3(j, i, 0.5 * (i + j));
    return m;
}

// A pure translation: zero angles and unit scale.
XForm shift(double x, double y, double z)
{
    return XForm(0.0, 0.0, 0.0, Triplet(x, y, z), Triplet(1, 1, 1));
}

// The primitive of every begin and the vertex count up to its end.
std::vector<std::string> primitives(const RecordingDrawSink& sink)
{
    // Reduces the recorded calls to entries such as "LineStrip 4"; calls other than begin, vertex
    // and end are passed over.
    std::vector<std::string> out;
    int vertices = 0;
    for (const std::string& call : sink.calls())
    {
        if (call.rfind("begin ", 0) == 0)
        {
            // Drops the six characters of "begin " and restarts the count, which is appended to
            // this entry when its end arrives.
            out.push_back(call.substr(6));
            vertices = 0;
        }
        else if (call.rfind("vertex ", 0) == 0)
            ++vertices;
        else if (call == "end" && !out.empty())
            out.back() += " " + std::to_string(vertices);
    }
    return out;
}

TEST(CrownControlMesh, NetRowsDrawAsStripsAndColumnsAsClosedLoops)
{
    PlacedCrown crown;
    // Three rows of four points give three strips of 4, then the four columns give loops of 3.
    crown.nets = {net(3, 4)};
    CCrownCtrlMesh mesh;
    EXPECT_EQ(mesh.id, "crown_ctrl_mesh");
    mesh.setFromModel(crown);
    RecordingDrawSink sink;
    mesh.draw(sink);
    EXPECT_EQ(primitives(sink),
              (std::vector<std::string>{"LineStrip 4", "LineStrip 4", "LineStrip 4", "LineLoop 3",
                                        "LineLoop 3", "LineLoop 3", "LineLoop 3"}));
    EXPECT_EQ(sink.calls().front(), "disable Lighting");
    EXPECT_EQ(sink.calls().back(), "enable Lighting");
    EXPECT_EQ(sink.count("color 0.8 0.2 0.2 1"), 1);
    EXPECT_EQ(sink.count("pushName"), 0);
}

TEST(CrownControlMesh, NetsAreMappedAppendedConvertedAndMoved)
{
    PlacedCrown crown;
    // The second net has a single row, so nets of different sizes must be kept apart.
    crown.nets = {net(2, 2), net(1, 3)};
    crown.placement = shift(25.4, 0, 0);
    CCrownCtrlMesh mesh;
    // Set before the fill, since setFromModel does the conversion.
    mesh.setUnitType(1);
    mesh.setFromModel(crown);
    ASSERT_EQ(mesh.getControlNets().size(), 2u);
    // (1, 1, 1) placed at (26.4, 1, 1) mm, then in inches.
    const Point3 p = mesh.getControlNets()[0].getPoint(1, 1);
    // Placement comes before conversion: (1 + 25.4) / 25.4. In the other order the shift would
    // stay 25.4 and x would be 1 / 25.4 + 25.4.
    EXPECT_DOUBLE_EQ(p.x, 26.4 / 25.4);
    EXPECT_DOUBLE_EQ(p.y, 1.0 / 25.4);
    EXPECT_TRUE(mesh.points.empty());

    mesh.setFromModel(crown);
    EXPECT_EQ(mesh.getControlNets().size(), 4u) << "a second fill appends";
    mesh.transform(shift(0, 0, 3));
    // Net 3 is the 1 x 3 net of the second fill. Its point (0, 2) has z = 0.5 * 2 = 1 mm, or 1 /
    // 25.4 after conversion; transform then adds its 3 as it stands, without converting it.
    EXPECT_DOUBLE_EQ(mesh.getControlNets()[3].getPoint(0, 2).z, 1.0 / 25.4 + 3.0);
    EXPECT_TRUE(mesh.points.empty());
}

TEST(CrownContactPoints, SevenPointsInTheirOrderFirstRedrawnInBlue)
{
    PlacedCrown crown;
    crown.placement = shift(0, 10, 0);
    CContactPoints contacts;
    EXPECT_EQ(contacts.id, "crown_contact_points");
    contacts.setFromModel(crown);
    // Left, right, facial and lingual contacts, then the facial and lingual cusp tips and the
    // fossa, each moved by 10 in y: the cusp tips go from -6 to 4, the fossa from -4 to 6.
    const std::vector<Point3> expected{Point3(-4, 10, 0), Point3(4, 10, 0), Point3(0, 10, -5),
                                       Point3(0, 10, 5),  Point3(0, 4, -2), Point3(0, 4, 2),
                                       Point3(0, 6, 0)};
    EXPECT_EQ(contacts.points, expected);

    RecordingDrawSink sink;
    contacts.draw(sink);
    const std::vector<std::string> drawn = primitives(sink);
    // All seven go out in one batch, and the highlighted first point follows in a batch of its
    // own.
    ASSERT_EQ(drawn, (std::vector<std::string>{"Points 7", "Points 1"}));
    EXPECT_EQ(sink.count("color 0 0 1 1"), 1);
    EXPECT_EQ(sink.count("disable DepthTest"), 1);
    // The depth test must be switched back on as often as it is switched off, or later drawing
    // would inherit the changed state.
    EXPECT_EQ(sink.count("enable DepthTest"), 1);
    EXPECT_EQ(sink.calls().back(), "restorePointSize");

    // A later fill appends and converts everything, earlier points included.
    contacts.setUnitType(2);
    contacts.setFromModel(crown);
    ASSERT_EQ(contacts.points.size(), 14u);
    // Point 0 was stored in mm by the first fill and point 7 is its counterpart from the second.
    // Equal values show that the older points are converted too, and that neither is divided
    // twice.
    EXPECT_DOUBLE_EQ(contacts.points[0].x, -4.0 / 2.54);
    EXPECT_DOUBLE_EQ(contacts.points[7].x, -4.0 / 2.54);
}

TEST(CrownContactPoints, EmptyObjectDrawsNothing)
{
    // Never filled, so there is no first point to highlight; draw must cope with the empty list.
    CContactPoints contacts;
    RecordingDrawSink sink;
    contacts.draw(sink);
    EXPECT_EQ(sink.count("begin"), 0);
    EXPECT_EQ(sink.count("vertex"), 0);
}

} // namespace
} // namespace KTV
