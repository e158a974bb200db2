/*
 * Drives the articulator singleton through its life: made, looked up, rebuilt and deleted by
 * VirtArticulator::instance, then asked for its loader, its data and its excursions. The loader
 * checks the case's prerequisites and keeps copies of the crowns; the data object turns these into
 * obstructions, tooth envelopes and excursion steps; rigidUpdate and setStep work on that result.
 * Because the articulator is shared static state, the order of calls within a test matters, and a
 * failed build leaves an object that exists but is not valid. Most tests run on a fixture case
 * with crowns on teeth 3 and 30; the transform test needs no case.
 */
#include "design/occlusion/tests/ArticulatorCaseFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using namespace KTV;
using test::kVaCase;
using test::polyDataOf;

class VirtArticulatorTest : public test::ArticulatorCaseTest
{
};

TEST_F(VirtArticulatorTest, NullCallsNeverCreateAndAResetWithoutRootDeletes)
{
    // The checks build on each other: nothing exists yet, so a null call has nothing to return and
    // must not make anything.
    EXPECT_FALSE(VirtArticulator::exists());
    EXPECT_EQ(VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, XForm(), false),
              nullptr);
    EXPECT_EQ(VirtArticulator::instance(&m_root, nullptr, nullptr, nullptr, nullptr, XForm(), false), nullptr)
        << "no context: nothing is made";
    EXPECT_FALSE(VirtArticulator::exists());
    VirtArticulator* articulator = create();
    ASSERT_NE(articulator, nullptr);
    EXPECT_TRUE(VirtArticulator::exists());
    // Once an articulator exists, the same null call without reset is a plain lookup and hands
    // back the existing pointer.
    EXPECT_EQ(VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, XForm(), false),
              articulator);
    // Null root plus reset is the delete request. The local articulator pointer must not be used
    // after it.
    EXPECT_EQ(VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, XForm(), true), nullptr);
    EXPECT_FALSE(VirtArticulator::exists());
}

TEST_F(VirtArticulatorTest, ACaseWithOneUpperAndOneLowerCrownGivesOneObstructionEachAndTwoEnvelopes)
{
    VirtArticulator* articulator = create();
    ASSERT_NE(articulator, nullptr);
    ASSERT_TRUE(articulator->valid);
    EXPECT_FALSE(articulator->initialising);
    EXPECT_FALSE(articulator->crownRefreshPending);
    EXPECT_EQ(articulator->currentExcursion, 0);
    VADATALoader* loader = articulator->loader();
    VADATA* data = articulator->data();
    ASSERT_NE(data, nullptr);
    // Tooth 3 belongs to the upper jaw and tooth 30 to the lower, so one crown lands in each
    // obstruction list.
    EXPECT_EQ(loader->getTeeth(), (std::vector<int>{3, 30}));
    EXPECT_TRUE(loader->castsGiven());
    EXPECT_EQ(loader->caseId(), kVaCase);
    ASSERT_EQ(data->upperObstructions().size(), 1u);
    ASSERT_EQ(data->lowerObstructions().size(), 1u);
    // The lookup returns the object held in the list, not a copy, so a change made through either
    // is seen by both.
    EXPECT_EQ(data->findObstruction(3), data->upperObstructions()[0].get());
    EXPECT_EQ(data->findObstruction(30), data->lowerObstructions()[0].get());
    EXPECT_EQ(data->findObstruction(14), nullptr);
    EXPECT_TRUE(data->upperObstructions()[0]->upper);
    EXPECT_FALSE(data->lowerObstructions()[0]->upper);
    EXPECT_EQ(data->upperObstructions()[0]->points.size(), loader->getCrownObj(3)->points.size());
    // Slots are indexed by the tooth number itself, which is why the loop runs from 0 to 32 and
    // slot 0 stays null.
    for (int tooth = 0; tooth < 33; ++tooth)
        EXPECT_EQ(data->toothEnvelopes()[static_cast<std::size_t>(tooth)] != nullptr,
                  tooth == 3 || tooth == 30)
            << tooth;
    // An excursion's place in the array equals its type, so callers can index by type without
    // searching.
    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(data->excursions()[static_cast<std::size_t>(type)].type, type);
    EXPECT_EQ(data->excursions()[1].steps.size(), 7u);

    // The cast copies: the case casts carried by their placements, the working ones by caseToWork.
    EXPECT_NEAR(data->upperCase()->points[0].z, 1.5, 1e-12);
    const XForm toWork = loader->caseToWork();
    EXPECT_NEAR(data->upperWork()->points[5].distance(toWork.transformPoint(data->upperCase()->points[5])),
                0.0, 1e-12);
    // The flag picks the space: true gives the point in working space, false in case space, and
    // caseToWork carries the second onto the first.
    EXPECT_NEAR(data->toothPoint(3, true).distance(toWork.transformPoint(data->toothPoint(3, false))), 0.0,
                1e-12);
    EXPECT_EQ(data->excursionManager()->closePoints().size(), 20u);
    EXPECT_EQ(loader->getCrownObj(14), nullptr) << "not an implant tooth";
}

