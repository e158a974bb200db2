/*
 * Exercises the crown tools that work on geometry and shared state: measuring a contact region,
 * fit and contact requests, coefficient bounds, looking up scanned casts, texture mapping and
 * cutting. Small structs assemble what a tool needs: a case tree with casts at its top level and,
 * over it, a statistical crown with generated templates. A tool is called on the crown and looks
 * for its input in that tree; it then changes the model, or logs a warning and leaves the crown as
 * it was. The request flags are global, so the tests end with them lowered.
 */
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/optim/OptParameters.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/CaseModel.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/LowerRestorationComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "editor/model/RootComponent.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointVector.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::Point3;

// The points span y (height) and z (depth). The expected sizes fit 0.3 times height plus depth, no
// lower than 0.5: 0.3 * (1 + 3) = 1.2, while 0.3 * 0.6 = 0.18 gives 0.5. The shapes fit depth over
// height minus one, no higher than 1: 0.1 / 0.5 - 1 = -0.8, while 3 / 1 - 1 = 2 gives 1. Angles
// stop at 30 degrees: the tilted plane's -45 becomes -30 and the vertical normal's 90 becomes 30.
TEST(CrownTools, ContactRegionMeasures)
{
    struct Case
    {
        const char* name;
        std::vector<Point3> points;
        bool measured;
        double size, shape, horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {"1.0 high, 3.0 deep",
         {Point3(4.0, 0.0, 0.0), Point3(4.0, 1.0, 0.0), Point3(4.0, 0.0, 3.0), Point3(4.0, 1.0, 3.0)},
         true,
         1.2,
         1.0,
         0.0,
         0.0},
        {"0.5 high, 0.1 deep",
         {Point3(4.0, 0.0, 0.0), Point3(4.0, 0.5, 0.0), Point3(4.0, 0.0, 0.1), Point3(4.0, 0.5, 0.1)},
         true,
         0.5,
         -0.8,
         0.0,
         0.0},
        {"tilted plane",
         {Point3(0.0, 0.0, 0.0), Point3(1.0, 0.0, 1.0), Point3(0.0, 1.0, 0.0), Point3(1.0, 1.0, 1.0)},
         true,
         0.6,
         0.0,
         -30.0,
         0.0},
        {"vertical normal",
         {Point3(0.0, 2.0, 0.0), Point3(1.0, 2.0, 0.0), Point3(0.0, 2.0, 1.0), Point3(1.0, 2.0, 1.0)},
         true,
         0.5,
         1.0,
         0.0,
         30.0},
        {"single point", {Point3(4.0, 0.0, 0.0)}, false, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrownComp::ContactRegionShape shape;
        ASSERT_EQ(CrownComp::measureContactRegion(KTV::PointVector(c.points), shape), c.measured);
        // One point gives no plane to fit, so the measure returns false and the shape is not read.
        if (!c.measured)
            continue;
        EXPECT_NEAR(shape.size, c.size, 1e-9);
        EXPECT_NEAR(shape.shape, c.shape, 1e-9);
        // A vertical normal has x and z at or near zero, where z / x can become NaN; that row
        // expects 0.
        EXPECT_FALSE(std::isnan(shape.horizontalAngle));
        // The fitted normal's sign is free: atan(z / x) does not depend on it, asin(y) does.
        EXPECT_NEAR(shape.horizontalAngle, c.horizontal, 1e-6);
        EXPECT_NEAR(std::fabs(shape.verticalAngle), std::fabs(c.vertical), 1e-6);
    }
}

TEST(CrownTools, RequestFlagsEndLoweredAndTheFitIsLogged)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* crown = new CrownComp("Crown", brandel::CaseId(7), 14);
    unit->addChild(crown);

    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    // The tree holds no opposing teeth and no neighbours, yet the flags must come down and the
    // lines be logged. The restoration run adds no line at this level, so three calls give two.
    crown->fitOcclusionToOpposing();
    EXPECT_FALSE(KTV::fitOcclusionRequested);
    crown->runCrownRestoration(1);
    EXPECT_FALSE(KTV::restorationFitRequested);
    crown->makeContact(true);
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"Crown: 214, fitted occlusion to opposing teeth.",
                                        "Crown: 214 was made contact to neighboring teeth or crowns."}));
    // Tools of the statistical crown do nothing and log nothing on a parametric one.
    crown->fitToCast(false);
    crown->fitToAbutment();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
}

