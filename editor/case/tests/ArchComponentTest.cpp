// The arch components on a real arch model (generated crown templates and dual shape model): the
// children of both arches, the common frame, the stored arch and crown records, the crown
// options and the solver rule of the combined arch.
#include "editor/case/ArchComponent.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/CrownConnectorComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"

#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionArchCmd.h"
#include "components/crowns/AnteriorComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/arch/Arch.h"
#include "design/arch/CrownConnector.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using brandel::ACMComponent;
using brandel::ArchComponent;
using brandel::CombinedArchComponent;

constexpr int kCase = 10003206;

// Fills just the translation column of a default transform, which these tests use as the identity.
KTV::XForm translation(double x, double y, double z)
{
    KTV::XForm t;
    t(0, 3) = x;
    t(1, 3) = y;
    t(2, 3) = z;
    return t;
}

// Compares all sixteen elements one by one, so a failure names the transform and the row and
// column that differ.
void expectSameXForm(const KTV::XForm& a, const KTV::XForm& b, const std::string& what)
{
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), 1e-9) << what << " (" << r << ", " << c << ")";
}

// Runs on generated arch models and real record storage. Before each test the arch data are
// written and the two arch items, 107 and 108, are indexed; a test that stores another item has to
// index it itself, as the crown record test does with 203.
class ArchComponents : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the arch data are written to the test's root folder.
        DesignPoolTest::SetUp();
        KTV::fixtures::writeArchData(file("root"));
        indexTooth(kCase, 107);
        indexTooth(kCase, 108);
    }
};

// Repeats each test of the fixture for every back end that designBackEnds() supplies, with
// backEndName labelling the runs.
INSTANTIATE_TEST_SUITE_P(BackEnds, ArchComponents, KTV::test::designBackEnds(), KTV::test::backEndName);

// Checks the tree that the constructor builds: names, identifiers, tooth numbers and parents for
// both arches.
TEST_P(ArchComponents, BothArchesHoldACrownPerToothAndAConnectorBetweenNeighbours)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    EXPECT_EQ(arch.getName(), "Arch");
    EXPECT_EQ(arch.getId(), 110);
    EXPECT_TRUE(arch.isA(KTV::TypeIds::CombinedArchComponent));
    EXPECT_FALSE(arch.isA(KTV::TypeIds::ArchComponent));
    // Fatal, unlike the checks above, because the rest of the test works through both arches.
    ASSERT_EQ(arch.getChildren().size(), 2u);

    struct Side
    {
        ArchComponent* arch;
        const char* name;
        int id;
        const char* prefix;
        int firstTooth;
    };
    // With 14 crowns per arch, first tooth 2 gives teeth 2 to 15 and first tooth 18 gives 18 to
    // 31.
    for (const Side& side : {Side{arch.getUpperArch(), "UpperArch", 107, "Upper", 2},
                             Side{arch.getLowerArch(), "LowerArch", 108, "Lower", 18}})
    {
        EXPECT_EQ(side.arch->getName(), side.name);
        EXPECT_EQ(side.arch->getId(), side.id);
        EXPECT_TRUE(side.arch->isA(KTV::TypeIds::ArchComponent));
        EXPECT_EQ(side.arch->getCaseId().id, kCase);
        const std::vector<ACMComponent*> crowns = side.arch->getCrownComponents();
        // The size is asserted before the loop, so that a wrong count stops the test instead of
        // checking the wrong teeth.
        ASSERT_EQ(crowns.size(), 14u) << side.name;
        for (std::size_t i = 0; i < crowns.size(); ++i)
        {
            const int tooth = side.firstTooth + static_cast<int>(i);
            EXPECT_EQ(crowns[i]->getName(), std::string("ACMComp") + side.prefix + std::to_string(tooth));
            EXPECT_EQ(crowns[i]->getToothNumber(), tooth);
            EXPECT_EQ(crowns[i]->getCaseId().id, kCase);
            EXPECT_EQ(crowns[i]->getId(), 0);
        }
        const KTV::Arch& model = *side.arch->getArchModel();
        // A connector sits between neighbours, so 14 crowns need 13 connectors, numbered 0 to 12
        // in the component names.
        ASSERT_EQ(model.connectors.size(), 13u);
        for (std::size_t i = 0; i < model.connectors.size(); ++i)
        {
            // The component is looked up by its model pointer, not by its index, which ties each
            // name to the right model.
            brandel::CrownConnectorComponent* connector =
                side.arch->getConnectorComponent(model.connectors[i]);
            ASSERT_NE(connector, nullptr);
            EXPECT_EQ(connector->getName(),
                      std::string("CrownConnectorComp") + side.prefix + std::to_string(i));
        }
        EXPECT_EQ(side.arch->getConnectorComponent(nullptr), nullptr);
    }
    EXPECT_EQ(arch.getCrownComponent(8)->getParent(), arch.getUpperArch());
    EXPECT_EQ(arch.getCrownComponent(24)->getParent(), arch.getLowerArch());
    EXPECT_EQ(arch.getCrownComponent(1), nullptr) << "the arches run from second molar to second molar";

    // A connector component takes the tooth number of its model's first crown.
    auto* model = new KTV::CrownConnector(nullptr, nullptr);
    // The second crown is left null, so the expected number 6 can come from the first crown alone.
    model->firstCrown = arch.getUpperArch()->getArchModel()->findCrown(6);
    brandel::CrownConnectorComponent connector(arch.getUpperArch(), "Connector", model);
    EXPECT_EQ(connector.getToothNumber(), 6);
    EXPECT_EQ(connector.getCaseId().id, kCase);
}

