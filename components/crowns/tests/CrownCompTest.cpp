/*
 * Exercises a crown component inside a small case tree, from its numbering and pairing to its
 * transforms, parameter record, surface model, octree and distance map. The tests usually build a
 * case root, hang a unit and a crown below it as raw pointers that the tree takes over, hand the
 * crown a model, and read the results back through the component. Later tests link a parametric
 * and a statistical model as partners, switch between them and compare what the component answers
 * with the model's own state. Configuration overrides, session flags and loaded templates outlive
 * a single test, so several tests set them first or put them back at the end.
 */
#include "components/crowns/CrownComp.h"
#include "components/crowns/CreateCrownModel.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Triplet.h"
#include "services/Config.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::Point3;
using KTV::Vector3;

// The case root's number search over its tree, as the case answers it.
class CaseRoot : public KTV::QuorvaneCaseComp
{
public:
    CaseRoot() : QuorvaneCaseComp(brandel::CaseId(7), 0) {}
    // Walks the descendants in tree order and returns the first part that carries the number, or
    // null when there is none. Nodes that are not ZPRComponents have no number to compare and are
    // skipped by the cast.
    brandel::ZPRComponent* findByNumber(int number) override
    {
        // Logged before the search, so a lookup that finds nothing is recorded too.
        asked.push_back(number);
        for (brandel::Component* node : getDescendants())
            if (auto* part = dynamic_cast<brandel::ZPRComponent*>(node))
                if (part->getNumber() == number)
                    return part;
        return nullptr;
    }
    // Grows with each lookup and is not cleared, so a test that expects a one-element list needs a
    // fresh root and must compare after the first lookup.
    std::vector<int> asked;
};

// A tooth unit with its crown below the case root; the tree owns both.
CrownComp* addCrown(brandel::Component& root, int tooth)
{
    // The crown is built with the plain tooth number but answers getNumber() with 200 plus that
    // tooth. The returned pointer is valid only while the root lives.
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
    root.addChild(unit);
    auto* crown = new CrownComp("Crown", brandel::CaseId(7), tooth);
    unit->addChild(crown);
    return crown;
}

// A crown answering as another crown class for the class limits.
class ClassedCrown : public CrownComp
{
public:
    ClassedCrown(int type) : CrownComp("Crown", brandel::CaseId(7), 4), m_type(type) {}
    // Adds one type to those the base class already answers for, so the crown still counts as a
    // CrownComp wherever that is asked.
    bool isA(int typeId) const override { return typeId == m_type || CrownComp::isA(typeId); }

private:
    int m_type;
};

// Compares coordinate by coordinate, so the tolerance holds per axis and not for the distance
// between the points. Vectors and oriented points are passed in as well, through their conversion
// to a Point3.
void expectNear(const Point3& a, const Point3& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CrownComp, NumbersItselfByToothAndRefusesOthers)
{
    // Teeth 1 and 32 are the ends of the range: they give 201 and 232, the limits quoted in the
    // refusal message below.
    for (int tooth : {1, 8, 32})
    {
        CrownComp crown("Crown", brandel::CaseId(7), tooth);
        EXPECT_EQ(crown.getNumber(), 200 + tooth);
        EXPECT_EQ(crown.getTypeId(), 9177);
        EXPECT_TRUE(crown.isA(9177));
        EXPECT_TRUE(crown.isA(KTV::TypeIds::ToothPartComp));
        EXPECT_FALSE(crown.isA(KTV::TypeIds::TempCrownComp));
        EXPECT_EQ(crown.getModel(), nullptr);
    }
    // The threshold is a static member shared by the whole class, so a test that changes it
    // without putting it back can make this check fail.
    EXPECT_DOUBLE_EQ(CrownComp::contactThreshold.load(), 0.03);
    try
    {
        // Tooth 0 would become number 200, one below the range. The constructor must refuse it
        // with the same message as setNumber.
        CrownComp crown("Crown", brandel::CaseId(7), 0);
        ADD_FAILURE() << "tooth 0 accepted";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "CrownComp::setNumber-- crown number not in range [201-232].");
    }
    CrownComp crown("Crown", brandel::CaseId(7), 5);
    // 200 and 233 lie just outside the two ends of the range, 805 far beyond it.
    for (int number : {200, 233, 805})
    {
        try
        {
            crown.setNumber(number);
            ADD_FAILURE() << number << " accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "CrownComp::setNumber-- crown number not in range [201-232].");
        }
        // A refused number must leave the earlier one in place, here 200 + 5.
        EXPECT_EQ(crown.getNumber(), 205);
    }
}

TEST(CrownComp, FindsThePairedCrownOfTheSameArch)
{
    struct Case
    {
        int tooth;
        int asked;
    };
    // Paired teeth mirror each other across the middle of their arch. Teeth 1 to 16 add up to 17
    // with their partner, so 3 asks for 14, that is 214; teeth 17 to 32 add up to 49, so 19 asks
    // for 30, that is 230.
    for (const Case& c : {Case{3, 214}, Case{19, 230}, Case{8, 209}, Case{16, 201}, Case{17, 232}})
    {
        CaseRoot root;
        CrownComp* crown = addCrown(root, c.tooth);
        // The partner is not in the tree yet, so the lookup returns null, but it must have asked
        // the root exactly once and for the right number.
        EXPECT_EQ(crown->getPairedCrown(), nullptr);
        ASSERT_EQ(root.asked, std::vector<int>{c.asked}) << "tooth " << c.tooth;
        // Turns the number asked for back into a tooth, for example 214 into 14, so the crown
        // added is the one the lookup was after.
        CrownComp* other = addCrown(root, c.asked - 200);
        EXPECT_EQ(crown->getPairedCrown(), other);
        EXPECT_EQ(other->getPairedCrown(), crown);
        // Set on one crown only; the partner must report the flag as well.
        crown->setPairedFlag(true);
        EXPECT_TRUE(crown->isPaired());
        EXPECT_TRUE(other->isPaired());
    }
    CaseRoot root;
    // Without a partner in the tree the flag must still be stored on the crown itself, and the
    // null lookup must do no harm.
    CrownComp* alone = addCrown(root, 3);
    alone->setPairedFlag(true);
    EXPECT_TRUE(alone->isPaired());
}

