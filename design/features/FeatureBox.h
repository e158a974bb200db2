#pragma once
// The box around a gap with the point lists and surface grids of its neighbouring teeth.

#include "design/features/Feature.h"

#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"

#include <string>
#include <vector>

namespace KTV
{

// Eight corners as vertices: 0-3 one face, 4-7 the opposite one, edges 0-7, 1-6, 2-5, 3-4.
// A box with fewer than eight corners is left alone by transform, scale, draw and alignment.
class FeatureBox : public Feature
{
public:
    static constexpr int pointListCount = 11;
    static constexpr int gridCount = 6;
    // File names of the point lists and grids, in member order.
    static const char* const pointListNames[pointListCount];
    static const char* const gridNames[gridCount];

    FeatureBox();
    // With corners: the corners become the vertices and buildFaces runs.
    explicit FeatureBox(const std::vector<Point3>& corners);

    // The object, then the quad 1, 6, 5, 2 in (0.9, 0.5, 0.5) with the box's alpha.
    void draw(DrawSink& sink) const override;
    // Everything but frame.
    void transform(const XForm& m) override;
    int scale(double s) override;
    void write(std::ostream& out) const override;

    // Twelve triangles and the corner labels "#1" ... "#8".
    void buildFaces();
    // Unit vectors from corners 1, 3 and 7 towards corner 0.
    void getAxes(Vector3& u, Vector3& v, Vector3& w) const;
    // The transform with this box's axes and the translation that takes the rotated centre of
    // other onto this box's centre (centres: midpoint of corners 0 and 6).
    void getAlignment(XForm& out, const FeatureBox& other) const;
    // The affine transform that maps other's corners onto this box's: other's corner 0 onto
    // corner 0 and its edges towards corners 1, 3 and 7 onto this box's. The identity when either
    // box has fewer than eight corners or other's edges span no volume.
    XForm fitTransform(const FeatureBox& other) const;

    // List or grid of that file name, null for any other name.
    std::vector<Point3>* pointList(const std::string& listName);
    PointMatrix* grid(const std::string& gridName);

    XForm frame;
    std::vector<Point3> lists[pointListCount];
    PointMatrix grids[gridCount];
    std::vector<PointVector> gingivalMargins;
    std::vector<PointMatrix> gingivalSulci;
    std::vector<PointMatrix> gingivalSulciExtended;
    int pseudo;
};

} // namespace KTV
