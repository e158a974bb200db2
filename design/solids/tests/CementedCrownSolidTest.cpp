/*
 * Exercises a crown solid from construction to finished mesh: which crown it uses, how it builds
 * the inner, outer and butt surfaces, and how assembleOutput joins them. Helpers write the tooth
 * templates, build crowns and count triangles or open edges, and two wiring structs connect
 * margins, records and channels to a solid. Some tests plant surfaces in the solid's public
 * members and call one step, while others run update or getPolyData and check what is rebuilt. The
 * solid keeps plain pointers to the crown and records it is given, so tests declare these crowns
 * before the solid and they outlive it.
 */
#include "design/solids/CementedCrownSolid.h"

#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/TemplateFixture.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::CementedCrownSolid;
using KTV::LSMCrown;
using KTV::Point3;
using KTV::Transformer;
using KTV::Vector3;

// The skipped-band test captures log lines under this name, so its message counts hold only while
// the solid logs under exactly the same name.
const char* const kCementedCrownLogger = "morvane.models.CementedCrownSolid";

// Shape data of a posterior (5) and an anterior (8) tooth, written once for the executable; a static
// object, so the folder goes when the executable exits.
KTV::test::TemplateFixture& templates()
{
    // Function-local statics are initialised on first use and in order, so the folder exists
    // before the lambda below writes into it. The lambda needs no capture because the fixture has
    // static storage.
    static KTV::test::TemplateFixture fixture;
    static const bool written = []
    {
        fixture.writeTemplate("5", {"4", "5", "12", "13", "21", "28", "29"});
        fixture.writeTemplate("8", {"8", "9", "24", "25"});
        return true;
    }();
    (void)written;
    return fixture;
}

std::unique_ptr<LSMCrown> statisticalCrown(int tooth)
{
    // Called for its side effect: the template data is written before the crown is constructed.
    // Only teeth 5 and 8 have templates of their own here, so these are the numbers to pass in.
    templates();
    auto crown = std::make_unique<LSMCrown>(tooth, 2, 0, false);
    return crown;
}

// Operand order matters because matrix products do not commute. The part transform tests put the
// inverted frame on the left and the other frame on the right.
Transformer product(const Transformer& a, const Transformer& b)
{
    Transformer out;
    out.multiply(a, b);
    return out;
}

// Takes its argument by value, so inverting leaves the caller's transform unchanged and the caller
// can go on using it.
Transformer inverse(Transformer t)
{
    t.invert();
    return t;
}

void expectNear(const Transformer& actual, const Transformer& expected, double tolerance)
{
    // Compares the 4x4 matrix element by element, so a failure names the index that differs.
    // Elements 0, 5, 10 and 15 form the diagonal.
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(actual.m[k], expected.m[k], tolerance) << "element " << k;
}

// A solid whose own transform is given, as when the owner's tooth frame differs from the frame
// of the record the solid watches.
class PlacedSolid : public CementedCrownSolid
{
public:
    // The view is stored only after the base constructor has finished. A virtual getTransform call
    // made during that constructor would reach the base version, so the given view counts only
    // from the end of construction.
    PlacedSolid(int tooth, KTV::Crown* crown, const Transformer& view)
        : CementedCrownSolid(tooth, crown), m_view(view)
    {
    }
    KTV::XForm getTransform() override { return KTV::XForm(m_view); }

private:
    Transformer m_view;
};

// A null surface counts as zero triangles, so tests can add up pieces or check a skipped one
// without testing the pointer first.
int triangleCount(vtkPolyData* pd)
{
    return pd ? static_cast<int>(pd->GetNumberOfPolys()) : 0;
}

// The open rim edges of a surface: the fan the output closes an unjoined crown surface with has
// one triangle per edge.
int rimEdges(vtkPolyData* pd)
{
    // A null surface is checked as an empty mesh. Otherwise the count is of edges with a triangle
    // on one side only: a box without its bottom has 4, one for each side of the opening.
    KTV::TriangleMesh mesh;
    if (pd)
        KTV::polyDataToTriangleMesh(pd, mesh);
    return KTV::checkClosure(mesh).boundaryEdges;
}

// Counts matching lines, not matches: a line that holds the text twice still adds one.
int countContaining(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line)
                                          { return line.find(text) != std::string::npos; }));
}

} // namespace

TEST(CementedCrownSolidConstruction, SharesAStatisticalCrownAndSetsItsShoulderFromTheSettings)
{
    // Declared before the solid and therefore destroyed after it, which the borrowed pointer
    // needs.
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    EXPECT_EQ(solid.crown, crown.get());
    EXPECT_TRUE(solid.crownBorrowed);
    EXPECT_FALSE(crown->madeBySolid);
    EXPECT_TRUE(crown->updatesSuspended);
    EXPECT_TRUE(crown->isShoulderEnabled());
    EXPECT_DOUBLE_EQ(crown->shoulderBaseWidth, 0.075);
    EXPECT_DOUBLE_EQ(crown->shoulderBaseHeight, 0.05);
    EXPECT_DOUBLE_EQ(solid.partialCutbackBlendRadius, 0.5);
    EXPECT_EQ(solid.crownStyle, 1);
    ASSERT_TRUE(solid.innerSolid);
    // These checks compare addresses, not values. The inner solid has to work on the very core,
    // occlusion and profile objects that the outer solid holds, otherwise a change made through
    // one would not show in the other.
    EXPECT_EQ(solid.innerSolid->core, solid.core.get());
    EXPECT_EQ(solid.innerSolid->occlusion, solid.occlusion.get());
    EXPECT_EQ(solid.innerSolid->occlusalProfile, solid.occlusalProfile.get());
    EXPECT_EQ(solid.occlusion->core, solid.core.get());
    EXPECT_EQ(solid.occlusalProfile->occlusionModel, solid.occlusion.get());
    EXPECT_TRUE(solid.innerSolid->makePolyData);
    EXPECT_TRUE(solid.counterboreCut);
}

TEST(CementedCrownSolidConstruction, ReplacesACrownThatIsNotStatisticalByItsOwn)
{
    // No crown comes from statisticalCrown in this test, so the templates are written here, before
    // the solid has to make its own crown for tooth 8.
    templates();
    KTV::AnteriorCrown parametric;
    {
        // The block ends the solid's life while the parametric crown still exists, so the check
        // behind it runs after the solid's destructor.
        CementedCrownSolid solid(8, &parametric);
        ASSERT_NE(solid.crown, nullptr);
        EXPECT_FALSE(solid.crownBorrowed);
        EXPECT_TRUE(solid.crown->madeBySolid);
        EXPECT_EQ(solid.crown->toothNumber, 8);
        EXPECT_TRUE(solid.crown->updatesSuspended);
    }
    // The solid deleted its own crown; the parametric one is untouched.
    EXPECT_EQ(parametric.margin, nullptr);
}