// One thread reads the flags while the other writes them, which is defined only because they are
// atomics; with plain bools it would be a data race.
TEST(CrownTools, FlagsReadFromASolverThreadWhileTheGuiWritesThem)
{
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::thread solver(
        [&]
        {
            while (!stop)
                seen += KTV::fitOcclusionRequested.load() + KTV::restorationFitRequested.load() +
                        KTV::fitAllCrowns.load();
        });
    for (int i = 0; i < 2000; ++i)
    {
        KTV::fitOcclusionRequested = i % 2 == 0;
        KTV::restorationFitRequested = i % 3 == 0;
        KTV::fitAllCrowns = i % 5 == 0;
    }
    // The stop mark has to be set before join, or the solver's loop would never end. The join
    // comes before the locals that the thread captures by reference go away.
    stop = true;
    solver.join();
    KTV::fitOcclusionRequested = false;
    KTV::restorationFitRequested = false;
    KTV::fitAllCrowns = false;
    EXPECT_FALSE(KTV::fitOcclusionRequested || KTV::restorationFitRequested || KTV::fitAllCrowns);
}

// A parameter table with no parameters of its own.
class EmptyTable : public KTV::OptParameters
{
public:
    void setFromVector(const double*) override {}
    int getVector(double*) override { return 0; }
};

TEST(CrownTools, CoefficientBoundsFollowTheMethodAndTheEigenvalues)
{
    KTV::fixtures::DataRoot data("crown-coefficient-bounds");
    KTV::fixtures::writeArchTemplates(data.acm());
    CrownComp crown("Crown", brandel::CaseId(7), 14);
    EmptyTable untouched;
    crown.initCoefficientBounds(untouched, false, 0);
    EXPECT_TRUE(untouched.pcaCoefficients.empty()) << "a crown without a statistical model";

    KTV::LSMCrown* statistical = KTV::createLSMCrown(14, "PCA");
    ASSERT_NE(statistical, nullptr);
    crown.setModel(statistical);
    // The square roots are exact (2, 1 and 0.5), so the bounds can be compared for equality.
    statistical->eigenvalueList = {4.0, 1.0, 0.25};
    const unsigned modelCount = statistical->coefficients.rows();
    ASSERT_GE(modelCount, 3u);

    struct Case
    {
        bool kmeans;
        int count;
        std::vector<double> lower, upper;
    };
    // The first row's bounds are 1.5 times the square root of the eigenvalue either way: 4.0 gives
    // 3.0 and 0.25 gives 0.75. The kmeans row expects -0.2 to 1.8 for both coefficients, although
    // their eigenvalues differ.
    const Case cases[] = {
        {false, 3, {-3.0, -1.5, -0.75}, {3.0, 1.5, 0.75}},
        {true, 2, {-0.2, -0.2}, {1.8, 1.8}},
    };
    for (const Case& c : cases)
    {
        // A new table per row, because the check that the other method's vector is empty would
        // fail on one filled before.
        EmptyTable table;
        crown.initCoefficientBounds(table, c.kmeans, c.count);
        const std::vector<double>& start = c.kmeans ? table.acmCoefficients : table.pcaCoefficients;
        EXPECT_TRUE((c.kmeans ? table.pcaCoefficients : table.acmCoefficients).empty());
        // The start vector has six entries more than the count, so 3 gives 9 and 2 gives 8. The
        // first three are 1.0, even when the count is 2, and the rest are zero.
        std::vector<double> expected(static_cast<std::size_t>(c.count) + 6, 0.0);
        expected[0] = expected[1] = expected[2] = 1.0;
        EXPECT_EQ(start, expected) << c.kmeans;
        EXPECT_EQ(table.coefficientLowerBounds, c.lower) << c.kmeans;
        EXPECT_EQ(table.coefficientUpperBounds, c.upper) << c.kmeans;
    }

    // Count 0 takes the model's coefficient count; eigenvalues it lacks give zero bounds.
    EmptyTable whole;
    crown.initCoefficientBounds(whole, false, 0);
    EXPECT_EQ(whole.pcaCoefficients.size(), modelCount + 6);
    ASSERT_EQ(whole.coefficientUpperBounds.size(), modelCount);
    EXPECT_DOUBLE_EQ(whole.coefficientUpperBounds[0], 3.0);
    // Three eigenvalues were set, so the last bound is 0.75 in a model of exactly three
    // coefficients and zero in a larger one.
    EXPECT_DOUBLE_EQ(whole.coefficientUpperBounds.back(), modelCount > 3 ? 0.0 : 0.75);
}

