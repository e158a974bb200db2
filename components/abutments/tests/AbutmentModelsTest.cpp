/*
 * Checks how an abutment component turns settings, interface dimensions, screw sizes and
 * preferences into its core, base surface, counterbore, screw channel and solid. A typical test
 * starts from a settings store in a temporary folder, hangs a tooth unit with a filled interface
 * below the case root, changes a few fields, calls setAbutmentModels and reads the numbers that
 * arrived in the models. The order matters: settings and component fields must be in place before
 * setAbutmentModels, because it computes from them. Later changes of the resolution mode push
 * another parameter set into the same models.
 */
#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentSolidResolutionParameters;

using Abutment = KTV::test::TestAbutment;

// A settings store of the built-in table, the shipped site settings (unless left out) and extra
// "defaults.txt" lines; a tooth unit with its abutment below the case root.
class AbutmentModels : public ::testing::Test
{
protected:
    // The folder is named after the running test; gtest sets the current test info before it
    // constructs the fixture, so the name is already available here.
    AbutmentModels() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    void SetUp() override { settings(""); }
    void TearDown() override { KTV::test::leaveSiteSettings(); }

    // Each line has the form "*Section*Key: value" and must end with a line break, or the store
    // drops it. A second call within one test replaces the extra lines of the first, which the
    // table of resolution rows relies on.
    void settings(const std::string& lines, bool shipped = true)
    {
        KTV::test::useSiteSettings(m_folder, lines, shipped);
    }

    // Interface sizes are given as diameters, while the models hold radii, so the tests expect
    // halves: 3.5 becomes 1.75 and 4.2 becomes 2.1. The values all differ, so a field wired to the
    // wrong source shows up. The returned part belongs to the tree below m_root and must not be
    // deleted by the test.
    Abutment& abutment(int tooth = 14)
    {
        auto* part = KTV::test::addAbutmentUnit(m_root, tooth);
        part->m_interface.interfaceId = 12;
        part->m_interface.interfaceDia = 3.5;
        part->m_interface.cboreDia = 3.0;
        part->m_interface.cboreHeight = 1.2;
        part->m_interface.koHeight = 0.8;
        part->m_interface.koDia = 4.2;
        part->m_interface.koHeight2nd = 1.6;
        part->m_interface.koDia2nd = 3.8;
        part->m_interface.leadinDia = 3.6;
        part->m_interface.leadinHeight = 0.3;
        part->m_interface.leadinDia2nd = 4.0;
        part->m_interface.leadinHeight2nd = 0.4;
        part->m_interface.transDia1st = 4.4;
        return *part;
    }

    KTV::test::TempFolder m_folder;
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
};

TEST_F(AbutmentModels, ShippedDefaultsHoldTheKeysTheModelSetUpReadsWhole)
{
    // This reads the shipped file itself, whereas the Config calls below ask the store that SetUp
    // filled with it. The emptiness check has to be an ASSERT, since back() on an empty string is
    // undefined.
    const std::string text = KTV::test::readFile(KTV_SHIPPED_DEFAULTS);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the store drops a last line without a line break";
    EXPECT_DOUBLE_EQ(KTV::Config::getDouble("Constants", "Titanium.MinimumWallThickness"), 0.2);
    EXPECT_DOUBLE_EQ(KTV::Config::getDouble("Constants", "Zirconia.MinimumWallThickness"), 0.2);
    EXPECT_DOUBLE_EQ(KTV::Config::getDouble("Constants", "Titanium.ToolRadius"), 0.95);
    EXPECT_DOUBLE_EQ(KTV::Config::getDouble("Constants", "Zirconia.ToolRadius"), 0.95);
    EXPECT_EQ(KTV::Config::getString("Export", "InterfaceCap"), "-1");
}

TEST_F(AbutmentModels, CoreCompletionWeightsComeFromTheAbutmentWeightSet)
{
    // The lines must be stored before the abutment is made: the test never calls
    // setAbutmentModels, so both weights are already taken over by the time abutment() returns.
    // Two different values reveal swapped keys.
    settings("*OptimizationWeights*CoreCompletion.Abutment.AnteriorFacialCompletionWeight: 1.7\n"
             "*OptimizationWeights*CoreCompletion.Abutment.AnteriorLingualCompletionWeight: 0.25\n");
    const Abutment& part = abutment(8);
    EXPECT_DOUBLE_EQ(part.m_anteriorFacialCompletionWeight, 1.7);
    EXPECT_DOUBLE_EQ(part.m_anteriorLingualCompletionWeight, 0.25);
}

