#pragma once
// The surface of straight rulings between two boundary curves, each fitted to a point list;
// stored as a NurbsSurf of degree 1 across the ruling but evaluated straight from the two
// curves, so the inherited sampling and projection see the ruled point formula. Tool,
// crown-profile and base-surface code build it and turn it into a triangle strip. Logs to
// "morvane.nurbs.ruledsurface".

#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/nurbs/NurbsSurf.h"

#include <vector>

namespace KTV
{

class PointVector;
class Triangle;
class Triplet;

class RuledSurface : public NurbsSurf
{
public:
    // Fits both lists (degree, one control point per point) and builds the surface with
    // buildFromCurves. A null name means "DIRV".
    RuledSurface(const PointVector& first, const PointVector& second, int degree, const char* directionName,
                 bool elevate, bool merge);
    RuledSurface(const RuledSurface& other) = default;
    ~RuledSurface() override;

    using NurbsSurf::evaluate;
    // The linear blend of the two curves along the ruling; parameters within 1e-6 of a knot
    // end snap to it; outside the knot ranges an error is logged and out is left.
    void evaluate(double u, double v, Point3& out) const override;
    // Second partial derivatives; nothing written outside the knot ranges.
    virtual void getSecondDerivatives(double u, double v, Triplet& Suu, Triplet& Svv, Triplet& Suv) const;
    // Strip of 2 count - 2 triangles between the two boundary curves, and the same over the
    // parameters.
    void sampleAlongDirection(int count, std::vector<Triangle>& triangles,
                              std::vector<Triangle>& paramTriangles) const;
    // Optionally raises the lower degree and refines both curves to merged knots, then builds
    // the net: "DIRU" or "diru" gives the curves along V, every other name along U ("DIRV").
    void buildFromCurves(const NurbsCurve& curve1, const NurbsCurve& curve2, const char* directionName,
                         bool elevate, bool merge);

    const NurbsCurve& getFirstCurve() const { return m_first; }
    const NurbsCurve& getSecondCurve() const { return m_second; }
    // "DIRU" or "DIRV".
    const char* getDirection() const { return m_direction; }

private:
    bool runsAlongV() const;
    void knotEnds(double& uS, double& uE, double& vS, double& vE) const;

    NurbsCurve m_first;
    NurbsCurve m_second;
    char m_direction[8];
};

} // namespace KTV