TEST_F(VirtArticulatorTest, SameCaseKeepsTheDataAndResetOrAnotherCaseRebuildsIt)
{
    VirtArticulator* articulator = create();
    ASSERT_TRUE(articulator->valid);
    // A repeated call for the same case must keep this pointer and the view state; a reset keeps
    // the articulator object but sets currentExcursion from 2 back to 0.
    VADATA* first = articulator->data();
    articulator->currentExcursion = 2;
    EXPECT_EQ(create(), articulator);
    EXPECT_EQ(articulator->data(), first);
    EXPECT_EQ(articulator->currentExcursion, 2) << "unchanged";
    EXPECT_EQ(create(true), articulator);
    EXPECT_TRUE(articulator->valid);
    EXPECT_EQ(articulator->currentExcursion, 0) << "view state back to its start";

    // Another case without implant information: the same object, not valid.
    QuorvaneCaseComp other{brandel::CaseId(4712), 0};
    test::LogCapture log;
    EXPECT_EQ(VirtArticulator::instance(&other, &m_context, polyDataOf(m_upper), polyDataOf(m_lower),
                                        &m_upperPlacement, m_lowerPlacement, false),
              articulator);
    EXPECT_FALSE(articulator->valid);
    // A failed build leaves initialising set, whereas a successful one clears it.
    EXPECT_TRUE(articulator->initialising);
    EXPECT_EQ(articulator->data(), nullptr);
    EXPECT_TRUE(log.contains("could not create VirtArticulator", "ERROR"));
    // With no data behind them these calls must still answer: no crown changed and zero steps,
    // where a valid articulator reports one step for type 0.
    EXPECT_FALSE(articulator->crownChanged(3));
    EXPECT_EQ(articulator->rigidUpdate(0), 0);
}

TEST_F(VirtArticulatorTest, MissingSurfacesLeaveTheArticulatorNotValid)
{
    // Only the lower surface is missing, and that is enough: the object is returned, but without
    // data.
    VirtArticulator* articulator = VirtArticulator::instance(
        &m_root, &m_context, polyDataOf(m_upper), nullptr, &m_upperPlacement, m_lowerPlacement, false);
    ASSERT_NE(articulator, nullptr);
    EXPECT_FALSE(articulator->valid);
    EXPECT_EQ(articulator->data(), nullptr);
    EXPECT_EQ(makeObj3D(nullptr), nullptr);
    EXPECT_EQ(makeObj3D(vtkSmartPointer<vtkPolyData>::New()), nullptr) << "empty data";
    // makeObj3D returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObj3D> made(makeObj3D(polyDataOf(m_lower)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->points.size(), m_lower.points.size());
    EXPECT_EQ(made->faces.size(), m_lower.faces.size());
}

