// The arch optimiser on a real arch (generated crown templates and dual shape model) fitted to
// casts made from the arch's own crowns.
#include "design/optim/ArchOptParameters.h"
#include "design/optim/ArchOptimizer.h"
#include "design/optim/OptimizerReport.h"

#include "components/teeth/tests/DesignPoolTest.h"
#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/DataPaths.h"
#include "services/tests/ScopedEnv.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using brandel::CombinedArchComponent;
using KTV::ArchOptimizer;
using KTV::ArchSample;
using KTV::Point3;

constexpr int kCase = 10003206;

// A cast given as poly data in world coordinates.
class MeshCast : public brandel::Component
{
public:
    // Takes a finished surface and passes no parent to the component. The points must already be
    // in world coordinates, since no transform is applied to them here.
    explicit MeshCast(vtkSmartPointer<vtkPolyData> surface)
        : Component(nullptr, "Cast", brandel::CaseId(kCase), 0), m_surface(surface)
    {
    }
    int getId() const override { return 0; }
    // Hands out the same object on each call, so a change made by a caller would also change the
    // cast.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The placed crowns of one arch as one surface.
vtkSmartPointer<vtkPolyData> castOf(brandel::ArchComponent* arch, const KTV::XForm& archTransform)
{
    // Moves each crown's surface by its own transform first and by the arch's second, then joins
    // them. The vertices keep their exact placed positions and are not merged, which lets the
    // tests expect distances of zero between an arch and its own cast.
    auto append = vtkSmartPointer<vtkAppendPolyData>::New();
    for (brandel::ACMComponent* component : arch->getCrownComponents())
    {
        vtkSmartPointer<vtkPolyData> surface = component->getOutput();
        const KTV::XForm frame = archTransform * component->getTransform();
        auto placed = vtkSmartPointer<vtkPolyData>::New();
        // The points are overwritten below, so the work is done on a deep copy. Otherwise the
        // crown component's own surface would be moved along with the cast.
        placed->DeepCopy(surface);
        vtkPoints* points = placed->GetPoints();
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
        {
            double p[3];
            points->GetPoint(i, p);
            const Point3 q = frame.transformPoint(Point3(p[0], p[1], p[2]));
            points->SetPoint(i, q.x, q.y, q.z);
        }
        append->AddInputData(placed);
    }
    append->Update();
    // The returned smart pointer takes its own reference to the output, which therefore outlives
    // the filter.
    return append->GetOutput();
}

KTV::ImplantInfo implantAt(int tooth, const Point3& positionMm)
{
    // The record holds inches while the tests think in millimetres, hence the division: 25.4 mm is
    // stored as 1. The axis point lies 1 mm from the position along +y, so the axis runs up the y
    // axis unless a caller replaces the point.
    KTV::ImplantInfo record;
    record.tooth = tooth;
    record.position = positionMm / 25.4;
    record.axisPoint = (positionMm + Point3(0.0, 1.0, 0.0)) / 25.4;
    record.transform = KTV::XForm(0.0, 0.0, 0.0, KTV::Triplet(1.0, 2.0, 3.0), KTV::Triplet(1.0, 1.0, 1.0));
    return record;
}

// Holds one arch, a cast of each half and the inputs of the optimiser. Tests change loader or
// edentulous first and then call make. The report is shared by the optimisers a test creates and
// keeps collecting their text.
class ArchFitting : public KTV::test::DesignPoolTest
{
protected:
    // The order matters: the environment and the template files must exist before the arch is
    // built from them, and the casts come last because they copy the shape and placement the arch
    // has at that moment.
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        // The optimiser's files (the cast profiles) go to the logs folder of the public one, which
        // unset is the working folder every test program of the build shares: another test's
        // profile replaced this one's between its write and its read.
        publicFolder = std::make_unique<KTV::test::ScopedEnv>("QUORVANE_PUBLIC", file("public"));
        const std::filesystem::path templates = std::filesystem::path(file("root")) / "templates";
        std::filesystem::create_directories(templates / "acm");
        std::filesystem::create_directories(templates / "fam");
        KTV::fixtures::writeArchTemplates(templates / "acm");
        KTV::fixtures::writeDualArchModel(templates / "fam");
        indexTooth(kCase, 107);
        indexTooth(kCase, 108);
        arch = std::make_unique<CombinedArchComponent>(nullptr, brandel::CaseId(kCase), 0);
        // The start the optimiser gives the arch: the upper placement for both arches and the
        // shape of the table's coefficients (the mean shape).
        const KTV::XForm start = arch->getUpperArchTransform();
        arch->setArchTransforms(start, start);
        for (brandel::ArchComponent* half : {arch->getUpperArch(), arch->getLowerArch()})
        {
            KTV::Arch& model = *half->getArchModel();
            // One zero for each eigenvalue. Setting the coefficients alone is not enough: update
            // rebuilds the crowns, and the casts are taken from them afterwards.
            model.getParameters().setCoefficients(std::vector<double>(model.getEigenvalues().size(), 0.0));
            model.update();
        }
        // Both halves stand at the same start, so a correct fit against these casts has nothing to
        // move.
        upperCast = std::make_unique<MeshCast>(castOf(arch->getUpperArch(), arch->getUpperArchTransform()));
        lowerCast = std::make_unique<MeshCast>(castOf(arch->getLowerArch(), arch->getLowerArchTransform()));
    }

