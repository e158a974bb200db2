#pragma once
// A plane feature of a cast.

#include "design/features/Feature.h"

namespace KTV
{

// normalX x + normalY y + normalZ z + offset = 0 (normal not normalised), recomputed from
// vertices 0, 1 and 2 by transform; a plane with fewer than three vertices is left alone.
class FeaturePlane : public Feature
{
public:
    FeaturePlane();
    // The object drawing with lighting and culling off and depth test on.
    void draw(DrawSink& sink) const override;
    // Vertices, then centre (midpoint of vertices 0 and 2) and the plane through it.
    void transform(const XForm& m) override;
    // Vertices, then centre.
    int scale(double s) override;
    void write(std::ostream& out) const override;

    Vector3 getPlaneNormal() const { return Vector3(normalX, normalY, normalZ); }
    // Coefficients = n (not normalised), offset = -(n . p).
    void setPlane(const Vector3& n, const Point3& p);

    double normalX;
    double normalY;
    double normalZ;
    double offset;
    Point3 centre;
    int status;
    bool halfCast;
};

} // namespace KTV