// setArchTransforms() derives a common frame from both arches. The arches become relative to that
// frame, yet their combined placement must still equal what was passed in.
TEST_P(ArchComponents, CommonFrameKeepsTheArchesWhereTheirStoredPlacementPutsThem)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    // The two placements differ in every coordinate, so swapped arches would be noticed.
    const KTV::XForm upper = translation(1.0, 2.0, -3.0);
    const KTV::XForm lower = translation(0.0, -9.0, 0.5);
    arch.setArchTransforms(upper, lower);

    const KTV::XForm frame = arch.getTransform();
    KTV::Vector3 x, y, z;
    // Unit lengths and right angles show that the frame is rigid, without scale or shear.
    frame.getAxes(x, y, z);
    EXPECT_NEAR(x.length(), 1.0, 1e-9);
    EXPECT_NEAR(y.length(), 1.0, 1e-9);
    EXPECT_NEAR(z.length(), 1.0, 1e-9);
    EXPECT_NEAR(x.dot(y), 0.0, 1e-9);
    EXPECT_NEAR(y.dot(z), 0.0, 1e-9);
    // Guards against a frame left at the origin, with which the placement checks below would prove
    // little.
    EXPECT_GT(std::abs(frame(0, 3)) + std::abs(frame(1, 3)) + std::abs(frame(2, 3)), 0.0);

    expectSameXForm(arch.getUpperArchTransform(), upper, "upper");
    expectSameXForm(arch.getLowerArchTransform(), lower, "lower");

    // The frame origin is the midpoint of the two arches' molar midpoints.
    KTV::Vector3 ux, uy, uz, lx, ly, lz;
    KTV::Point3 upperOrigin, lowerOrigin;
    arch.getUpperArch()->computeArchFrame(ux, uy, uz, upperOrigin, true);
    arch.getLowerArch()->computeArchFrame(lx, ly, lz, lowerOrigin, true);
    EXPECT_NEAR(frame(0, 3), (upperOrigin.x + lowerOrigin.x) / 2, 1e-9);
    EXPECT_NEAR(frame(1, 3), (upperOrigin.y + lowerOrigin.y) / 2, 1e-9);
    EXPECT_NEAR(frame(2, 3), (upperOrigin.z + lowerOrigin.z) / 2, 1e-9);
    EXPECT_NEAR(ux.length(), 1.0, 1e-9);

    // A crown point is placed by the crown's placement and its arch's local transform.
    KTV::Point3 point;
    arch.getCrownPoint(point, 8, 1);
    KTV::LSMCrown* crown = arch.getUpperArch()->getArchModel()->findCrown(8);
    KTV::Point3 local;
    // The point is fetched in the crown's local coordinates, so that the test can apply the
    // placements itself.
    crown->getControlPointPosition(local, 1, true);
    // The crown's placement is applied first, then the arch's; the combined arch's own frame is
    // not part of this product.
    const KTV::Point3 expected =
        (arch.getUpperArch()->getTransform() * crown->getXForm()).transformPoint(local);
    EXPECT_NEAR(point.x, expected.x, 1e-12);
    EXPECT_NEAR(point.y, expected.y, 1e-12);
    EXPECT_NEAR(point.z, expected.z, 1e-12);
}

