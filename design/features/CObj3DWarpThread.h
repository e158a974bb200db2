#pragma once
// Gaussian radial-basis warp of triangle objects: coefficient solve and the per-range worker.

#include "services/Thread.h"

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

// Coefficients of the displacement field that moves every marker from[k] onto to[k]: out
// (emptied first) gets one point per marker, then, with affine, the constant row and the
// rows of x, y and z. Kernel exp(-(g(|from_i - from_j|) / widths[i])), g squaring the
// distance when squared. from, to and widths have one entry per marker. A singular system
// leaves what the solver leaves.
void computeWarpCoefficients(const std::vector<Point3>& from, const std::vector<Point3>& to,
                             std::vector<Point3>& out, const std::vector<double>& widths, bool affine,
                             bool squared);

// Moves the vertices [beginIndex, endIndex) of one object by the warp field. The lists are
// borrowed and must outlive run(); workers of one warp write disjoint ranges. Throws
// std::runtime_error "Marker size mismatch in CObj3DWarpThread::run()" before moving anything
// when the coefficients do not fit the markers.
class CObj3DWarpThread : public Thread
{
public:
    CObj3DWarpThread(std::vector<Point3>* vertices, int beginIndex, unsigned endIndex,
                     const std::vector<Point3>* coefficients, const std::vector<Point3>* markers,
                     const std::vector<double>* vertexWeights, const std::vector<double>* widths,
                     double falloff, bool affine, bool squared);
    ~CObj3DWarpThread() override;

    void run() override;

private:
    std::vector<Point3>* m_vertices;
    int m_beginIndex;
    unsigned m_endIndex;
    const std::vector<Point3>* m_coefficients;
    const std::vector<Point3>* m_markers;
    const std::vector<double>* m_vertexWeights;
    const std::vector<double>* m_widths;
    double m_falloff;
    bool m_affine;
    bool m_squared;
};

} // namespace KTV