TEST(CrownComp, ContactLimitsFollowTheCrownClass)
{
    struct Case
    {
        int type;
        double first, second;
        bool within;
    };
    // For the temporary and cemented types 0.2 itself is still within and 0.21 is out, whichever
    // of the two values carries it. The plain crown type accepts values as large as 1e30 but not
    // 1e39, which is beyond the largest float (about 3.4e38) though still a finite double.
    const Case cases[] = {
        {KTV::TypeIds::TempCrownComp, -0.2, 0.2, true},
        {KTV::TypeIds::TempCrownComp, -0.21, 0.0, false},
        {KTV::TypeIds::TempCrownComp, 0.0, 0.21, false},
        {KTV::TypeIds::CementedCrownComp, -0.2, 0.2, true},
        {KTV::TypeIds::CementedCrownComp, 0.21, 0.0, false},
        {KTV::TypeIds::CrownComp, -1e30, 1e30, true},
        {KTV::TypeIds::CrownComp, 0.0, 1e39, false},
    };
    for (const Case& c : cases)
    {
        ClassedCrown crown(c.type);
        EXPECT_EQ(crown.contactWithinLimits(c.first, c.second), c.within)
            << c.type << " " << c.first << " " << c.second;
    }
}

TEST(CrownComp, TransformsMapBetweenCaseAndCrownFrames)
{
    CaseRoot root;
    CrownComp* crown = addCrown(root, 14);
    // The cast is unchecked; it holds because addCrown put the crown directly below a
    // ToothUnitComp.
    auto* unit = static_cast<KTV::ToothUnitComp*>(crown->getParent());
    // The crown hands out the address of the unit's record, not a copy, which is why the angle set
    // through the crown further down can be read from the unit.
    ASSERT_EQ(crown->getTransformParameters(), &unit->getCrownTransformParameters());

    // Several angles and an offset are non-zero together, so a term left out of one direction of
    // the mapping would show in the round trip.
    KTV::TransformParameters t;
    t.setAngleFl(12.0);
    t.setAngleMd(-7.0);
    t.setHexRotation(30.0);
    t.setCenterFl(0.5);
    crown->setTransformParameters(t);
    EXPECT_DOUBLE_EQ(unit->getCrownTransformParameters().getAngleFl(), 12.0);

    // Three different sizes with mixed signs, so that swapped or mirrored axes cannot cancel out.
    const Point3 local(1.0, -2.0, 3.0);
    const Point3 world = crown->localToWorldPoint(local, false);
    Point3 back;
    crown->toLocalPoint(back, world, false);
    expectNear(back, local, 1e-9);
    // Two forward paths to the same point are held to 1e-12, while a trip there and back gets 1e-9
    // because rounding from the inverse adds up.
    expectNear(crown->getCrownToWorldTransform().transformPoint(local), world, 1e-12);
    KTV::XForm toCrown;
    crown->getWorldToCrown(toCrown, false);
    expectNear(toCrown.transformPoint(world), local, 1e-9);

    const Vector3 direction(0.0, -1.0, 0.0);
    const Vector3 worldDirection = crown->localToWorldVector(direction, false);
    expectNear(crown->worldToCrownVector(worldDirection, false), direction, 1e-9);
    // The position has to map like a point and the direction like a vector, so both parts are
    // checked against the separate calls above.
    const KTV::OrientedPoint3 oriented =
        crown->localToWorldOrientedPoint(KTV::OrientedPoint3(local, direction));
    expectNear(oriented, world, 1e-12);
    expectNear(oriented.direction, worldDirection, 1e-12);
    // The crown frame alone: the tilted axis but not the unit (here the identity placement).
    expectNear(crown->localToWorldPoint(local, true), world, 1e-9);
}

TEST(CrownComp, PathOfInsertionInTheCrownFrame)
{
    CaseRoot root;
    // The path of insertion is set on the restoration, so this tree needs that extra level above
    // the unit; addCrown would leave it out.
    auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 14, 0);
    root.addChild(restoration);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    restoration->addChild(unit);
    auto* crown = new CrownComp("Crown", brandel::CaseId(7), 14);
    unit->addChild(crown);
    restoration->setPoi(Vector3(0.0, -1.0, 0.0), false);
    KTV::TransformParameters t;
    t.setAngleFl(20.0);
    crown->setTransformParameters(t);
    Vector3 poi;
    // The result is checked by mapping it back to the case, where it must be the direction that
    // was set. That way the test does not depend on the sign convention of the tilt.
    crown->getLocalPoi(poi);
    // The case's path of insertion seen from the tilted crown: the tilt's inverse applied to it.
    expectNear(crown->localToWorldVector(poi, false), Vector3(0.0, -1.0, 0.0), 1e-9);
}

TEST(CrownComp, ParametersModifiedSinceLoadingFollowRecordAndTransform)
{
    CaseRoot root;
    CrownComp* crown = addCrown(root, 14);
    // Takes the present state as the reference, so the comparison straight after it must find no
    // change.
    crown->rememberLoadedParameters();
    EXPECT_FALSE(crown->parametersModifiedSinceLoading());
    // Starts from a copy of the current values, so the angle set next is the one difference from
    // the remembered state.
    KTV::TransformParameters t = *crown->getTransformParameters();
    t.setAngleMd(4.0);
    crown->setTransformParameters(t);
    EXPECT_TRUE(crown->parametersModifiedSinceLoading());
    // Moves the reference to the new state. From here the transform counts as unchanged, and the
    // next check can be met by the record alone.
    crown->rememberLoadedParameters();
    EXPECT_FALSE(crown->parametersModifiedSinceLoading());

    // The getter returns a reference, so this copy matters: the edit to p reaches the component
    // through applyParametersToModel and not before.
    KTV::CrownParameters p = crown->getAnatomicalCrownParameters();
    p.setCuspAngle(3.0);
    crown->applyParametersToModel(p);
    EXPECT_TRUE(crown->parametersModifiedSinceLoading());
}

