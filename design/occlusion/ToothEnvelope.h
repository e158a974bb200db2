#pragma once
// The keep-out envelope of an implant crown: per grid point of the tooth plane the lowest height
// the opposing cast reaches over the steps of an excursion.

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <vector>

namespace KTV
{

class CObj3D;
class JawKinematics;
struct Excursion;

class ToothEnvelope
{
public:
    ToothEnvelope(JawKinematics* kinematics, const Point3& toothPoint, bool upper, CObj3D* opposing);
    ~ToothEnvelope();

    // Recomputes the surface over all steps; the kinematics stay at the position found.
    const PointMatrix& compute(const Excursion& excursion);
    // Lowers the heights for one articulator position.
    void applyStep(double p, double q, double alpha, std::vector<double>& heights);

    const CoordinateFrame& frame() const { return m_frame; }
    const PointMatrix& surface() const { return m_surface; }

private:
    CoordinateFrame m_frame;
    PointMatrix m_surface;
    JawKinematics* m_kinematics = nullptr; // not owned
    bool m_upper = false;
    CObj3D* m_opposing = nullptr; // not owned
    std::vector<Point3> m_grid;
};

} // namespace KTV