// The last constructor argument is 1 here and 0 in the other tests. With 1, setArchTransforms()
// leaves the frame and the upper arch's local transform at identity, while crown options still get
// through.
TEST_P(ArchComponents, ACombinedArchThatIsNotReadyKeepsItsFrameAndCrowns)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 1);
    arch.setArchTransforms(translation(1, 2, 3), translation(4, 5, 6));
    expectSameXForm(arch.getTransform(), KTV::XForm(), "own frame");
    expectSameXForm(arch.getUpperArch()->getTransform(), KTV::XForm(), "upper arch");
    arch.setCrownOptionA(1);
    EXPECT_TRUE(arch.getUpperArch()->getArchModel()->findCrown(8)->closedBottom)
        << "the option reaches the crowns even when they are not updated";
}

// Option A ends up in closedBottom and option B in bottomMode, on the crowns of both arches.
TEST_P(ArchComponents, CrownOptionsReachEveryCrownOfBothArchesOnlyWhenChanged)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    arch.setCrownOptionB(1);
    EXPECT_EQ(arch.getLowerArch()->getArchModel()->findCrown(24)->bottomMode, 1);
    // Going from 1 to 2 shows that a later change replaces the first value; the loop then expects
    // 2 on all crowns.
    arch.setCrownOptionB(2);
    arch.setCrownOptionA(1);
    for (ArchComponent* side : {arch.getUpperArch(), arch.getLowerArch()})
        for (KTV::LSMCrown* crown : side->getArchModel()->crowns)
        {
            EXPECT_EQ(crown->bottomMode, 2) << crown->toothNumber;
            EXPECT_TRUE(crown->closedBottom) << crown->toothNumber;
        }
}

