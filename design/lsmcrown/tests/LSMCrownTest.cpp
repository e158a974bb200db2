/*
 * Exercises the statistical crown from its template data to its final surface. Coefficients and a
 * mean give the model shape, modelToCrown, scale and shift place it, control points and the margin
 * warp it, and bottoms, brush strokes and contact or overlap corrections work on the result.
 * Crowns built with a last argument of true carry no model data, so tests fill their meshes and
 * lists by hand; the others read folders written once by templates(), which must therefore run
 * before the first such crown. Data objects, the brush mode and the normals switch are shared by
 * the process.
 */
#include "design/lsmcrown/LSMCrown.h"
#include "data/production/MarginPointAngleBins.h"
#include "design/lsmcrown/CrownOffsetConversion.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/LSMCrownStateGuard.h"
#include "design/lsmcrown/tests/TemplateFixture.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>

using namespace KTV;
using KTV::test::CommaDecimal;
using KTV::test::TemplateFixture;
using KTV::test::TemplateShape;

namespace
{

// One data root for the whole executable: crowns share their data through the process-wide cache,
// so each template is written once. Templates 5, 8, 2 and 18 with the default files of their teeth
// and partners; template 3 carries 30 modes and 31 eigenvalues, template 4 seven modes.
TemplateFixture& templates()
{
    // A static object, so the folder goes when the executable exits.
    static TemplateFixture fixture;
    // A static initialised by a lambda runs it once, on the first call, even when several threads
    // arrive together. The fixture is declared before it because the lambda writes through it. A
    // template written again later would not reach a crown whose data is already cached.
    static const bool written = []
    {
        TemplateFixture* f = &fixture;
        f->writeTemplate("5", {"4", "5", "12", "13", "21", "28", "29"});
        f->writeTemplate("8", {"8", "9", "24", "25"});
        f->writeTemplate("2", {"2", "15"});
        f->writeTemplate("18", {"18", "31"});
        // Template 6 gets 30 modes and 31 eigenvalues, for the tests of the mode limit and of long
        // sums; template 3 below gets seven of each and serves the k-means tests.
        TemplateShape many;
        many.modeCount = 30;
        many.eigenvalueCount = 31;
        f->writeTemplate("6", {"6", "11"}, many);
        TemplateShape seven;
        seven.modeCount = 7;
        seven.eigenvalueCount = 7;
        f->writeTemplate("3", {"3", "14"}, seven);
        // A closed crown of 6 rings of 24 around an apex for the margin snapping.
        TemplateShape molar;
        molar.rows = 6;
        molar.cols = 24;
        molar.crown = true;
        f->writeTemplate("19", {"19", "30"}, molar);
        return true;
    }();
    (void)written;
    return fixture;
}

std::vector<double> coefficientsOf(LSMCrown& crown)
{
    std::vector<double> out;
    for (unsigned k = 0; k < crown.coefficients.rows(); ++k)
        out.push_back(crown.coefficients(k, 0));
    return out;
}

// Offsets of d on the left and right side, none elsewhere.
CrownOffsetParameters sideOffsets(double d)
{
    // All five sides are set, the unused ones to zero, so that the result does not rest on what a
    // default record holds.
    CrownOffsetParameters offsets;
    offsets.setOffsetLeft(d);
    offsets.setOffsetRight(d);
    offsets.setOffsetOcclusal(0.0);
    offsets.setOffsetFacial(0.0);
    offsets.setOffsetLingual(0.0);
    return offsets;
}

// The reconstructed shape back in the model frame, where the fit works.
CObj3D modelShape(const LSMCrown& crown)
{
    // Works on a copy, so the crown keeps its placed shape. The operator ! gives the inverse
    // transform: reconstruct() ends with modelToCrown, and undoing it yields points that
    // solveCoefficients() can compare with the mean and the modes directly.
    CObj3D shape = crown.shapeMesh;
    shape.transform(XForm(!crown.modelToCrown));
    return shape;
}

} // namespace

TEST(LSMCrown, TemplateToothAndMirrorFollowTheTooth)
{
    struct Case
    {
        int tooth;
        const char* templateName;
        const char* toothName;
        bool mirrored;
    };
    const Case cases[] = {{9, "8", "9", true},    {16, "2", "15", true},   {32, "18", "31", true},
                          {1, "2", "2", false},   {17, "18", "18", false}, {12, "5", "12", true},
                          {5, "5", "5", false},   {30, "19", "30", true},  {24, "24", "24", false},
                          {25, "24", "25", true}, {2, "2", "2", false},    {15, "2", "15", true}};
    for (const Case& c : cases)
    {
        // The last argument true builds the crown without model data, so all arch positions can be
        // asked about although no files exist for some of them. A third molar borrows its
        // neighbour: tooth 1 uses the files of 2, tooth 16 those of 15, mirrored from template 2.
        // Tooth 25 is the mirrored partner of 24 in the same way.
        LSMCrown crown(c.tooth, 2, 0, true);
        std::string templateName;
        std::string toothName;
        crown.chooseTemplateTooth(templateName, toothName);
        EXPECT_EQ(templateName, c.templateName) << c.tooth;
        EXPECT_EQ(toothName, c.toothName) << c.tooth;
        EXPECT_EQ(crown.isMirrored(), c.mirrored) << c.tooth;
        EXPECT_FALSE(crown.hasModelData());
    }
}

TEST(LSMCrown, ModelModeMovesOnlyWithinTheAnteriorOrThePosteriorGroup)
{
    templates();
    struct Case
    {
        int tooth;    // its template type is the start
        int type;     // requested
        int newTooth; // tooth whose template serves the crown afterwards
    };
    // Tooth 7 is type 2, tooth 14 type 6, tooth 5 type 4.
    const Case cases[] = {{7, 3, 6},   {7, 5, 7}, {14, 4, 12}, {14, 1, 14},
                          {14, 0, 14}, {5, 5, 4}, {7, 0, 7},   {14, 6, 14}};
    // Types 1 to 3 are the front group and 4 upwards the back group; a request across the border,
    // such as tooth 7 to type 5 or tooth 14 to type 1, leaves the crown as it was, and so does
    // type 0. The side of the arch is kept: type 4 on tooth 14 leads to 12 and not to 5.
    for (const Case& c : cases)
    {
        LSMCrown crown(c.tooth, 2, 0, true);
        crown.setModelMode(c.type);
        std::string templateName;
        std::string toothName;
        crown.chooseTemplateTooth(templateName, toothName);
        EXPECT_EQ(toothName, std::to_string(c.newTooth)) << c.tooth << " -> " << c.type;
    }
}

TEST(LSMCrown, MirrorTablePairsTheSideControlPoints)
{
    const std::int32_t* table = LSMCrown::mirrorTable;
    const std::int32_t expected[23] = {0,  2,  1,  3,  4,  6,  5,  7,  8,  10, 9, 12,
                                       11, 14, 13, 15, 16, 17, 18, 20, 19, 22, 21};
    for (int i = 0; i < 23; ++i)
    {
        EXPECT_EQ(table[i], expected[i]);
        // Applying the table twice must give the start back, because the same table serves for
        // reading a mirrored crown and for copying from one. For example 9 leads to 10 and 10 to
        // 9, while a point on the middle, such as 3, leads to itself.
        EXPECT_EQ(table[table[i]], i);
    }
}

TEST(LSMCrown, InitialisationTakesTheSharedDataOfItsTemplate)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    ASSERT_TRUE(crown.hasModelData());
    EXPECT_FALSE(crown.isMirrored());
    EXPECT_EQ(crown.modesInUse, 4u);
    EXPECT_EQ(crown.maxModes, 4u);
    EXPECT_EQ(crown.coefficients.rows(), 4u);
    EXPECT_EQ(crown.coefficients.cols(), 1u);
    EXPECT_EQ(coefficientsOf(crown), std::vector<double>(4, 0.0));
    EXPECT_EQ(crown.vertexCount, 64u);
    EXPECT_EQ(crown.morphPoints.size(), 23u);
    EXPECT_EQ(crown.morphPoints[3].vertexId, 15);
    EXPECT_EQ(crown.morphPoints[3].size, 1.75);
    EXPECT_EQ(crown.regions.size(), 5u);
    EXPECT_EQ(crown.getRegionIndices(0), crown.regions.at("occlusal"));
    EXPECT_EQ(crown.getRegionIndices(4), crown.regions.at("right"));
    // Numbers 0 to 4 stand for the five named regions, with 0 the occlusal and 4 the right one;
    // the first number past them throws instead of giving an empty list.
    EXPECT_THROW(crown.getRegionIndices(5), std::out_of_range);
    EXPECT_TRUE(crown.isValidVertex(63));
    EXPECT_FALSE(crown.isValidVertex(64));
    EXPECT_FALSE(crown.isValidVertex(-1));
    EXPECT_TRUE(crown.morphingOn);
    EXPECT_TRUE(crown.loadDisplacementSetsPending);

    // The mean shape is the average mesh at six significant digits.
    const std::vector<Point3>& average = crown.data->averageMesh.points;
    for (std::size_t i = 0; i < average.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(crown.meanShape[3 * i + std::size_t(k)], average[i][k],
                        5e-6 * std::fabs(average[i][k]) + 1e-12);

    LSMCrown second(5, 2, 0, false);
    // The two crowns hold the same pointer, not equal copies. A test that changes the data through
    // one crown therefore changes it for later crowns of that tooth and method too.
    EXPECT_EQ(second.data, crown.data);
}

namespace
{

// Template tooth with its own default transform text; the reference points stay the fixture's
// unless ext (millimetres, one point per line) is given.
void writeTransformTemplate(const std::string& tooth, const std::string& tfm, const std::string& ext = "")
{
    // The complete template is written first and single files are replaced afterwards; the other
    // way round the replacements would be lost. The unnamed streams close at the end of their
    // statements, so the files are complete before a crown is built. The data cache is keyed by
    // tooth and method, so callers choose teeth whose data has not been loaded before.
    templates().writeTemplate(tooth, {tooth});
    std::ofstream(templates().file(tooth, "default-" + tooth + ".tfm")) << tfm;
    if (!ext.empty())
        std::ofstream(templates().file(tooth, "default-" + tooth + "-ext.txt")) << ext;
}

} // namespace

TEST(LSMCrown, ModelTransformUndoesTheDefaultPlacementInMillimetres)
{
    // Default transform: scale 1.2, 30 degrees about z, shift (1, -2, 3) mm.
    const double s = 1.2, c = std::cos(M_PI / 6), n = std::sin(M_PI / 6);
    const double t[3] = {1.0, -2.0, 3.0};
    const double R[3][3] = {{c, -n, 0.0}, {n, c, 0.0}, {0.0, 0.0, 1.0}};
    std::ostringstream tfm;
    // Seventeen significant digits carry a double through text unchanged, so the tolerance of 1e-9
    // below measures the transform and not the rounding in the file.
    tfm.precision(17);
    for (int i = 0; i < 3; ++i)
        tfm << s * R[i][0] << " " << s * R[i][1] << " " << s * R[i][2] << " " << t[i] << "\n";
    tfm << "0 0 0 1\n";
    writeTransformTemplate("7", tfm.str());

    LSMCrown crown(7, 2, 0, false);
    // modelToCrown = diag(25.4) x inverse(rotation, shift / (25.4 s)) = (25.4 R^T, -R^T t / s).
    for (int i = 0; i < 3; ++i)
    {
        double shift = 0.0;
        for (int j = 0; j < 3; ++j)
        {
            EXPECT_NEAR(crown.modelToCrown(i, j), 25.4 * R[j][i], 1e-9) << i << "," << j;
            // Builds -R^T t / s one term at a time; the rotation part carries no s because the
            // default scale is taken out. For the x row: R^T t is 0.8660 * 1 + 0.5 * (-2) =
            // -0.1340, divided by 1.2 that is -0.1116, so the shift expected is +0.1116 mm.
            shift -= R[j][i] * t[j] / s;
        }
        EXPECT_NEAR(crown.modelToCrown(i, 3), shift, 1e-9) << i;
    }
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(crown.modelToCrown(3, j), 0.0);
    EXPECT_EQ(crown.modelToCrown(3, 3), 1.0);

    // The reconstructed shape is the mean shape in that frame.
    crown.reconstruct();
    for (std::size_t i : {std::size_t(0), std::size_t(17), std::size_t(63)})
    {
        const Point3 mean(crown.meanShape[3 * i], crown.meanShape[3 * i + 1], crown.meanShape[3 * i + 2]);
        const Point3 expected = crown.modelToCrown.transformPoint(mean);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(crown.shapeMesh.points[i][k], expected[k], 1e-9);
    }
}

TEST(LSMCrown, CoincidentReferencePointsKeepTheInchScaleWithoutAMirror)
{
    // Identical reference points leave the similarity fit without a scale; the crown is built in the
    // plain inch-to-millimetre frame rather than a mirrored or undefined one.
    writeTransformTemplate("23", "1 0 0 0.1\n0 1 0 0.2\n0 0 1 0.3\n0 0 0 1\n",
                           "1 2 3\n1 2 3\n1 2 3\n1 2 3\n");
    LSMCrown crown(23, 2, 0, false);
    ASSERT_TRUE(crown.hasModelData());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(crown.modelToCrown(i, j), i != j ? 0.0 : (i == 3 ? 1.0 : 25.4)) << i << "," << j;
}

TEST(LSMCrown, MirroredCrownNegatesTheYOfMeanAndModes)
{
    templates();
    LSMCrown plain(5, 2, 0, false);
    LSMCrown mirrored(12, 2, 0, false);
    ASSERT_TRUE(mirrored.isMirrored());
    ASSERT_FALSE(plain.isMirrored());
    const std::size_t n3 = 3 * plain.vertexCount;
    for (std::size_t i = 0; i < n3; ++i)
    {
        // Coordinates are stored x, y, z per vertex, so i % 3 == 1 picks the y values. The mode
        // table holds one mode after another, each 3 * vertexCount long, hence k * n3 + i. A
        // change of sign is exact in floating point, which is why the comparison has no tolerance.
        const double f = i % 3 == 1 ? -1.0 : 1.0;
        EXPECT_EQ(mirrored.meanShape[i], f * plain.meanShape[i]);
        for (std::size_t k = 0; k < plain.maxModes; ++k)
            EXPECT_EQ(mirrored.pcaModes[k * n3 + i], f * plain.pcaModes[k * n3 + i]);
    }
}

TEST(LSMCrown, ModesInUseAreAtMostThirty)
{
    templates();
    // A third argument of 1 builds the crown with morphing off, and 0 builds it with morphing on,
    // as the last check and the initialisation test show. The 31st eigenvalue stays in the list
    // although just 30 modes are used, so the list must not be used as the count of modes.
    LSMCrown crown(6, 2, 1, false);
    EXPECT_EQ(crown.modesInUse, 30u);
    EXPECT_EQ(crown.maxModes, 30u);
    EXPECT_EQ(crown.eigenvalueList.size(), 31u);
    EXPECT_FALSE(crown.morphingOn);
}

TEST(LSMCrown, KMeansStartsEveryCoefficientAtOneOverTheModesToThreeDecimals)
{
    templates();
    LSMCrown crown(3, 1, 0, false);
    EXPECT_EQ(crown.modesInUse, 7u);
    // One seventh is 0.142857, which becomes 0.143 at three decimals. The seven start values
    // therefore add up to 1.001 and not exactly 1, and code that needs an exact sum has to fit the
    // coefficients first.
    EXPECT_EQ(coefficientsOf(crown), std::vector<double>(7, 0.143));
}

TEST(LSMCrown, MissingTemplateFailsTheConstruction)
{
    templates();
    try
    {
        // Depends on templates() leaving tooth 20 out: once such a template is added there,
        // construction would succeed and the test fail.
        LSMCrown crown(20, 2, 0, false); // template 20 is not written
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "failed to initialize ACM");
    }
}

TEST(LSMCrown, PcaCoefficientsSurviveReconstructionAndFit)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    const std::vector<double> values = {0.3, -0.4, 0.2, 0.1};
    crown.setCoefficients(values);
    crown.reconstruct();
    const CObj3D shape = modelShape(crown);
    // The coefficients are replaced before the fit, so that an unchanged old value cannot pass for
    // a fitted one. The shape was taken out as a copy beforehand and keeps the old values in its
    // points.
    crown.setCoefficients({});
    crown.solveCoefficients(shape);
    const std::vector<double> back = coefficientsOf(crown);
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_NEAR(back[k], values[k], 1e-5) << k;
}

TEST(LSMCrown, PcaFitIsClampedToThreeStandardDeviations)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    // Three of the values lie beyond the limit, to show that setting and reconstructing do not
    // clamp while fitting does. The limit is three times the square root of the mode's eigenvalue:
    // for the second eigenvalue of 0.25 it is 3 * 0.5 = 1.5, so -5 comes back as -1.5. The third
    // value, 0.1, is inside its range and returns as itself.
    const std::vector<double> values = {5.0, -5.0, 0.1, 3.0};
    crown.setCoefficients(values);
    crown.reconstruct();
    const CObj3D shape = modelShape(crown);
    crown.solveCoefficients(shape);
    const std::vector<double> back = coefficientsOf(crown);
    EXPECT_EQ(back[0], 3.0 * std::sqrt(crown.eigenvalueList[0]));
    EXPECT_EQ(back[1], -3.0 * std::sqrt(crown.eigenvalueList[1]));
    EXPECT_NEAR(back[2], 0.1, 1e-5);
    EXPECT_EQ(back[3], 3.0 * std::sqrt(crown.eigenvalueList[3]));

    // With clamping off the same shape gives 5.0 back, which shows that the shape really held the
    // large value and that the limit came from the fit.
    crown.clampCoefficients = false;
    crown.solveCoefficients(shape);
    EXPECT_NEAR(coefficientsOf(crown)[0], 5.0, 1e-4);
}

TEST(LSMCrown, KMeansCoefficientsSurviveReconstructionAndFit)
{
    templates();
    LSMCrown crown(3, 1, 0, false);
    // K-means coefficients are shares of the cluster centres: they add up to 1 and none is below
    // -0.2. The values keep both rules, with one exactly on the bound, because a fit under these
    // rules could not return a set that breaks them.
    const std::vector<double> values = {0.4, -0.1, 0.3, 0.0, 0.2, -0.2, 0.4};
    ASSERT_NEAR(std::accumulate(values.begin(), values.end(), 0.0), 1.0, 1e-12);
    crown.setCoefficients(values);
    crown.reconstruct();
    const CObj3D shape = modelShape(crown);
    crown.resetCoefficients();
    crown.solveCoefficients(shape);
    const std::vector<double> back = coefficientsOf(crown);
    double sum = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k)
    {
        EXPECT_GE(back[k], -0.2);
        EXPECT_NEAR(back[k], values[k], 1e-3) << k;
        sum += back[k];
    }
    EXPECT_NEAR(sum, 1.0, 1e-4);
}

namespace
{

// The model's shape summed in a plain loop, in double: the mean plus the offset plus the used modes
// for PCA, the displaced centres alone for k-means; then placed by modelToCrown.
std::vector<Point3> plainShapeOf(const LSMCrown& crown)
{
    // Mode k starts at k * n3 and holds x, y, z per vertex, so coordinate a of vertex v is entry k
    // * n3 + 3 * v + a. Summing in the simplest order, in double, gives a reference that does not
    // share the arithmetic of reconstruct(). With no modes in use a k-means shape is the zero
    // point, so each vertex lands on the translation of modelToCrown.
    const std::size_t n3 = 3 * std::size_t(crown.vertexCount);
    const bool kMeans = crown.modelMethod == 1;
    const double* modes = kMeans ? crown.displacedCentres : crown.pcaModes;
    std::vector<Point3> out;
    for (std::size_t v = 0; v < crown.vertexCount; ++v)
    {
        double p[3];
        for (std::size_t a = 0; a < 3; ++a)
        {
            const std::size_t i = 3 * v + a;
            double sum = kMeans ? 0.0 : crown.meanShape[i] + crown.shapeOffset[i];
            for (unsigned k = 0; k < crown.modesInUse; ++k)
                sum += modes[i + k * n3] * crown.coefficients(k, 0);
            p[a] = sum;
        }
        out.push_back(crown.modelToCrown.transformPoint(Point3(p)));
    }
    return out;
}

} // namespace

