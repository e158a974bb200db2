/*
 * Exercises the cemented crown component and its temporary variant, first alone and then inside a
 * small component tree, against values worked out in the tests themselves. Single components come
 * from make, which prepares the shape data before constructing; the Open classes hand out the
 * component's own records so that a test can set inputs directly and then call the public methods.
 * Tests about neighbours build a case root, a tooth unit and its crowns, and the root owns that
 * tree. Some tests change process-wide state (globalSolver, the stored DetermineMaterial answers,
 * the environment with its Session) and put it back at the end, because later tests share it.
 * Throughout, occlusal is towards negative y.
 */
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"

#include "TempFolder.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/crowns/tests/RuleNames.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/models/Margin.h"
#include "design/setup/SetupOptions.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/TypeIds.h"
#include "editor/tools/CrownBlankComponent.h"
#include "export/views/tests/StlReadBack.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Environment.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::CementedCrownComp;
using KTV::Point3;
using KTV::TempCrownComp;
using KTV::Transformer;
using KTV::Vector3;

// Shape data of every tooth, written once for the executable.
const KTV::fixtures::DataRoot& shapeData()
{
    return KTV::test::programShapeData("cemented-crowns");
}

// Builds a free-standing component without parent or siblings. With the default null model the
// component makes a crown of its own; a model passed in is used by the solid as it is and stays
// the caller's property.
template <class Comp> std::unique_ptr<Comp> make(int tooth, KTV::Crown* model = nullptr)
{
    // Has to run before the constructor, which builds a crown for the tooth when no model is
    // given.
    shapeData();
    const char* name = std::is_same<Comp, TempCrownComp>::value ? "TempCrown" : "CementedCrown";
    // Case 7 is also the case number under which the tests store their DetermineMaterial answers,
    // so the two must stay equal for an answer to be found.
    return std::make_unique<Comp>(name, brandel::CaseId(7), tooth, model);
}