TEST(CementedCrownSolidConstruction, InnerModelsAreAnteriorOnlyForTeethSixToElevenAndTwentyTwoToTwentySeven)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    // The crown stays that of tooth 5 while the solid's tooth number runs over the whole mouth, so
    // the kind has to come from the solid's own number. One crown serves 32 solids in turn, which
    // works only because none of them deletes it.
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        SCOPED_TRACE(tooth);
        const bool anterior = (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
        CementedCrownSolid solid(tooth, crown.get());
        // Kind 0 stands for anterior and 1 for posterior. The core, the occlusion model and the
        // inner solid must agree, so tooth 6 gives 0 in all three places and tooth 5 gives 1.
        EXPECT_EQ(solid.core->kind, anterior ? 0 : 1);
        EXPECT_EQ(solid.occlusion->kind, anterior ? 0 : 1);
        EXPECT_EQ(solid.innerSolid->kind, anterior ? 0 : 1);
    }
}

TEST(CementedCrownSolidPartTransform, IsTheInverseViewTimesTheInsertionFrame)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    struct Case
    {
        const char* name;
        double centerFl, centerMd, angleFl, angleMd, hex;
        Transformer view;
    };
    Transformer turned;
    KTV::makePoiTransformRotated(0.4, -0.7, 97.0, 84.0, 30.0, turned);
    Transformer shifted;
    KTV::makePoiTransform(1.5, 2.0, 90.0, 90.0, shifted);
    // The default-constructed view in the last row is a marker, not a frame to test with: the loop
    // replaces it by the record's own frame.
    const std::vector<Case> cases{
        {"upright record, tilted view", 0.0, 0.0, 90.0, 90.0, 0.0, turned},
        {"tilted record and hex, shifted view", 0.3, -0.2, 100.0, 80.0, 45.0, shifted},
        {"tilted record, view equal to it", 0.3, -0.2, 100.0, 80.0, 45.0, Transformer()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KTV::TransformParameters record;
        record.setCenterFl(c.centerFl);
        record.setCenterMd(c.centerMd);
        record.setAngleFl(c.angleFl);
        record.setAngleMd(c.angleMd);
        record.setHexRotation(c.hex);
        Transformer s;
        // S is built straight from the row's five numbers and not read back from the solid, so the
        // expected value does not depend on the method under test.
        KTV::makePoiTransformRotated(c.centerFl, c.centerMd, c.angleFl, c.angleMd, c.hex, s);
        const bool viewIsRecord = c.view == Transformer();
        const Transformer view = viewIsRecord ? s : c.view;
        PlacedSolid solid(5, crown.get(), view);
        // The solid is handed the record's address, so the record is declared first and stays
        // alive for as long as the solid does.
        solid.setTransformParameters(&record);
        Transformer out;
        solid.computePartTransform(out);
        expectNear(out, product(inverse(view), s), 1e-9);
        if (viewIsRecord)
        {
            // With V = S the product V^-1 S becomes S^-1 S, so the part must not move at all,
            // however far the record is tilted.
            EXPECT_TRUE(KTV::isIdentity(out, 1e-9));
        }
    }
}

TEST(CementedCrownSolidPartTransform, SingularViewIsLeftAsItIs)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    // The diagonal is 1, 1, 0, 1 with zeros elsewhere, so the determinant is 0 and no inverse
    // exists. S itself is an ordinary tilted frame and can still be inverted.
    Transformer flat;
    flat.m[0] = 1.0;
    flat.m[5] = 1.0; // the z row and column stay zero
    flat.m[15] = 1.0;
    KTV::TransformParameters record;
    record.setAngleFl(95.0);
    record.setAngleMd(90.0);
    record.setHexRotation(0.0);
    PlacedSolid solid(5, crown.get(), flat);
    solid.setTransformParameters(&record);
    Transformer s;
    KTV::makePoiTransformRotated(0.0, 0.0, 95.0, 90.0, 0.0, s);
    // The usual result V^-1 S equals the inverse of S^-1 V. When that last inversion cannot be
    // done, the product S^-1 V is what remains in the output, and this is the value expected
    // below.
    Transformer out;
    solid.computePartTransform(out);
    // (S^-1 V) cannot be inverted: it stays as it was.
    expectNear(out, product(inverse(s), flat), 1e-12);
}

// The margins of the butt surface: the crown's own margin model outside, the inner margin inside.
struct ButtFixture
{
    // Both margins are made with 100 points because the band pairs point i of one with point i of
    // the other. The crown is initialised first since the solid's initialiser takes its pointer.
    ButtFixture() : crown(statisticalCrown(5)), solid(5, crown.get()), outer(100), inner(100)
    {
        KTV::MarginParameters wide = KTV::test::fixtureMargin();
        // The outer margin gets its own width, so the two rings differ and the band between them
        // has an extent even before the height is added.
        wide.setWidthFl(8.0);
        wide.setWidthMd(7.0);
        outer.parameters = wide;
        inner.parameters = KTV::test::fixtureMargin();
        crown->margin = &outer;
        // The inner edge of the band follows the margin of the inner solid: swapping that one
        // alone is enough to give the band mismatched counts in the skipped-band test. The solid's
        // own innerMargin is set to the same object to keep the two in step.
        solid.innerSolid->setMargin(&inner);
        solid.innerMargin = &inner;
    }
    std::vector<Point3> points(KTV::Margin& margin)
    {
        std::vector<Point3> out;
        // Updating first makes the points follow the parameters, which the constructor assigns
        // after the margin was created.
        margin.update();
        margin.getMarginPoints(out, KTV::XForm());
        return out;
    }

    std::unique_ptr<LSMCrown> crown;
    CementedCrownSolid solid;
    KTV::Margin outer;
    KTV::Margin inner;
};

