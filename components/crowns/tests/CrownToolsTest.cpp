#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/optim/OptParameters.h"
#include "editor/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointVector.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::Point3;

TEST(CrownTools, ContactRegionMeasures)
{
    struct Case
    {
        const char* name;
        std::vector<Point3> points;
        bool measured;
        double size, shape, horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {"1.0 high, 3.0 deep",
         {Point3(4.0, 0.0, 0.0), Point3(4.0, 1.0, 0.0), Point3(4.0, 0.0, 3.0), Point3(4.0, 1.0, 3.0)},
         true,
         1.2,
         1.0,
         0.0,
         0.0},
        {"0.5 high, 0.1 deep",
         {Point3(4.0, 0.0, 0.0), Point3(4.0, 0.5, 0.0), Point3(4.0, 0.0, 0.1), Point3(4.0, 0.5, 0.1)},
         true,
         0.5,
         -0.8,
         0.0,
         0.0},
        {"tilted plane",
         {Point3(0.0, 0.0, 0.0), Point3(1.0, 0.0, 1.0), Point3(0.0, 1.0, 0.0), Point3(1.0, 1.0, 1.0)},
         true,
         0.6,
         0.0,
         -30.0,
         0.0},
        {"vertical normal",
         {Point3(0.0, 2.0, 0.0), Point3(1.0, 2.0, 0.0), Point3(0.0, 2.0, 1.0), Point3(1.0, 2.0, 1.0)},
         true,
         0.5,
         1.0,
         0.0,
         30.0},
        {"single point", {Point3(4.0, 0.0, 0.0)}, false, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrownComp::ContactRegionShape shape;
        ASSERT_EQ(CrownComp::measureContactRegion(KTV::PointVector(c.points), shape), c.measured);
        if (!c.measured)
            continue;
        EXPECT_NEAR(shape.size, c.size, 1e-9);
        EXPECT_NEAR(shape.shape, c.shape, 1e-9);
        EXPECT_FALSE(std::isnan(shape.horizontalAngle));
        // The fitted normal's sign is free: atan(z / x) does not depend on it, asin(y) does.
        EXPECT_NEAR(shape.horizontalAngle, c.horizontal, 1e-6);
        EXPECT_NEAR(std::fabs(shape.verticalAngle), std::fabs(c.vertical), 1e-6);
    }
}

TEST(CrownTools, RequestFlagsEndLoweredAndTheFitIsLogged)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* crown = new CrownComp("Crown", brandel::CaseId(7), 14);
    unit->addChild(crown);

    KTV::test::LogCapture log("morvane.zpr.components.crowncomp");
    crown->fitOcclusionToOpposing();
    EXPECT_FALSE(KTV::fitOcclusionRequested);
    crown->runCrownRestoration(1);
    EXPECT_FALSE(KTV::restorationFitRequested);
    crown->makeContact(true);
    EXPECT_EQ(log.messagesAt("INFO"),
              (std::vector<std::string>{"Crown: 214, fitted occlusion to opposing teeth.",
                                        "Crown: 214 was made contact to neighboring teeth or crowns."}));
    // Tools of the statistical crown do nothing and log nothing on a parametric one.
    crown->fitToCast(false);
    crown->fitToAbutment();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
}

TEST(CrownTools, FlagsReadFromASolverThreadWhileTheGuiWritesThem)
{
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::thread solver(
        [&]
        {
            while (!stop)
                seen += KTV::fitOcclusionRequested.load() + KTV::restorationFitRequested.load() +
                        KTV::fitAllCrowns.load();
        });
    for (int i = 0; i < 2000; ++i)
    {
        KTV::fitOcclusionRequested = i % 2 == 0;
        KTV::restorationFitRequested = i % 3 == 0;
        KTV::fitAllCrowns = i % 5 == 0;
    }
    stop = true;
    solver.join();
    KTV::fitOcclusionRequested = false;
    KTV::restorationFitRequested = false;
    KTV::fitAllCrowns = false;
    EXPECT_FALSE(KTV::fitOcclusionRequested || KTV::restorationFitRequested || KTV::fitAllCrowns);
}

// A parameter table with no parameters of its own.
class EmptyTable : public KTV::OptParameters
{
public:
    void setFromVector(const double*) override {}
    int getVector(double*) override { return 0; }
};

TEST(CrownTools, CoefficientBoundsFollowTheMethodAndTheEigenvalues)
{
    KTV::fixtures::DataRoot data("crown-coefficient-bounds");
    KTV::fixtures::writeArchTemplates(data.acm());
    CrownComp crown("Crown", brandel::CaseId(7), 14);
    EmptyTable untouched;
    crown.initCoefficientBounds(untouched, false, 0);
    EXPECT_TRUE(untouched.pcaCoefficients.empty()) << "a crown without a statistical model";

    KTV::LSMCrown* statistical = KTV::createLSMCrown(14, "PCA");
    ASSERT_NE(statistical, nullptr);
    crown.setModel(statistical);
    statistical->eigenvalueList = {4.0, 1.0, 0.25};
    const unsigned modelCount = statistical->coefficients.rows();
    ASSERT_GE(modelCount, 3u);

    struct Case
    {
        bool kmeans;
        int count;
        std::vector<double> lower, upper;
    };
    const Case cases[] = {
        {false, 3, {-3.0, -1.5, -0.75}, {3.0, 1.5, 0.75}},
        {true, 2, {-0.2, -0.2}, {1.8, 1.8}},
    };
    for (const Case& c : cases)
    {
        EmptyTable table;
        crown.initCoefficientBounds(table, c.kmeans, c.count);
        const std::vector<double>& start = c.kmeans ? table.acmCoefficients : table.pcaCoefficients;
        EXPECT_TRUE((c.kmeans ? table.pcaCoefficients : table.acmCoefficients).empty());
        std::vector<double> expected(static_cast<std::size_t>(c.count) + 6, 0.0);
        expected[0] = expected[1] = expected[2] = 1.0;
        EXPECT_EQ(start, expected) << c.kmeans;
        EXPECT_EQ(table.coefficientLowerBounds, c.lower) << c.kmeans;
        EXPECT_EQ(table.coefficientUpperBounds, c.upper) << c.kmeans;
    }

    // Count 0 takes the model's coefficient count; eigenvalues it lacks give zero bounds.
    EmptyTable whole;
    crown.initCoefficientBounds(whole, false, 0);
    EXPECT_EQ(whole.pcaCoefficients.size(), modelCount + 6);
    ASSERT_EQ(whole.coefficientUpperBounds.size(), modelCount);
    EXPECT_DOUBLE_EQ(whole.coefficientUpperBounds[0], 3.0);
    EXPECT_DOUBLE_EQ(whole.coefficientUpperBounds.back(), modelCount > 3 ? 0.0 : 0.75);
}

} // namespace