// The temporary crown with its offset record in reach.
class OpenTemp : public TempCrownComp
{
public:
    OpenTemp(const std::string& name, const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : TempCrownComp(name, caseId, tooth, model)
    {
    }
    // Hands out the live record, so a test can prepare offsets without going through setParameter
    // and its refresh of the solid crown.
    KTV::CrownOffsetParameters& offsets() { return m_crownOffsetParameters; }
};

// The component with its screw access models in reach.
class OpenCemented : public CementedCrownComp
{
public:
    OpenCemented(const std::string& name, const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : CementedCrownComp(name, caseId, tooth, model)
    {
    }
    // The index is not checked: the tests use 0 and 1, and configureASA works with the channel at
    // 1.
    KTV::ASA* channel(int index) { return m_asaModels[index]; }
    KTV::TransformParameters& record() { return m_transformParameters; }
    KTV::CrownOffsetParameters& offsets() { return m_crownOffsetParameters; }
    // Places the blank directly, so that export and tilt tests do not depend on the circle fit
    // done by fitBlank.
    void setBlankCenter(const Point3& centre) { m_blankCenter = centre; }
    const Transformer& crownPoiFrame() const { return m_crownPoiFrame; }
    // Writes the four heights into the component's own margin record, from which fitBlank takes
    // the lowest.
    void useOwnMarginHeights(double facial, double lingual, double left, double right)
    {
        m_marginParameters->setHeightFacial(facial);
        m_marginParameters->setHeightLingual(lingual);
        m_marginParameters->setHeightLeft(left);
        m_marginParameters->setHeightRight(right);
    }
};

// Runs the call and turns its outcome into text: the message of a std::exception, or "accepted"
// when nothing is thrown. Tests can then compare the exact wording in one expectation. An
// exception of another type passes through and fails the test.
std::string refusal(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "accepted";
}

} // namespace

// A crown's number is its tooth plus a fixed base, 800 for cemented and 900 for temporary, and the
// id follows the number. Tooth 14, for example, gives 814 and 914.
TEST(CementedCrownComp, NumbersByToothAndRefusesOtherNumbers)
{
    const std::string cementedText =
        "CementedCrownComp::setNumber cemented crown number not in range [801-832].";
    const std::string tempText = "TempCrownComp::setNumber cemented crown number not in range [901-932].";
    // The two ends of the valid tooth range, giving 801 and 832 for cemented crowns and 901 and
    // 932 for temporary ones.
    for (int tooth : {1, 32})
    {
        SCOPED_TRACE(tooth);
        auto cemented = make<CementedCrownComp>(tooth);
        EXPECT_EQ(cemented->getNumber(), 800 + tooth);
        EXPECT_EQ(cemented->getId(), 800 + tooth);
        auto temp = make<TempCrownComp>(tooth);
        EXPECT_EQ(temp->getNumber(), 900 + tooth);
        EXPECT_EQ(temp->getId(), 900 + tooth);
        // 800 and 833 lie just outside the range on either side; 901 is a valid number, but for a
        // temporary crown. The check after each attempt shows that a refused number leaves the old
        // one in place.
        for (int number : {800, 833, 901})
        {
            EXPECT_EQ(refusal([&] { cemented->setNumber(number); }), cementedText) << number;
            EXPECT_EQ(cemented->getNumber(), 800 + tooth);
        }
        for (int number : {900, 933, 801})
        {
            EXPECT_EQ(refusal([&] { temp->setNumber(number); }), tempText) << number;
            EXPECT_EQ(temp->getNumber(), 900 + tooth);
        }
    }
    // Here the constructor itself must refuse: tooth 0 would give 800 and tooth 33 would give 833,
    // each one step outside the range.
    for (int tooth : {0, 33})
    {
        EXPECT_NE(refusal([&] { make<CementedCrownComp>(tooth); }), "accepted") << tooth;
        EXPECT_NE(refusal([&] { make<TempCrownComp>(tooth); }), "accepted") << tooth;
    }
}

// The relation runs one way: a temporary crown also answers to the cemented type 9405, while a
// cemented crown does not answer to 9410. Code that asks isA(9405) therefore gets both kinds, and
// telling them apart takes 9410 or getTypeId.
TEST(CementedCrownComp, AnswersItsTypeAndEveryCrownTypeBelowIt)
{
    auto cemented = make<CementedCrownComp>(5);
    auto temp = make<TempCrownComp>(5);
    EXPECT_EQ(cemented->getTypeId(), 9405);
    EXPECT_EQ(temp->getTypeId(), 9410);
    struct Case
    {
        int type;
        bool cemented;
        bool temp;
    };
    for (const Case& c : std::vector<Case>{{9177, true, true},
                                           {9403, true, true},
                                           {9405, true, true},
                                           {9410, false, true},
                                           {KTV::TypeIds::ToothPartComp, true, true}})
    {
        EXPECT_EQ(cemented->isA(c.type), c.cemented) << c.type;
        EXPECT_EQ(temp->isA(c.type), c.temp) << c.type;
    }
}

TEST(CementedCrownComp, ConstructionWiresTheSolidMarginCounterboreAndScrewAccess)
{
    shapeData();
    // Held outside the loop by a unique_ptr, so it outlives the component that borrows it. The
    // component must not delete a model it was given, or the crown would be freed twice.
    auto crown = std::make_unique<KTV::LSMCrown>(14, 2, 0, false);
    for (bool shared : {true, false})
    {
        SCOPED_TRACE(shared ? "shared crown" : "own crown");
        auto comp = make<CementedCrownComp>(14, shared ? crown.get() : nullptr);
        KTV::CementedCrownSolid* solid = comp->getSolid();
        ASSERT_NE(solid, nullptr);
        ASSERT_NE(solid->crown, nullptr);
        // True in the shared pass and false in the own pass, so one line covers both: a given
        // model is used itself, not copied, and a null model leads to a different crown object.
        EXPECT_EQ(solid->crown == crown.get(), shared);
        EXPECT_TRUE(comp->hasSolidModel());
        ASSERT_NE(solid->innerMargin, nullptr);
        // Compares pointers: the inner solid must look at the same margin object as the outer one,
        // so that an edit of the margin reaches both.
        EXPECT_EQ(solid->innerSolid->margin, solid->innerMargin);
        EXPECT_TRUE(solid->innerSolid->abutmentParameters.equals(KTV::AbutmentParameters()));
        EXPECT_FALSE(comp->isAsaEnabled());
        EXPECT_DOUBLE_EQ(comp->getAsaSlotRadius(), 1.0);
        EXPECT_FALSE(comp->isOutOfOcclusion());
        EXPECT_TRUE(comp->getValidatorStatus());
        EXPECT_FALSE(comp->getColorMapShoulderWallThickness());
        const Point3 centre = comp->getBlankCenter();
        EXPECT_EQ(centre.x, 0.0);
        EXPECT_EQ(centre.y, 0.0);
        EXPECT_EQ(centre.z, 0.0);
        // Each start value differs from the expected one (1, 1, 0 against 0, 0, 1), so an output
        // that getCoreAxis left untouched would be noticed.
        double x = 1.0;
        double y = 1.0;
        double z = 0.0;
        comp->getCoreAxis(x, y, z);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
        EXPECT_EQ(z, 1.0);
    }
}

TEST(CementedCrownComp, ScrewAccessSwitchReachesTheSolidAndMarksItsChannels)
{
    auto comp = make<CementedCrownComp>(14);
    KTV::CementedCrownSolid* solid = comp->getSolid();
    // Stand-alone channels are put into the solid in place of those it was wired with, so their
    // update flags can be cleared and read without any other code touching them.
    KTV::ASA inner;
    KTV::ASA outer;
    solid->innerChannel = &inner;
    solid->outerChannel = &outer;
    // Cleared first, so that a flag found set afterwards can only come from the switch.
    inner.setModified(false);
    outer.setModified(false);
    comp->setAsaEnabled(true);
    EXPECT_TRUE(comp->isAsaEnabled());
    EXPECT_TRUE(solid->channelEnabled);
    EXPECT_TRUE(inner.needsUpdate());
    EXPECT_TRUE(outer.needsUpdate());
    inner.setModified(false);
    outer.setModified(false);
    // Setting the value it already has must not mark the channels, which would cause a needless
    // rebuild. The flags were cleared just before, so one still clear proves that nothing was
    // marked.
    comp->setAsaEnabled(true);
    EXPECT_FALSE(inner.needsUpdate());
    comp->setAsaEnabled(false);
    EXPECT_FALSE(solid->channelEnabled);
    EXPECT_TRUE(outer.needsUpdate());
}

// Runs the angle formula backwards: a direction is built from known angles, an exit point is
// placed on that line, and computeAsaAngles has to return the same angles.
TEST(CementedCrownComp, ScrewAccessAnglesOfAnExitPoint)
{
    auto comp = make<CementedCrownComp>(14);
    // A new record is upright: the crown frame is the implant frame; the default channel's pivot
    // is at (0, -2, 0).
    struct Case
    {
        double lingual;
        double vertical;
    };
    // Angles are in radians. For lingual 0.4 and vertical 0.25 the direction is about (-0.096,
    // 0.969, -0.228), and three units against it from the pivot (0, -2, 0) lies the exit point
    // (0.289, -4.907, 0.684). The negative lingual value puts the exit on the other side in x.
    for (const Case& c : std::vector<Case>{{0.0, 0.3}, {0.4, 0.25}, {-0.6, 0.2}, {1.2, 0.35}})
    {
        SCOPED_TRACE(std::to_string(c.lingual) + " " + std::to_string(c.vertical));
        // A unit vector for any pair of angles: vertical tilts it away from the y axis and lingual
        // turns the tilt about that axis. With both at 0 it is (0, 1, 0), pointing cervically.
        const Vector3 d(-std::sin(c.lingual) * std::sin(c.vertical), std::cos(c.vertical),
                        -std::cos(c.lingual) * std::sin(c.vertical));
        // The exit point lies occlusal of the pivot, against the channel direction.
        const Point3 exit(Point3(0.0, -2.0, 0.0) - 3.0 * d);
        double lingual = 0.0;
        double vertical = 0.0;
        double top = 0.0;
        comp->computeAsaAngles(exit, lingual, vertical, top);
        EXPECT_NEAR(lingual, c.lingual, 1e-9);
        EXPECT_NEAR(vertical, c.vertical, 1e-9);
    }
    // Straight above the pivot: lingual 0, vertical 0.
    double lingual = 1.0;
    double vertical = 1.0;
    double top = 1.0;
    // The line runs along the y axis here, where every lingual angle describes the same direction.
    // The component settles on exactly 0, and the start values of 1 show that it writes the
    // results.
    comp->computeAsaAngles(Point3(0.0, -5.0, 0.0), lingual, vertical, top);
    EXPECT_EQ(lingual, 0.0);
    EXPECT_NEAR(vertical, 0.0, 1e-12);
    // A facial exit point (z < 0) turns both angles negative.
    comp->computeAsaAngles(Point3(0.0, -5.0, -1.0), lingual, vertical, top);
    // From the exit (0, -5, -1) to the pivot (0, -2, 0) the step is (0, 3, 1). The angle to the y
    // axis therefore has the tangent 1/3, and the positive z component makes it negative: about
    // -0.322.
    EXPECT_NEAR(vertical, -std::atan2(1.0, 3.0), 1e-9);
    EXPECT_NEAR(lingual, 0.0, 1e-12);
}

TEST(CementedCrownComp, OutputIsTheSolidsSurface)
{
    auto comp = make<CementedCrownComp>(14);
    KTV::CementedCrownSolid* solid = comp->getSolid();
    // Leaves the inner surface out, so the output consists of the crown's own polygons and the cap
    // over its rim, and can be counted.
    solid->innerSurfaceEnabled = false;
    const vtkSmartPointer<vtkPolyData> output = comp->getOutput();
    ASSERT_TRUE(output);
    EXPECT_EQ(output.Get(), solid->output.Get());
    EXPECT_GT(output->GetNumberOfPolys(), 0);
    // The crown's surface closed over its open rim by one fan.
    KTV::TriangleMesh crownMesh;
    // The crown's polygons are converted to a mesh because checkClosure, which counts the rim
    // edges, works on that type.
    KTV::polyDataToTriangleMesh(solid->crown->polyData, crownMesh);
    // A fan has one triangle for each rim edge, so a rim of 40 edges would add 40 polygons. A
    // second cap, or a rim left open, changes the sum.
    EXPECT_EQ(output->GetNumberOfPolys(),
              solid->crown->polyData->GetNumberOfPolys() + KTV::checkClosure(crownMesh).boundaryEdges);
}

TEST(CementedCrownComp, ExitPointOnTheCrownAlongTheChannelOrUnchangedWithAMessage)
{
    auto comp = make<OpenCemented>(14);
    KTV::LSMCrown* crown = comp->getSolid()->crown;
    // Brings the crown's surface up to date before its bounds are read, as the pivot is placed
    // from them.
    crown->update();
    double bounds[6];
    crown->polyData->GetBounds(bounds);
    // The channel pivots inside the crown, half way up its height.
    ASSERT_LT(bounds[0], 0.0);
    // With the x and z bounds on both sides of 0, a pivot on the y axis at middle height lies
    // within the crown's box, as the tests of the exit point need.
    ASSERT_GT(bounds[1], 0.0);
    ASSERT_LT(bounds[4], 0.0);
    ASSERT_GT(bounds[5], 0.0);
    const double middle = 0.5 * (bounds[2] + bounds[3]);
    // The second argument is measured occlusally, against y: passing -middle puts the pivot at y =
    // middle.
    comp->channel(1)->setChannelParameters(4.0, -middle, 1.0, 0.2, false);
    const Point3 pivot(0.0, middle, 0.0);
    struct Case
    {
        double lingual;
        double vertical;
    };
    for (const Case& c : std::vector<Case>{{0.0, 0.0}, {0.3, 0.2}, {-0.5, 0.3}})
    {
        SCOPED_TRACE(std::to_string(c.lingual) + " " + std::to_string(c.vertical));
        // Starts far outside the crown. The check below 50 then tells whether the point was
        // replaced, since configureASA leaves it alone when it finds no intersection.
        Point3 exit(100.0, 100.0, 100.0);
        comp->configureASA(c.lingual, c.vertical, exit);
        ASSERT_LT(exit.x, 50.0);
        const Vector3 d(-std::sin(c.lingual) * std::sin(c.vertical), std::cos(c.vertical),
                        -std::cos(c.lingual) * std::sin(c.vertical));
        // On the line through the pivot along the channel direction.
        const Vector3 offset(exit - pivot);
        // Since d has length 1, the length of this cross product is the distance of the exit point
        // from the channel line.
        EXPECT_NEAR(offset.cross(d).length(), 0.0, 1e-9);
        // Within the crown's bounds, off the pivot.
        EXPECT_GT(offset.length(), 1e-6);
        // The bounds are tested with a small slack, because an intersection computed on a surface
        // at the edge of the box may be off by rounding.
        EXPECT_GE(exit.y, bounds[2] - 1e-9);
        EXPECT_LE(exit.y, bounds[3] + 1e-9);
        EXPECT_GE(exit.z, bounds[4] - 1e-9);
        EXPECT_LE(exit.z, bounds[5] + 1e-9);
    }
    // With the pivot far below the crown a horizontal channel meets nothing: the point stays and the
    // standard error stream gets the message.
    comp->channel(1)->setChannelParameters(4.0, -(bounds[3] + 50.0), 1.0, 0.2, false);
    // Three different values, so a partly overwritten or reordered point would show as well.
    Point3 exit(7.0, 8.0, 9.0);
    // Capturing must start before the call, and reading the text ends it; expectations placed in
    // between could mix their own output into the message.
    testing::internal::CaptureStderr();
    // With lingual at -pi/2 and vertical at pi/2 the direction becomes (1, 0, 0) up to rounding.
    // The line then runs level, 50 beyond the crown's largest y, and cannot reach the surface.
    comp->configureASA(-1.5707963267948966, 1.5707963267948966, exit);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit.x, 7.0);
    EXPECT_EQ(exit.y, 8.0);
    EXPECT_EQ(exit.z, 9.0);
    EXPECT_EQ(text, "CementedCrownComp::configureASA() cannot find crown intersection point/n\n");
}