// Follows one pair of arches through insert, update and read back. The log tells inserts from
// updates, and the DAO shows what was really stored.
TEST_P(ArchComponents, FirstSaveInsertsTheArchesAndTheSecondUpdatesThem)
{
    KTV::test::LogCapture log("morvane.zpr.components.archcomponent");
    auto arch = std::make_unique<CombinedArchComponent>(nullptr, brandel::CaseId(kCase), 0);
    arch->setArchTransforms(translation(1, 2, 3), translation(0, -9, 0));
    // Only the upper arch gets coefficients, so the 0.5 read back later identifies the record of
    // item 107.
    arch->getUpperArch()->getArchModel()->getParameters().setCoefficients({0.5, -0.25, 0.125, 0, 0});

    KTV::SaveRecCmd save;
    // One command object is sent twice: the first pass stores new rows, the second has to find
    // them already stored.
    arch->handleEvent(save);
    arch->handleEvent(save);
    std::vector<std::string> infos = log.messagesAt("INFO");
    // Two arches times two saves make four messages; the loops below index them, hence the fatal
    // check.
    ASSERT_EQ(infos.size(), 4u);
    for (int i : {0, 1})
        EXPECT_NE(infos[i].find(") : inserted arch parameters, id is "), std::string::npos) << infos[i];
    for (int i : {2, 3})
        EXPECT_NE(infos[i].find(") : updated arch parameters, id is "), std::string::npos) << infos[i];
    // Searching backwards from position 0 matches a prefix only, so message 0 must start with
    // 10003206-107 and the upper arch is saved before the lower.
    EXPECT_EQ(infos[0].rfind(std::to_string(kCase) + "-107 (", 0), 0u) << infos[0];
    EXPECT_EQ(infos[1].rfind(std::to_string(kCase) + "-108 (", 0), 0u) << infos[1];

    // The record is read through the DAO directly, so the check does not depend on the component's
    // own loading.
    std::unique_ptr<KTV::ArchParametersDAO> dao(KTV::ArchParametersDAOFactory::getDAO(""));
    const KTV::ArchParameters stored = dao->read(kCase, 107, nullptr);
    EXPECT_EQ(stored.getVersion(), "12.7.3-1");
    EXPECT_EQ(stored.getOperation(), "ZPR6 Operation");
    EXPECT_NEAR(stored.getCoefficients().at(0), 0.5, 1e-6);

    // A fresh arch reads the records back and takes the common frame again.
    auto reread = std::make_unique<CombinedArchComponent>(nullptr, brandel::CaseId(kCase), 0);
    KTV::SelectRecCmd select;
    reread->handleEvent(select);
    EXPECT_NEAR(reread->getUpperArch()->getArchModel()->getParameters().getCoefficients().at(0), 0.5, 1e-6);
    // The first check is the stored placement itself, the second the placement as seen through the
    // recomputed frame; both must give (1, 2, 3).
    expectSameXForm(reread->getUpperArch()->getArchXForm(), translation(1, 2, 3), "stored upper placement");
    expectSameXForm(reread->getUpperArchTransform(), translation(1, 2, 3), "placement after the frame");
}

// A row exists here but its matrix is all zeros, which must not be used as a placement because it
// would collapse every point to the origin.
TEST_P(ArchComponents, AnArchWithoutAStoredTransformLoadsTheIdentity)
{
    std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
    transformers->create(kCase, 108, KTV::Transformer(), "ZPR6 Operation");
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    // Starting from (7, 7, 7) makes the load visible: an identity afterwards cannot be a leftover.
    arch.getLowerArch()->setArchXForm(translation(7, 7, 7));
    arch.getLowerArch()->dbselect();
    expectSameXForm(arch.getLowerArch()->getArchXForm(), KTV::XForm(), "all zeros read as identity");
}

// Tooth 3 is stored as item 203, and the stored matrix includes the placement of its arch.
TEST_P(ArchComponents, CrownRecordsAreStoredUnderTwoHundredPlusTheTooth)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    indexTooth(kCase, 203);
    ACMComponent* crown = arch.getCrownComponent(3);
    ASSERT_NE(crown, nullptr);
    // The arch's (0, 0, 2) times the crown's (5, 0, 0) gives (5, 0, 2), the value expected in the
    // record.
    arch.getUpperArch()->setTransform(translation(0, 0, 2));
    crown->setTransform(translation(5, 0, 0));

    KTV::SaveRecCmd save;
    crown->handleEvent(save);
    std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
    expectSameXForm(KTV::XForm(transformers->read(kCase, 203)), translation(5, 0, 2), "parent times own");

    // With x changed to 6, the row must now read (6, 0, 2), which shows that the second save
    // replaced it.
    crown->setTransform(translation(6, 0, 0));
    crown->handleEvent(save);
    expectSameXForm(KTV::XForm(transformers->read(kCase, 203)), translation(6, 0, 2),
                    "the second save updates");

    // Moved away from the saved placement, so that the select has something to bring back.
    crown->setTransform(translation(1, 1, 1));
    KTV::SelectRecCmd select;
    crown->handleEvent(select);
    expectSameXForm(crown->getTransform(), translation(6, 0, 2), "read back");

    // Tooth 4 was not saved, so the select finds no row and must leave the placement as it was.
    ACMComponent* unstored = arch.getCrownComponent(4);
    const KTV::XForm before = unstored->getTransform();
    unstored->handleEvent(select);
    expectSameXForm(unstored->getTransform(), before, "a missing row is never applied");
}