    // Casts and restorations are given as upper, then lower, and null means missing. The default
    // of two null restorations is a case without diagnostics, which changes which teeth are
    // excluded and when implants alone are used.
    std::unique_ptr<ArchOptimizer> make(std::vector<brandel::Component*> casts,
                                        std::vector<brandel::Component*> restorations = {nullptr, nullptr})
    {
        KTV::Arch& model = *arch->getUpperArch()->getArchModel();
        const std::vector<double> eigenvalues = model.getEigenvalues();
        const std::vector<double> coefficients(eigenvalues.size(), 0.0);
        // The table starts from the same placement and zero coefficients as SetUp. It is handed on
        // as a raw pointer and not deleted here.
        auto* table = new KTV::ArchOptParameters(arch->getUpperArchTransform(), coefficients, eigenvalues);
        auto optimizer = std::make_unique<ArchOptimizer>("ArchOptimizer", table, &report, nullptr, arch.get(),
                                                         casts, restorations, loader, KTV::NeighborMap(), 0.3,
                                                         true, false, edentulous, true);
        optimizer->setCheckAllFacialLingual(true);
        return optimizer;
    }

    // Adds up both arches, opposing samples included. The lower occlusal samples that are kept
    // apart are not in this number.
    std::size_t sampleCount(const ArchOptimizer& optimizer) const
    {
        std::size_t n = 0;
        for (const auto& samples : optimizer.getSamples())
            n += samples.size();
        return n;
    }

    std::unique_ptr<KTV::test::ScopedEnv> publicFolder;
    KTV::ImplantLoader loader;
    // When true, the optimiser fits by the implants only and draws no surface samples. It must be
    // set before make.
    bool edentulous = false;
    KTV::OptimizerReport report;
    std::unique_ptr<CombinedArchComponent> arch;
    std::unique_ptr<MeshCast> upperCast;
    std::unique_ptr<MeshCast> lowerCast;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, ArchFitting, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

} // namespace