// Recomputes the measures from the crown's characteristic points for one posterior and one front
// tooth, because the choice of points depends on that. The expected values come from the same
// solid crown that the component reads.
TEST(CementedCrownComp, HeightsAndCuspCentreFromTheSolidCrownsPoints)
{
    struct Case
    {
        int tooth;
        bool posterior;
    };
    for (const Case& c : std::vector<Case>{{14, true}, {8, false}})
    {
        SCOPED_TRACE(c.tooth);
        auto comp = make<CementedCrownComp>(c.tooth);
        KTV::LSMCrown* crown = comp->getSolid()->crown;
        ASSERT_NE(crown, nullptr);
        // Called before any point is read, so that the points used for the expected values belong
        // to the current shape.
        crown->update();
        // Crown height: surface points 2, (4, 3 on posterior teeth) and 1, the largest |y|.
        std::vector<Point3> heightPoints{crown->getSurfacePoint2()};
        if (c.posterior)
            heightPoints.insert(heightPoints.end(), {crown->getSurfacePoint4(), crown->getSurfacePoint3()});
        heightPoints.push_back(crown->getSurfacePoint1());
        double height = 0.0;
        for (const Point3& p : heightPoints)
            height = std::max(height, std::fabs(p.y));
        EXPECT_DOUBLE_EQ(comp->getCrownHeight(), height);
        // Without a case root no form-tool offset is added.
        EXPECT_DOUBLE_EQ(comp->getTopHeight(), height);

        // Fossa height of an upright record: the smallest -y of the fossa point and landmarks 3, 4.
        const double fossa =
            std::min({-crown->getFossaPoint().y, -crown->getLandmark3().y, -crown->getLandmark4().y});
        // Occlusal is negative y, so -y is the height of a point and the smallest value belongs to
        // the lowest of the three. Heights 6.0, 5.2 and 5.5 would give 5.2.
        EXPECT_NEAR(comp->getFossaHeight(), fossa, 1e-12);

        // Cusp centre at the blank origin: the middle of the x and z ranges of the characteristic
        // points; the largest radius about the blank axis.
        std::vector<Point3> cuspPoints{crown->getSurfacePoint2(), crown->getSurfacePoint4(),
                                       crown->getSurfacePoint3(), crown->getSurfacePoint1()};
        // Front teeth leave out the two landmarks, so a component that included them for tooth 8
        // could shift the centre or enlarge the radius.
        if (c.posterior)
            cuspPoints.insert(cuspPoints.end(), {crown->getLandmark3(), crown->getLandmark4()});
        // Limits start beyond any tooth size in the wrong direction, so the first point replaces
        // all four of them.
        double loX = 1e9, hiX = -1e9, loZ = 1e9, hiZ = -1e9, radius = 0.0;
        for (const Point3& p : cuspPoints)
        {
            loX = std::min(loX, p.x);
            hiX = std::max(hiX, p.x);
            loZ = std::min(loZ, p.z);
            hiZ = std::max(hiZ, p.z);
            // Distance from the y axis through the origin. That is the blank axis here, because a
            // new component has its blank centre at (0, 0, 0).
            radius = std::max(radius, std::hypot(p.x, p.z));
        }
        double cuspX = 0.0;
        double cuspY = 0.0;
        double maxRadius = 0.0;
        comp->computeExportMeasures(cuspX, cuspY, maxRadius);
        EXPECT_NEAR(cuspX, 0.5 * (loX + hiX), 1e-12);
        // The second result is compared with the z range: in the export frame the crown's z
        // becomes the second coordinate. A z range from -3 to 5 would give 1.
        EXPECT_NEAR(cuspY, 0.5 * (loZ + hiZ), 1e-12);
        EXPECT_NEAR(maxRadius, radius, 1e-12);
    }
}

namespace
{

// Forms a times b. A point is moved by b first and then by a, as the translation sits in elements
// 3, 7 and 11 of each matrix; swapping the arguments gives a different frame.
Transformer product(const Transformer& a, const Transformer& b)
{
    Transformer out;
    out.multiply(a, b);
    return out;
}

// Compares all 16 elements and names the one that differs, which tells a wrong translation (3, 7,
// 11) from a wrong rotation.
void expectNear(const Transformer& a, const Transformer& b, double tolerance)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(a.m[k], b.m[k], tolerance) << "element " << k;
}

} // namespace

// Rebuilds the component's export frames from the separate view functions and compares the
// matrices, so that both ways of computing the export orientation stay in step.
TEST(CementedCrownCompExport, FramesMapOntoTheExportWordsOfTheViews)
{
    auto comp = make<OpenCemented>(14);
    KTV::TransformParameters& t = comp->record();
    // Every value of the record is set to something distinct, so that swapped angles or swapped
    // centre offsets cannot cancel out.
    t.setAngleFl(97.0);
    t.setAngleMd(84.0);
    t.setCenterFl(0.4);
    t.setCenterMd(-0.3);
    t.setHexRotation(30.0);
    comp->setBlankCenter(Point3(0.5, -0.8, -0.25));
    // Hands the record to the solid, and therefore comes before updateExportTransforms, which
    // needs the solid's part transform.
    comp->applyTransformParameters();
    EXPECT_EQ(comp->getSolid()->getTransformSource(), &t);
    comp->updateExportTransforms();

    KTV::Vector3 axis;
    Transformer e;
    KTV::computeExportOrientation(0.4, -0.3, 97.0, 84.0, 30.0, axis, e);
    Transformer b;
    KTV::XForm().toTransformer(b);
    // Moves the blank centre to the origin: the translation is the negative of (0.5, -0.8, -0.25).
    b.m[3] = -0.5;
    b.m[7] = 0.8;
    b.m[11] = 0.25;
    Transformer part;
    comp->getSolid()->computePartTransform(part);
    // s undoes the part transform, taking the placed crown back to the frame its surface was built
    // in.
    Transformer s = part;
    s.invert();
    Transformer p;
    KTV::makePoiTransformRotated(0.4, -0.3, 97.0, 84.0, 30.0, p);
    // Read from right to left: s removes the part transform, b centres the blank, and e turns the
    // result into the export orientation.
    expectNear(comp->getExportTransform(), product(product(e, b), s), 1e-12);
    expectNear(comp->getBlankExportTransform(), product(e, b), 1e-12);
    // Multiplying by the part transform cancels s and leaves e times b, the blank's own frame. The
    // tolerance is wider because an inverse and three further products add their rounding.
    expectNear(product(comp->getExportTransform(), part), comp->getBlankExportTransform(), 1e-9);
    // Without an abutment solid its frame is the identity.
    expectNear(comp->getImplantTransform(), s, 1e-12);
    expectNear(comp->crownPoiFrame(), product(e, p), 1e-12);
}