// A case tree as the case model builds it: the root node, the scanned casts at the top level and
// the domain tree with one tooth unit and its crown.
struct CaseTree
{
    // The nodes are made detached, and the body then links them from the root down. The pointers
    // refer to nodes below root and are for use while the struct lives.
    explicit CaseTree(int tooth)
        : root(nullptr, brandel::CaseId(7), 0, nullptr),
          caseComp(new KTV::QuorvaneCaseComp(brandel::CaseId(7), 0)),
          unit(new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth)),
          crown(new CrownComp("Crown", brandel::CaseId(7), tooth))
    {
        root.addChild(caseComp);
        caseComp->addChild(unit);
        unit->addChild(crown);
    }
    brandel::CaseModel::RootNodeComponent root;
    KTV::QuorvaneCaseComp* caseComp;
    KTV::ToothUnitComp* unit;
    CrownComp* crown;
};

TEST(CrownTools, CastsAreFoundByExactNameAmongTheTopLevelCasts)
{
    CaseTree upper(14);
    // A component of the name that is no cast comes first and is passed over.
    new brandel::RootComponent(&upper.root, "UpperRestoration", brandel::CaseId(7), 0);
    // The casts hook themselves in through the parent argument, here the root node, which puts
    // them at the top level that the lookup searches.
    auto* restoration = new brandel::UpperRestorationComponent(&upper.root, "UpperRestoration",
                                                               brandel::CaseId(7), "u.stl", 0);
    auto* cast = new brandel::UpperCastComponent(&upper.root, "UpperCast", brandel::CaseId(7), "c.stl", 0);
    auto* lowerRestoration = new brandel::LowerRestorationComponent(&upper.root, "LowerRestoration",
                                                                    brandel::CaseId(7), "l.stl", 0);
    // Below the top level: not found.
    new brandel::LowerCastComponent(upper.caseComp, "LowerCast", brandel::CaseId(7), "lc.stl", 0);

    // The name must match in letter case and length: the lower-case spelling and the one with a
    // trailing blank find nothing. LowerCast exists, but one level too deep.
    const struct
    {
        const char* name;
        brandel::CastComponent* expected;
    } lookups[] = {{"UpperRestoration", restoration},      {"UpperCast", cast},
                   {"LowerRestoration", lowerRestoration}, {"LowerCast", nullptr},
                   {"upperrestoration", nullptr},          {"UpperRestoration ", nullptr}};
    for (const auto& l : lookups)
        EXPECT_EQ(upper.crown->findCastComponent(l.name), l.expected) << l.name;

    // The diagnostic cast of the crown's jaw.
    EXPECT_EQ(upper.crown->getTextureSource(false), restoration);
    // Tooth 19 is in the lower jaw, so the same call now yields the lower restoration.
    CrownComp* lowerCrown = new CrownComp("Crown", brandel::CaseId(7), 19);
    auto* lowerUnit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 19);
    upper.caseComp->addChild(lowerUnit);
    lowerUnit->addChild(lowerCrown);
    EXPECT_EQ(lowerCrown->getTextureSource(false), lowerRestoration);
    // No top-level lower jaw cast: no mirrored copy either.
    EXPECT_EQ(lowerCrown->getTextureSource(true), nullptr);

    // A crown outside a case tree finds nothing.
    CrownComp alone("Crown", brandel::CaseId(7), 14);
    EXPECT_EQ(alone.findCastComponent("UpperRestoration"), nullptr);
    EXPECT_EQ(alone.getTextureSource(false), nullptr);
}

