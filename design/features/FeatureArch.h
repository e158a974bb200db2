#pragma once
// The dental arch of one cast as a smooth curve, with projections and walks along it.

#include "design/features/Feature.h"

#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Line.h"

#include <vector>

namespace KTV
{

// The vertices are points sampled along curve, in curve order. The projections and walks need
// a curve: on an arch without one their results are not meaningful. Walk steps are in mm
// (callers use 0.05).
class FeatureArch : public Feature
{
public:
    FeatureArch();
    // Copies curve and normal, then sampleCurve(n).
    FeatureArch(const NurbsCurve& curve, const Vector3& normal, int n);
    // The arch of the file: computeNormal over the points, a cubic least-squares fit with 7
    // control points, then 100 samples of it as the vertices.
    static FeatureArch fromFilePoints(const std::vector<Point3>& filePoints);

    // Line strips through the vertices (feature colour) and through guide (yellow).
    void draw(DrawSink& sink) const override;
    // Vertices, then (when there are any) the curve refitted to them with 5 control points,
    // the normal rotated and guide moved.
    void transform(const XForm& m) override;
    void write(std::ostream& out) const override;

    // Vertices = n samples over the curve's whole range.
    void sampleCurve(int n);
    void setCurve(const NurbsCurve& newCurve, int n);
    // normal = unit normal of the least-squares plane through the vertices.
    void computeNormal();
    void evaluate(double t, Point3& out) const;
    // Foot on the curve; returns its parameter.
    double projectPointOnCurve(const Point3& p, Point3& foot) const;
    // As projectPointOnCurve, with the unit tangent there.
    double projectPoint(const Point3& p, Point3& foot, Vector3& tangent) const;
    // As projectPointOnCurve, with the unit direction -(derivative x normal).
    double projectPointAcross(const Point3& p, Point3& foot, Vector3& direction) const;
    // Length along the arch from the foot of p1 forwards to the foot of p2; -1 when the walk
    // does not arrive within 1000 steps (for example a target behind p1).
    double arcDistance(const Point3& p1, const Point3& p2, double step) const;
    // Arch point distance along the arch from the foot of p, forwards for direction >= 0,
    // backwards otherwise; (0, 0, 0) after 1000 steps without arriving.
    Point3 pointAtArcDistance(const Point3& p, double distance, double step, int direction) const;
    Point3 getReferencePoint() const { return referencePoint; }

    std::vector<Point3> guide;
    NurbsCurve curve;
    Vector3 normal;
    Line line;
    Point3 referencePoint;
};

} // namespace KTV