TEST(LSMCrown, ReconstructionEqualsAPlainSumOfTheModesForEveryModeCount)
{
    templates();
    struct Case
    {
        int tooth;
        int method;
        unsigned modes;
        double coefficient; // coefficient k is this times (k + 1), alternating in sign
    };
    // One crown per method, reconstructed again and again: counts go down and up so that a shape
    // left from an earlier reconstruction would show.
    const Case cases[] = {{6, 2, 30, 0.05}, {6, 2, 0, 0.3},    {6, 2, 1, -0.7},
                          {6, 2, 7, 0.2},   {6, 2, 30, -0.02}, {3, 1, 7, 0.04},
                          {3, 1, 1, 1.0},   {3, 1, 0, 0.5},    {3, 1, 7, -0.01}};
    std::map<int, std::unique_ptr<LSMCrown>> crowns;
    for (const Case& c : cases)
    {
        // The map is keyed by tooth, and each tooth of the table has one method, so a crown is
        // built at its first row and used again at the later ones. That row must ask for the full
        // number of modes, as the assertion below requires, since storage is sized then.
        auto& crown = crowns[c.tooth];
        if (!crown)
        {
            crown = std::make_unique<LSMCrown>(c.tooth, c.method, 0, false);
            ASSERT_EQ(crown->modelMethod, c.method);
            // The mode columns and coefficients are held for the counts the model starts with.
            ASSERT_EQ(crown->modesInUse, c.modes);
            // The offset pointer is null for the k-means crown, whose displacements sit in the
            // centres themselves. For the other crown the repeating values 0 to 0.006 make a
            // forgotten or shifted offset visible, which an all-zero one would hide.
            if (crown->shapeOffset)
                for (std::size_t i = 0; i < 3 * std::size_t(crown->vertexCount); ++i)
                    crown->shapeOffset[i] = 0.001 * double(i % 7);
        }
        crown->modesInUse = c.modes;
        std::vector<double> values;
        // The sign alternates and the size grows with k, so a swapped or skipped mode changes the
        // sum. For 7 modes at 0.2 the values are 0.2, -0.4, 0.6, -0.8, 1.0, -1.2 and 1.4.
        for (unsigned k = 0; k < c.modes; ++k)
            values.push_back((k % 2 ? -1.0 : 1.0) * c.coefficient * (k + 1));
        crown->setCoefficients(values);
        crown->reconstruct();
        const std::vector<Point3> expected = plainShapeOf(*crown);
        ASSERT_EQ(crown->shapeMesh.points.size(), expected.size());
        for (std::size_t v = 0; v < expected.size(); ++v)
        {
            const Point3& e = expected[v];
            // The tolerance grows with the distance of the point from the origin, since rounding
            // errors do, but does not drop below 1e-12 for points near zero. The reference sums in
            // another order, so exact equality cannot be expected here.
            const double scale = std::max(1.0, std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z));
            for (int a = 0; a < 3; ++a)
                ASSERT_LE(std::abs(crown->shapeMesh.points[v][a] - expected[v][a]), 1e-12 * scale)
                    << "tooth " << c.tooth << ", " << c.modes << " modes, vertex " << v << ", axis " << a;
        }
    }
}

TEST(LSMCrown, KMeansFitOfAnyShapeKeepsTheLowerBound)
{
    templates();
    LSMCrown crown(3, 1, 0, false);
    CObj3D target = crown.shapeMesh;
    // A fixed seed gives the same noise on each run with the same library, so a failure can be
    // repeated. The noise makes a target that no set of coefficients reproduces, and the bound has
    // to hold for such targets too, not just for shapes the model made itself.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (Point3& p : target.points)
        p = Point3(p.x + noise(rng), p.y + noise(rng), p.z + noise(rng));
    crown.solveCoefficients(target);
    for (double c : coefficientsOf(crown))
        EXPECT_GE(c, -0.2);
}

TEST(LSMCrown, AverageModelIsTheMeanPlusTheShapeOffsetWhateverTheCoefficients)
{
    templates();
    LSMCrown crown(8, 0, 0, false);
    crown.setCoefficients({3.0, 2.0, 1.0});
    crown.reconstruct();
    const CObj3D before = modelShape(crown);
    for (std::size_t i = 0; i < crown.vertexCount; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(before.points[i][k],
                        crown.meanShape[3 * i + std::size_t(k)] + crown.shapeOffset[3 * i + std::size_t(k)],
                        1e-12);
    crown.solveCoefficients(before);
    // The fit leaves the coefficients of an average model alone: the three given values are still
    // there, followed by a zero for the fourth mode, for which none was given.
    EXPECT_EQ(coefficientsOf(crown), (std::vector<double>{3.0, 2.0, 1.0, 0.0}));
}

TEST(LSMCrown, ShapeValuesAddTheirDisplacementFields)
{
    templates();
    LSMCrown crown(8, 2, 0, false);
    crown.parameters.setSharpness(50.0);
    crown.parameters.setIncisaledge(100.0);
    crown.applyShapeValues();
    const LSMCrownData& data = *crown.data;
    for (std::size_t i = 0; i < crown.vertexCount; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(crown.shapeOffset[3 * i + std::size_t(k)],
                             0.5 * data.sharpnessDisplacement[i][k] + data.incisalEdgeDisplacement[i][k]);
    EXPECT_FALSE(crown.shapeWeightsChanged);
}

TEST(LSMCrown, KMeansShapeValuesDisplaceEveryCentre)
{
    templates();
    LSMCrown crown(3, 1, 0, false);
    crown.parameters.setSharpness(100.0);
    crown.applyShapeValues();
    const std::size_t n3 = 3 * crown.vertexCount;
    double bias = 0.0;
    for (std::size_t k = 0; k < crown.modesInUse; ++k)
    {
        // Entry 4 is the y of vertex 1 in centre k. The displacement goes into each centre because
        // the coefficients add up to 1: moving all centres by d moves any such blend by exactly d.
        // Adding the field once to the blended shape would need a separate offset, which this
        // model does not have.
        EXPECT_DOUBLE_EQ(crown.displacedCentres[k * n3 + 4],
                         crown.clusterCentres[k * n3 + 4] + crown.data->sharpnessDisplacement[1].y);
        bias += crown.displacedCentres[k * n3 + 4];
    }
    // The bias is the sum of the displaced centres times the lower bound of -0.2. Writing each
    // coefficient as -0.2 plus a rest that is not negative, the shape is this bias plus the
    // centres weighted by the rests. It must be recomputed whenever the centres are displaced,
    // otherwise the two no longer describe the same shape.
    EXPECT_NEAR(crown.displacedCentreBias[4], -0.2 * bias, 1e-15);
}

TEST(LSMCrown, BoundingBoxReductionByTheCrownOffsets)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.reconstruct();
    CrownOffsetParameters offsets;
    for (auto set : {&CrownOffsetParameters::setOffsetFacial, &CrownOffsetParameters::setOffsetLingual,
                     &CrownOffsetParameters::setOffsetLeft, &CrownOffsetParameters::setOffsetRight,
                     &CrownOffsetParameters::setOffsetOcclusal})
        (offsets.*set)(9e-7);
    // Offsets of 9e-7 on all five sides count as none: the reduced mesh must equal the shape
    // exactly, not just closely.
    crown.setCrownOffsetParameters(offsets);
    crown.reduceBoundingBox(crown.shapeMesh);
    EXPECT_EQ(crown.reducedMesh.points, crown.shapeMesh.points);

    offsets.setOffsetLeft(0.01);
    offsets.setOffsetRight(0.03);
    offsets.setOffsetOcclusal(0.02);
    offsets.setOffsetFacial(0.0);
    offsets.setOffsetLingual(0.0);
    crown.setCrownOffsetParameters(offsets);
    crown.reduceBoundingBox(crown.shapeMesh);
    Triplet lo, hi, rlo, rhi;
    crown.shapeMesh.getBounds(lo, hi);
    crown.reducedMesh.getBounds(rlo, rhi);
    EXPECT_NEAR((rhi[0] - rlo[0]), (hi[0] - lo[0]) - 0.04, 1e-12);
    EXPECT_NEAR((rhi[1] - rlo[1]), (hi[1] - lo[1]) - 0.02, 1e-12);
    EXPECT_NEAR((rhi[2] - rlo[2]), (hi[2] - lo[2]), 1e-12);
    // The box shrinks by the sum of both side offsets and its centre moves by half their
    // difference. With left on -x, 0.01 left and 0.03 right make it 0.04 narrower and move it by
    // (0.01 - 0.03) / 2 = -0.01. The occlusal side is -y and has no counterpart, so 0.02 there
    // moves the centre by +0.01.
    EXPECT_DOUBLE_EQ(crown.boxShift[0], -0.01);
    EXPECT_DOUBLE_EQ(crown.boxShift[1], 0.01);
}

TEST(LSMCrown, CoefficientTextListsPlacementThenCoefficients)
{
    LSMCrown crown(30, 2, 0, true);
    // A crown without model data has no coefficients of its own, so the column is sized by hand
    // before values can be stored in it.
    crown.coefficients.resize(2, 1);
    crown.setCoefficients({0.5, -1.0});
    std::string text;
    crown.getCoefficientText(text);
    // Scale x, y, z comes first, then shift x, y, z, then the coefficients, each value followed by
    // a space, the last one too. Comparing the whole string fixes that trailing space as part of
    // the format. The numbers have to keep their decimal point under a comma locale, which the
    // second half checks.
    EXPECT_EQ(text, "1 1 1 0 0 0 0.5 -1 ");
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    crown.setCoefficients({0.25, 1.5});
    crown.getCoefficientText(text);
    std::locale::global(saved);
    EXPECT_EQ(text, "1 1 1 0 0 0 0.25 1.5 ");
    std::vector<double> all;
    crown.getModelCoefficients(all);
    EXPECT_EQ(all, (std::vector<double>{1, 1, 1, 0, 0, 0, 0.25, 1.5}));

    crown.coefficients.resize(0, 1);
    crown.getCoefficientText(text);
    EXPECT_EQ(text, "1 1 1 0 0 0 ");
}

TEST(LSMCrown, OverlapPenaltyCountsNegativeDistances)
{
    LSMCrown crown(30, 2, 0, true);
    const std::map<std::int32_t, double> d = {{1, -1.0}, {2, 0.3}, {3, -10.0}, {4, -0.1}};
    // Each negative distance d adds (0.5 - d)^2, limited to 25: -1 gives 1.5^2 = 2.25, -0.1 gives
    // 0.6^2 = 0.36, and -10 would give 110.25 and is cut to 25. The positive 0.3 adds nothing. An
    // index that is not in the map throws, so the caller must have measured all points of the set.
    EXPECT_DOUBLE_EQ(crown.overlapPenalty({1, 2, 3, 4}, d), 2.25 + 25.0 + 0.36);
    EXPECT_EQ(crown.overlapPenalty({}, d), 0.0);
    try
    {
        crown.overlapPenalty({1, 9}, d);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(LSMCrown, StateGuardSavesAndRestoresMorphingAndSuspension)
{
    LSMCrown crown(30, 2, 0, true);
    crown.updatesSuspended = true;
    crown.morphingOn = true;
    {
        LSMCrownStateGuard guard;
        // Saving also lifts the suspension. This has to come before setUpdateOption(), because a
        // suspended crown refuses the change, as the second half shows. Leaving the block restores
        // both the morphing flag and the suspension, although morphing was switched off in
        // between.
        guard.save(&crown);
        EXPECT_FALSE(crown.updatesSuspended);
        EXPECT_TRUE(crown.setUpdateOption(false));
        EXPECT_FALSE(crown.morphingOn);
    }
    EXPECT_TRUE(crown.morphingOn);
    EXPECT_TRUE(crown.updatesSuspended);
    // While suspended the option cannot change.
    EXPECT_FALSE(crown.setUpdateOption(false));
    EXPECT_TRUE(crown.morphingOn);

    LSMCrownStateGuard empty;
    // Saving no crown is allowed and makes the later restore do nothing, so a caller need not test
    // its pointer first.
    empty.save(nullptr);
    empty.restore();
}

TEST(CrownOffsetConversion, ForwardInverseAndCap)
{
    struct Case
    {
        double value, occlusal;
        bool inverse;
        double expected;
    };
    // The expected values agree with a factor of 1 - occlusal / 2, not below zero: 1.0 with
    // occlusal 1 gives 0.5, and the inverse leads 0.5 back to 1.0. At an occlusal value of 2 the
    // factor is zero and cannot be divided by, so the inverse gives the cap of 100. Without an
    // occlusal offset the value passes unchanged both ways.
    const Case cases[] = {{1.0, 2.0, false, 0.0}, {1.0, 2.0, true, 100.0}, {1.0, 1.0, false, 0.5},
                          {0.5, 1.0, true, 1.0},  {1.0, 3.0, false, 0.0},  {0.3, 0.0, false, 0.3},
                          {0.3, 0.0, true, 0.3}};
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(convertCrownOffset(c.value, c.occlusal, c.inverse), c.expected);
        EXPECT_EQ(keepValue(c.value, c.occlusal, c.inverse), c.value);
    }
    for (double v : {0.0, 0.2, 0.7, 1.3})
        EXPECT_DOUBLE_EQ(convertCrownOffset(convertCrownOffset(v, 1.0, false), 1.0, true), v);
}

TEST(LSMCrown, CrownsBuiltOnAPoolEqualASerialBuild)
{
    templates();
    const int teeth[14] = {2, 15, 1, 16, 5, 12, 8, 9, 6, 11, 3, 14, 18, 31};
    auto build = [](int tooth)
    {
        // Odd teeth are built as k-means and even ones as PCA models, so both kinds run side by
        // side on the pool. Morphing is off, which limits the comparison to the reconstruction.
        auto crown = std::make_unique<LSMCrown>(tooth, tooth % 2 ? 1 : 2, 1, false);
        crown->reconstruct();
        return crown;
    };
    std::vector<std::unique_ptr<LSMCrown>> serial;
    for (int tooth : teeth)
        serial.push_back(build(tooth));
    // The comma locale is set after the serial build and before the tasks start, so the two builds
    // differ in locale as well as in threads. It goes back after the last get(), since a worker
    // still running would otherwise see the global locale change under it.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::vector<std::future<std::unique_ptr<LSMCrown>>> pool;
    for (int tooth : teeth)
        pool.push_back(std::async(std::launch::async, build, tooth));
    for (std::size_t i = 0; i < pool.size(); ++i)
    {
        const std::unique_ptr<LSMCrown> crown = pool[i].get();
        EXPECT_EQ(crown->data, serial[i]->data);
        EXPECT_EQ(crown->shapeMesh.points, serial[i]->shapeMesh.points) << teeth[i];
        EXPECT_EQ(coefficientsOf(*crown), coefficientsOf(*serial[i]));
        // The mean is compared byte by byte. Both crowns use one data object, so a single
        // different bit would mean that the conversion depends on the thread or the locale.
        EXPECT_EQ(
            0, std::memcmp(crown->meanShape, serial[i]->meanShape, 3 * crown->vertexCount * sizeof(double)));
    }
    std::locale::global(saved);
}

namespace
{

// A crown whose box-placement and shoulder-variant switches the test sets.
class SwitchCrown : public LSMCrown
{
public:
    using LSMCrown::LSMCrown;
    // The base class keeps these switches out of public reach. The first lets getMesh() choose the
    // reduced box mesh, given mode 1; the second lets it choose the shoulder variant instead of
    // the morphed mesh.
    void setPlacementFlags(bool boxPlacement, bool useVariant)
    {
        m_flag1 = boxPlacement;
        m_flag2 = useVariant;
    }
    void setOffsetsChanged(bool changed) { m_offsetsChanged = changed; }
    bool offsetsChanged() const { return m_offsetsChanged; }
    // This flag marks a shoulder that waits for warping. warpShoulder() clears it once the variant
    // is built, and update() looks at it to decide whether a crown that is up to date needs
    // redrawing.
    void setShoulderPending(bool pending) { m_offsetsOrShouldersChanged = pending; }
    bool shoulderPending() const { return m_offsetsOrShouldersChanged; }
};

// A crown without model data whose meshes the test fills: placed, morphed, variant, reduced,
// bottom and offset meshes each hold one distinct vertex.
std::unique_ptr<SwitchCrown> meshCrown()
{
    auto crown = std::make_unique<SwitchCrown>(30, 2, 0, true);
    crown->shapeMesh.points = {Point3(1, 0, 0)};
    crown->placedMesh.points = {Point3(2, 0, 0)};
    crown->morphedMesh.points = {Point3(3, 0, 0)};
    crown->morphedMeshVariant.points = {Point3(4, 0, 0)};
    crown->reducedMesh.points = {Point3(5, 0, 0)};
    crown->bottomMesh.points = {Point3(6, 0, 0)};
    crown->offsetMesh.points = {Point3(7, 0, 0)};
    return crown;
}

} // namespace

TEST(LSMCrown, CurrentMeshFollowsTheFlagsInOrder)
{
    struct Case
    {
        bool base, offsetValid, showUnmodified, closedBottom, bottomEmpty, morphingOn, morphedEmpty,
            useVariant;
        int mode;
        bool boxPlacement;
        double expected;
    };
    const Case cases[] = {
        {true, true, false, true, false, true, false, true, 0, true, 1},
        {false, true, false, true, false, true, false, true, 0, true, 7},
        {false, false, false, true, false, true, false, true, 0, true, 6},
        {false, false, true, true, false, true, false, true, 0, true, 3},
        {false, false, false, true, true, true, false, true, 0, true, 4},
        {false, false, false, false, false, true, false, false, 0, false, 3},
        {false, false, false, false, false, false, false, true, 1, true, 5},
        {false, false, false, false, false, true, true, true, 1, true, 5},
        {false, false, false, false, false, false, false, false, 1, false, 2},
        {false, false, false, false, false, false, false, false, 0, true, 2},
    };
    // The table fixes an order of precedence. The base request gives the plain shape; a valid
    // offset mesh comes next; then a closed bottom, if it has points; then the morphed mesh or its
    // variant, if morphing is on and it has points. Otherwise the reduced mesh is shown, for which
    // mode 1 and box placement are both needed, and failing that the placed mesh. Showing the
    // unmodified crown skips the bottom and the variant.
    for (const Case& c : cases)
    {
        const auto crown = meshCrown();
        crown->offsetMeshValid = c.offsetValid;
        crown->showUnmodified = c.showUnmodified;
        crown->closedBottom = c.closedBottom;
        if (c.bottomEmpty)
            crown->bottomMesh.points.clear();
        crown->morphingOn = c.morphingOn;
        if (c.morphedEmpty)
            crown->morphedMesh.points.clear();
        crown->mode = c.mode;
        crown->setPlacementFlags(c.boxPlacement, c.useVariant);
        // The x coordinate of the single vertex tells which mesh was returned, 1 for the shape up
        // to 7 for the offset mesh. On failure the pointer difference prints the row of the table.
        EXPECT_EQ(crown->getMesh(c.base).points.at(0).x, c.expected) << &c - cases;
    }
}

TEST(LSMCrown, DisplacementsFadeOutNearTheBoundary)
{
    LSMCrown crown(30, 2, 0, true);
    crown.vertexCount = 4;
    // The last vertex is the (one-vertex) boundary.
    crown.placedMesh.points = {Point3(0.75, 0, 0), Point3(1.5, 0, 0), Point3(3, 0, 0), Point3(0, 0, 0)};
    crown.boundaryLoop = {3};
    crown.morphingOn = true;
    crown.setNormalOffsets({0.0, 0.0, 0.0, 0.0});
    crown.displacementSets = {{Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1)}};
    // Index 5 lies past the only set, and applyOffsets() brings it back to the last one there is,
    // which is 0. Without that step it would read beyond the list.
    crown.currentDisplacementSet = 5;
    crown.applyOffsets(true);
    ASSERT_TRUE(crown.offsetMeshValid);
    EXPECT_EQ(crown.currentDisplacementSet, 0);
    const std::vector<Point3>& p = crown.getMesh(false).points;
    // The weight of a displacement rises from 0 at the boundary to 1 at a distance of 1.5 and
    // stays there. The first vertex is 0.75 away and gets half of its displacement of 1, the
    // second is at 1.5 and gets all of it, and the boundary vertex itself stays in place, so the
    // edge still meets the margin.
    EXPECT_DOUBLE_EQ(p[0].z, 0.5);
    EXPECT_DOUBLE_EQ(p[1].z, 1.0);
    EXPECT_DOUBLE_EQ(p[2].z, 1.0);
    EXPECT_DOUBLE_EQ(p[3].z, 0.0);
    EXPECT_EQ(crown.finalMesh.points, p);
    EXPECT_TRUE(crown.finalMesh.faces.empty());

    // Suspended displacements: only the normal offsets.
    crown.setDisplacementsSuspended(true);
    crown.applyOffsets(true);
    EXPECT_DOUBLE_EQ(crown.getMesh(false).points[0].z, 0.0);
    crown.setDisplacementsSuspended(false);

    // Without morphing the step ends before the offset mesh is valid; the final mesh stays.
    const std::vector<Point3> finalBefore = crown.finalMesh.points;
    crown.morphingOn = false;
    crown.applyOffsets(true);
    EXPECT_FALSE(crown.offsetMeshValid);
    EXPECT_EQ(crown.finalMesh.points, finalBefore);

    // No normal offsets, or no displacement set: nothing is built.
    crown.morphingOn = true;
    crown.displacementSets.clear();
    crown.applyOffsets(true);
    EXPECT_FALSE(crown.offsetMeshValid);
    std::vector<double> offsets;
    crown.getNormalOffsets(offsets);
    EXPECT_EQ(offsets.size(), 4u);
}

TEST(LSMCrown, MirroredCrownReadsControlPointsThroughTheMirrorTable)
{
    for (bool mirrored : {false, true})
    {
        LSMCrown crown(30, 2, 0, true);
        crown.mirrored = mirrored;
        for (int i = 0; i < 26; ++i)
        {
            MorphPoint p;
            p.vertexId = 100 + i;
            crown.morphPoints.push_back(p);
        }
        for (int i = 0; i < 26; ++i)
        {
            // The table covers the 23 control points; points added later, here 23 to 25, have no
            // partner and keep their number. Reading entry 23 of the table would run past its end.
            const int entry = mirrored && i < 23 ? LSMCrown::mirrorTable[i] : i;
            EXPECT_EQ(crown.getMorphPointId(i), 100 + entry) << i;
        }
        EXPECT_EQ(crown.getMorphPointId(9), mirrored ? 110 : 109);
        EXPECT_EQ(crown.getMorphPointId(1), mirrored ? 102 : 101);

        crown.placedMesh.points.assign(130, Point3(0, 0, 0));
        crown.placedMesh.points[110] = Point3(1, 2, 3);
        crown.placedMesh.points[109] = Point3(4, 5, 6);
        const Point3 left = crown.getLeftContactPoint();
        // The left contact is control point 9. On the mirrored crown that is entry 10 and so
        // vertex 110, whose position was set to (1, 2, 3); on the plain one it is vertex 109.
        EXPECT_EQ(left, mirrored ? Point3(1, 2, 3) : Point3(4, 5, 6));
        EXPECT_TRUE(crown.isControlPointAt(left, 9));
        EXPECT_FALSE(crown.isControlPointAt(left, 10));
    }
}

TEST(LSMCrown, MorphPointsAddResizeAndFind)
{
    LSMCrown crown(30, 2, 0, true);
    crown.placedMesh.points = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0), Point3(3, 0, 0)};
    EXPECT_TRUE(crown.addMorphPoint(2, true));
    EXPECT_TRUE(crown.morphPointsEdited);
    EXPECT_EQ(crown.selectedMorphPoint, 0);
    EXPECT_TRUE(crown.addMorphPoint(3, false));
    EXPECT_EQ(crown.selectedMorphPoint, 1);
    // Vertex 2 already carries a point, so nothing is added and the selection stays on the point
    // chosen before.
    EXPECT_FALSE(crown.addMorphPoint(2, false));
    EXPECT_EQ(crown.selectedMorphPoint, 1);
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 1.75);

    crown.morphPoints[1].size = 7.5;
    crown.resizeSelectedMorphPoint(true);
    // The size changes in steps of 0.25 and stays within 0.75 and 7.75. A step that would leave
    // the range is refused, so pressing on at either end changes nothing.
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 7.75);
    crown.resizeSelectedMorphPoint(true);
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 7.75);
    crown.morphPoints[1].size = 1.0;
    crown.resizeSelectedMorphPoint(false);
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 0.75);
    crown.resizeSelectedMorphPoint(false);
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 0.75);
    // An index past the list counts as no selection. The position is then set to zero, overwriting
    // what the caller passed in, and the size is 0.
    crown.selectedMorphPoint = 9;
    Point3 selected(5, 5, 5);
    crown.getSelectedMorphPointPosition(selected);
    EXPECT_EQ(selected, Point3(0, 0, 0));
    EXPECT_EQ(crown.getSelectedMorphPointSize(), 0.0);

    std::vector<std::int32_t> indices;
    // Positions match within a small tolerance, here 0.0005, and the indices come back in the
    // order of the points asked for. One point without a match makes the whole call return false.
    EXPECT_TRUE(crown.findMorphPointIndices({Point3(3, 0, 0), Point3(2, 0.0005, 0)}, indices));
    EXPECT_EQ(indices, (std::vector<std::int32_t>{1, 0}));
    EXPECT_FALSE(crown.findMorphPointIndices({Point3(2, 0, 0), Point3(1, 0, 0)}, indices));

    EXPECT_EQ(crown.findNearestControlPoint(Point3(2, 0, 0), true), 2);
    EXPECT_EQ(crown.findNearestControlPoint(Point3(1.4, 0, 0), true), 1);
    // The point lies halfway between vertices 1 and 2, and the lower index is expected. A mesh
    // without points gives -1, so callers have to check before using the result as an index.
    EXPECT_EQ(crown.findNearestControlPoint(Point3(1.5, 0, 0), false), 1);
    crown.placedMesh.points.clear();
    EXPECT_EQ(crown.findNearestControlPoint(Point3(1.5, 0, 0), false), -1);
}