// A diagnostic cast whose scan is given as poly data (the cast reader is not at hand here).
class ScannedRestoration : public brandel::UpperRestorationComponent
{
public:
    explicit ScannedRestoration(brandel::Component* parent)
        : UpperRestorationComponent(parent, "UpperRestoration", brandel::CaseId(7), "u.stl", 0)
    {
    }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }
    void setSurface(vtkSmartPointer<vtkPolyData> surface) { m_surface = surface; }

private:
    // Null until setSurface() is called; getOutput() hands out whatever is here.
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The mesh's triangles over the given points as poly data.
vtkSmartPointer<vtkPolyData> polyData(const std::vector<Point3>& points, const KTV::CObj3D& mesh)
{
    // The points go in in order, so the face indices of the mesh stay valid and scan point i
    // belongs to mesh vertex i.
    auto vtkPointsOut = vtkSmartPointer<vtkPoints>::New();
    for (const Point3& p : points)
        vtkPointsOut->InsertNextPoint(p.x, p.y, p.z);
    auto triangles = vtkSmartPointer<vtkCellArray>::New();
    for (const KTV::IndexTriple& f : mesh.faces)
    {
        const vtkIdType ids[3] = {f[0], f[1], f[2]};
        triangles->InsertNextCell(3, ids);
    }
    auto out = vtkSmartPointer<vtkPolyData>::New();
    out->SetPoints(vtkPointsOut);
    out->SetPolys(triangles);
    return out;
}

// Tooth 14 of a case tree with a statistical crown over generated shape data.
struct StatisticalCase
{
    // The templates have to be in the data root before the statistical crown is made, and data is
    // declared first so that it outlives the tree.
    StatisticalCase() : data("crown-tools")
    {
        KTV::fixtures::writeArchTemplates(data.acm());
        statistical = KTV::createLSMCrown(14, "PCA");
        tree.crown->setModel(statistical);
    }
    KTV::fixtures::DataRoot data;
    CaseTree tree{14};
    KTV::LSMCrown* statistical = nullptr;
};

TEST(CrownTools, TextureIsMappedFromTheDiagnosticCastInTheCrownFrame)
{
    StatisticalCase fixture;
    CaseTree& tree = fixture.tree;
    KTV::LSMCrown* statistical = fixture.statistical;
    ASSERT_NE(statistical, nullptr);
    const KTV::CObj3D mesh = *tree.crown->getRenderObject();
    std::vector<KTV::Vector3> normals;
    mesh.computeVertexNormals(normals);

    // The crown component turned and the cast moved: the scan, given in the cast's frame, lies
    // 0.25 outside the crown surface once both are placed.
    tree.crown->rotateZ(30.0);
    auto* cast = new ScannedRestoration(&tree.root);
    cast->translate(KTV::Vector3(1.0, -2.0, 0.5));
    // Composes two steps: from the crown's frame to the world, then through the inverse of the
    // cast's transform into the cast's frame. Swapped, the scan would lie elsewhere, since the
    // crown is turned and the cast is moved.
    const KTV::XForm crownToCast(
        KTV::XForm(!static_cast<const KTV::Matrix<double>&>(cast->getWorldTransform())),
        tree.crown->getWorldTransform());
    std::vector<Point3> scan;
    // The 0.25 is added along the normal in the crown's frame, before the change of frame. Turning
    // and moving keep distances, so the texture should read back 0.25.
    for (std::size_t i = 0; i < mesh.points.size(); ++i)
        scan.push_back(crownToCast.transformPoint(mesh.points[i] + normals[i] * 0.25));
    cast->setSurface(polyData(scan, mesh));

    // An earlier texture of 3.0 lies far from the expected 0.25, so a value that was kept or added
    // to would show.
    statistical->setTextureData(std::vector<double>(mesh.points.size(), 3.0));
    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    tree.crown->mapTexture(false);
    EXPECT_TRUE(log.lines().empty());
    const std::vector<double> texture = statistical->getTextureData();
    ASSERT_EQ(texture.size(), mesh.points.size());
    std::size_t near = 0;
    // Counts the vertices within 0.02 of the offset. Nine tenths are enough, as the distance to
    // flat triangles need not be exactly 0.25 where the surface bends sharply.
    for (double t : texture)
        near += std::fabs(t - 0.25) < 0.02 ? 1 : 0;
    EXPECT_GE(near, texture.size() * 9 / 10) << "the earlier texture is gone and the scan is reached";

    // A cast without a scan is as missing as no cast: the texture stays.
    cast->setSurface(vtkSmartPointer<vtkPolyData>::New());
    tree.crown->mapTexture(false);
    EXPECT_EQ(statistical->getTextureData(), texture);
    EXPECT_EQ(log.messagesAt("WARN"),
              (std::vector<std::string>{
                  "Map Texture Tool: Contralateral cast or diagnostic not found (tooth #14)"}));
}