TEST(CementedCrownSolidButt, BandRunsFromTheCrownMarginOverTheButtHeightToTheInnerMargin)
{
    ButtFixture f;
    f.solid.buttHeight = 0.4;
    f.solid.computeButtSurface();
    const std::vector<Point3> a = f.points(f.outer);
    const std::vector<Point3> b = f.points(f.inner);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    ASSERT_NE(f.solid.buttSurface, nullptr);
    const int n = static_cast<int>(a.size());
    // Each margin point carries a column of 6 points across the band. Neighbouring columns are
    // joined by 5 quads of 2 triangles, and the last column joins the first, so 100 margin points
    // give 600 points and 1000 triangles.
    EXPECT_EQ(f.solid.buttSurface->GetNumberOfPoints(), 6 * n);
    EXPECT_EQ(triangleCount(f.solid.buttSurface), 10 * n);
    for (int i = 0; i < n; ++i)
    {
        double first[3];
        double middle[3];
        double last[3];
        // Column i takes up indices 6i to 6i + 5, at t = 0, 0.2, 0.4, 0.6, 0.8 and 1. The first
        // index therefore lies on the crown margin, the last on the inner margin, and 6i + 2 at t
        // = 0.4.
        f.solid.buttSurface->GetPoint(6 * i, first);
        f.solid.buttSurface->GetPoint(6 * i + 5, last);
        f.solid.buttSurface->GetPoint(6 * i + 2, middle);
        const Point3& p = a[static_cast<std::size_t>(i)];
        const Point3& q = b[static_cast<std::size_t>(i)];
        EXPECT_NEAR(Point3(first[0], first[1], first[2]).distance(p), 0.0, 1e-9);
        EXPECT_NEAR(Point3(last[0], last[1], last[2]).distance(q), 0.0, 1e-9);
        // t = 0.4 on the quadratic through p, p + (0, h, 0) and q.
        const double t = 0.4;
        // This 0.4 is the butt height added along y and equals t only by coincidence, so changing
        // one must leave the other alone. At t = 0.4 the weights are 0.36 for p, 0.48 for the
        // lifted point and 0.16 for q.
        const Point3 lifted(p.x, p.y + 0.4, p.z);
        const Point3 expected((1 - t) * (1 - t) * p + 2 * t * (1 - t) * lifted + t * t * q);
        EXPECT_NEAR(Point3(middle[0], middle[1], middle[2]).distance(expected), 0.0, 1e-9);
    }
}