TEST(CementedCrownCompExport, ScrewChannelInTheExportFrame)
{
    auto comp = make<OpenCemented>(14);
    // A hex rotation of 0 keeps the export frame a plain exchange of axes, so that the expected
    // points can be written down by hand.
    comp->record().setHexRotation(0.0);
    comp->applyTransformParameters();
    comp->updateExportTransforms();
    Point3 top;
    Point3 bottom;
    Point3 check;
    Vector3 topDirection;
    Vector3 bottomDirection;
    comp->getAsaExportGeometry(top, bottom, topDirection, bottomDirection, check);
    // Upright, no hex, blank at the origin: the export frame maps (x, y, z) to (x, z, -y).
    EXPECT_NEAR(bottom.distance(Point3(0.0, 0.0, 2.0)), 0.0, 1e-12);
    // The default pivot (0, -2, 0) maps to (0, 0, 2), and the top end at (0, -4, 0) maps to (0, 0,
    // 4). The upright direction (0, 1, 0) becomes (0, 0, -1), pointing from the top down to the
    // bottom.
    EXPECT_NEAR(top.distance(Point3(0.0, 0.0, 4.0)), 0.0, 1e-12);
    EXPECT_NEAR(bottomDirection.distance(Vector3(0.0, 0.0, -1.0)), 0.0, 1e-12);
    EXPECT_NEAR(topDirection.distance(Vector3(0.0, 0.0, -1.0)), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(comp->getAsaSlotRadius(), 1.0);
}

TEST(CementedCrownCompBlank, TiltAndOffsetAreZeroWithoutAnAbutment)
{
    auto comp = make<OpenCemented>(14);
    // The blank centre is deliberately away from the origin: without an abutment even this offset
    // must not appear in the results.
    comp->setBlankCenter(Point3(1.0, -0.8, 2.0));
    // Nines show that all six outputs are written rather than left as they were.
    double values[6] = {9, 9, 9, 9, 9, 9};
    Transformer frame;
    frame.m[0] = 5.0;
    comp->getBlankTiltAndOffset(values[0], values[1], values[2], values[3], values[4], values[5], &frame);
    for (double v : values)
        EXPECT_EQ(v, 0.0);
    // Without an abutment the frame is filled with zeros, not with the identity, so a caller
    // cannot use it as a transform in that case.
    for (double v : frame.m)
        EXPECT_EQ(v, 0.0);
}

TEST(CementedCrownCompBlank, FitTakesTheLowestMarginHeightAndTheCircleAroundTheCrown)
{
    auto comp = make<OpenCemented>(14);
    // Limits the solid to its outer surface, the one the fit is measured on.
    comp->getSolid()->innerSurfaceEnabled = false;
    comp->useOwnMarginHeights(1.2, 0.8, 1.0, 0.9);
    comp->fitBlank();
    const Point3 centre = comp->getBlankCenter();
    // The lowest of 1.2, 0.8, 1.0 and 0.9 is 0.8, and heights count against y, so the centre lies
    // at -0.8.
    EXPECT_DOUBLE_EQ(centre.y, -0.8);
    vtkPolyData* surface = comp->getSolid()->outerSurface;
    ASSERT_NE(surface, nullptr);
    // More than eight points means that steps of four visit at least the points 0, 4 and 8, enough
    // to determine a circle.
    ASSERT_GT(surface->GetNumberOfPoints(), 8);
    // Every fourth point lies in the circle about the centre (x, z); one of them on it.
    double largest = 0.0;
    // The step of four has to match the sampling of the fit: a point left out there may lie
    // outside the circle and would raise this maximum.
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); i += 4)
    {
        double x[3];
        surface->GetPoint(i, x);
        largest = std::max(largest, std::hypot(x[0] - centre.x, x[2] - centre.z));
    }
    EXPECT_GT(largest, 0.0);
    // The fit radius is not exposed; the enclosing circle is no larger than the farthest point
    // seen from the origin and reaches the farthest point seen from its own centre.
    double fromOrigin = 0.0;
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); i += 4)
    {
        double x[3];
        surface->GetPoint(i, x);
        fromOrigin = std::max(fromOrigin, std::hypot(x[0], x[2]));
    }
    // The smallest circle around a set of points has a radius no larger than that of a circle
    // about any other centre, the origin included. A centre placed badly would break this bound.
    EXPECT_LE(largest, fromOrigin + 1e-9);
}