TEST(CrownComp, OwnsItsModelAndRebuildsTheOctreeOnlyAfterAChange)
{
    CaseRoot root;
    CrownComp* crown = addCrown(root, 14);
    auto* model = new KTV::PosteriorCrown();
    KTV::Margin margin(100);
    model->setMargin(&margin);
    model->meshEnabled = true;
    // The component takes the model over; the local pointer stays useful for looking inside it
    // while it is the crown's model.
    crown->setModel(model);
    EXPECT_FALSE(crown->isAnatomical());
    // Two calls give the same address, so the getter exposes one stored record.
    EXPECT_EQ(&crown->getAnatomicalCrownParameters(), &crown->getAnatomicalCrownParameters());

    KTV::CrownParameters p = crown->getAnatomicalCrownParameters();
    // The defaults go in first; the cusp angle set after them is then the value that reaches the
    // model.
    p.initializePosterior();
    p.setCuspAngle(2.0);
    crown->applyParametersToModel(p);
    EXPECT_DOUBLE_EQ(model->parameters.getCuspAngle(), 2.0);

    // The output is the model's own poly data object. The call also has to come before the point
    // count is read, since it is what asks for an up-to-date surface.
    EXPECT_EQ(crown->getOutput().GetPointer(), model->polyData.GetPointer());
    EXPECT_GT(model->polyData->GetNumberOfPoints(), 0);

    KTV::Octree* first = crown->getCrownOctree();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getTriangleCount(), 0);
    // Nothing changed since the first call, so the same octree must come back without a new build.
    EXPECT_EQ(crown->getCrownOctree(), first);
    // Entry 2 is the smallest y, which is the highest level because heights run along -y. The
    // number is copied, since the first octree must not be used once the crown has changed.
    const double lowest = first->getBounds()[2];

    // A steeper occlusal table reaches higher (smaller y): only a rebuilt octree holds it.
    p.setCuspAngle(25.0);
    crown->applyParametersToModel(p);
    KTV::Octree* second = crown->getCrownOctree();
    ASSERT_NE(second, nullptr);
    // Comparing addresses would prove nothing here, as a new octree may land where the old one
    // was. The bounds must move up by more than 0.1 instead.
    EXPECT_LT(second->getBounds()[2], lowest - 0.1);
    EXPECT_EQ(crown->getCrownOctree(), second);

    KTV::TransformParameters t = *crown->getTransformParameters();
    t.setAngleFl(3.0);
    crown->setTransformParameters(t);
    // The model refers to the component's transform record by address, so both see the same
    // values.
    EXPECT_EQ(model->getTransformSource(), crown->getTransformParameters());
    // A crown may be left without a model. The component owned the old one, so the local pointer
    // must not be used from here on.
    crown->setModel(nullptr);
    EXPECT_EQ(crown->getModel(), nullptr);
}

TEST(CrownComp, RulesOfOnePassShareOneOctreeBuild)
{
    // Rules on several workers ask for the crown's octree at once, some right after a change: every
    // caller gets the same current octree and queries it while the others ask again.
    CaseRoot root;
    CrownComp* crown = addCrown(root, 14);
    auto* model = new KTV::PosteriorCrown();
    KTV::Margin margin(100);
    model->setMargin(&margin);
    model->meshEnabled = true;
    crown->setModel(model);
    KTV::CrownParameters p = crown->getAnatomicalCrownParameters();
    p.initializePosterior();
    crown->applyParametersToModel(p);
    // Brings the output up to date before the loop, so both passes begin with a change to a crown
    // that already has a surface.
    crown->getOutput();
    // Two different angles, so the second pass starts from an octree that has gone stale and not
    // from an untouched one.
    for (double cuspAngle : {5.0, 20.0})
    {
        p.setCuspAngle(cuspAngle);
        crown->applyParametersToModel(p);
        // One slot per worker. A worker writes its own elements and no others, so these vectors
        // need no lock; they must keep their size while the threads run.
        std::vector<KTV::Octree*> seen(4, nullptr);
        std::vector<int> hits(4, 0);
        std::vector<int> switched(4, 0);
        std::vector<std::thread> workers;
        // The index is captured by value because the loop variable moves on while the worker runs;
        // the rest is shared by reference and outlives the threads through the joins below.
        for (std::size_t w = 0; w < seen.size(); ++w)
            workers.emplace_back(
                [&, w]
                {
                    for (int i = 0; i < 20; ++i)
                    {
                        KTV::Octree* octree = crown->getCrownOctree();
                        // The slot is null in the first round, so that round is not counted. A
                        // later change of address would mean a second build within the pass,
                        // possibly while another worker still queries the earlier octree.
                        if (seen[w] && seen[w] != octree)
                            ++switched[w];
                        seen[w] = octree;
                        KTV::Point3 hit;
                        double distance = 0.0;
                        int triangle = -1;
                        bool behind = false;
                        // The ray starts at y = -30, above the biting surface, and runs down the
                        // crown's axis towards +y, so it must meet the surface in each of the 20
                        // rounds.
                        if (octree->intersectRay(KTV::Point3(0.0, -30.0, 0.0), KTV::Vector3(0.0, 1.0, 0.0),
                                                 hit, distance, triangle, true, behind, false, 1e30))
                            ++hits[w];
                    }
                });
        // The joins must come before the vectors are read; they make the workers' writes visible
        // to this thread.
        for (std::thread& t : workers)
            t.join();
        for (std::size_t w = 0; w < seen.size(); ++w)
        {
            // Equal addresses across the workers show that they shared one build, whichever of
            // them asked first.
            EXPECT_EQ(seen[w], seen[0]) << w;
            EXPECT_EQ(switched[w], 0) << w;
            EXPECT_EQ(hits[w], 20) << w;
        }
        // Queries alone must not mark the octree as stale.
        EXPECT_EQ(crown->getCrownOctree(), seen[0]);
    }
}

TEST(CrownComp, ResetsTheRecordInUseToItsClassDefaults)
{
    CaseRoot root;
    CrownComp* front = addCrown(root, 8);
    // The reference is kept across the reset and read afterwards, so the reset has to write into
    // the same record and not replace it.
    KTV::CrownParameters& record = front->getAnatomicalCrownParameters();
    // Moves the height away from its default so that the reset has something to undo.
    record.setCuspHeightFacial(3.0);
    front->resetParametersToDefaults();
    EXPECT_DOUBLE_EQ(record.getCuspHeightFacial(), 15.0);

    // The defaults depend on the tooth: 15.0 for the front tooth 8 above, 9.0 for the back tooth
    // 3.
    CrownComp* back = addCrown(root, 3);
    back->resetParametersToDefaults();
    EXPECT_DOUBLE_EQ(back->getAnatomicalCrownParameters().getCuspHeightFacial(), 9.0);
}