TEST(CementedCrownSolidButt, SkippedBandLeavesNoBandOfAnEarlierUpdate)
{
    struct Case
    {
        const char* name;
        double height;
        int innerCount;
        const char* message;
    };
    const std::vector<Case> cases{
        {"height 0", 0.0, 100, "skip butt surface computation due to the height too small"},
        {"height below 1e-6", 5e-7, 100, "skip butt surface computation due to the height too small"},
        {"margins of different counts", 0.4, 60, "margins have different size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ButtFixture f;
        f.solid.buttHeight = 0.4;
        // A valid band is built first. Without it, the null check further down would pass even if
        // the skipping branch left an old band in place.
        f.solid.computeButtSurface();
        ASSERT_NE(f.solid.buttSurface, nullptr);
        KTV::Margin other(c.innerCount);
        other.parameters = KTV::test::fixtureMargin();
        // The height rows keep the fixture's own margin of 100 points, so only the height can
        // cause the skip. The last row keeps a usable height and changes the count alone.
        if (c.innerCount != 100)
            f.solid.innerSolid->setMargin(&other);
        f.solid.buttHeight = c.height;
        // Opened after the first, successful build, so the single expected message belongs to the
        // second call.
        KTV::test::LogCapture log(kCementedCrownLogger);
        f.solid.computeButtSurface();
        EXPECT_EQ(f.solid.buttSurface, nullptr);
        EXPECT_EQ(countContaining(log.messagesAt("DEBUG"), c.message), 1);
        // There is no inner, outer or butt surface at this point, so assembling has nothing to
        // join and must cope with three missing pieces.
        f.solid.assembleOutput();
        EXPECT_EQ(triangleCount(f.solid.output), 0);
    }
}

TEST(CementedCrownSolidOutput, JoinsThePiecesThatExistInOrder)
{
    ButtFixture f;
    f.solid.buttHeight = 0.4;
    f.solid.computeButtSurface();
    const int butt = triangleCount(f.solid.buttSurface);
    // The crown has to be up to date before its surface is copied, and the deep copy gives the
    // solid a surface that later crown updates do not alter.
    f.solid.crown->update();
    f.solid.outerSurface = vtkPolyData::New();
    f.solid.outerSurface->DeepCopy(f.solid.crown->polyData);
    // New returns an object with one reference held by the caller. The flag makes the solid the
    // holder of that reference, unlike an outer surface it only points to.
    f.solid.ownsOuterSurface = true;
    const int outer = triangleCount(f.solid.outerSurface);
    ASSERT_GT(outer, 0);
    f.solid.assembleOutput();
    // While a band exists the crown's rim gets no closing fan: the total is the plain sum of the
    // two pieces.
    EXPECT_EQ(triangleCount(f.solid.output), outer + butt);
    // With no band the crown surface closes over its rim.
    f.solid.buttHeight = 0.0;
    f.solid.computeButtSurface();
    f.solid.assembleOutput();
    const int rim = rimEdges(f.solid.outerSurface);
    EXPECT_GT(rim, 0);
    EXPECT_EQ(triangleCount(f.solid.output), outer + rim);
    EXPECT_EQ(rimEdges(f.solid.output), 0);
}

// The box [low, high] wound outward; without its bottom face (z = low.z) when open.
KTV::TriangleMesh cavityBox(const Point3& low, const Point3& high, bool open)
{
    // The bits of a corner's index choose its coordinates: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 (binary 101) is thus high x, low y, high z.
    KTV::TriangleMesh box;
    for (int k = 0; k < 8; ++k)
        box.addVertex(Point3(k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z));
    // Corners run counterclockwise seen from outside, which gives a positive signed volume. The
    // bottom must stay the first row, because an open box is made by starting the loop at 1.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int f = open ? 1 : 0; f < 6; ++f)
    {
        // Each quad is split along the diagonal from its first to its third corner: 12 triangles
        // for a closed box, 10 for an open one.
        box.addTriangle(faces[f][0], faces[f][1], faces[f][2]);
        box.addTriangle(faces[f][0], faces[f][2], faces[f][3]);
    }
    return box;
}

KTV::TriangleMesh turnedCrownMesh(const KTV::TriangleMesh& mesh)
{
    KTV::TriangleMesh turned = mesh;
    for (int t = 0; t < turned.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        turned.getTriangle(t, a, b, c);
        // Exchanging two corners reverses the winding and so turns the triangle's normal, while
        // its vertices stay in place.
        turned.setTriangle(t, a, c, b);
    }
    return turned;
}

// Signed volume of the triangles [first, end) of the surface, closed as they are.
double pieceVolume(vtkPolyData* surface, int first, int end)
{
    // Works because assembleOutput appends whole pieces one after the other, so a piece is a range
    // of triangle numbers. The sign of the volume shows the facing: positive when the triangles
    // face outward, negative when they face inward.
    KTV::TriangleMesh mesh;
    KTV::polyDataToTriangleMesh(surface, mesh);
    std::vector<Point3> corners;
    for (int t = first; t < end; ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        for (int v : {a, b, c})
            corners.push_back(mesh.getVertex(v));
    }
    return KTV::checkClosure(corners, 1e-9).signedVolume;
}

// The body is the crown less its cavity: the crown's shell faces outward, whichever way its
// surface was wound, and the abutment's surface (wound outward as the abutment's own) faces into
// the cavity.
TEST(CementedCrownSolidOutput, CavityFacesIntoTheCrownSoTheBodyIsTheCrownLessTheAbutment)
{
    const KTV::TriangleMesh crown = cavityBox(Point3(-2, -2, 0), Point3(2, 2, 4), true); // 64 when capped
    const KTV::TriangleMesh abutment = cavityBox(Point3(-1, -1, 0.5), Point3(1, 1, 2.5), false); // 8
    for (const bool crownTurned : {false, true})
    {
        SCOPED_TRACE(crownTurned);
        ButtFixture f;
        f.solid.innerSurface = vtkPolyData::New();
        KTV::triangleMeshToPolyData(abutment, f.solid.innerSurface);
        f.solid.outerSurface = vtkPolyData::New();
        KTV::triangleMeshToPolyData(crownTurned ? turnedCrownMesh(crown) : crown, f.solid.outerSurface);
        f.solid.ownsOuterSurface = true;
        f.solid.assembleOutput();

        const int cavity = abutment.getNumberOfTriangles();
        const int all = triangleCount(f.solid.output);
        // That is 12 triangles for the cavity, 10 for the open crown box and a fan of 4 over its
        // rim, 26 in all. The cavity comes first, so the ranges below are [0, 12) and [12, 26).
        ASSERT_EQ(all, cavity + crown.getNumberOfTriangles() + rimEdges(f.solid.outerSurface));
        // The abutment box has volume 8 as it stands. It enters the output reversed and so counts
        // as -8, which makes the whole body 64 - 8 = 56.
        EXPECT_NEAR(pieceVolume(f.solid.output, 0, cavity), -8.0, 1e-9) << "the cavity";
        EXPECT_NEAR(pieceVolume(f.solid.output, cavity, all), 64.0, 1e-9) << "the crown closed over its rim";
        KTV::TriangleMesh joined;
        KTV::polyDataToTriangleMesh(f.solid.output, joined);
        const KTV::MeshClosure body = KTV::checkClosure(joined, 1e-9);
        EXPECT_TRUE(body.isClosedSolid()) << body.summary();
        EXPECT_NEAR(body.signedVolume, 56.0, 1e-9);
        // The inner surface itself stays the abutment's, wound outward.
        EXPECT_NEAR(pieceVolume(f.solid.innerSurface, 0, cavity), 8.0, 1e-9);
    }
}

// The crown's rim and the abutment's margin ring both lie on the margin: the body is one closed
// shell, the crown stitched to the abutment along the margin and its cavity open there, so the
// crown goes onto its abutment. Rims farther apart than a seam leave the crown capped over its rim
// around the capped abutment (the cavity sealed, two shells), as before.
TEST(CementedCrownSolidOutput, TheCrownsRimIsStitchedToTheAbutmentsMarginRingSoTheCavityOpens)
{
    // Both boxes stand on z = 0, the plane of the crown's open rim, and differ only in whether the
    // bottom face is there.
    const KTV::TriangleMesh abutmentOpen = cavityBox(Point3(-1, -1, 0), Point3(1, 1, 2.5), true);
    const KTV::TriangleMesh abutmentCapped = cavityBox(Point3(-1, -1, 0), Point3(1, 1, 2.5), false);
    struct Row
    {
        double crownHalfWidth;
        bool oneShell;
        double volume;
    };
    // A half width of 1.1 leaves 0.1 between the rims on each side, close enough to stitch; 2.0
    // leaves 1.0, which is too far. The abutment takes up 2 * 2 * 2.5 = 10, so the volumes are
    // 19.36 - 10 = 9.36 and 64 - 10 = 54.
    for (const Row row : {Row{1.1, true, 2.2 * 2.2 * 4.0 - 10.0}, Row{2.0, false, 64.0 - 10.0}})
    {
        SCOPED_TRACE(row.crownHalfWidth);
        const double w = row.crownHalfWidth;
        ButtFixture f;
        f.solid.innerSurface = vtkPolyData::New();
        // The abutment goes in twice: capped as the inner surface and without its bottom as the
        // ring mesh. Stitching needs the open one, since a rim must exist to be joined, and the
        // unstitched case needs the capped one.
        KTV::triangleMeshToPolyData(abutmentCapped, f.solid.innerSurface);
        *f.solid.innerRingOpenMesh = abutmentOpen;
        f.solid.outerSurface = vtkPolyData::New();
        KTV::triangleMeshToPolyData(cavityBox(Point3(-w, -w, 0), Point3(w, w, 4), true),
                                    f.solid.outerSurface);
        f.solid.ownsOuterSurface = true;
        f.solid.assembleOutput();

        KTV::TriangleMesh body;
        KTV::polyDataToTriangleMesh(f.solid.output, body);
        const KTV::MeshClosure closure = KTV::checkClosure(body, 1e-9);
        // Holds for both rows, as two separate closed shells also count as a closed solid. The
        // number of shells has to be told apart by the opening check further down.
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_NEAR(closure.signedVolume, row.volume, 1e-9);
        // Nothing closes the cavity's opening on the margin's plane when the rims are stitched.
        int onOpening = 0;
        for (int t = 0; t < body.getNumberOfTriangles(); ++t)
        {
            int a, b, c;
            body.getTriangle(t, a, b, c);
            const Point3 centre = (body.getVertex(a) + body.getVertex(b) + body.getVertex(c)) * (1.0 / 3.0);
            // Counts triangles whose centroid lies on z = 0 strictly inside the abutment's
            // outline. A triangle of its bottom has its centroid at (-1/3, 1/3) and counts. A seam
            // triangle such as (-1, -1), (1, -1), (1.1, -1.1) has y = -1.03 and does not.
            onOpening += std::fabs(centre.z) < 1e-9 && std::fabs(centre.x) < 1.0 && std::fabs(centre.y) < 1.0;
        }
        EXPECT_EQ(onOpening > 0, !row.oneShell);
    }
}

TEST(CementedCrownSolidUpdate, OuterSurfaceFollowsTheCrownAndASecondUpdateChangesNothing)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    // Without the shoulder variant, whose warp this test does not exercise.
    crown->setShoulderEnabled(false);
    // With the inner surface off, the output is the crown's surface and its closing fan alone,
    // which keeps the counts below simple.
    solid.innerSurfaceEnabled = false;
    KTV::TransformParameters record;
    solid.setTransforms(&record, &record, &record);
    // Holding the first result keeps its memory in use, so a later rebuilt output cannot appear at
    // the same address and pass for the old one.
    vtkSmartPointer<vtkPolyData> first = solid.getPolyData();
    ASSERT_TRUE(first);
    EXPECT_TRUE(solid.valid) << solid.getViolationText();
    crown->update();
    // The crown's surface, closed over its rim by a fan on one new point.
    EXPECT_EQ(triangleCount(first), triangleCount(crown->polyData) + rimEdges(crown->polyData));
    EXPECT_EQ(first->GetNumberOfPoints(), crown->polyData->GetNumberOfPoints() + 1);
    EXPECT_EQ(rimEdges(first), 0);
    EXPECT_FALSE(solid.needsUpdate());
    vtkPolyData* outer = solid.outerSurface;
    const vtkSmartPointer<vtkPolyData> second = solid.getPolyData();
    // An update with nothing to do must hand back the same object, not an equal copy, so callers
    // can compare pointers to learn whether anything changed.
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(solid.outerSurface, outer);
    EXPECT_TRUE(solid.valid);

    // Toggling the counterbore rebuilds the outer surface although nothing else changed.
    solid.counterboreEnabled = true;
    EXPECT_TRUE(solid.needsUpdate());
    EXPECT_TRUE(solid.outerSurfaceNeedsUpdate());
    EXPECT_TRUE(solid.innerSurfaceNeedsUpdate());
    // Putting the flag back without an update makes the solid current again. Staleness is thus
    // judged against the value used in the last build, not by a mark that any toggle leaves
    // behind.
    solid.counterboreEnabled = false;
    EXPECT_FALSE(solid.needsUpdate());

    // A moved tooth rebuilds.
    record.setAngleFl(95.0);
    // The record is changed directly and the solid is not told. It has to notice the new angle by
    // itself the next time it is asked.
    EXPECT_TRUE(solid.outerSurfaceNeedsUpdate());
    solid.update();
    EXPECT_NE(solid.output.Get(), first.Get());
    EXPECT_FALSE(solid.needsUpdate());
}