TEST(LSMCrown, NearestMorphPointHonoursTheDistanceLimit)
{
    LSMCrown crown(30, 2, 0, true);
    for (const Point3& p : {Point3(1, 0, 0), Point3(2, 0, 0), Point3(1, 0, 0)})
    {
        MorphPoint m;
        m.position = p;
        crown.morphPoints.push_back(m);
    }
    struct Case
    {
        Point3 point;
        double maxDistance;
        std::int32_t expected;
    };
    // A limit of 0 asks for an exact hit. Points 0 and 2 coincide, and the first of them is
    // returned. At x = 1.2 the nearest point is 0.2 away, so a limit of 0.15 finds nothing and
    // 0.25 finds it; at 1.6 point 1 is nearer, 0.4 against 0.6.
    const Case cases[] = {{Point3(1, 0, 0), 0.0, 0},     {Point3(1.2, 0, 0), 0.0, -1},
                          {Point3(1.2, 0, 0), 0.15, -1}, {Point3(1.2, 0, 0), 0.25, 0},
                          {Point3(1.6, 0, 0), 1.0, 1},   {Point3(9, 0, 0), 1.0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(crown.nearestMorphPoint(c.point, c.maxDistance), c.expected)
            << c.point.x << " " << c.maxDistance;

    crown.shapeMesh.points = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1.1, 0, 0)};
    crown.morphPoints[0].vertexId = 0;
    crown.morphPoints[1].vertexId = 2;
    crown.morphPoints[2].vertexId = 1;
    // The vertex form measures between vertices of the shape mesh. Morph point 2 sits on vertex 1
    // itself, while its neighbour on vertex 2 is 0.1 away. Vertex 5 is not in the mesh and gives
    // -1 whatever the limit.
    EXPECT_EQ(crown.nearestMorphPointToVertex(1, 0.0), 2);
    EXPECT_EQ(crown.nearestMorphPointToVertex(1, 0.05), 2);
    EXPECT_EQ(crown.nearestMorphPointToVertex(5, 1.0), -1);
}

TEST(LSMCrown, MirroredMorphPointsSwapPartnersAndNegateX)
{
    LSMCrown source(5, 2, 0, true);
    for (int i = 0; i < 24; ++i)
    {
        MorphPoint m;
        m.vertexId = i;
        m.size = 1.0 + i;
        m.displacement = Point3(i, 2.0 * i, 3.0 * i);
        source.morphPoints.push_back(m);
    }
    LSMCrown target(12, 2, 0, true);
    target.mirrorMorphPointsFrom(&source);
    ASSERT_EQ(target.morphPoints.size(), 24u);
    for (int i = 0; i < 24; ++i)
    {
        const int j = i < 23 ? LSMCrown::mirrorTable[i] : i;
        // The vertex stays that of the target's own number and only size and displacement come
        // from the partner j. For i = 1, j is 2: the size becomes 3 and the displacement (2, 4, 6)
        // arrives as (-2, 4, 6). Point 23 is past the table and keeps its number, but its x is
        // negated as well.
        EXPECT_EQ(target.morphPoints[std::size_t(i)].vertexId, i);
        EXPECT_EQ(target.morphPoints[std::size_t(i)].size, 1.0 + j);
        EXPECT_EQ(target.morphPoints[std::size_t(i)].displacement, Point3(-j, 2.0 * j, 3.0 * j));
    }
}

namespace
{

// Counts the change notifications it receives.
class Listener : public ModelBase
{
public:
    int update() override { return 0; }
    bool needsUpdate() override { return false; }
    void modelChanged(ModelBase* source) override { sources.push_back(source); }
    std::vector<ModelBase*> sources;
};

} // namespace

TEST(LSMCrown, MorphPointsExportAndRestoreExactly)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    for (std::size_t i = 0; i < crown.morphPoints.size(); ++i)
    {
        // Values such as a third and 1e-7 steps have no short decimal form, so they come back
        // equal only if the lists carry full doubles. The sizes vary with i % 5 to show up points
        // restored in another order.
        crown.morphPoints[i].displacement = Point3(0.1 * i, -0.3 / (i + 1), 1e-7 * i);
        crown.morphPoints[i].size = 1.75 + 0.25 * static_cast<double>(i % 5);
    }
    crown.addMorphPoint(2, true);
    crown.addMorphPoint(3, true);
    crown.morphPoints[23].displacement = Point3(0.125, 1.0 / 3.0, -2.5);
    crown.morphPoints[24].size = 7.75;
    std::vector<double> controls;
    std::vector<double> custom;
    crown.exportMorphPoints(controls, custom);
    // A control point takes four numbers, so 23 of them make 92. An added point needs its vertex
    // too, which comes first, so two of them make 5 * 2 = 10.
    EXPECT_EQ(controls.size(), 92u);
    EXPECT_EQ(custom.size(), 10u);
    EXPECT_EQ(custom[0], 2.0);

    LSMCrown restored(5, 2, 0, false);
    Listener listener;
    restored.observers.push_back(&listener);
    restored.restoreMorphPoints(controls, custom);
    ASSERT_EQ(restored.morphPoints.size(), crown.morphPoints.size());
    for (std::size_t i = 0; i < crown.morphPoints.size(); ++i)
    {
        EXPECT_EQ(restored.morphPoints[i].vertexId, crown.morphPoints[i].vertexId) << i;
        EXPECT_EQ(restored.morphPoints[i].displacement, crown.morphPoints[i].displacement) << i;
        EXPECT_EQ(restored.morphPoints[i].size, crown.morphPoints[i].size) << i;
    }
    EXPECT_TRUE(restored.morphPointsEdited);
    ASSERT_FALSE(listener.sources.empty());
    for (ModelBase* source : listener.sources)
        EXPECT_EQ(source, &restored);

    // An empty control list gives the plain control points and nothing else.
    LSMCrown fresh(5, 2, 0, false);
    // Without control values the added points are ignored as well, even though they are passed
    // here, and the crown does not count as edited.
    fresh.restoreMorphPoints({}, custom);
    ASSERT_EQ(fresh.morphPoints.size(), 23u);
    EXPECT_EQ(fresh.morphPoints[22].size, 1.75);
    EXPECT_FALSE(fresh.morphPointsEdited);
}

TEST(LSMCrown, TextureReachesAnOffsetCopyOfTheCurrentMesh)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.update();
    const CObj3D current = crown.getMesh(false);
    std::vector<Vector3> normals;
    current.computeVertexNormals(normals);
    for (double offset : {0.3, -0.2, 0.0})
    {
        SCOPED_TRACE(offset);
        CObj3D source = current;
        // Moves each vertex along its own normal, so the distance the texture should measure is
        // known for every vertex: the signed offset. The copy of the current mesh is kept apart,
        // since computeTexture() measures from the crown itself.
        for (std::size_t i = 0; i < source.points.size(); ++i)
            source.points[i] = source.points[i] + normals[i] * offset;
        const std::vector<double> texture = crown.computeTexture(source);
        ASSERT_EQ(texture.size(), current.points.size());
        std::size_t near = 0;
        for (double t : texture)
        {
            // A ray along a normal can meet a neighbouring facet of the copy at a slant and
            // measure more than the offset, so up to one and a half times is accepted. The count
            // below then requires nine tenths of the vertices to be within 0.02 of the true value.
            EXPECT_LE(std::fabs(t), std::fabs(offset) * 1.5 + 1e-9);
            near += std::fabs(t - offset) < 0.02 ? 1 : 0;
        }
        EXPECT_GE(near, texture.size() * 9 / 10) << "most vertices reach the copy";
    }
}

TEST(LSMCrown, DefaultContactsTakeTheContactControlPoints)
{
    templates();
    struct Case
    {
        int tooth;
        double shape;
    };
    for (const Case& c : {Case{8, -0.5}, Case{9, -0.5}, Case{6, 0.0}, Case{5, 0.0}, Case{12, 0.0}})
    {
        LSMCrown crown(c.tooth, 2, 0, false);
        // One size and one angle are set to other values first, to show that the defaults replace
        // them: size returns to 1 and the angle to 0. The default shape is -0.5 on teeth 8 and 9
        // and 0 on the others listed. The contact vertices come from control points 9 and 10,
        // through the mirror table on a mirrored crown.
        crown.parameters.setContactSizeLeft(3.0);
        crown.parameters.setContactAngleVertRight(12.0);
        crown.setDefaultContacts(true, true);
        EXPECT_EQ(crown.parameters.getContactIndexLeft(), crown.getMorphPointId(9)) << c.tooth;
        EXPECT_EQ(crown.parameters.getContactIndexRight(), crown.getMorphPointId(10)) << c.tooth;
        EXPECT_EQ(crown.parameters.getContactShapeLeft(), c.shape) << c.tooth;
        EXPECT_EQ(crown.parameters.getContactShapeRight(), c.shape) << c.tooth;
        EXPECT_EQ(crown.parameters.getContactSizeLeft(), 1.0);
        EXPECT_EQ(crown.parameters.getContactAngleVertRight(), 0.0);
    }
}

TEST(LSMCrown, ShapeParametersCopyScalesContactSizesByTheOffsets)
{
    LSMCrown source(5, 2, 0, true);
    source.parameters.setContactIndexLeft(11);
    source.parameters.setContactIndexRight(12);
    source.parameters.setContactSizeLeft(2.0);
    source.parameters.setContactSizeRight(2.0);
    source.parameters.setContactShapeLeft(0.25);
    source.parameters.setContactAngleHorzRight(-5.0);
    LSMCrown target(5, 2, 0, true);
    CrownOffsetParameters offsets;
    offsets.setOffsetLeft(1.2);
    offsets.setOffsetRight(0.25);
    target.setCrownOffsetParameters(offsets);
    target.copyShapeParametersFrom(&source);
    EXPECT_EQ(target.parameters.getContactIndexLeft(), 11);
    EXPECT_EQ(target.parameters.getContactIndexRight(), 12);
    // Twice the offset is taken from the size, since the contact loses its width at both ends, and
    // the result stops at zero. Left: 2 - 2 * 1.2 is negative and becomes 0. Right: 2 - 2 * 0.25 =
    // 1.5. Indices, shapes and angles are copied as they are.
    EXPECT_EQ(target.parameters.getContactSizeLeft(), 0.0);
    EXPECT_EQ(target.parameters.getContactSizeRight(), 1.5);
    EXPECT_EQ(target.parameters.getContactShapeLeft(), 0.25);
    EXPECT_EQ(target.parameters.getContactAngleHorzRight(), -5.0);
}

TEST(LSMCrown, DisplacementSetIsCommittedOnlyAfterAResetAndLoadsBack)
{
    LSMCrown crown(5, 2, 0, true);
    crown.displacementSets = {{Vector3(0.1, -0.4, 0.2), Vector3(0.0, 0.3, -0.05)}};
    // The first commit finds no reset and writes nothing, so a set loaded from a record is not
    // written back by an ordinary update.
    crown.commitDisplacementSet();
    EXPECT_TRUE(crown.parameters.getBumpMap().empty());
    crown.displacementsReset = true;
    crown.currentDisplacementSet = 3;
    crown.commitDisplacementSet();
    EXPECT_FALSE(crown.displacementsReset);
    // The scale is the largest absolute component of the set, here from -0.4 in the first vector.
    // The set index of 3 was past the only set, and the commit still stored that one, as the two
    // entries show.
    EXPECT_EQ(crown.parameters.getBumpScale(), 0.4);
    ASSERT_EQ(crown.parameters.getBumpMap().size(), 2u);

    LSMCrown other(5, 2, 0, true);
    other.parameters.setBumpMap(crown.parameters.getBumpMap());
    other.loadDisplacementSets();
    ASSERT_EQ(other.displacementSets.size(), 1u);
    EXPECT_TRUE(other.normalOffsetsSet);
    EXPECT_EQ(other.displacementSets[0][1].y, crown.parameters.getBumpMap()[1].y);
}

TEST(LSMCrown, DisplayOptionsNotifyOnlyOnChange)
{
    LSMCrown crown(5, 2, 0, true);
    Listener listener;
    crown.observers.push_back(&listener);
    // Both calls ask for what is already set and must stay silent. Each real change below sets its
    // own flag and sends one notification, which makes two in all.
    crown.setDisplayFlag(false);
    crown.setDisplayMode(1);
    EXPECT_TRUE(listener.sources.empty());
    crown.setDisplayFlag(true);
    EXPECT_TRUE(crown.closedBottomChanged);
    crown.setDisplayMode(2);
    EXPECT_TRUE(crown.bottomModeChanged);
    EXPECT_EQ(listener.sources.size(), 2u);

    crown.setNormalOffsets({0.5});
    std::vector<double> out;
    crown.getNormalOffsets(out);
    EXPECT_EQ(out, std::vector<double>{0.5});
    crown.clearNormalOffsets();
    crown.getNormalOffsets(out);
    EXPECT_TRUE(out.empty());
}

namespace
{

std::vector<double> placementOf(LSMCrown& crown)
{
    std::vector<double> all;
    crown.getModelCoefficients(all);
    // The model coefficients begin with three scales and three shifts; cutting the list at six
    // leaves the placement alone.
    all.resize(6);
    return all;
}

} // namespace

TEST(LSMCrown, DisplayOptionsReduceTheBoxOrRefreshOnlyWhatChanged)
{
    templates();
    struct Case
    {
        bool offsetsChanged, boxPlacement, bottomBuilt, bottomModeChanged, closedBottomChanged, closedBottom;
        bool reduced, refreshed;
    };
    const Case cases[] = {
        // offsets changed, box, bottom built, bottom mode changed, closed changed, closed; then the results
        {true, true, false, false, false, false, true, true},
        {true, true, true, false, false, false, true, true},     // the box wins over a built bottom
        {true, false, true, false, true, false, false, true},    // built bottom: refresh on its change
        {false, false, true, false, false, false, false, false}, // built bottom, nothing changed
        {false, false, true, true, false, false, false, false},  // new bottom mode, open crown
        {false, false, false, false, true, false, false, true},  // the bottom was opened
        {false, false, false, false, false, true, false, true},  // closed bottom rebuilt
        {false, false, false, false, false, false, false, false},
    };
    const CrownOffsetParameters offsets = sideOffsets(0.01);
    int row = 0;
    for (const Case& c : cases)
    {
        // Morphing is off so that getMesh() can reach the reduced or the placed mesh; with a
        // morphed mesh in front the box placement would not show in the polygon data.
        SwitchCrown crown(5, 2, 1, false);
        crown.setCrownOffsetParameters(offsets);
        crown.setPlacementFlags(c.boxPlacement, false);
        crown.setOffsetsChanged(c.offsetsChanged);
        crown.bottomBuilt = c.bottomBuilt;
        crown.bottomModeChanged = c.bottomModeChanged;
        crown.closedBottomChanged = c.closedBottomChanged;
        crown.closedBottom = c.closedBottom;
        // The reduced mesh is emptied after construction, so a full one afterwards proves that
        // this call ran the reduction.
        crown.reducedMesh.points.clear();
        vtkPolyData* before = crown.polyData;
        crown.applyDisplayOptions();
        EXPECT_EQ(crown.reducedMesh.points.size() == crown.shapeMesh.points.size(), c.reduced) << row;
        EXPECT_EQ(crown.polyData.GetPointer() != before, c.refreshed) << row;
        EXPECT_FALSE(crown.offsetsChanged()) << row;
        EXPECT_FALSE(crown.bottomModeChanged) << row;
        EXPECT_FALSE(crown.closedBottomChanged) << row;
        if (c.reduced)
        {
            // The polygon data show the reduced box: 0.01 off each side.
            Triplet lo, hi;
            crown.shapeMesh.getBounds(lo, hi);
            double bounds[6];
            crown.polyData->GetBounds(bounds);
            EXPECT_NEAR(bounds[1] - bounds[0], hi[0] - lo[0] - 0.02, 1e-5) << row;
        }
        ++row;
    }
}

