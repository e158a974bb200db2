// OpenCASCADE's IGES reader reads the writer's files back.

#include "export/iges/AscToIges.h"
#include "export/iges/IgesFile.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/tests/IgesTestSupport.h"
#include "geometry/transforms/Transformer.h"

#include <IGESControl_Reader.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>
#include <IGESGeom_TransformationMatrix.hxx>
#include <gp_GTrsf.hxx>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace KTV;
using namespace KTV::test;

namespace
{
// The model of a file; it lives as long as its reader.
struct ReadFile
{
    // The expectation is non-fatal, as a fatal assertion cannot be used in a constructor, so a
    // failed read still leaves an object behind. A test that needs the model has to check it or
    // its entities before going on.
    explicit ReadFile(const fs::path& path)
    {
        EXPECT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone) << path;
        model = reader.IGESModel();
    }
    IGESControl_Reader reader;
    Handle(IGESData_IGESModel) model;
};
} // namespace

// Two circles go into one list, the first with a placement and the second without, so that one
// file shows both ways of writing a curve. The expected numbers repeat those in appendCircle and
// must change with them.
TEST(IgesOpenCascadeRead, PolesWeightsKnotsAndPlacementReadBack)
{
    TempFolder folder("iges-occt");
    const double rotation[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const double translation[3] = {10, -2.5, 3};
    IgesList list;
    appendCircle(list, rotation, translation);
    appendCircle(list);
    const fs::path file = folder.path / "circles.igs";
    IgesGlobalSection* section = nullptr;
    ASSERT_EQ(IgesFile::write(file.string(), list.head, 1, section, "", -1, -1), 0);

    ReadFile read(file);
    const Handle(IGESData_IGESModel)& model = read.model;
    ASSERT_FALSE(model.IsNull());
    // The placed circle yields a matrix and a curve, the plain one a curve alone: 2 + 1 = 3
    // entities. Entities are numbered from 1, with the matrix ahead of the curve that uses it.
    ASSERT_EQ(model->NbEntities(), 3);
    EXPECT_EQ(model->GlobalSection().UnitFlag(), 2);
    EXPECT_STREQ(model->GlobalSection().UnitName()->ToCString(), "MM");

    auto matrix = Handle(IGESGeom_TransformationMatrix)::DownCast(model->Entity(1));
    ASSERT_FALSE(matrix.IsNull());
    // Data takes a row and a column counted from 1, and column 4 holds the translation. Data(1, 2)
    // is therefore rotation[1] = -1, and Data(2, 4) is translation[1] = -2.5.
    EXPECT_DOUBLE_EQ(matrix->Data(1, 2), -1.0);
    EXPECT_DOUBLE_EQ(matrix->Data(1, 4), 10.0);
    EXPECT_DOUBLE_EQ(matrix->Data(2, 4), -2.5);

    // The weight of a corner pole is cos 45°, about 0.7071, which makes each quadratic span an
    // exact quarter circle. The poles are compared as plain coordinates, so a corner must read
    // back as (5, 5) and not multiplied by its weight.
    const double w = std::sqrt(0.5);
    const double poles[9][2] = {{5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5}, {5, 0}};
    // The count is poles + degree + 1 = 9 + 2 + 1 = 12. The triple end knots clamp the curve to
    // its first and last pole.
    const double knots[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    // Both curves must hold the same untransformed poles: the placement stays in the matrix
    // entity, and HasTransf is the only expectation that differs between them.
    for (int e : {2, 3})
    {
        auto curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(e));
        ASSERT_FALSE(curve.IsNull()) << e;
        EXPECT_EQ(curve->Degree(), 2);
        EXPECT_TRUE(curve->IsClosed());
        // The flags are those handed to setData, not facts worked out from the shape: the circle
        // does lie in a plane, yet the flag reads false.
        EXPECT_FALSE(curve->IsPlanar());
        EXPECT_FALSE(curve->IsPeriodic());
        // With Standard_True the reader returns the flag recorded in the file; without it the
        // answer would be computed from the weights.
        EXPECT_FALSE(curve->IsPolynomial(Standard_True));
        ASSERT_EQ(curve->NbPoles(), 9);
        ASSERT_EQ(curve->NbKnots(), 12);
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_NEAR(curve->Pole(i).X(), poles[i][0], 1e-12);
            EXPECT_NEAR(curve->Pole(i).Y(), poles[i][1], 1e-12);
            EXPECT_NEAR(curve->Weight(i), i % 2 ? w : 1.0, 1e-12);
        }
        // Knot indices start at minus the degree, so for degree 2 they run from -2 to 9 while the
        // array runs from 0 to 11.
        for (int i = 0; i < 12; ++i)
            EXPECT_DOUBLE_EQ(curve->Knot(i - 2), knots[i]);
        EXPECT_DOUBLE_EQ(curve->UMin(), 0.0);
        EXPECT_DOUBLE_EQ(curve->UMax(), 1.0);
        EXPECT_EQ(curve->HasTransf(), e == 2);
    }
    // The placed curve's first pole lands at R (5, 0, 0) + T.
    auto placed = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(2));
    // The rotation turns (5, 0, 0) into (0, 5, 0), and adding (10, -2.5, 3) gives (10, 2.5, 3).
    const gp_Pnt moved = placed->TransformedPole(0);
    EXPECT_NEAR(moved.X(), 10.0, 1e-12);
    EXPECT_NEAR(moved.Y(), 2.5, 1e-12);
    EXPECT_NEAR(moved.Z(), 3.0, 1e-12);
}

