/*
 * Checks the growable point list: element access, measurements, sorting, solving a linear system
 * in place, and reading and writing as text. Indices past the end grow the list on writing, while
 * a closest-point query on an empty list throws. The file tests write into a temporary folder that
 * lasts as long as its object and compare the complete text, so a change in spacing or decimals
 * shows up.
 */
#include "geometry/vocabulary/PointVector.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

using namespace KTV;

namespace
{
// Returns the complete contents; a file that cannot be opened gives an empty string, just like an
// empty file.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates a folder with a unique name and deletes it with its contents on destruction, also when a
// test returns early. Paths obtained from file() are usable only while the object lives.
class PointListFolder
{
public:
    PointListFolder()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/pointvector-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~PointListFolder() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
} // namespace

TEST(PointVector, SetPointGrowsWithZeroPoints)
{
    PointVector three(3);
    three.setPoint(3, Point3(1, 2, 3));
    EXPECT_EQ(three.size(), 4);
    EXPECT_TRUE(three.getPoint(3) == Point3(1, 2, 3));
    PointVector one(1);
    // Writing index 3 of a one-point list creates the missing points 1 and 2 as zeros; index 3 of
    // a three-point list above is a plain append.
    one.setPoint(3, Point3(1, 2, 3));
    EXPECT_EQ(one.size(), 4);
    EXPECT_TRUE(one.getPoint(1) == Point3(0, 0, 0));
    EXPECT_TRUE(one.getPoint(2) == Point3(0, 0, 0));
}

TEST(PointVector, LengthCentroidBoundsAndClosestPoint)
{
    EXPECT_EQ(PointVector().getLength(), 0);
    EXPECT_EQ(PointVector(1).getLength(), 0);
    PointVector path(std::vector<Point3>{Point3(0, 0, 0), Point3(3, 4, 0), Point3(3, 4, 12)});
    // The length sums the steps between neighbours, 5 and 12; the path is not closed.
    EXPECT_EQ(path.getLength(), 17);
    EXPECT_TRUE(path.getCentroid() == Point3(2, 8.0 / 3, 4));
    Triplet lo, hi;
    path.getBounds(lo, hi);
    EXPECT_TRUE(lo == Triplet(0, 0, 0));
    EXPECT_TRUE(hi == Triplet(3, 4, 12));

    PointVector tie(std::vector<Point3>{Point3(0, 0, 0), Point3(2, 0, 0)});
    // The query is equally far from both points, and the earlier one wins.
    EXPECT_TRUE(tie.getClosestPt(Point3(1, 0, 0)) == Point3(0, 0, 0));
    EXPECT_EQ(tie.getClosestDistance(Point3(1.5, 0, 0)), 0.5);
    try
    {
        PointVector().getClosestPt(Point3());
        // Reached only if nothing was thrown; without it a missing exception would let the test
        // pass.
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "PointVector::getClosestPt() called from a zero-size instance");
    }
}

TEST(PointVector, AppendPrependScaleAndAssignment)
{
    PointVector a(std::vector<Point3>{Point3(1, 0, 0)});
    a.prepend(Point3(0, 0, 0));
    a.append(Point3(2, 0, 0));
    // The list is appended to itself, so the source grows during the call. Exactly the three old
    // points must be added: index 3 is the first point again and index 5 the last, x = 2, scaled
    // to 4 below.
    a.append(a);
    EXPECT_EQ(a.size(), 6);
    EXPECT_EQ(a.getPoint(3).x, 0);
    a.scale(2);
    EXPECT_EQ(a.getPoint(5).x, 4);
    EXPECT_EQ(a.getCoordinate(5, 0), 4);
    EXPECT_EQ(a.getCoordinate(5, 7), 0);

    PointVector b;
    b.firstAuxiliaryPoint() = Point3(7, 7, 7);
    b.secondAuxiliaryPoint() = Point3(8, 8, 8);
    PointVector c;
    // Assignment carries over the two auxiliary points even when the list itself is empty.
    c = b;
    EXPECT_TRUE(c.firstAuxiliaryPoint() == Point3(7, 7, 7));
    EXPECT_TRUE(c.secondAuxiliaryPoint() == Point3(8, 8, 8));
}

TEST(PointVector, ToPointMatrixNeedsExactCount)
{
    PointVector five(5), six(6);
    for (int i = 0; i < 6; ++i)
        six.setPoint(i, Point3(i, 0, 0));
    // Five points cannot fill a 2 x 3 grid; nothing is padded or cut, and an empty matrix comes
    // back.
    const PointMatrix none = five.toPointMatrix(2, 3);
    EXPECT_EQ(none.rows(), 0u);
    const PointMatrix grid = six.toPointMatrix(2, 3);
    ASSERT_EQ(grid.rows(), 2u);
    // The grid is filled row by row: row 1, column 0 holds point 1 * 3 + 0 = 3, and column 2 holds
    // point 5.
    EXPECT_EQ(grid.getPoint(1, 0).x, 3);
    EXPECT_EQ(grid.getPoint(1, 2).x, 5);
    const PointMatrix row = six.toRowMatrix();
    EXPECT_EQ(row.rows(), 1u);
    EXPECT_EQ(row.cols(), 6u);
}