// Each key names a coordinate, a side and a point index. Height keys write y and width keys write
// z, and the new value replaces the old one instead of being added to it.
TEST(CementedCrownCompKeys, CutbackKeysMovePointsOfTheFullCrownListsAndRefuseMissingPoints)
{
    struct Case
    {
        const char* key;
        std::vector<Point3> left; // expected after the edit to 5.0
        std::vector<Point3> right;
        bool refused;
    };
    // Both lists end in the same point (0, 3, 3), where the two sides meet. An edit of index 2
    // must therefore appear in both lists, while an edit of index 0 or 1 stays on its own side.
    const std::vector<Point3> left{Point3(0, 1, 1), Point3(0, 2, 2), Point3(0, 3, 3)};
    const std::vector<Point3> right{Point3(0, -1, 1), Point3(0, -2, 2), Point3(0, 3, 3)};
    // For example, height_left_2 set to 5.0 turns (0, 3, 3) into (0, 5, 3) in both lists, and
    // width_right_0 turns (0, -1, 1) into (0, -1, 5) on the right. Index 7 is past the three
    // points and x is no number, so both are refused.
    const std::vector<Case> cases{
        {"crown.partial_cutback_height_left_2",
         {Point3(0, 1, 1), Point3(0, 2, 2), Point3(0, 5, 3)},
         {Point3(0, -1, 1), Point3(0, -2, 2), Point3(0, 5, 3)},
         false},
        {"crown.partial_cutback_height_left_1",
         {Point3(0, 1, 1), Point3(0, 5, 2), Point3(0, 3, 3)},
         right,
         false},
        {"crown.partial_cutback_width_right_0",
         left,
         {Point3(0, -1, 5), Point3(0, -2, 2), Point3(0, 3, 3)},
         false},
        {"crown.partial_cutback_width_right_2",
         {Point3(0, 1, 1), Point3(0, 2, 2), Point3(0, 3, 5)},
         {Point3(0, -1, 1), Point3(0, -2, 2), Point3(0, 3, 5)},
         false},
        {"crown.partial_cutback_height_right_7", left, right, true},
        {"crown.partial_cutback_height_left_x", left, right, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        auto comp = make<OpenCemented>(14);
        comp->offsets().setControlPoints(0, left);
        comp->offsets().setControlPoints(1, right);
        // Filling the lists may mark the record as modified. Clearing the mark here ties the later
        // check to the command.
        comp->offsets().setModified(false);
        KTV::test::LogCapture log("morvane.zpr.components.cementedcrowncomp");
        KTV::UpdateExpressionCmd command({}, c.key, 5.0);
        comp->setParameter(command);
        EXPECT_EQ(comp->offsets().getControlPoints(0), c.left);
        EXPECT_EQ(comp->offsets().getControlPoints(1), c.right);
        EXPECT_EQ(comp->offsets().isModified(), !c.refused);
        // A refusal is reported by one warning and not by an exception, and an accepted edit logs
        // no warning.
        EXPECT_EQ(log.messagesAt("WARN").size(), c.refused ? 1u : 0u);
    }
}

TEST(CementedCrownCompKeys, SharpnessGoesToTheUnitCrownConvertedByTheOcclusalOffset)
{
    struct Case
    {
        double occlusal;
        double crownValue;
        double kept;
    };
    // With an occlusal offset of 1.0 a sharpness of 0.4 reaches the unit crown as 0.8, while the
    // component keeps 0.4. At 2.0 and 2.5 the unit crown gets 100 and the component keeps 0.
    for (const Case& c : std::vector<Case>{{1.0, 0.8, 0.4}, {2.0, 100.0, 0.0}, {2.5, 100.0, 0.0}})
    {
        SCOPED_TRACE(c.occlusal);
        auto comp = make<OpenCemented>(14);
        comp->offsets().setOffsetOcclusal(c.occlusal);
        KTV::UpdateExpressionCmd command({}, "cementedcrown.sharpness", 0.4);
        comp->setParameter(command);
        // setParameter rewrites the command in place. The changed key and value are read back from
        // it, as the same command then carries them on to the unit crown.
        std::string key;
        double value = 0.0;
        command.get(key, value);
        EXPECT_EQ(key, "crown.sharpness");
        EXPECT_NEAR(value, c.crownValue, 1e-12);
        EXPECT_NEAR(comp->offsets().getSharpness(), c.kept, 1e-12);
    }
    auto comp = make<OpenCemented>(14);
    // These two keys lose their prefix and keep the value; the offset conversion applies to
    // sharpness.
    for (const char* shape : {"incisaledge", "lineangle"})
    {
        KTV::UpdateExpressionCmd command({}, std::string("cementedcrown.") + shape, 0.7);
        comp->setParameter(command);
        EXPECT_EQ(command.getExpression(), std::string("crown.") + shape);
        EXPECT_EQ(command.getValue(), 0.7);
    }
}

TEST(CementedCrownCompKeys, ScrewAccessAnglesTurnBothChannelsThroughTheirExitPoint)
{
    auto comp = make<OpenCemented>(14);
    KTV::LSMCrown* crown = comp->getSolid()->crown;
    crown->update();
    double bounds[6];
    crown->polyData->GetBounds(bounds);
    const double middle = 0.5 * (bounds[2] + bounds[3]);
    // Both channels get the same pivot, so one expected direction serves for both. They differ in
    // the last argument, which is true for channel 0.
    for (int k = 0; k < 2; ++k)
        comp->channel(k)->setChannelParameters(4.0, -middle, 1.0, 0.2, k == 0);
    // The keys and the offset record hold degrees, while the direction formula takes radians.
    const double toRadians = 3.141592653589793 / 180.0;
    // The angles arrive in two separate commands, so the second must keep the first one's value:
    // the direction is compared after both, with lingual at 20 and vertical at 10.
    KTV::UpdateExpressionCmd lingual({}, "cementedcrown.lingualASAangle", 20.0);
    comp->setParameter(lingual);
    KTV::UpdateExpressionCmd vertical({}, "cementedcrown.verticalASAangle", 10.0);
    comp->setParameter(vertical);
    EXPECT_EQ(comp->offsets().getLingualAsaAngle(), 20.0);
    EXPECT_EQ(comp->offsets().getVerticalAsaAngle(), 10.0);
    const double a = 20.0 * toRadians;
    const double b = 10.0 * toRadians;
    // For 20 and 10 degrees this is about (-0.059, 0.985, -0.163).
    const Vector3 d(-std::sin(a) * std::sin(b), std::cos(b), -std::cos(a) * std::sin(b));
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(comp->channel(k)->getChannelDirection().distance(d), 0.0, 1e-9) << k;
    const Point3 exit = comp->channel(1)->getExitPoint();
    EXPECT_NEAR(Vector3(exit - Point3(0.0, middle, 0.0)).cross(d).length(), 0.0, 1e-9);
    EXPECT_GT(exit.distance(Point3(0.0, middle, 0.0)), 1e-6);

    // Moving the exit point's x turns the channel through the moved point; the angles follow.
    const Point3 pivot(0.0, middle, 0.0);
    // A small step in x keeps the new line close to the old one, so that it still meets the crown
    // near the same place.
    const Point3 target(exit.x + 0.005, exit.y, exit.z);
    // The value is the new coordinate itself, not the distance to move by.
    KTV::UpdateExpressionCmd point({}, "asa_point_x", target.x);
    comp->setParameter(point);
    const Point3 moved = comp->channel(1)->getExitPoint();
    // Compares lines, not points: the stored exit is found again on the crown's surface and may
    // differ from the target, but it must lie on the line from the pivot through the target.
    EXPECT_NEAR(Vector3(moved - pivot).cross(Vector3(target - pivot)).length(), 0.0, 1e-9);
    // Changing x alone turns the direction about the y axis, so the recorded lingual angle can no
    // longer be 20.
    EXPECT_NE(comp->offsets().getLingualAsaAngle(), 20.0);
    EXPECT_NEAR(Vector3(moved - pivot).cross(comp->channel(1)->getChannelDirection()).length(), 0.0, 1e-9);
}

namespace
{

using KTV::test::ruleNames;

// A cemented or temporary crown in a tooth unit below a case root, after the unit's own crown (the
// context of its rules); the tree owns them.
template <class Comp> Comp* addToUnit(KTV::QuorvaneCaseComp& root, int tooth)
{
    shapeData();
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
    root.addChild(unit);
    // Added before the crown under test, since the unit's own crown is the context from which that
    // crown's rules are built.
    unit->addChild(new KTV::CrownComp("UnitCrown", brandel::CaseId(7), tooth));
    auto* crown = new Comp("Crown", brandel::CaseId(7), tooth, nullptr);
    unit->addChild(crown);
    return crown;
}

} // namespace

// Pins the names and the order of the rules each crown adds. The two always-on lists differ in one
// place, the distance map rule, where the temporary crown puts its own.
TEST(CementedCrownCompRules, AlwaysOnAndFrozenListsInTheirOrder)
{
    struct Case
    {
        const char* name;
        // A function instead of a ready crown, because each case needs a fresh root that outlives
        // the crown and owns it.
        std::function<CementedCrownComp*(KTV::QuorvaneCaseComp&)> make;
        std::vector<std::string> rules;
    };
    const std::vector<Case> cases{
        {"cemented",
         [](KTV::QuorvaneCaseComp& root) { return addToUnit<CementedCrownComp>(root, 14); },
         {"RemoveConstraintMessageComps", "ClearFlags", "CrownToCementedCrownConvert",
          "CementedCrownValidator", "CementedCrownBlankValidator", "CementedCrownDistanceMap",
          "SolvedCompletely", "KeepValidity", "DetermineNotify"}},
        {"temporary",
         [](KTV::QuorvaneCaseComp& root) { return addToUnit<TempCrownComp>(root, 14); },
         {"RemoveConstraintMessageComps", "ClearFlags", "CrownToCementedCrownConvert",
          "CementedCrownValidator", "CementedCrownBlankValidator", "TempCrownDistanceMap", "SolvedCompletely",
          "KeepValidity", "DetermineNotify"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
        CementedCrownComp* crown = c.make(root);
        KTV::CSolver solver(false);
        // The rule methods take no solver argument and add to globalSolver. Pointing it at a
        // second solver before the frozen call keeps the two lists apart.
        KTV::globalSolver = &solver;
        crown->addDesignConstraints();
        KTV::CSolver frozen(false);
        KTV::globalSolver = &frozen;
        crown->addFrozenConstraints();
        // Both solvers are locals of this pass, so the global pointer is cleared before they go
        // out of scope.
        KTV::globalSolver = nullptr;
        EXPECT_EQ(ruleNames(solver), c.rules);
        EXPECT_EQ(ruleNames(frozen), std::vector<std::string>{"CrownToCementedCrownConvert"});
    }
}

TEST(CementedCrownCompRules, OptimisationTermsWithTheirWeightSets)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    CementedCrownComp* cemented = addToUnit<CementedCrownComp>(root, 14);
    TempCrownComp* temp = addToUnit<TempCrownComp>(root, 13);
    // Both crowns are called through the base type, so the temporary one has to give the same
    // terms and weights by way of the cemented crown's interface. Their numbers are 814 and 913.
    for (CementedCrownComp* crown : {cemented, static_cast<CementedCrownComp*>(temp)})
    {
        SCOPED_TRACE(crown->getNumber());
        KTV::CSolver solver(false);
        crown->configureOptimization(&solver, 1, KTV::SetupOptions());
        // The solver is passed in directly and globalSolver plays no part. The extra parentheses
        // keep the commas of the list from being read as further macro arguments.
        ASSERT_EQ(ruleNames(solver),
                  (std::vector<std::string>{"CrownToCementedCrownConvert", "CementedCrownValidator",
                                            "CementedCrownBlankValidator"}));
        EXPECT_EQ(solver.getConstraints()[1]->mode, 1);
        EXPECT_EQ(solver.getConstraints()[2]->mode, 1);
        EXPECT_DOUBLE_EQ(solver.getConstraints()[1]->weight, 40.0);
        EXPECT_DOUBLE_EQ(solver.getConstraints()[2]->weight, 30.0);
        // A null solver has to be accepted quietly; the test passes this step by returning from
        // the call.
        crown->configureOptimization(nullptr, 1, KTV::SetupOptions());
    }
}

TEST(TempCrownCompKeys, OwnKeysSetTheRecordAndEveryKeyRefreshesTheSolidCrown)
{
    struct Case
    {
        const char* key;
        double value;
        // An empty function converts to false, which selects the branch expecting an unchanged
        // record.
        std::function<double(KTV::CrownOffsetParameters&)> field; // null: no field changes
        const char* forwardedKey;                                 // the key the command ends with
    };
    using Offsets = KTV::CrownOffsetParameters;
    const std::vector<Case> cases{
        {"tempcrown.lingual_offset", 0.35, [](Offsets& o) { return o.getOffsetLingual(); },
         "tempcrown.lingual_offset"},
        {"tempcrown.occlusal_offset", 1.25, [](Offsets& o) { return o.getOffsetOcclusal(); },
         "tempcrown.occlusal_offset"},
        {"tempcrown.incisaledge", 0.6, nullptr, "crown.incisaledge"},
        {"tempcrown.lineangle", 0.6, nullptr, "crown.lineangle"},
        // A crown key sent to a temporary crown only refreshes it.
        {"crown.sharpness", 0.6, nullptr, "crown.sharpness"},
        {"cementedcrown.lingualASAangle", 12.0, nullptr, "cementedcrown.lingualASAangle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        auto temp = make<OpenTemp>(14);
        // Start values that no case sets, so that a changed offset stands out, and so does one
        // that the solid crown did not receive.
        temp->offsets().setOffsetLingual(0.1);
        temp->offsets().setOffsetOcclusal(0.2);
        // A copy and not a reference, because the command below may change the record it is
        // compared with.
        const KTV::CrownOffsetParameters before = temp->offsets();
        KTV::UpdateExpressionCmd command({}, c.key, c.value);
        temp->setParameter(command);
        EXPECT_EQ(command.getExpression(), c.forwardedKey);
        if (c.field)
            EXPECT_DOUBLE_EQ(c.field(temp->offsets()), c.value);
        else
            EXPECT_TRUE(temp->offsets().equals(before));
        // Refreshed: the solid's crown holds the component's offsets.
        KTV::CrownOffsetParameters& held = temp->getSolid()->crown->getOffsetRecord();
        EXPECT_DOUBLE_EQ(held.getOffsetLingual(), temp->offsets().getOffsetLingual());
        EXPECT_DOUBLE_EQ(held.getOffsetOcclusal(), temp->offsets().getOffsetOcclusal());
    }
    // Tested apart from the table, because this key changes both sides: the command goes on with
    // the converted value 0.8 at an occlusal offset of 1.0, and the record keeps 0.4.
    auto temp = make<OpenTemp>(14);
    temp->offsets().setOffsetOcclusal(1.0);
    KTV::UpdateExpressionCmd sharpness({}, "tempcrown.sharpness", 0.4);
    temp->setParameter(sharpness);
    EXPECT_EQ(sharpness.getExpression(), "crown.sharpness");
    EXPECT_NEAR(sharpness.getValue(), 0.8, 1e-12);
    EXPECT_NEAR(temp->offsets().getSharpness(), 0.4, 1e-12);
}

TEST(CementedCrownCompFixture, LiftKeepsTheFixtureBelowTheCrown)
{
    struct Case
    {
        double minMargin;
        double minCrown;
        // The expected value is the larger of 1.0 - minMargin and -minCrown - 9.5. With a margin
        // at -0.5 the first is 1.5; crowns at -12, -10 and -11 give 2.5, 0.5 and 1.5 for the
        // second. So the crown decides in the first case, the margin in the second, and the third
        // is a tie.
        double shift;
    };
    // 1.0 above the lowest margin point, unless the fixture then ends less than 9.5 below the crown.
    for (const Case& c : std::vector<Case>{{-0.5, -12.0, 2.5}, {-0.5, -10.0, 1.5}, {-0.5, -11.0, 1.5}})
        EXPECT_DOUBLE_EQ(KTV::detail::asaFixtureShift(c.minMargin, c.minCrown, 1.0, 9.5), c.shift)
            << c.minCrown;
}

namespace
{

// Writes a closed box as a text STL file.
void writeBox(const std::filesystem::path& file, const Point3& lo, const Point3& hi)
{
    // Pairs of low and high for each axis, in the order VTK uses for bounds, not one corner
    // followed by the other.
    const double bounds[6] = {lo.x, hi.x, lo.y, hi.y, lo.z, hi.z};
    KTV::test::writeBoxStl(file.string(), bounds);
}

// Writes a box without its last face (two triangles) as a text STL file.
void writeOpenBox(const std::filesystem::path& file, const Point3& lo, const Point3& hi)
{
    vtkNew<vtkCubeSource> cube;
    cube->SetBounds(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
    // The cube source produces six quads and STL holds triangles, so the faces are split first;
    // removing one face then means removing two cells.
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(cube->GetOutputPort());
    triangles->Update();
    vtkPolyData* box = triangles->GetOutput();
    vtkNew<vtkCellArray> kept;
    // Of the twelve triangles the first ten are kept. Adding 2 to the index, instead of
    // subtracting it from the count, also holds when there are fewer than two cells.
    for (vtkIdType i = 0; i + 2 < box->GetNumberOfCells(); ++i)
        kept->InsertNextCell(box->GetCell(i)->GetPointIds());
    vtkNew<vtkPolyData> open;
    // The points stay complete, so the missing triangles leave a hole with four open edges and
    // nothing else changes.
    open->SetPoints(box->GetPoints());
    open->SetPolys(kept);
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputData(open);
    writer->SetFileName(file.string().c_str());
    writer->Write();
}

// Builds the fixture into an output that held a point; the output must end empty.
std::vector<std::string> errorsOfEmptyBuild(CementedCrownComp& comp)
{
    vtkNew<vtkPolyData> fixture;
    vtkNew<vtkPoints> previous;
    // Without a point put in beforehand, an output that was never touched would look the same as
    // one that was emptied.
    previous->InsertNextPoint(1.0, 2.0, 3.0);
    fixture->SetPoints(previous);
    // Listening starts before the build and covers the component's own logger; the ERROR texts are
    // returned for the caller to check.
    KTV::test::LogCapture log("morvane.zpr.components.cementedcrowncomp");
    comp.buildAsaFixture(fixture);
    EXPECT_EQ(fixture->GetNumberOfPoints(), 0);
    return log.messagesAt("ERROR");
}

} // namespace

// The boolean filter crashes on open meshes: they are refused before it runs.
TEST(CementedCrownCompFixture, OpenSegmentOrCrownBuildsNothingAndEmptiesTheOutput)
{
    struct Case
    {
        bool openSegment;
        const char* named;
    };
    // In the first case the second of three segments is open. In the second case all three are
    // closed, so the refusal must come from the crown's surface.
    for (const Case& c : {Case{true, "ASAFixture_2.stl"}, Case{false, "crown surface"}})
    {
        auto comp = make<OpenCemented>(14);
        // Without the inner surface the crown is a shell with an open rim, which the second case
        // relies on.
        comp->getSolid()->innerSurfaceEnabled = false;
        // Each case gets a folder name of its own, so segments written for one cannot be picked up
        // by the other. The object stays alive until the build below has read the files.
        KTV::fixtures::DataRoot root(std::string("asa-open-") + (c.openSegment ? "segment" : "crown"));
        const std::filesystem::path asa = root.path() / "templates" / "asa";
        std::filesystem::create_directories(asa);
        for (int i = 1; i <= 3; ++i)
        {
            const std::filesystem::path file = asa / ("ASAFixture_" + std::to_string(i) + ".stl");
            if (c.openSegment && i == 2)
                writeOpenBox(file, Point3(-1.0, -12.0, -1.0), Point3(1.0, -9.0, 1.0));
            else
                writeBox(file, Point3(-1.0, -12.0, -1.0), Point3(1.0, -9.0, 1.0));
        }
        if (!c.openSegment)
        {
            // The outer surface is built here just so the test can confirm its own premise, that
            // the shell has open edges.
            comp->getSolid()->updateOuterSurface();
            ASSERT_GT(KTV::detail::openEdgeCount(comp->getSolid()->outerSurface), 0)
                << "the crown shell is open at its margin";
        }
        const std::vector<std::string> errors = errorsOfEmptyBuild(*comp);
        // A single error means that the build stops at the first refusal. The crown is made alike
        // in both cases, yet the first one names the segment, so the segments are examined before
        // the crown.
        ASSERT_EQ(errors.size(), 1u) << c.named;
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    }
}

TEST(CementedCrownCompFixture, MissingSegmentBuildsNothingAndEmptiesTheOutput)
{
    auto comp = make<OpenCemented>(14);
    comp->getSolid()->innerSurfaceEnabled = false;
    KTV::fixtures::DataRoot root("asa-fixture");
    const std::filesystem::path asa = root.path() / "templates" / "asa";
    std::filesystem::create_directories(asa);
    // Segments 1 and 2 are closed and usable, so the absence of segment 3 alone must stop the
    // build, without a partial fixture left behind.
    for (int i = 1; i <= 2; ++i)
        writeBox(asa / ("ASAFixture_" + std::to_string(i) + ".stl"), Point3(-1.0, -12.0, -1.0),
                 Point3(1.0, -9.0, 1.0));
    const std::vector<std::string> errors = errorsOfEmptyBuild(*comp);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ASAFixture_3.stl"), std::string::npos);
}

TEST(CementedCrownComp, CrownMarginReachesTheSolidAndItsCrown)
{
    auto comp = make<CementedCrownComp>(14);
    KTV::Margin margin(100);
    margin.parameters.setWidthFl(8.5);
    margin.parameters.setHeightLingual(1.7);
    comp->setSourceMargin(&margin);
    KTV::CementedCrownSolid* solid = comp->getSolid();
    // The solid and its crown both point at the caller's margin, so later edits of it are visible
    // to them. The snapshot holds copied values, which allows a comparison with an earlier state.
    EXPECT_EQ(solid->crownMargin, &margin);
    EXPECT_EQ(solid->crown->margin, &margin);
    EXPECT_TRUE(solid->crownMarginSnapshot.equals(margin.parameters));
    // The inner margin stays the component's own.
    EXPECT_NE(solid->innerMargin, &margin);
}

namespace
{

// A tooth unit below root with a unit crown holding a statistical crown, and a crown of kind Comp
// after it, constructed with the given model; the tree owns them.
template <class Comp>
Comp* addWithStatisticalUnitCrown(KTV::QuorvaneCaseComp& root, int tooth, KTV::CrownComp** unitCrown,
                                  KTV::Crown* model = nullptr)
{
    shapeData();
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
    root.addChild(unit);
    auto* crown = new KTV::CrownComp("UnitCrown", brandel::CaseId(7), tooth);
    // The unit crown gets a real statistical model, which the tests of surface points and
    // machining adjustment read or change.
    crown->setModel(new KTV::LSMCrown(tooth, 2, 0, false));
    unit->addChild(crown);
    auto* comp = new Comp("Crown", brandel::CaseId(7), tooth, model);
    // Added after the unit crown, so that the unit's own crown remains the context the new one
    // finds.
    unit->addChild(comp);
    *unitCrown = crown;
    return comp;
}

} // namespace

TEST(CementedCrownComp, BridgeAndFullContourQuestionsOfTheOrder)
{
    shapeData();
    auto cemented = make<CementedCrownComp>(14);
    auto temp = make<TempCrownComp>(14);
    for (bool answer : {false, true})
    {
        SCOPED_TRACE(answer);
        // Answers are stored statically for the whole process. They are cleared before each pass
        // and once more at the end, so that no answer leaks into another test.
        KTV::DetermineMaterial::clearAnswers();
        // The bridge question is stored with -1 in place of a tooth, while the full contour
        // question belongs to tooth 14.
        KTV::DetermineMaterial::storeAnswer(7, -1, KTV::DetermineMaterial::SuprastructureBridge, answer);
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::FullContourCrown, answer);
        EXPECT_EQ(cemented->isBridgeCrown(), answer);
        EXPECT_FALSE(temp->isBridgeCrown()) << "a temporary crown is never a bridge crown";
        EXPECT_EQ(cemented->isFullContourCrown(), answer);
        EXPECT_EQ(temp->isFullContourCrown(), answer);
    }
    KTV::DetermineMaterial::clearAnswers();
}

// Of the three combinations, only a Dovren crown whose solid was given a model answers from its
// own solid. The other two pass the question on to the unit crown.
TEST(CementedCrownComp, DistanceMapAndSurfacePointsOfTheUnitCrownUnlessADovrenSolidSharesItsModel)
{
    struct Case
    {
        const char* name;
        bool dovren;
        bool shared;
        bool fromSolid;
    };
    for (const Case& c : std::vector<Case>{{"not Dovren", false, true, false},
                                           {"Dovren with its own model", true, false, false},
                                           {"Dovren sharing the model", true, true, true}})
    {
        SCOPED_TRACE(c.name);
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::DovrenCrown, c.dovren);
        // The tree goes before the model its solid shares.
        shapeData();
        auto shared = std::make_unique<KTV::LSMCrown>(14, 2, 0, false);
        KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
        KTV::CrownComp* unitCrown = nullptr;
        CementedCrownComp* comp = addWithStatisticalUnitCrown<CementedCrownComp>(
            root, 14, &unitCrown, c.shared ? shared.get() : nullptr);
        KTV::CementedCrownSolid* solid = comp->getSolid();
        if (c.fromSolid)
        {
            // Addresses are compared because the getters return references: the caller must get
            // the very object of the solid, not an equal copy.
            EXPECT_EQ(&comp->getDistanceMap(), &solid->thickness);
            EXPECT_EQ(&comp->getSurfacePoints(), &solid->outerSurfacePoints);
        }
        else
        {
            EXPECT_EQ(&comp->getDistanceMap(), &unitCrown->getDistanceMap());
            EXPECT_EQ(&comp->getSurfacePoints(), &unitCrown->getSurfacePoints());
            // Guards against comparing two empty results: the unit crown really has surface points
            // to offer.
            EXPECT_FALSE(unitCrown->getSurfacePoints().empty());
        }
    }
    KTV::DetermineMaterial::clearAnswers();

    // The cemented crown as the unit's only crown is its own context: it answers from its own
    // model (which is no statistical crown) instead of asking itself again.
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    // A null model gives this crown a solid of its own, and no unit crown stands before it in the
    // tree.
    auto* alone = new CementedCrownComp("Crown", brandel::CaseId(7), 14, nullptr);
    unit->addChild(alone);
    EXPECT_THROW(alone->getDistanceMap(), std::logic_error);
    EXPECT_THROW(alone->getSurfacePoints(), std::logic_error);
}

TEST(CementedCrownComp, DovrenSolidCrownEndsOnTheRootMargin)
{
    KTV::test::TempFolder site("dovren-root-margin");
    std::filesystem::create_directories(site.path() / "app");
    // A small settings file supplies the one wall thickness that setting up the solid looks up.
    KTV::test::TempFolder::write(site.file("app/defaults.txt"),
                                 "*Constants*Zirconia.MinimumWallThickness: 0.2\n");
    for (bool dovren : {true, false})
    {
        SCOPED_TRACE(dovren ? "Dovren" : "not Dovren");
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::DovrenCrown, dovren);
        KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
        KTV::CrownComp* unitCrown = nullptr;
        CementedCrownComp* comp = addWithStatisticalUnitCrown<CementedCrownComp>(root, 14, &unitCrown);
        auto* rootSurface = new KTV::ToothRootSurfaceComp("ToothRootSurface", brandel::CaseId(7), 14);
        // The root surface becomes a sibling of both crowns, which is where the component looks
        // for the root margin.
        unitCrown->getParent()->addChild(rootSurface);
        KTV::CementedCrownSolid* solid = comp->getSolid();
        ASSERT_NE(solid->crown, nullptr);
        // Cleared so that a margin found later was set by setUpSolid. In the pass without Dovren
        // it has to stay null.
        solid->crown->secondMargin = nullptr;
        // The solid reads the material-prefixed wall thickness of the site settings.
        KTV::setEnv("QUORVANE_APP", "app");
        KTV::setEnv("QUORVANE_PUBLIC", site.path().string());
        // The session is reset after the environment has been changed, so that the settings are
        // read from the temporary folder.
        KTV::Session::reset();
        comp->setUpSolid();
        // The same steps in reverse: without them, later tests would go on reading settings from a
        // folder that is gone.
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        EXPECT_EQ(solid->crown->secondMargin, dovren ? &rootSurface->getRootMargin() : nullptr);
    }
    KTV::DetermineMaterial::clearAnswers();
}

// The adjustment changes the model of the unit crown beside the temporary crown, not the temporary
// crown's own solid. It has to remember whether it is applied, so that repeated calls neither add
// up nor revert too much.
TEST(TempCrownComp, MachiningAdjustmentGrowsTheUnitCrownOnceAndRevertsIt)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    KTV::CrownComp* unitCrown = nullptr;
    TempCrownComp* temp = addWithStatisticalUnitCrown<TempCrownComp>(root, 14, &unitCrown);
    auto* model = dynamic_cast<KTV::LSMCrown*>(unitCrown->getModel());
    ASSERT_NE(model, nullptr);
    // Brings the model up to date first, so that the coefficients saved as a reference are the
    // settled ones.
    model->update();
    // Scale values, shifts, then the shape coefficients.
    const auto coefficients = [model]
    {
        std::vector<double> values;
        model->getModelCoefficients(values);
        return values;
    };
    const std::vector<double> before = coefficients();

    // Compared exactly: a revert without a previous apply must not touch the coefficients, not
    // even by rounding.
    temp->revertMachiningAdjustment();
    EXPECT_EQ(coefficients(), before) << "reverting without applying does nothing";

    temp->applyMachiningAdjustment();
    const std::vector<double> grown = coefficients();
    ASSERT_EQ(grown.size(), before.size());
    // The mesio-distal scale grew; height and depth kept theirs.
    EXPECT_GT(grown[0], before[0]);
    EXPECT_EQ(grown[1], before[1]);
    EXPECT_EQ(grown[2], before[2]);
    temp->applyMachiningAdjustment();
    EXPECT_EQ(coefficients(), grown) << "applying twice grows once";

    // The first pass undoes the growth, the second reverts again and must change nothing further.
    // The tolerance allows for the rounding of growing and shrinking back.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        temp->revertMachiningAdjustment();
        const std::vector<double> after = coefficients();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < before.size(); ++k)
            EXPECT_NEAR(after[k], before[k], 1e-6) << k;
    }
}