TEST(CementedCrownSolidUpdate, ChannelThatMissesTheCrownReportsTheOuterCut)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    solid.innerSurfaceEnabled = false;
    KTV::ASA inner;
    KTV::ASA outer;
    // Far below the crown, pointing away from it.
    for (KTV::ASA* asa : {&inner, &outer})
    {
        // The two channels get the same geometry and differ only in the last argument, which is
        // true for the inner one.
        asa->setChannelParameters(80.0, 60.0, 1.0, 0.2, asa == &inner);
        asa->setAngles(0.0, 3.0, 3.0);
    }
    solid.innerChannel = &inner;
    solid.outerChannel = &outer;
    solid.setChannelEnabled(true);
    EXPECT_TRUE(inner.needsUpdate());
    EXPECT_TRUE(outer.needsUpdate());
    solid.update();
    // A failed cut does not throw. The update runs to its end, clears valid, records the text and
    // still leaves a usable surface.
    EXPECT_FALSE(solid.valid);
    EXPECT_EQ(solid.getViolationText(), "Unable to cut outer crown surface with ASA");
    // The outer surface is the uncut crown surface.
    crown->update();
    ASSERT_NE(solid.outerSurface, nullptr);
    // The outer surface is compared before the rim is closed, so no fan triangles are added to the
    // crown's count here.
    EXPECT_EQ(triangleCount(solid.outerSurface), triangleCount(crown->polyData));
    // The snapshots clear both channels' modified marks.
    EXPECT_FALSE(inner.needsUpdate());
    EXPECT_FALSE(outer.needsUpdate());
}

TEST(CementedCrownSolidThickness, RayDistanceToTheInnerSurfaceOrTheClosestPointWhereTheRayMisses)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    crown->update();
    std::vector<KTV::OrientedPoint3> vertices;
    crown->getOrientedPoints(vertices);
    ASSERT_FALSE(vertices.empty());
    double lo = 1e9;
    double hi = -1e9;
    for (const Point3& p : vertices)
    {
        // The grid below covers -15 to 15 in x and z. A vertex outside it could be farther from
        // the nearest grid point than half a cell diagonal, which would break the upper bound for
        // misses.
        ASSERT_LT(std::fabs(p.x), 15.0);
        ASSERT_LT(std::fabs(p.z), 15.0);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // A horizontal grid (spacing h) through the middle of the crown's height, wider than the crown.
    const double level = 0.5 * (lo + hi);
    const double h = 0.1;
    const int n = 301;
    vtkSmartPointer<vtkPoints> points = vtkSmartPointer<vtkPoints>::New();
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            points->InsertNextPoint(-15.0 + h * i, level, -15.0 + h * k);
    vtkSmartPointer<vtkCellArray> cells = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 0; k + 1 < n; ++k)
        {
            // Point (i, k) has index i * n + k, so adding n moves one step in x and adding 1 moves
            // one step in z. The last row and column start no cell.
            const vtkIdType a = i * n + k;
            const vtkIdType t1[3] = {a, a + n, a + n + 1};
            const vtkIdType t2[3] = {a, a + n + 1, a + 1};
            cells->InsertNextCell(3, t1);
            cells->InsertNextCell(3, t2);
        }
    // Planting the grid as inner surface lets the thickness step run without an update, against a
    // plane whose distances can be worked out by hand.
    solid.innerSurface = vtkPolyData::New();
    solid.innerSurface->SetPoints(points);
    solid.innerSurface->SetPolys(cells);

    solid.computeThicknessMap();
    ASSERT_EQ(solid.thickness.size(), vertices.size());
    int hits = 0;
    int misses = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Point3& p = vertices[i];
        // The ray leaves the vertex against its normal, so from the outside of the crown inward.
        const Vector3 d = -Vector3(vertices[i].direction.getNormalized());
        const double gap = level - p.y;
        // For a unit direction, gap / d.y is the distance along the ray to the plane. With the
        // plane 1 below the vertex and d.y = -0.5 it is 2. A negative quotient means the plane
        // lies behind the ray, and a d.y near 0 means the ray runs parallel to it.
        const bool hit = std::fabs(d.y) > 1e-9 && gap / d.y > 1e-9;
        if (hit)
        {
            ++hits;
            EXPECT_NEAR(solid.thickness[i], gap / d.y, 1e-6) << "vertex " << i;
        }
        else
        {
            // The nearest grid point: at least the height gap, at most half a cell diagonal more.
            ++misses;
            EXPECT_GE(solid.thickness[i], std::fabs(gap) - 1e-9) << "vertex " << i;
            // The nearest grid point is at most h / sqrt(2) away sideways, about 0.071 for h =
            // 0.1. Squared this is h * h / 2, which is added to the squared height gap.
            EXPECT_LE(solid.thickness[i], std::sqrt(gap * gap + h * h / 2.0) + 1e-9) << "vertex " << i;
        }
    }
    // Both branches have to be reached, otherwise the test would pass while checking only one way
    // of measuring.
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
}