TEST(LSMCrown, AllOffsetsTakeTheValueAndAnnounceAGeometryChange)
{
    SwitchCrown crown(5, 2, 0, true);
    Listener listener;
    crown.observers.push_back(&listener);
    crown.getOffsetRecord().setModified(false);

    // The flag of changed offsets decides whether observers are told; the record's own mark
    // depends on the value alone. So the same value of 0.3 given again changes neither, and 0.0
    // without the flag marks the record but sends no second notification.
    crown.setOffsetsChanged(true);
    crown.setAllOffsets(0.3);
    const CrownOffsetParameters& o = crown.getOffsetRecord();
    EXPECT_EQ(o.getOffsetFacial(), 0.3);
    EXPECT_EQ(o.getOffsetLingual(), 0.3);
    EXPECT_EQ(o.getOffsetLeft(), 0.3);
    EXPECT_EQ(o.getOffsetRight(), 0.3);
    EXPECT_EQ(o.getOffsetOcclusal(), 0.3);
    EXPECT_TRUE(o.isModified());
    EXPECT_EQ(listener.sources, std::vector<ModelBase*>{&crown});

    // Without a geometry change nobody is told; an equal value leaves the record unmarked.
    crown.setOffsetsChanged(false);
    crown.getOffsetRecord().setModified(false);
    crown.setAllOffsets(0.3);
    EXPECT_FALSE(o.isModified());
    crown.setAllOffsets(0.0);
    EXPECT_EQ(o.getOffsetOcclusal(), 0.0);
    EXPECT_TRUE(o.isModified());
    EXPECT_EQ(listener.sources.size(), 1u);
}

TEST(LSMCrown, UpdateRunsTheCrownUpdateAndThenThePendingShoulder)
{
    templates();
    SwitchCrown crown(5, 2, 0, false);
    Listener listener;
    crown.observers.push_back(&listener);
    // Forces one full update. Afterwards the shoulder is pending although it was cleared here: new
    // geometry makes the old shoulder variant stale, so the update has to ask for a new one.
    crown.valid = false;
    crown.setShoulderPending(false);
    {
        test::LogCapture log("morvane.models.lsmcrown");
        crown.update();
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        EXPECT_EQ(std::count(debug.begin(), debug.end(), "+++++ Crown Model: recompute geometry"), 1);
    }
    EXPECT_EQ(crown.updateCount, 1);
    EXPECT_TRUE(crown.valid);
    EXPECT_TRUE(crown.shoulderPending());
    EXPECT_FALSE(crown.parameters.isModified());
    ASSERT_NE(crown.polyData.GetPointer(), nullptr);
    EXPECT_EQ(crown.polyData->GetNumberOfPoints(), vtkIdType(crown.getMesh(false).points.size()));
    EXPECT_FALSE(listener.sources.empty());
    ASSERT_FALSE(crown.needsUpdate());

    // Up to date: only the shoulder variant with its shoulder pending and no second margin redraws.
    struct Case
    {
        bool useVariant, pending, secondMargin, redrawn;
    };
    Margin second(8);
    for (const Case& c : {Case{false, true, false, false}, Case{true, false, false, false},
                          Case{true, true, true, false}, Case{true, true, false, true}})
    {
        crown.setPlacementFlags(false, c.useVariant);
        crown.setShoulderPending(c.pending);
        crown.secondMargin = c.secondMargin ? &second : nullptr;
        vtkPolyData* before = crown.polyData;
        crown.update();
        EXPECT_EQ(crown.polyData.GetPointer() != before, c.redrawn)
            << c.useVariant << c.pending << c.secondMargin;
        // The redraw of a pending shoulder does not count as an update. A rising counter here
        // would mean that the whole geometry was computed again for a change that touches one
        // mesh.
        EXPECT_EQ(crown.updateCount, 1);
    }
    // The second margin is declared after the crown and so is destroyed before it; the crown must
    // not be left with its address.
    crown.secondMargin = nullptr;
}

TEST(LSMCrown, InnerCrownFollowsTheToothClassAndGetsRecordMarginAndTransform)
{
    templates();
    LSMCrown incisor(8, 2, 0, false);
    auto* anterior = dynamic_cast<AnteriorCrown*>(incisor.partner);
    ASSERT_NE(anterior, nullptr);
    EXPECT_EQ(anterior->partner, &incisor);

    LSMCrown premolar(5, 2, 0, false);
    auto* posterior = dynamic_cast<PosteriorCrown*>(premolar.partner);
    ASSERT_NE(posterior, nullptr);
    EXPECT_EQ(posterior->partner, &premolar);

    CrownParameters record;
    record.setCuspHeightFacial(1.25);
    premolar.setCrownParameters(record);
    EXPECT_EQ(posterior->parameters.getCuspHeightFacial(), 1.25);

    Margin margin(8);
    premolar.setMargin(&margin);
    EXPECT_EQ(posterior->margin, &margin);
    premolar.setMargin(nullptr);
    EXPECT_EQ(posterior->margin, nullptr);

    TransformParameters placement;
    premolar.setTransformParameters(&placement);
    premolar.update();
    EXPECT_EQ(posterior->getTransformSource(), &placement);

    // Reinitialising replaces the companion.
    premolar.reinitialise();
    ASSERT_NE(premolar.partner, nullptr);
    EXPECT_EQ(premolar.partner->partner, &premolar);

    LSMCrown bare(5, 2, 0, true);
    EXPECT_EQ(bare.partner, nullptr);
}

// The parametric questions are answered by the companion as a parametric crown of the same record,
// margin and placement would answer them, and follow a new record; without shape data they fail.
TEST(LSMCrown, EmergenceAndRadiusComeFromAParametricCrownOfTheSameRecord)
{
    templates();
    LSMCrown premolar(5, 2, 0, false);
    Margin margin(5);
    TransformParameters placement;
    premolar.setMargin(&margin);
    premolar.setTransformParameters(&placement);
    // The twin gets the same record, margin and placement but has no link to the crown. Equal
    // answers for two cusp heights therefore show that the companion follows a new record rather
    // than keeping its first one.
    PosteriorCrown twin(nullptr);
    twin.setMargin(&margin);
    twin.setTransformParameters(&placement);

    CrownParameters record = premolar.parameters;
    for (double cusp : {1.5, 2.5})
    {
        record.setCuspHeightFacial(cusp);
        premolar.setCrownParameters(record);
        twin.setCrownParameters(record);
        for (double u : {0.0, 0.25, 0.5})
            EXPECT_NEAR(premolar.getEmergenceAngle(u), twin.getEmergenceAngle(u), 1e-9) << cusp << " " << u;
        EXPECT_NEAR(premolar.getMinimumRadius(), twin.getMinimumRadius(), 1e-9) << cusp;
    }

    CrownParameters out;
    // The report is filled beforehand to show that a failed call clears it. The output record
    // still receives the crown's own parameters, so a caller that ignores the result goes on with
    // unchanged values.
    std::string report = "stale";
    EXPECT_FALSE(premolar.clampParameters(out, report));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(out.getCuspHeightFacial(), premolar.parameters.getCuspHeightFacial());

    LSMCrown bare(5, 2, 0, true);
    EXPECT_THROW(bare.getEmergenceAngle(0.0), std::runtime_error);
    EXPECT_THROW(bare.getMinimumRadius(), std::runtime_error);
}

TEST(LSMCrown, ScaleAlongStaysWithinTheAxisLimits)
{
    struct Case
    {
        Vector3 v;
        double sign;
        std::vector<double> placement; // scale x y z, shift x y z
    };
    const Case cases[] = {
        {Vector3(0.5, 0, 0), 1, {1.25, 1, 1, 0.25, 0, 0}},    {Vector3(1.2, 0, 0), 1, {1, 1, 1, 0, 0, 0}},
        {Vector3(-0.9, 0, 0), 1, {0.55, 1, 1, -0.45, 0, 0}},  {Vector3(-1.1, 0, 0), 1, {1, 1, 1, 0, 0, 0}},
        {Vector3(0, 1.9, 0), 1, {1, 1.95, 1, 0, 0.95, 0}},    {Vector3(0, 2.1, 0), 1, {1, 1, 1, 0, 0, 0}},
        {Vector3(0, 0, 1.3), 1, {1, 1, 1.65, 0, 0, 0.65}},    {Vector3(0, 0, 1.5), 1, {1, 1, 1, 0, 0, 0}},
        {Vector3(-0.5, 0, 0), -1, {1.25, 1, 1, -0.25, 0, 0}},
    };
    for (const Case& c : cases)
    {
        LSMCrown crown(5, 2, 1, true);
        // The box is 2 wide on each axis. A pull v changes the scale by sign * v / 2 and the shift
        // by v / 2, so the opposite side stays in place: 0.5 on x gives 1.25 and 0.25. A result
        // outside the axis range is refused as a whole: -0.9 gives 0.55 and passes, -1.1 would
        // give 0.45 and leaves the placement untouched; on y 1.95 passes and 2.05 does not.
        crown.placedMesh.points = {Point3(-1, 0, -1), Point3(1, 2, 1)};
        crown.scaleAlong(c.v, c.sign);
        const std::vector<double> placement = placementOf(crown);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(placement[k], c.placement[k], 1e-12) << &c - cases << " " << k;
        EXPECT_TRUE(crown.geometryCurrent);
    }
}

TEST(LSMCrown, ExtentSettersMoveTheirSide)
{
    struct Case
    {
        int tooth;
        void (LSMCrown::*set)(double);
        std::vector<double> placement;
    };
    // Every setter adds 0.5 to a box of width 2, hence the scale of 1.25, and the sign of the
    // shift tells which side moved: right is +x, left -x, lingual +z, facial -z, and height grows
    // to -y. The proximal setters depend on the tooth: the first one is the left side on tooth 5
    // and the right side on tooth 12.
    const Case cases[] = {
        {5, &LSMCrown::setRightExtent, {1.25, 1, 1, 0.25, 0, 0}},
        {5, &LSMCrown::setLeftExtent, {1.25, 1, 1, -0.25, 0, 0}},
        {5, &LSMCrown::setFirstProximalExtent, {1.25, 1, 1, -0.25, 0, 0}},
        {12, &LSMCrown::setFirstProximalExtent, {1.25, 1, 1, 0.25, 0, 0}},
        {12, &LSMCrown::setSecondProximalExtent, {1.25, 1, 1, -0.25, 0, 0}},
        {5, &LSMCrown::setLingualExtent, {1, 1, 1.25, 0, 0, 0.25}},
        {5, &LSMCrown::setFacialExtent, {1, 1, 1.25, 0, 0, -0.25}},
        {5, &LSMCrown::setHeight, {1, 1.25, 1, 0, -0.25, 0}},
    };
    for (const Case& c : cases)
    {
        LSMCrown crown(c.tooth, 2, 1, true);
        crown.placedMesh.points = {Point3(-1, 0, -1), Point3(1, 2, 1)};
        EXPECT_EQ(crown.getLeftExtent(), 1.0);
        EXPECT_EQ(crown.getRightExtent(), 1.0);
        EXPECT_EQ(crown.getFacialExtent(), 1.0);
        EXPECT_EQ(crown.getLingualExtent(), 1.0);
        EXPECT_EQ(crown.getHeight(), 2.0);
        (crown.*c.set)(c.tooth == 5 && c.set == &LSMCrown::setHeight ? 2.5 : 1.5);
        const std::vector<double> placement = placementOf(crown);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(placement[k], c.placement[k], 1e-12) << &c - cases << " " << k;
    }
}

TEST(LSMCrown, ShapeWeightsNeedTheirFieldAndARealChange)
{
    templates();
    LSMCrown molar(5, 2, 0, false);
    molar.shapeWeightsChanged = false;
    const double sharpness = molar.parameters.getSharpness();
    // A change of 1e-7 counts as none, so rounding in a dialog does not trigger a new
    // reconstruction. The tooth has no incisal edge or line-angle field, and so changes of 50 to
    // those two weights are not taken up either; the front tooth below has the field and reacts.
    molar.setShapeWeightA(sharpness + 1e-7);
    EXPECT_FALSE(molar.shapeWeightsChanged);
    molar.setShapeWeightB(molar.parameters.getIncisaledge() + 50.0);
    molar.setShapeWeightC(molar.parameters.getLineangle() + 50.0);
    EXPECT_FALSE(molar.shapeWeightsChanged);
    molar.setShapeWeightA(sharpness + 10.0);
    EXPECT_TRUE(molar.shapeWeightsChanged);
    EXPECT_EQ(molar.parameters.getSharpness(), sharpness + 10.0);

    LSMCrown incisor(8, 2, 0, false);
    incisor.shapeWeightsChanged = false;
    incisor.setShapeWeightB(incisor.parameters.getIncisaledge() + 50.0);
    EXPECT_TRUE(incisor.shapeWeightsChanged);
    incisor.update();
    EXPECT_FALSE(incisor.shapeWeightsChanged);
}

TEST(LSMCrown, PlacementAndCoefficientsNeedSevenValues)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.setPlacementAndCoefficients({1.1, 1.2, 0.9, 0.01, 0.02, 0.03, 0.5, -0.25});
    std::vector<double> all;
    crown.getModelCoefficients(all);
    const std::vector<double> expected = {1.1, 1.2, 0.9, 0.01, 0.02, 0.03, 0.5, -0.25, 0, 0};
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t k = 0; k < all.size(); ++k)
        EXPECT_NEAR(all[k], expected[k], 1e-7) << k;

    // Six values hold a placement without any coefficient, which is not accepted as a placement:
    // scale and shift stay as they were. The coefficients are nevertheless reset to zero. In the
    // first call two coefficients were given and the remaining two were filled with zeros.
    crown.setPlacementAndCoefficients({2, 2, 2, 1, 1, 1});
    crown.getModelCoefficients(all);
    EXPECT_NEAR(all[0], 1.1, 1e-15);
    EXPECT_NEAR(all[5], 0.03, 1e-15);
    EXPECT_EQ(std::vector<double>(all.begin() + 6, all.end()), std::vector<double>(4, 0.0));
}

TEST(LSMCrown, MeasurementsWrittenTwiceLeaveTheRecordUnmarked)
{
    templates();
    LSMCrown crown(8, 2, 0, false);
    crown.update();
    crown.writeMeasurements();
    // The mark is cleared between two identical writes. The second finds the same values and must
    // not set it again, since a record marked on each measurement would look edited after every
    // update.
    crown.parameters.setModified(false);
    crown.writeMeasurements();
    EXPECT_FALSE(crown.parameters.isModified());
    // Six placement values come before the coefficients, and each of the 23 control points gives
    // four numbers, 92 together. Heights are measured towards -y, so the cusp height is the
    // negated y of the tip.
    EXPECT_EQ(crown.parameters.getPcaCoef().size(), 6u + crown.modesInUse);
    EXPECT_EQ(crown.parameters.getAcmWarpPoints().size(), 92u);
    EXPECT_EQ(crown.parameters.getModelMode(), 1);
    const Point3 cusp = crown.getFacialCuspTip();
    EXPECT_EQ(crown.parameters.getCuspHeightFacial(), -cusp.y);
    // The first reference point is the facial cusp tip's control point.
    EXPECT_EQ(crown.getFirstReferencePoint(), cusp);
    EXPECT_EQ(crown.getWidthFL(), crown.parameters.getFacialExtent() + crown.parameters.getLingualExtent());
}

// The measurements in the record are what a parametric crown reads back as the same points: a
// parametric crown given the record puts its cusp tips, fossa and facial and lingual extremes where
// the statistical crown's control points are (heights along -y, facial distances along -z).
TEST(LSMCrown, RecordReadTheParametricWayGivesTheMeasuredPoints)
{
    templates();
    // Compares y and z alone: the record stores heights along y and facial distances along z, and
    // a parametric crown is not expected to give back the sideways position.
    auto same = [](const Point3& read, const Point3& measured, const char* what)
    {
        EXPECT_NEAR(read.y, measured.y, 1e-9) << what;
        EXPECT_NEAR(read.z, measured.z, 1e-9) << what;
    };
    for (int tooth : {5, 19, 8})
    {
        SCOPED_TRACE(tooth);
        LSMCrown crown(tooth, 2, 0, false);
        // Three unequal scales, a shift and two coefficients move the measured points away from
        // the template's own, so a measurement that skipped the placement would not match by
        // chance.
        crown.setPlacementAndCoefficients({1.1, 0.9, 1.05, 0.2, -0.1, 0.15, 0.4, -0.3});
        crown.update();
        const CrownParameters& record = crown.parameters;
        if (crown.anterior)
        {
            AnteriorCrown reading;
            reading.setCrownParameters(record);
            same(reading.getFacialCuspTip(), crown.getFacialCuspTip(), "facial cusp");
            EXPECT_NEAR(reading.getFacialContactPoint().z, crown.getFacialContactPoint().z, 1e-9);
            EXPECT_NEAR(reading.getLingualContactPoint().z, crown.getLingualContactPoint().z, 1e-9);
            EXPECT_NEAR(crown.getWidthFL(),
                        crown.getLingualContactPoint().z - crown.getFacialContactPoint().z, 1e-9);
            // A front tooth is read through the other parametric class, which is checked by its
            // cusp and its facial and lingual contacts; the lingual cusp and the fossa below apply
            // to back teeth.
            continue;
        }
        PosteriorCrown reading;
        reading.setCrownParameters(record);
        same(reading.getFacialCuspTip(), crown.getFacialCuspTip(), "facial cusp");
        same(reading.getLingualCuspTip(), crown.getLingualCuspTip(), "lingual cusp");
        same(reading.getFossaPoint(), crown.getFossaPoint(), "fossa");
    }
}

TEST(LSMCrown, TwoThreadsUpdatingOneCrown)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    auto work = [&crown]
    {
        for (int i = 0; i < 20; ++i)
            crown.update();
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_FALSE(crown.needsUpdate());
    // Forty calls from two threads find one crown that needs updating. A count of 1 means that the
    // second thread saw the finished result instead of computing the same geometry again at the
    // same time.
    EXPECT_EQ(crown.updateCount, 1);
}

TEST(LSMCrown, FitToAnotherCrownTakesItsShape)
{
    templates();
    LSMCrown source(5, 2, 0, false);
    source.setCoefficients({0.2, -0.1, 0.05, 0.3});
    source.reconstruct();
    LSMCrown fitted(5, 2, 0, false);
    test::LogCapture log("morvane.models.lsmcrown");
    fitted.fitToCrown(&source);
    const std::vector<double> expected = coefficientsOf(source);
    const std::vector<double> back = coefficientsOf(fitted);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(back[k], expected[k], 1e-5);
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].rfind("Max distance of projection: ", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("Avg distance of projection: ", 0), 0u);
    // The prefix "Max distance of projection: " is 28 characters long, so the number starts there.
    // The crown fits itself to a shape of its own template, which its modes can reproduce, so the
    // distance left over is close to zero.
    EXPECT_LT(std::stod(warnings[0].substr(28)), 1e-5);
}

TEST(LSMCrown, ContralateralCopySwapsTheContactSides)
{
    templates();
    LSMCrown source(5, 2, 0, false);
    source.setCoefficients({0.2, -0.1, 0.05, 0.3});
    source.translate(0.1, 0.2, 0.3);
    source.parameters.setContactIndexLeft(11);
    source.parameters.setContactIndexRight(22);
    source.parameters.setContactSizeLeft(0.5);
    source.parameters.setContactSizeRight(0.75);
    source.parameters.setContactAngleHorzLeft(10.0);
    source.parameters.setContactAngleVertRight(-4.0);
    source.parameters.setSharpness(source.parameters.getSharpness() + 5.0);
    LSMCrown copy(12, 2, 0, false);
    copy.shapeWeightsChanged = false;
    copy.copyFromContralateral(&source);
    EXPECT_EQ(coefficientsOf(copy), coefficientsOf(source));
    // What was left becomes right: the index 22 and the size 0.75 of the source's right contact
    // arrive on the left. Both angles also change sign, 10 to -10 and -4 to 4, because a
    // reflection turns the sense of a rotation. The shift of the source is not taken over, since
    // the copy stands elsewhere in the arch.
    EXPECT_EQ(copy.parameters.getContactIndexLeft(), 22);
    EXPECT_EQ(copy.parameters.getContactIndexRight(), 11);
    EXPECT_EQ(copy.parameters.getContactSizeLeft(), 0.75);
    EXPECT_EQ(copy.parameters.getContactSizeRight(), 0.5);
    EXPECT_EQ(copy.parameters.getContactAngleHorzRight(), -10.0);
    EXPECT_EQ(copy.parameters.getContactAngleVertLeft(), 4.0);
    EXPECT_EQ(copy.parameters.getSharpness(), source.parameters.getSharpness());
    EXPECT_TRUE(copy.shapeWeightsChanged);
    const std::vector<double> placement = placementOf(copy);
    EXPECT_EQ(std::vector<double>(placement.begin() + 3, placement.end()), std::vector<double>(3, 0.0));
    EXPECT_EQ(copy.morphPoints[1].size, source.morphPoints[2].size);
}

