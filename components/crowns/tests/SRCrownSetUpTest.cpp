/*
 * Checks that setting up a screw-retained crown joins its model, margin, base surface and
 * counterbore into one solid and fills the mesh, export and view resolution records from the
 * settings. The fixture writes the settings to a temporary folder and resets the session around
 * each test. The tests hand the component its parts, call setUpSolid and then read the protected
 * members through a small subclass. For the output, crown parameters go in before the set-up, and
 * transforms are applied after it.
 */
#include "components/crowns/SRCrownComp.h"

#include "data/records/InterfaceParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include "data/records/TransformParameters.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

namespace
{

using KTV::SRCrownComp;

// Reads the protected members the tests pin.
class Inspected : public SRCrownComp
{
public:
    using SRCrownComp::SRCrownComp;
    // The accessors return references to the component's own objects, so a value read after
    // setUpSolid is the current one. Copy it first when a test needs the state from before a call.
    KTV::SRCAbutmentSolid& solid() { return *m_solid; }
    KTV::AbutmentSolidResolutionParameters& meshSet() { return m_meshResolution; }
    KTV::AbutmentSolidResolutionParameters& exportSet() { return m_exportResolution; }
    KTV::AbutmentSolidResolutionParameters& viewSet() { return m_viewResolution; }
};

// A settings folder whose "defaults.txt" holds the material constants of titanium.
class SRCrownSetUp : public ::testing::Test
{
protected:
    // The file has to be written before the reset, so that the first settings lookup after it
    // finds these lines.
    void SetUp() override
    {
        folder.write("public/defaults.txt", "*Constants*Titanium.MinimumWallThickness: 0.4\n"
                                            "*Constants*Titanium.ToolRadius: 0.5\n"
                                            "*SRCrownMesh*ShoulderTransitionHeight: 0.05\n"
                                            "*Export*GenCopingFile: yes\n"
                                            "*Export*CopingMinRadius: 0.5\n");
        KTV::Session::reset();
    }
    void TearDown() override { KTV::Session::reset(); }

    // Declaration order matters: both paths below are built from folder.path(), so the folder must
    // be constructed first. Members are destroyed in reverse order, so the environment objects end
    // while the folder still exists.
    KTV::test::SettingsTempFolder folder;
    KTV::test::ScopedEnv root{"QUORVANE_ROOT", folder.path()};
    KTV::test::ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    KTV::test::ScopedEnv app{"QUORVANE_APP", ""};
};

// The screw-retained crown of tooth 14 wired to a real margin and base surface (upright), a
// counterbore record and an interface with a counterbore of diameter 2.5 and depth 1.2.
struct Wired
{
    // After set-up the solid points at these very members, so a Wired has to outlive every use of
    // its crown. The crown is declared last and is therefore destroyed before the parts it refers
    // to. margin and base are only references into placed, which must stay above them.
    Wired()
    {
        screw.cboreDia = 2.5;
        screw.cboreHeight = 1.2;
        crown.setMargin(&margin);
        crown.setBaseSurface(&base);
        crown.setCounterBore(&bore);
        crown.setScrewData(&screw);
    }

