#include "design/constraints/crown/contacts/BindContralateralPair.h"

#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "editor/bus/DesignFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pair_checks
{

using KTV::Vector3;

std::vector<double> coefficientsOf(KTV::LSMCrown& model)
{
    std::vector<double> values;
    model.getModelCoefficients(values);
    return values;
}

Vector3 shiftOf(KTV::LSMCrown& model)
{
    Vector3 scale, shift, angles;
    model.getPlacement(scale, shift, angles);
    return shift;
}

// Two contralateral teeth with statistical crowns of the templates in one case, bound as a pair,
// their binding rules in a process-wide solver; the first tooth is the active one.
struct BoundPair
{
    BoundPair(int first, int second, bool bind = true) : tooth(first)
    {
        model = tooth.model;
        partnerModel = new KTV::LSMCrown(second, 2, 0, false);
        partner = KTV::test::addCrown(tooth.tree, second, partnerModel);
        crown = tooth.tree.crown;
        if (bind)
            crown->setPairedFlag(true);
        for (KTV::CrownComp* c : {static_cast<KTV::CrownComp*>(crown), partner})
        {
            auto rule = std::make_unique<KTV::BindContralateralPair>();
            rule->init(c, nullptr);
            rules.push_back(rule.get());
            solver.addUnchecked(c, nullptr, std::move(rule));
        }
        KTV::globalSolver = &solver;
        KTV::activeToothNumber = first;
    }
    ~BoundPair()
    {
        KTV::globalSolver = nullptr;
        KTV::activeToothNumber = 0;
    }

    KTV::test::StatisticalCrownTooth tooth;
    KTV::CrownComp* crown = nullptr;
    KTV::LSMCrown* model = nullptr;
    KTV::CrownComp* partner = nullptr;
    KTV::LSMCrown* partnerModel = nullptr;
    KTV::CSolver solver{false};
    std::vector<KTV::BindContralateralPair*> rules; // owned by the solver: own crown's, partner's
};

// The partner's placement values: its record's two angles and hex rotation and its model's shift.
struct Placement
{
    double angleFl;
    double angleMd;
    double hex;
    Vector3 shift;
};

Placement placementOf(BoundPair& pair)
{
    const KTV::TransformParameters* t = pair.partner->getTransformParameters();
    return {t->getAngleFl(), t->getAngleMd(), t->getHexRotation(), shiftOf(*pair.partnerModel)};
}

TEST(BindContralateralPair, OnlyTheBoundActiveCrownDrivesItsPartner)
{
    struct Case
    {
        const char* name;
        bool bind;
        int active;
        bool copies;
    };
    const Case cases[] = {
        {"bound, active", true, 5, true},
        {"bound, the partner active", true, 12, false},
        {"not bound", false, 5, false},
    };
    for (const Case& c : cases)
    {
        BoundPair pair(5, 12, c.bind);
        KTV::activeToothNumber = c.active;
        // The driving crown made wider, so a copy shows.
        KTV::test::scaleAlongX(*pair.model, 1.2);
        const std::vector<double> before = coefficientsOf(*pair.partnerModel);
        const Placement placed = placementOf(pair);
        pair.rules[0]->solve();
        EXPECT_EQ(coefficientsOf(*pair.partnerModel) != before, c.copies) << c.name;
        // Premolars take the shape only: the placement stays.
        const Placement after = placementOf(pair);
        EXPECT_EQ(after.angleFl, placed.angleFl) << c.name;
        EXPECT_EQ(after.angleMd, placed.angleMd) << c.name;
        EXPECT_EQ(after.shift, placed.shift) << c.name;
    }
}

TEST(BindContralateralPair, CentralIncisorPartnerIsPlacedFromTheMirrorPlane)
{
    BoundPair pair(9, 8);
    const Placement start = placementOf(pair);
    pair.rules[0]->solve();
    const Placement first = placementOf(pair);
    EXPECT_TRUE(first.angleFl != start.angleFl || first.angleMd != start.angleMd || first.hex != start.hex ||
                !(first.shift == start.shift));
    // Solving again finds the same angles: equal values are not written and do not mark the record.
    KTV::TransformParameters* record = pair.partner->getTransformParameters();
    record->setModified(false);
    pair.rules[0]->solve();
    const Placement second = placementOf(pair);
    EXPECT_EQ(second.angleFl, first.angleFl);
    EXPECT_EQ(second.angleMd, first.angleMd);
    EXPECT_EQ(second.hex, first.hex);
    EXPECT_FALSE(record->isModified());
}

TEST(BindContralateralPair, ShiftDragCarriesThePlaneWithTheCrown)
{
    // The driving crown moved 0.5 mm along x after the first binding, with or without Shift held.
    auto placedAfterMove = [](bool shiftHeld)
    {
        BoundPair pair(9, 8);
        pair.rules[0]->solve();
        pair.model->translate(0.5, 0.0, 0.0);
        pair.model->update();
        pair.crown->setShiftDrag(shiftHeld);
        pair.rules[0]->solve();
        return placementOf(pair);
    };
    const Placement fixedPlane = placedAfterMove(false);
    const Placement carriedPlane = placedAfterMove(true);
    // Without Shift the partner moves the mirrored way; with Shift the plane follows the crown, and the
    // partner ends elsewhere.
    EXPECT_GT(Vector3(fixedPlane.shift - carriedPlane.shift).length() +
                  std::fabs(fixedPlane.angleFl - carriedPlane.angleFl) +
                  std::fabs(fixedPlane.angleMd - carriedPlane.angleMd),
              1e-6);
}

TEST(BindContralateralPair, PartnerContinuesFromTheSharedPlane)
{
    BoundPair pair(9, 8);
    pair.rules[0]->solve();
    const Placement placedByNine = placementOf(pair);
    // Now tooth 8 is edited: its rule, handed the plane, drives tooth 9.
    KTV::activeToothNumber = 8;
    const std::vector<double> nineBefore = coefficientsOf(*pair.model);
    KTV::test::scaleAlongX(*pair.partnerModel, 1.1);
    pair.rules[1]->solve();
    EXPECT_NE(coefficientsOf(*pair.model), nineBefore);
    // The partner's own placement from the first pass is left as it was.
    const Placement after = placementOf(pair);
    EXPECT_EQ(after.angleFl, placedByNine.angleFl);
}

} // namespace pair_checks