TEST_P(ArchFitting, SamplesRepeatTheirDrawsAndFollowTheArch)
{
    auto optimizer = make({upperCast.get(), lowerCast.get()});
    optimizer->prepare(false, true);
    EXPECT_TRUE(optimizer->getExcludedTeeth().empty()) << report.getText();
    // A copy on purpose: the optimiser rewrites its own samples in the later calls, and these are
    // the values to compare with.
    const std::vector<std::vector<ArchSample>> first = optimizer->getSamples();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_FALSE(first[0].empty());
    ASSERT_FALSE(first[1].empty());
    // Without implants there is exactly one function for each sample.
    EXPECT_EQ(optimizer->getFunctions(), static_cast<int>(sampleCount(*optimizer)));

    // Own samples lie on their own cast: the nearest vertex is the sampled one.
    optimizer->evaluate(0);
    const std::vector<double>& penalties = optimizer->getPenalties();
    ASSERT_EQ(penalties.size(), sampleCount(*optimizer));
    // Penalties follow the samples, upper arch first. k is advanced for skipped samples too, or
    // the pairing would slip after the first one.
    std::size_t k = 0;
    for (const auto& samples : first)
        for (const ArchSample& s : samples)
        {
            // Opposing samples, and those with a distance to the opposing arch, are not expected
            // to lie on the cast, so zero is required just of the rest.
            if (!s.secondary && s.opposingDistance == 0.0)
            {
                EXPECT_LT(std::fabs(penalties[k]), 1e-6) << "tooth " << s.tooth << " kind " << s.kind;
            }
            ++k;
        }

    // The same seed draws the same vertices.
    optimizer->sampleSurfaces(true);
    const std::vector<std::vector<ArchSample>>& again = optimizer->getSamples();
    for (std::size_t a = 0; a < 2; ++a)
    {
        ASSERT_EQ(again[a].size(), first[a].size());
        for (std::size_t i = 0; i < first[a].size(); ++i)
            EXPECT_LT(again[a][i].position.distance(first[a][i].position), 1e-12);
    }

    // Moving both arches moves every sample with them; weights and opposing distances stay.
    KTV::XForm shifted = arch->getUpperArchTransform();
    // Entry (0, 3) is the x translation, so this is a shift of 1.5 mm along x.
    shifted(0, 3) += 1.5;
    arch->setArchTransforms(shifted, shifted);
    // With false the drawn vertices are kept and their positions are taken anew from the moved
    // arch; with true, as above, they are drawn again.
    optimizer->sampleSurfaces(false);
    const std::vector<std::vector<ArchSample>>& moved = optimizer->getSamples();
    for (std::size_t a = 0; a < 2; ++a)
        for (std::size_t i = 0; i < first[a].size(); ++i)
        {
            const Point3 expected = first[a][i].position + Point3(1.5, 0.0, 0.0);
            EXPECT_LT(moved[a][i].position.distance(expected), 1e-9) << a << " " << i;
            EXPECT_EQ(moved[a][i].weight, first[a][i].weight);
            EXPECT_EQ(moved[a][i].opposingDistance, first[a][i].opposingDistance);
        }

    // A second prepare without realignment does nothing.
    const std::string before = report.getText();
    // The report serves as the witness: further work in prepare would have added text to it.
    optimizer->prepare(false, true);
    EXPECT_EQ(report.getText(), before);
}

TEST_P(ArchFitting, AMissingCastExcludesItsArchButKeepsTheLowerOcclusalSamples)
{
    // With no lower cast the fourteen teeth 18 to 31 are excluded and named one by one in the
    // report. The list is compared as a whole, so it must be ascending and free of upper teeth.
    auto optimizer = make({upperCast.get(), nullptr});
    optimizer->prepare(false, true);
    std::vector<int> lower;
    for (int t = 18; t <= 31; ++t)
    {
        lower.push_back(t);
        EXPECT_NE(report.getText().find("WARN: Excluding tooth on missing cast " + std::to_string(t) + "\n"),
                  std::string::npos)
            << t;
    }
    EXPECT_EQ(optimizer->getExcludedTeeth(), lower);
    // Only opposing samples remain for the lower arch; its occlusal samples are kept apart.
    for (const ArchSample& s : optimizer->getSamples()[1])
    {
        // What is left for the lower arch are samples against the opposing arch, marked as
        // excluded like their teeth.
        EXPECT_TRUE(s.secondary);
        EXPECT_EQ(s.kind, 0);
        EXPECT_NE(s.opposingDistance, 0.0);
        EXPECT_TRUE(s.excluded);
    }
    // The loop above would also pass on an empty list, so this makes sure there was something to
    // check.
    EXPECT_FALSE(optimizer->getSamples()[1].empty());
    EXPECT_FALSE(optimizer->getLowerOcclusalSamples().empty());
    for (const ArchSample& s : optimizer->getLowerOcclusalSamples())
    {
        EXPECT_GT(s.tooth, 16);
        EXPECT_EQ(s.weight, 1.0);
    }
}