// The twelve points go once round the ring without repeating the first, so the closing of the
// curve has to come from the converter. The upper-case extension shows that ".ASC" is accepted
// too.
TEST(IgesOpenCascadeRead, ConvertedPointFileIsAClosedCurveThroughItsPoints)
{
    TempFolder folder("iges-asc");
    const fs::path asc = folder.path / "ring.ASC";
    {
        std::ofstream out(asc);
        for (int i = 0; i < 12; ++i)
        {
            const double a = 2.0 * M_PI * i / 12.0;
            out << 4.0 * std::cos(a) << ' ' << 4.0 * std::sin(a) << " 1\n";
        }
    }
    Transformer identity;
    // Elements 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix; the others are left as a new
    // Transformer has them.
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;
    const fs::path igs = folder.path / "ring.igs";
    ASSERT_EQ(convertAscToIges(asc.string(), igs.string(), identity, 2), 0);

    ReadFile read(igs);
    const Handle(IGESData_IGESModel)& model = read.model;
    ASSERT_EQ(model->NbEntities(), 1);
    auto curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
    ASSERT_FALSE(curve.IsNull());
    EXPECT_EQ(curve->Degree(), 2);
    EXPECT_TRUE(curve->IsClosed());
    // Neither the level nor the colour is passed in by the test, so both are values the converter
    // sets itself.
    EXPECT_EQ(curve->Level(), 100);
    EXPECT_EQ(curve->RankColor(), 4);
    // A clamped curve starts and ends on its first point.
    EXPECT_NEAR(curve->Pole(0).X(), 4.0, 1e-9);
    EXPECT_NEAR(curve->Pole(curve->NbPoles() - 1).X(), 4.0, 1e-9);
    EXPECT_NEAR(curve->Pole(0).Z(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(curve->UMin(), curve->Knot(0));
    // The parameter range ends at knot index poles - degree, here NbPoles() - 2. For the nine-pole
    // circle above that is index 7, the first of the three end knots.
    EXPECT_DOUBLE_EQ(curve->UMax(), curve->Knot(curve->NbPoles() - 2));
}

namespace
{
// Writes the points of a ring of radius 4 at height z; every fourth one lies on the ring, the
// others at radius outlier when given.
void writeRing(const fs::path& path, int count, double outlier)
{
    std::ofstream out(path);
    for (int i = 0; i < count; ++i)
    {
        const double a = 2.0 * M_PI * i / count;
        // An outlier of 0 means that no point leaves the ring. Otherwise only indices 0, 4, 8 and
        // so on stay at radius 4, the very points that a thinning to every fourth one keeps.
        const double r = i % 4 == 0 || outlier == 0.0 ? 4.0 : outlier;
        out << r * std::cos(a) << ' ' << r * std::sin(a) << " 1\n";
    }
}

// Distance is measured from the z axis. With positive weights a curve stays within the hull of its
// poles, so one that passes through a point at radius 100 must have a pole at least that far out.
double largestPoleRadius(const Handle(IGESGeom_BSplineCurve) & curve)
{
    double largest = 0.0;
    for (int i = 0; i < curve->NbPoles(); ++i)
        largest = std::max(largest, std::hypot(curve->Pole(i).X(), curve->Pole(i).Y()));
    return largest;
}
} // namespace

TEST(AscToIges, ResultsFollowInputsAndOutputs)
{
    TempFolder folder("asc-table");
    writeRing(folder.path / "ring.asc", 12, 0.0);
    writeRing(folder.path / "three.asc", 3, 0.0);
    writeRing(folder.path / "ring.txt", 12, 0.0);
    Transformer identity;
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;
    const struct
    {
        std::string source;
        std::string target;
        int result;
    } cases[] = {
        {"ring.asc", "out.igs", 0},   {"ring.txt", "out.igs", -1},    {"missing.asc", "out.igs", -1},
        {"ring.asc", "out.iges", -1}, {"ring.asc", "no/out.igs", -1}, {"three.asc", "out.igs", -3},
    };
    for (const auto& c : cases)
    {
        // The output of the case before must go, or the existence check below would see an old
        // file.
        fs::remove(folder.path / "out.igs");
        EXPECT_EQ(convertAscToIges((folder.path / c.source).string(), (folder.path / c.target).string(),
                                   identity, 2),
                  c.result)
            << c.source << " " << c.target;
        // The check looks at out.igs even when the target has another name, and a refused
        // conversion, such as the one with three points, must leave no such file.
        EXPECT_EQ(fs::exists(folder.path / "out.igs"), c.result == 0) << c.source;
    }
}

// With 84 points the outliers at radius 100 are dropped, leaving 21 points on the ring; with 80
// points they are kept. The two files thus hold the limit between these counts.
TEST(AscToIges, LongListsKeepEveryFourthPointAndThePlacementMovesThem)
{
    TempFolder folder("asc-thin");
    writeRing(folder.path / "thinned.asc", 84, 100.0);
    writeRing(folder.path / "kept.asc", 80, 100.0);
    Transformer lifted;
    for (int i = 0; i < 4; ++i)
        lifted.m[5 * i] = 1.0;
    // Element 11 is row 2, column 3, the shift along z. The points at z = 1 must then come out at
    // 1 + 5 = 6, in the poles themselves and not in a separate matrix.
    lifted.m[11] = 5.0;
    for (const auto& [name, thinned] : {std::pair<const char*, bool>{"thinned", true}, {"kept", false}})
    {
        const fs::path igs = folder.path / (std::string(name) + ".igs");
        ASSERT_EQ(
            convertAscToIges((folder.path / (std::string(name) + ".asc")).string(), igs.string(), lifted, 3),
            0);
        ReadFile read(igs);
        const Handle(IGESData_IGESModel)& model = read.model;
        auto curve = Handle(IGESGeom_BSplineCurve)::DownCast(model->Entity(1));
        ASSERT_FALSE(curve.IsNull());
        EXPECT_EQ(curve->Degree(), 3);
        EXPECT_EQ(largestPoleRadius(curve) < 10.0, thinned) << name;
        EXPECT_NEAR(curve->Pole(0).Z(), 6.0, 1e-9);
    }
}