TEST(LSMCrown, PlacementCopyTakesCoefficientsAndTheBoxOfTheOffsets)
{
    templates();
    LSMCrown source(5, 2, 0, false);
    source.setCoefficients({0.2, -0.1, 0.05, 0.3});
    source.translate(0.1, 0.2, 0.3);
    LSMCrown copy(5, 2, 0, false);
    const CrownOffsetParameters offsets = sideOffsets(0.01);
    copy.setCrownOffsetParameters(offsets);
    copy.copyPlacementFrom(&source);
    EXPECT_EQ(coefficientsOf(copy), coefficientsOf(source));
    EXPECT_EQ(placementOf(copy), placementOf(source));
    Triplet lo, hi;
    source.defaultMeshCopy.getBounds(lo, hi);
    // The scale is measured on the source's default mesh: its width less 0.01 on each side,
    // divided by the width. Equal offsets on both sides cancel in the shift, which therefore stays
    // 0.
    EXPECT_DOUBLE_EQ(copy.boxScale[0], (hi[0] - lo[0] - 0.02) / (hi[0] - lo[0]));
    EXPECT_EQ(copy.boxShift[0], 0.0);
}

TEST(LSMCrown, TextureDataIsTheNormalOffsetList)
{
    LSMCrown crown(5, 2, 0, true);
    Listener listener;
    crown.observers.push_back(&listener);
    EXPECT_TRUE(crown.getTextureData().empty());
    crown.setTextureData({0.1, 0.2});
    EXPECT_EQ(crown.getTextureData(), (std::vector<double>{0.1, 0.2}));
    crown.removeTexture();
    EXPECT_TRUE(crown.getTextureData().empty());
    EXPECT_EQ(listener.sources.size(), 2u);
}

TEST(LSMCrown, PolygonDataCarriesPointNormalsWhileTheSwitchIsOn)
{
    templates();
    for (bool normalsOn : {true, false})
    {
        // The switch is a global variable and has to be set before the crown is built, because
        // construction already makes polygon data. It is set back to true after the loop for the
        // tests that follow.
        crownNormalsEnabled = normalsOn;
        LSMCrown crown(5, 2, 0, false);
        crown.closedBottomChanged = true;
        crown.refreshPolyData();
        ASSERT_TRUE(crown.polyData);
        EXPECT_EQ(crown.polyData->GetNumberOfPoints(), vtkIdType(crown.getMesh(false).points.size()));
        EXPECT_EQ(crown.polyData->GetNumberOfPolys(), vtkIdType(crown.getMesh(false).faces.size()));
        vtkDataArray* normals = crown.polyData->GetPointData()->GetNormals();
        EXPECT_EQ(normals != nullptr, normalsOn);
        if (normals)
        {
            // The dome's centre looks towards -y (occlusal) or +y, never sideways.
            double n[3];
            // Vertex 27 is row 3, column 3 of the 8 x 8 grid, one of the four around the centre.
            // Because it sits slightly off the middle its normal leans a little, so 0.05 is
            // allowed.
            normals->GetTuple(27, n);
            EXPECT_NEAR(std::fabs(n[1]), 1.0, 0.05);
        }
        EXPECT_FALSE(crown.closedBottomChanged);
    }
    crownNormalsEnabled = true;
}

TEST(LSMCrown, ModelMoveBringsTheShapeTowardsTheTargetWithinTheModel)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.reconstruct();
    const Point3 from = crown.shapeMesh.points[27];
    const Point3 to(from.x, from.y - 0.05, from.z);
    const std::vector<double> before = coefficientsOf(crown);
    // With all three switches off the drag is answered by new coefficients, so the whole shape
    // changes and the vertex need not reach its target. The test therefore asks that the gap in y
    // gets smaller, and that the coefficients have changed and are finite.
    crown.moveControlPoints({from}, {to}, false, false, false);
    const Point3 moved = crown.shapeMesh.points[27];
    EXPECT_LT(std::fabs(moved.y - to.y), std::fabs(from.y - to.y));
    EXPECT_NE(coefficientsOf(crown), before);
    for (double c : coefficientsOf(crown))
        EXPECT_TRUE(std::isfinite(c));
}

TEST(LSMCrown, PointMoveAddsTheDragToTheMorphDisplacement)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.landmarkMoveMode = true;
    Point3 from;
    crown.getControlPointPosition(from, 3, false);
    const Point3 to(from.x + 0.1, from.y, from.z - 0.05);
    crown.moveControlPoints({from}, {to}, true, false, false);
    // The third argument selects moving a single control point: the drag is added to its
    // displacement and the coefficients stay as they are. The displacement started at zero, so it
    // equals the drag, 0.1 in x and -0.05 in z.
    EXPECT_NEAR(crown.morphPoints[3].displacement.x, 0.1, 1e-12);
    EXPECT_NEAR(crown.morphPoints[3].displacement.z, -0.05, 1e-12);
    EXPECT_TRUE(crown.geometryCurrent);

    // A start point on no morph point, or an empty list, moves nothing.
    const std::vector<double> coefficients = coefficientsOf(crown);
    crown.moveControlPoints({Point3(9, 9, 9)}, {Point3(9, 9, 8)}, true, false, false);
    crown.moveControlPoints({}, {to}, true, false, false);
    EXPECT_NEAR(crown.morphPoints[3].displacement.x, 0.1, 1e-12);
    EXPECT_EQ(coefficientsOf(crown), coefficients);
}

TEST(LSMCrown, ContactModeMovesTheContactIndexToTheNearestVertex)
{
    templates();
    LSMCrown crown(5, 2, 0, false);
    crown.landmarkMoveMode = true;
    const Point3 from = crown.getLandmark1();
    const Point3 target = crown.getMesh(false).points[20];
    // The fourth argument selects moving a contact. The target is vertex 20 moved aside by 1e-4,
    // so the nearest vertex is clear, and the contact is stored as that vertex number and not as a
    // free position.
    crown.moveControlPoints({from}, {Point3(target.x + 1e-4, target.y, target.z)}, false, true, false);
    EXPECT_EQ(crown.parameters.getContactIndexLeft(), 20);
}

TEST(LSMCrown, ResetDisplacementsZeroesTheSetAndAnnouncesIt)
{
    templates();
    std::vector<std::string> events;
    {
        brandel::CommandManager bus("Bus");
        // The handler keeps a reference to the event list, which is declared outside the block and
        // so outlives the bus. The bus is taken out as the current one before the block ends,
        // otherwise later code could still find it after its destruction.
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder", [&events](const std::string& event, const boost::any&) { events.push_back(event); });
        LSMCrown crown(5, 2, 0, false);
        crown.displacementSets = {{Vector3(0.1, 0, 0), Vector3(0, 0.2, 0)}, {Vector3(1, 1, 1)}};
        crown.currentDisplacementSet = 1;
        crown.resetDisplacements();
        // Two sets shrink to one zeroed set. It has two entries like the first set, although the
        // set in use held a single vector, and the index returns to 0, as the history behind the
        // old index is gone.
        ASSERT_EQ(crown.displacementSets.size(), 1u);
        EXPECT_EQ(crown.displacementSets[0].size(), 2u);
        for (const Vector3& v : crown.displacementSets[0])
            EXPECT_EQ(v, Vector3(0, 0, 0));
        EXPECT_EQ(crown.currentDisplacementSet, 0);
        // The update that followed committed the zeroed set into the record.
        EXPECT_FALSE(crown.displacementsReset);
        EXPECT_EQ(crown.parameters.getBumpMap(), std::vector<Point3>(2, Point3(0, 0, 0)));
        brandel::CommandManager::setCurrent(nullptr);
    }
    EXPECT_EQ(events, std::vector<std::string>{"DetermineNotifyUpdate"});
}

TEST(LSMCrown, EveryToothFindsItsDataInTheArchTemplates)
{
    templates();
    const char* previous = std::getenv("QUORVANE_ROOT");
    // The value is copied into a string because a pointer from getenv may no longer be valid once
    // the variable is written again. templates() runs first, so that its folder is the one set
    // when the value is saved; the temporary fixture then takes over, and later crowns need the
    // first folder back.
    const std::string saved = previous ? previous : "";
    {
        TemplateFixture arch;
        fixtures::writeArchTemplates(arch.folder("x").parent_path());
        for (int tooth = 1; tooth <= 32; ++tooth)
        {
            LSMCrown crown(tooth, 2, 1, true);
            std::string templateName;
            std::string toothName;
            crown.chooseTemplateTooth(templateName, toothName);
            for (int method : {0, 1, 2})
            {
                // Loads straight into a local object instead of going through the shared cache, so
                // that data from the arch folder is not kept for later tests under the same tooth
                // names. The loops make 32 * 3 = 96 loads.
                LSMCrownData data(method);
                EXPECT_TRUE(data.load(templateName, toothName, method, crown.isMirrored()))
                    << tooth << " " << method;
            }
        }
    }
    ::setenv("QUORVANE_ROOT", saved.c_str(), 1);
}

namespace
{

// A lower molar crown seated on a margin of 100 points, snapped finely.
struct SnappedMolar
{
    SnappedMolar() : crown(19, 2, 0, false), margin(100)
    {
        margin.parameters.setHeightFacial(0.4);
        margin.parameters.setHeightLingual(0.6);
        margin.parameters.setHeightLeft(1.2);
        margin.parameters.setHeightRight(1.0);
        margin.parameters.setWidthFl(9.0);
        margin.parameters.setWidthMd(10.5);
        margin.parameters.setLocFacial(0.05);
        margin.parameters.getLeftPapilla().setLoc(0.45);
        margin.parameters.getRightPapilla().setLoc(0.55);
        // The crown keeps the address of the margin beside it, so a SnappedMolar must stay where
        // it was built; in a copy the crown would still point at the margin of the original.
        crown.setMargin(&margin);
    }
    LSMCrown crown;
    Margin margin;
};

double distanceToPolyline(const Point3& p, const std::vector<Point3>& loop)
{
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const Point3& a = loop[i];
        const Point3& b = loop[(i + 1) % loop.size()];
        const Vector3 ab(a, b), ap(a, p);
        const double len2 = ab.dot(ab);
        // The foot of the perpendicular is limited to the segment, so past an end the distance is
        // taken to that end. With a = (0, 0, 0), b = (2, 0, 0) and p = (3, 0, 1), t is 1.5,
        // becomes 1, and the distance is the square root of 2. Two equal points give length 0, and
        // t is set to 0 rather than divided. The index modulo the size closes the loop.
        const double t = len2 > 0.0 ? std::clamp(ab.dot(ap) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, distance(p, Point3(a + ab * t)));
    }
    return best;
}

} // namespace

TEST(LSMCrown, SnappedCrownSitsOnItsMarginAndKeepsItsShapePoints)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    ASSERT_TRUE(crown.hasModelData());
    ASSERT_EQ(crown.boundaryLoop.size(), 24u);
    const std::size_t placed = crown.placedMesh.points.size();
    std::vector<Point3> margin;
    std::vector<double> parameters;
    crown.getMarginInCrownFrame(margin, parameters, &molar.margin);
    ASSERT_EQ(margin.size(), parameters.size());
    ASSERT_GE(margin.size(), 24u);

    // Brings the stored positions of the morph points up to date before they are copied; the
    // comparison after the snap would otherwise use positions from an earlier state.
    crown.refreshMorphAnchors();
    std::vector<Point3> before;
    for (const MorphPoint& p : crown.morphPoints)
        before.push_back(p.position);
    {
        test::LogCapture log("morvane.models.lsmcrown");
        crown.snapMargin();
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        EXPECT_NE(std::find(debug.begin(), debug.end(),
                            "snapping margin... margin points: " + std::to_string(margin.size())),
                  debug.end());
        EXPECT_TRUE(log.messagesAt("WARN").empty());
    }

    // Twenty skirt rings below the boundary, two triangles per ring segment.
    const CObj3D& snapped = crown.morphedMesh;
    // The boundary has 24 vertices and the skirt 20 rings, so 480 vertices and 960 triangles are
    // added at the end of the mesh. The original vertices keep their numbers, and
    // morphedVertexCount marks where the skirt begins.
    EXPECT_EQ(snapped.points.size(), placed + 20 * 24);
    EXPECT_EQ(crown.morphedVertexCount, static_cast<std::int32_t>(placed));
    EXPECT_EQ(snapped.faces.size(), crown.placedMesh.faces.size() + 2 * 20 * 24);
    EXPECT_EQ(crown.neighbourLists.size(), snapped.points.size());

    // The outermost ring lies on the margin line.
    std::vector<Point3> ring;
    std::vector<std::int32_t> indices;
    crown.getRing(ring, indices, 0);
    ASSERT_EQ(ring.size(), 24u);
    for (std::size_t i = 0; i < ring.size(); ++i)
    {
        EXPECT_EQ(indices[i] >= static_cast<std::int32_t>(snapped.points.size() - 24), true);
        EXPECT_LT(distanceToPolyline(ring[i], margin), 1e-3) << i;
    }
    // Every shape point but the margin-side ones holds its place: the warp, damped with the distance
    // from the edge, moves them far less than the edge moves.
    double edgeMove = 0.0;
    for (std::size_t b = 0; b < crown.boundaryLoop.size(); ++b)
    {
        const std::size_t boundary = static_cast<std::size_t>(crown.boundaryLoop[b]);
        // The last 24 vertices are the outermost ring, in the order of the boundary loop, so entry
        // b there belongs to boundary vertex b. The largest of these moves is the measure for the
        // damping below. It has to exceed 1, or the limit of a fifth of it would say little.
        edgeMove = std::max(edgeMove, distance(crown.placedMesh.points[boundary],
                                               snapped.points[snapped.points.size() - 24 + b]));
    }
    EXPECT_GT(edgeMove, 1.0);
    for (std::size_t n = 0; n < crown.morphPoints.size(); ++n)
        if (n != 13 && n != 14 && n != 16 && n != 18)
        {
            EXPECT_LT(
                distance(snapped.points[static_cast<std::size_t>(crown.morphPoints[n].vertexId)], before[n]),
                0.2 * edgeMove)
                << n;
        }
    // Every second margin sample is kept with its parameter.
    EXPECT_EQ(crown.marginPoints.size(), 12u);
    EXPECT_EQ(crown.marginParameters.size(), 12u);
    for (double u : crown.marginParameters)
        EXPECT_TRUE(u >= -1.0 && u <= 1.0) << u;

    // The same snap twice gives the same mesh.
    const std::vector<Point3> first = snapped.points;
    crown.snapMargin();
    ASSERT_EQ(crown.morphedMesh.points.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(crown.morphedMesh.points[i], first[i]) << i;
}

TEST(LSMCrown, SkirtColumnsRunFromTheBoundaryOutwards)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    for (bool mirrored : {false, true})
    {
        CObj3D mesh = crown.placedMesh;
        const std::size_t v = mesh.points.size(), faces = mesh.faces.size();
        crown.mirrored = mirrored;
        crown.skirtRings = 3;
        // The list comes in with an old entry, which the call has to drop: 24 columns are expected
        // afterwards and not 25.
        std::vector<std::vector<std::int32_t>> columns = {{7}};
        crown.extendSkirt(mesh, 0.5, columns);
        ASSERT_EQ(columns.size(), 24u);
        for (std::size_t b = 0; b < 24; ++b)
        {
            // Ring k (0 the outermost) starts at V - (k + 1) B.
            ASSERT_EQ(columns[b].size(), 3u);
            for (std::int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(columns[b][static_cast<std::size_t>(k)],
                          static_cast<std::int32_t>(v + static_cast<std::size_t>(k) * 24 + b));
            // Each ring steps 0.5 on from the ring before it.
            const Point3 boundary = mesh.points[static_cast<std::size_t>(crown.boundaryLoop[b])];
            EXPECT_NEAR(distance(mesh.points[static_cast<std::size_t>(columns[b][0])], boundary), 0.5, 1e-9);
        }
        ASSERT_EQ(mesh.faces.size(), faces + 2 * 3 * 24);
        // The winding follows the mirrored flag: the first new triangle starts at the boundary
        // vertex, or ends there when mirrored.
        const IndexTriple& t = mesh.faces[faces];
        EXPECT_EQ(mirrored ? t[2] : t[0], crown.boundaryLoop[0]);
    }
    crown.mirrored = false;
    crown.skirtRings = 20;
}

TEST(LSMCrown, ArcLengthResamplingFollowsTheTargetSpacing)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    // A unit square with parameters running to the seam, resampled to a target of 8 points.
    const std::vector<Point3> square = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 0, 1), Point3(0, 0, 1)};
    const std::vector<double> values = {-0.95, -0.5, 0.5, 0.95};
    std::vector<Point3> target;
    std::vector<std::int32_t> targetIndices;
    for (int i = 0; i < 8; ++i)
    {
        target.emplace_back(std::cos(2 * M_PI * i / 8), 3.0, std::sin(2 * M_PI * i / 8));
        targetIndices.push_back(100 + i);
    }
    std::vector<Point3> points, ring;
    std::vector<double> sampled;
    std::vector<std::int32_t> indices;
    // The square has a length of 4 and the target 8 equal steps, so the samples are 0.5 apart. The
    // second one lies halfway between the parameters -0.95 and -0.5 and gets -0.725. The points
    // and indices of the target itself are handed through unchanged.
    crown.resampleByArcLength(square, values, target, targetIndices, points, sampled, ring, indices);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(ring, target);
    EXPECT_EQ(indices, targetIndices);
    // Equal steps on the target give equal steps along the square: every half side.
    const std::vector<Point3> expected = {Point3(0, 0, 0),   Point3(0.5, 0, 0), Point3(1, 0, 0),
                                          Point3(1, 0, 0.5), Point3(1, 0, 1),   Point3(0.5, 0, 1),
                                          Point3(0, 0, 1),   Point3(0, 0, 0.5)};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_LT(distance(points[i], expected[i]), 1e-9) << i;
    EXPECT_NEAR(sampled[1], -0.725, 1e-9);
    // Between the last point (0.95) and the first (-0.95) the parameter jumps: -1, not a mean.
    EXPECT_EQ(sampled[7], -1.0);

    // A curve of zero length gives its point and finite values.
    const std::vector<Point3> still(3, Point3(2, 2, 2));
    // All steps have length zero, so dividing by the total would give values that are not numbers;
    // the parameters must be finite even then, because they are stored and used for the skirt
    // afterwards.
    crown.resampleByArcLength(still, {0.1, 0.2, 0.3}, target, targetIndices, points, sampled, ring, indices);
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(points[i], Point3(2, 2, 2));
        EXPECT_TRUE(std::isfinite(sampled[i]));
    }
}

TEST(LSMCrown, EdgeWeightsAreRaisedNeverLowered)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    const CObj3D& mesh = crown.placedMesh;
    std::vector<Point3> oldEdge, newEdge;
    for (int i = 0; i < 36; ++i)
    {
        const double a = 2 * M_PI * i / 36;
        oldEdge.emplace_back(0.3 * std::cos(a), 0.0, 0.3 * std::sin(a));
        // The new edge is a circle much smaller than the old one, 0.05 against 0.3, so the edge
        // has moved clearly for some vertices. Their weights must go up. No weight may fall below
        // the stored proximity, which is the floor in both calls without recomputing.
        newEdge.emplace_back(0.05 * std::cos(a), 0.0, 0.05 * std::sin(a));
    }
    crown.computeEdgeWeights(mesh, oldEdge, oldEdge, false);
    EXPECT_EQ(crown.edgeWeights, crown.proximityWeights) << "the same edge raises nothing";
    crown.computeEdgeWeights(mesh, oldEdge, newEdge, false);
    ASSERT_EQ(crown.edgeWeights.size(), crown.proximityWeights.size());
    bool raised = false;
    for (std::size_t i = 0; i < crown.edgeWeights.size(); ++i)
    {
        EXPECT_GE(crown.edgeWeights[i], crown.proximityWeights[i]) << i;
        raised = raised || crown.edgeWeights[i] > crown.proximityWeights[i];
    }
    EXPECT_TRUE(raised);
    // Recomputed: the distance to the old edge in inches, before the raise.
    crown.computeEdgeWeights(mesh, oldEdge, oldEdge, true);
    ASSERT_EQ(crown.edgeWeights.size(), mesh.points.size());
    const MarginPointAngleBins bins(oldEdge);
    for (std::size_t i = 0; i < mesh.points.size(); ++i)
        EXPECT_NEAR(crown.edgeWeights[i],
                    distance(mesh.points[i], bins.getClosestPoint(mesh.points[i])) / 25.4, 1e-12);
}