TEST_P(ArchFitting, ImplantSitesAreExcludedOnlyWithoutDiagnostics)
{
    // The first optimiser has no restorations, so the implant's tooth is taken out of the surface
    // fit and adds a single term of its own.
    loader.upperGroups = {{implantAt(5, Point3(0.0, 0.0, 0.0))}};
    {
        auto optimizer = make({upperCast.get(), lowerCast.get()});
        optimizer->prepare(false, true);
        EXPECT_EQ(optimizer->getExcludedTeeth(), std::vector<int>({5}));
        EXPECT_NE(report.getText().find("WARN: Excluding tooth 5 on implant location\n"), std::string::npos);
        // One implant term beside the samples.
        EXPECT_EQ(optimizer->getFunctions(), static_cast<int>(sampleCount(*optimizer)) + 1);
        optimizer->evaluate(0);
        EXPECT_EQ(optimizer->getPenalties().size(), sampleCount(*optimizer) + 1);
    }
    // One restoration, the upper, is enough to count as diagnostics and keep tooth 5 in the fit.
    // The report still holds the first optimiser's warning, so only the list of excluded teeth is
    // checked.
    MeshCast restoration(castOf(arch->getUpperArch(), arch->getUpperArchTransform()));
    auto optimizer = make({upperCast.get(), lowerCast.get()}, {&restoration, nullptr});
    optimizer->prepare(false, true);
    EXPECT_TRUE(optimizer->getExcludedTeeth().empty());
}

