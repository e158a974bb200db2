/*
 * Tests the cap mesh that the STL view builds below an abutment's interface. CapAbutment supplies
 * the diameters, the angle and the origin, and CapView calls buildCapMesh on it. The result is
 * measured vertex by vertex, checked for closure both in memory and after a trip through an STL
 * file, and checked for how it joins a mesh that already holds points. Components of another
 * class, and none at all, must be turned down.
 */
#include "export/views/ExportStlView.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"

#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace KTV;

namespace
{

// Inherits the constructors and stubs body, which makes the view constructible for a test.
class CapView : public ExportStlView
{
public:
    using ExportStlView::ExportStlView;
    bool body(std::ostream&) override { return true; }
};

struct CapAbutment : TitaniumAbutmentComp
{
    // Sets the inherited interface values and export frame directly, so a test controls each
    // measure the cap is built from.
    CapAbutment(double D, double d, double angle, const Point3& origin)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(1), 8, false)
    {
        m_interface.interfaceId = 12;
        m_interface.interfaceDia = D;
        m_interface.capDia = d;
        m_interface.capAngle = angle;
        m_exportFrame.origin = origin;
    }
};

// Open edges of the mesh written as STL and read back by VTK; -1 when nothing is read.
int openEdgesAfterStlRoundTrip(const TriangleMesh& mesh)
{
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
    char folder[] = "/tmp/capmeshXXXXXX";
    if (!mkdtemp(folder))
        return -1;
    const std::string path = std::string(folder) + "/cap.stl";
    vtkPolyToolComp tool;
    const int written = tool.writeStl(mesh, path);
    vtkSmartPointer<vtkPolyData> surface = test::readStlBack(path);
    // The surface is already in memory. The file must go first because rmdir removes empty folders
    // only, and both go before the result is judged, so a failed write leaves no folder behind.
    std::remove(path.c_str());
    rmdir(folder);
    // Without this an empty read would count zero open edges and pass for a closed mesh.
    if (written != 0 || surface->GetNumberOfCells() == 0)
        return -1;
    return test::openEdges(surface);
}

struct CapCase
{
    double D, d, angle;
    Point3 origin;
    // Half the difference of the diameters times the tangent of the angle: (4.5 - 3.5) / 2 * tan
    // 45° = 0.5.
    double coneHeight;
};

} // namespace

TEST(ExportStlViewCap, ConeCylinderAndDiscsFormAClosedSolidBelowTheInterface)
{
    // The second case has equal diameters and so no cone; the third is off the origin, which shows
    // whether the cap follows the frame.
    const CapCase cases[] = {
        {4.5, 3.5, 45.0, Point3(0, 0, 0), 0.5},
        {3.5, 3.5, 45.0, Point3(0, 0, 0), 0.0},
        {4.1, 3.3, 30.0, Point3(1, -2, 5), std::tan(M_PI / 6) * 0.4},
    };
    for (const CapCase& c : cases)
    {
        SCOPED_TRACE("D " + std::to_string(c.D) + " d " + std::to_string(c.d));
        CapAbutment abutment(c.D, c.d, c.angle, c.origin);
        CapView view("Cap", &abutment);
        TriangleMesh out;
        ASSERT_EQ(view.buildCapMesh(out, 36), 0);
        ASSERT_GT(out.getNumberOfTriangles(), 0);

        double top = -1e9, bottom = 1e9;
        for (int i = 0; i < out.getNumberOfVertices(); ++i)
        {
            const Point3 p = out.getVertex(i);
            top = std::max(top, p.z);
            bottom = std::min(bottom, p.z);
            const double r = std::hypot(p.x - c.origin.x, p.y - c.origin.y);
            const double z = p.z - c.origin.z;
            // On the interface ring and disc the radius reaches D / 2, elsewhere d / 2.
            EXPECT_LE(r, (z > -1e-9 ? c.D : c.d) * 0.5 + 1e-9);
        }
        EXPECT_NEAR(top, c.origin.z, 1e-9);
        // The cylinder adds 3.0 below the cone, so the first case ends at 0 - 0.5 - 3.0 = -3.5.
        EXPECT_NEAR(bottom, c.origin.z - c.coneHeight - 3.0, 1e-9);
        EXPECT_EQ(openEdgesAfterStlRoundTrip(out), 0);
        // Side and discs wound alike, facing outward.
        const MeshClosure closure = checkClosure(out);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    }
}

TEST(ExportStlViewCap, MergesIntoTheGivenMeshAndLogsBothCounts)
{
    CapAbutment abutment(4.5, 3.5, 45.0, Point3(0, 0, 0));
    CapView view("Cap", &abutment);
    TriangleMesh out;
    // This point must stay at index 0, and the counts in the log leave it out, hence the - 1
    // below.
    out.addVertex(Point3(10, 10, 10));
    test::LogCapture log("morvane.zpr.components.exportstlview");
    ASSERT_EQ(view.buildCapMesh(out, 20), 0);

    EXPECT_EQ(out.getVertex(0).x, 10.0);
    EXPECT_GT(out.getNumberOfVertices(), 1 + 3 * 19);
    const auto lines = log.messagesAt("DEBUG");
    ASSERT_EQ(lines.size(), 2u);
    // A match at position 0 makes this a test of how the line begins.
    EXPECT_EQ(lines[0].rfind("Side Cap Mesh:  #nodes = ", 0), 0u);
    EXPECT_NE(lines[0].find("\n           #triangles = "), std::string::npos);
    EXPECT_EQ(lines[1].rfind("End Cap Mesh:: #nodes = " + std::to_string(out.getNumberOfVertices() - 1) +
                                 "\n           #triangles = " + std::to_string(out.getNumberOfTriangles()) +
                                 "\n",
                             0),
              0u);
}

TEST(ExportStlViewCap, ComponentThatIsNoAbutmentGivesMinusOneAndLeavesTheMeshAlone)
{
    ToothUnitComp unit("ToothUnit", brandel::CaseId(1), 8);
    for (brandel::Component* component : std::vector<brandel::Component*>{&unit, nullptr})
    {
        CapView view("Cap", component);
        TriangleMesh out;
        test::LogCapture log("morvane.zpr.components.exportstlview");
        EXPECT_EQ(view.buildCapMesh(out, 20), -1);
        EXPECT_EQ(out.getNumberOfVertices(), 0);
        // No count lines means that the call gave up before it reported a mesh.
        EXPECT_TRUE(log.messagesAt("DEBUG").empty());
    }
}