// Covers the condition on the hand-over: the component accepts new records at any time, but passes
// them to the solid once a crown margin is known.
TEST(CementedCrownComp, ModelUpdateHandsTheRecordsToTheSolidOnceTheCrownMarginIsSet)
{
    auto comp = make<OpenCemented>(14);
    KTV::CementedCrownSolid* solid = comp->getSolid();
    KTV::AbutmentParameters abutment;
    // Values chosen to differ from those of a new record, so that equality afterwards shows a real
    // transfer.
    abutment.setCuspHeightFacial(3.25);
    KTV::CrownParameters crown;
    crown.setCuspHeightFacial(4.5);

    // Without a crown margin the solid keeps its records.
    comp->setAbutmentParameters(abutment);
    comp->setCrownParameters(crown);
    EXPECT_FALSE(solid->innerSolid->abutmentParameters.equals(abutment));
    EXPECT_TRUE(solid->crown->parameters != comp->getCrownParameters());

    KTV::Margin margin(100);
    margin.parameters.setHeightFacial(1.75);
    comp->setSourceMargin(&margin);
    // The records set earlier are not set again: the component kept them, and this call passes
    // them on.
    comp->afterSolve();
    EXPECT_TRUE(solid->innerSolid->abutmentParameters.equals(abutment));
    EXPECT_FALSE(solid->crown->parameters != comp->getCrownParameters());
    EXPECT_TRUE(solid->crownParametersChanged);
    EXPECT_DOUBLE_EQ(solid->crownMarginSnapshot.getHeightFacial(), 1.75);
    // These are pointers to the component's records. The outer solid follows the crown's own
    // transform, and the inner one follows the first conversion transform.
    EXPECT_EQ(solid->getTransformSource(), &comp->record());
    EXPECT_EQ(solid->innerSolid->getTransformSource(), &comp->conversionTransforms[0]);
}