TEST(LSMCrown, ShoulderVariantWarpsACopyOnceAndKeepsTheMarginFixed)
{
    templates();
    SwitchCrown crown(19, 2, 0, false);
    SnappedMolar molar;
    crown.setMargin(&molar.margin);
    crown.snapMargin();
    ASSERT_EQ(crown.marginPoints.size(), 12u);

    std::vector<Point3> sources, targets;
    crown.buildShoulderTargets(sources, targets, 2);
    // Three pairs per second margin point: the margin point itself is held.
    ASSERT_EQ(sources.size(), 18u);
    ASSERT_EQ(targets.size(), 18u);
    for (std::size_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ(sources[3 * k], crown.marginPoints[2 * k]);
        EXPECT_EQ(targets[3 * k], sources[3 * k]);
        EXPECT_TRUE(std::isfinite(targets[3 * k + 1].x) && std::isfinite(targets[3 * k + 2].y));
    }

    // Off without the variant or without a pending shoulder.
    for (bool variant : {false, true})
    {
        crown.morphedMeshVariant = CObj3D();
        crown.setPlacementFlags(false, variant);
        crown.setShoulderPending(!variant);
        crown.warpShoulder();
        EXPECT_TRUE(crown.morphedMeshVariant.points.empty()) << variant;
    }
    crown.setShoulderPending(true);
    crown.warpShoulder();
    EXPECT_FALSE(crown.shoulderPending());
    ASSERT_EQ(crown.morphedMeshVariant.points.size(), crown.morphedMesh.points.size());
    // The warp runs on a copy with the same number of vertices, so the morphed mesh itself stays
    // available when the variant is switched off again. The pending flag is cleared, and a second
    // call would do nothing.
    EXPECT_NE(crown.morphedMeshVariant.points, crown.morphedMesh.points);
    crown.setPlacementFlags(false, false);
}

TEST(LSMCrown, MarginInTheCrownFrameKeepsItsFirstPointWhenMirrored)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    std::vector<Point3> points, mirroredPoints;
    std::vector<double> values, mirroredValues;
    crown.getMarginInCrownFrame(points, values, &molar.margin);
    crown.mirrored = true;
    crown.getMarginInCrownFrame(mirroredPoints, mirroredValues, &molar.margin);
    crown.mirrored = false;
    ASSERT_EQ(mirroredPoints.size(), points.size());
    ASSERT_GT(points.size(), 2u);
    EXPECT_EQ(mirroredPoints[0], points[0]);
    EXPECT_EQ(mirroredValues[0], values[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        // A mirrored crown runs round the margin the other way, so the order is reversed while the
        // first point stays first: with 100 points, number 1 is the former 99 and number 99 the
        // former 1. The parameters travel with their points and are not negated.
        EXPECT_EQ(mirroredPoints[i], points[points.size() - i]) << i;
        EXPECT_EQ(mirroredValues[i], values[values.size() - i]) << i;
    }
    std::vector<Point3> none = {Point3(1, 1, 1)};
    crown.getMarginInCrownFrame(none, values, nullptr);
    EXPECT_TRUE(none.empty());
}

TEST(LSMCrown, MorphPointsWarpTheReconstructionAndThePlacedMeshFollowsIt)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    crown.reconstruct();
    // No displaced point and no contact change: the placed mesh stays as it was.
    const std::vector<Point3> stored = crown.placedMesh.points;
    // The call still records the anchors from the current shape, even when there is nothing to
    // warp, so a later drag starts from the right place.
    crown.applyMorphPoints();
    EXPECT_EQ(crown.placedMesh.points, stored);
    for (const MorphPoint& p : crown.morphPoints)
        EXPECT_EQ(p.anchor, crown.shapeMesh.points[static_cast<std::size_t>(p.vertexId)]);

    // A displaced point: the placed mesh becomes the placed, warped reconstruction; the point's
    // vertex follows its displacement, a far vertex hardly moves.
    MorphPoint& moved = crown.morphPoints[3];
    moved.displacement = Point3(0.0, -0.4, 0.0);
    const std::size_t vertex = static_cast<std::size_t>(moved.vertexId);
    crown.applyMorphPoints();
    ASSERT_EQ(crown.placedMesh.points.size(), crown.shapeMesh.points.size());
    std::vector<Point3> unwarped;
    // Places each shape vertex by scale and shift alone. The difference to the placed mesh is then
    // the pure effect of the warp: close to -0.4 at the displaced vertex and less than 0.05 at the
    // vertex farthest from it.
    for (const Point3& p : crown.shapeMesh.points)
        unwarped.push_back(crown.scaleAndShiftPoint(p));
    EXPECT_NEAR(crown.placedMesh.points[vertex].y - unwarped[vertex].y, -0.4, 0.02);
    std::size_t far = 0;
    for (std::size_t i = 0; i < unwarped.size(); ++i)
        if (distance(unwarped[i], unwarped[vertex]) > distance(unwarped[far], unwarped[vertex]))
            far = i;
    EXPECT_LT(distance(crown.placedMesh.points[far], unwarped[far]), 0.05);
    EXPECT_EQ(crown.morphPoints[3].position, crown.placedMesh.points[vertex]);
}

// A dragged control point lands where it was dragged, on a mirrored crown too, whose control point i
// is entry mirror(i): every morph point sits at its own vertex (the swapped entries of a mirrored
// crown sat at their partners', so a drag of one point moved its partner).
TEST(LSMCrown, DraggedControlPointMovesItselfOnAMirroredCrownToo)
{
    templates();
    for (int tooth : {19, 30})
        for (int control : {1, 9, 12, 21})
        {
            SCOPED_TRACE("tooth " + std::to_string(tooth) + ", control point " + std::to_string(control));
            LSMCrown crown(tooth, 2, 0, false);
            ASSERT_EQ(crown.mirrored, tooth == 30);
            crown.landmarkMoveMode = true;
            // The crown is brought up to date and its anchors are refreshed before the drag,
            // because the start point has to match the position of a morph point; a stale position
            // would match none, and nothing would move.
            crown.update();
            crown.refreshMorphAnchors();
            for (const MorphPoint& p : crown.morphPoints)
            {
                EXPECT_EQ(p.anchor, crown.shapeMesh.points.at(static_cast<std::size_t>(p.vertexId)));
                EXPECT_EQ(p.position, crown.getMesh(false).points.at(static_cast<std::size_t>(p.vertexId)));
            }
            Point3 from;
            crown.getControlPointPosition(from, control, false);
            const Point3 to(from.x, from.y - 0.3, from.z);
            crown.moveControlPoints({from}, {to}, true, false, false);
            crown.update();
            Point3 moved;
            crown.getControlPointPosition(moved, control, false);
            EXPECT_LT(distance(moved, to), 1e-6);
        }
}

namespace
{

// Two points per side of a bridge bottom, the first next to the margin, the last inside.
void setTwoPointBottom(LSMCrown& crown)
{
    CrownBottomParameters bottom = crown.getBottomParameters();
    bottom.setFacialControlPoints({Point3(0.0, 1.0, -3.0), Point3(0.2, 2.0, -1.0)});
    bottom.setLingualControlPoints({Point3(0.0, 1.0, 3.0), Point3(-0.2, 2.0, 1.0)});
    bottom.setLeftControlPoints({Point3(-3.0, 1.0, 0.0), Point3(-1.0, 2.5, 0.3)});
    bottom.setRightControlPoints({Point3(3.0, 1.0, 0.0), Point3(1.0, 2.2, 0.1)});
    crown.setBottomParameters(bottom);
}

// Counts of each directed edge of the mesh's triangles.
std::map<std::pair<int, int>, int> directedEdges(const CObj3D& mesh)
{
    std::map<std::pair<int, int>, int> edges;
    // In a closed mesh with one sense of rotation each directed edge occurs once and its reverse
    // once, in the neighbouring triangle. Counting by direction finds holes, which lack the
    // reverse, as well as flipped triangles, which use the same direction twice.
    for (const IndexTriple& t : mesh.faces)
        for (int k = 0; k < 3; ++k)
            ++edges[{t[k], t[(k + 1) % 3]}];
    return edges;
}

} // namespace

TEST(LSMCrown, BottomLoopsUseTheExtentsAndPassTheFourSides)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    setTwoPointBottom(crown);
    struct Case
    {
        double facial, lingual, md;
        double expectFacial, expectMd;
    };
    for (const Case& c : {Case{0.0, 0.0, 0.0, 0.55, 0.45}, Case{1.0, 0.3, 1.0, 1.0, 1.0}})
    {
        CrownBottomParameters bottom = crown.getBottomParameters();
        bottom.setBridgeToothBottomExtentFacial(c.facial);
        bottom.setBridgeToothBottomExtentLingual(c.lingual);
        bottom.setBridgeToothBottomExtentMd(c.md);
        crown.setBottomParameters(bottom);
        // Starts with a leftover curve in the first list, so a call that appends without clearing
        // would give three curves there instead of two.
        std::vector<NurbsCurve> xs{NurbsCurve()}, ys, zs;
        crown.buildBottomCurves(xs, ys, zs);
        ASSERT_EQ(xs.size(), 2u);
        ASSERT_EQ(ys.size(), 2u);
        ASSERT_EQ(zs.size(), 2u);
        const CrownBottomParameters& b = crown.bottomParameters;
        for (std::size_t k = 0; k < 2; ++k)
        {
            ASSERT_EQ(xs[k].getNumberOfControlPoints(), 13);
            ASSERT_EQ(xs[k].getNumberOfKnots(), 16);
            const Point3 a = b.getFacialControlPoints()[k], d = b.getRightControlPoints()[k];
            const Point3 l = b.getLingualControlPoints()[k], left = b.getLeftControlPoints()[k];
            const std::pair<double, Point3> sides[] = {{0.0, a}, {0.25, d}, {0.5, l}, {0.75, left}, {1.0, a}};
            for (const auto& [t, p] : sides)
            {
                EXPECT_NEAR(xs[k].evaluate(t).x, p.x, 1e-9) << t;
                EXPECT_NEAR(ys[k].evaluate(t).x, p.y, 1e-9) << t;
                EXPECT_NEAR(zs[k].evaluate(t).x, p.z, 1e-9) << t;
            }
            // The facial middle point and the right middle point are placed by the extents.
            EXPECT_NEAR(xs[k].getControlPoints()[1].x(), a.x + (d.x - a.x) * c.expectFacial, 1e-12);
            EXPECT_NEAR(zs[k].getControlPoints()[2].x(), d.z + (a.z - d.z) * c.expectMd, 1e-12);
        }
        if (c.facial == 1.0)
        {
            EXPECT_EQ(xs[0].getControlPoints()[1].x(), b.getRightControlPoints()[0].x);
        }
    }
}

TEST(LSMCrown, BottomFitMovesTheFirstPointsToTheMarginAndTheLeftRightLineThroughTheApex)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    setTwoPointBottom(crown);
    // A copy, taken because the fit overwrites the points in place and the checks below need the
    // directions from before.
    const CrownBottomParameters before = crown.bottomParameters;
    crown.bottomParameters.setModified(false);
    crown.fitBottomControlPoints();
    const CrownBottomParameters& after = crown.bottomParameters;
    // The fit adapts the points to the margin and is not an edit by the user, so the record must
    // not be marked by it.
    EXPECT_FALSE(after.isModified());

    const XForm frame = crown.getMarginFrame();
    const Point3 facialMargin = frame.transformPoint(molar.margin.getFacialPoint());
    const Vector3 t = Vector3(facialMargin, before.getFacialControlPoints()[0]).getNormalized();
    // This direction is at right angles to t and lies in the plane of t and the z axis. The first
    // facial point goes 0.6 along t and 0.5 along it, counted from the margin point. On the left
    // the sideways part is 0.2, so the distance there is the root of 0.36 + 0.04, about 0.632.
    const Vector3 p = t.cross(Vector3(0.0, 0.0, 1.0)).getNormalized().cross(t);
    EXPECT_LT(distance(after.getFacialControlPoints()[0], Point3(facialMargin + t * 0.6 + p * 0.5)), 1e-9);
    const Point3 leftMargin = frame.transformPoint(molar.margin.getLeftPoint());
    EXPECT_NEAR(distance(after.getLeftControlPoints()[0], leftMargin), std::hypot(0.6, 0.2), 1e-9);
    // The inner facial and lingual points stay; the apex lies on their line and on the moved
    // left-right line, which keeps its direction.
    EXPECT_EQ(after.getFacialControlPoints()[1], before.getFacialControlPoints()[1]);
    const Line fl(after.getFacialControlPoints()[1], after.getLingualControlPoints()[1]);
    const Line lr(after.getLeftControlPoints()[1], after.getRightControlPoints()[1]);
    EXPECT_LT(fl.distance(crown.bottomApex), 1e-9);
    EXPECT_LT(lr.distance(crown.bottomApex), 1e-9);
    // The cross product of two parallel directions has length zero, so this checks that the
    // left-right line was shifted and not turned.
    EXPECT_LT(Vector3(after.getLeftControlPoints()[1], after.getRightControlPoints()[1])
                  .cross(Vector3(before.getLeftControlPoints()[1], before.getRightControlPoints()[1]))
                  .length(),
              1e-9);

    // One point per side is refused.
    CrownBottomParameters single = crown.getBottomParameters();
    single.setFacialControlPoints({Point3(0.0, 1.0, -3.0)});
    crown.setBottomParameters(single);
    const std::vector<Point3> kept = crown.bottomParameters.getFacialControlPoints();
    test::LogCapture log("morvane.models.lsmcrown");
    crown.fitBottomControlPoints();
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Bad number of BottomControlPoints"});
    EXPECT_EQ(crown.bottomParameters.getFacialControlPoints(), kept);
}

TEST(LSMCrown, MeridianBottomClosesTheCrownWoundLikeIt)
{
    templates();
    // Tooth 30 is the mirrored partner of 19 in the same template.
    for (std::int32_t tooth : {19, 30})
    {
        LSMCrown crown(tooth, 2, 0, false);
        crown.morphingOn = false;
        crown.bottomMode = 2;
        setTwoPointBottom(crown);
        const CObj3D source = crown.placedMesh;
        const std::size_t b = crown.boundaryLoop.size();
        ASSERT_EQ(b, 24u);
        // Cleared first, so that a true value afterwards comes from this call.
        crown.bottomBuilt = false;
        crown.buildBottom();
        EXPECT_TRUE(crown.bottomBuilt);
        const CObj3D& bottom = crown.bottomMesh;
        // The bottom adds 38 rings of 24 vertices and the apex, 913 in all. The apex is the first
        // of the new vertices, as the last check shows. The ring at the margin is not added,
        // because the triangles there use the crown's own boundary vertices; that is what makes
        // the edge test below close.
        EXPECT_EQ(bottom.points.size(), source.points.size() + 38 * b + 1);
        // Closed and consistently wound: every directed edge once, and its reverse once.
        const auto edges = directedEdges(bottom);
        for (const auto& [edge, count] : edges)
        {
            ASSERT_EQ(count, 1) << tooth << ": " << edge.first << "-" << edge.second;
            ASSERT_TRUE(edges.count({edge.second, edge.first}))
                << tooth << ": " << edge.first << "-" << edge.second;
        }
        EXPECT_EQ(bottom.points[source.points.size()], crown.bottomApex);
    }
}

TEST(LSMCrown, MeridianBottomNeedsListsOfOneSize)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    crown.morphingOn = false;
    crown.bottomMode = 2;
    setTwoPointBottom(crown);
    CrownBottomParameters bottom = crown.getBottomParameters();
    // One list of one point stands against three lists of two. The call reports it, leaves the
    // crown marked as not built, and shows the crown alone, without a partly built bottom.
    bottom.setRightControlPoints({Point3(3.0, 1.0, 0.0)});
    crown.setBottomParameters(bottom);
    crown.bottomBuilt = false;
    test::LogCapture log("morvane.models.lsmcrown");
    crown.buildBottom();
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"Crown Bottom Control lPoints have different sizes"});
    EXPECT_FALSE(crown.bottomBuilt);
    EXPECT_EQ(crown.bottomMesh.points, crown.placedMesh.points);
    EXPECT_EQ(crown.bottomMesh.faces.size(), crown.placedMesh.faces.size());
}

TEST(LSMCrown, GeneratedBottomColumnsLeaveTheBoundaryAndCurveInwards)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    crown.morphingOn = false;
    const CObj3D source = crown.placedMesh;
    const std::size_t b = crown.boundaryLoop.size();
    Point3 m(0.0, 0.0, 0.0);
    for (std::int32_t v : crown.boundaryLoop)
        m = Point3(m + source.points[static_cast<std::size_t>(v)]);
    m = Point3(m / static_cast<double>(b));
    // The centre is the mean of the boundary moved by 4 along +y. Occlusal is -y, so this is the
    // side below the crown where the columns should end.
    m.y += 4.0;
    for (std::int32_t bottomMode : {0, 1})
    {
        crown.bottomMode = bottomMode;
        crown.buildBottom();
        const CObj3D& bottom = crown.bottomMesh;
        // The grid's first row is the boundary itself (merged on append), its column b repeats 0.
        const std::size_t grid = source.points.size();
        // The grid has 40 rows of 25 columns, that is 1000 points, and 39 * 24 cells of two
        // triangles, 1872 faces. The extra column closes the ring, so the last row starts at grid
        // + 39 * 25.
        ASSERT_EQ(bottom.points.size(), grid + 40 * (b + 1));
        EXPECT_EQ(bottom.faces.size(), source.faces.size() + 2 * 39 * b);
        for (std::size_t i = 0; i < b; ++i)
        {
            const Point3 p = source.points[static_cast<std::size_t>(crown.boundaryLoop[i])];
            const Point3 last = bottom.points[grid + 39 * (b + 1) + i];
            if (bottomMode == 0)
                EXPECT_LT(distance(last, m), 1e-9) << i;
            else
            {
                // One unit inside the boundary at the centre height.
                const Point3 q(p.x, m.y, p.z);
                EXPECT_LT(distance(last, Point3(q + Vector3(q, m).getNormalized())), 1e-9) << i;
            }
        }
        // The bottom's triangles meet the crown's boundary edges with the opposite sense.
        const auto edges = directedEdges(bottom);
        for (std::size_t i = 0; i < b; ++i)
        {
            const int u = crown.boundaryLoop[i], v = crown.boundaryLoop[(i + 1) % b];
            EXPECT_TRUE(edges.count({u, v}) && edges.count({v, u})) << bottomMode << " " << i;
        }
    }
    // Five boundary vertices still sample every one of them and end.
    crown.boundaryLoop.resize(5);
    crown.bottomMode = 1;
    crown.buildBottom();
    // With a boundary of 5 there are 6 columns and so 240 new points. So short a loop would show a
    // sampling step that becomes zero or skips vertices.
    EXPECT_EQ(crown.bottomMesh.points.size(), source.points.size() + 40 * 6);
    for (const Point3& p : crown.bottomMesh.points)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(LSMCrown, BaseTransitionJoinsTheCrownEdgeToTheBaseContour)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    LSMCrown baseCrown(19, 2, 0, false);
    const CObj3D start = crown.placedMesh;
    std::vector<Point3> edge, contour, lower;
    for (std::int32_t v : crown.boundaryLoop)
    {
        const Point3 p = start.points[static_cast<std::size_t>(v)];
        edge.push_back(p);
        contour.push_back(Point3(p.x * 1.2, p.y + 1.0, p.z * 1.2));
        lower.push_back(Point3(p.x * 1.1, p.y + 0.5, p.z * 1.1));
    }
    const std::size_t n = edge.size();

    // Without a base model nothing is added.
    CObj3D out = start;
    crown.buildBaseTransition(out, 10, edge, contour, lower);
    EXPECT_EQ(out.points.size(), start.points.size());

    crown.baseModel = &baseCrown;
    // The transition reads the base from its polygon data, so these have to exist before either
    // call below.
    baseCrown.computePolyData();
    CObj3D base;
    polyDataToCObj3D(baseCrown.polyData, base);

    // Shown as it is: the base mesh appended, no band.
    crown.visualizeBase = true;
    crown.auxiliaryMesh.clear();
    out = start;
    crown.buildBaseTransition(out, 10, edge, contour, lower);
    EXPECT_EQ(out.faces.size(), start.faces.size() + base.faces.size());
    EXPECT_TRUE(crown.auxiliaryMesh.points.empty());

    crown.visualizeBase = false;
    for (bool mirrored : {false, true})
    {
        crown.mirrored = mirrored;
        out = start;
        const std::int32_t rows = 4;
        crown.buildBaseTransition(out, rows, edge, contour, lower);
        const std::size_t first = start.points.size(), columns = n + 1;
        // With rows = 4 there are 9 rows of 25 columns: 225 points, and 8 * 24 cells of two
        // triangles, 384 faces. The extra column repeats the first and closes the band.
        ASSERT_EQ(out.points.size(), first + columns * (rows + 5));
        ASSERT_EQ(out.faces.size(), start.faces.size() + 2 * n * (rows + 4));
        EXPECT_EQ(crown.auxiliaryMesh.points, start.points);
        // The first row is the crown edge, the last ends on the base contour from the start index
        // on, and the last column repeats the first.
        std::size_t s = n;
        for (std::size_t j = 0; j < n; ++j)
        {
            EXPECT_EQ(out.points[first + j], edge[j]) << j;
            const Point3& last = out.points[first + (rows + 4) * columns + j];
            if (s == n)
                for (std::size_t k = 0; k < n; ++k)
                    if (distance(last, contour[k]) < 1e-9)
                        s = (k + n - j) % n;
            ASSERT_LT(s, n);
            EXPECT_LT(distance(last, contour[(s + j) % n]), 1e-9) << j;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(rows) + 5; ++i)
            EXPECT_EQ(out.points[first + i * columns + n], out.points[first + i * columns]) << i;
        // The winding follows the mirrored flag (the edge points are the crown's own vertices).
        const IndexTriple& t = out.faces[start.faces.size()];
        EXPECT_EQ(mirrored ? t[2] : t[1], crown.boundaryLoop[1]) << mirrored;
        for (const Point3& p : out.points)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    crown.mirrored = false;
    // The base crown is declared later and so destroyed earlier than the crown; the address is
    // removed first.
    crown.baseModel = nullptr;
}

