// The solver's conus computation against the conus abutment's own, on twin restorations.
#include "design/constraints/abutment/ConusAbutmentCompute.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{

constexpr double kComputeDeg = 3.14159265358979323846 / 180.0;

// A restoration with one conus unit (identity frames, hex rotation 0) and its path of insertion.
struct ConusTwin
{
    // Builds the whole tree before the path of insertion is set. Two twins given the same path
    // start from equal records, which makes their results comparable.
    explicit ConusTwin(const KTV::Vector3& poi)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 12);
        restoration.addChild(unit);
        margin = KTV::createMarginComp(brandel::CaseId(7), 12);
        unit->addChild(margin);
        // This is a copy, so the new height reaches the margin only through setMarginParameters
        // below.
        KTV::MarginParameters record = margin->getParams();
        record.setMarginHeight(1.1);
        margin->setMarginParameters(record);
        conus = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(7), 12);
        unit->addChild(conus);
        unit->getAbutmentTransformParameters().setHexRotation(0.0);
        // Points at the unit's own record, not a copy, so tests see through it whatever a
        // computation writes there.
        transform = &unit->getAbutmentTransformParameters();
        restoration.setPoi(poi, false);
    }
    KTV::RestorationComp restoration{"Restoration", brandel::CaseId(7), 0, 0};
    KTV::MarginComp* margin = nullptr;
    KTV::ConusAbutmentComp* conus = nullptr;
    KTV::TransformParameters* transform = nullptr;
};

// The session is reset on both sides of a test, so none starts from, or leaves behind, another's
// session state.
class ConusCompute : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

TEST_F(ConusCompute, SolveGivesTheRecordsOfTheComponentsOwnComputation)
{
    const double tilt = 8.0 * kComputeDeg;
    // The three paths are unit vectors: upright, tilted 8 degrees towards +x and tilted 8 degrees
    // towards -z, so both tilt directions are covered separately.
    for (const KTV::Vector3& poi :
         {KTV::Vector3(0.0, 1.0, 0.0), KTV::Vector3(std::sin(tilt), std::cos(tilt), 0.0),
          KTV::Vector3(0.0, std::cos(tilt), -std::sin(tilt))})
    {
        ConusTwin own(poi), solved(poi);
        own.conus->computeConusGeometry();
        // The same twin is solved in mode 0 and then again in mode 1. The second solve starts from
        // the records the first one wrote, so the result may depend neither on the mode nor on
        // repetition.
        for (int mode : {0, 1})
        {
            KTV::ConusAbutmentCompute rule(mode);
            rule.init(solved.conus, nullptr);
            EXPECT_TRUE(rule.needsSolve());
            rule.solve();
            EXPECT_FALSE(solved.conus->getParams() != own.conus->getParams());
            EXPECT_FALSE(solved.margin->getParams() != own.margin->getParams());
            EXPECT_FALSE(*solved.transform != *own.transform);
            EXPECT_DOUBLE_EQ(solved.margin->getMarginModel()->ellipseRotation,
                             own.margin->getMarginModel()->ellipseRotation);
        }
    }
}

TEST_F(ConusCompute, DefaultRecordOnAVerticalPathIsAbout5272Wide)
{
    ConusTwin twin(KTV::Vector3(0.0, 1.0, 0.0));
    KTV::ConusAbutmentCompute rule(0);
    EXPECT_DOUBLE_EQ(rule.getCoreHeightBuffer(), 0.2);
    rule.init(twin.conus, nullptr);
    rule.solve();
    // With the 0.2 buffer the core height is 5.0 + 0.2 = 5.2. The wall leans 1.5 degrees, so L is
    // about 0.02619 and the width is 2 * (2.5 + 0.1362), about 5.272.
    const double L = std::tan(1.5 * kComputeDeg);
    EXPECT_NEAR(twin.margin->getParams().getWidthFl(), 2.0 * (2.5 + 5.2 * L), 1e-12);
    EXPECT_NEAR(twin.margin->getParams().getWidthFl(), 5.272, 5e-4);
    EXPECT_NEAR(twin.margin->getParams().getWidthMd(), 2.0 * (2.5 + 5.2 * L), 1e-12);
    // The cusp height is the margin height set by the twin plus the core height: 1.1 + 5.2 = 6.3.
    EXPECT_NEAR(twin.conus->getParams().getCuspHeightFacial(), 1.1 + 5.2, 1e-12);
    EXPECT_DOUBLE_EQ(twin.transform->getAngleFl(), 90.0);
}

TEST_F(ConusCompute, BufferComesFromTheSettings)
{
    // The override comes before the twin and the rule are built, so the setting is in force
    // whenever it is read. A buffer of 0.5 gives a core of 5.5 and a cusp height of 1.1 + 5.5 =
    // 6.6.
    ASSERT_EQ(KTV::Config::overrideItem("Model", "ConusCoreHeightBuffer", "0.5"), 0);
    ConusTwin twin(KTV::Vector3(0.0, 1.0, 0.0));
    KTV::ConusAbutmentCompute rule(0);
    rule.init(twin.conus, nullptr);
    rule.solve();
    EXPECT_NEAR(twin.conus->getParams().getCuspHeightFacial(), 1.1 + 5.5, 1e-12);
}

TEST_F(ConusCompute, ImpossibleTiltThrowsAndWritesNothing)
{
    // At 178 degrees the cosine is about -0.999, so the path points almost straight down.
    const double tilt = 178.0 * kComputeDeg;
    ConusTwin twin(KTV::Vector3(std::sin(tilt), std::cos(tilt), 0.0));
    const KTV::MarginParameters before = twin.margin->getParams();
    KTV::ConusAbutmentCompute rule(0);
    rule.init(twin.conus, nullptr);
    EXPECT_THROW(rule.solve(), std::runtime_error);
    // Neither the margin record nor the transform may change, so the computation has to fail
    // before its first write; a half-written restoration would show here.
    EXPECT_FALSE(twin.margin->getParams() != before);
    EXPECT_DOUBLE_EQ(twin.transform->getAngleMd(), 90.0);
}

} // namespace