// The points, texture, coefficients and placement are saved once and compared after each tool. The
// tools share one crown, so a change left by one would also be reported for those after it.
TEST(CrownTools, MissingInputsAreReportedAndLeaveTheCrownAsItWas)
{
    StatisticalCase fixture;
    CaseTree& tree = fixture.tree;
    KTV::LSMCrown* statistical = fixture.statistical;
    ASSERT_NE(statistical, nullptr);
    statistical->setTextureData(std::vector<double>(4, 0.5));
    const std::vector<Point3> points = tree.crown->getRenderObject()->points;
    // Read back from the model instead of reusing the vector passed in, so the comparison holds
    // whatever the model does with the data.
    const std::vector<double> texture = statistical->getTextureData();
    std::vector<double> coefficients;
    statistical->getModelCoefficients(coefficients);
    const KTV::TransformParameters transform = *tree.crown->getTransformParameters();

    struct Tool
    {
        const char* name;
        std::function<void(CrownComp&)> run;
        const char* warning;
    };
    // Fitting to the cast expects the texture tool's warning, as it lacks the same cast. A null
    // warning means that the tool must log none.
    const Tool tools[] = {
        {"cut overlap", [](CrownComp& c) { c.cutOverlap(); },
         "Cut Overlap Tool: Dfd2OutputComp not found (tooth #14)"},
        {"cut to excursion", [](CrownComp& c) { c.cutToExcursion(); },
         "Cut to Excursion Tool: Virtual Articulator data not found (tooth #14)"},
        {"map texture from the diagnostic cast", [](CrownComp& c) { c.mapTexture(false); },
         "Map Texture Tool: Contralateral cast or diagnostic not found (tooth #14)"},
        {"map texture from the mirrored cast", [](CrownComp& c) { c.mapTexture(true); },
         "Map Texture Tool: Contralateral cast or diagnostic not found (tooth #14)"},
        {"fit to the diagnostic cast", [](CrownComp& c) { c.fitToCast(false); },
         "Map Texture Tool: Contralateral cast or diagnostic not found (tooth #14)"},
        {"align without a margin component", [](CrownComp& c) { c.alignFacialLingual(); }, nullptr},
    };
    for (const Tool& tool : tools)
    {
        SCOPED_TRACE(tool.name);
        // A new capture per tool keeps the warnings of one out of the list checked for the next.
        KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
        tool.run(*tree.crown);
        EXPECT_EQ(log.messagesAt("WARN"),
                  tool.warning ? std::vector<std::string>{tool.warning} : std::vector<std::string>{});
        EXPECT_EQ(tree.crown->getRenderObject()->points, points);
        EXPECT_EQ(statistical->getTextureData(), texture);
        std::vector<double> now;
        statistical->getModelCoefficients(now);
        EXPECT_EQ(now, coefficients);
        EXPECT_FALSE(*tree.crown->getTransformParameters() != transform);
    }

    // The cutting and texture tools need the statistical crown: a parametric one is left alone quietly.
    CaseTree parametric(14);
    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    // Runs the first five entries and leaves out the alignment, which is the sixth, so the count
    // depends on the order of the table above.
    for (int k = 0; k < 5; ++k)
        tools[k].run(*parametric.crown);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