    KTV::test::PlacedBaseSurface placed;
    KTV::Margin& margin = placed.margin;
    KTV::BaseSurface& base = placed.base;
    KTV::CounterBore bore;
    KTV::InterfaceParameters screw;
    Inspected crown{"SRCrown", brandel::CaseId(7), 14};
};

TEST_F(SRCrownSetUp, WiresTheSolidReadsShouldersMaterialAndResolutions)
{
    Wired w;
    Inspected& crown = w.crown;
    KTV::Margin& margin = w.margin;
    KTV::BaseSurface& base = w.base;
    KTV::CounterBore& bore = w.bore;
    crown.setUpSolid();

    KTV::SRCAbutmentSolid& solid = crown.solid();
    // Addresses are compared, not contents: the solid has to share the caller's objects, so that
    // later edits to the margin or base reach it.
    EXPECT_EQ(solid.crown, crown.getModel());
    EXPECT_EQ(solid.margin, &margin);
    EXPECT_EQ(solid.base, &base);
    EXPECT_EQ(solid.counterbore, &bore);
    EXPECT_EQ(crown.getModel()->margin, &margin);
    EXPECT_TRUE(crown.getModel()->shoulderEnabled);
    // This value comes from the ShoulderTransitionHeight line of the fixture's file. The file has
    // no line for the shoulder's width, height or area.
    EXPECT_DOUBLE_EQ(crown.getModel()->shoulderTransitionHeight, 0.05);
    EXPECT_DOUBLE_EQ(crown.getModel()->shoulderWidth, 0.1);
    EXPECT_DOUBLE_EQ(crown.getModel()->shoulderHeight, 0.4);
    EXPECT_DOUBLE_EQ(crown.getModel()->shoulderArea, 0.0);

    // No order options: titanium, wall 0.4 and tool radius 0.5.
    EXPECT_TRUE(crown.isTitanium());
    // The interface gives a diameter and the counterbore keeps a radius: 2.5 / 2 = 1.25. The depth
    // of 1.2 is taken over unchanged, and the wall thickness comes from the titanium constant.
    EXPECT_DOUBLE_EQ(bore.radius, 1.25);
    EXPECT_DOUBLE_EQ(bore.height, 1.2);
    EXPECT_DOUBLE_EQ(bore.minimumWallThickness, 0.4);
    // The list holds pointers because a braced list of the records themselves would copy them.
    for (auto* set : {&crown.meshSet(), &crown.exportSet(), &crown.viewSet()})
        EXPECT_DOUBLE_EQ(set->toolRadius, 0.7);

    // The built-in table's values over the fallbacks; the coping radius raises mesh and export only.
    EXPECT_EQ(crown.meshSet().NumMarginPoints, 80);
    EXPECT_EQ(crown.exportSet().NumMarginPoints, 100);
    EXPECT_EQ(crown.viewSet().NumCoreProfilePoints, 60);
    EXPECT_DOUBLE_EQ(crown.meshSet().TopCutHeight, 0.4);
    EXPECT_TRUE(crown.meshSet().CombineCuts);
    EXPECT_FALSE(crown.exportSet().CombineCuts);
    EXPECT_FALSE(crown.meshSet().OcclusalBlend);
    EXPECT_TRUE(crown.viewSet().OcclusalBlend);
    EXPECT_DOUBLE_EQ(crown.meshSet().OcclusalBlendRadius, 0.5);
    EXPECT_DOUBLE_EQ(crown.exportSet().OcclusalBlendRadius, 0.5);
    EXPECT_DOUBLE_EQ(crown.viewSet().OcclusalBlendRadius, 0.2);
    EXPECT_FALSE(crown.meshSet().counterboreFairing);
    EXPECT_TRUE(crown.exportSet().counterboreFairing);
    EXPECT_FALSE(crown.viewSet().counterboreFairing);

    // The solid holds the mesh record, the component is in mesh mode.
    EXPECT_EQ(crown.getMode(), 0);
    EXPECT_TRUE(solid.resolution == crown.meshSet());
    EXPECT_EQ(base.profileSampleCount, 12);
    // The base surface gets 80 profiles, equal to the mesh record's margin points and not to the
    // export record's 100.
    EXPECT_EQ(base.profileCount, 80);
    EXPECT_DOUBLE_EQ(solid.cut->topCutRadius, 4.0);
    EXPECT_DOUBLE_EQ(solid.cut->topCutMaxDepth, 2.0);
}

// The set-up is not all or nothing. The exception leaves from the material step, after the wiring
// and the shoulders but before the solid receives a resolution, so a caller that catches it holds
// a partly prepared solid.
TEST_F(SRCrownSetUp, MissingMaterialConstantLeavesWithTheSettingsException)
{
    // Replaces the fixture's file with one that lacks the tool radius. The session needs another
    // reset because the one in SetUp came before this write.
    folder.write("public/defaults.txt", "*Constants*Titanium.MinimumWallThickness: 0.4\n");
    KTV::Session::reset();
    Inspected crown("SRCrown", brandel::CaseId(7), 14);
    KTV::Margin margin(100);
    crown.setMargin(&margin);
    // A copy on purpose: a reference would follow the solid and make the comparison below true
    // whatever happened.
    const KTV::AbutmentSolidResolutionParameters before = crown.solid().resolution;
    EXPECT_THROW(crown.setUpSolid(), KTV::ConfigItemNotFound);
    // Wiring and shoulders done, the resolution untouched.
    EXPECT_EQ(crown.solid().crown, crown.getModel());
    EXPECT_TRUE(crown.getModel()->shoulderEnabled);
    EXPECT_TRUE(crown.solid().resolution == before);
}

// The whole screw-retained crown of tooth 14 over a real margin and base surface, upright.
TEST_F(SRCrownSetUp, OutputIsTheSolidsDisplayMeshAndTheTiltAxisIsInTheExportFrame)
{
    Wired w;
    Inspected& crown = w.crown;
    KTV::BaseSurface& base = w.base;
    KTV::CrownParameters shape;
    shape.initializePosterior();
    crown.setCrownParameters(shape);
    crown.setUpSolid();
    crown.applyTransformParameters();

    vtkSmartPointer<vtkPolyData> output = crown.getOutput();
    ASSERT_NE(output, nullptr);
    // The qualified call skips the override and reads what the base class holds. Equal pointers
    // show that both routes give the same mesh object.
    EXPECT_EQ(output.GetPointer(), crown.ZPRComponent::getOutput().GetPointer());
    ASSERT_NE(crown.solid().solidMesh, nullptr);
    EXPECT_GT(output->GetNumberOfPoints(), 0);
    EXPECT_EQ(output->GetNumberOfPoints(), crown.solid().solidMesh->getNumberOfVertices());

    // Upright and unturned: the tilt axis is the base's steepest emergence direction turned by E.
    KTV::TransformParameters upright;
    upright.setHexRotation(0.0);
    crown.setTransformParameters(upright);
    crown.updateExportTransforms();
    const KTV::Vector3 v = base.updateAndGetMaxEmergenceDirection();
    // Guards the comparisons below: with a zero direction, an axis of zeros would pass them.
    ASSERT_GT(v.length(), 0.5);
    double x = 9, y = 9, z = 9;
    crown.getTiltAxis(x, y, z);
    // The export frame maps (x, y, z) to (x, z, -y), a quarter turn about x. A direction of (0,
    // -1, 0) would thus come out as (0, 0, 1).
    EXPECT_NEAR(x, v.x, 1e-12);
    EXPECT_NEAR(y, v.z, 1e-12);
    EXPECT_NEAR(z, -v.y, 1e-12);
}

} // namespace
