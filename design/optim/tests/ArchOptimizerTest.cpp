/*
 * Exercises the arch fit from its setup to its completion report, with flat plates as casts so
 * that distances, counts and weights can be worked out by hand. ArchCase gathers loader, casts and
 * flags and makes an optimizer; implant sites are taken from the loader during construction, so a
 * test fills the case first. The contact search needs buildCastObjects before
 * findOcclusalContactPoints, and the penalty count follows both. Several outcomes are checked
 * through the text of an attached OptimizerReport. The distance rules for samples are tested
 * apart, by running a ComputeDistanceThread over a bucket.
 */
#include "design/optim/ArchOptimizer.h"

#include "design/features/CObj3D.h"
#include "design/optim/ArchOptParameters.h"
#include "design/optim/ArchSample.h"
#include "design/optim/ComputeDistanceThread.h"
#include "design/optim/OptimizerReport.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/DataPaths.h"
#include "services/tests/ScopedEnv.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using KTV::ArchOptimizer;
using KTV::ArchSample;
using KTV::Point3;
using KTV::Vector3;

namespace
{

// A flat square grid at height y over [x0, x1] x [z0, z1], step apart, as poly data.
vtkSmartPointer<vtkPolyData> plate(double y, double x0, double x1, double z0, double z1, double step)
{
    // Rounded rather than truncated, because a quotient such as 10 / (1/3) need not come out as
    // exactly 30 and a value just below would lose a row. The extra one counts the closing edge:
    // 10 / 0.5 gives 21 vertices.
    const int nx = static_cast<int>(std::lround((x1 - x0) / step)) + 1;
    const int nz = static_cast<int>(std::lround((z1 - z0) / step)) + 1;
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Z runs fastest, so vertex (i, k) has index i * nz + k. The triangles below rely on this, and
    // so does the contact point test, whose expected list is built in the same order.
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k)
            points->InsertNextPoint(x0 + i * step, y, z0 + k * step);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    for (int i = 0; i + 1 < nx; ++i)
        for (int k = 0; k + 1 < nz; ++k)
        {
            const vtkIdType a = i * nz + k, b = (i + 1) * nz + k, c = (i + 1) * nz + k + 1,
                            d = i * nz + k + 1;
            // Both triangles share the diagonal from a to c, so the centre of a grid cell lies on
            // an edge and not inside a triangle.
            const vtkIdType t1[3] = {a, b, c};
            const vtkIdType t2[3] = {a, c, d};
            cells->InsertNextCell(3, t1);
            cells->InsertNextCell(3, t2);
        }
    auto out = vtkSmartPointer<vtkPolyData>::New();
    out->SetPoints(points);
    out->SetPolys(cells);
    return out;
}

// A cast whose scan is given as poly data.
class PlateCast : public brandel::Component
{
public:
    explicit PlateCast(vtkSmartPointer<vtkPolyData> surface)
        : Component(nullptr, "Cast", brandel::CaseId(7), 0), m_surface(surface)
    {
    }
    int getId() const override { return 0; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    // Holding the smart pointer keeps the surface alive for as long as the cast exists, even when
    // the plate was passed in as a temporary.
    vtkSmartPointer<vtkPolyData> m_surface;
};

// An implant record in inches whose axis points along +y; moved marks a placed implant.
KTV::ImplantInfo implant(int tooth, Point3 positionMm, bool placed = true)
{
    KTV::ImplantInfo record;
    record.tooth = tooth;
    // Positions arrive in millimetres and are stored in inches, so 25.4 becomes 1.0. The axis
    // point lies 1 mm further along y; only the direction between the two points matters for the
    // axis.
    record.position = positionMm / 25.4;
    record.axisPoint = (positionMm + Point3(0.0, 1.0, 0.0)) / 25.4;
    if (placed)
        record.transform =
            KTV::XForm(0.0, 0.0, 0.0, KTV::Triplet(1.0, 2.0, 3.0), KTV::Triplet(1.0, 1.0, 1.0));
    return record;
}

// Gathers the constructor arguments that the tests vary. Index 0 of casts is the upper one and
// index 1 the lower. The cast and restoration pointers are plain, so the components they name must
// outlive the optimizer.
struct ArchCase
{
    KTV::ImplantLoader loader;
    std::vector<brandel::Component*> casts{nullptr, nullptr};
    std::vector<brandel::Component*> restorations{nullptr, nullptr};
    bool viewUpdates = false;
    bool edentulous = false;

