/*
 * Checks the state an abutment has straight after construction from a tooth number and an optional
 * healing flag, then the helpers that work on that state. Each test builds its own abutment and
 * reaches into its members through the test subclass. The longest path is the lead-in test: it
 * fills the interface record, clamps a separate parameter set against it, then clamps again to
 * show that the result is stable. The last test replaces the model and frame steps with a
 * recorder, so that only which steps the hooks call, and in what order, is compared.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Abutment = KTV::test::TestAbutment;

TEST(AbutmentComp, ToothClassAndPosteriorFlagFollowTheToothNumber)
{
    struct Row
    {
        int tooth;
        const char* toothClass;
        bool posterior;
    };
    // Canines count as not posterior, so the flag flips between 5 and 6 and again between 11 and
    // 12; the lower arch does the same between 21 and 22 and between 27 and 28.
    const std::vector<Row> rows{
        {1, "molar", true},     {3, "molar", true},      {4, "bicuspid", true},   {5, "bicuspid", true},
        {6, "canine", false},   {7, "anterior", false},  {10, "anterior", false}, {11, "canine", false},
        {12, "bicuspid", true}, {14, "molar", true},     {19, "molar", true},     {21, "bicuspid", true},
        {22, "canine", false},  {23, "anterior", false}, {27, "canine", false},   {28, "bicuspid", true},
        {30, "molar", true},    {31, "molar", true},     {32, "molar", true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tooth);
        Abutment abutment(row.tooth);
        EXPECT_EQ(abutment.getNumber(), row.tooth);
        EXPECT_EQ(abutment.m_toothClass, row.toothClass);
        // Core, occlusion and solid must agree on one kind, 1 for posterior and 0 otherwise. Tooth
        // 5 gives 1 in all three, tooth 6 gives 0.
        const int kind = row.posterior ? 1 : 0;
        EXPECT_EQ(abutment.getCore()->kind, kind);
        EXPECT_EQ(abutment.getOcclusion()->kind, kind);
        EXPECT_EQ(abutment.getSolid()->kind, kind);
        EXPECT_EQ(abutment.getTypeId(), 9000);
        EXPECT_TRUE(abutment.isA(9000));
    }
}

TEST(AbutmentComp, ToothOutsideOneToThirtyTwoIsRefusedBeforeAnyModel)
{
    // 0 and 33 are the direct neighbours of the accepted range; -4 covers negative input.
    for (int tooth : {0, 33, -4})
    {
        SCOPED_TRACE(tooth);
        // A try block instead of a throw assertion lets the message text be compared as well.
        // ADD_FAILURE does not end the test, so the remaining teeth are still tried.
        try
        {
            Abutment abutment(tooth);
            ADD_FAILURE() << "tooth accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "AbutmentComp::setNumber-- tooth number not in range [1-32].");
        }
    }
}

TEST(AbutmentComp, ConstructionLeavesTheDocumentedDefaults)
{
    Abutment abutment(14);
    EXPECT_FALSE(abutment.isHealing());
    EXPECT_FALSE(abutment.healingModelMade());
    EXPECT_EQ(abutment.getHealingModel(), nullptr);
    EXPECT_TRUE(abutment.shoulderToCrown());
    EXPECT_TRUE(abutment.fitToCrownFlag());
    EXPECT_FALSE(abutment.screwExposureFlag());
    EXPECT_DOUBLE_EQ(abutment.minCrownReduction(), 100.0);
    EXPECT_EQ(abutment.m_configureCode, -1);
    EXPECT_FALSE(abutment.parametersLoaded());
    EXPECT_TRUE(abutment.measureValues().empty());
    // The counterbore record, the solid's switches and the channel model.
    ASSERT_NE(abutment.m_counterBore, nullptr);
    EXPECT_DOUBLE_EQ(abutment.m_counterBore->radius, 1.0);
    EXPECT_DOUBLE_EQ(abutment.m_counterBore->height, 1.0);
    EXPECT_DOUBLE_EQ(abutment.m_counterBore->minimumWallThickness, 0.0);
    // The main solid starts without the base surface, whereas the healing solid in the next test
    // has it switched on.
    EXPECT_FALSE(abutment.getSolid()->addBaseSurface);
    EXPECT_TRUE(abutment.getSolid()->makePolyData);
    EXPECT_NE(abutment.getAsa(), nullptr);
    EXPECT_NE(abutment.getBaseSurface(), nullptr);
    EXPECT_NE(abutment.getOcclusalProfile(), nullptr);
    // Weights without settings, and the built-in Willemin offsets.
    EXPECT_DOUBLE_EQ(abutment.m_anteriorFacialCompletionWeight, 1.0);
    EXPECT_DOUBLE_EQ(abutment.m_anteriorLingualCompletionWeight, 0.5);
    EXPECT_DOUBLE_EQ(abutment.willeminDiameterOffset(), 0.4);
    EXPECT_DOUBLE_EQ(abutment.willeminStartOffset(), 2.0);
    EXPECT_DOUBLE_EQ(abutment.willeminOffsetFromTop(), 2.0);
    EXPECT_TRUE(KTV::isIdentity(abutment.getExportMatrix(0), 1e-12));
    EXPECT_TRUE(KTV::isIdentity(abutment.getExportMatrix(1), 1e-12));
}

TEST(AbutmentComp, OnlyAHealingAbutmentMakesAHealingSolid)
{
    // The healing solid is an addition: the main solid still exists and keeps its poly data switch
    // on.
    Abutment healing(8, true);
    EXPECT_TRUE(healing.isHealing());
    EXPECT_TRUE(healing.healingModelMade());
    ASSERT_NE(healing.getHealingModel(), nullptr);
    EXPECT_TRUE(healing.getHealingModel()->addBaseSurface);
    EXPECT_TRUE(healing.getSolid()->makePolyData);
}

TEST(AbutmentComp, MeasuresAreAppendedInPairs)
{
    // Values and names are two parallel lists, so a call has to extend both by the same count. The
    // second call must append: 3.5 and "c" both land at index 2.
    Abutment abutment(3);
    abutment.appendMeasures({1.5, 2.5}, {"a", "b"});
    abutment.appendMeasures({3.5}, {"c"});
    EXPECT_EQ(abutment.measureValues(), (std::vector<double>{1.5, 2.5, 3.5}));
    EXPECT_EQ(abutment.measureNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AbutmentComp, FindsItsEmergenceProfileSettingsChildOnly)
{
    Abutment abutment(9);
    EXPECT_EQ(abutment.getEpsUiComp(), nullptr);
    // A child of another type must be passed over, and the search must go on past it, since the
    // settings child is added second.
    auto* other = new Abutment(9);
    abutment.addChild(other);
    EXPECT_EQ(abutment.getEpsUiComp(), nullptr);
    auto* eps = new KTV::EpsUiComp("EpsUI", brandel::CaseId(7), 9);
    abutment.addChild(eps);
    EXPECT_EQ(abutment.getEpsUiComp(), eps);
}

TEST(AbutmentComp, AutomationValueTextIsTheItemsValue)
{
    Abutment abutment(3);
    KTV::AutomationCPP item;
    item.setName("Secondary plane of occlusion");
    item.setValue("14.5");
    // The value comes back as the text that was set, not as a number.
    EXPECT_EQ(abutment.getAutomationValueText(item), "14.5");
    abutment.m_interface.interfaceId = 12;
    abutment.m_interface.interfaceDia = 4.1;
    EXPECT_EQ(abutment.getInterfaceParameters().interfaceId, 12);
    EXPECT_DOUBLE_EQ(abutment.getInterfaceParameters().interfaceDia, 4.1);
}

// Outer lead-in radius 2.0 (interface 3.5, lead-ins 3.6 and 4.0 over 0.3 and 0.4).
void setLeadIn(Abutment& abutment)
{
    // The widest diameter sets the bound: widths are held against 4.0 / 2 = 2.0, diameters against
    // 4.0 itself.
    abutment.m_interface.interfaceId = 12;
    abutment.m_interface.interfaceDia = 3.5;
    abutment.m_interface.leadinDia = 3.6;
    abutment.m_interface.leadinHeight = 0.3;
    abutment.m_interface.leadinDia2nd = 4.0;
    abutment.m_interface.leadinHeight2nd = 0.4;
}

// Gives the four sides the same width, height and radius. Call it before setting a single side,
// because it overwrites all of them.
void setEps(KTV::AbutmentParameters& p, double width, double height, double radius)
{
    p.setEpsFacialWidth(width);
    p.setEpsLingualWidth(width);
    p.setEpsLeftWidth(width);
    p.setEpsRightWidth(width);
    p.setEpsFacialHeight(height);
    p.setEpsLingualHeight(height);
    p.setEpsLeftHeight(height);
    p.setEpsRightHeight(height);
    p.setEpsFacialRadius(radius);
    p.setEpsLingualRadius(radius);
    p.setEpsLeftRadius(radius);
    p.setEpsRightRadius(radius);
}

TEST(AbutmentComp, LeadInMinimumsKeepTheEmergenceProfileOutsideTheLeadIn)
{
    Abutment abutment(3);
    KTV::test::LogCapture log("morvane.zpr.components.abutmentcomp");

    // No interface: nothing changes.
    KTV::AbutmentParameters untouched;
    setEps(untouched, 1.0, -1.0, -1.0);
    // Cleared after the setters, so a raised flag later could only come from the clamp. The width
    // of 1.0 and the negative height and radius are values the clamp would change if an interface
    // were present.
    untouched.setModified(false);
    EXPECT_FALSE(abutment.applyLeadInMinimums(untouched));
    EXPECT_DOUBLE_EQ(untouched.getEpsFacialWidth(), 1.0);
    EXPECT_FALSE(untouched.isModified());

    setLeadIn(abutment);
    KTV::AbutmentParameters p;
    setEps(p, 1.0, -1.0, -0.5);
    // The left side already lies outside the lead-in, 2.5 against 2.0, with a positive height, so
    // both values must survive while the other three sides are raised.
    p.setEpsLeftWidth(2.5);
    p.setEpsLeftHeight(0.8);
    p.setEmergTransitDiameter(3.0);
    p.setEmergStartDiameter(3.0);
    p.setEmergStartHeight(5.0);
    // The change flags are lowered after the last setter; what is read below is then the work of
    // the clamp alone. It must mark the base as changed but leave the core flag down.
    p.setBaseChanged(false);
    p.setCoreChanged(false);
    p.setOcclusalChanged(false);
    EXPECT_TRUE(abutment.applyLeadInMinimums(p));
    EXPECT_DOUBLE_EQ(p.getEpsFacialWidth(), 2.0);
    EXPECT_DOUBLE_EQ(p.getEpsLingualWidth(), 2.0);
    EXPECT_DOUBLE_EQ(p.getEpsLeftWidth(), 2.5);
    EXPECT_DOUBLE_EQ(p.getEpsRightWidth(), 2.0);
    EXPECT_DOUBLE_EQ(p.getEpsFacialHeight(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEpsLeftHeight(), 0.8);
    EXPECT_DOUBLE_EQ(p.getEpsRightRadius(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergTransitDiameter(), 4.0);
    EXPECT_DOUBLE_EQ(p.getEmergStartDiameter(), 4.0);
    // The mean is taken after negative heights are raised to zero. With the raw heights of -1.0 it
    // would be (-3.0 + 0.8) / 4 = -0.55. It replaces the 5.0 set above.
    EXPECT_DOUBLE_EQ(p.getEmergStartHeight(), 0.2); // mean of 0, 0, 0.8, 0
    EXPECT_TRUE(p.isBaseChanged());
    EXPECT_FALSE(p.isCoreChanged());
    EXPECT_TRUE(p.isModified());
    const std::vector<std::string> info = log.messagesAt("INFO");
    // Three widths were below the bound, yet the message is expected once per pass, not once per
    // side.
    EXPECT_EQ(std::count(info.begin(), info.end(),
                         "Found start radius less than lead-in radius. Reset value to lead-in radius."),
              1);

    // Already outside: false, and the start height is left alone.
    p.setEmergStartHeight(7.0);
    // The start height is recomputed only when the pass corrects something; otherwise 7.0 would
    // fall back to 0.2.
    EXPECT_FALSE(abutment.applyLeadInMinimums(p));
    EXPECT_DOUBLE_EQ(p.getEmergStartHeight(), 7.0);
    EXPECT_EQ(log.messagesAt("INFO").size(), info.size());
}

// Records the calls of the virtual steps that the abutment's hooks run.
class RecordingAbutment : public Abutment
{
public:
    // The overrides do not call the base versions, so they only record. Virtual calls made while
    // the base constructor runs do not reach them, which is why the list starts empty.
    RecordingAbutment() : Abutment(19) {}
    void updateModels(bool withSolid) override { calls.push_back(withSolid ? "models+solid" : "models"); }
    void computeExportFrame() override { calls.push_back("export frame"); }
    std::vector<std::string> calls;
};

TEST(AbutmentComp, HooksRunTheirKindsSteps)
{
    RecordingAbutment abutment;
    abutment.afterSolve();
    abutment.recomputeModels();
    abutment.prepareExportPlacement();
    // Comparing the whole list catches an extra, missing or reordered step. Both model hooks must
    // ask for the solid too, and the export hook must not touch the models.
    EXPECT_EQ(abutment.calls, (std::vector<std::string>{"models+solid", "models+solid", "export frame"}));
}

} // namespace