TEST(CrownModelFactory, PicksTheModelByToothAndSession)
{
    brandel::SessionData& session = brandel::SessionData::getInstance();
    session.anatomicalCrownModelsAllowed = false;
    // Set to true so that the first model made below has a flag to clear; a parametric crown must
    // leave it false.
    session.anatomicalCrownPresent = true;
    // The end teeth of the two front groups, 6 to 11 and 22 to 27. The next loop takes their
    // direct neighbours 5, 12, 21 and 28 as back teeth, so a boundary moved by one tooth fails.
    for (int tooth : {6, 11, 22, 27})
    {
        std::unique_ptr<KTV::Crown> model(KTV::createCrownModel(tooth));
        EXPECT_NE(dynamic_cast<KTV::AnteriorCrown*>(model.get()), nullptr) << tooth;
        EXPECT_FALSE(session.anatomicalCrownPresent);
    }
    for (int tooth : {1, 5, 12, 21, 28, 32})
    {
        std::unique_ptr<KTV::Crown> model(KTV::createCrownModel(tooth));
        EXPECT_NE(dynamic_cast<KTV::PosteriorCrown*>(model.get()), nullptr) << tooth;
        EXPECT_EQ(model->partner, nullptr);
    }

    // The session now permits statistical models but the configuration does not; both must agree
    // before one is made.
    session.anatomicalCrownModelsAllowed = true;
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Enable", "no"), 0);
    std::unique_ptr<KTV::Crown> disabled(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::AnteriorCrown*>(disabled.get()), nullptr);
    EXPECT_FALSE(session.anatomicalCrownPresent);

    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Enable", "yes"), 0);
    // Method names are case-sensitive. An unknown one falls back to the parametric crown and does
    // not return null, unlike createLSMCrown in the next test.
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "pca"), 0);
    std::unique_ptr<KTV::Crown> unknown(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::AnteriorCrown*>(unknown.get()), nullptr);
    EXPECT_FALSE(session.anatomicalCrownPresent);

    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "PCA"), 0);
    KTV::fixtures::DataRoot data("crown-factory");
    // The templates have to be in place before the statistical crown is made from them.
    KTV::fixtures::writeArchTemplates(data.acm());
    std::unique_ptr<KTV::Crown> statistical(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::LSMCrown*>(statistical.get()), nullptr);
    EXPECT_TRUE(session.anatomicalCrownPresent);
    // The session object is shared by the whole process, so the permission is withdrawn again for
    // the tests that follow.
    session.anatomicalCrownModelsAllowed = false;
}

TEST(StatisticalCrownFactory, MapsTheMethodNames)
{
    KTV::fixtures::DataRoot data("crown-factory");
    KTV::fixtures::writeArchTemplates(data.acm());
    struct Case
    {
        const char* method;
        bool made;
    };
    // The names must match exactly, including case: PCA and k-means give a crown, while pca and
    // K-means give null.
    for (const Case& c : {Case{"PCA", true}, Case{"k-means", true}, Case{"pca", false},
                          Case{"K-means", false}, Case{"ICA", false}})
    {
        std::unique_ptr<KTV::LSMCrown> crown(KTV::createLSMCrown(14, c.method));
        EXPECT_EQ(crown != nullptr, c.made) << c.method;
    }
    // With this method argument the outcome follows the configured item: k-means yields a crown,
    // none yields null.
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "k-means"), 0);
    EXPECT_NE(std::unique_ptr<KTV::LSMCrown>(KTV::createLSMCrown(14, "")), nullptr);
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "none"), 0);
    EXPECT_EQ(std::unique_ptr<KTV::LSMCrown>(KTV::createLSMCrown(14, "")), nullptr);
    // The override outlives this test, so a usable method is put back.
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "PCA"), 0);
}

// A plane quad of two triangles as an octree: axis 0, 1 or 2 fixed at value, 200 mm wide. A small
// triangle 20 mm farther along outward (+1 or -1), off every crown ray, gives the tree depth along
// the axis.
std::unique_ptr<KTV::Octree> planeOctree(int axis, double value, double outward)
{
    // The two in-plane axes follow the fixed one cyclically; axis 1, for example, gives u = 2 and
    // v = 0.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // Seven points of three coordinates: four quad corners, then the three corners of the small
    // triangle.
    std::unique_ptr<double[]> points(new double[21]);
    const double corners[7][2] = {{-100.0, -100.0}, {100.0, -100.0}, {100.0, 100.0}, {-100.0, 100.0},
                                  {90.0, 90.0},     {95.0, 90.0},    {90.0, 95.0}};
    for (int i = 0; i < 7; ++i)
    {
        // The quad lies at value and the small triangle 20 mm beyond it: value -20 with outward -1
        // puts the triangle at -40.
        points[i * 3 + axis] = i < 4 ? value : value + 20.0 * outward;
        points[i * 3 + u] = corners[i][0];
        points[i * 3 + v] = corners[i][1];
    }
    // The first two triangles share the quad's diagonal from point 0 to point 2; the third is the
    // small one.
    std::unique_ptr<std::int32_t[]> triangles(new std::int32_t[9]{0, 1, 2, 0, 2, 3, 4, 5, 6});
    // One normal per triangle, zeroed first so that setting the component along the axis is
    // enough. It points towards +axis whatever outward is.
    std::unique_ptr<double[]> normals(new double[9]{});
    for (int t = 0; t < 3; ++t)
        normals[t * 3 + axis] = 1.0;
    auto octree = std::make_unique<KTV::Octree>();
    // The arrays are given away here and carry no length of their own, so the counts 7 and 3 must
    // match what was filled in. The tree can be built only after this.
    octree->appendArrays(std::move(points), 7, std::move(triangles), std::move(normals), 3);
    octree->build(10, 6);
    return octree;
}

// A crown whose own record the tests read.
class OpenCrown : public CrownComp
{
public:
    OpenCrown(int tooth) : CrownComp("Crown", brandel::CaseId(7), tooth) {}
    // The component's own stored record. It differs from getAnatomicalCrownParameters(), which
    // answers with the statistical model's parameters while that model is current.
    KTV::CrownParameters& record() { return m_parameters; }
};

