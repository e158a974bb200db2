/*
 * Tests the curve work of the IGES view: thinning a point list, resampling a closed ring, evening
 * out the spacing, and writing a rational B-spline curve. The point-list tests compare results
 * with small tables or with a known circle. The curve test decodes the flat parameter list of the
 * written entity by position, through WrittenCurve, so its checks depend on the order of
 * parameters in entity type 126.
 */
#include "export/views/ExportIgesView.h"
#include "export/iges/IgesNode.h"
#include "export/iges/IgesParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace KTV;

namespace
{
// Makes the view usable without a component: body is a stub, the fit degree goes straight into the
// inherited member, and the temporary subfolder becomes readable.
class CurveView : public ExportIgesView
{
public:
    explicit CurveView(int degree) : ExportIgesView("curve", nullptr) { m_degree = degree; }
    bool body(std::ostream&) override { return true; }
    const std::string& subfolder() const { return m_temporarySubfolder; }
};

// Evenly spaced points starting at (radius, 0, 0). The start is not repeated at the end, so a test
// that wants a closed list must add a closing point itself.
std::vector<Point3> ring(int count, double radius)
{
    std::vector<Point3> points;
    for (int i = 0; i < count; ++i)
    {
        const double a = 2.0 * M_PI * i / count;
        points.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0);
    }
    return points;
}

// Flattens the linked parameters in list order, so that a parameter can be reached by its index.
std::vector<double> values(const IgesNode* node)
{
    std::vector<double> all;
    for (const IgesParameter* p = node->parameters; p; p = p->next)
        all.push_back(p->value);
    return all;
}

// The entity of one writeCurve call and its parameter values.
struct WrittenCurve
{
    // The node pointers are null before the call and are filled by reference. If nothing was
    // written, parameters stays empty and the accessors below must not be used.
    WrittenCurve(CurveView& view, const std::vector<Point3>& points, bool closed)
    {
        written = view.writeCurve(&points, tail, head, nullptr, closed);
        if (head)
            parameters = values(head);
    }
    // Owns the list that writeCurve built; head and tail are valid only while this object lives.
    ~WrittenCurve() { IgesNode::freeList(head); }
    // The entity stores the highest control point index, not the count: a stored 14 means 15
    // poles.
    int controlPoints() const { return static_cast<int>(parameters[1]) + 1; }
    int degree() const { return static_cast<int>(parameters[2]); }
    // Skips the seven leading values, the knots (poles + degree + 1) and one weight per pole. With
    // 15 poles and degree 3 the coordinates start at 7 + 19 + 15 = 41, so pole 2 starts at 47.
    Point3 pole(int i) const
    {
        const std::size_t first =
            7 + static_cast<std::size_t>(controlPoints() + degree() + 1 + controlPoints());
        const std::size_t at = first + 3 * static_cast<std::size_t>(i);
        return Point3(parameters[at], parameters[at + 1], parameters[at + 2]);
    }
    double knot(int i) const { return parameters[7 + static_cast<std::size_t>(i)]; }
    bool written = false;
    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
    std::vector<double> parameters;
};
} // namespace

TEST(ExportIgesView, DecimateKeepsEveryStepthPointOfLongEnoughLists)
{
    CurveView view(2);
    // The first two rows sit on either side of the limit of four times the step: 15 points at step
    // 4 are refused, 16 accepted. Step 1 is refused although 10 points would be enough by that
    // measure.
    const struct
    {
        int count;
        int step;
        int result;
        std::vector<int> kept;
    } cases[] = {
        {15, 4, -1, {}}, {16, 4, 0, {0, 4, 8, 12}}, {17, 4, 0, {0, 4, 8, 12, 16}},
        {10, 1, -1, {}}, {8, 2, 0, {0, 2, 4, 6}},
    };
    for (const auto& c : cases)
    {
        std::vector<Point3> points;
        // The x value is the point's original index, so the surviving points tell which ones were
        // kept.
        for (int i = 0; i < c.count; ++i)
            points.emplace_back(i, 0, 0);
        EXPECT_EQ(view.decimate(points, c.step), c.result) << c.count << " " << c.step;
        // A refused call has to leave the list at its full length; there are no kept indices to
        // compare.
        if (c.result != 0)
        {
            EXPECT_EQ(static_cast<int>(points.size()), c.count);
            continue;
        }
        ASSERT_EQ(points.size(), c.kept.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].x, c.kept[i]);
    }
}

TEST(ExportIgesView, ResampledClosedCurveLiesOnTheRing)
{
    CurveView view(-1);
    // Step 2 thins the 64 points to 32. The 25 samples include the start twice, which leaves 24
    // gaps of about 1.31 on a circle of radius 5.
    std::vector<Point3> points = ring(64, 5.0);
    std::vector<Point3> out;
    EXPECT_EQ(view.resampleClosedCurve(points, out, 25, 2), 0);
    EXPECT_EQ(points.size(), 32u) << "the input is thinned";
    ASSERT_EQ(out.size(), 25u);
    for (const Point3& p : out)
        EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 0.01);
    EXPECT_NEAR(distance(out.front(), out.back()), 0.0, 1e-9);
    // Compares the first gap with one on the opposite side of the ring, to show that the samples
    // are evenly spread.
    EXPECT_NEAR(distance(out[0], out[1]), distance(out[12], out[13]), 0.05);
}

