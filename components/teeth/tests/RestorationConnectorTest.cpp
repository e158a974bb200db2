/*
 * Builds the connector of a dental bridge around crowns of known shape and checks the result when
 * there is nothing to join, when the build is refused and when it succeeds. BridgeTree holds a
 * restoration under a case root, and addCrown hangs a unit with an ellipsoid crown in it and moves
 * that unit by its offset. buildConnector prints its progress to standard output, so the tests
 * capture the stream around the call, and its mesh is read back with getOutput. The successful
 * mesh is judged by geometry: closed, facing outwards and enclosing the crowns.
 */
#include "components/crowns/CementedCrownComp.h"
#include "components/fields/MeshConversions.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/solids/CementedCrownSolid.h"
#include "kvtfields/TriangleMeshDistanceField.h"
#include "tools/fixtures/LsmTemplates.h"

#include <Eigen/Geometry>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const brandel::CaseId kBridgeCase(11);

const KTV::fixtures::DataRoot& bridgeShapeData()
{
    return KTV::test::programShapeData("bridge-connector");
}

// A cemented crown whose surface is a closed ellipsoid of 8 x 7 x 8 mm around its origin: the fixture's
// shape data gives the statistical crown (and with it the crown's direction), but its surface is an open
// dome a fraction of a millimetre across, and the connector is built around closed crowns.
class EllipsoidCrown : public KTV::CementedCrownComp
{
public:
    EllipsoidCrown(const brandel::CaseId& caseId, int tooth)
        : CementedCrownComp("CementedCrown", caseId, tooth)
    {
        vtkNew<vtkPoints> points;
        vtkNew<vtkCellArray> polys;
        // Rows 1 to 15 hold 24 points each and the poles are single points, so the surface has 1 +
        // 15 * 24 + 1 = 362 points.
        const int rings = 16;
        const int segments = 24;
        points->InsertNextPoint(0.0, 3.5, 0.0);
        for (int r = 1; r < rings; ++r)
        {
            const double polar = M_PI * r / rings;
            for (int s = 0; s < segments; ++s)
            {
                const double azimuth = 2.0 * M_PI * s / segments;
                points->InsertNextPoint(4.0 * std::sin(polar) * std::cos(azimuth), 3.5 * std::cos(polar),
                                        4.0 * std::sin(polar) * std::sin(azimuth));
            }
        }
        points->InsertNextPoint(0.0, -3.5, 0.0);
        // Maps a row and a segment to a point id, with id 0 taken by the upper pole: ring(1, 0) is
        // 1 and ring(2, 0) is 25. The modulo makes ring(1, 24) come back to 1, which joins the
        // last segment to the first and closes the surface.
        const auto ring = [&](int r, int s) { return vtkIdType(1 + (r - 1) * segments + (s % segments)); };
        const vtkIdType bottom = points->GetNumberOfPoints() - 1;
        for (int s = 0; s < segments; ++s)
        {
            // The corner order here, in the lower fan and in the quads makes the faces wind
            // outwards; turning one of them round would break the consistent orientation of the
            // ellipsoid.
            const vtkIdType top[3] = {0, ring(1, s + 1), ring(1, s)};
            polys->InsertNextCell(3, top);
            const vtkIdType low[3] = {bottom, ring(rings - 1, s), ring(rings - 1, s + 1)};
            polys->InsertNextCell(3, low);
            for (int r = 1; r + 1 < rings; ++r)
            {
                const vtkIdType quad[4] = {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1), ring(r + 1, s)};
                polys->InsertNextCell(4, quad);
            }
        }
        m_surface->SetPoints(points);
        m_surface->SetPolys(polys);
    }
    // Hands out the ellipsoid in the crown's own coordinates; the placement comes from the
    // transforms of the tree above it.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface = vtkSmartPointer<vtkPolyData>::New();
};

// A restoration of units with cemented crowns under a case root; each unit placed by its offset (mm).
struct BridgeTree
{
    BridgeTree()
    {
        // The shape data has to be in place before addCrown makes a crown, because the crown takes
        // its statistical model from it.
        bridgeShapeData();
        restoration = new KTV::RestorationComp("Restoration", kBridgeCase, 19, 1);
        root.addChild(restoration);
    }
    KTV::ToothUnitComp* addCrown(int tooth, const KTV::Vector3& offset)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", kBridgeCase, tooth);
        restoration->addChild(unit);
        unit->addChild(new EllipsoidCrown(kBridgeCase, tooth));
        // The offset goes on the unit and not on the crown, so it reaches the crown through its
        // world transform, as worldCrown relies on.
        unit->translate(offset);
        return unit;
    }
    KTV::QuorvaneCaseComp root{kBridgeCase, 0};
    KTV::RestorationComp* restoration = nullptr;
};

// Turns the outcome of a call into text that can be compared: the message of an invalid_argument,
// or "accepted" when nothing is thrown. An exception of another type passes through and fails the
// test.
std::string bridgeRefusal(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "accepted";
}

// The crown's output in world coordinates.
kvt::SimplexMesh<2, 3, float> worldCrown(KTV::ToothUnitComp& unit)
{
    KTV::CementedCrownComp* crown = unit.getCementedCrown();
    kvt::SimplexMesh<2, 3, float> mesh = kvt::PolyDataToSimplexMesh(crown->getOutput());
    const KTV::XForm world = crown->getWorldTransform();
    for (Eigen::Vector3f& v : mesh.GetVertices())
    {
        // The sum is taken in double from the old coordinates and stored after the three rows are
        // done, since writing v earlier would feed moved values into the next row.
        Eigen::Vector3d p = Eigen::Vector3d::Zero();
        for (int r = 0; r < 3; ++r)
            p[r] = world(r, 0) * v.x() + world(r, 1) * v.y() + world(r, 2) * v.z() + world(r, 3);
        v = p.cast<float>();
    }
    return mesh;
}