TEST_P(ArchFitting, APenaltyCountThatChangesAfterPreparationStopsTheEvaluation)
{
    // prepare fixes the number of penalties. Excluding a tooth and drawing again then gives a
    // different number, which evaluate must refuse because the solver's residual vector keeps its
    // size.
    auto optimizer = make({upperCast.get(), lowerCast.get()});
    optimizer->prepare(false, true);
    optimizer->excludeTooth(5);
    optimizer->sampleSurfaces(true);
    EXPECT_THROW(
        {
            try
            {
                optimizer->evaluate(0);
            }
            catch (const std::runtime_error& e)
            {
                // The message is checked here and the exception thrown again, so that the
                // surrounding EXPECT_THROW still sees it.
                EXPECT_STREQ(e.what(), "Size of penalty vector mismatches!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NE(report.getText().find("ERROR: Size of penalty vector mismatches!\n"), std::string::npos);
}

TEST_P(ArchFitting, ImplantTermsGrowTenfoldBeyondThreeMillimetres)
{
    // The placement shift of crown 5 in the case.
    KTV::LSMCrown* crown = arch->getUpperArch()->getArchModel()->findCrown(5);
    ASSERT_NE(crown, nullptr);
    // The crown's translation is given in the arch's frame; the arch transform takes it into the
    // world, where the implant records are placed.
    const Point3 q = arch->getUpperArchTransform().transformPoint(Point3(crown->getXForm().getTranslation()));
    struct Case
    {
        double offset;
        double lineTerm;
        double pointTerm;
    };
    // Slope H = 2: below 3 mm H x, beyond 10 H (x - 3) + 3 H. The tip lies 2.5 mm up an axis that
    // starts 10 mm below q, so it is 7.5 mm below q's height.
    const double h = 2.0;
    // The two pieces meet at 3 mm, where both give 3h, so the penalty has a kink but no jump. For
    // an offset of 4 the line term is 20 * 1 + 6 = 26, which is 13h, and the point term for a
    // distance of 8.5 is 20 * 5.5 + 6 = 116.
    auto term = [h](double x) { return x < 3.0 ? h * x : 10.0 * h * (x - 3.0) + 3.0 * h; };
    for (const Case& c : {Case{2.9, 2.9 * h, term(std::hypot(2.9, 7.5))}, Case{4.0, 13.0 * h, term(8.5)}})
    {
        // The axis runs along y, so a shift in x alone sets the distance of q from the axis line.
        // The two offsets lie on either side of the 3 mm limit.
        loader.upperGroups = {{implantAt(5, q + Point3(c.offset, -10.0, 0.0))}};
        edentulous = true;
        auto optimizer = make({upperCast.get(), lowerCast.get()});
        // The slope must be set before evaluate, since both expected terms scale with it.
        optimizer->setImplantSlope(h);
        optimizer->prepare(false, true);
        EXPECT_EQ(optimizer->getFunctions(), 2) << "no surface samples when fitting by implants only";
        optimizer->evaluate(0);
        ASSERT_EQ(optimizer->getPenalties().size(), 2u);
        EXPECT_NEAR(optimizer->getPenalties()[0], c.lineTerm, 1e-9) << c.offset;
        EXPECT_NEAR(optimizer->getPenalties()[1], c.pointTerm, 1e-9) << c.offset;
    }
}

TEST_P(ArchFitting, SixImplantsAndFewTeethToFitSwitchToImplantsOnlyWithoutDiagnostics)
{
    // Five upper sites and one lower make the six. The edentulous flag stays false, so it is
    // prepare that decides to switch.
    for (int tooth : {3, 5, 8, 11, 14})
        loader.upperGroups.push_back({implantAt(tooth, Point3(tooth, 0.0, 0.0))});
    loader.lowerGroups = {{implantAt(20, Point3(0.0, 0.0, 0.0))}};
    // Searched for as one string, so the lines must follow each other in this order. The zero
    // teeth to fit come from the missing casts.
    const std::string lines =
        "WARN: Edentulous (maybe conus) case detected. Running fitting using only implant "
        "locations...\n"
        "INFO:     Number of implant sites: 6\n"
        "INFO:     Number of teeth to fit : 0\n"
        "INFO:     Case does not have diagnostics\n";
    {
        // Without casts every tooth is excluded.
        auto optimizer = make({nullptr, nullptr});
        optimizer->prepare(false, true);
        EXPECT_NE(report.getText().find(lines), std::string::npos) << report.getText();
        EXPECT_EQ(optimizer->getFunctions(), 12) << "two implant terms per site, no samples";
    }
    MeshCast restoration(castOf(arch->getUpperArch(), arch->getUpperArchTransform()));
    // Clears the text of the first run, which holds the very word the last check must not find.
    // The first optimiser was pointed at this report and is already gone.
    report = KTV::OptimizerReport();
    auto optimizer = make({nullptr, nullptr}, {&restoration, nullptr});
    optimizer->prepare(false, true);
    EXPECT_EQ(report.getText().find("Edentulous"), std::string::npos);
}

namespace
{

// An implant under the crown of tooth whose three fitted points land where a move of the arch puts
// them: the position on g + (0, 2.5, 0) of the crown, the axis along the crown's -y.
KTV::ImplantInfo implantUnderCrown(CombinedArchComponent& arch, int tooth, const KTV::XForm& world)
{
    // Teeth 1 to 16 belong to the upper arch and higher numbers to the lower.
    brandel::ArchComponent* half = tooth < 17 ? arch.getUpperArch() : arch.getLowerArch();
    KTV::LSMCrown* model = half->getArchModel()->findCrown(tooth);
    KTV::Triplet sum;
    for (const int index : {16, 18, 13, 14})
    {
        Point3 p;
        model->getControlPointPosition(p, index, false);
        sum += p;
    }
    // The mean of the four control points, moved 4.5 along the crown's y. It is still in the
    // crown's frame, so the implant keeps its place under the crown wherever the arch is put.
    const Point3 g(sum / 4.0 + KTV::Triplet(0.0, 4.5, 0.0));
    // The crown's own transform comes first and the given arch placement second, in the same order
    // as in castOf. Implants and casts made with the same placement therefore belong together.
    const KTV::XForm placement = world * arch.getCrownComponent(tooth)->getTransform();
    KTV::ImplantInfo record = implantAt(tooth, placement.transformPoint(g));
    // Replaces the axis point set by implantAt, which would point along the world's y and not turn
    // with the crown. It is divided by 25.4 again because the record is in inches.
    record.axisPoint = placement.transformPoint(Point3(g - KTV::Triplet(0.0, 1.0, 0.0))) / 25.4;
    return record;
}

// A rigid move: rotation about a tilted axis and a shift (mm).
KTV::XForm knownMove()
{
    // Angles and shifts differ from axis to axis and none is zero, so swapped or dropped
    // components would show. The unit scale keeps the move rigid.
    return KTV::XForm(0.08, -0.05, 0.12, KTV::Triplet(1.5, -2.0, 0.75), KTV::Triplet(1.0, 1.0, 1.0));
}

double rotationDegreesBetween(const KTV::XForm& a, const KTV::XForm& b)
{
    // The transpose of a rotation is its inverse, so this is the turn that leads from a to b. Its
    // trace is 1 + 2 cos(angle): equal rotations give 3 and so 0 degrees, a half turn gives -1 and
    // so 180.
    const KTV::Rotation r(KTV::transpose(KTV::Matrix<double>(a.getRotation())) * b.getRotation());
    const double c = (r(0, 0) + r(1, 1) + r(2, 2) - 1.0) / 2.0;
    // Rounding can push the cosine slightly beyond 1, where acos returns NaN; the clamp keeps
    // equal rotations at 0.
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / M_PI;
}

} // namespace

TEST_P(ArchFitting, ImplantsAlignTheArchOntoMovedCasts)
{
    // Casts and implants moved by a known rigid transform: aligning by the implants recovers it.
    const KTV::XForm start = arch->getUpperArchTransform();
    // The known move is applied in the world after the start placement, so moved is the placement
    // the alignment has to find.
    const KTV::XForm moved = knownMove() * start;
    // Three implants spread over both halves fix the arch completely, rotation included, unlike
    // the single implant of a later test.
    loader.upperGroups = {{implantUnderCrown(*arch, 3, moved), implantUnderCrown(*arch, 14, moved)}};
    loader.lowerGroups = {{implantUnderCrown(*arch, 19, moved)}};
    auto movedUpper = std::make_unique<MeshCast>(castOf(arch->getUpperArch(), moved));
    auto movedLower = std::make_unique<MeshCast>(castOf(arch->getLowerArch(), moved));
    auto optimizer = make({movedUpper.get(), movedLower.get()});
    // prepare is not called in this test, so the casts have to be set up by hand before distances
    // to them can be asked.
    optimizer->buildCastObjects();
    const double before = optimizer->castDistance(start);
    optimizer->alignByImplants();
    const KTV::XForm found = arch->getUpperArchTransform();
    EXPECT_LT(found.getTranslation().distance(moved.getTranslation()), 0.1) << report.getText();
    EXPECT_LT(rotationDegreesBetween(found, moved), 0.5);
    // The two halves move as one, so the lower arch must get exactly the transform found for the
    // upper.
    EXPECT_EQ(arch->getLowerArchTransform().getTranslation(), found.getTranslation());
    EXPECT_NE(report.getText().find("INFO: Performing alignment using implant locations..."),
              std::string::npos);
    EXPECT_NE(report.getText().find("INFO: Time for computeArchToCastTransformByImplants: "),
              std::string::npos);
    // On its casts the arch's sampled vertices lie on them: log(0 + 1) each, and the same draws
    // every call.
    EXPECT_NEAR(optimizer->castDistance(moved), 0.0, 1e-9);
    EXPECT_GT(before, 1.0);
    // The arch has been moved since before was taken, yet the value is the same to the last bit:
    // the distance depends on the transform passed in, not on where the arch stands.
    EXPECT_EQ(optimizer->castDistance(start), before);
}

TEST_P(ArchFitting, MissingCrownsAddNoImplantPoints)
{
    auto optimizer = make({upperCast.get(), lowerCast.get()});
    optimizer->buildCastObjects();
    KTV::XForm out;
    // A marker that must still be there afterwards, showing that a fit without points leaves its
    // argument alone.
    out(0, 3) = 9.0;
    // Tooth 1 has no crown in the arch: no points, the rigid fit leaves the transform.
    const double cost = optimizer->fitImplantPoints(out, {implantAt(1, Point3(0, 0, 0))});
    EXPECT_EQ(out(0, 3), 9.0);
    EXPECT_NE(report.getText().find("WARN: ACM Component does not exist in arch for tooth: 1"),
              std::string::npos)
        << report.getText();
    // The cost is still computed for the transform that was left unchanged, so the caller gets a
    // usable value even without points.
    EXPECT_EQ(cost, optimizer->castDistance(out));
}

TEST_P(ArchFitting, OneImplantSearchesTheRotationAboutItsAxis)
{
    const KTV::XForm start = arch->getUpperArchTransform();
    const KTV::XForm moved = knownMove() * start;
    // A single implant fixes its position and axis but not the turn about that axis. That angle is
    // searched in steps of 3 degrees, 120 for the full circle, by comparing the distances to the
    // casts.
    loader.upperGroups = {{implantUnderCrown(*arch, 4, moved)}};
    auto movedUpper = std::make_unique<MeshCast>(castOf(arch->getUpperArch(), moved));
    auto movedLower = std::make_unique<MeshCast>(castOf(arch->getLowerArch(), moved));
    auto optimizer = make({movedUpper.get(), movedLower.get()});
    optimizer->buildCastObjects();
    KTV::XForm found;
    optimizer->computeArchToCastTransformByImplants(found, true);
    const std::string log = report.getText();
    EXPECT_NE(log.find("INFO: Looking for the best fit rotation among 360 degrees"), std::string::npos);
    EXPECT_NE(log.find("INFO: min dist after 360 degree search: "), std::string::npos);
    EXPECT_NE(log.find("INFO: alternative min dist after 360 degree search: "), std::string::npos);
    // The best of the 3-degree steps lies closer to the casts than the start.
    EXPECT_LT(optimizer->castDistance(found), optimizer->castDistance(start));
    // The arch is not moved by the search itself.
    EXPECT_EQ(arch->getUpperArchTransform().getTranslation(), start.getTranslation());
}

TEST_P(ArchFitting, CastProfileOfCastsOnTheArchGivesNoAdjustment)
{
    KTV::fixtures::DataRoot data("arch-cast-profile");
    const std::filesystem::path logs = KTV::DataPaths::logs();
    // castProfileTransform writes its profile files into this folder, so it has to exist before
    // the call.
    std::filesystem::create_directories(logs);
    auto optimizer = make({upperCast.get(), lowerCast.get()});
    optimizer->buildCastObjects();
    KTV::XForm out;
    // A marker that must be overwritten: with nothing to adjust the result is set to the identity,
    // whereas fitImplantPoints leaves its argument as it is.
    out(2, 3) = 7.0;
    optimizer->castProfileTransform(out);
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(out(r, c), r == c ? 1.0 : 0.0) << r << c;
    EXPECT_NE(
        report.getText().find("INFO: Skipping second alignment due to the lack of adjustment points: 0"),
        std::string::npos)
        << report.getText();
    // One profile value per crown and arch, none far above the arch's own cusps.
    for (int a = 0; a < 2; ++a)
    {
        // File 0 belongs to the upper arch and file 1 to the lower.
        std::ifstream file(logs / ("cast-prof-" + std::to_string(a) + ".txt"));
        ASSERT_TRUE(file) << a;
        const brandel::ArchComponent* half = a == 0 ? arch->getUpperArch() : arch->getLowerArch();
        std::size_t lines = 0;
        // The count goes up only after a value has been read, so at the end it equals the number
        // of values. The limit of 6 is one-sided and lets negative values pass.
        for (double value; file >> value; ++lines)
            EXPECT_LT(value, 6.0);
        EXPECT_EQ(lines, const_cast<brandel::ArchComponent*>(half)->getCrownComponents().size());
    }
}

TEST_P(ArchFitting, OcclusalAlignmentFallsBackOnTheCastProfile)
{
    // Without the lower cast no occlusal plane is estimated, and the cast profile skips that arch.
    KTV::fixtures::DataRoot data("arch-occlusal-alignment");
    std::filesystem::create_directories(KTV::DataPaths::logs());
    // The missing lower cast blocks both routes: the occlusal plane can't be estimated, and the
    // profile alignment it falls back on skips its test. The log lines below trace that path.
    auto optimizer = make({upperCast.get(), nullptr});
    optimizer->buildCastObjects();
    const KTV::XForm start = arch->getUpperArchTransform();
    KTV::Plane4 plane;
    EXPECT_FALSE(optimizer->estimateOcclusalPlane(plane)) << "no implant records";
    optimizer->alignToOcclusalPlane();
    const std::string log = report.getText();
    EXPECT_NE(log.find("INFO: Performing alignment using occlusal plane..."), std::string::npos);
    EXPECT_NE(log.find("WARN: One of the cast component is missing."), std::string::npos);
    EXPECT_NE(log.find("INFO: Performing alignment using cast profile..."), std::string::npos);
    EXPECT_NE(log.find("WARN: Skipping alignment testing due to bite scan or missing cast..."),
              std::string::npos);
    // With neither method giving a result, both halves must stay where they were.
    EXPECT_LT(arch->getUpperArchTransform().getTranslation().distance(start.getTranslation()), 1e-12);
    EXPECT_LT(arch->getLowerArchTransform().getTranslation().distance(start.getTranslation()), 1e-12);
}

TEST_P(ArchFitting, RealignedPreparationRecoversTheMovedCasts)
{
    KTV::fixtures::DataRoot data("arch-realign");
    std::filesystem::create_directories(KTV::DataPaths::logs());
    const KTV::XForm start = arch->getUpperArchTransform();
    const KTV::XForm moved = knownMove() * start;
    loader.upperGroups = {{implantUnderCrown(*arch, 3, moved), implantUnderCrown(*arch, 14, moved)}};
    loader.lowerGroups = {{implantUnderCrown(*arch, 19, moved)}};
    auto movedUpper = std::make_unique<MeshCast>(castOf(arch->getUpperArch(), moved));
    auto movedLower = std::make_unique<MeshCast>(castOf(arch->getLowerArch(), moved));
    auto optimizer = make({movedUpper.get(), movedLower.get()});
    // The same situation as in the implant alignment test, but through prepare with realignment,
    // which has to set up the casts and choose the implants by itself. No call to buildCastObjects
    // is needed here.
    optimizer->prepare(true, false);
    const KTV::XForm found = arch->getUpperArchTransform();
    EXPECT_LT(found.getTranslation().distance(moved.getTranslation()), 0.1);
    EXPECT_LT(rotationDegreesBetween(found, moved), 0.5);
}

TEST_P(ArchFitting, CastProfileWindowIsOpenAtItsSides)
{
    // Three cast vertices under crown 8's cusp tip, 9, 8 and 10 mm above it along the crown's -y, at
    // crown-frame x = 1.0005, 0.9995 and -1.0005 (the round trip through the crown's frame blurs x = 1
    // itself): only the middle one lies in the window -1 < x < 1.
    KTV::fixtures::DataRoot data("arch-cast-window");
    const std::filesystem::path logs = KTV::DataPaths::logs();
    std::filesystem::create_directories(logs);
    const int tooth = 8;
    KTV::LSMCrown* model = arch->getUpperArch()->getArchModel()->findCrown(tooth);
    Point3 tip;
    model->getControlPointPosition(tip, 0, false);
    // Takes points from the crown's frame to the world. The cast is built through it, and the
    // profile has to come back the opposite way to find the same heights.
    const KTV::XForm frame = arch->getUpperArchTransform() * arch->getCrownComponent(tooth)->getTransform();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // The two vertices outside the window are the higher ones, so if either side let its vertex
    // in, the profile would read 9 or 10 instead of 8. The middle one counts although it lies at z
    // = 3.
    for (const KTV::Triplet& local :
         {KTV::Triplet(1.0005, tip.y - 9.0, 0.0), KTV::Triplet(0.9995, tip.y - 8.0, 3.0),
          KTV::Triplet(-1.0005, tip.y - 10.0, -3.0)})
    {
        const Point3 p = frame.transformPoint(Point3(local));
        points->InsertNextPoint(p.x, p.y, p.z);
    }
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    // The indices follow the order of insertion above. One triangle over the three points makes
    // them a proper surface.
    const vtkIdType triangle[3] = {0, 1, 2};
    cells->InsertNextCell(3, triangle);
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->SetPoints(points);
    surface->SetPolys(cells);
    MeshCast upper(surface);
    auto optimizer = make({&upper, nullptr});
    optimizer->buildCastObjects();
    KTV::XForm out;
    optimizer->castProfileTransform(out);
    const std::string log = report.getText();
    EXPECT_NE(log.find("INFO: Cast cusp is higher than arch cusp by 8 mm for tooth 8"), std::string::npos)
        << log;
    EXPECT_NE(log.find("WARN: Skipping alignment testing due to bite scan or missing cast..."),
              std::string::npos);
    // One adjustment point, from tooth 8, is still too few for a second alignment.
    EXPECT_NE(log.find("INFO: Skipping second alignment due to the lack of adjustment points: 1"),
              std::string::npos);
    // The upper profile file holds 8 for tooth 8 and nothing above it.
    std::ifstream file(logs / "cast-prof-0.txt");
    // The file has a value for each crown, not just for tooth 8, so the check goes by the largest
    // value.
    std::vector<double> values;
    for (double value; file >> value;)
        values.push_back(value);
    // Must stop the test when the file could not be read: max_element of an empty list returns the
    // end, which must not be dereferenced.
    ASSERT_FALSE(values.empty());
    EXPECT_DOUBLE_EQ(*std::max_element(values.begin(), values.end()), 8.0);
}