// Connector 0 joins teeth 2 and 3, the first two crowns of the upper arch.
TEST_P(ArchComponents, ConnectorTakesTheWorldPlacementsOfItsTwoCrowns)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    const KTV::Arch& model = *arch.getUpperArch()->getArchModel();
    brandel::CrownConnectorComponent* connector =
        arch.getUpperArch()->getConnectorComponent(model.connectors[0]);
    // Moving the common parent as well as both crowns makes world and local placements differ, so
    // copying the local ones would fail.
    arch.setTransform(translation(0, 3, 0));
    arch.getCrownComponent(2)->setTransform(translation(1, 0, 0));
    arch.getCrownComponent(3)->setTransform(translation(2, 0, 0));
    // Called after the moves, since the connector model holds copies of the placements and not
    // references to the crowns' transforms.
    connector->updateCrownTransforms();
    expectSameXForm(model.connectors[0]->firstPlacement, arch.getCrownComponent(2)->getWorldTransform(),
                    "first");
    expectSameXForm(model.connectors[0]->secondPlacement, arch.getCrownComponent(3)->getWorldTransform(),
                    "second");
}

TEST_P(ArchComponents, RevalidateAddsTheArchRuleToTheGlobalSolver)
{
    CombinedArchComponent arch(nullptr, brandel::CaseId(kCase), 0);
    KTV::CSolver solver(true);
    // The global pointer refers to a local solver, so it is reset right after revalidate() and
    // does not outlive the object.
    KTV::globalSolver = &solver;
    arch.revalidate();
    KTV::globalSolver = nullptr;
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(solver.getConstraints().size(), 1u);
    EXPECT_TRUE(solver.getConstraints().front()->isFor(&arch));
}

// Sends one command to a small case tree and follows it to the arches and to the tooth unit that
// sits outside the arch component.
TEST_P(ArchComponents, AnArchCommandSetsBothArchesAndTheUnitsOfItsCrowns)
{
    KTV::QuorvaneCaseComp caseRoot(brandel::CaseId(kCase), 0);
    auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(kCase), 8, 0);
    caseRoot.addChild(restoration);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(kCase), 8);
    restoration->addChild(unit);
    unit->addChild(new KTV::AnteriorComp("Crown", brandel::CaseId(kCase), 8));
    // Created with new because it joins the case tree, where it can reach the unit of tooth 8;
    // arches without a parent live on the stack in other tests.
    auto* arch = new CombinedArchComponent(nullptr, brandel::CaseId(kCase), 0);
    caseRoot.addChild(arch);

    KTV::UpdateExpressionArchCmd command;
    KTV::ArchParameters parameters;
    parameters.setCoefficients({0.3, 0, 0, 0, 0});
    command.setArchParameters(parameters);
    command.setArchTransform(translation(1, 2, 3));
    KTV::ToothUnitParameters unitParameters;
    unitParameters.crownTransform.setCenterFl(1.25);
    // Tooth 30 has parameters but no unit in this tree, so the command also covers an entry with
    // nothing to apply it to.
    command.setUnitParameters({{8, unitParameters}, {30, unitParameters}});
    arch->handleEvent(command);

    for (ArchComponent* side : {arch->getUpperArch(), arch->getLowerArch()})
    {
        EXPECT_NEAR(side->getArchModel()->getParameters().getCoefficients().at(0), 0.3, 1e-12)
            << side->getName();
        expectSameXForm(side->getArchXForm(), translation(1, 2, 3), side->getName());
    }
    expectSameXForm(arch->getUpperArchTransform(), translation(1, 2, 3), "the frame keeps the placement");
    KTV::ToothUnitParameters applied;
    EXPECT_EQ(unit->getToothUnitParameters(applied).crownTransform.getCenterFl(), 1.25);

    // A different placement is put into the same command, so the result shows that undo applies
    // what the command carries now and not a remembered earlier state.
    command.setArchTransform(translation(0, 0, 1));
    arch->handleUndoEvent(command);
    expectSameXForm(arch->getLowerArch()->getArchXForm(), translation(0, 0, 1),
                    "undo applies the command too");
}

