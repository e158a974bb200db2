#pragma once
// The exact rational quadratic form of a circular or conic arc, optionally raised to a higher
// degree. The curve data is computed once by the constructor; the source arc is kept beside
// it. The abutment profiles chain these with lines into one joined curve.

#include "geometry/curves/CircularArc.h"
#include "geometry/curves/ConicArc.h"
#include "geometry/nurbs/NurbsCurve.h"

namespace KTV
{

class NurbsArc : public NurbsCurve
{
public:
    enum Kind
    {
        // A conic whose middle weight came out at -1 or below: built as a straight segment.
        DegenerateConic = 0,
        Circular = 1,
        Conic = 2
    };

    // 1 to 4 rational quadratic segments of at most 90 degrees each, starting at the arc's
    // start angle and following the sign of its sweep; raised to max(degree, 2).
    NurbsArc(const CircularArc& arc, int degree);
    // 1, 2 or 4 rational quadratic segments through the conic's end points and its point at
    // 0.5 (world coordinates); raised to max(degree, 2) unless it degenerates to a line.
    NurbsArc(const ConicArc& arc, int degree);
    NurbsArc(const NurbsArc& other) = default;
    ~NurbsArc() override;

    int getKind() const { return m_kind; }
    const CircularArc& getCircularArc() const { return m_circle; }
    const ConicArc& getConicArc() const { return m_conic; }

private:
    void buildCircular(int degree);
    void buildConic(int degree);

    int m_kind;
    CircularArc m_circle;
    ConicArc m_conic;
};

} // namespace KTV