TEST(CementedCrownSolidCutback, BlendPointsBulgeAtMostAQuarterOfTheRadius)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    struct Case
    {
        double gap;
        double bulge; // at the middle of the column
    };
    // r = 0.5: no bulge up to a projected gap of 0.25, then 2 (min(r, len) - r/2) / 4.
    const std::vector<Case> cases{{0.1, 0.0}, {0.25, 0.0}, {0.4, 0.075}, {0.5, 0.125}, {2.0, 0.125}};
    // For a gap of 0.4 the formula gives 2 * (0.4 - 0.25) / 4 = 0.075. For 2.0 the length is
    // capped at the radius, so 2 * (0.5 - 0.25) / 4 = 0.125, a quarter of the radius, however wide
    // the gap becomes.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gap);
        const Point3 a(0.0, 0.0, 0.0);
        const Point3 b(0.0, c.gap, 0.0);
        std::vector<Point3> points;
        solid.insertBlendPoints(a, b, 0.5, Vector3(0.0, 0.0, 1.0), 7, points);
        // Only the points between a and b are added, not the ends themselves. Seven points divide
        // the column into eight steps, so index 3 is the middle at s = 0.5.
        ASSERT_EQ(points.size(), 7u);
        double largest = 0.0;
        for (int i = 1; i <= 7; ++i)
        {
            const Point3& p = points[static_cast<std::size_t>(i - 1)];
            const double s = i / 8.0;
            EXPECT_NEAR(p.y, s * c.gap, 1e-12);
            EXPECT_NEAR(p.z, 0.0, 1e-12);
            // The bulge goes along t x v = z x y = -x.
            EXPECT_LE(p.x, 1e-12);
            largest = std::max(largest, -p.x);
        }
        EXPECT_NEAR(-points[3].x, c.bulge, 1e-12);
        EXPECT_LE(largest, 0.125 + 1e-12);
    }
}

TEST(CementedCrownSolidCutback, ProfileSamplesFollowTheQuadraticSplineWithSideNormals)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    // The three points act as the control points of one quadratic Bezier curve: it starts at the
    // first, ends at the last and is only pulled towards the second. All have x = 0, so the
    // normals must stay in the y-z plane.
    const std::vector<Point3> list{Point3(0.0, 1.0, -2.0), Point3(0.0, -1.0, 0.0), Point3(0.0, 0.5, 2.0)};
    std::vector<Point3> points;
    std::vector<Vector3> tangents;
    std::vector<Vector3> normals;
    solid.sampleCutbackProfile(list, 140, points, tangents, normals);
    ASSERT_EQ(points.size(), 140u);
    ASSERT_EQ(tangents.size(), 140u);
    ASSERT_EQ(normals.size(), 140u);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // There are 139 steps between 140 samples, so the first sample is at t = 0, the last at t
        // = 1, and both ends of the profile are hit exactly.
        const double t = static_cast<double>(i) / 139.0;
        const Point3 bezier((1 - t) * (1 - t) * list[0] + 2 * t * (1 - t) * list[1] + t * t * list[2]);
        EXPECT_NEAR(points[i].distance(bezier), 0.0, 1e-9) << i;
        EXPECT_NEAR(normals[i].x, 0.0, 1e-12);
        EXPECT_NEAR(normals[i].dot(tangents[i]), 0.0, 1e-12);
    }
    // The end samples have one neighbour only, so their tangents are the plain differences to it,
    // not scaled to unit length.
    EXPECT_NEAR(tangents.front().distance(Vector3(points[1] - points[0])), 0.0, 1e-12);
    EXPECT_NEAR(tangents.back().distance(Vector3(points[139] - points[138])), 0.0, 1e-12);
}