TEST_F(AbutmentModels, WithoutTheSiteSettingsTheSetUpEndsNamingTheKey)
{
    // Leaving the shipped settings out removes the wall thickness key, which the built-in table
    // does not supply. The set up then throws instead of going on with a default.
    settings("", false);
    Abutment& part = abutment();
    try
    {
        part.setAbutmentModels();
        // Reached only if nothing was thrown; an exception of another type passes the handler and
        // gtest reports it as a failure.
        ADD_FAILURE() << "set up without the prefixed wall thickness";
    }
    catch (const KTV::ConfigItemNotFound& e)
    {
        // The message has to contain the key with its material prefix, so that whoever maintains
        // the site settings can see which line is needed.
        EXPECT_NE(std::string(e.what()).find("Titanium.MinimumWallThickness"), std::string::npos) << e.what();
    }
}

TEST_F(AbutmentModels, ResolutionSetsComeFromTheirSections)
{
    // One set of extra settings lines with the checks on the component that results from them.
    struct Row
    {
        const char* lines;
        std::function<void(const Abutment&)> check;
    };
    const std::vector<Row> rows{
        {"",
         [](const Abutment& a)
         {
             // The built-in sections; the cut radius is half the wall plus the tool.
             EXPECT_EQ(a.m_meshResolution.NumMarginPoints, 40);
             EXPECT_EQ(a.m_exportResolution.NumMarginPoints, 80);
             EXPECT_EQ(a.m_viewResolution.NumMarginPoints, 80);
             EXPECT_EQ(a.m_meshResolution.NumBaseProfilePoints, 12);
             // With the shipped values this is 0.2 / 2 + 0.95 = 1.05, the same in the mesh and
             // view sets.
             EXPECT_DOUBLE_EQ(a.m_meshResolution.toolRadius, 1.05);
             EXPECT_DOUBLE_EQ(a.m_viewResolution.toolRadius, 1.05);
             EXPECT_FALSE(a.m_meshResolution.counterboreFairing);
             EXPECT_TRUE(a.m_exportResolution.counterboreFairing);
             EXPECT_FALSE(a.m_viewResolution.counterboreFairing);
             EXPECT_TRUE(a.m_meshResolution.ToolCut);
             EXPECT_FALSE(a.m_meshResolution.OcclusalBlend);
             EXPECT_TRUE(a.m_exportResolution.OcclusalBlend);
             EXPECT_DOUBLE_EQ(a.m_meshResolution.AngleViolationBuffer, 0.0001);
             EXPECT_DOUBLE_EQ(a.m_meshResolution.OcclusalSmoothBlendRadius, 0.5);
             // Coping minimum 0.5 raises the mesh and export blend radius, not the view's.
             EXPECT_DOUBLE_EQ(a.m_meshResolution.OcclusalBlendRadius, 0.5);
             EXPECT_DOUBLE_EQ(a.m_exportResolution.OcclusalBlendRadius, 0.5);
             // The view set keeps its own 0.2, because the coping minimum is not applied to it.
             EXPECT_DOUBLE_EQ(a.m_viewResolution.OcclusalBlendRadius, 0.2);
         }},
        {"*AbutmentMesh*ToolCut: no\n*AbutmentViewSTL*NumMarginPoints: 61\n*Export*EnableCfoMinRad: no\n",
         [](const Abutment& a)
         {
             EXPECT_FALSE(a.m_meshResolution.ToolCut);
             EXPECT_EQ(a.m_viewResolution.NumMarginPoints, 61);
             // With EnableCfoMinRad off the minimum no longer applies, so mesh and export fall
             // back to the 0.2 of their sections.
             EXPECT_DOUBLE_EQ(a.m_meshResolution.OcclusalBlendRadius, 0.2);
             EXPECT_DOUBLE_EQ(a.m_exportResolution.OcclusalBlendRadius, 0.2);
         }},
        {"*Export*CopingMinRadius: 0.9\n*Constants*Titanium.ToolRadius: 1.0\n",
         [](const Abutment& a)
         {
             EXPECT_DOUBLE_EQ(a.m_meshResolution.OcclusalBlendRadius, 0.9);
             EXPECT_DOUBLE_EQ(a.m_exportResolution.OcclusalBlendRadius, 0.9);
             EXPECT_DOUBLE_EQ(a.m_viewResolution.OcclusalBlendRadius, 0.2);
             // The larger tool gives 0.2 / 2 + 1.0 = 1.1.
             EXPECT_DOUBLE_EQ(a.m_exportResolution.toolRadius, 1.1);
             // The coping minimum also reaches the core, whose titanium radius would otherwise be
             // 0.77, and the cusp radius of the parameter record.
             EXPECT_GE(a.getCore()->blendRadius, 0.9);
             EXPECT_DOUBLE_EQ(a.m_params.getCuspRadius(), 0.9);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.lines);
        settings(row.lines);
        // Each row gets a new abutment after its settings are stored, so no value computed for an
        // earlier row remains in the part. All of the units hang below the same root.
        Abutment& part = abutment();
        part.setAbutmentModels();
        row.check(part);
        // The mesh set is in force afterwards.
        EXPECT_EQ(part.getMode(), 0);
        EXPECT_TRUE(part.getSolid()->resolution == part.m_meshResolution);
        EXPECT_EQ(part.getCore()->resolution, part.m_meshResolution.NumMarginPoints);
    }
    // The last row ran with a coping minimum of 0.9, and the case root's own radii must respect it
    // as well.
    EXPECT_GE(m_root.getCuspRadius(), 0.9);
    EXPECT_GE(m_root.getFossaRadius(), 0.9);
}

// Mode 0 stands for the mesh set, 1 for the export set and 2 for the view set. A mode change hands
// the whole set to the solid and the point counts to the core and base surface.
TEST_F(AbutmentModels, ResolutionModeSwitchesSetsAndSkipsTheCurrentMode)
{
    Abutment& part = abutment();
    part.setAbutmentModels();
    part.setResolutionMode(1);
    EXPECT_EQ(part.getMode(), 1);
    EXPECT_TRUE(part.getSolid()->resolution == part.m_exportResolution);
    EXPECT_EQ(part.getBaseSurface()->profileCount, part.m_exportResolution.NumMarginPoints);
    EXPECT_EQ(part.getBaseSurface()->profileSampleCount, part.m_exportResolution.NumBaseProfilePoints);

    // The current mode is not applied again.
    part.m_exportResolution.NumMarginPoints = 99;
    part.setResolutionMode(1);
    // The solid still holds the values from the earlier switch, so editing a set has no effect
    // until that set is applied again.
    EXPECT_NE(part.getSolid()->resolution.NumMarginPoints, 99);
    // The named parameter applies its set without that test.
    KTV::UpdateExpressionCmd command({}, "Abutment.ExportResolution", 1.0);
    part.setParameter(command);
    EXPECT_EQ(part.getSolid()->resolution.NumMarginPoints, 99);

    part.setResolutionMode(2);
    EXPECT_TRUE(part.getSolid()->resolution == part.m_viewResolution);
    // A mode outside the known ones falls back to 0 and applies the mesh set, rather than leaving
    // the view set in force under a wrong number.
    part.setMode(7);
    EXPECT_EQ(part.getMode(), 0);
    EXPECT_TRUE(part.getSolid()->resolution == part.m_meshResolution);
    EXPECT_EQ(part.getCore()->resolution, part.m_meshResolution.NumMarginPoints);
}

TEST_F(AbutmentModels, InterfaceAndScrewSizeTheCoreCounterboreAndChannel)
{
    Abutment& part = abutment();
    // The head height enters the depth of the screw channel, so it must be set before the models
    // are.
    part.m_screw.headHeight = 2.0;
    part.setAbutmentModels();
    const KTV::AbutmentCore& core = *part.getCore();
    // Index 0 is half the interface diameter; 1 and 2 are half the first and second keep-out
    // diameters, 4.2 / 2 = 2.1 and 3.8 / 2 = 1.9. The heights are taken over unhalved.
    EXPECT_DOUBLE_EQ(core.interfaceRadii[0], 1.75);
    EXPECT_DOUBLE_EQ(core.interfaceRadii[1], 2.1);
    EXPECT_DOUBLE_EQ(core.interfaceRadii[2], 1.9);
    EXPECT_DOUBLE_EQ(core.interfaceHeights[0], 0.8);
    EXPECT_DOUBLE_EQ(core.interfaceHeights[1], 1.6);
    // No chamfer preference: the titanium radius and a bevel.
    EXPECT_DOUBLE_EQ(core.blendRadius, 0.77);
    EXPECT_TRUE(core.chamferBevel);
    EXPECT_FALSE(core.chamferMargin);
    EXPECT_DOUBLE_EQ(core.minShoulderInclineAngle, 10.0);
    EXPECT_DOUBLE_EQ(core.chamferHeight, 0.0);
    EXPECT_NEAR(core.chamferAngle, M_PI / 4.0, 1e-12);

    const KTV::CounterBore& bore = *part.getCounterBore();
    EXPECT_DOUBLE_EQ(bore.radius, 1.5);
    EXPECT_DOUBLE_EQ(bore.height, 1.2);
    EXPECT_DOUBLE_EQ(bore.minimumWallThickness, 0.2);

    // h = head 2.0 + counterbore 1.2; pivot h - 0.9, low end h + 1.25 + channel radius 1.0.
    const KTV::ASA& channel = *part.getAsa();
    EXPECT_DOUBLE_EQ(channel.radius, 1.0);
    // With h = 3.2 the pivot lies at 3.2 - 0.9 = 2.3 and the low end at 3.2 + 1.25 + 1.0 = 5.45.
    // The sums are not exact in binary, hence the tolerance.
    EXPECT_NEAR(channel.pivotDepth, 2.3, 1e-12);
    EXPECT_NEAR(channel.lowDepth, 5.45, 1e-12);
    EXPECT_DOUBLE_EQ(channel.wallWidth, 0.2);
    EXPECT_TRUE(channel.active);
    // These compare addresses, not values: the channel and the solid must refer to the component's
    // own models, or later changes to those would not reach the solid.
    EXPECT_EQ(channel.counterBore, part.getCounterBore());
    EXPECT_EQ(part.getSolid()->channel, part.getAsa());
    EXPECT_EQ(part.getSolid()->core, part.getCore());
    EXPECT_EQ(part.getSolid()->counterBore, part.getCounterBore());
    EXPECT_EQ(part.getSolid()->occlusalProfile, part.getOcclusalProfile());
    // Core and solid read the placement from the component's one transform record, so both follow
    // an edit of it.
    EXPECT_EQ(part.getCore()->getTransformSource(), part.getTransformParameters());
    EXPECT_EQ(part.getSolid()->getTransformSource(), part.getTransformParameters());

    // Titanium shank limits of the built-in table.
    EXPECT_DOUBLE_EQ(part.m_shankDiameter, 0.0);
    EXPECT_DOUBLE_EQ(part.m_shankHeight, 0.0);
    EXPECT_DOUBLE_EQ(part.m_maxHeightFromSeating, 0.0);
}

TEST_F(AbutmentModels, ChamferPreferenceTakesTheChamferRadius)
{
    settings("*Export*EnableCfoMinRad: no\n*Core*MarginChamferBevel: yes\n");
    Abutment& part = abutment();
    // The preference is read during set up and must therefore be set first. Without it the core
    // gets 0.77 and no chamfer margin, as the test before shows.
    part.m_preference.setChamfer(true);
    part.setAbutmentModels();
    EXPECT_DOUBLE_EQ(part.getCore()->blendRadius, 2.0);
    EXPECT_TRUE(part.getCore()->chamferMargin);
    EXPECT_TRUE(part.getCore()->chamferBevel);
}

// Keep-out, transition and lead-in diameters arrive halved, for example 4.4 / 2 = 2.2 for the
// first transition, while heights are passed on as they are.
TEST_F(AbutmentModels, BaseSurfaceTakesKeepOutLeadInAndProfileCounts)
{
    settings("*Constants*BaseSurface.NumMeshProfiles: 2\n*Constants*BaseSurface.ConstraintProfileStep: 3\n");
    Abutment& part = abutment();
    part.setAbutmentModels();
    const KTV::BaseSurface& base = *part.getBaseSurface();
    EXPECT_TRUE(base.keepOutEnabled);
    EXPECT_DOUBLE_EQ(base.keepOutRadius, 2.1);
    EXPECT_DOUBLE_EQ(base.keepOutHeight, 0.8);
    EXPECT_DOUBLE_EQ(base.keepOutRadius2, 1.9);
    EXPECT_DOUBLE_EQ(base.keepOutHeight2, 1.6);
    EXPECT_DOUBLE_EQ(base.interfaceRadius, 1.75);
    EXPECT_DOUBLE_EQ(base.firstTransitionRadius, 2.2);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius, 1.8);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInHeight, 0.3);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius2, 2.0);
    EXPECT_DOUBLE_EQ(base.leadInHeight2, 0.4);
    EXPECT_DOUBLE_EQ(base.minFilletRadius, 0.85); // titanium
    EXPECT_DOUBLE_EQ(base.startHeightRatio, 0.75);
    // The setting of 2 comes out as 3, so this count is not taken over unchanged, unlike the
    // constraint step below it.
    EXPECT_EQ(base.meshProfileCount, 3);
    EXPECT_EQ(base.constraintProfileStep, 3);
}