TEST(CementedCrownCompBlank, FitPlacesAndSizesTheBlankOfTheUnitsAbutment)
{
    shapeData();
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* abutment = new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(7), 14, false);
    unit->addChild(abutment);
    // The blank is attached to the abutment through its constructor and not to the unit, so
    // fitBlank has to find it by way of the abutment beside the crown.
    auto* blank = new brandel::CrownBlankComponent("CrownBlank", brandel::CaseId(7), 14, abutment, nullptr);
    auto* comp = new OpenCemented("CementedCrown", brandel::CaseId(7), 14, nullptr);
    unit->addChild(comp);
    comp->getSolid()->innerSurfaceEnabled = false;
    comp->useOwnMarginHeights(1.2, 0.8, 1.0, 0.9);
    comp->fitBlank();
    // The built-in "*CementedCrown*BlankDiameter" 13.0 and "BlankHeight" 16.5.
    EXPECT_DOUBLE_EQ(blank->getRadius(), 6.5);
    // The diameter of 13.0 is halved to a radius of 6.5, while the height is taken over as it is.
    EXPECT_DOUBLE_EQ(blank->getHeight(), 16.5);
}

namespace
{

// A child of the crown that keeps the type of every command it is handed.
class Listener : public brandel::ZPRComponent
{
public:
    // Passing the parent to the base constructor attaches the listener, so the test needs no
    // addChild.
    explicit Listener(brandel::Component* parent) : ZPRComponent("Listener", brandel::CaseId(7), 14, parent)
    {
    }
    int getId() const override { return 0; }
    // Records the type and does not pass the command on, so the list shows exactly what the crown
    // forwarded to its children.
    void handleEvent(KTV::Command& command) override { seen.push_back(command.typeId()); }
    std::vector<int> seen;
};

// The command asking for constraints, as the case editor sends it.
class ConstraintsCommand : public KTV::Command
{
public:
    int typeId() const override { return 9098; }
    // Asks the base class as well, so the command still counts as a general command wherever that
    // type is tested.
    bool isA(int typeId) const override { return typeId == 9098 || Command::isA(typeId); }
    // Returns a new object that the caller has to delete.
    KTV::Command* clone() const override { return new ConstraintsCommand; }
};

} // namespace

