#pragma once
// Jaw kinematics of the virtual articulator: condyle tracks, the upper member's frame for track
// parameters p, q and an opening angle, and the transforms between working coordinates and the
// articulator frame.

#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <vector>

namespace KTV
{

class JawKinematics
{
public:
    explicit JawKinematics(const XForm& workToArticulator);
    ~JawKinematics();
    JawKinematics(const JawKinematics&) = delete;
    JawKinematics& operator=(const JawKinematics&) = delete;

    // Base track points from the template file "condyle.txt", or the built-in track.
    std::vector<Point3> loadCondyleTrack(double scale);
    // Stores the angles and scale and appends the track points of both condyles.
    void buildCondyleTracks(double angle1, double angle2, double scale);
    // Rebuilds both tracks and curves with the stored scale.
    void setCondyleAngles(double angle1, double angle2);
    Point3 leftCondyleAt(double p) const;
    Point3 rightCondyleAt(double q) const;
    // The upper frame for that position; the object is not changed.
    CoordinateFrame getUpperPosition(double p, double q, double alpha) const;
    void setJawPosition(double p, double q, double alpha);
    CoordinateFrame referenceFrame() const;
    CoordinateFrame upperFrame() const;
    // Origin of the upper frame in working coordinates.
    Point3 pivotPoint() const;
    // articulatorToWork * F * workToArticulator, F carrying the reference frame onto the upper frame.
    XForm upperTransform() const;
    // The opening angle that corresponds to a gap dz at a point (working coordinates).
    double Z2Alpha(const Point3& point, double dz) const;
    Point3 leftCondyle() const;
    Point3 rightCondyle() const;

    // Sizes of the upper member (110 each), articulator frame.
    const double* upperSize() const { return m_upperSize; }
    double p() const { return m_p; }
    double q() const { return m_q; }
    double alpha() const { return m_alpha; }
    const CoordinateFrame& toothFrame() const { return m_toothFrame; }
    const XForm& workToArticulator() const { return m_workToArticulator; }
    const XForm& articulatorToWork() const { return m_articulatorToWork; }
    const std::vector<Point3>& leftTrack() const { return m_leftTrack; }
    const std::vector<Point3>& rightTrack() const { return m_rightTrack; }

private:
    double m_frameWidth = 110.0;
    double m_frameDepth = 110.0;
    double m_frameHeight = 110.0;
    double m_condyleInclination = 0.5235987755982988;
    double m_condyleSideAngle = 0.39269908169872414;
    double m_trackScale = 4.725;
    std::vector<Point3> m_leftTrack;
    std::vector<Point3> m_rightTrack;
    std::unique_ptr<ApproximatedCurve> m_leftCurve;
    std::unique_ptr<ApproximatedCurve> m_rightCurve;
    double m_upperSize[3] = {110.0, 110.0, 110.0};
    CoordinateFrame m_upperFrame;
    double m_p = 0.0;
    double m_q = 0.0;
    double m_alpha = 0.0;
    XForm m_workToArticulator;
    XForm m_articulatorToWork;
    CoordinateFrame m_toothFrame;
};

} // namespace KTV