TEST_F(AbutmentModels, LeadInOverrideStoresWithoutRebuilding)
{
    // A bare base surface without a component is enough here, because the override only stores
    // values.
    KTV::BaseSurface base;
    base.leadIn = KTV::LeadIn(1.75, 1.8, 0.3, 2.0, 0.4);
    // The second radius asked for, 2.1, is smaller than the first, 2.2, and is raised to it. The
    // interface radius of 1.75 is not part of the override and stays.
    base.setLeadInOverride(2.2, 0.5, 2.1, 0.6);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius, 2.2);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInHeight, 0.5);
    EXPECT_TRUE(base.leadIn.hasLeadIn);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius2, 2.2); // at least the first radius
    EXPECT_DOUBLE_EQ(base.leadInHeight2, 0.6);
    EXPECT_DOUBLE_EQ(base.leadIn.interfaceRadius, 1.75);
    // A first height of zero switches the lead-in off, yet the radii are still stored; 2.4 already
    // exceeds 1.9 and is kept.
    base.setLeadInOverride(1.9, 0.0, 2.4, 0.0);
    EXPECT_FALSE(base.leadIn.hasLeadIn);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius2, 2.4);
}

} // namespace

namespace
{

// The core surface of an abutment whose models the component wired is built, and its export
// measures surround the interface. (Under a case root that was never selected the case constants, the
// core's sample counts among them, are still zero: the unit stands alone here.)
TEST_F(AbutmentModels, WiredModelsBuildTheCoreSurfaceAndItsExportMeasures)
{
    // The unit is built without a case root and filled by hand, including a margin beside the
    // abutment.
    auto unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(7), 14);
    auto* part = new Abutment(14);
    unit->addChild(part);
    unit->addChild(new KTV::MarginComp("Margin", brandel::CaseId(7), 14));
    part->m_interface.interfaceId = 12;
    part->m_interface.interfaceDia = 3.5;
    part->m_interface.cboreDia = 3.0;
    part->m_interface.cboreHeight = 1.2;
    part->setAbutmentModels();
    part->setPoi(KTV::Point3(0.0, 1.0, 0.0));
    EXPECT_EQ(part->getOcclusion()->core, part->getCore());
    // The export's resolution: its occlusal blend gives the crossing points the measures read.
    part->setResolutionMode(1);
    // The export set must be in force before this call, since the models are built with the
    // resolution they hold at that moment.
    part->updateModels(true);
    // The design itself may still break a rule of the solid (here its counterbore); its core was built.
    EXPECT_NE(part->getSolid()->getViolationText(), "failed to compute core surface");
    // The measures come back through these three variables: a centre in x and z, and a radius
    // around it.
    double x = 0.0, z = 0.0, radius = 0.0;
    part->computeExportMeasures(x, z, radius);
    EXPECT_GT(radius, 3.5 / 2.0);
    // The centre lies closer to the origin than the radius, so the circle encloses the origin, and
    // it is wider than the interface radius of 1.75.
    EXPECT_LT(std::hypot(x, z), radius);
}

} // namespace