// Tooth 14 with a parametric crown linked to a statistical PCA crown, both over one margin.
class LinkedCrownModels : public ::testing::Test
{
protected:
    LinkedCrownModels()
    {
        // Must come before createLSMCrown, which builds the crown from these templates.
        KTV::fixtures::writeArchTemplates(m_data.acm());
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(unit);
        m_crown = new OpenCrown(14);
        unit->addChild(m_crown);
        // The statistical crown makes its parametric companion and hands it the margin.
        m_statistical = KTV::createLSMCrown(14, "PCA");
        // Fatal gtest assertions cannot be used in a constructor, so a broken setup is reported by
        // throwing.
        if (!m_statistical)
            throw std::runtime_error("no statistical crown");
        m_statistical->setMargin(&m_margin);
        m_parametric = dynamic_cast<KTV::PosteriorCrown*>(m_statistical->partner);
        // Both links are needed: the component finds the statistical model through the parametric
        // one and the other way round.
        if (!m_parametric || m_parametric->partner != m_statistical)
            throw std::runtime_error("no parametric companion");
        // The parametric crown starts as the current model; the statistical one is reached as its
        // partner.
        m_crown->setModel(m_parametric);
        m_crown->setTransformParameters(KTV::TransformParameters());
        // Passes on the component's own record, so the two models are placed by the same
        // transform.
        m_statistical->setTransformParameters(m_crown->getTransformParameters());
    }

    // Declared before the tree, so it is destroyed after it.
    KTV::fixtures::DataRoot m_data{"crown-linked-models"};
    CaseRoot m_root;
    KTV::Margin m_margin{100};
    // These three pointers own nothing: the crown belongs to the tree and both models belong to
    // the crown.
    OpenCrown* m_crown = nullptr;
    KTV::PosteriorCrown* m_parametric = nullptr;
    KTV::LSMCrown* m_statistical = nullptr;
};

TEST_F(LinkedCrownModels, SwitchingMakesThePartnerCurrentAndRemembersTheWidths)
{
    // The parametric model is current already, so the switch changes nothing, and a refresh in
    // that state must not measure widths: the reference stays 0.
    m_crown->switchToParametric();
    m_crown->refreshAnatomicalModel();
    EXPECT_EQ(m_crown->getModel(), m_parametric);
    EXPECT_DOUBLE_EQ(m_statistical->referenceWidthMD, 0.0);

    m_crown->switchToAnatomical();
    ASSERT_EQ(m_crown->getModel(), m_statistical);
    EXPECT_TRUE(m_crown->isAnatomical());
    // With the statistical model current, the record in use is that model's own.
    EXPECT_EQ(&m_crown->getAnatomicalCrownParameters(), &m_statistical->parameters);
    // The widths are contact point distances in the crown frame: right minus left along x, lingual
    // minus facial along z. The switch must have stored exactly these as reference widths.
    const double widthMD = m_statistical->getRightContactPoint().x - m_statistical->getLeftContactPoint().x;
    const double widthFL =
        m_statistical->getLingualContactPoint().z - m_statistical->getFacialContactPoint().z;
    EXPECT_GT(widthMD, 0.0);
    EXPECT_DOUBLE_EQ(m_statistical->referenceWidthMD, widthMD);
    EXPECT_DOUBLE_EQ(m_statistical->referenceWidthFL, widthFL);
    // Switching to the model already in use must keep it and not flip back to the partner.
    m_crown->switchToAnatomical();
    EXPECT_EQ(m_crown->getModel(), m_statistical);

    // Clears the stored width so that its return can only come from the refresh, which does
    // measure while the statistical model is current.
    m_statistical->referenceWidthMD = 0.0;
    m_crown->refreshAnatomicalModel();
    EXPECT_DOUBLE_EQ(m_statistical->referenceWidthMD, widthMD);

    // The flag is cleared first, so finding it set afterwards shows that the switch itself marks
    // the parameters as modified.
    m_parametric->parameters.setModified(false);
    m_crown->switchToParametric();
    EXPECT_EQ(m_crown->getModel(), m_parametric);
    EXPECT_FALSE(m_crown->isAnatomical());
    EXPECT_TRUE(m_parametric->parameters.isModified());
    // Both models stay linked and owned by the component through the switches.
    EXPECT_EQ(m_parametric->partner, m_statistical);
}

TEST_F(LinkedCrownModels, MapsAndRenderObjectLiveOnTheAnatomicalModel)
{
    // The parametric crown answers through its statistical partner.
    m_crown->setDistanceMap({1.0, -2.0});
    EXPECT_EQ(m_statistical->distanceMap, (std::vector<double>{1.0, -2.0}));
    EXPECT_EQ(m_crown->getDistanceMapCopy(), (std::vector<double>{1.0, -2.0}));
    // This getter refers to the model's own vector, whereas the one above returns a copy.
    EXPECT_EQ(&m_crown->getDistanceMap(), &m_statistical->distanceMap);
    EXPECT_EQ(m_crown->getColorMapBaseColor().size(), 3u);
    m_crown->setColorMapBaseColor({0.2, 0.4, 0.6});
    EXPECT_EQ(m_statistical->colorMapBaseColor, (std::vector<double>{0.2, 0.4, 0.6}));
    m_crown->setColorMapParameter(0.75);
    EXPECT_DOUBLE_EQ(m_statistical->colorMapParameter, 0.75);
    KTV::CObj3D* object = m_crown->getRenderObject();
    // The address is compared, so the render object is the statistical model's mesh itself and
    // belongs to that model.
    EXPECT_EQ(object, &m_statistical->getMesh(false));
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->points.empty());
    EXPECT_EQ(&m_crown->getSurfacePoints(), &m_statistical->getCurrentVertices());

    // From here a parametric crown without a partner, which has nowhere to keep maps or a render
    // mesh. Getters that return a value or pointer answer with something empty or null.
    CaseRoot root;
    CrownComp* plain = addCrown(root, 3);
    auto* model = new KTV::PosteriorCrown();
    plain->setModel(model);
    EXPECT_EQ(plain->getRenderObject(), nullptr);
    EXPECT_TRUE(plain->getDistanceMapCopy().empty());
    EXPECT_TRUE(plain->getColorMapBaseColor().empty());
    // The setter drops the value without throwing. The getters that return a reference have
    // nothing to refer to and throw std::logic_error.
    plain->setDistanceMap({1.0});
    EXPECT_THROW(plain->getDistanceMap(), std::logic_error);
    EXPECT_THROW(plain->getSurfacePoints(), std::logic_error);
    KTV::Octree* none[3] = {nullptr, nullptr, nullptr};
    // Must return quietly although there is no statistical model to compute on.
    plain->computeDistanceMap(none);
}

