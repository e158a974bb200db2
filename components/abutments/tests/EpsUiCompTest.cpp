#include "components/abutments/EpsUiComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/models/BaseSurface.h"
#include "editor/bus/Command.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A unit of tooth 14 with its margin (facial point at depth 2 and 4 mm out, left 3 and 3.5, lingual
// 2.5 and 4, right 3.5 and 3.5), a titanium abutment and its panel component.
class EpsUiCompTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
        KTV::ToothUnitComp* unit = nullptr;
        m_abutment = KTV::test::addAbutmentUnit(m_root, 14, false, &unit);
        auto* margin = new KTV::MarginComp("Margin", brandel::CaseId(7), 14);
        unit->addChild(margin);
        KTV::MarginParameters parameters;
        parameters.setWidthMd(7.0);
        parameters.setWidthFl(8.0);
        parameters.setHeightFacial(2.0);
        parameters.setHeightLingual(2.5);
        parameters.setHeightLeft(3.0);
        parameters.setHeightRight(3.5);
        margin->setMarginParameters(parameters);
        m_eps = new KTV::EpsUiComp("EpsUI", brandel::CaseId(7), 14);
        m_abutment->addChild(m_eps);
        const int caseItem = m_abutment->getCaseItemId();
        KTV::DetermineMaterial::storeAnswer(caseItem, 14, KTV::DetermineMaterial::Zirconia, false);
        KTV::DetermineMaterial::storeAnswer(caseItem, 14, KTV::DetermineMaterial::NonZirconia, true);
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::DovrenCrown, false);
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::Session::reset();
    }

    // A uniform straight profile: every side width D / 2, height h and radius r.
    KTV::AbutmentParameters& uniform(double startDiameter, double transitionDiameter, double height,
                                     double radius, double controlAngle = 0.0)
    {
        KTV::AbutmentParameters& p = m_abutment->getParams();
        p.setEmergStartDiameter(startDiameter);
        p.setEmergTransitDiameter(transitionDiameter);
        p.setEmergStartHeight(height);
        p.setEmergFilletRadius(radius);
        p.setEmergControlAngle(controlAngle);
        p.setEpsFacialWidth(startDiameter / 2.0);
        p.setEpsLingualWidth(startDiameter / 2.0);
        p.setEpsLeftWidth(startDiameter / 2.0);
        p.setEpsRightWidth(startDiameter / 2.0);
        p.setEpsFacialHeight(height);
        p.setEpsLingualHeight(height);
        p.setEpsLeftHeight(height);
        p.setEpsRightHeight(height);
        p.setEpsFacialRadius(radius);
        p.setEpsLingualRadius(radius);
        p.setEpsLeftRadius(radius);
        p.setEpsRightRadius(radius);
        return p;
    }
    void load()
    {
        KTV::Command command;
        m_eps->dbselect(command);
    }
    void setLeadInRadius(double radius)
    {
        KTV::LeadIn& leadIn = m_abutment->getBaseSurface()->leadIn;
        leadIn.interfaceRadius = radius;
        leadIn.leadInRadius = radius;
        leadIn.leadInRadius2 = radius;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::test::TestAbutment* m_abutment = nullptr;
    KTV::EpsUiComp* m_eps = nullptr;
};

