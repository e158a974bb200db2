#include "components/crowns/CrownComp.h"
#include "components/crowns/CreateCrownModel.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/SessionData.h"
#include "editor/TypeIds.h"
#include "geometry/octree/Octree.h"
#include "services/Config.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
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
    brandel::ZPRComponent* findByNumber(int number) override
    {
        asked.push_back(number);
        for (brandel::Component* node : getDescendants())
            if (auto* part = dynamic_cast<brandel::ZPRComponent*>(node))
                if (part->getNumber() == number)
                    return part;
        return nullptr;
    }
    std::vector<int> asked;
};

// A tooth unit with its crown below the case root; the tree owns both.
CrownComp* addCrown(brandel::Component& root, int tooth)
{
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
    bool isA(int typeId) const override { return typeId == m_type || CrownComp::isA(typeId); }

private:
    int m_type;
};

void expectNear(const Point3& a, const Point3& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CrownComp, NumbersItselfByToothAndRefusesOthers)
{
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
    EXPECT_DOUBLE_EQ(CrownComp::contactThreshold.load(), 0.03);
    try
    {
        CrownComp crown("Crown", brandel::CaseId(7), 0);
        ADD_FAILURE() << "tooth 0 accepted";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "CrownComp::setNumber-- crown number not in range [201-232].");
    }
    CrownComp crown("Crown", brandel::CaseId(7), 5);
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
    for (const Case& c : {Case{3, 214}, Case{19, 230}, Case{8, 209}, Case{16, 201}, Case{17, 232}})
    {
        CaseRoot root;
        CrownComp* crown = addCrown(root, c.tooth);
        EXPECT_EQ(crown->getPairedCrown(), nullptr);
        ASSERT_EQ(root.asked, std::vector<int>{c.asked}) << "tooth " << c.tooth;
        CrownComp* other = addCrown(root, c.asked - 200);
        EXPECT_EQ(crown->getPairedCrown(), other);
        EXPECT_EQ(other->getPairedCrown(), crown);
        crown->setPairedFlag(true);
        EXPECT_TRUE(crown->isPaired());
        EXPECT_TRUE(other->isPaired());
    }
    CaseRoot root;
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
    auto* unit = static_cast<KTV::ToothUnitComp*>(crown->getParent());
    ASSERT_EQ(crown->getTransformParameters(), &unit->getCrownTransformParameters());

    KTV::TransformParameters t;
    t.setAngleFl(12.0);
    t.setAngleMd(-7.0);
    t.setHexRotation(30.0);
    t.setCenterFl(0.5);
    crown->setTransformParameters(t);
    EXPECT_DOUBLE_EQ(unit->getCrownTransformParameters().getAngleFl(), 12.0);

    const Point3 local(1.0, -2.0, 3.0);
    const Point3 world = crown->localToWorldPoint(local, false);
    Point3 back;
    crown->toLocalPoint(back, world, false);
    expectNear(back, local, 1e-9);
    expectNear(crown->getCrownToWorldTransform().transformPoint(local), world, 1e-12);
    KTV::XForm toCrown;
    crown->getWorldToCrown(toCrown, false);
    expectNear(toCrown.transformPoint(world), local, 1e-9);

    const Vector3 direction(0.0, -1.0, 0.0);
    const Vector3 worldDirection = crown->localToWorldVector(direction, false);
    expectNear(crown->worldToCrownVector(worldDirection, false), direction, 1e-9);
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
    crown->getLocalPoi(poi);
    // The case's path of insertion seen from the tilted crown: the tilt's inverse applied to it.
    expectNear(crown->localToWorldVector(poi, false), Vector3(0.0, -1.0, 0.0), 1e-9);
}

