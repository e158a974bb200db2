// The conus checks on a conus abutment in its case: soft tissue and a restoration target in the
// tooth's output, the conus margin height and path-of-insertion rules solved in the process-wide
// solver, the criteria from the store. A sound design passes the items it measures, a broken one
// (the margin under the tissue, the target cutting into the core) fails them.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/ConusPOIValidator.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace KTV;

constexpr double kConusCasePi = 3.14159265358979323846;

// A cup of the radius about the case's y axis: a flat top at the height (the case's -y is occlusal)
// and a wall 13 long towards +y.
PointMatrix conusTargetCup(double radius, double top)
{
    const unsigned rings = 30, columns = 73;
    PointMatrix grid(rings, columns);
    for (unsigned r = 0; r < rings; ++r)
        for (unsigned c = 0; c < columns; ++c)
        {
            const double t = 2.0 * kConusCasePi * c / (columns - 1);
            const double rr = r < 10 ? radius * r / 10.0 : radius;
            const double y = r < 10 ? top : top + 13.0 * (r - 9) / 20.0;
            grid.getPoint(r, c) = Point3(rr * std::cos(t), y, rr * std::sin(t));
        }
    return grid;
}

struct ConusCaseTree
{
    explicit ConusCaseTree(int tooth) : root(brandel::CaseId(41), 0)
    {
        auto* restoration = new RestorationComp("Restoration", brandel::CaseId(41), 0, 0);
        root.addChild(restoration);
        unit = new ToothUnitComp("ToothUnit", brandel::CaseId(41), tooth);
        restoration->addChild(unit);
        margin = new MarginComp("Margin", brandel::CaseId(41), tooth);
        unit->addChild(margin);
        abutment = new ConusAbutmentComp("ConusAbutment", brandel::CaseId(41), tooth);
        unit->addChild(abutment);
        tool = new InspectionToolComp("InspectionTool", brandel::CaseId(41), tooth);
        abutment->addChild(tool);
        root.addChild(new InspectionReportComp("Inspection Report", brandel::CaseId(41), 0));
        MarginParameters parameters;
        parameters.setWidthMd(7.0);
        parameters.setWidthFl(8.0);
        parameters.setHeightFacial(1.0);
        parameters.setHeightLingual(1.2);
        parameters.setHeightLeft(1.5);
        parameters.setHeightRight(2.5);
        margin->setMarginParameters(parameters);
        if (AbutmentCore* core = abutment->getCore())
        {
            core->margin = margin->getMarginModel();
            core->marginParameters.assign(margin->getMarginModel()->parameters);
            core->setResolution(100);
            core->setPoiDirection(0.0, 1.0, 0.0);
        }
        if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        {
            const double up[3] = {0.0, 1.0, 0.0};
            occlusion->setPoiDirection(up);
        }
        if (OcclusalProfile* profile = abutment->getOcclusalProfile())
            profile->setPoiDirection(0.0, 1.0, 0.0);
        output = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(41), 0, nullptr, 1);
        output->setTeeth({tooth});
        root.addChild(output);
    }

    QuorvaneCaseComp root;
    ToothUnitComp* unit = nullptr;
    MarginComp* margin = nullptr;
    ConusAbutmentComp* abutment = nullptr;
    InspectionToolComp* tool = nullptr;
    Dfd2OutputComp* output = nullptr;
};

class ConusCaseChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria({{"MarginAboveTissue", "Default", 0.3, 0.0, 0.5},
                     {"POIAngleToImplant", "Default", 0.0, 5.0, 10.0},
                     {"POILingualAngulation", "Default", 0.0, 2.0, 3.0},
                     {"POIMesialDistalBalance", "Default", 1.5, 2.5, 0.0},
                     {"OcclusalReduction", "Conus", 0.2, 0.0, 1.2},
                     {"LateralReductionFacial", "Conus", 0.25, 0.0, 0.8},
                     {"LateralReductionLingual", "Conus", 0.35, 0.0, 0.9}});
        globalSolver = &m_solver;
    }
    void TearDown() override
    {
        globalSolver = nullptr;
        InspectionCheckTest::TearDown();
    }

    CSolver m_solver{false};
};

// The tooth's soft tissue (a flat sheet at the height) and restoration target (the cup), and its
// two conus rules solved; then the two checks.
InspectionResult& inspectConusCase(CSolver& solver, ConusCaseTree& tree, double tissue, double radius,
                                   double top)
{
    tree.output->addChild(
        new SoftTissueComp("SoftTissue", brandel::CaseId(41), 0, test::flatGrid(tissue, 10.0)));
    const PointMatrix cup = conusTargetCup(radius, top);
    tree.output->addChild(new RestorationTargetComp("RestorationTarget", brandel::CaseId(41), 6, cup,
                                                    PointMatrix(cup.rows(), cup.cols())));
    auto heights = std::make_unique<ConusMarginHeightValidator>();
    auto poi = std::make_unique<ConusPOIValidator>();
    ConusMarginHeightValidator* heightRule = heights.get();
    ConusPOIValidator* poiRule = poi.get();
    solver.addUnchecked(tree.abutment, nullptr, std::move(heights));
    solver.addUnchecked(tree.abutment, nullptr, std::move(poi));
    heightRule->solve();
    poiRule->solve();
    tree.tool->inspectMarginAboveTissue(tree.abutment);
    tree.tool->inspectConus(tree.abutment, nullptr);
    return tree.tool->getResult();
}

TEST_F(ConusCaseChecksTest, SoundDesignPassesAndBrokenDesignFailsTheMeasuredItems)
{
    // The margin's highest point lies 1.0 above the axis origin (case y -1); the implant stands
    // upright, so item 47 passes in both.
    const struct
    {
        const char* design;
        double tissue, radius, top;
        InspectionStatus expected;
    } rows[] = {
        {"tissue apical of the margin, target clear of the core", 0.0, 6.0, -12.0, InspectionStatus::Passed},
        {"tissue over the margin, target cutting into the core", -1.5, 3.0, -3.0, InspectionStatus::Failed},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.design);
        ConusCaseTree tree(6);
        InspectionResult& result = inspectConusCase(m_solver, tree, row.tissue, row.radius, row.top);
        for (int item : {46, 47, 15, 18, 19})
        {
            EXPECT_NE(result.getValue(item), -9999.0) << item;
            const InspectionStatus want = item == 47 ? InspectionStatus::Passed : row.expected;
            EXPECT_EQ(result.getStatus(item), want) << item << " value " << result.getValue(item);
        }
        // Each measured probe is shown as a segment from the abutment to the surface it met.
        for (int item : {46, 15, 18, 19})
            EXPECT_EQ(tree.tool->getTool()->getSegments().count(item), 1u) << item;
        m_solver.clear();
    }
}

} // namespace