TEST_F(EpsUiCompTest, LoadDecidesTheStyle)
{
    struct Row
    {
        const char* name;
        double startDiameter, transitionDiameter, height, radius, controlAngle;
        int style;
    };
    const double taper = std::atan((5.5 - 4.5) * 0.5 / 1.0) / kDegree;
    // Lead-in radius 2.25 (transition 4.5), interface EPS start height 0.5, minimum fillet 0.85.
    const Row rows[] = {
        {"no profile", 0.0, 0.0, 0.0, 0.0, 0.0, 0},
        {"flat profile", 5.0, 4.5, 0.0, 0.3, 0.0, 0},
        {"on the interface", 5.0, 4.5, 0.5, 0.85, 0.0, 1},
        {"the interface height off the lead-in", 5.0, 4.4, 0.5, 0.85, 0.0, 3},
        {"taper", 5.5, 4.5, 1.0, 0.3, taper, 2},
        {"custom control angle", 5.5, 4.5, 1.0, 0.3, 30.0, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_abutment->m_interface.epsStartHeight = 0.5;
        setLeadInRadius(2.25);
        uniform(row.startDiameter, row.transitionDiameter, row.height, row.radius, row.controlAngle);
        load();
        EXPECT_EQ(m_eps->getPanelParameters().style, row.style);
        EXPECT_EQ(m_eps->getPanelParameters().enabled, row.style != 0);
        EXPECT_TRUE(m_eps->getPanelParameters().allSides) << "uniform";
        EXPECT_FALSE(m_eps->isDirty()) << "refreshed";
    }
}

TEST_F(EpsUiCompTest, NoProfileCollapsesOntoTheTransitionAtLoad)
{
    KTV::AbutmentParameters& p = uniform(0.0, 0.0, 0.0, 0.0);
    p.setEpsFacialWidth(1.0);
    p.setEpsFacialHeight(0.7);
    load();
    for (int side = 0; side < 4; ++side)
    {
        EXPECT_EQ(m_eps->getHeight(side), 0.0);
        EXPECT_EQ(p.getEpsFacialHeight(), 0.0);
    }
    EXPECT_EQ(m_eps->getPanelParameters().style, 0);
}

TEST_F(EpsUiCompTest, RefreshDerivesThePanelRangesFromTheMargin)
{
    struct Row
    {
        const char* name;
        double transitionDiameter;
        double widthMin, widthMax, taperMax;
    };
    // Only the facial side is selected: its margin point lies 2 deep and 4 out, so the start height
    // reaches 1.6, the fillet 1.2, the width 4 (factor 1); a minimum width above it doubles itself.
    const Row rows[] = {
        {"narrow transition", 3.0, 1.5, 4.0, std::atan((4.0 - 1.5) / 1.0) / kDegree},
        {"transition wider than the margin", 10.0, 5.0, 10.0, std::atan((4.0 - 5.0) / 1.0) / kDegree},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_eps->loadFromParameters(uniform(6.0, row.transitionDiameter, 1.0, 0.3));
        m_eps->refresh();
        const KTV::EpsUiParameters& panel = m_eps->getPanelParameters();
        EXPECT_NEAR(panel.ranges[2].max, 1.6, 1e-12);
        EXPECT_EQ(panel.ranges[2].min, 0.0);
        EXPECT_NEAR(panel.ranges[4].max, 1.2, 1e-12);
        EXPECT_NEAR(panel.ranges[1].min, row.widthMin, 1e-12);
        EXPECT_NEAR(panel.ranges[1].max, row.widthMax, 1e-12);
        EXPECT_NEAR(panel.ranges[0].max, row.taperMax, 1e-9);
        EXPECT_NEAR(panel.ranges[3].max, 4.0, 1e-12);
        EXPECT_EQ(panel.ranges[5].max, 45.0);
        EXPECT_FALSE(m_eps->isDirty());
    }
    // Width and height reference sides are the facial one.
    EXPECT_EQ(m_eps->getSideWidth(), 3.0);
    EXPECT_EQ(m_eps->getSideHeight(), 1.0);
}

TEST_F(EpsUiCompTest, RefreshRaisesTheTransitionToTheLeadIn)
{
    setLeadInRadius(2.25);
    uniform(6.0, 3.0, 1.0, 0.3);
    m_eps->initFromAbutment(m_abutment);
    KTV::AbutmentParameters& p = m_abutment->getParams();
    m_eps->setTransitionHeight(p, 0.0); // dirty again; its refresh reads the raised transition
    m_eps->refresh();
    EXPECT_NEAR(m_eps->getPanelParameters().ranges[1].min, 2.25, 1e-12) << "half the raised transition";
    EXPECT_NEAR(m_eps->getPanelParameters().ranges[3].min, 2.25, 1e-12);
}

TEST_F(EpsUiCompTest, NoSelectedSideLeavesFilletRadiusAndRangesAlone)
{
    KTV::AbutmentParameters& p = uniform(6.0, 3.0, 1.0, 0.3);
    m_eps->loadFromParameters(p);
    m_eps->selectSide(p, false, 0, false, false);
    EXPECT_EQ(m_eps->getSelectedFilletRadius(), 1000000.0);
    EXPECT_EQ(m_eps->getSideFilletRadius(), 0.0) << "no radius side";
    const KTV::EpsUiParameters::Range before = m_eps->getPanelParameters().ranges[2];
    m_eps->refresh();
    EXPECT_EQ(m_eps->getPanelParameters().ranges[2].max, before.max);
    // All sides on without a selected side answers -1 and changes nothing.
    EXPECT_FALSE(m_eps->isDirty());
    EXPECT_EQ(m_eps->setAdjustAll(p, true), -1);
    EXPECT_FALSE(m_eps->isDirty());
    EXPECT_FALSE(m_eps->getPanelParameters().allSides);
}

TEST_F(EpsUiCompTest, KeepOutRadiusByHeight)
{
    KTV::InterfaceParameters& i = m_abutment->m_interface;
    struct Row
    {
        double koHeight, koDia, koHeight2, koDia2, z, radius;
    };
    const Row rows[] = {
        {0.0, 0.0, 0.0, 0.0, 1.0, 0.0}, // no keep-out
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {1.0, 4.0, 1.0, 4.0, 0.5, 2.0 + 0.005},  // a ramp from the interface radius 2 (no climb)
        {1.0, 5.0, 1.0, 5.0, 0.5, 2.25 + 0.005}, // half-way up a ramp from 2 to 2.5
        {1.0, 3.0, 3.0, 4.0, 2.0, 1.75 + 0.005}, // widening between the two keep-outs
        {1.0, 3.0, 3.0, 4.0, 5.0, 2.0 + 0.005},  // above: the second keep-out
    };
    for (const Row& row : rows)
    {
        i.interfaceDia = 4.0;
        i.koHeight = row.koHeight;
        i.koDia = row.koDia;
        i.koHeight2nd = row.koHeight2;
        i.koDia2nd = row.koDia2;
        m_eps->initFromAbutment(m_abutment);
        EXPECT_NEAR(m_eps->getKeepOutRadius(row.z), row.radius, 1e-12) << row.koDia << " " << row.z;
    }
}

TEST_F(EpsUiCompTest, PanelEditsMoveSidesAndWriteTheRecord)
{
    KTV::AbutmentParameters& p = uniform(6.0, 3.0, 1.0, 0.3);
    m_eps->loadFromParameters(p);
    m_eps->refresh();
    m_eps->setAdjustAll(p, true);
    ASSERT_TRUE(m_eps->getPanelParameters().allSides);
    EXPECT_TRUE(p.getEpsAuxFlag());

    // All sides: each width moves by the same 0.4 (the facial side 3.0 shown as 3.4), limited by the
    // margin (left and right lie 3.5 out); the record takes twice the panel value.
    m_eps->setStartDiameter(p, 3.4);
    EXPECT_NEAR(m_eps->getWidth(0), 3.4, 1e-12);
    EXPECT_NEAR(m_eps->getWidth(1), 3.4, 1e-12);
    EXPECT_NEAR(p.getEpsLeftWidth(), 3.4, 1e-12);
    EXPECT_NEAR(p.getEmergStartDiameter(), 6.8, 1e-12);
    EXPECT_NEAR(m_eps->getSideTaperAngle(), std::atan((3.4 - 1.5) / 1.0) / kDegree, 1e-9);

    // The fillet radius of every side.
    m_eps->setFilletRadius(p, 0.4);
    EXPECT_EQ(p.getEpsRightRadius(), 0.4);
    EXPECT_EQ(p.getEmergFilletRadius(), 0.4);

    // The transition brings the axial angle down to 45; the axial angle itself has no limit.
    m_eps->setAxialAngle(p, 50.0);
    EXPECT_EQ(p.getEmergAxialAngle(), 50.0);
    m_eps->setTransitionDiameter(p, 3.2);
    EXPECT_EQ(p.getEmergAxialAngle(), 45.0);
    EXPECT_EQ(p.getEmergTransitDiameter(), 3.2);

    // Start heights below the zero value collapse the profile onto the transition.
    m_eps->setStartHeight(p, 0.001);
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(m_eps->getHeight(side), 0.0);
    EXPECT_EQ(p.getEmergStartHeight(), 0.0);
    EXPECT_NEAR(p.getEmergStartDiameter(), 3.2, 1e-12);
    EXPECT_NEAR(p.getEpsFacialWidth(), 1.6, 1e-12);
}

TEST_F(EpsUiCompTest, StartHeightKeepsTheInterfacesMinimum)
{
    m_abutment->m_interface.interfaceAngle = 12.0;
    m_abutment->m_interface.leadinHeight = 0.0;
    m_abutment->m_interface.epsStartHeight = 0.6;
    setLeadInRadius(1.5);
    KTV::AbutmentParameters& p = uniform(6.0, 3.0, 1.0, 0.3);
    m_eps->initFromAbutment(m_abutment);
    m_eps->setStartHeight(p, 0.2);
    EXPECT_NEAR(m_eps->getHeight(0), 0.6, 1e-12);
    EXPECT_NEAR(p.getEmergStartHeight(), 0.6, 1e-12);
    // Only the facial side was selected: its width follows its taper down to the new height.
    const double facialTaper = std::atan((3.0 - 1.5) / 1.0);
    EXPECT_NEAR(p.getEpsFacialWidth(), std::tan(facialTaper) * 0.6 + 1.5, 1e-12);
    EXPECT_EQ(p.getEpsLingualHeight(), 1.0);
}

TEST_F(EpsUiCompTest, SideSelectionFlags)
{
    KTV::AbutmentParameters& p = uniform(6.0, 3.0, 1.0, 0.3);
    m_eps->loadFromParameters(p);
    KTV::EpsUiParameters& panel = m_eps->getPanelParameters();
    panel.allSides = true;
    p.setEpsAuxFlag(true);
    // Left with the mesial flag shows mesial; right with it shows distal.
    m_eps->selectSide(p, true, 2, true, false);
    EXPECT_TRUE(panel.leftSelected);
    EXPECT_TRUE(panel.mesialShown);
    EXPECT_FALSE(panel.distalShown);
    // Facial and mesial together: all sides off, in the panel and in the record.
    EXPECT_FALSE(panel.allSides);
    EXPECT_FALSE(p.getEpsAuxFlag());
    m_eps->selectSide(p, true, 3, true, false);
    EXPECT_TRUE(panel.rightSelected);
    EXPECT_TRUE(panel.distalShown);
    // A pick in 3D takes that side as the 3D side and switches all sides off.
    panel.allSides = true;
    m_eps->selectSide(p, true, 1, false, true);
    EXPECT_EQ(panel.side3D, 1);
    EXPECT_TRUE(panel.pickedIn3D);
    EXPECT_FALSE(panel.allSides);
    m_eps->setOrientSide(2);
    EXPECT_EQ(panel.orientationSide, 2);
}

TEST_F(EpsUiCompTest, SnapToKeepOut)
{
    KTV::InterfaceParameters& i = m_abutment->m_interface;
    struct Row
    {
        const char* name;
        double koDia, koDia2, koHeight2;
        double transitionDiameter, transitionHeight;
    };
    // Lead-in 3.0 across, 0.4 high (0.3 and 0.1).
    const Row rows[] = {
        {"a wider second keep-out", 3.2, 3.6, 1.0, 3.65, 0.6},
        {"no wider than the first", 3.6, 3.6, 1.0, 3.0, 0.0},
        {"below the lead-in", 3.2, 3.6, 0.2, 3.0, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        i.interfaceDia = 3.0;
        i.leadinDia = 3.0;
        i.leadinHeight = 0.3;
        i.leadinDia2nd = 3.0;
        i.leadinHeight2nd = 0.1;
        i.koDia = row.koDia;
        i.koDia2nd = row.koDia2;
        i.koHeight2nd = row.koHeight2;
        setLeadInRadius(1.5);
        KTV::AbutmentParameters& p = uniform(6.0, 3.0, 1.0, 0.3);
        p.setEmergTransitHeight(0.0);
        m_eps->initFromAbutment(m_abutment);
        m_eps->getPanelParameters().snappedToKeepOut = false;
        EXPECT_EQ(m_eps->setSnapToKeepOut(p, true), 0);
        EXPECT_TRUE(m_eps->getPanelParameters().snappedToKeepOut);
        EXPECT_NEAR(p.getEmergTransitDiameter(), row.transitionDiameter, 1e-12);
        EXPECT_NEAR(p.getEmergTransitHeight(), row.transitionHeight, 1e-12);
        EXPECT_EQ(m_eps->setSnapToKeepOut(p, true), 0) << "already snapped";
    }
    // A curved interface refuses the snap.
    m_abutment->m_curvedInterface = true;
    KTV::AbutmentParameters& p = m_abutment->getParams();
    EXPECT_EQ(m_eps->setSnapToKeepOut(p, false), -1);
    EXPECT_TRUE(m_eps->getPanelParameters().snappedToKeepOut);
}

} // namespace

namespace
{

TEST_F(EpsUiCompTest, StartOnTheLeadInWithinAMicron)
{
    double radius = 0.0;
    double height = 0.0;
    setLeadInRadius(2.25);
    m_abutment->getBaseSurface()->getLeadInDimensions(radius, height);
    struct Row
    {
        const char* what;
        double diameter, height;
        bool onLeadIn;
    };
    for (const Row& row :
         {Row{"exactly", 2.0 * radius, height, true},
          Row{"half a micron off", 2.0 * radius + 1e-6, height + 5e-7, true},
          Row{"wider", 2.0 * radius + 0.1, height, false}, Row{"higher", 2.0 * radius, height + 0.01, false}})
    {
        SCOPED_TRACE(row.what);
        m_eps->initFromAbutment(m_abutment);
        KTV::AbutmentParameters p = m_abutment->getParams();
        p.setEmergStartDiameter(row.diameter);
        p.setEmergStartHeight(row.height);
        // The panel's start height is the mean of the side heights.
        p.setEpsFacialHeight(row.height);
        p.setEpsLingualHeight(row.height);
        p.setEpsLeftHeight(row.height);
        p.setEpsRightHeight(row.height);
        m_eps->loadFromParameters(p);
        EXPECT_EQ(m_eps->isStartOnLeadIn(), row.onLeadIn);
    }
}

} // namespace