TEST_F(LinkedCrownModels, DistanceMapCastsAlongTheCrownAxesIntoEachTarget)
{
    // A parametric crown without a solid computes nothing.
    m_crown->setDistanceMap({5.0});
    std::unique_ptr<KTV::Octree> stray = planeOctree(0, -20.0, -1.0);
    KTV::Octree* strayOnly[3] = {stray.get(), nullptr, nullptr};
    m_crown->computeDistanceMap(strayOnly);
    EXPECT_EQ(m_crown->getDistanceMapCopy(), std::vector<double>{5.0});

    m_crown->switchToAnatomical();
    // Copied once and reused for all cases; entry i of a distance map belongs to vertex i of this
    // list.
    const std::vector<Point3> points = m_crown->getSurfacePoints();
    ASSERT_FALSE(points.empty());
    // The crown's left, right and occlusal directions in the case (the unit frame turns them onto
    // case axes); a target plane across each at a signed offset from the crown origin.
    const Point3 origin = m_crown->localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    auto coordinate = [](const Point3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    struct Axis
    {
        int axis;
        double sign;
    };
    Axis axes[3];
    const Vector3 locals[3] = {Vector3(-1.0, 0.0, 0.0), Vector3(1.0, 0.0, 0.0), Vector3(0.0, -1.0, 0.0)};
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 d = m_crown->localToWorldVector(locals[i], false);
        const Point3 dp(d.x, d.y, d.z);
        // For a unit direction at most one component can exceed 0.999 in size, so this picks a
        // single case axis and its sign. The crown has to stay untilted for one to match.
        for (int a = 0; a < 3; ++a)
            if (std::fabs(coordinate(dp, a)) > 0.999)
                axes[i] = Axis{a, coordinate(dp, a) > 0.0 ? 1.0 : -1.0};
    }
    auto plane = [&](int i, double offset)
    {
        // For a negative offset the outward side flips too, which keeps the small triangle farther
        // from the origin than the quad. With a positive axis and offset -50 the quad lies at -50
        // and the triangle at -70.
        const double sign = offset > 0.0 ? axes[i].sign : -axes[i].sign;
        return planeOctree(axes[i].axis, coordinate(origin, axes[i].axis) + axes[i].sign * offset, sign);
    };
    // Distance of a crown point from the origin along direction i, in the case.
    auto along = [&](const Point3& local, int i)
    {
        // The sign of the axis is multiplied in, so a point 4 mm out in direction i gives +4 even
        // when that direction runs along a negative case axis.
        const Point3 w = m_crown->localToWorldPoint(local, false);
        return axes[i].sign * (coordinate(w, axes[i].axis) - coordinate(origin, axes[i].axis));
    };
    // Targets are passed in the order left, right, opposing. A point 4 mm out to the left is 16 mm
    // from this plane, since 20 - 4 = 16.
    std::unique_ptr<KTV::Octree> left = plane(0, 20.0);
    std::unique_ptr<KTV::Octree> right = plane(1, 20.0);
    std::unique_ptr<KTV::Octree> opposing = plane(2, 30.0);
    // Lies on the far side of the crown: for a point 4 mm out to the left it is 54 mm behind, so
    // the map must hold -54.
    std::unique_ptr<KTV::Octree> behindLeft = plane(0, -50.0);
    // The value of a vertex without a hit is the largest float, even though the map stores
    // doubles.
    const double none = std::numeric_limits<float>::max();
    struct Case
    {
        const char* name;
        KTV::Octree* targets[3];
        std::function<double(const Point3&)> expected;
    };
    const Case cases[] = {
        {"left", {left.get(), nullptr, nullptr}, [&](const Point3& p) { return 20.0 - along(p, 0); }},
        {"right", {nullptr, right.get(), nullptr}, [&](const Point3& p) { return 20.0 - along(p, 1); }},
        {"opposing", {nullptr, nullptr, opposing.get()}, [&](const Point3& p) { return 30.0 - along(p, 2); }},
        {"all",
         {left.get(), right.get(), opposing.get()},
         [&](const Point3& p) {
             // With several targets the smallest distance wins: a point at 4, -4 and 6 mm along
             // the three directions gives 16, 24 and 24, so 16 is stored.
             return std::min({20.0 - along(p, 0), 20.0 - along(p, 1), 30.0 - along(p, 2)});
         }},
        // A target behind the point along its direction: a negative distance.
        {"behind",
         {behindLeft.get(), nullptr, nullptr},
         [&](const Point3& p) { return -(50.0 + along(p, 0)); }},
        {"none", {nullptr, nullptr, nullptr}, [none](const Point3&) { return none; }},
    };
    for (const Case& c : cases)
    {
        // The same crown serves one case after another, so each run must replace the whole map.
        // The last case, without targets, would show values left over from the one before.
        m_crown->computeDistanceMap(c.targets);
        const std::vector<double> map = m_crown->getDistanceMapCopy();
        ASSERT_EQ(map.size(), points.size()) << c.name;
        // The fatal check stops at the first wrong vertex, so a broken direction does not report
        // the entire surface.
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_NEAR(map[i], c.expected(points[i]), 1e-6) << c.name << " vertex " << i;
    }
}