TEST(ExportIgesView, EqualizeSpacingDropsCrowdedPointsAndKeepsTheEnds)
{
    CurveView view(2);
    const struct
    {
        std::vector<Point3> points;
        bool closed;
        int result;
        std::vector<Point3> expected;
    } cases[] = {
        // One very short segment in the middle: the point at its end goes.
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.05, 0, 0}, {3, 0, 0}, {4, 0, 0}},
         false,
         0,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
        // A closed list gets its first point appended.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         true,
         0,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        // An open list loses a last point that repeats the first.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, false, 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        // Crowded points at the end: the last kept point becomes the last input point.
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.01, 0, 0}, {2.02, 0, 0}},
         false,
         0,
         {{0, 0, 0}, {1, 0, 0}, {2.02, 0, 0}}},
        // Too short: unchanged.
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false, -1, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k)
    {
        // The call edits the list in place, so it works on a copy. The last case also ends on its
        // first point, yet keeps it: the length is judged before a repeated end is dropped.
        std::vector<Point3> points = cases[k].points;
        EXPECT_EQ(view.equalizeSpacing(points, cases[k].closed), cases[k].result) << k;
        ASSERT_EQ(points.size(), cases[k].expected.size()) << k;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(distance(points[i], cases[k].expected[i]), 0.0, 1e-12) << k << " " << i;
    }
}

TEST(ExportIgesView, WriteCurveClosesFitsAndAppendsOneRationalCurve)
{
    CurveView cubic(-1);
    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
    EXPECT_FALSE(cubic.writeCurve(nullptr, tail, head, nullptr, true));
    EXPECT_EQ(head, nullptr);

    // Each list built from this ring has 13 points and ends at a different distance from the start
    // (4, 0, 0), so that each takes another way of closing.
    const std::vector<Point3> base = ring(12, 4.0);
    std::vector<Point3> nearlyClosed = base;
    nearlyClosed.emplace_back(4.0, 0.005, 0.0);
    std::vector<Point3> farOpen = base;
    farOpen.emplace_back(4.0, 0.5, 0.0);
    std::vector<Point3> closedWithin = base;
    closedWithin.emplace_back(4.0, 5e-7, 0.0);

    const WrittenCurve moved(cubic, nearlyClosed, true);
    const WrittenCurve appended(cubic, farOpen, true);
    const WrittenCurve coinciding(cubic, closedWithin, true);
    const WrittenCurve open(cubic, base, false);
    for (const WrittenCurve* c : {&moved, &appended, &coinciding, &open})
    {
        ASSERT_TRUE(c->written);
        // One node at both ends of the list shows that the call appended a single entity.
        ASSERT_EQ(c->head, c->tail);
        EXPECT_EQ(c->head->entityType, 126);
        EXPECT_EQ(c->head->matrixPointer, 0) << "no placement, no matrix";
        EXPECT_EQ(c->degree(), 3) << "degree -1 fits a cubic";
        EXPECT_EQ(c->parameters[3], 0.0) << "not planar";
        EXPECT_EQ(c->parameters[5], 0.0) << "rational";
        EXPECT_EQ(c->parameters[6], 0.0) << "not periodic";
        const int n = c->controlPoints();
        // Seven leading values, n + 4 knots for a cubic, n weights, 3n coordinates and the two
        // range ends: 15 poles make 7 + 19 + 15 + 45 + 2 = 88.
        ASSERT_EQ(c->parameters.size(), 7u + static_cast<std::size_t>(n + 4 + n + 3 * n + 2));
        EXPECT_EQ(c->parameters[c->parameters.size() - 2], c->knot(3)) << "V(0) = knot[p]";
        EXPECT_EQ(c->parameters.back(), c->knot(n)) << "V(1) = knot[n]";
    }
    EXPECT_EQ(moved.parameters[4], 1.0);
    EXPECT_EQ(open.parameters[4], 0.0) << "PROP2 is the caller's flag";
    // 0.005 apart: the last point became the first; 0.5 apart: the first was appended.
    EXPECT_NEAR(distance(moved.pole(moved.controlPoints() - 1), base.front()), 0.0, 1e-9);
    EXPECT_NEAR(distance(appended.pole(appended.controlPoints() - 1), base.front()), 0.0, 1e-9);
    EXPECT_EQ(appended.controlPoints(), moved.controlPoints() + 1);
    EXPECT_EQ(coinciding.controlPoints(), moved.controlPoints()) << "ends within 1e-6: nothing added";

    // A degree other than -1 is used as given.
    CurveView quadratic(2);
    const WrittenCurve second(quadratic, nearlyClosed, true);
    EXPECT_EQ(second.degree(), 2);
}

TEST(ExportIgesView, TemporarySubfolderAndType)
{
    CurveView view(2);
    EXPECT_TRUE(view.subfolder().empty());
    view.setTemporarySubfolder("H123-8");
    EXPECT_EQ(view.subfolder(), "H123-8");
    EXPECT_EQ(view.getTypeId(), 9208);
    EXPECT_TRUE(view.isA(9208));
    // isA accepts 9216 besides the view's own identifier 9208, while an unrelated one is refused.
    EXPECT_TRUE(view.isA(9216));
    EXPECT_FALSE(view.isA(9205));
}