namespace
{

// Resets the process-wide brush mode when a test ends.
struct BrushMode
{
    explicit BrushMode(int value) { textureEditMode = value; }
    // The destructor sets the mode back even when an ASSERT leaves the test early, so a later test
    // does not paint by accident.
    ~BrushMode() { textureEditMode = -1; }
};

// A crown without margin snapping whose current mesh is its placed mesh.
struct SculptedCrown
{
    // enlarged: the current mesh ten times the fixture's 0.4 width, so that the brush covers a
    // part of it (until the next reconstruction).
    explicit SculptedCrown(bool enlarged = false) : crown(19, 2, 0, false)
    {
        // Morphing is off before the update, so no margin is snapped and the current mesh stays
        // the placed one. Snapping is also what fills the neighbour lists, and the brush and
        // region code reads them; they are therefore built here by hand. The lists hold indices,
        // so scaling the mesh does not affect them.
        crown.morphingOn = false;
        crown.update();
        CObj3D& mesh = crown.getMesh(false);
        if (enlarged)
            mesh.scale(10.0);
        mesh.buildVertexFaceLists();
        crown.neighbourLists = mesh.vertexNeighbours;
    }
    LSMCrown crown;
};

// The recursion the smoothing walk stands for, on a fresh set.
void smoothRecursively(LSMCrown& crown, std::vector<Vector3>& set, double r, std::int32_t z, std::int32_t i,
                       std::vector<bool>& bits)
{
    // The mark is set before the distance is tested, so a vertex outside the radius counts as
    // visited but does not pass the walk on. The last vertices, as many as the boundary has, are
    // treated the same way.
    if (bits[static_cast<std::size_t>(i)])
        return;
    bits[static_cast<std::size_t>(i)] = true;
    const std::vector<Point3>& v = crown.getMesh(false).points;
    const double t = 1.0 - distance(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(z)]) / r;
    if (t > 0.0 && static_cast<std::size_t>(i) < set.size() - crown.boundaryLoop.size())
    {
        Vector3 m(0.0, 0.0, 0.0);
        for (std::int32_t n : crown.neighbourLists[static_cast<std::size_t>(i)])
            m += v[static_cast<std::size_t>(n)];
        m = Vector3(m / static_cast<double>(crown.neighbourLists[static_cast<std::size_t>(i)].size()));
        // Moves the vertex towards the mean of its neighbours by a smooth step: with r = 1.5 a
        // vertex 0.75 from the centre has t = 0.5 and goes half of the way. Positions are read
        // from the mesh, which the walk does not change, so the order of the visits does not alter
        // the result.
        set[static_cast<std::size_t>(i)] +=
            Vector3(m - v[static_cast<std::size_t>(i)]) * (3 * t * t - 2 * t * t * t);
        for (std::int32_t n : crown.neighbourLists[static_cast<std::size_t>(i)])
            smoothRecursively(crown, set, r, z, n, bits);
    }
}

} // namespace

TEST(LSMCrown, BrushStrokesAddDisplacementSetsAndDropTheRedoHistory)
{
    templates();
    struct Case
    {
        int brushMode;
        std::int32_t centre;
        double sign; // of the centre's change along the drag; 0: no new set
    };
    const Vector3 drag(0.0, 0.5, 0.2);
    for (const Case& c : {Case{-1, 0, 0.0}, Case{1, -1, 0.0}, Case{1, 0, -1.0}, Case{2, 0, 1.0}})
    {
        SculptedCrown sculpted;
        LSMCrown& crown = sculpted.crown;
        const std::size_t count = crown.getMesh(false).points.size();
        // A history of three sets with the first in use.
        const std::vector<Vector3> zero(count, Vector3(0.0, 0.0, 0.0));
        crown.displacementSets = {zero, zero, zero};
        // The first of three sets is in use, as after two undo steps. Any stroke drops the sets
        // behind it, so one is left when nothing is painted and two when a new set is added.
        crown.currentDisplacementSet = 0;
        const std::int32_t centre = c.centre < 0 ? -1 : crown.morphPoints[0].vertexId;
        const std::vector<Point3> v = crown.getMesh(false).points;
        BrushMode mode(c.brushMode);
        crown.brushStroke(centre, drag);
        EXPECT_EQ(crown.normalOffsets.size(), count);
        if (c.sign == 0.0)
        {
            EXPECT_EQ(crown.displacementSets.size(), 1u) << c.brushMode;
            EXPECT_EQ(crown.currentDisplacementSet, 0);
            continue;
        }
        ASSERT_EQ(crown.displacementSets.size(), 2u) << c.brushMode;
        EXPECT_EQ(crown.currentDisplacementSet, 1);
        const std::vector<Vector3>& set = crown.displacementSets[1];
        // The brush applies 0.3 of the drag, against it in mode 1 and along it in mode 2. For the
        // drag (0, 0.5, 0.2) the centre moves by (0, -0.15, -0.06) or (0, 0.15, 0.06).
        const Vector3 expected = drag * (0.3 * c.sign);
        const Vector3& moved = set[static_cast<std::size_t>(centre)];
        EXPECT_NEAR(moved.x, expected.x, 1e-12);
        EXPECT_NEAR(moved.y, expected.y, 1e-12);
        EXPECT_NEAR(moved.z, expected.z, 1e-12);
        // Every vertex moves by the smooth step of its distance from the centre.
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            // The brush radius is 1.5. A vertex 0.75 away has t = 0.5 and a weight of 3 * 0.25 - 2
            // * 0.125 = 0.5, so it takes half of the centre's move; at 1.5 and beyond the weight
            // is 0.
            const double t = (1.5 - distance(v[i], v[static_cast<std::size_t>(centre)])) / 1.5;
            const double w = t > 0.0 ? 3 * t * t - 2 * t * t * t : 0.0;
            EXPECT_LT(distance(Point3(set[i].x, set[i].y, set[i].z), Point3(drag * (0.3 * c.sign * w))),
                      1e-12)
                << i;
        }
        // The stroke is the crown's stored displacement list.
        ASSERT_EQ(crown.parameters.getBumpMap().size(), count);
        EXPECT_EQ(crown.parameters.getBumpMap()[static_cast<std::size_t>(centre)],
                  Point3(moved.x, moved.y, moved.z));
    }
}

TEST(LSMCrown, SmoothingWalksTheBrushAreaOnlyAndSparesTheBoundary)
{
    templates();
    SculptedCrown sculpted(true);
    LSMCrown& crown = sculpted.crown;
    const std::vector<Point3>& v = crown.getMesh(false).points;
    const std::size_t count = v.size();
    const std::vector<Vector3> zero(count, Vector3(0.0, 0.0, 0.0));
    for (std::int32_t centre : {crown.morphPoints[0].vertexId, static_cast<std::int32_t>(count - 1)})
    {
        crown.displacementSets = {zero};
        crown.currentDisplacementSet = 0;
        std::vector<bool> visited(count, false);
        crown.smoothDisplacements(1.5, centre, centre, visited);
        std::vector<Vector3> expected = zero;
        std::vector<bool> bits(count, false);
        smoothRecursively(crown, expected, 1.5, centre, centre, bits);
        // The visited marks are compared as well as the displacements, because a walk that went
        // too far would add nothing to the set and so would not show there.
        EXPECT_EQ(visited, bits);
        EXPECT_EQ(crown.displacementSets[0], expected);
        // The morph point's vertex lies inside and is smoothed; the last vertex counts as boundary.
        EXPECT_EQ(crown.displacementSets[0] != zero, centre == crown.morphPoints[0].vertexId);
        // The walk stays inside the brush: part of the mesh is never visited.
        EXPECT_LT(std::count(visited.begin(), visited.end(), true), static_cast<long>(count / 2));
        const std::size_t boundary = crown.boundaryLoop.size();
        for (std::size_t i = 0; i < count; ++i)
            if (i >= count - boundary || distance(v[i], v[static_cast<std::size_t>(centre)]) >= 1.5)
            {
                EXPECT_EQ(crown.displacementSets[0][i], Vector3(0.0, 0.0, 0.0)) << i;
            }
    }
}

TEST(LSMCrown, BrushWeightsBlendOrRebuild)
{
    templates();
    SculptedCrown sculpted(true);
    LSMCrown& crown = sculpted.crown;
    const std::vector<Point3>& v = crown.getMesh(false).points;
    const std::int32_t centre = crown.morphPoints[0].vertexId;
    const double b = 0.8; // strength 0.3
    std::size_t far = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (distance(v[i], v[static_cast<std::size_t>(centre)]) >
            distance(v[far], v[static_cast<std::size_t>(centre)]))
            far = i;
    // A list of another length is rebuilt: w * b, so 0 at the centre and b outside.
    crown.brushWeights = {1.0, 2.0};
    crown.computeBrushWeights(centre);
    ASSERT_EQ(crown.brushWeights.size(), v.size());
    EXPECT_EQ(crown.brushCentre, centre);
    EXPECT_NEAR(crown.brushWeights[static_cast<std::size_t>(centre)], 0.0, 1e-12);
    EXPECT_NEAR(crown.brushWeights[far], b, 1e-12);
    // A list of the right length is blended: 1 - b at the centre, 1 outside.
    crown.computeBrushWeights(centre);
    // Both results follow from a weight w that is 0 at the centre and 1 outside the brush. A
    // rebuilt list holds w * 0.8, and a blended one w * 0.8 + 0.2, which gives 0.2 at the centre
    // and 1 outside.
    EXPECT_NEAR(crown.brushWeights[static_cast<std::size_t>(centre)], 1.0 - b, 1e-12);
    EXPECT_NEAR(crown.brushWeights[far], 1.0, 1e-12);
    // A centre beyond the mesh refreshes nothing.
    const std::vector<double> kept = crown.brushWeights;
    crown.brushCentre = static_cast<std::int32_t>(v.size());
    crown.refreshBrushWeights();
    EXPECT_EQ(crown.brushWeights, kept);
    crown.brushCentre = centre;
    crown.refreshBrushWeights();
    EXPECT_NEAR(crown.brushWeights[far], 1.0, 1e-12);
}

TEST(LSMCrown, NormalOffsetsInsideASetFollowTheirSurroundings)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    const CObj3D mesh = crown.getMesh(false);
    const std::int32_t centre = crown.morphPoints[0].vertexId;
    std::set<std::int32_t> hole = {centre};
    for (std::int32_t n : crown.neighbourLists[static_cast<std::size_t>(centre)])
        hole.insert(n);
    std::vector<double> offsets(mesh.points.size(), 0.1);
    // The values inside the hole are set far from the 0.1 around it. A fill that let them take
    // part would end well above the limit of 0.05, so the result shows that they are computed from
    // outside alone. An empty set leaves the list exactly as it was.
    for (std::int32_t h : hole)
        offsets[static_cast<std::size_t>(h)] = 3.0;
    std::vector<double> unchanged = offsets;
    crown.fillNormalOffsets(mesh, unchanged, {});
    EXPECT_EQ(unchanged, offsets);
    crown.fillNormalOffsets(mesh, offsets, hole);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (hole.count(static_cast<std::int32_t>(i)))
            EXPECT_NEAR(offsets[i], 0.1, 0.05) << i;
        else
            EXPECT_EQ(offsets[i], 0.1) << i;
}

TEST(LSMCrown, MorphPointEditsSelectRemoveAndClear)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    ASSERT_EQ(crown.morphPoints.size(), 23u);
    const std::vector<Point3>& v = crown.getMesh(false).points;
    // Control points 7 to 10 are never selected; a point off every morph point clears it.
    struct Case
    {
        std::int32_t number, selected;
    };
    // The selection is set to 5 before each try, so a result of -1 is really a cleared selection
    // and not one that was empty before.
    for (const Case& c : {Case{3, 3}, Case{7, -1}, Case{10, -1}, Case{11, 11}})
    {
        crown.selectedMorphPoint = 5;
        crown.selectControlPointAt(
            v[static_cast<std::size_t>(crown.morphPoints[static_cast<std::size_t>(c.number)].vertexId)]);
        EXPECT_EQ(crown.selectedMorphPoint, c.selected) << c.number;
    }
    crown.selectControlPointAt(Point3(100.0, 100.0, 100.0));
    EXPECT_EQ(crown.selectedMorphPoint, -1);
    const Point3 p3 = v[static_cast<std::size_t>(crown.morphPoints[3].vertexId)];
    EXPECT_TRUE(crown.hasMorphPointNear(Point3(p3.x + 0.05, p3.y, p3.z), 0.1));
    EXPECT_FALSE(crown.hasMorphPointNear(Point3(100.0, 100.0, 100.0), 0.1));

    // A control point is never removed; a custom one is, with its selection.
    EXPECT_FALSE(crown.removeCustomMorphPoint(crown.morphPoints[3].vertexId));
    std::int32_t custom = 0;
    while (crown.nearestMorphPointToVertex(custom, 0.5) != -1)
        ++custom;
    ASSERT_TRUE(crown.addMorphPoint(custom, true));
    ASSERT_EQ(crown.selectedMorphPoint, 23);
    EXPECT_FALSE(crown.removeCustomMorphPoint(custom + 100000));
    EXPECT_TRUE(crown.removeCustomMorphPoint(custom));
    EXPECT_EQ(crown.morphPoints.size(), 23u);
    EXPECT_EQ(crown.selectedMorphPoint, -1);
    EXPECT_FALSE(crown.removeCustomMorphPoint(custom));

    crown.morphPoints[2].displacement = Point3(0.1, 0.2, 0.3);
    crown.clearMorphDisplacements();
    for (const MorphPoint& p : crown.morphPoints)
        EXPECT_EQ(p.displacement, Point3(0.0, 0.0, 0.0));
}

namespace
{

// The region recursion the explicit walk stands for.
void gatherRecursively(const CObj3D& shape, const CObj3D& mesh, const Point3& c, std::int32_t v, double r,
                       std::vector<Point3>& points, std::set<std::int32_t>& indices)
{
    for (int w : shape.vertexNeighbours[static_cast<std::size_t>(v)])
    {
        const Point3& p = mesh.points[static_cast<std::size_t>(w)];
        // The border is exclusive, so a vertex at exactly r is left out. Neighbours come from the
        // shape mesh and positions from the other mesh, and both must number their vertices alike.
        // The start vertex is not entered at the beginning; it joins when a neighbour inside the
        // sphere leads back to it.
        if (distance(p, c) >= r)
            continue;
        bool known = false;
        // A vertex is known by its position, within 1e-6 on each axis, and not by its number, so
        // two vertices at one place are taken once. The order of the points is the order of the
        // recursion, and the test compares it too.
        for (const Point3& q : points)
            known = known || (std::fabs(p.x - q.x) <= 1e-6 && std::fabs(p.y - q.y) <= 1e-6 &&
                              std::fabs(p.z - q.z) <= 1e-6);
        if (known)
            continue;
        points.push_back(p);
        indices.insert(w);
        gatherRecursively(shape, mesh, c, w, r, points, indices);
    }
}

// The mesh with every vertex moved by offset along its vertex normal, its octree built.
CObj3D offsetSurface(const CObj3D& mesh, double offset)
{
    CObj3D out = mesh;
    std::vector<Vector3> normals;
    mesh.computeVertexNormals(normals);
    for (std::size_t i = 0; i < out.points.size(); ++i)
        out.points[i] = Point3(out.points[i] + normals[i] * offset);
    // The copy brings the search tree of the old points with it. Marking it invalid makes the next
    // call build one for the moved points; otherwise rays would be tested against the old surface.
    out.octreeValid = false;
    out.ensureOctree();
    return out;
}

} // namespace

TEST(LSMCrown, LineDistancesMeasureAcrossTheDirection)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    struct Case
    {
        Point3 p, q;
        Vector3 d;
        double expected;
    };
    // The distance is that of q from the line through p along d. For q at (3, 4, 0), 5 becomes 3
    // when the 4 along y is taken out. The length and sign of d do not matter, and a zero vector
    // gives the plain distance.
    for (const Case& c : {Case{Point3(0, 0, 0), Point3(3, 4, 0), Vector3(0, 0, 0), 5.0},
                          Case{Point3(0, 0, 0), Point3(3, 4, 0), Vector3(0, 2, 0), 3.0},
                          Case{Point3(1, 1, 1), Point3(1, 5, 1), Vector3(0, -1, 0), 0.0},
                          Case{Point3(0, 0, 0), Point3(1, 1, 0), Vector3(1, 1, 0), 0.0}})
        EXPECT_NEAR(crown.lineDistance(c.p, c.q, c.d), c.expected, 1e-12);
    const std::vector<Point3>& v = crown.getMesh(false).points;
    const std::set<std::int32_t> set = {1, 5, 30};
    const Vector3 up(0.0, 1.0, 0.0);
    double lo = 1e300, hi = 0.0;
    for (std::int32_t q : set)
    {
        const double d = crown.lineDistance(v[0], v[static_cast<std::size_t>(q)], up);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_EQ(crown.maxLineDistance(0, set, up), hi);
    EXPECT_EQ(crown.minLineDistance(0, set, up), lo);
    EXPECT_EQ(crown.maxLineDistance(0, {}, up), 0.0);
    // The minimum over no points is the largest float value, so that it loses against any real
    // distance, while the maximum over none is 0.
    EXPECT_EQ(crown.minLineDistance(0, {}, up), 3.4028234663852886e38);

    // The ring of a set holds the set's outside neighbours only; the mean normal of an empty set
    // is zero, of a set the mean of its unit normals.
    const std::set<std::int32_t> ring = crown.ringOfSet({0});
    std::set<std::int32_t> expected(crown.neighbourLists[0].begin(), crown.neighbourLists[0].end());
    expected.erase(0);
    EXPECT_EQ(ring, expected);
    EXPECT_EQ(crown.meanNormal({}), Vector3(0.0, 0.0, 0.0));
    std::vector<Vector3> normals;
    crown.getMesh(false).computeVertexNormals(normals);
    const Vector3 mean = crown.meanNormal({1, 5});
    // The mean is not brought back to length 1: it is half the sum of the two unit normals, so it
    // gets shorter the more they differ.
    EXPECT_LT(distance(Point3(mean), Point3((normals[1] + normals[5]) * 0.5)), 1e-12);
}

TEST(LSMCrown, RegionsGrowFromTheirVertexAsTheRecursionWould)
{
    templates();
    LSMCrown crown(19, 2, 0, false);
    CObj3D& shape = crown.shapeMesh;
    shape.buildVertexFaceLists();
    const CObj3D mesh = crown.placedMesh;
    for (std::int32_t v : {crown.morphPoints[9].vertexId, crown.morphPoints[0].vertexId})
        for (double r : {0.05, 0.12, 1.0})
        {
            const Point3 c = mesh.points[static_cast<std::size_t>(v)];
            std::vector<Point3> points, expectedPoints;
            std::set<std::int32_t> indices, expectedIndices;
            crown.gatherInSphere(mesh, c, v, points, indices, r);
            gatherRecursively(shape, mesh, c, v, r, expectedPoints, expectedIndices);
            EXPECT_EQ(points, expectedPoints) << v << " " << r;
            EXPECT_EQ(indices, expectedIndices);
            // A sphere is an ellipsoid of equal radii.
            std::vector<Point3> ellipsoid;
            std::set<std::int32_t> ellipsoidIndices;
            crown.gatherInEllipsoid(mesh, c, v, ellipsoid, ellipsoidIndices, Vector3(r, r, r));
            EXPECT_EQ(ellipsoidIndices, indices);
        }
    // A flat ellipsoid takes fewer vertices than its sphere; a vertex outside the mesh none.
    const std::int32_t v = crown.morphPoints[9].vertexId;
    const Point3 c = mesh.points[static_cast<std::size_t>(v)];
    std::vector<Point3> points;
    std::set<std::int32_t> sphere, flat;
    crown.gatherInSphere(mesh, c, v, points, sphere, 0.12);
    points.clear();
    // The same reach sideways but a tenth or less in height, so the region keeps just the vertices
    // near the level of the centre.
    crown.gatherInEllipsoid(mesh, c, v, points, flat, Vector3(0.12, 0.01, 0.12));
    EXPECT_LT(flat.size(), sphere.size());
    points.clear();
    std::set<std::int32_t> none;
    crown.gatherInSphere(mesh, c, static_cast<std::int32_t>(shape.points.size()), points, none, 1.0);
    EXPECT_TRUE(none.empty());
}