// A unit without a crown adds nothing to join, so the build ends without an exception and the
// output is an existing but empty mesh, not a null pointer.
TEST(BridgeConnector, WithoutCementedCrownsTheOutputStaysEmpty)
{
    BridgeTree tree;
    tree.restoration->addChild(new KTV::ToothUnitComp("ToothUnit", kBridgeCase, 20));
    testing::internal::CaptureStdout();
    tree.restoration->buildConnector();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 - -1\n");
    const vtkSmartPointer<vtkPolyData> output = tree.restoration->getOutput();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetNumberOfPoints(), 0);
}

TEST(BridgeConnector, RefusesASingleCrownAndFewerThanTwoImplantConnectors)
{
    BridgeTree single;
    single.addCrown(20, KTV::Vector3(0, 0, 0));
    testing::internal::CaptureStdout();
    // The tooth line is expected although the build throws, so the crown is visited before the
    // grid is refused.
    EXPECT_EQ(bridgeRefusal([&] { single.restoration->buildConnector(); }),
              "Specified grid dimension results in zero-size cell.");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bridge tooth = 20\n");
    // The qualified call bypasses virtual dispatch and reads the output held by the base class,
    // which has to stay empty after a refusal.
    EXPECT_EQ(single.restoration->ZPRComponent::getOutput()->GetNumberOfPoints(), 0);

    // Two crowns pass the grid step that stops a single one, but no unit here carries an implant
    // part, so the union finds fewer than two fields.
    BridgeTree withImplants;
    withImplants.addCrown(19, KTV::Vector3(0, 0, 0));
    withImplants.addCrown(20, KTV::Vector3(9.5, 0, 0));
    withImplants.restoration->setIncludeImplantConnectors(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(bridgeRefusal([&] { withImplants.restoration->buildConnector(); }),
              "You can't union less than 2 fields.");
    // The capture has to be ended even though its text is not compared, because googletest allows
    // one capture of standard output at a time.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(withImplants.restoration->ZPRComponent::getOutput()->GetNumberOfPoints(), 0);
}

TEST(BridgeConnector, ThreeCrownsAtDifferentHeightsGiveOneClosedSurfaceAroundThem)
{
    BridgeTree tree;
    std::vector<KTV::ToothUnitComp*> units;
    // Given out of tooth order: the build takes them by tooth number.
    units.push_back(tree.addCrown(21, KTV::Vector3(19.0, 0.8, 1.0)));
    units.push_back(tree.addCrown(19, KTV::Vector3(0.0, 0.0, 0.0)));
    units.push_back(tree.addCrown(20, KTV::Vector3(9.5, -0.6, 0.5)));
    testing::internal::CaptureStdout();
    tree.restoration->buildConnector();
    const std::string lines = testing::internal::GetCapturedStdout();
    // rfind with position 0 tests for a prefix. The time after it varies from run to run, so the
    // rest of the line is checked by its ending alone.
    EXPECT_EQ(lines.rfind("Bridge tooth = 19\nBridge tooth = 20\nBridge tooth = 21\nMesh created in ", 0), 0u)
        << lines;
    EXPECT_EQ(lines.substr(lines.size() - 4), "ms.\n");

    const kvt::SimplexMesh<2, 3, float> connector =
        kvt::PolyDataToSimplexMesh(tree.restoration->ZPRComponent::getOutput());
    ASSERT_GT(connector.GetNumberOfTriangles(), 1000u);

    // Counts edges by direction. A triangle (4, 7, 9) adds 4-7, 7-9 and 9-4, and its neighbour
    // across the first edge has to add 7-4. A count of one for each direction, with the reverse
    // present, means a closed surface with consistent winding.
    std::map<std::pair<unsigned, unsigned>, int> directed;
    double volume = 0.0;
    for (const auto& t : connector.GetTriangles())
    {
        for (unsigned k = 0; k < 3; ++k)
            ++directed[{t[k], t[(k + 1) % 3]}];
        const Eigen::Vector3d a = connector.GetVertices()[t[0]].cast<double>();
        const Eigen::Vector3d b = connector.GetVertices()[t[1]].cast<double>();
        const Eigen::Vector3d c = connector.GetVertices()[t[2]].cast<double>();
        // Adds the signed volume of the tetrahedron between the origin and the triangle. Over a
        // closed surface the sum is the enclosed volume, positive when the triangles wind
        // outwards.
        volume += a.dot(b.cross(c)) / 6.0;
    }
    for (const auto& [edge, count] : directed)
    {
        ASSERT_EQ(count, 1);
        ASSERT_EQ(directed.count({edge.second, edge.first}), 1u)
            << "an open edge at " << connector.GetVertices()[edge.first].transpose();
    }
    EXPECT_GT(volume, 0.0) << "inside out";

    // Every crown vertex lies inside the connector or on it within one cell.
    const kvt::TriangleMeshDistanceField inside(
        std::make_shared<const kvt::SimplexMesh<2, 3, float>>(connector));
    for (KTV::ToothUnitComp* unit : units)
    {
        const kvt::SimplexMesh<2, 3, float> crown = worldCrown(*unit);
        // An empty crown would let the loop below pass without checking anything.
        ASSERT_GT(crown.GetNumberOfVertices(), 0u);
        // One vertex in seven is sampled. Distances inside the connector are negative and pass at
        // once, so the bound of 0.2 limits how far a vertex may stick out.
        for (std::size_t v = 0; v < crown.GetNumberOfVertices(); v += 7)
            EXPECT_LT(inside.Evaluate(crown.GetVertices()[v].cast<double>()), 0.2) << unit->getToothNumber();
    }
}

} // namespace