    std::unique_ptr<ArchOptimizer> make(KTV::OptimizerReport* report = nullptr)
    {
        // Two coefficients, so the table has eight entries once reset. Both start values lie
        // inside their limits of 3 and 6 and come through a reset unchanged.
        auto* table = new KTV::ArchOptParameters(KTV::XForm(), {0.5, -0.5}, {1.0, 4.0});
        return std::make_unique<ArchOptimizer>("ArchOptimizer", table, report, nullptr, nullptr, casts,
                                               restorations, loader, KTV::NeighborMap(), 0.3, true,
                                               viewUpdates, edentulous, true);
    }
};

} // namespace

namespace KTV::test
{
// A number as a stream prints it.
inline std::string shortText(double value)
{
    // Default stream formatting turns 5.0 into "5", as the report does, whereas std::to_string
    // would give "5.000000".
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace KTV::test

TEST(ArchOptimizer, ImplantSitesKeepTheFirstRecordAndSkipUnplacedImplants)
{
    ArchCase setup;
    // Tooth 3 appears twice. The second record is logged, then warned about and dropped. Tooth 19
    // is logged too but gives no site, so a log line alone does not prove that an implant counts.
    setup.loader.upperGroups = {
        {implant(3, Point3(1, 2, 3)), implant(3, Point3(4, 5, 6)), implant(5, Point3(0, 0, 0))}};
    setup.loader.lowerGroups = {{implant(19, Point3(1, 1, 1), false)}, {implant(30, Point3(2, 2, 2))}};
    KTV::OptimizerReport report;
    auto optimizer = setup.make(&report);

    EXPECT_TRUE(optimizer->implantAt(3));
    EXPECT_TRUE(optimizer->implantAt(5));
    EXPECT_TRUE(optimizer->implantAt(30));
    EXPECT_FALSE(optimizer->implantAt(19)) << "its transform leaves the origin in place";
    EXPECT_FALSE(optimizer->implantAt(4));
    EXPECT_TRUE(optimizer->implantInArch(true));
    EXPECT_TRUE(optimizer->implantInArch(false));
    EXPECT_EQ(report.getText(), "INFO: Tooth with implant: 3\n"
                                "INFO: Tooth with implant: 3\n"
                                "WARN: Tooth already exists in implant vector: 3\n"
                                "INFO: Tooth with implant: 5\n"
                                "INFO: Tooth with implant: 19\n"
                                "INFO: Tooth with implant: 30\n");

    // The lower arch has no record here, so the two flags must differ. No report is attached
    // either, which the optimizer has to accept.
    ArchCase upperOnly;
    upperOnly.loader.upperGroups = {{implant(8, Point3(1, 2, 3))}};
    auto upper = upperOnly.make();
    EXPECT_TRUE(upper->implantInArch(true));
    EXPECT_FALSE(upper->implantInArch(false));
    EXPECT_FALSE(upper->isBiteScanAgainstImplants(20)) << "no scan-type record";
}

TEST(ArchOptimizer, SampleWeightFallsWithTheToothDistanceToTheNearestImplant)
{
    struct Case
    {
        const char* label;
        std::vector<int> implants;
        bool diagnostics;
        double farWeight;
        int tooth;
        double weight;
    };
    // The weight is 1 - d * (1 - farWeight) / 15, with d the number of tooth positions to the
    // nearest implant. A lower tooth t is compared at position 33 - t, so 28 faces 5 and lies two
    // from an implant at 3. Without implants d is 100, which makes the weight negative. With
    // diagnostics the implant site itself gets 2 instead of 1.
    const Case cases[] = {
        {"no implants", {}, false, 0.0, 8, 1.0 - 100.0 / 15.0},
        {"no implants, far weight", {}, false, 0.4, 8, 1.0 - 100.0 * 0.6 / 15.0},
        {"at the implant", {3}, false, 0.0, 3, 1.0},
        {"two teeth away", {3}, false, 0.0, 5, 1.0 - 2.0 / 15.0},
        {"opposing position", {3}, false, 0.0, 30, 1.0},
        {"opposing neighbour", {3}, false, 0.0, 28, 1.0 - 2.0 / 15.0},
        {"nearest of two", {3, 12}, false, 0.2, 10, 1.0 - 2.0 * 0.8 / 15.0},
        {"fifteen away", {1}, false, 0.25, 16, 0.25},
        {"opposing arch, fourteen away", {2}, false, 0.25, 17, 1.0 - 14.0 * 0.75 / 15.0},
        {"implant site with diagnostics", {3}, true, 0.0, 3, 2.0},
        {"other tooth with diagnostics", {3}, true, 0.0, 4, 1.0 - 1.0 / 15.0},
    };
    PlateCast restoration(plate(0.0, 0.0, 1.0, 0.0, 1.0, 1.0));
    for (const Case& c : cases)
    {
        ArchCase setup;
        for (int tooth : c.implants)
            (tooth <= 16 ? setup.loader.upperGroups : setup.loader.lowerGroups)
                .push_back({implant(tooth, Point3(1, 2, 3))});
        // A single restoration in either slot is enough to switch diagnostics on; here it is the
        // lower slot while the implant is in the upper arch.
        if (c.diagnostics)
            setup.restorations[1] = &restoration;
        auto optimizer = setup.make();
        optimizer->setFarWeight(c.farWeight);
        EXPECT_EQ(optimizer->hasDiagnostics(), c.diagnostics) << c.label;
        EXPECT_NEAR(optimizer->sampleWeight(c.tooth), c.weight, 1e-12) << c.label;
    }
}

TEST(ArchOptimizer, PenaltyCountTakesOneImplantTermPerSiteOrTwoWhenEdentulous)
{
    for (bool edentulous : {false, true})
    {
        ArchCase setup;
        setup.edentulous = edentulous;
        // Teeth 1, 16, 17 and 32, the last positions of the arches, add no term, so eight implants
        // leave four sites. No casts are built, hence no contact points enter the count: it is 4,
        // or 8 when edentulous.
        for (int tooth : {1, 2, 9, 16})
            setup.loader.upperGroups.push_back({implant(tooth, Point3(1, 2, 3))});
        for (int tooth : {17, 24, 31, 32})
            setup.loader.lowerGroups.push_back({implant(tooth, Point3(1, 2, 3))});
        KTV::OptimizerReport report;
        auto optimizer = setup.make(&report);
        optimizer->countPenaltyFunctions();
        const int sites = 4; // 2, 9, 24, 31
        EXPECT_EQ(optimizer->getFunctions(), edentulous ? 2 * sites : sites);
        EXPECT_NE(report.getText().find("INFO: Total number of penalty functions: " +
                                        std::to_string(optimizer->getFunctions()) + "\n"),
                  std::string::npos);
    }
}

TEST(ArchOptimizer, ExcludedTeethStayUnique)
{
    ArchCase setup;
    auto optimizer = setup.make();
    // Repeats of 5 and 7 must leave the list as it was, so five calls give three entries.
    for (int tooth : {5, 7, 5, 9, 7})
        optimizer->excludeTooth(tooth);
    EXPECT_EQ(optimizer->getExcludedTeeth(), std::vector<int>({5, 7, 9}));
}

TEST(ArchOptimizer, ContactPointsLieUnderTheUpperCastAlongTheImplantAxisAndKeepTheirSpacing)
{
    // Lower cast at y = 0, upper cast 0.6 above its part x <= 4.25.
    PlateCast lower(plate(0.0, 0.0, 10.0, 0.0, 10.0, 0.5));
    // The edge at 4.25 falls between the lower cast's columns at 4.0 and 4.5, so no vertex lies
    // exactly on the border of the overlap.
    PlateCast upper(plate(0.6, 0.0, 4.25, 0.0, 10.0, 0.25));
    struct Case
    {
        const char* label;
        double implantY;
        bool expectContacts;
    };
    // The tip lies 2.5 mm up the axis: at y = 0.1 every lower vertex lies below it.
    for (const Case& c : {Case{"tip above the cast", -2.4, false}, Case{"tip below the cast", -2.6, true}})
    {
        ArchCase setup;
        setup.casts = {&upper, &lower};
        setup.loader.upperGroups = {{implant(3, Point3(5.0, c.implantY, 5.0))}};
        KTV::OptimizerReport report;
        auto optimizer = setup.make(&report);
        optimizer->buildCastObjects();
        optimizer->findOcclusalContactPoints();

        // The same list by the plain scan: vertices under the upper cast, in order, each kept
        // unless an earlier kept one lies closer than 1.5.
        std::vector<Point3> expected;
        if (c.expectContacts)
            for (int i = 0; i <= 20; ++i)
                for (int k = 0; k <= 20; ++k)
                {
                    // Order matters, since a kept point blocks later ones. The first column keeps
                    // z = 0, 1.5, up to 9, as a gap of exactly 1.5 is allowed. Columns x = 1.5 and
                    // 3 do the same and those between add nothing, which makes 21 points.
                    const Point3 v(0.5 * i, 0.0, 0.5 * k);
                    if (v.x > 4.25)
                        continue;
                    bool near = false;
                    for (const Point3& p : expected)
                        near = near || p.distance(v) < 1.5;
                    if (!near)
                        expected.push_back(v);
                }
        ASSERT_EQ(optimizer->getContactPoints().size(), expected.size()) << c.label;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_LT(optimizer->getContactPoints()[i].distance(expected[i]), 1e-9) << c.label << " " << i;
        EXPECT_NE(report.getText().find(
                      "INFO: Number of contact points on lower cast obj: " + std::to_string(expected.size()) +
                      "\nINFO: Number of overlap points on "
                      "lower cast obj: 0\n"),
                  std::string::npos)
            << report.getText();
        optimizer->countPenaltyFunctions();
        // One term for the single implant site plus one per contact point: 22 when the tip is
        // below the cast, 1 when it is above.
        EXPECT_EQ(optimizer->getFunctions(), 1 + static_cast<int>(expected.size()));
    }
}

TEST(ArchOptimizer, ManyOverlapPointsSwitchTheContactTermOff)
{
    struct Case
    {
        double step;
        bool tooMany;
    };
    // 41 x 41 = 1681 coinciding vertices are too many; 31 x 31 = 961 are not.
    for (const Case& c : {Case{0.25, true}, Case{1.0 / 3.0, false}})
    {
        PlateCast lower(plate(0.0, 0.0, 10.0, 0.0, 10.0, c.step));
        PlateCast upper(plate(0.0, 0.0, 10.0, 0.0, 10.0, c.step));
        ArchCase setup;
        setup.casts = {&upper, &lower};
        // The tip is at y = -5 + 2.5 = -2.5, below both casts. The tip therefore does not rule the
        // vertices out, and the result depends on the overlap alone.
        setup.loader.upperGroups = {{implant(3, Point3(5.0, -5.0, 5.0))}};
        KTV::OptimizerReport report;
        auto optimizer = setup.make(&report);
        optimizer->buildCastObjects();
        optimizer->findOcclusalContactPoints();
        const bool warned =
            report.getText().find(
                "WARN: Too many overlap points -- not using occlusal contact points for fitting.\n") !=
            std::string::npos;
        EXPECT_EQ(warned, c.tooMany);
        // Both cases end without contact points, because coinciding vertices count as overlap and
        // not as contact. Only the warning tells the two apart.
        EXPECT_TRUE(optimizer->getContactPoints().empty());
        optimizer->countPenaltyFunctions();
        EXPECT_EQ(optimizer->getFunctions(), 1);
    }
}

TEST(ArchOptimizer, NoImplantsNoContactSearch)
{
    PlateCast lower(plate(0.0, 0.0, 4.0, 0.0, 4.0, 0.5));
    PlateCast upper(plate(0.5, 0.0, 4.0, 0.0, 4.0, 0.5));
    ArchCase setup;
    setup.casts = {&upper, &lower};
    KTV::OptimizerReport report;
    auto optimizer = setup.make(&report);
    optimizer->buildCastObjects();
    optimizer->findOcclusalContactPoints();
    EXPECT_TRUE(optimizer->getContactPoints().empty());
    // An empty report shows that the search ends before it writes its counts, not merely that it
    // found nothing.
    EXPECT_EQ(report.getText(), "");
}

TEST(ArchOptimizer, ViewUpdatesAreBroadcastOnlyWhenRequested)
{
    brandel::CommandManager bus("arch-optimizer-test");
    int updates = 0;
    bus.registerHandler<brandel::NotifyEventCommand>("view",
                                                     [&](const std::string& name, const boost::any& payload)
                                                     {
                                                         EXPECT_EQ(name, "RequestViewUpdate");
                                                         EXPECT_TRUE(payload.empty());
                                                         ++updates;
                                                     });
    for (bool requested : {false, true})
    {
        updates = 0;
        ArchCase setup;
        setup.viewUpdates = requested;
        auto optimizer = setup.make();
        optimizer->requestViewUpdate();
        optimizer->logCost();
        // One broadcast comes from requestViewUpdate and one from logCost, so both must honour the
        // flag.
        EXPECT_EQ(updates, requested ? 2 : 0);
    }
    // The bus is a local object, so it must stop being the current one before it goes out of
    // scope; otherwise later tests could reach a destroyed manager.
    brandel::CommandManager::setCurrent(nullptr);
}

TEST(ArchOptimizer, ResultAndParametersGoToTheAttachedReport)
{
    ArchCase setup;
    KTV::OptimizerReport report;
    auto optimizer = setup.make(&report);
    auto* table = static_cast<KTV::ArchOptParameters*>(optimizer->getParameters());
    // Needed before printing: until reset the table has no entries, and no parameter lines could
    // appear.
    table->reset(KTV::XForm(), false);
    optimizer->setCost(2.5);
    optimizer->printResult();
    optimizer->printParameters();
    const std::string& text = report.getText();
    // The text is matched in two pieces around the elapsed time, which differs from run to run.
    EXPECT_NE(text.find("INFO: Ending optimization...\nINFO: *** Optimization Result ***\nTime consumed: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nCost: 2.5\n***************************\n"), std::string::npos) << text;
    EXPECT_NE(text.find("INFO: Parameters: \nRotationX: 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("PCACoef1: -0.5\n"), std::string::npos) << text;
}

TEST(ComputeDistanceThread, DistanceRulesFollowTheSampleKind)
{
    // Own cast at y = 0, opposing cast at y = 5, both over [0, 10] x [0, 10].
    KTV::CObj3D ownMesh;
    KTV::polyDataToCObj3D(plate(0.0, 0.0, 10.0, 0.0, 10.0, 1.0), ownMesh);
    KTV::CObj3D opposingMesh;
    KTV::polyDataToCObj3D(plate(5.0, 0.0, 10.0, 0.0, 10.0, 1.0), opposingMesh);
    KTV::Octree own(ownMesh);
    KTV::Octree opposing(opposingMesh);
    const Vector3 down(0.0, -1.0, 0.0);
    struct Case
    {
        const char* label;
        bool full;
        Point3 position;
        Vector3 direction;
        double opposingDistance;
        bool secondary;
        int kind;
        double distance;
    };
    // Without full, the distance is the length to the own cast along the line in either direction,
    // capped at 20, which also stands for a miss. With full, a secondary sample of kind 0 takes
    // twice the depth behind it: y = 4 against the opposing cast at 5 gives 2. If the ray misses,
    // a positive opposingDistance is doubled instead, 0.7 to 1.4. The samples that are not
    // secondary use the nearest own vertex, so (-3, 4, 4) to (0, 0, 4) gives 5.
    const Case cases[] = {
        {"ray hit", false, Point3(3.5, 3.0, 4.5), down, 0.0, false, 2, 3.0},
        {"ray hit behind", false, Point3(3.5, -2.0, 4.5), down, 0.0, false, 2, 2.0},
        {"ray hit beyond 20", false, Point3(3.5, 30.0, 4.5), down, 0.0, false, 2, 20.0},
        {"ray miss", false, Point3(30.5, 3.0, 4.5), down, 0.0, false, 2, 20.0},
        {"opposing hit behind", true, Point3(3.5, 4.0, 4.5), down, 0.5, true, 0, 2.0},
        {"opposing hit in front", true, Point3(3.5, 6.0, 4.5), down, 0.5, true, 0, 0.0},
        {"opposing miss, penetration", true, Point3(30.5, 4.0, 4.5), down, 0.7, true, 0, 1.4},
        {"opposing miss, none", true, Point3(30.5, 4.0, 4.5), down, -1.0, true, 0, 0.0},
        // Stepping reports the last hit within 5 (the first hit always), just past the surface.
        {"second facial ahead", true, Point3(3.5, 2.0, 4.5), down, 0.0, true, 1, 2.0},
        {"second facial, first hit beyond 5", true, Point3(3.5, 7.0, 4.5), down, 0.0, true, 1, 7.0},
        {"second facial behind", true, Point3(3.5, -2.0, 4.5), down, 0.0, true, 1, 0.0},
        {"closest vertex", true, Point3(3.0, 3.0, 4.0), down, 0.0, false, 1, 3.0},
        {"closest vertex aside", true, Point3(-3.0, 4.0, 4.0), down, 0.0, false, 3, 5.0},
    };
    std::vector<ArchSample> bucket;
    for (const Case& c : cases)
    {
        ArchSample sample;
        sample.position = c.position;
        sample.direction = c.direction;
        sample.opposingDistance = c.opposingDistance;
        sample.secondary = c.secondary;
        sample.kind = c.kind;
        // The samples hold plain pointers, so both octrees must stay alive until the worker has
        // been joined.
        sample.ownOctree = &own;
        sample.opposingOctree = &opposing;
        // No case expects -7, so a sample that the worker skipped cannot pass by chance.
        sample.distance = -7.0;
        bucket.push_back(sample);
    }
    for (bool full : {false, true})
    {
        // A fresh copy for each mode, because the worker writes its distances into the bucket it
        // is given. It processes all rows, but only those meant for the current mode are compared.
        std::vector<ArchSample> copy = bucket;
        ComputeDistanceThread worker(&copy, full);
        worker.start();
        worker.join();
        for (std::size_t i = 0; i < copy.size(); ++i)
            if (cases[i].full == full)
            {
                // The stepping search stops slightly past the surface, so its rows get a wider
                // tolerance than the exact hits and vertex distances.
                EXPECT_NEAR(copy[i].distance, cases[i].distance,
                            cases[i].kind == 1 && cases[i].secondary ? 2e-4 : 1e-9)
                    << cases[i].label;
            }
    }
}

TEST(ArchOptimizer, CompletionReportsTheCostPerFittedImplantWhenEdentulous)
{
    struct Case
    {
        int implants;
        double cost;
        double perTooth;
    };
    for (const Case& c : {Case{1, 5.0, 5.0}, Case{3, 9.0, 3.0}})
    {
        ArchCase setup;
        setup.edentulous = true;
        // The implants go to teeth 3, 5 and 7, so none is a duplicate and the divisor equals the
        // number of records: 9 / 3 = 3.
        for (int i = 0; i < c.implants; ++i)
            setup.loader.upperGroups.push_back({implant(3 + 2 * i, Point3(1, 2, 3))});
        KTV::OptimizerReport report;
        auto optimizer = setup.make(&report);
        optimizer->setCost(c.cost);
        optimizer->onCompletion();
        EXPECT_DOUBLE_EQ(optimizer->getCostPerTooth(), c.perTooth);
        const std::string& text = report.getText();
        const std::string expected = "INFO: ----- ArchOptimizer::onCompletion() -----\n"
                                     "INFO: Total cost: " +
                                     KTV::test::shortText(c.cost) +
                                     "\n"
                                     "INFO: Total occlusal overlap cost: 0\n"
                                     "INFO: Total neighbor overlap cost: 0\n"
                                     "INFO: Total implant position cost: 0\n"
                                     "INFO: Total occlusal contact cost: 0\n"
                                     "INFO: Number of teeth: " +
                                     std::to_string(c.implants) +
                                     "\n"
                                     "INFO: = Number of implants\n"
                                     "INFO: Cost per tooth excluding contact cost: " +
                                     KTV::test::shortText(c.perTooth) + "\n";
        // The constructor has already logged the implants, so only the end of the text is
        // compared. Without this check a shorter text would make the subtraction wrap round and
        // substr throw.
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    }
}

TEST(ArchOptimizer, DebugPointFilesGoToTheLogsFolder)
{
    KTV::fixtures::DataRoot data("arch-optimizer-debug");
    // Not the shared working folder's logs (QUORVANE_PUBLIC unset): other test programs write there.
    const KTV::test::ScopedEnv publicFolder("QUORVANE_PUBLIC", (data.path() / "public").string());
    const std::filesystem::path logs = KTV::DataPaths::logs();
    std::filesystem::create_directories(logs);
    PlateCast upper(plate(0.0, 0.0, 1.0, 0.0, 1.0, 1.0));
    ArchCase setup;
    setup.casts = {&upper, nullptr};
    setup.edentulous = true;
    auto optimizer = setup.make();
    optimizer->buildCastObjects();
    optimizer->setDebug(true);
    optimizer->onCompletion();
    EXPECT_TRUE(std::filesystem::exists(logs / "archPointsUpper.asc"));
    std::ifstream octree(logs / "octreePointsUpper.asc");
    int lines = 0;
    for (std::string line; std::getline(octree, line);)
        ++lines;
    EXPECT_EQ(lines, 4) << "the plate's four vertices";
}

TEST(ArchOptimizer, RotatedNeighbourLiesFiveMillimetresAcrossTheAxis)
{
    ArchCase setup;
    auto optimizer = setup.make();
    struct Case
    {
        int tooth, neighbour;
        Vector3 axis;
        double angle;
        Vector3 direction; // of the shift
    };
    // The neighbour is the tooth numbered one lower, except at 1 and 17, where an arch begins and
    // it is one higher. The shift is 5 mm along axis cross x, turned by the angle about the axis.
    // For an axis along x that product vanishes, so y takes the place of x. The axis of length 2
    // shows that the shift does not grow with it.
    const Case cases[] = {
        {3, 2, Vector3(0, 1, 0), 0, Vector3(0, 0, -1)},  // y cross x
        {3, 2, Vector3(0, 1, 0), 90, Vector3(-1, 0, 0)}, // turned about y
        {1, 2, Vector3(0, 0, 2), 0, Vector3(0, 1, 0)},   // z cross x, the axis normalised
        {17, 18, Vector3(1, 0, 0), 0, Vector3(0, 0, 1)}, // along x: x cross y
        {30, 29, Vector3(0, 1, 0), 180, Vector3(0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        KTV::ImplantInfo first = implant(c.tooth, Point3(10, 20, 30));
        const std::vector<KTV::ImplantInfo> out = optimizer->addRotatedNeighbor({first}, c.angle, c.axis);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].tooth, c.tooth);
        EXPECT_EQ(out[1].tooth, c.neighbour) << c.tooth;
        const Point3 shift = (out[1].position - first.position) * 25.4;
        EXPECT_LT(shift.distance(Point3(c.direction * 5.0)), 1e-12)
            << c.tooth << " " << c.angle << " " << shift;
        // Position and axis point move by the same amount, so the neighbour's axis stays parallel
        // to that of the first implant.
        EXPECT_LT(((out[1].axisPoint - first.axisPoint) * 25.4).distance(shift), 1e-12);
        // The neighbour must not inherit the (1, 2, 3) shift of the implant it was derived from.
        EXPECT_EQ(out[1].transform.getTranslation(), KTV::Triplet(0, 0, 0));
    }
}

TEST(ArchOptimizer, ImplantPairsChooseTheirFit)
{
    struct Case
    {
        int first, second;
        bool facing;
    };
    // A pair counts as facing when the lower tooth, taken as 33 - t, is at most one position from
    // the upper: 30, 31 and 29 map to 3, 2 and 4, while 28 maps to 5. Tooth 14 is in the same arch
    // and does not qualify. Facing pairs are fitted like a single implant, with the rotation
    // search.
    const Case cases[] = {{3, 30, true}, {3, 31, true}, {3, 29, true}, {3, 14, false}, {3, 28, false}};
    for (const Case& c : cases)
    {
        ArchCase setup;
        setup.loader.upperGroups = {{implant(c.first, Point3(1, 2, 3))}};
        setup.loader.lowerGroups = {{implant(c.second, Point3(4, 5, 6))}};
        // A second tooth below 17 belongs to the upper arch, so its record moves there and the
        // lower groups are emptied.
        if (c.second < 17)
        {
            setup.loader.upperGroups[0].push_back(implant(c.second, Point3(4, 5, 6)));
            setup.loader.lowerGroups.clear();
        }
        KTV::OptimizerReport report;
        auto optimizer = setup.make(&report);
        KTV::XForm out;
        optimizer->computeArchToCastTransformByImplants(out, true);
        const std::string log = report.getText();
        EXPECT_EQ(log.find("Opposing implant too close....use single implant find FAM") != std::string::npos,
                  c.facing)
            << c.first << " " << c.second;
        EXPECT_EQ(log.find("Looking for the best fit rotation among 360 degrees") != std::string::npos,
                  c.facing);
        EXPECT_NE(log.find("INFO: Time for computeArchToCastTransformByImplants: "), std::string::npos);
    }
}

TEST(ArchOptimizer, OneImplantWithoutTheSearchKeepsTheIdentity)
{
    ArchCase setup;
    setup.loader.upperGroups = {{implant(3, Point3(1, 2, 3))}};
    KTV::OptimizerReport report;
    auto* table = new KTV::ArchOptParameters(KTV::XForm(), {0.5, -0.5}, {1.0, 4.0});
    // Built directly because ArchCase::make passes true as the last argument, which allows the
    // rotation search; here it has to be off.
    ArchOptimizer optimizer("ArchOptimizer", table, &report, nullptr, nullptr, setup.casts,
                            setup.restorations, setup.loader, KTV::NeighborMap(), 0.3, true, false, false,
                            false);
    KTV::XForm out;
    // A shift left over from before the call must be overwritten, otherwise the identity check
    // below would fail at row 1, column 3.
    out(1, 3) = 4.0;
    optimizer.computeArchToCastTransformByImplants(out, true);
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(out(r, c), r == c ? 1.0 : 0.0) << r << c;
    // This is the largest float as a stream prints it: with no search run, the smallest distance
    // keeps its start value.
    EXPECT_NE(report.getText().find("INFO: min_dist: 3.40282e+38\n"), std::string::npos) << report.getText();
    EXPECT_FALSE(optimizer.hasAlternativeRotation());
    EXPECT_EQ(report.getText().find("360 degree"), std::string::npos);
}
