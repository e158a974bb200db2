/*
 * Checks the polyline's handling of its ends and the resizing and joining of a matrix of points. A
 * closed polyline may carry a copy of its first point at the end, and the tests pin down when that
 * copy is added, removed or left out of a calculation. Matrix cells are filled with their own row
 * and column, so a misplaced value shows where it came from. Invalid sizes and indices are
 * expected to throw.
 */
#include "geometry/curves/Polyline.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace KTV;

namespace
{
const Point3 p(0, 0, 0), q(1, 0, 0), w(1, 1, 0);

std::vector<Point3> pts(std::initializer_list<Point3> l)
{
    return std::vector<Point3>(l);
}

bool same(const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    // Comparing the lengths first keeps the indexing of b within range.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

TEST(Polyline, ClosingAndOpening)
{
    struct Case
    {
        std::vector<Point3> in;
        bool closedFlag;
        std::vector<Point3> out;
    };
    const Point3 nearP(0, 0, 0.5e-6);
    // A closed line gains a copy of its first point unless its ends already meet, and a gap of
    // 0.5e-6 counts as meeting. An open line loses its trailing copies, both of them in the third
    // case. An empty line stays empty, as there is no first point to copy.
    const Case cases[] = {
        {pts({p, q}), true, pts({p, q, p})},
        {pts({p, q}), false, pts({p, q})},
        {pts({p, q, w, p, p}), false, pts({p, q, w})},
        {pts({p, q, w, nearP}), true, pts({p, q, w, nearP})},
        {pts({p, q, w}), true, pts({p, q, w, p})},
        {pts({p, q, p}), false, pts({p, q})},
        {pts({}), true, pts({})},
    };
    for (const Case& c : cases)
    {
        Polyline line(c.in, c.closedFlag);
        line.updateClosure();
        EXPECT_TRUE(same(line.getPoints(), c.out));
    }
}

TEST(Polyline, OpenEndedness)
{
    // Two coinciding points still count as open, because they enclose nothing. With more points
    // the ends decide, and a gap of 2e-6 is too wide.
    EXPECT_TRUE(Polyline(pts({p, p}), true).isOpenEnded());
    EXPECT_FALSE(Polyline(pts({p, q, p}), true).isOpenEnded());
    EXPECT_TRUE(Polyline(pts({p, q, Point3(0, 0, 2e-6)}), true).isOpenEnded());
}

TEST(Polyline, StartIndexRotatesOrDoesNothing)
{
    const Point3 a(0, 0, 0), b(1, 0, 0), c(2, 0, 0), d(3, 0, 0);
    Polyline line(pts({a, b, c, d}), false);
    line.setStartIndex(2);
    EXPECT_TRUE(same(line.getPoints(), pts({c, d, a, b})));
    // Neither -1 nor 4, one past the last point, is a valid start, so the earlier rotation must
    // survive both calls.
    line.setStartIndex(-1);
    line.setStartIndex(4);
    EXPECT_TRUE(same(line.getPoints(), pts({c, d, a, b})));
}

TEST(Polyline, SegmentDirectionClampsIndex)
{
    const Polyline line(pts({p, q, w}), false);
    // An index below the range gives the first segment and one above it the last. Without any
    // segment the result is the zero vector.
    EXPECT_TRUE(line.getSegmentDirection(-5) == Vector3(1, 0, 0));
    EXPECT_TRUE(line.getSegmentDirection(99) == Vector3(0, 1, 0));
    EXPECT_TRUE(Polyline().getSegmentDirection(0) == Vector3(0, 0, 0));
}

TEST(Polyline, CentroidLeavesClosingCopyOut)
{
    // Counting the closing copy would pull the mean towards p, to (0.5, 0.25) instead of (2/3,
    // 1/3).
    EXPECT_TRUE(Polyline(pts({p, q, w, p}), true).getCentroid() == Point3(2.0 / 3, 1.0 / 3, 0));
    EXPECT_TRUE(Polyline(pts({p, q}), false).getCentroid() == Point3(0.5, 0, 0));
    EXPECT_TRUE(Polyline(pts({w}), false).getCentroid() == w);
    EXPECT_TRUE(Polyline().getCentroid() == Point3());
    const Polyline copy(Polyline(pts({p, q}), true));
    EXPECT_TRUE(copy.isClosed());
    // The closed flag alone adds no point: the size stays 2 and the last point is q until
    // updateClosure is called.
    EXPECT_EQ(copy.size(), 2);
    EXPECT_TRUE(copy.getFirstPoint() == p);
    EXPECT_TRUE(copy.getLastPoint() == q);
}

namespace
{
// Each cell holds (base + row, column, 0). Different bases tell joined blocks apart.
PointMatrix numbered(unsigned rows, unsigned cols, double base = 0)
{
    PointMatrix m(rows, cols);
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            m.getPoint(i, j) = Point3(base + i, j, 0);
    return m;
}
} // namespace

TEST(PointMatrix, AppendBelowRightAndIntoEmpty)
{
    PointMatrix empty(0, 5);
    EXPECT_THROW(empty.getRow(0), std::out_of_range);
    // Direction 0 appends to the right and 1 below. A matrix without rows takes the shape of the
    // other in either direction, even though its 5 columns do not match the 3 being added.
    empty.append(numbered(2, 3), 0);
    EXPECT_EQ(empty.rows(), 2u);
    EXPECT_EQ(empty.cols(), 3u);
    PointMatrix empty2(0, 5);
    empty2.append(numbered(2, 3), 1);
    EXPECT_EQ(empty2.cols(), 3u);

    PointMatrix tall = numbered(4, 3);
    tall.append(numbered(2, 3, 10), 1);
    ASSERT_EQ(tall.rows(), 6u);
    // Rows 4 and 5 come from the block with base 10, while row 3 still holds its own value.
    EXPECT_EQ(tall.getPoint(4, 0).x, 10);
    EXPECT_EQ(tall.getPoint(5, 2).x, 11);
    EXPECT_EQ(tall.getPoint(3, 1).x, 3);

    PointMatrix wide = numbered(4, 3);
    try
    {
        // Joining side by side needs equal row counts, and 2 does not match 4. The column count
        // checked afterwards shows that the failed call changed nothing.
        wide.append(numbered(2, 3), 0);
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "PointMatrix::append, size mismatches");
    }
    EXPECT_EQ(wide.cols(), 3u);
    wide.append(numbered(4, 2, 20), 0);
    EXPECT_EQ(wide.cols(), 5u);
    EXPECT_EQ(wide.getPoint(3, 4).x, 23);
    // Appending a matrix to itself must read the old cells correctly while the storage grows. Row
    // 7 repeats row 3, so its last cell is 23 again.
    wide.append(wide, 1);
    EXPECT_EQ(wide.rows(), 8u);
    EXPECT_EQ(wide.getPoint(7, 4).x, 23);
}

// Cells keep their row and column when the width changes, and cells added by growing are zero
// points.
TEST(PointMatrix, ResizeKeepsTopLeftBlock)
{
    PointMatrix m = numbered(3, 3);
    m.resize(2, 2);
    EXPECT_EQ(m.getPoint(1, 1).y, 1);
    PointMatrix g = numbered(3, 3);
    g.resize(4, 4);
    EXPECT_TRUE(g.getPoint(2, 2) == Point3(2, 2, 0));
    EXPECT_TRUE(g.getPoint(3, 3) == Point3(0, 0, 0));
    g.clear();
    EXPECT_EQ(g.rows(), 0u);
}

TEST(PointMatrix, RowsColumnsFlipAndScale)
{
    PointMatrix m = numbered(3, 2);
    EXPECT_THROW(m.getRow(3), std::out_of_range);
    EXPECT_EQ(m.getRow(2)->x, 2);
    // The caller supplies the storage for a column, one point per row, hence 3.
    Point3 column[3];
    EXPECT_THROW(m.getColumn(2, column), std::out_of_range);
    m.getColumn(1, column);
    EXPECT_TRUE(column[2] == Point3(2, 1, 0));
    EXPECT_EQ(m.getRowPoints(1).size(), 2);
    EXPECT_EQ(m.getColumnPoints(1).size(), 3);
    EXPECT_EQ(m.toPointVector().getPoint(5).x, 2);
    // The flipped matrix is a separate result. Had m itself been reversed, the scaled cell (2, 1)
    // below would have x = 0 instead of 4.
    EXPECT_EQ(m.flipRows().getPoint(0, 0).x, 2);
    m *= 2;
    EXPECT_TRUE(m.getPoint(2, 1) == Point3(4, 2, 0));
    PointMatrix copy(m);
    PointMatrix assigned;
    assigned = m;
    EXPECT_TRUE(copy.getPoint(2, 1) == assigned.getPoint(2, 1));
}