TEST_F(LinkedCrownModels, RecordTakesTheStatisticalStateAndGivesItBack)
{
    m_crown->switchToAnatomical();
    // The first six entries are the placement, the rest shape coefficients; the values differ
    // enough to show entries that changed places.
    m_statistical->setPlacementAndCoefficients({1.0, 1.0, 1.0, 0.5, 0.0, -0.25, 0.3, -0.2, 0.1, 0.0});
    m_statistical->parameters.setSharpness(0.7);
    m_statistical->parameters.setIncisaledge(0.2);
    m_statistical->parameters.setLineangle(-0.4);
    m_crown->syncFromStatisticalModel();
    // Reads the stored record directly. The public getter would return the statistical model's
    // parameters here, and the test would compare the model with itself.
    KTV::CrownParameters& record = m_crown->record();
    const std::vector<double> pca = record.getPcaCoef();
    const std::vector<double> expected = {1.0, 1.0, 1.0, 0.5, 0.0, -0.25, 0.3, -0.2, 0.1, 0.0};
    // The stored list may be longer than the ten values that were set, so the comparison covers
    // just those ten.
    ASSERT_GE(pca.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(pca[k], expected[k], 1e-6) << k;
    // The current model is a PCA crown, so the sync fills the PCA list and leaves the other one
    // empty.
    EXPECT_TRUE(record.getAcmCoef().empty());
    EXPECT_DOUBLE_EQ(record.getSharpness(), 0.7);
    EXPECT_DOUBLE_EQ(record.getIncisaledge(), 0.2);
    EXPECT_DOUBLE_EQ(record.getLineangle(), -0.4);

    // The stored list brings another crown of the same tooth to the same placement and shape.
    CaseRoot root;
    // This crown hangs directly below the root without a unit, so its model is given the first
    // crown's transform record below.
    OpenCrown* other = new OpenCrown(14);
    root.addChild(other);
    KTV::LSMCrown* second = KTV::createLSMCrown(14, "PCA");
    ASSERT_NE(second, nullptr);
    second->setMargin(&m_margin);
    second->setTransformParameters(m_crown->getTransformParameters());
    other->setModel(second);
    other->applyParametersToModel(record);
    std::vector<double> back;
    // The list is read back from the second model, not from a record, so it shows that the
    // placement and shape really arrived there.
    second->getModelCoefficients(back);
    ASSERT_EQ(back.size(), pca.size());
    for (std::size_t k = 0; k < pca.size(); ++k)
        EXPECT_NEAR(back[k], pca[k], 1e-6) << k;
}

// The installed arch templates of every tooth as the sample installs them (24 rings of 64, tooth
// shaped, in the anatomical frame), other tests' loaded templates of the same teeth forgotten.
void installToothShapedTemplates(KTV::fixtures::DataRoot& data)
{
    KTV::fixtures::TemplateShape installed;
    installed.rows = 24;
    installed.cols = 64;
    installed.crown = true;
    installed.anatomicalFrame = true;
    installed.toothShaped = true;
    KTV::fixtures::writeArchTemplates(data.acm(), installed);
    // Crowns must be made after this call; they then read the templates just written.
    KTV::LSMCrownData::forgetLoaded();
}

// A statistical crown's height above the margin is its shape's: its higher cusp tip over the
// margin's heights, also right after a load or a save has handed the model the stored record and
// before anything recomputed it. The crowns are the installed templates' (a molar as on an
// implant, a central incisor) over a margin of the record's default heights.
TEST(StatisticalCrown, HeightAboveTheMarginIsItsShapesAlsoAfterALoad)
{
    KTV::fixtures::DataRoot data("crown-height");
    installToothShapedTemplates(data);
    for (int tooth : {30, 8})
    {
        SCOPED_TRACE(tooth);
        KTV::Margin margin{100};
        CaseRoot root;
        CrownComp* crown = addCrown(root, tooth);
        KTV::LSMCrown* statistical = KTV::createLSMCrown(tooth, "PCA");
        ASSERT_NE(statistical, nullptr);
        statistical->setMargin(&margin);
        crown->setModel(statistical);
        crown->setTransformParameters(KTV::TransformParameters());
        statistical->setTransformParameters(crown->getTransformParameters());
        // A statistical model set directly makes the crown anatomical, with no switch from a
        // parametric partner.
        ASSERT_TRUE(crown->isAnatomical());
        const KTV::MarginParameters& m = margin.parameters;
        // Updates the model first, then takes the larger of the two sides over their own margin
        // heights. Tips at y = -9 and -8.5 over margins of 1 and 0.2 give 8 and 8.3, so the result
        // is 8.3 although the other tip is higher.
        auto shapeHeight = [&]
        {
            statistical->update();
            return std::max(-statistical->getFacialCuspTip().y - m.getHeightFacial(),
                            -statistical->getLingualCuspTip().y - m.getHeightLingual());
        };

        // Read before shapeHeight() runs its update, so the component itself has to bring the
        // shape up to date.
        const double measured = crown->getHeightAboveMargin();
        EXPECT_NEAR(measured, shapeHeight(), 1e-9);
        KTV::Triplet lo, hi;
        statistical->getMesh(false).getBounds(lo, hi);
        const double top = -lo[1]; // the occlusal side is -y
        // A cusp tip cannot lie above the mesh's top, and the lower margin side gives the largest
        // height possible, hence the upper bound. The lower bound takes the higher margin side and
        // allows 1 mm.
        EXPECT_LE(measured, top - std::min(m.getHeightFacial(), m.getHeightLingual()) + 1e-9);
        EXPECT_GT(measured, top - std::max(m.getHeightFacial(), m.getHeightLingual()) - 1.0)
            << "the higher cusp tip within 1 mm under the crown's top";

        KTV::CrownParameters stored;
        stored.initializePosterior();
        // Both stored heights are 5 mm off the measured one, so an answer taken from the record
        // would miss by far more than the tolerance.
        stored.setCuspHeightFacial(measured + 5.0);
        stored.setCuspHeightLingual(measured + 5.0);
        // Hands the record to the model without an update, the state right after a load. The next
        // call must still measure the shape.
        statistical->setCrownParameters(stored);
        EXPECT_NEAR(crown->getHeightAboveMargin(), measured, 1e-6) << "not the stored heights";
    }
}

// A statistical crown's cusp angle is the inclination of the line through its two cusp-angle control
// points, positive when the point on the crown's +x side stands higher (heights along -y), as the
// parametric crowns tilt their occlusal table (y - x sin(angle)), the abutment's occlusal profile
// its cusps and the cusp angle rule measures the neighbours (the higher-numbered one on the -x
// side). The crowns are the installed templates' (a molar and an incisor, each also mirrored), their
// two points dragged to lie on a line of the row's tilt; a parametric crown given the record raises
// its table towards the same side by the same angle.
TEST(StatisticalCrown, CuspAngleIsTheTiltTowardsPlusXAParametricCrownReadsBack)
{
    KTV::fixtures::DataRoot data("crown-cusp-angle");
    installToothShapedTemplates(data);
    const double kDegree = M_PI / 180.0;
    for (int tooth : {19, 30, 8, 9})
        for (double tilt : {-10.0, 6.0})
        {
            SCOPED_TRACE("tooth " + std::to_string(tooth) + ", tilt " + std::to_string(tilt));
            std::unique_ptr<KTV::LSMCrown> crown(KTV::createLSMCrown(tooth, "PCA"));
            ASSERT_NE(crown, nullptr);
            crown->landmarkMoveMode = true; // the points move as dragged
            crown->update();
            // Copies, because the points themselves move in the drag below and the old positions
            // are needed as its start.
            const Point3 left = crown->getSurfacePoint1(), right = crown->getSurfacePoint2();
            ASSERT_LT(left.x, right.x) << "the first point on the -x side, the mirrored crown's too";
            // The line of the tilt through the points' middle: the +x point raised (-y), the -x one
            // lowered, each by half the rise.
            const double middle = (left.y + right.y) / 2.0;
            // For points 6 mm apart and a tilt of -10 degrees this is 3 * tan(-10) = -0.53. The -x
            // point then goes to middle - 0.53, which is higher, and the +x point to middle +
            // 0.53.
            const double halfRise = (right.x - left.x) / 2.0 * std::tan(tilt * kDegree);
            const Point3 leftTarget(left.x, middle + halfRise, left.z),
                rightTarget(right.x, middle - halfRise, right.z);
            // Start and target points correspond by position, so both lists must keep the order
            // left, right.
            crown->moveControlPoints({left, right}, {leftTarget, rightTarget}, true, false, false);
            crown->update();
            // Fatal, because the angle checks below mean nothing if the points did not reach the
            // line.
            ASSERT_NEAR(crown->getSurfacePoint1().y, leftTarget.y, 1e-6) << "dragged as asked";
            ASSERT_NEAR(crown->getSurfacePoint2().y, rightTarget.y, 1e-6) << "dragged as asked";
            const KTV::CrownParameters& record = crown->parameters;
            EXPECT_NEAR(record.getCuspAngle(), tilt, 1e-6);

            KTV::Margin margin{100};
            if (!crown->anterior)
            {
                KTV::PosteriorCrown reading;
                reading.setMargin(&margin);
                reading.setCrownParameters(record);
                reading.update();
                // The fossa row runs across the table's mesio-distal width; heights along -y, so its
                // rise towards +x per millimetre is sin(angle).
                ASSERT_EQ(reading.occlusalRows.size(), 6u);
                const std::vector<Point3>& fossa = reading.occlusalRows[2];
                ASSERT_GE(fossa.size(), 2u);
                const Point3 &l = fossa.front(), &r = fossa.back();
                ASSERT_LT(l.x, r.x);
                // The arcsine matches the table's y - x sin(angle): over 10 mm at 6 degrees the
                // rise is 1.045, and asin(0.1045) gives 6 degrees back.
                EXPECT_NEAR(std::asin((l.y - r.y) / (r.x - l.x)) / kDegree, tilt, 1e-9);
                continue;
            }
            KTV::AnteriorCrown reading;
            reading.setMargin(&margin);
            reading.setCrownParameters(record);
            // The order of the two points is not assumed for this model; they are sorted by x
            // before the comparison.
            const Point3 a = reading.getSurfacePoint1(), b = reading.getSurfacePoint2();
            const Point3& plusX = a.x > b.x ? a : b;
            const Point3& minusX = a.x > b.x ? b : a;
            // The product is positive when the +x point is higher for a positive tilt or lower for
            // a negative one. Only the side is tested, not the size of the angle.
            EXPECT_GT((minusX.y - plusX.y) * tilt, 0.0) << "the incisal edge higher on the same side";
        }
    // Drops the tooth-shaped templates so that later tests in this process load their own.
    KTV::LSMCrownData::forgetLoaded();
}

TEST_F(LinkedCrownModels, DerivedListsKeepThePlacementAndFollowTheShape)
{
    m_crown->switchToAnatomical();
    // Serves as the source of a k-means list in the form the model itself produces.
    std::unique_ptr<KTV::LSMCrown> kmeans(KTV::createLSMCrown(14, "k-means"));
    ASSERT_NE(kmeans, nullptr);
    std::vector<double> acm;
    kmeans->getModelCoefficients(acm);
    // Six placement entries and at least one shape coefficient are needed; it also makes the two
    // writes below valid.
    ASSERT_GE(acm.size(), 7u);
    acm[3] = 0.4;
    acm[5] = -0.1;
    KTV::CrownParameters& record = m_crown->record();
    record.setAcmCoef(acm);
    m_crown->derivePcaFromAcm();
    std::vector<double> current;
    m_statistical->getModelCoefficients(current);
    const std::vector<double> pca = record.getPcaCoef();
    ASSERT_EQ(pca.size(), current.size());
    // The placement comes unchanged from the ACM list, while the shape entries after it come from
    // the current statistical model, not from the k-means coefficients.
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(pca[k], acm[k]) << k;
    for (std::size_t k = 6; k < pca.size(); ++k)
        EXPECT_DOUBLE_EQ(pca[k], current[k]) << k;

    // The other direction fills the ACM list from the PCA list the same way.
    record.setAcmCoef({});
    m_crown->deriveAcmFromPca();
    EXPECT_EQ(record.getAcmCoef().size(), current.size());
    // The 0.4 set in the ACM list has travelled into the PCA list and back, although the ACM list
    // was emptied in between.
    EXPECT_DOUBLE_EQ(record.getAcmCoef()[3], 0.4);

    // A list without coefficients leaves the target as it was.
    record.setAcmCoef({1.0, 1.0, 1.0, 0.0, 0.0, 0.0});
    const std::vector<double> before = record.getPcaCoef();
    m_crown->derivePcaFromAcm();
    EXPECT_EQ(record.getPcaCoef(), before);
}

} // namespace