// Builds a full tree, because the mirrored cast below the upper cast has to find the combined arch
// in another branch under the same root.
TEST_P(ArchComponents, MirrorPlaneIsTheSagittalPlaneOfTheCombinedArchThroughTheCentralPoint)
{
    brandel::CaseModel model("CaseModel", brandel::CaseId(kCase));
    auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, brandel::CaseId(kCase), 0, &model);
    model.getTree().setRoot(root);
    auto* cast = new brandel::UpperCastComponent(root, "UpperCast", brandel::CaseId(kCase), "no-surface", 1);
    brandel::MirroredCastComponent* mirror = cast->getMirroredCast(nullptr);
    auto* caseRoot = new KTV::QuorvaneCaseComp(brandel::CaseId(kCase), 0);
    root->addChild(caseRoot);
    auto* arch = new CombinedArchComponent(nullptr, brandel::CaseId(kCase), 0);
    caseRoot->addChild(arch);
    // Opposite shifts along y keep the two arches distinct while the frame is derived from both.
    arch->setArchTransforms(translation(0, 1, 0), translation(0, -1, 0));

    // The plane through the frame's origin and its points (0, 1, 0) and (0, 0, 1).
    auto expectFramePlane = [](const KTV::Plane4& plane, const KTV::XForm& frame, const std::string& what)
    {
        // A fatal failure here leaves only the lambda, and the test goes on with its next check.
        ASSERT_TRUE(plane.isValid()) << what;
        // Three points that are not on one line fix a plane; these have x = 0, so together they
        // describe the frame's own yz plane.
        for (const KTV::Point3& p : {KTV::Point3(0, 0, 0), KTV::Point3(0, 1, 0), KTV::Point3(0, 0, 1)})
            EXPECT_NEAR(plane.distance(frame.transformPoint(p)), 0.0, 1e-9) << what;
    };
    mirror->setEnabled(true);
    // A copy, kept so that the plane can still be compared with this frame after the arch has been
    // rotated.
    const KTV::XForm frame = arch->getTransform();
    expectFramePlane(mirror->getWorkingPlane(), frame, "first plane");
    expectFramePlane(mirror->getAppliedPlane(), frame, "applied plane");
    EXPECT_NEAR(mirror->getWorkingPlane().distance(mirror->getWorkingPoint()), 0.0, 1e-9);
    // The central point need not lie on the plane, so the working point is compared with its
    // projection.
    const KTV::Point3 central = arch->getUpperArch()->getCentralPoint();
    const KTV::Point3 projected = mirror->getWorkingPlane().project(central);
    EXPECT_NEAR(mirror->getWorkingPoint().x, projected.x, 1e-9)
        << "the upper arch's central point, projected";
    EXPECT_NEAR(mirror->getWorkingPoint().z, projected.z, 1e-9);
    const KTV::Line axis = mirror->getMirrorAxis();
    EXPECT_NEAR(axis.getOrigin().x, frame(0, 3), 1e-9);
    EXPECT_NEAR(axis.getOrigin().y, frame(1, 3), 1e-9);

    // Once computed, enabling again keeps the plane; a forced update takes the moved frame.
    arch->rotateY(20.0);
    // The arch has been turned by 20 degrees, so a recomputed plane would no longer fit the copied
    // frame.
    mirror->setEnabled(true);
    expectFramePlane(mirror->getWorkingPlane(), frame, "kept plane");
    mirror->updateMirrorPlane(true);
    // The current frame is fetched again here, as the copy still describes the arch before its
    // rotation.
    expectFramePlane(mirror->getWorkingPlane(), arch->getTransform(), "forced update");
}

} // namespace