TEST(PointVector, SortIndicesWritesIndicesOrRelabels)
{
    PointVector p(std::vector<Point3>{Point3(0, 0, 3), Point3(0, 0, 1), Point3(0, 0, 2)});
    std::vector<int> order;
    // The z values 3, 1, 2 sort to the point order 1, 2, 0.
    p.sortIndices(2, order);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    // A list of matching length is taken as labels for the points and is put into sorted order:
    // 20, 30, 10. To get plain indices, pass an empty list.
    order = {10, 20, 30};
    p.sortIndices(2, order);
    EXPECT_EQ(order, (std::vector<int>{20, 30, 10}));
    // One label for three points does not match, so the list is replaced by plain indices. Axis 9
    // sorts by z, just as axis 2 does.
    order = {5};
    p.sortIndices(9, order);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

TEST(PointVector, SolveReplacesPointsWithSolution)
{
    Matrix<double> a(2, 2);
    a(0, 0) = 2;
    a(1, 1) = 4;
    PointVector p(std::vector<Point3>{Point3(2, 4, 6), Point3(4, 8, 12)});
    // The points are the right-hand sides, one system each for x, y and z, and are overwritten by
    // the solution: (2, 4, 6) / 2 and (4, 8, 12) / 4 both give (1, 2, 3). The return value is 1
    // here, when the system can be solved.
    EXPECT_EQ(p.solve(a), 1);
    EXPECT_TRUE(p.getPoint(0) == Point3(1, 2, 3));
    EXPECT_TRUE(p.getPoint(1) == Point3(1, 2, 3));
}

TEST(PointVector, TextFileFormats)
{
    PointListFolder dir;
    PointVector p(std::vector<Point3>{Point3(1, 2, 3), Point3(-0.5, 0, 1e-7)});
    struct Case
    {
        int format;
        const char* text;
    };
    // Format 0 writes a labelled listing, 1 puts the count first and 2 writes bare coordinates;
    // the unknown format 7 falls back to 2. Six decimals are kept, so 1e-7 is written as zero.
    const Case cases[] = {
        {0, "points[0] = Point3 (1.000000, 2.000000, 3.000000);\npoints[1] = Point3 (-0.500000, 0.000000, "
            "0.000000);\n"},
        {1, "2\n1.000000 2.000000 3.000000\n-0.500000 0.000000 0.000000\n"},
        {2, "1.000000 2.000000 3.000000\n-0.500000 0.000000 0.000000\n"},
        {7, "1.000000 2.000000 3.000000\n-0.500000 0.000000 0.000000\n"},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("points" + std::to_string(c.format) + ".txt");
        EXPECT_TRUE(p.write(path, c.format));
        EXPECT_EQ(readAll(path), c.text);
    }
    // Rewriting replaces the file.
    const std::string path = dir.file("points2.txt");
    PointVector(std::vector<Point3>{Point3(9, 9, 9)}).write(path, 2);
    EXPECT_EQ(readAll(path), "9.000000 9.000000 9.000000\n");
    EXPECT_FALSE(p.write(dir.file("missing/points.txt"), 2));
}

TEST(PointVector, WriteIgnoresProcessLocale)
{
    // setlocale returns null when the locale is not installed; the test then runs without a
    // decimal comma, and the failure message tells which case applied.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    PointListFolder dir;
    const std::string path = dir.file("p.txt");
    PointVector(std::vector<Point3>{Point3(1.5, 0, 0)}).write(path, 2);
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(readAll(path), "1.500000 0.000000 0.000000\n") << (german ? "de_DE" : "no de_DE locale here");
}

TEST(PointVector, ReadSkipsCountAndDropsPartialTriplet)
{
    std::istringstream in("2 1 2 3 4 5 6 7");
    PointVector p(std::vector<Point3>{Point3(9, 9, 9)});
    // The leading 2 is skipped as a count, and 7 is dropped because it starts an incomplete
    // triplet. The old point (9, 9, 9) is replaced, not kept in front.
    EXPECT_EQ(p.read(in, true), 2);
    EXPECT_TRUE(p.getPoint(0) == Point3(1, 2, 3));
    EXPECT_TRUE(p.getPoint(1) == Point3(4, 5, 6));
    std::istringstream plain("1 2 3\n4 5 6\n");
    // Without a count the first number is already a coordinate. The result is 2 and not 4, because
    // the points from the earlier read are not counted.
    EXPECT_EQ(p.read(plain, false), 2);
}
