// The arch model: its dual shape model read from generated files, the tooth corners with missing
// premolar spaces closed, shape reconstruction and projection, gap adjustments and the update.
#include "design/arch/Arch.h"
#include "design/arch/CrownConnector.h"

#include "design/lsmcrown/LSMCrown.h"

#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "services/Config.h"
#include "services/tests/CapturedStream.h"
#include "services/tests/SettingsTestSupport.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <array>
#include <log4cxx/logger.h>
#include <vtkPolyData.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace KTV
{
namespace test
{
namespace
{

// Each arch takes 56 of these, the upper arch first: 14 teeth with four corners each. Within its
// half, the tooth at index i owns points 2i, 2i+1, 2i+28 and 2i+29.
constexpr int kPoints = 112; // both arches

std::vector<Point3> meanShape(int points = kPoints)
{
    std::vector<Point3> shape;
    for (const auto& p : fixtures::dualMeanShape(points))
        shape.emplace_back(p[0], p[1], p[2]);
    return shape;
}

// One data root for the executable with every arch tooth's crown templates (the crowns share
// their shape data through a process-wide cache); each test writes its own dual model files.
const std::filesystem::path& dataRoot()
{
    return test::programShapeData("arch").path();
}

// The dual model files of one test. Building an object clears the previous test's files, and the
// write methods then put back just those the test wants, so it has to exist before an Arch is
// constructed.
struct ArchData
{
    std::string fam = (dataRoot() / "templates" / "fam").string();

    // Deletes just the three dual model files and not the folder, since the data root is shared by
    // the whole executable. A file that is not there is no error.
    ArchData()
    {
        std::filesystem::create_directories(fam);
        for (const char* name : {"/avg-dual.txt", "/eigval-dual.dat", "/eigvec-dual.bin"})
            std::filesystem::remove(fam + name);
    }

    void writeMean(int points = kPoints) const { fixtures::writeDualMean(fam, points); }
    void writeEigenvalues(int modes) const { fixtures::writeDualEigenvalues(fam, modes); }
    // Rows count coordinates, not points: 112 points give 336 rows. The last two arguments let a
    // test write a header that disagrees with the data, or a file that ends early.
    void writeEigenvectors(int modes, int rows = 3 * kPoints, int rowsInHeader = -1, long cut = 0) const
    {
        fixtures::writeDualEigenvectors(fam, modes, rows, rowsInHeader, cut);
    }
    void writeAll(int modes = 4) const { fixtures::writeDualArchModel(fam, modes); }
};

// Enters each tooth with kind 4, the kind the arch takes as missing when the tooth is a premolar.
// The arch receives a pointer to the loader, so the tests keep it in a local that outlives the
// arch.
NeighborLoader missing(std::initializer_list<int> teeth)
{
    NeighborLoader loader;
    for (int tooth : teeth)
        loader.neighborMap[tooth] = NeighborInfo{tooth, 4, XForm()};
    return loader;
}

// Expects the 56 points of one arch and an index from 0 to 13. Index 13 reads points 26, 27, 54
// and 55, the last of the half.
Point3 centroidOf(const std::vector<Point3>& half, int index)
{
    return ToothCorners(half[2 * index], half[2 * index + 1], half[2 * index + 28], half[2 * index + 29])
        .getCentroid();
}

void expectNear(const Point3& a, const Point3& b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

TEST(ToothCorners, CentroidIsTheMeanOfTheCorners)
{
    // The coordinate sums are 4, 8 and 8, so the mean is (1, 2, 2). These values divide by four
    // without rounding, which is why exact equality is usable here.
    const ToothCorners corners(Point3(0, 0, 0), Point3(2, 0, 0), Point3(0, 4, 0), Point3(2, 4, 8));
    EXPECT_EQ(corners.getCentroid(), Point3(1, 2, 2));
    EXPECT_EQ(corners.getCorner3(), Point3(2, 4, 8));
    EXPECT_EQ(ToothCorners().getCentroid(), Point3(0, 0, 0));
}

// When a premolar is missing, the teeth beyond it, on the side listed in the case, all move by one
// common vector towards its place. The expected positions are worked out here from the mean shape
// alone, independently of the arch's own corner code.
TEST(Arch, MissingPremolarsLeaveOutTheirCrownAndCloseTheirSpace)
{
    ArchData data;
    data.writeAll();
    struct Case
    {
        int archId;
        int missingTooth;
        std::vector<int> moving;
        double factor;
    };
    // The moving teeth are listed from the gap outwards, because the first one sets the shift. The
    // factor is the share of the distance to the missing tooth that is closed: with tooth 4
    // missing, teeth 3 and 2 move by 0.8 of the way from 3 to 4.
    const Case cases[] = {
        {107, 5, {4, 3, 2}, 1.0},      {107, 4, {3, 2}, 0.8},         {107, 12, {13, 14, 15}, 1.0},
        {107, 13, {14, 15}, 0.8},      {108, 21, {20, 19, 18}, 0.95}, {108, 20, {19, 18}, 0.8},
        {108, 28, {29, 30, 31}, 0.95}, {108, 29, {30, 31}, 0.8},
    };
    for (const Case& c : cases)
    {
        const NeighborLoader loader = missing({c.missingTooth});
        Arch arch(c.archId, &loader, false);
        EXPECT_EQ(arch.crowns.size(), 13u) << c.missingTooth;
        EXPECT_EQ(arch.connectors.size(), 12u) << c.missingTooth;
        // There is one gap entry more than there are crowns, so 13 crowns give 14 zeros. Closing
        // the space of a missing tooth is not recorded as a gap adjustment.
        EXPECT_EQ(arch.getGapAdjustments(), std::vector<double>(14, 0.0)) << c.missingTooth;
        EXPECT_TRUE(arch.isMissingBicuspid(c.missingTooth));
        arch.alignToMeanShape();
        const std::vector<Point3> mean = meanShape();
        const std::vector<Point3> half(mean.begin() + (c.archId == 107 ? 0 : 56),
                                       mean.begin() + (c.archId == 107 ? 56 : 112));
        // The upper arch covers teeth 2 to 15 and the lower 18 to 31, so the tooth number less
        // this value is the index into the half.
        const int first = c.archId == 107 ? 2 : 18;
        const Point3 target = centroidOf(half, c.missingTooth - first);
        const Point3 neighbour = centroidOf(half, c.moving.front() - first);
        const Vector3 v((target.x - neighbour.x) * c.factor, (target.y - neighbour.y) * c.factor,
                        (target.z - neighbour.z) * c.factor);
        // Runs over all 14 teeth, the missing one included: it keeps its corners at the mean
        // position although it has no crown, and so do the teeth on the far side of the gap.
        for (int tooth = first; tooth < first + 14; ++tooth)
        {
            const bool moves = std::find(c.moving.begin(), c.moving.end(), tooth) != c.moving.end();
            const Point3 expected = centroidOf(half, tooth - first) + (moves ? v : Vector3(0, 0, 0));
            expectNear(arch.getToothCorners(tooth).getCentroid(), expected,
                       "missing " + std::to_string(c.missingTooth) + " tooth " + std::to_string(tooth));
        }
    }
}

TEST(Arch, OnlyAPremolarOfKindFourIsMissing)
{
    ArchData data;
    data.writeAll();
    // Teeth 3 and 14 have kind 4 but are molars, while tooth 5 is a premolar of kind 2. Neither
    // condition is enough alone, so all 14 crowns are built.
    NeighborLoader loader = missing({3, 14});
    loader.neighborMap[5] = NeighborInfo{5, 2, XForm()};
    Arch arch(107, &loader, false);
    EXPECT_EQ(arch.crowns.size(), 14u);
    EXPECT_FALSE(arch.isMissingBicuspid(3));
    EXPECT_FALSE(arch.isMissingBicuspid(5));
    EXPECT_FALSE(arch.isMissingBicuspid(12));
    ASSERT_NE(arch.findCrown(5), nullptr);
    EXPECT_EQ(arch.findCrown(5)->toothNumber, 5);
    EXPECT_EQ(arch.findCrown(20), nullptr) << "a lower tooth in the upper arch";
    Arch plain(108, 0);
    EXPECT_EQ(plain.crowns.size(), 14u);
    EXPECT_EQ(plain.connectors.size(), 13u);
}

// The setting is compared as exact text: another letter case or a trailing blank already gives
// method 1. The arch reads it while being constructed, so each case needs a new one.
TEST(Arch, ModelMethodIsTwoOnlyForExactlyPCA)
{
    ArchData data;
    data.writeAll();
    const std::pair<const char*, int> cases[] = {{"PCA", 2}, {"pca", 1}, {"PCA ", 1}, {"k-means", 1}};
    for (const auto& [text, method] : cases)
    {
        ASSERT_EQ(Config::overrideItem("AnatomicalCrownModel", "Method", text), 0);
        EXPECT_EQ(Arch(107, 0).modelMethod, method) << "'" << text << "'";
    }
    // The loop ends with k-means in the settings, which outlive this test, so PCA is set again for
    // the tests that follow.
    Config::overrideItem("AnatomicalCrownModel", "Method", "PCA");
}

// Going from coefficients to a shape and back must return the same numbers as long as each one
// lies within its limit of three standard deviations.
TEST(Arch, CoefficientsOfAReconstructedShapeAreTheCoefficients)
{
    ArchData data;
    data.writeAll(4);
    Arch arch(107, 0);
    ASSERT_EQ(arch.getModeCount(), 4);
    EXPECT_EQ(arch.getEigenvalues(), (std::vector<double>{4.0, 2.0, 1.0, 0.5}));
    const std::vector<double> coefficients{1.5, -0.75, 0.5, 0.25};
    const std::vector<Point3> shape = arch.shapeFromCoefficients(coefficients);
    ASSERT_EQ(shape.size(), 112u);
    // At the first coordinate only the first mode contributes, with a component of 1/sqrt(2), so
    // the coefficient 1.5 moves x by about 1.06.
    EXPECT_NEAR(shape[0].x, meanShape()[0].x + 1.5 / std::sqrt(2.0), 1e-6);
    const std::vector<double> back = arch.coefficientsFromShape(shape, 4);
    ASSERT_EQ(back.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(back[i], coefficients[i], 1e-6) << i;
    EXPECT_EQ(arch.coefficientsFromShape(meanShape(), 4), std::vector<double>(4, 0.0));
    // Far from the mean: clamped to three standard deviations; more coefficients than modes
    // use the modes only.
    const std::vector<double> far =
        arch.coefficientsFromShape(arch.shapeFromCoefficients({100, -100, 0, 0, 9}), 6);
    ASSERT_EQ(far.size(), 4u);
    // An eigenvalue is a variance, so the limits are 3*sqrt(4) = 6 for the first mode and
    // 3*sqrt(2), about 4.24, for the second. The sign survives the clamping: -100 becomes -4.24.
    EXPECT_NEAR(far[0], 6.0, 1e-12);
    EXPECT_NEAR(far[1], -3.0 * std::sqrt(2.0), 1e-12);
}

// Corners read from the arch include the shift that closes a missing tooth's space, whereas the
// shape array holds unshifted points. Writing has to take the shift off again, or a read followed
// by a write would move the tooth.
TEST(Arch, PutToothCornersWritesTheFourShapePointsLessTheOffset)
{
    ArchData data;
    data.writeAll();
    const NeighborLoader loader = missing({29});
    Arch lower(108, &loader, false);
    lower.alignToMeanShape();
    std::vector<Point3> shape = meanShape();
    const ToothCorners moved = lower.getToothCorners(30);
    lower.putToothCorners(shape, 30, moved);
    // Tooth 30 (index 12) carries the closing offset; writing its corners back gives the mean.
    for (int k : {56 + 24, 56 + 25, 56 + 52, 56 + 53})
        expectNear(shape[k], meanShape()[k], "point " + std::to_string(k));
    // Tooth 18 lies on the other side of the gap and has no shift, so its corners arrive
    // unchanged. Its index is 0, which gives points 56, 57, 84 and 85; the upper arch's points
    // must stay untouched.
    const ToothCorners corners(Point3(1, 1, 1), Point3(2, 2, 2), Point3(3, 3, 3), Point3(4, 4, 4));
    lower.putToothCorners(shape, 18, corners);
    EXPECT_EQ(shape[56], Point3(1, 1, 1));
    EXPECT_EQ(shape[57], Point3(2, 2, 2));
    EXPECT_EQ(shape[84], Point3(3, 3, 3));
    EXPECT_EQ(shape[85], Point3(4, 4, 4));
    EXPECT_EQ(shape[0], meanShape()[0]);
}

TEST(Arch, ToothPointsAreTheCornersAndAMissingToothGetsOriginPointsThatStay)
{
    ArchData data;
    data.writeAll();
    Arch lower(108, 0);
    lower.alignToMeanShape();
    const ToothCorners corners = lower.getToothCorners(30);
    std::array<Point3, 4> points = lower.getToothPoints(30);
    expectNear(points[0], corners.getCorner0(), "corner 0");
    expectNear(points[3], corners.getCorner3(), "corner 3");
    points[0] = Point3(99, 99, 99);
    expectNear(lower.getToothPoints(30)[0], corners.getCorner0(), "a copy");
    // The upper tooth 8 has no corners in the lower arch: four origin points, the same twice.
    for (int call = 0; call < 2; ++call)
        for (const Point3& p : lower.getToothPoints(8))
            EXPECT_EQ(p, Point3(0, 0, 0)) << "call " << call;
}

// An adjustment adds to the gap's stored value, and a step whose sum would reach a magnitude of
// two or more leaves that value as it was.
TEST(Arch, GapAdjustmentsStayBelowTwo)
{
    ArchData data;
    data.writeAll();
    Arch arch(107, 0);
    arch.update();
    EXPECT_FALSE(arch.needsUpdate());
    arch.adjustGap(3, 1.5);
    EXPECT_TRUE(arch.needsUpdate());
    // The sum would be 3.0, so the stored 1.5 stays. The next step gives 1.5 - 3.4 = -1.9, which
    // is still within the limit and is taken.
    arch.adjustGap(3, 1.5);
    EXPECT_DOUBLE_EQ(arch.getGapAdjustments()[3], 1.5);
    arch.adjustGap(3, -3.4);
    EXPECT_NEAR(arch.getGapAdjustments()[3], -1.9, 1e-12);
    // With 14 crowns the valid gap indices run from 0 to 14. The indices 15 and -1 lie just
    // outside and must neither fail nor lengthen the list.
    arch.adjustGap(15, 1.0);
    arch.adjustGap(-1, 1.0);
    EXPECT_EQ(arch.getGapAdjustments().size(), 15u);
}

TEST(Arch, UpdateLinesNameTheArchAndADisabledArchStaysQuiet)
{
    ArchData data;
    data.writeAll();
    // The update lines are written at debug level, so the logger has to let that level through
    // before anything can be captured.
    log4cxx::Logger::getLogger("morvane.models.arch")->setLevel(log4cxx::Level::getDebug());
    ArchParameters parameters;
    parameters.setCoefficients({1.0, 0.5});
    {
        Arch arch(107, 0);
        arch.setParameters(parameters);
        ASSERT_TRUE(arch.needsUpdate());
        LogCapture log("morvane.models.arch");
        arch.update();
        const std::vector<std::string> lines = log.messages();
        // Stops the test here if too few lines came, because the checks below index from both ends
        // of the list.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines.front(), std::string(44, '-'));
        EXPECT_EQ(lines[1], "Starting Arch::update 107");
        EXPECT_EQ(lines[lines.size() - 2], "Ending Arch::update 107");
        EXPECT_EQ(lines.back(), std::string(44, '-'));
        EXPECT_FALSE(arch.needsUpdate());
        // Two coefficients are given for four modes; the shape stored by the update must equal the
        // one computed directly from the same short list.
        EXPECT_EQ(arch.getShape(), arch.shapeFromCoefficients({1.0, 0.5}));
    }
    // The second argument 1 makes the arch disabled. It gets the same parameters as the first, yet
    // its update neither logs nor produces a shape.
    Arch disabled(108, 1);
    disabled.setParameters(parameters);
    LogCapture log("morvane.models.arch");
    disabled.update();
    EXPECT_TRUE(log.messages().empty());
    EXPECT_TRUE(disabled.getShape().empty());
}

// Crowns may be loaded on several threads at once, but the result must not depend on which
// finishes first: same teeth, same order and exactly equal vertices as when loaded one after
// another.
TEST(Arch, ThreadedAndInlineBuildsAgree)
{
    ArchData data;
    data.writeAll();
    const NeighborLoader loader = missing({12});
    std::vector<std::vector<Point3>> built[2];
    std::vector<int> teeth[2];
    for (int threaded : {0, 1})
    {
        ASSERT_EQ(Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no"), 0);
        Arch arch(107, &loader, false);
        EXPECT_EQ(arch.findCrown(12), nullptr) << "the missing premolar has no crown";
        for (LSMCrown* crown : arch.crowns)
        {
            teeth[threaded].push_back(crown->toothNumber);
            // The vertices are copied out because the arch of this round is gone before the two
            // builds are compared.
            built[threaded].push_back(crown->getCurrentVertices());
        }
    }
    Config::overrideItem("Multithreading", "Enable", "yes");
    EXPECT_EQ(teeth[0], (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(teeth[1], teeth[0]);
    ASSERT_EQ(built[1].size(), built[0].size());
    for (std::size_t k = 0; k < built[0].size(); ++k)
    {
        EXPECT_FALSE(built[0][k].empty()) << k;
        EXPECT_EQ(built[1][k], built[0][k]) << k;
    }
}

// Tests the pose fitting against a known answer. A first arch supplies the morph points, the mean
// file is rewritten with those points moved, and a second arch aligned to that file must find the
// same angles for each crown.
TEST(Arch, CornersMadeByARotationOfTheMorphPointsGiveThatRotation)
{
    ArchData data;
    data.writeAll();
    // The crowns as loaded give their morph points; the corners of every upper tooth are those
    // points turned and moved by one known motion.
    const XForm motion(0.1, -0.2, 0.3, Triplet(1.0, -2.0, 0.5), Triplet(1, 1, 1));
    std::vector<Point3> mean = meanShape();
    {
        Arch loaded(107, 0);
        ASSERT_EQ(loaded.crowns.size(), 14u);
        for (std::size_t i = 0; i < 14; ++i)
        {
            // The four shape points of the upper tooth at index i, paired by position with the
            // morph point numbers below. For i = 1 the slots are 2, 3, 30 and 31. The lower arch's
            // points keep their old values.
            const int slots[] = {static_cast<int>(2 * i), static_cast<int>(2 * i + 1),
                                 static_cast<int>(2 * i + 28), static_cast<int>(2 * i + 29)};
            const int morph[] = {2, 1, 6, 5};
            for (int k = 0; k < 4; ++k)
            {
                Point3 q;
                loaded.crowns[i]->getControlPointPosition(q, morph[k], false);
                mean[static_cast<std::size_t>(slots[k])] = motion.transformPoint(q);
            }
        }
    }
    {
        std::ofstream out(data.fam + "/avg-dual.txt");
        // Seventeen significant digits bring a double back unchanged from text, so rounding in the
        // file does not disturb the angles. The enclosing block closes the file before the next
        // arch reads it.
        out.precision(17);
        for (const Point3& p : mean)
            out << p.x << ' ' << p.y << ' ' << p.z << '\n';
    }
    Arch arch(107, 0);
    arch.alignToMeanShape();
    for (LSMCrown* crown : arch.crowns)
    {
        Vector3 scale, shift, angles;
        crown->getPlacement(scale, shift, angles);
        EXPECT_NEAR(angles.x, 0.1, 1e-6) << crown->toothNumber;
        EXPECT_NEAR(angles.y, -0.2, 1e-6) << crown->toothNumber;
        EXPECT_NEAR(angles.z, 0.3, 1e-6) << crown->toothNumber;
        EXPECT_DOUBLE_EQ(scale.y, 1.0) << crown->toothNumber;
    }
}

// Whatever is wrong with the model files, the arch must still come up with all its crowns, just
// without modes. Only a file that cannot be opened is reported; files that contradict each other
// or are cut short are dropped without a line on standard output.
TEST(Arch, BadShapeFilesLeaveNoModes)
{
    struct Case
    {
        const char* name;
        void (*write)(const ArchData&);
        const char* missingFile; // reported on standard output
    };
    // In the 55-point case the mean and the eigenvectors agree with each other, 110 points and 330
    // rows, but not with the 56 points an arch needs.
    const Case cases[] = {
        {"no mean", [](const ArchData& d) { d.writeEigenvalues(4), d.writeEigenvectors(4); }, "avg-dual.txt"},
        {"no eigenvalues", [](const ArchData& d) { d.writeMean(), d.writeEigenvectors(4); },
         "eigval-dual.dat"},
        {"no eigenvectors", [](const ArchData& d) { d.writeMean(), d.writeEigenvalues(4); },
         "eigvec-dual.bin"},
        {"truncated",
         [](const ArchData& d) { d.writeMean(), d.writeEigenvalues(4), d.writeEigenvectors(4, 336, -1, 6); },
         nullptr},
        {"header beyond the file",
         [](const ArchData& d) { d.writeMean(), d.writeEigenvalues(4), d.writeEigenvectors(4, 336, 100000); },
         nullptr},
        {"55 points per arch",
         [](const ArchData& d) { d.writeMean(110), d.writeEigenvalues(4), d.writeEigenvectors(4, 330); },
         nullptr},
        {"fewer eigenvalues than modes",
         [](const ArchData& d) { d.writeMean(), d.writeEigenvalues(2), d.writeEigenvectors(4); }, nullptr},
        {"one column",
         [](const ArchData& d) { d.writeMean(), d.writeEigenvalues(4), d.writeEigenvectors(0); }, nullptr},
    };
    for (const Case& c : cases)
    {
        // A new object for each case removes what the case before wrote; otherwise a file meant to
        // be missing would still be there.
        ArchData data;
        c.write(data);
        CapturedStream out(STDOUT_FILENO);
        Arch arch(107, 0);
        // The crowns write lines of their own; the arch's are the "failed to open " lines.
        std::istringstream lines(out.finish());
        std::string text, line;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        while (std::getline(lines, line))
            if (line.rfind("failed to open ", 0) == 0)
                text += line + "\n";
        EXPECT_EQ(arch.getModeCount(), 0) << c.name;
        EXPECT_TRUE(arch.getEigenvalues().empty()) << c.name;
        if (c.missingFile)
            EXPECT_EQ(text, "failed to open " + data.fam + "/" + c.missingFile + "\n") << c.name;
        else
            EXPECT_EQ(text, "") << c.name;
        // Without modes the coefficients have nothing to act on, so the call has to return with
        // the shape still empty.
        arch.alignToCoefficients({1.0, 2.0}, true);
        EXPECT_TRUE(arch.getShape().empty()) << c.name;
        EXPECT_EQ(arch.crowns.size(), 14u) << c.name;
    }
}

} // namespace
} // namespace test
} // namespace KTV

namespace KTV
{
namespace test
{
namespace
{

// Each connector is first brought up to date, so that being due again afterwards can come only
// from the arch's update moving the crowns it listens to.
TEST(Arch, AnUpdateMakesEveryConnectorRebuild)
{
    ArchData data;
    data.writeAll();
    Arch arch(108, 0);
    ASSERT_EQ(arch.connectors.size(), 13u);
    for (std::size_t k = 0; k < arch.connectors.size(); ++k)
    {
        CrownConnector* connector = arch.connectors[k];
        EXPECT_EQ(connector->firstCrown, arch.crowns[k]);
        EXPECT_EQ(connector->secondCrown, arch.crowns[k + 1]);
        connector->update();
        EXPECT_FALSE(connector->needsUpdate());
    }
    ArchParameters parameters;
    parameters.setCoefficients({0.5, -0.25});
    arch.setParameters(parameters);
    arch.update();
    for (CrownConnector* connector : arch.connectors)
    {
        EXPECT_TRUE(connector->needsUpdate());
        // Holding the old surface keeps its memory in use, so the new one cannot get the same
        // address and the pointer comparison is reliable.
        const vtkSmartPointer<vtkPolyData> before = connector->polyData;
        connector->update();
        EXPECT_NE(connector->polyData.Get(), before.Get());
        EXPECT_EQ(connector->polyData->GetNumberOfPoints(), 1022);
    }
    // The connectors' owners delete them before the arch and its crowns.
    for (CrownConnector* connector : arch.connectors)
        delete connector;
    // The arch's list would otherwise still hold pointers to deleted connectors when the arch is
    // destroyed.
    arch.connectors.clear();
}

} // namespace
} // namespace test
} // namespace KTV
