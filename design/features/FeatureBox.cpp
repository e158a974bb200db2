/*
 * Holds a box of eight corners and carries point lists, surface grids and gingival outlines along
 * with it. Moves and scales reach the corners and these containers together, and are skipped as a
 * whole when corners are missing, so the parts keep their relative places. The name tables tie the
 * arrays to the file, serving both the writer and the lookup by name. Two further functions relate
 * one box to another, either by axes and a midpoint or by an affine map of the corner edges.
 */
#include "design/features/FeatureBox.h"

#include "design/features/DrawSink.h"

#include "geometry/transforms/Rotation.h"

#include <cmath>
#include <ostream>

namespace KTV
{

// Entry i names lists[i], and write relies on the positions: 0 to 3 carry the pseudo attribute, 4
// to 8 come before the box element, 9 and 10 after it. Reordering the entries changes the file as
// well as the lookup.
const char* const FeatureBox::pointListNames[pointListCount] = {"contact points",
                                                                "cusp points",
                                                                "facial points",
                                                                "lingual points",
                                                                "facial interstice points",
                                                                "lingual interstice points",
                                                                "facial root points",
                                                                "lingual root points",
                                                                "lateral root points",
                                                                "left contact plane",
                                                                "right contact plane"};

// Entry i names grids[i], and the grid elements appear in the file in this order.
const char* const FeatureBox::gridNames[gridCount] = {
    "interstice planes",        "facial contact surface",          "lingual contact surface",
    "occlusal contact surface", "facial contact surface extended", "lingual contact surface extended"};

FeatureBox::FeatureBox() : pseudo(-1)
{
    name = "box";
}

FeatureBox::FeatureBox(const std::vector<Point3>& corners) : FeatureBox()
{
    // buildFaces must not run without corners, because its triangles refer to indices 0 to 7.
    if (corners.empty())
        return;
    points = corners;
    buildFaces();
}

void FeatureBox::draw(DrawSink& sink) const
{
    if (points.size() < 8)
        return;
    CObj3D::draw(sink);
    sink.color(0.9, 0.5, 0.5, color[3]);
    sink.begin(DrawSink::Primitive::Quads);
    // These corners run around one face, the same one that buildFaces covers with the triangles
    // 1-5-2 and 1-6-5.
    for (int c : {1, 6, 5, 2})
        sink.vertex(points[static_cast<std::size_t>(c)].x, points[static_cast<std::size_t>(c)].y,
                    points[static_cast<std::size_t>(c)].z);
    sink.end();
}

void FeatureBox::transform(const XForm& m)
{
    if (points.size() < 8)
        return;
    // The base class knows nothing of the containers declared in this class. Each one that should
    // follow the box needs its own loop here and a matching one in scale, or it stays behind when
    // the corners move.
    CObj3D::transform(m);
    for (std::vector<Point3>& list : lists)
        detail::transformPoints(m, list);
    for (PointMatrix& g : grids)
        detail::transformGrid(m, g);
    for (PointVector& margin : gingivalMargins)
        transformPointVector(m, margin);
    for (PointMatrix& g : gingivalSulci)
        detail::transformGrid(m, g);
    for (PointMatrix& g : gingivalSulciExtended)
        detail::transformGrid(m, g);
}

int FeatureBox::scale(double s)
{
    if (points.size() < 8)
        return static_cast<int>(points.size());
    CObj3D::scale(s);
    for (std::vector<Point3>& list : lists)
        detail::scalePoints(s, list);
    for (PointMatrix& g : grids)
        detail::scaleGrid(s, g);
    for (PointVector& margin : gingivalMargins)
        margin.scale(s);
    for (PointMatrix& g : gingivalSulci)
        detail::scaleGrid(s, g);
    for (PointMatrix& g : gingivalSulciExtended)
        detail::scaleGrid(s, g);
    return static_cast<int>(points.size());
}

void FeatureBox::write(std::ostream& out) const
{
    // Zero counts as a set value and is written; a negative pseudo, such as the initial -1, leaves
    // the attribute out.
    const std::string pseudoAttribute =
        pseudo >= 0 ? detail::attribute(" pseudo=", std::to_string(pseudo)) : "";
    for (int i = 0; i < 4; ++i)
        detail::writePointElement(out, pointListNames[i], pseudoAttribute, lists[i]);
    for (int i = 4; i < 9; ++i)
        detail::writePointElement(out, pointListNames[i], "", lists[i]);
    detail::writePointElement(out, "box", "", points);
    for (int i = 9; i < 11; ++i)
        detail::writePointElement(out, pointListNames[i], "", lists[i]);
    for (int i = 0; i < gridCount; ++i)
        detail::writeGridElement(out, gridNames[i], grids[i]);
    for (const PointVector& margin : gingivalMargins)
        detail::writePointElement(out, "gingival margin", "", margin.getPoints());
    for (const PointMatrix& g : gingivalSulci)
        detail::writeGridElement(out, "gingival sulcus", g);
    for (const PointMatrix& g : gingivalSulciExtended)
        detail::writeGridElement(out, "gingival sulcus extended", g);
}

void FeatureBox::buildFaces()
{
    // Every two rows in sequence cover one face of the box. The first two share the edge 3-1 and
    // together fill the face 0-1-2-3.
    static const int triangles[12][3] = {{3, 0, 1}, {3, 1, 2}, {4, 5, 7}, {7, 5, 6}, {2, 5, 4}, {2, 4, 3},
                                         {1, 0, 6}, {0, 7, 6}, {1, 5, 2}, {1, 6, 5}, {0, 3, 4}, {0, 4, 7}};
    for (const auto& t : triangles)
        addFace(IndexTriple(t[0], t[1], t[2]));
    // Labels count from 1 and corners from 0, so points[7] is labelled "#8".
    for (std::size_t i = 0; i < points.size(); ++i)
        addNamedPoint(points[i], "#" + std::to_string(i + 1));
}

void FeatureBox::getAxes(Vector3& u, Vector3& v, Vector3& w) const
{
    // Indices up to 7 are read without a test, so the caller has to make sure of eight corners
    // first, as getAlignment does.
    u = Vector3(points[1], points[0]).getNormalized();
    v = Vector3(points[3], points[0]).getNormalized();
    w = Vector3(points[7], points[0]).getNormalized();
}

void FeatureBox::getAlignment(XForm& out, const FeatureBox& other) const
{
    // In this case out keeps its old value, so the caller should give it a meaningful one
    // beforehand.
    if (points.size() < 8 || other.points.size() < 8)
        return;
    Vector3 u, v, w;
    getAxes(u, v, w);
    const Point3 m((other.points[0] + other.points[6]) / 2.0);
    const Rotation r(u, v, w);
    const Point3 rotated = r.transform(m);
    const Point3 n((points[0] + points[6]) / 2.0);
    // The offset is taken from the rotated midpoint because the rotation acts before the
    // translation. If m is rotated to (2, 0, 0) and n is (5, 0, 0), t becomes (3, 0, 0).
    const Vector3 t(n - rotated);
    out = XForm(u, v, w, t, Triplet(1.0, 1.0, 1.0));
}

XForm FeatureBox::fitTransform(const FeatureBox& other) const
{
    if (points.size() < 8 || other.points.size() < 8)
        return XForm();
    // Builds a corner frame for column vectors: columns 0 to 2 are the edges from corner 0 to
    // corners 1, 3 and 7, and column 3 is corner 0 itself. The frame takes (0, 0, 0) to corner 0
    // and (1, 0, 0) to corner 1.
    auto edges = [](const std::vector<Point3>& c)
    {
        Matrix<double> m(4, 4);
        for (int k = 0; k < 3; ++k)
        {
            const Point3& end = c[k == 0 ? 1 : (k == 1 ? 3 : 7)];
            m(0, k) = end.x - c[0].x;
            m(1, k) = end.y - c[0].y;
            m(2, k) = end.z - c[0].z;
            m(3, k) = 0.0;
        }
        m(0, 3) = c[0].x;
        m(1, 3) = c[0].y;
        m(2, 3) = c[0].z;
        m(3, 3) = 1.0;
        return m;
    };
    const Matrix<double> source = edges(other.points);
    const Vector3 a(source(0, 0), source(1, 0), source(2, 0));
    const Vector3 b(source(0, 1), source(1, 1), source(2, 1));
    const Vector3 c(source(0, 2), source(1, 2), source(2, 2));
    // The triple product is the signed volume spanned by the three edges, and at zero the frame
    // has no inverse. Perpendicular edges of 2, 3 and 4 give 24 in size; a box flattened into a
    // plane gives 0.
    if (std::fabs(a.dot(b.cross(c))) < 1e-12)
        return XForm();
    // Corner frame of this box after the inverse of other's corner frame.
    return XForm(edges(points) * !source);
}

// The name must match exactly, case and blanks included. The pointer leads into this box, so it
// must not outlive it, and changes made through it change the box.
std::vector<Point3>* FeatureBox::pointList(const std::string& listName)
{
    for (int i = 0; i < pointListCount; ++i)
        if (listName == pointListNames[i])
            return &lists[i];
    return nullptr;
}

// Follows the same matching and lifetime rules as pointList.
PointMatrix* FeatureBox::grid(const std::string& gridName)
{
    for (int i = 0; i < gridCount; ++i)
        if (gridName == gridNames[i])
            return &grids[i];
    return nullptr;
}

} // namespace KTV