TEST_F(VirtArticulatorTest, CrownVersionsStartUnknownAndOnlyANewModelVersionReplacesACopy)
{
    VirtArticulator* articulator = create();
    ASSERT_TRUE(articulator->valid);
    VADATALoader* loader = articulator->loader();
    // The stored -1 matches no model version, so both crowns read as changed until the first
    // updateCrowns stores the real versions. The second call then finds nothing to replace and
    // returns false.
    EXPECT_TRUE(articulator->crownChanged(3)) << "stored versions are -1";
    EXPECT_TRUE(loader->crownChanged(30));
    EXPECT_FALSE(loader->crownChanged(14));
    EXPECT_TRUE(loader->updateCrowns());
    EXPECT_FALSE(loader->updateCrowns());
    EXPECT_FALSE(loader->crownChanged(3));

    // The component moves, the model stays: the copy is kept.
    CObj3D* copy = loader->getCrownObj(3);
    ASSERT_FALSE(copy->points.empty());
    const Point3 before = copy->points[0];
    // This changes the component's placement but not its model version, so neither the copy's
    // address nor its points may change.
    m_crowns[3]->setTransform(XForm(0.0, 0.0, 0.0, Triplet(0.25, 0, 0), Triplet(1, 1, 1)));
    EXPECT_FALSE(loader->updateCrowns());
    EXPECT_EQ(loader->getCrownObj(3), copy);
    EXPECT_EQ(copy->points[0].distance(before), 0.0);

    // A recomputed model gives a new copy, and rigidUpdate points the obstruction at it.
    model(3)->translate(0.1, 0.0, 0.0);
    // translate alone does not raise the version; update does. A caller that skips update keeps
    // the old copy.
    EXPECT_FALSE(loader->crownChanged(3)) << "not recomputed yet";
    model(3)->update();
    EXPECT_TRUE(loader->crownChanged(3));
    // The return value is the step count of excursion type 1. The same call refreshes the changed
    // crown and stores its version, so crownChanged is false afterwards.
    EXPECT_EQ(articulator->rigidUpdate(1), 7);
    EXPECT_NE(loader->getCrownObj(3), copy);
    EXPECT_EQ(articulator->data()->findObstruction(3)->crownObject, loader->getCrownObj(3));
    EXPECT_FALSE(loader->crownChanged(3));
}

TEST_F(VirtArticulatorTest, ComputingAnExcursionStoresItsStepTransformsAndEnvelopes)
{
    VirtArticulator* articulator = create();
    ASSERT_TRUE(articulator->valid);
    VADATA* data = articulator->data();
    ExcursionManager* manager = data->excursionManager();
    ASSERT_TRUE(manager->needsUpdate(3));
    // Computing type 3 clears its own update flag and leaves that of type 1 set. The current step
    // ends on the last one, index 6 of 7.
    data->computeExcursion(3);
    EXPECT_FALSE(manager->needsUpdate(3));
    EXPECT_TRUE(manager->needsUpdate(1));
    const Excursion& protrusion = data->excursions()[3];
    ASSERT_EQ(protrusion.stepTransforms.size(), 7u);
    EXPECT_EQ(protrusion.currentStep, 6);
    // Each step's transform is the case-space upper transform at its closed position.
    const XForm last = protrusion.stepTransforms[6];
    const ExcursionStep step = protrusion.steps[6];
    const XForm again = data->upperTransformAt(step.p, step.q, step.alpha);
    // Compares the three rotation rows with their translation column; the fourth matrix row is not
    // checked.
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(last(i, j), again(i, j), 1e-12);
    // Column 3 holds the translation. Without this check, two identity transforms would also pass
    // the comparison above.
    EXPECT_GT(std::fabs(last(1, 3)) + std::fabs(last(0, 3)) + std::fabs(last(2, 3)), 1e-6) << "moved";
    for (int tooth : {3, 30})
        EXPECT_EQ(data->toothEnvelopes()[static_cast<std::size_t>(tooth)]->surface().rows(), 40u);

    // setStep: the step index and the frame offset against the rest position.
    articulator->currentExcursion = 3;
    articulator->setStep(4);
    EXPECT_EQ(articulator->sliderStep, 4);
    EXPECT_EQ(data->excursions()[3].currentStep, 4);
    const ExcursionStep& fourth = data->excursions()[3].steps[4];
    const Point3 origin = data->kinematics()->getUpperPosition(fourth.p, fourth.q, fourth.alpha).origin;
    EXPECT_NEAR(
        articulator->frameOffset().distance(Vector3(origin - data->kinematics()->referenceFrame().origin)),
        0.0, 1e-12);
    articulator->setStep(0);
    EXPECT_EQ(articulator->frameOffset().length(), 0.0);
}