TEST(LSMCrown, ContactsFlattenTowardsTheirPlanes)
{
    templates();
    for (std::int32_t tooth : {19, 30})
    {
        LSMCrown crown(tooth, 2, 0, false);
        // Without a contact region nothing is warped.
        CObj3D copy = crown.shapeMesh;
        crown.parameters.setContactSizeLeft(0.0);
        crown.parameters.setContactSizeRight(0.0);
        EXPECT_FALSE(crown.flattenContacts(copy));
        EXPECT_TRUE(crown.contactAreaLeft.empty() && crown.contactAreaRight.empty());

        crown.parameters.setContactSizeLeft(0.2);
        crown.parameters.setContactShapeLeft(0.05);
        const std::int32_t controlPoint = tooth == 30 ? 10 : 9; // through the mirror table
        const std::int32_t v = crown.morphPoints[static_cast<std::size_t>(controlPoint)].vertexId;
        const Point3 c = copy.points[static_cast<std::size_t>(v)];
        std::vector<Point3> region;
        std::set<std::int32_t> indices;
        // The radii follow from a size of 0.2 and a shape of 0.05: half the size in x, (0.2 -
        // 0.05) / 2 = 0.075 in y and (0.2 + 0.05) / 2 = 0.125 in z. A positive shape therefore
        // makes the contact lower and longer.
        crown.gatherInEllipsoid(copy, c, v, region, indices, Vector3(0.1, 0.075, 0.125));
        ASSERT_GE(region.size(), 3u);
        const Plane4 fitted{PointVector(region)};
        Vector3 n = fitted.getNormal();
        // A fitted plane may point either way. Turning its normal to +x keeps the sum with (1, 0,
        // 0) from cancelling; the target plane then lies halfway between the fitted direction and
        // the axis, through the contact vertex.
        if (n.x < 0.0) // angles 0: the target normal starts from (1, 0, 0)
            n = -n;
        const Plane4 target(Vector3(Vector3(1.0, 0.0, 0.0) + n), c);
        double before = 0.0;
        for (const Point3& p : region)
            before = std::max(before, std::fabs(target.distance(p)));
        ASSERT_TRUE(crown.flattenContacts(copy));
        EXPECT_EQ(crown.contactAreaLeft, std::vector<std::int32_t>(indices.begin(), indices.end())) << tooth;
        EXPECT_TRUE(crown.contactAreaRight.empty());
        double after = 0.0;
        for (std::int32_t i : indices)
            after = std::max(after, std::fabs(target.distance(copy.points[static_cast<std::size_t>(i)])));
        // The region is pulled towards the plane and not laid into it, so the test asks that the
        // largest distance drops by more than a quarter.
        EXPECT_LT(after, 0.75 * before) << tooth;

        // A contact vertex outside the mesh skips the side.
        crown.parameters.setContactIndexLeft(static_cast<int>(copy.points.size()) + 5);
        CObj3D again = crown.shapeMesh;
        EXPECT_FALSE(crown.flattenContacts(again));
        EXPECT_TRUE(crown.contactAreaLeft.empty());
    }
}

TEST(LSMCrown, SignedDistancesToASurface)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    const std::vector<Point3>& v = crown.getMesh(false).points;
    // A horizontal square at y = -0.15 through the crown and one far off to the side.
    auto square = [](double x0, double y)
    {
        CObj3D plane;
        for (double dx : {-1.0, 1.0})
            for (double dz : {-1.0, 1.0})
                plane.addPoint(Point3(x0 + dx, y, dz));
        plane.addFace(IndexTriple(0, 1, 2));
        plane.addFace(IndexTriple(1, 3, 2));
        plane.ensureOctree();
        return plane;
    };
    CObj3D through = square(0.0, -0.15), aside = square(10.0, -0.15);
    std::vector<double> out;
    crown.distancesToSurface(out, through.octree, false, 0);
    ASSERT_EQ(out.size(), crown.shapeMesh.points.size());
    // Without the normal switch the measurement runs along y towards occlusal. A vertex at y =
    // -0.2 gives -0.05, since it has passed the square at -0.15. In distancesAlong() below the
    // direction is +y, so the same vertex gives +0.05.
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(out[i], v[i].y + 0.15, 1e-9) << i; // negative above the square's occlusal side
    crown.distancesToSurface(out, aside.octree, true, 0);
    // A ray that meets nothing gives the largest float value. Callers have to treat it as no hit
    // before they use it in a sum or a mean.
    for (double d : out)
        EXPECT_EQ(d, 3.4028234663852886e38);
    std::map<std::int32_t, double> along;
    crown.distancesAlong(along, through.octree, Vector3(0.0, 1.0, 0.0), {0, 3}, 0);
    ASSERT_EQ(along.size(), 2u);
    EXPECT_NEAR(along[3], -0.15 - v[3].y, 1e-9);
}

TEST(LSMCrown, NormalOffsetsDropOutliersAndFadeAtTheMargin)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    const CObj3D mesh = crown.getMesh(false);
    const std::size_t count = mesh.points.size();
    ASSERT_EQ(count, crown.shapeMesh.points.size());
    crown.data->computeOcclusalZone();
    const std::vector<std::int32_t> zone = crown.data->occlusalZone;
    ASSERT_FALSE(zone.empty());

    // A shell 0.05 outside: every kept offset is 0.05, faded by the proximity to the margin.
    crown.proximityWeights.assign(count, 0.0);
    // The proximity is kept in inches, so the division by 25.4 gives distances of 0, 1 and 2 mm in
    // turn. The fade gives them 0, 0.5 and 1 of the offset.
    for (std::size_t i = 0; i < count; ++i)
        crown.proximityWeights[i] = (i % 3 == 0 ? 0.0 : i % 3 == 1 ? 1.0 : 2.0) / 25.4;
    CObj3D shell = offsetSurface(mesh, 0.05);
    std::vector<double> raw;
    crown.distancesToSurface(raw, shell.octree, true, 0);
    std::vector<double> offsets;
    crown.computeNormalOffsets(shell.octree, offsets);
    ASSERT_EQ(offsets.size(), count);
    std::size_t whole = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Vertices whose ray hit the shell farther off than 0.2 are skipped, because they count as
        // outliers and get a value from their surroundings. The count of whole offsets below makes
        // sure that enough vertices were really compared.
        if (std::fabs(raw[i]) > 0.2)
            continue;
        const double factor = i % 3 == 0 ? 0.0 : i % 3 == 1 ? 0.5 : 1.0;
        EXPECT_NEAR(offsets[i], raw[i] * factor, 1e-6) << i;
        whole += factor == 1.0 && std::fabs(raw[i] - 0.05) < 1e-3;
    }
    EXPECT_GT(whole, count / 4);
    EXPECT_TRUE(crown.morphingOn == false && !crown.updatesSuspended);

    // A shell 0.5 outside: the occlusal zone keeps its offsets, the rest are outliers.
    crown.proximityWeights.assign(count, 1.0);
    CObj3D far = offsetSurface(mesh, 0.5);
    crown.distancesToSurface(raw, far.octree, true, 0);
    crown.computeNormalOffsets(far.octree, offsets);
    for (std::int32_t z : zone)
        if (std::fabs(raw[static_cast<std::size_t>(z)]) <= 2.0)
        {
            EXPECT_EQ(offsets[static_cast<std::size_t>(z)], raw[static_cast<std::size_t>(z)]) << z;
        }
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(std::isfinite(offsets[i])) << i;
}

namespace
{

// A vertex of the fixture crown's second ring that carries no morph point, first in the
// returned region of it and its neighbours.
std::pair<unsigned, std::set<unsigned>> freeRegion(LSMCrown& crown)
{
    // The rings have 24 vertices, so 24 is the first of the second ring. A limit of 0 asks for a
    // morph point exactly on the vertex. A free vertex is needed because the push test expects a
    // new point to be added there.
    unsigned v = 24;
    while (crown.nearestMorphPointToVertex(static_cast<std::int32_t>(v), 0.0) != -1)
        ++v;
    std::set<unsigned> region = {v};
    for (std::int32_t n : crown.neighbourLists[v])
        region.insert(static_cast<unsigned>(n));
    return {v, region};
}

std::map<unsigned, double> depths(const std::set<unsigned>& region, unsigned deepest, double depth,
                                  double others = -0.05)
{
    std::map<unsigned, double> out;
    for (unsigned id : region)
        out[id] = id == deepest ? depth : others;
    return out;
}

} // namespace

TEST(LSMCrown, PushMovesTheDeepestMorphPointOutOfTheOverlap)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    const auto [apex, region] = freeRegion(crown);
    ASSERT_GE(region.size(), 4u);
    MorphPushOptions options;
    // With a larger radius the push would find one of the control points near the deepest vertex
    // and move that one instead of adding its own.
    options.searchRadius = 0.01; // the control points lie within 0.4 of everything here
    const std::size_t points = crown.morphPoints.size();

    // No overlap: nothing changes.
    EXPECT_FALSE(crown.pushMorphPoint(region, depths(region, apex, 0.1, 0.2), options));
    EXPECT_EQ(crown.morphPoints.size(), points);
    // A missing distance throws before anything changes.
    std::map<unsigned, double> partial = depths(region, apex, -0.2);
    partial.erase(partial.begin());
    EXPECT_THROW(crown.pushMorphPoint(region, partial, options), std::out_of_range);
    EXPECT_EQ(crown.morphPoints.size(), points);

    // A first push of a small region: a new point lifted by 0.0625 + 1.25 * 0.2.
    ASSERT_TRUE(crown.pushMorphPoint(region, depths(region, apex, -0.2), options));
    ASSERT_EQ(crown.morphPoints.size(), points + 1);
    const MorphPoint& pushed = crown.morphPoints.back();
    EXPECT_EQ(pushed.vertexId, static_cast<std::int32_t>(apex));
    ASSERT_GT(pushed.size, 0.3125);
    ASSERT_LE(pushed.size, 0.625);
    // The lift is 0.0625 plus 1.25 times the depth of 0.2, so 0.3125, along +y and so away from
    // the occlusal side. The point's size has to be larger than the lift, or the limit on the
    // displacement would shorten it.
    EXPECT_LT(distance(pushed.displacement, Point3(0.0, 0.3125, 0.0)), 1e-12);
    // Pushed again, it is reused and its offset stops at the offset limit times its radius.
    ASSERT_TRUE(crown.pushMorphPoint(region, depths(region, apex, -0.2), options));
    ASSERT_EQ(crown.morphPoints.size(), points + 1);
    // The second push would bring the displacement to 0.625, but it may not exceed the size of the
    // point, which is at most 0.625. It therefore ends exactly at the size, and the point is
    // reused instead of a second one being put on the same vertex.
    EXPECT_NEAR(Vector3(crown.morphPoints.back().displacement).length(), crown.morphPoints.back().size,
                1e-12);
    EXPECT_EQ(crown.morphPoints.back().displacement.x, 0.0);

    // A region without a border: radius 0.25, the vertical push shortened to it.
    std::set<unsigned> all;
    for (unsigned i = 0; i < crown.getMesh(false).points.size(); ++i)
        all.insert(i);
    SculptedCrown second;
    const unsigned v = static_cast<unsigned>(second.crown.morphPoints[0].vertexId) + 1;
    ASSERT_TRUE(second.crown.pushMorphPoint(all, depths(all, v, -0.2), options));
    const auto found =
        std::find_if(second.crown.morphPoints.begin(), second.crown.morphPoints.end(),
                     [](const MorphPoint& p) { return p.displacement != Point3(0.0, 0.0, 0.0); });
    ASSERT_NE(found, second.crown.morphPoints.end());
    const MorphPoint& whole = *found;
    EXPECT_EQ(whole.size, 0.25);
    // The whole mesh has no border to measure a radius to, so the size is 0.25. The lift of 0.3125
    // is longer than that and is cut to 0.25, still straight along +y.
    EXPECT_LT(distance(whole.displacement, Point3(0.0, 0.25, 0.0)), 1e-12);
}

TEST(LSMCrown, PushPrefersThePushedPointLaterallyNearestTheDeepestVertex)
{
    templates();
    SculptedCrown sculpted;
    LSMCrown& crown = sculpted.crown;
    const auto [apex, region] = freeRegion(crown);
    const std::vector<Point3>& v = crown.getMesh(false).points;
    // Two neighbours carry pushed custom points; the first vertex is the deepest.
    std::vector<unsigned> ring;
    for (unsigned id : region)
        if (id != apex && crown.nearestMorphPointToVertex(static_cast<std::int32_t>(id), 0.0) == -1)
            ring.push_back(id);
    ASSERT_GE(ring.size(), 2u);
    const unsigned a = ring.front(), b = ring.back();
    for (unsigned id : {a, b})
    {
        ASSERT_TRUE(crown.addMorphPoint(static_cast<std::int32_t>(id), true));
        crown.morphPoints.back().displacement = Point3(0.0, 0.01, 0.0);
    }
    // Move b laterally closer to the apex in the current mesh.
    crown.getMesh(false).points[b] = Point3((v[b] + v[apex]) * 0.5);
    MorphPushOptions options;
    options.searchRadius = 0.0;
    ASSERT_TRUE(crown.pushMorphPoint(region, depths(region, apex, -0.2), options));
    EXPECT_EQ(crown.morphPoints[crown.morphPoints.size() - 2].displacement, Point3(0.0, 0.01, 0.0));
    EXPECT_GT(crown.morphPoints.back().displacement.y, 0.01);
    EXPECT_EQ(crown.morphPoints.back().vertexId, static_cast<std::int32_t>(b));
}

namespace
{

// A closed sphere of latitude rings with its octree.
CObj3D sphereMesh(const Point3& centre, double radius)
{
    CObj3D sphere;
    const int rings = 16, sectors = 32;
    sphere.addPoint(Point3(centre.x, centre.y - radius, centre.z));
    for (int r = 1; r < rings; ++r)
    {
        const double phi = M_PI * r / rings;
        for (int s = 0; s < sectors; ++s)
        {
            const double theta = 2.0 * M_PI * s / sectors;
            sphere.addPoint(Point3(centre.x + radius * std::sin(phi) * std::cos(theta),
                                   centre.y - radius * std::cos(phi),
                                   centre.z + radius * std::sin(phi) * std::sin(theta)));
        }
    }
    sphere.addPoint(Point3(centre.x, centre.y + radius, centre.z));
    const int last = 1 + (rings - 1) * sectors;
    // Vertex 0 is the pole at -y and ring r starts at 1 + (r - 1) * 32; the modulo leads sector 32
    // back to 0 and closes the ring. With 16 rings there are 1 + 15 * 32 + 1 = 482 vertices, the
    // last one, 481, being the pole at +y, and 960 triangles.
    auto at = [&](int r, int s) { return 1 + (r - 1) * sectors + (s % sectors); };
    for (int s = 0; s < sectors; ++s)
    {
        sphere.addFace(IndexTriple(0, at(1, s + 1), at(1, s)));
        for (int r = 1; r + 1 < rings; ++r)
        {
            sphere.addFace(IndexTriple(at(r, s), at(r, s + 1), at(r + 1, s)));
            sphere.addFace(IndexTriple(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)));
        }
        sphere.addFace(IndexTriple(last, at(rings - 1, s), at(rings - 1, s + 1)));
    }
    sphere.ensureOctree();
    return sphere;
}

} // namespace

TEST(LSMCrown, CutOverlapLeavesAnUntouchedCrownAndClearsAPenetration)
{
    templates();
    {
        LSMCrown crown(19, 2, 0, false);
        crown.morphingOn = false;
        CObj3D away = sphereMesh(Point3(5.0, 0.0, 0.0), 0.5);
        const std::size_t points = crown.morphPoints.size();
        test::LogCapture log("morvane.models.lsmcrown");
        EXPECT_TRUE(crown.cutOverlap(away.octree));
        // A sphere that does not touch the crown ends the run before its first iteration. The
        // message is written all the same, and no morph point is added.
        EXPECT_EQ(log.messagesAt("INFO"),
                  std::vector<std::string>{
                      "Cut Overlap: Ran for 0 iteration(s); there are no remaining overlaps."});
        EXPECT_EQ(crown.morphPoints.size(), points);
    }
    // A sphere below the occlusal tip: the run ends clear or with a smaller overlap, the same twice.
    std::vector<std::vector<Point3>> meshes;
    for (int run = 0; run < 2; ++run)
    {
        LSMCrown crown(19, 2, 0, false);
        crown.morphingOn = false;
        crown.update();
        CObj3D sphere = sphereMesh(Point3(0.0, -0.36, 0.0), 0.1);
        auto overlapping = [&]
        {
            std::vector<double> down, normal;
            crown.distancesToSurface(down, sphere.octree, false, 0);
            crown.distancesToSurface(normal, sphere.octree, true, 0);
            double depth = 0.0;
            for (std::size_t i = 0; i < down.size(); ++i)
                if (down[i] < 0.0 && normal[i] < 0.0)
                    depth += -normal[i];
            return depth;
        };
        const double before = overlapping();
        ASSERT_GT(before, 0.0);
        test::LogCapture log("morvane.models.lsmcrown");
        const bool clear = crown.cutOverlap(sphere.octree);
        const std::vector<std::string> info = log.messagesAt("INFO");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].rfind("Cut Overlap: Ran for ", 0), 0u);
        const double after = overlapping();
        // The return value says whether the overlap is gone. It may be false when the run stops
        // early, and then a smaller overlap is still required.
        if (clear)
            EXPECT_EQ(after, 0.0);
        else
            EXPECT_LT(after, before);
        EXPECT_GT(crown.morphPoints.size(), 23u);
        meshes.push_back(crown.getMesh(false).points);
    }
    // Two runs from fresh crowns must give the same points bit for bit, so the result may not
    // depend on anything left behind by the first run.
    EXPECT_EQ(meshes[0], meshes[1]);
}

TEST(LSMCrown, BottomFitStaysFiniteForParallelOrCollapsedLines)
{
    templates();
    SnappedMolar molar;
    LSMCrown& crown = molar.crown;
    struct Case
    {
        const char* name;
        Point3 leftLast, rightLast, facialInner;
    };
    // Left-right parallel to facial-lingual; the inner facial point on its margin point's side axis
    // (a zero cross product); both inner left-right points equal.
    for (const Case& c :
         {Case{"parallel", Point3(1.0, 2.0, -1.0), Point3(1.0, 2.0, 1.0), Point3(0.0, 2.0, -1.0)},
          Case{"collapsed", Point3(0.5, 2.0, 0.0), Point3(0.5, 2.0, 0.0), Point3(0.0, 2.0, -1.0)}})
    {
        CrownBottomParameters bottom = crown.getBottomParameters();
        bottom.setFacialControlPoints({Point3(0.0, 1.0, -3.0), c.facialInner});
        bottom.setLingualControlPoints({Point3(0.0, 1.0, 3.0), Point3(0.0, 2.0, 1.0)});
        bottom.setLeftControlPoints({Point3(-3.0, 1.0, 0.0), c.leftLast});
        bottom.setRightControlPoints({Point3(3.0, 1.0, 0.0), c.rightLast});
        crown.setBottomParameters(bottom);
        // In the first case both lines run along z, so no single pair of nearest points exists; in
        // the second the left-right line has no direction at all. Either would bring a division by
        // zero into the search for the apex, and one value that is not finite would spread through
        // all the points moved with it.
        crown.fitBottomControlPoints();
        const CrownBottomParameters& b = crown.bottomParameters;
        for (const std::vector<Point3>& list : {b.getFacialControlPoints(), b.getLingualControlPoints(),
                                                b.getLeftControlPoints(), b.getRightControlPoints()})
            for (const Point3& p : list)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
        EXPECT_TRUE(std::isfinite(crown.bottomApex.x) && std::isfinite(crown.bottomApex.z)) << c.name;
        // The apex stays on the facial-lingual line.
        EXPECT_LT(
            Line(b.getFacialControlPoints()[1], b.getLingualControlPoints()[1]).distance(crown.bottomApex),
            1e-9)
            << c.name;
    }
}