TEST(CrownComp, ParametersModifiedSinceLoadingFollowRecordAndTransform)
{
    CaseRoot root;
    CrownComp* crown = addCrown(root, 14);
    crown->rememberLoadedParameters();
    EXPECT_FALSE(crown->parametersModifiedSinceLoading());
    KTV::TransformParameters t = *crown->getTransformParameters();
    t.setAngleMd(4.0);
    crown->setTransformParameters(t);
    EXPECT_TRUE(crown->parametersModifiedSinceLoading());
    crown->rememberLoadedParameters();
    EXPECT_FALSE(crown->parametersModifiedSinceLoading());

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
    crown->setModel(model);
    EXPECT_FALSE(crown->isAnatomical());
    EXPECT_EQ(&crown->getAnatomicalCrownParameters(), &crown->getAnatomicalCrownParameters());

    KTV::CrownParameters p = crown->getAnatomicalCrownParameters();
    p.initializePosterior();
    p.setCuspAngle(2.0);
    crown->applyParametersToModel(p);
    EXPECT_DOUBLE_EQ(model->parameters.getCuspAngle(), 2.0);

    EXPECT_EQ(crown->getOutput().GetPointer(), model->polyData.GetPointer());
    EXPECT_GT(model->polyData->GetNumberOfPoints(), 0);

    KTV::Octree* first = crown->getCrownOctree();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getTriangleCount(), 0);
    EXPECT_EQ(crown->getCrownOctree(), first);
    const double lowest = first->getBounds()[2];

    // A steeper occlusal table reaches higher (smaller y): only a rebuilt octree holds it.
    p.setCuspAngle(25.0);
    crown->applyParametersToModel(p);
    KTV::Octree* second = crown->getCrownOctree();
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->getBounds()[2], lowest - 0.1);
    EXPECT_EQ(crown->getCrownOctree(), second);

    KTV::TransformParameters t = *crown->getTransformParameters();
    t.setAngleFl(3.0);
    crown->setTransformParameters(t);
    EXPECT_EQ(model->getTransformSource(), crown->getTransformParameters());
    crown->setModel(nullptr);
    EXPECT_EQ(crown->getModel(), nullptr);
}

TEST(CrownComp, ResetsTheRecordInUseToItsClassDefaults)
{
    CaseRoot root;
    CrownComp* front = addCrown(root, 8);
    KTV::CrownParameters& record = front->getAnatomicalCrownParameters();
    record.setCuspHeightFacial(3.0);
    front->resetParametersToDefaults();
    EXPECT_DOUBLE_EQ(record.getCuspHeightFacial(), 15.0);

    CrownComp* back = addCrown(root, 3);
    back->resetParametersToDefaults();
    EXPECT_DOUBLE_EQ(back->getAnatomicalCrownParameters().getCuspHeightFacial(), 9.0);
}

TEST(CrownModelFactory, PicksTheModelByToothAndSession)
{
    brandel::SessionData& session = brandel::SessionData::getInstance();
    session.anatomicalCrownModelsAllowed = false;
    session.anatomicalCrownPresent = true;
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

    session.anatomicalCrownModelsAllowed = true;
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Enable", "no"), 0);
    std::unique_ptr<KTV::Crown> disabled(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::AnteriorCrown*>(disabled.get()), nullptr);
    EXPECT_FALSE(session.anatomicalCrownPresent);

    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Enable", "yes"), 0);
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "pca"), 0);
    std::unique_ptr<KTV::Crown> unknown(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::AnteriorCrown*>(unknown.get()), nullptr);
    EXPECT_FALSE(session.anatomicalCrownPresent);

    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "PCA"), 0);
    KTV::fixtures::DataRoot data("crown-factory");
    KTV::fixtures::writeArchTemplates(data.acm());
    std::unique_ptr<KTV::Crown> statistical(KTV::createCrownModel(8));
    EXPECT_NE(dynamic_cast<KTV::LSMCrown*>(statistical.get()), nullptr);
    EXPECT_TRUE(session.anatomicalCrownPresent);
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
    for (const Case& c : {Case{"PCA", true}, Case{"k-means", true}, Case{"pca", false},
                          Case{"K-means", false}, Case{"ICA", false}})
    {
        std::unique_ptr<KTV::LSMCrown> crown(KTV::createLSMCrown(14, c.method));
        EXPECT_EQ(crown != nullptr, c.made) << c.method;
    }
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "k-means"), 0);
    EXPECT_NE(std::unique_ptr<KTV::LSMCrown>(KTV::createLSMCrown(14, "")), nullptr);
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "none"), 0);
    EXPECT_EQ(std::unique_ptr<KTV::LSMCrown>(KTV::createLSMCrown(14, "")), nullptr);
    ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "PCA"), 0);
}

} // namespace