// Each prerequisite of the loader fails the construction with its text.
TEST_F(VirtArticulatorTest, LoaderFailuresNameTheirPrerequisite)
{
    CObj3D upper = m_upper, lower = m_lower;
    // Returns the text of the loader's exception, or an empty string if construction succeeds.
    // Exceptions not derived from runtime_error escape and fail the test.
    auto messageOf = [&](int caseId, CObj3D* u, CObj3D* l)
    {
        try
        {
            VADATALoader loader(caseId, &m_root, &m_context, u, l);
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    // The unchanged case must load first; otherwise the later messages could not be put down to
    // the one thing each call alters.
    EXPECT_EQ(messageOf(kVaCase, &upper, &lower), "");
    EXPECT_EQ(messageOf(4712, &upper, &lower), "fail to load implant information.");
    EXPECT_EQ(messageOf(kVaCase, nullptr, nullptr), "fail to load casts") << "no cast files";
    // One tooth at cost 10 fails on the count; four teeth at cost 500 fail on the cost. Both give
    // the same text.
    storeArchFit(1, 10.0);
    EXPECT_EQ(messageOf(kVaCase, &upper, &lower), "ArchFit Check failed") << "one tooth";
    storeArchFit(4, 500.0);
    EXPECT_EQ(messageOf(kVaCase, &upper, &lower), "ArchFit Check failed") << "cost 500";
    // Puts back a fit that passes, so the missing crown is the one prerequisite left to fail.
    storeArchFit(4, 10.0);
    // Detach before deleting, or the root would keep a pointer to a freed child; the fixture's
    // slot is cleared for the same reason.
    m_root.removeChild(m_crowns[30]);
    delete m_crowns[30];
    m_crowns[30] = nullptr;
    test::LogCapture log;
    EXPECT_EQ(messageOf(kVaCase, &upper, &lower), "Crown Load failed");
    EXPECT_TRUE(log.contains("could not get ACM crown in VADATALoader::loadCrownObj()", "ERROR"));
}

TEST(VADATALoaderTransforms, CaseToWorkUndoesTheArchPlacementInInches)
{
    const XForm placement(0.1, -0.2, 0.3, Triplet(2, -1, 4), Triplet(1, 1, 1));
    const Point3 p(3, 5, -7);
    const Point3 inArch = KTV::detail::inverseXForm(placement).transformPoint(p);
    // Given casts are in the crowns' units: S^-1 F^-1.
    EXPECT_NEAR(
        KTV::detail::caseToWorkTransform(placement, true).transformPoint(p).distance(Point3(inArch / 25.4)),
        0.0, 1e-12);
    // Cast files are in inches: S^-1 F^-1 S.
    const Point3 fromFile = KTV::detail::inverseXForm(placement).transformPoint(Point3(p * 25.4));
    // The placement's translation is in millimetres, so inch points are scaled up first: (3, 5,
    // -7) becomes (76.2, 127, -177.8), is taken through the inverse placement and divided by 25.4
    // again.
    EXPECT_NEAR(KTV::detail::caseToWorkTransform(placement, false)
                    .transformPoint(p)
                    .distance(Point3(fromFile / 25.4)),
                0.0, 1e-12);
}

} // namespace

namespace
{

TEST_F(VirtArticulatorTest, AllFiveExcursionsRunAndRecordTheirSteps)
{
    VirtArticulator* articulator = create();
    ASSERT_TRUE(articulator->valid);
    VADATA* data = articulator->data();
    // Step counts by type: a single position for type 0, seven steps for types 1 to 3 and none for
    // type 4.
    const std::size_t counts[] = {1, 7, 7, 7, 0};
    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE(excursionName(type));
        data->computeExcursion(type);
        const Excursion& excursion = data->excursions()[static_cast<std::size_t>(type)];
        ASSERT_EQ(excursion.steps.size(), counts[type]);
        EXPECT_EQ(excursion.stepContacts.size(), counts[type]);
        // The contact lists have one entry per cast or crown, not per step, so they hold one entry
        // even for type 4 with its zero steps.
        ASSERT_EQ(excursion.upperCastContacts.size(), 1u);
        ASSERT_EQ(excursion.upperCrownContacts.size(), 1u);
        // The crown ids here are 200 plus the tooth number: 203 for tooth 3 and 230 for tooth 30.
        EXPECT_EQ(excursion.upperCrownContacts[0].id, 203);
        ASSERT_EQ(excursion.lowerCrownContacts.size(), 1u);
        EXPECT_EQ(excursion.lowerCrownContacts[0].id, 230);
        EXPECT_EQ(excursion.stepTransforms.size(), counts[type]);
        if (type < 4)
        {
            EXPECT_FALSE(data->excursionManager()->needsUpdate(type));
        }
        EXPECT_EQ(articulator->rigidUpdate(type), static_cast<int>(counts[type]));
    }
}

} // namespace