// Sends three commands through one crown and watches two places: the child listener, which shows
// forwarding, and the solver, which shows added rules.
TEST(CementedCrownComp, ExportCommandStopsAtTheCrownAndItsAbutmentOthersGoTheScrewRetainedWay)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    CementedCrownComp* crown = addToUnit<CementedCrownComp>(root, 14);
    crown->getParent()->addChild(
        new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(7), 14, false));
    auto* listener = new Listener(crown);
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;

    KTV::ExportCmd exportCommand;
    // The result of tooth 14 starts at 0, so the 1 found afterwards was set during this run. It
    // must still be there after the abutment beside the crown has handled the export.
    exportCommand.getExportData().setExportResult(14, 0);
    crown->handleEvent(exportCommand);
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_TRUE(solver.getConstraints().empty());
    EXPECT_EQ(exportCommand.getExportData().getExportResult(14), 1)
        << "the crown has no export material: its failure outlives the abutment's run";

    ConstraintsCommand constraints;
    crown->handleEvent(constraints);
    // A request for constraints is answered by the crown itself and does not reach its children.
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_EQ(ruleNames(solver).front(), "RemoveConstraintMessageComps");
    // Index 5 is the sixth rule of the always-on list, the one place where the cemented and the
    // temporary list differ.
    EXPECT_EQ(ruleNames(solver)[5], "CementedCrownDistanceMap") << "the cemented crown's own list";
    // Cleared before the solver, a local, goes out of scope; the last command needs no solver.
    KTV::globalSolver = nullptr;

    KTV::Command other;
    crown->handleEvent(other);
    // A command of no special kind reaches the child, and exactly once: the list holds a single
    // entry.
    EXPECT_EQ(listener->seen, std::vector<int>{other.typeId()});
}