TEST(CementedCrownSolidCutback, OffsetListsPerStyle)
{
    std::unique_ptr<LSMCrown> posterior = statisticalCrown(5);
    std::unique_ptr<LSMCrown> anterior = statisticalCrown(8);
    struct Change
    {
        int index;
        double dy;
        double dz;
    };
    struct Case
    {
        const char* name;
        int style;
        LSMCrown* crown;
        int points;
        std::vector<Change> changes; // x = 0.5
    };
    // The amount passed to deriveCutbackOffsets. Most changes scale with it, but the first point's
    // -0.1 in z is the same in each row.
    const double x = 0.5;
    const std::vector<Case> cases{
        {"lingual collar", 2, posterior.get(), 3, {{0, 0.0, -0.1}, {1, -x / 2, 0.0}, {2, -x, 0.0}}},
        {"lingual proximal",
         3,
         posterior.get(),
         6,
         {{0, 0.0, -0.1},
          {1, 0.0, -0.3 * x},
          {2, -0.4 * x, -0.3 * x},
          {3, -0.4 * x, 0.3 * x},
          {4, -0.4 * x, 0.3 * x},
          {5, -x, 0.0}}},
        {"lingual proximal occlusal, posterior",
         4,
         posterior.get(),
         5,
         {{0, 0.0, -0.1}, {1, 0.0, -0.3 * x}, {2, 0.0, -0.4 * x}, {3, x, -1.2 * x}, {4, 0.0, 0.0}}},
        {"lingual proximal occlusal, anterior",
         4,
         anterior.get(),
         4,
         {{0, 0.0, -0.1}, {1, 0.0, -0.3 * x}, {2, 0.0, -0.5 * x}, {3, -0.5 * x, -0.5 * x}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CementedCrownSolid solid(c.crown->toothNumber, c.crown);
        KTV::CrownOffsetParameters offsets;
        std::vector<Point3> left;
        std::vector<Point3> right;
        for (int i = 0; i < c.points; ++i)
        {
            // The two sides get different coordinates, so an offset list derived from the wrong
            // side would show. For i = 0 they are (0, 1, 2) and (0, -1, 3).
            left.emplace_back(0.0, 1.0 + i, 2.0 - i);
            right.emplace_back(0.0, -1.0 - i, 3.0 + i);
        }
        offsets.setControlPoints(0, left);
        offsets.setControlPoints(1, right);
        solid.crownOffsets = &offsets;
        solid.cutbackCrown = c.crown;
        solid.crownStyle = c.style;
        // Lists 2 and 3 are derived from lists 0 and 1, point by point with the same change on
        // both sides. In the posterior style 4 row, left point 3 is (0, 4, -1) and changes by
        // (0.5, -0.6) in y and z, giving (0, 4.5, -1.6).
        solid.deriveCutbackOffsets(x);
        const std::vector<Point3> third = offsets.getControlPoints(2);
        const std::vector<Point3> fourth = offsets.getControlPoints(3);
        ASSERT_EQ(third.size(), left.size());
        ASSERT_EQ(fourth.size(), right.size());
        for (const Change& change : c.changes)
        {
            const std::size_t i = static_cast<std::size_t>(change.index);
            EXPECT_NEAR(third[i].y, left[i].y + change.dy, 1e-12) << i;
            EXPECT_NEAR(third[i].z, left[i].z + change.dz, 1e-12) << i;
            EXPECT_NEAR(fourth[i].y, right[i].y + change.dy, 1e-12) << i;
            EXPECT_NEAR(fourth[i].z, right[i].z + change.dz, 1e-12) << i;
        }
        // The first two lists stay as they were.
        EXPECT_EQ(offsets.getControlPoints(0), left);
        EXPECT_EQ(offsets.getControlPoints(1), right);
    }
}

TEST(CementedCrownSolidCutback, OffsetsAreCopiesWithoutPointsAndOtherStylesAreRefused)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    CementedCrownSolid solid(5, crown.get());
    KTV::CrownOffsetParameters offsets;
    const std::vector<Point3> left{Point3(0.0, 1.0, 2.0), Point3(0.0, 2.0, 3.0), Point3(0.0, 3.0, 4.0)};
    // Only the left list is filled and no cutback crown is assigned. The derived left list then
    // equals its source without the style's offsets, and the right one stays empty.
    offsets.setControlPoints(0, left);
    solid.crownOffsets = &offsets;
    solid.crownStyle = 2;
    solid.deriveCutbackOffsets(0.5);
    EXPECT_EQ(offsets.getControlPoints(2), left);
    EXPECT_TRUE(offsets.getControlPoints(3).empty());
    for (int style : {0, 1, 5})
    {
        solid.crownStyle = style;
        try
        {
            solid.deriveCutbackOffsets(0.5);
            // Records a failure without leaving the loop, so the remaining styles are still tried.
            ADD_FAILURE() << "style " << style << " accepted";
        }
        catch (const std::out_of_range& e)
        {
            // The wording of a failed std::map::at differs between standard libraries, so this
            // check passes only where exactly this text is thrown.
            EXPECT_STREQ(e.what(), "invalid map<K, T> key");
        }
    }
}

TEST(CementedCrownSolidCutback, DefaultControlPointsOfTheLingualCollarAndTheirSplitValue)
{
    struct Case
    {
        int tooth;
        int landmark;
        double lower;
    };
    // Posterior teeth take landmark 8, anterior teeth landmark 17 lowered by 0.5.
    for (const Case& c : std::vector<Case>{{5, 8, 0.0}, {8, 17, 0.5}})
    {
        SCOPED_TRACE(c.tooth);
        std::unique_ptr<LSMCrown> crown = statisticalCrown(c.tooth);
        // The landmark positions are read from the crown both by the solid and by the test, so it
        // has to be up to date before either asks.
        crown->update();
        CementedCrownSolid solid(c.tooth, crown.get());
        KTV::CrownOffsetParameters offsets;
        // A value other than 0 is set beforehand, so the check at the end proves that initialising
        // resets it.
        offsets.setAuxValue5(7.0);
        solid.crownOffsets = &offsets;
        solid.crownStyle = 2;
        solid.initCutbackControlPoints(crown.get(), crown.get());
        Point3 top;
        crown->getControlPointPosition(top, c.landmark, false);
        const std::vector<Point3> left = offsets.getControlPoints(0);
        const std::vector<Point3> right = offsets.getControlPoints(1);
        ASSERT_EQ(left.size(), 3u);
        ASSERT_EQ(right.size(), 3u);
        // The last point sits on the midline, 0.2 beyond the landmark in z. For tooth 8 it is also
        // 0.5 lower in y. Both lists end there, so the left and right profiles meet in one point.
        const Point3 expected(0.0, top.y - c.lower, top.z + 0.2);
        EXPECT_NEAR(left.back().distance(expected), 0.0, 1e-9);
        EXPECT_NEAR(right.back().distance(expected), 0.0, 1e-9);
        EXPECT_NEAR(left[1].y, expected.y, 1e-9);
        for (const Point3& p : left)
            EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(offsets.getAuxValue5(), 0.0);
    }
}

TEST(CementedCrownSolidCutback, FitWithoutMatchingListsOrWithoutAHitLeavesNoPoints)
{
    std::unique_ptr<LSMCrown> crown = statisticalCrown(5);
    crown->update();
    CementedCrownSolid solid(5, crown.get());
    solid.crownStyle = 2;
    struct Case
    {
        const char* name;
        std::vector<Point3> left;
        std::vector<Point3> right;
    };
    const Point3 far(0.0, 500.0, 500.0);
    // The rows cover three separate reasons to give up: equal counts but too few points for a
    // profile, unequal counts, and proper lists whose points lie far from the crown.
    const std::vector<Case> cases{
        {"one point each", {Point3(0, 0, 0)}, {Point3(0, 0, 0)}},
        {"different counts", {Point3(0, 0, 0), Point3(0, 1, 0)}, {Point3(0, 0, 0)}},
        {"rays miss the crown", {far, far, far}, {far, far, far}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both result lists start with a point in them, so finding them empty shows that the
        // method clears old results even when it gives up.
        std::vector<Point3> fittedLeft{Point3(1, 1, 1)};
        std::vector<Point3> fittedRight{Point3(1, 1, 1)};
        solid.fitCutbackListsToCrown(crown.get(), c.left, c.right, fittedLeft, fittedRight);
        EXPECT_TRUE(fittedLeft.empty());
        EXPECT_TRUE(fittedRight.empty());
    }
}

TEST(CementedCrownSolidCutback, ScalarsSideOfTheProfileAndFarPointsOnTheCrownPart)
{
    std::unique_ptr<LSMCrown> posterior = statisticalCrown(5);
    std::unique_ptr<LSMCrown> anterior = statisticalCrown(8);
    struct Case
    {
        const char* name;
        int style;
        LSMCrown* cutbackCrown;
        int samples; // the probes lie on sample 70 of 139 or 90 of 179
    };
    // A style-3 cutback of an anterior tooth samples 180 points, every other one 140.
    const std::vector<Case> cases{
        {"lingual collar, posterior", 2, posterior.get(), 140},
        {"lingual proximal, posterior", 3, posterior.get(), 140},
        {"lingual collar, anterior", 2, anterior.get(), 140},
        {"lingual proximal, anterior", 3, anterior.get(), 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The solid stays that of tooth 5 in each row, so the number of samples has to follow the
        // cutback crown and the style, not the solid's own tooth.
        CementedCrownSolid solid(5, posterior.get());
        solid.crownStyle = c.style;
        solid.cutbackCrown = c.cutbackCrown;
        // A straight profile in the y-z plane: z from 0 to 4 at y = 0; its normals point to -y.
        const std::vector<Point3> list{Point3(0, 0, 0), Point3(0, 0, 2), Point3(0, 0, 4)};
        // With control points at z = 0, 2 and 4 the curve is simply z = 4t, so this is exactly the
        // height of one sample. The nearest sample then differs from the probe in y only, and the
        // expected distance is exact.
        const double z = c.samples == 140 ? 4.0 * 70 / 139 : 4.0 * 90 / 179;
        const std::vector<Point3> probe{
            Point3(-1.0, 0.5, z),    // left side, 0.5 off along +y
            Point3(1.0, -0.3, z),    // right side, 0.3 off along -y
            Point3(-1.0, 0.0, -1.5), // below the lowest z by more than 1.0
            Point3(1.0, -1.5, 2.0),  // below the lowest y by more than 1.0
        };
        vtkSmartPointer<vtkPolyData> pd = vtkSmartPointer<vtkPolyData>::New();
        vtkSmartPointer<vtkPoints> points = vtkSmartPointer<vtkPoints>::New();
        // VTK points are single precision by default, which would round the probe heights by more
        // than the 1e-9 tolerance allows.
        points->SetDataTypeToDouble();
        for (const Point3& p : probe)
            points->InsertNextPoint(p.x, p.y, p.z);
        pd->SetPoints(points);
        solid.computeCutbackScalars(posterior.get(), list, list, 0.0, pd);
        vtkDataArray* scalars = pd->GetPointData()->GetScalars();
        ASSERT_NE(scalars, nullptr);
        ASSERT_EQ(scalars->GetNumberOfTuples(), 4);
        // A scalar is the offset from the profile measured along its normal. That points to -y, so
        // a probe 0.5 towards +y gives -0.5 and one 0.3 towards -y gives 0.3. Probes more than 1.0
        // below the profile get the fixed value 10.
        const double expected[4] = {-0.5, 0.3, 10.0, 10.0};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(scalars->GetComponent(i, 0), expected[i], 1e-9) << i;
    }
}

namespace
{

// A solid as its crown component wires it: the inner margin and abutment records of the model
// tests, the crown's own margin a little wider, one upright transform record for all frames.
struct WiredSolid
{
    // The record and the bore are members without an initialiser here, yet they are fully
    // constructed before the body runs, so it can hand out their addresses.
    WiredSolid() : crown(statisticalCrown(5)), solid(5, crown.get()), inner(100), outer(100)
    {
        // Without the shoulder variant, whose warp these tests do not exercise.
        crown->setShoulderEnabled(false);
        inner.parameters = KTV::test::fixtureMargin();
        KTV::MarginParameters wide = KTV::test::fixtureMargin();
        wide.setWidthFl(8.0);
        wide.setWidthMd(7.0);
        outer.parameters = wide;
        // The same outer margin goes to the crown and, further down, to the solid's crownMargin,
        // so both refer to one ring.
        crown->margin = &outer;
        solid.innerMargin = &inner;
        solid.crownMargin = &outer;
        solid.innerSolid->setMargin(&inner);
        solid.innerSolid->setAbutmentParameters(KTV::test::fixtureAbutment());
        // One record stands for all three frames, so the parts have no offset or tilt against each
        // other.
        solid.setTransforms(&record, &record, &record);
        solid.setPoi(0.0, 1.0, 0.0);
        bore.radius = 1.25;
        bore.height = 1.2;
        bore.minimumWallThickness = 0.5;
        solid.counterBore = &bore;
        // The unit brings its margins up to date before the crown reads them.
        inner.update();
        outer.update();
    }

    std::unique_ptr<LSMCrown> crown;
    CementedCrownSolid solid;
    KTV::Margin inner;
    KTV::Margin outer;
    KTV::TransformParameters record;
    KTV::CounterBore bore;
};

} // namespace

TEST(CementedCrownSolidUpdate, OutputJoinsInnerOuterAndButtAndDropsTheButtAtHeightZero)
{
    WiredSolid w;
    w.solid.buttHeight = 0.3;
    const vtkSmartPointer<vtkPolyData> first = w.solid.getPolyData();
    ASSERT_TRUE(first);
    const int inner = triangleCount(w.solid.innerSurface);
    const int outer = triangleCount(w.solid.outerSurface);
    const int butt = triangleCount(w.solid.buttSurface);
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
    EXPECT_EQ(butt, 10 * 100);
    // All three pieces are present, so the total is their plain sum, with no closing fan for the
    // crown's rim.
    EXPECT_EQ(triangleCount(first), inner + outer + butt);
    EXPECT_FALSE(w.solid.needsUpdate());
    EXPECT_EQ(w.solid.getPolyData().Get(), first.Get());

    // The next rebuild at height 0 carries no band of the earlier margins.
    w.solid.buttHeight = 0.0;
    // Asks for a rebuild outright, so the test does not rest on the solid noticing the new height.
    // The rebuild clears the flag again, as checked at the end.
    w.solid.forceUpdate = true;
    const vtkSmartPointer<vtkPolyData> second = w.solid.getPolyData();
    EXPECT_EQ(w.solid.buttSurface, nullptr);
    // With the band gone the crown's rim is open again, so the fan of one triangle per rim edge
    // comes back into the total.
    EXPECT_EQ(triangleCount(second), triangleCount(w.solid.innerSurface) +
                                         triangleCount(w.solid.outerSurface) +
                                         rimEdges(w.solid.outerSurface));
    EXPECT_FALSE(w.solid.forceUpdate);
}

TEST(CementedCrownSolidUpdate, CounterboreToggleRebuildsBothSurfaces)
{
    WiredSolid w;
    w.solid.update();
    vtkPolyData* inner = w.solid.innerSurface;
    vtkPolyData* outer = w.solid.outerSurface;
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    // Held, so a rebuilt surface cannot come back at a freed one's address.
    const vtkSmartPointer<vtkPolyData> heldInner = inner;
    const vtkSmartPointer<vtkPolyData> heldOuter = outer;
    // A second update with nothing changed must keep both surfaces. This shows that the new
    // pointers after the toggle come from the toggle and not from updating as such.
    w.solid.update();
    EXPECT_EQ(w.solid.innerSurface, inner);
    EXPECT_EQ(w.solid.outerSurface, outer);

    w.solid.counterboreEnabled = true;
    w.solid.update();
    EXPECT_NE(w.solid.innerSurface, inner);
    EXPECT_NE(w.solid.outerSurface, outer);
    // The solid remembers the setting it has just built with and passes it on to the inner solid,
    // which cuts its own surface. Without the remembered value, needsUpdate would keep reporting a
    // change.
    EXPECT_TRUE(w.solid.lastCounterboreEnabled);
    EXPECT_TRUE(w.solid.innerSolid->counterboreCut);
    EXPECT_FALSE(w.solid.needsUpdate());
    EXPECT_TRUE(w.solid.output);
}
