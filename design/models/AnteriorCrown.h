#pragma once
// The parametric crown of incisors and canines: one NURBS surface from the incisal tip down to the
// margin, skinned through six rounded horizontal sections.

#include "design/models/Crown.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KTV
{

class AnteriorCrown : public Crown
{
public:
    explicit AnteriorCrown(Crown* partner = nullptr);
    ~AnteriorCrown() override;

    double getWidthFL() override;
    double getEmergenceAngle(double u) override;
    Point3 getFacialCuspTip() override;
    Point3 getLingualCuspTip() override;
    Point3 getFossaPoint() override;
    Point3 getLandmark1() override;
    Point3 getLandmark2() override;
    Point3 getFacialContactPoint() override;
    Point3 getLingualContactPoint() override;
    double getMinimumRadius() override;
    Point3 getSurfacePoint1() override;
    Point3 getSurfacePoint2() override;
    Point3 getSurfacePoint3() override;
    Point3 getSurfacePoint4() override;
    Point3 getLandmark3() override;
    Point3 getLandmark4() override;
    Point3 getLandmark5() override;
    Point3 getLandmark6() override;
    Point3 getLandmark7() override;
    Point3 getLandmark8() override;
    Point3 getLandmark9() override;
    Point3 getLandmark10() override;
    Point3 getLandmark11() override;
    Point3 getLandmark12() override;
    Point3 getLandmark13() override;
    Point3 getLandmark14() override;
    std::vector<Point3> sampleCurve(int count) override;
    bool clampParameters(CrownParameters& out, std::string& report) override;
    void tessellate(TriangleMesh& out, int horizontal, int vertical) override;
    std::vector<NurbsSurf> computeSurfaces() override;
    void computePolyData() override;

    // Each updates first; section indices as built by buildSectionCurves.
    Point3 getFacialSectionPoint0();
    Point3 getFacialSectionPoint1();
    Point3 getFacialSectionPoint2();
    Point3 getFacialSectionPoint3();
    Point3 getFacialSectionPoint4();
    Point3 getLingualSectionPoint0();
    Point3 getLingualSectionPoint1();
    Point3 getLingualSectionPoint2();
    Point3 getLingualSectionPoint3();
    Point3 getLingualSectionPoint4();

    // The section curves; needs marginLandmarks and cejLandmarks filled.
    void buildSectionCurves();
    void addShoulderCurves();
    // Corners right-facial, right-lingual, left-lingual, left-facial.
    std::vector<Point3> makeSectionRectangle(double width, double depth, double y, double centreX,
                                             double centreZ);
    // Ten points of the rounded section (the last a copy of the first).
    std::vector<Point3> roundSection(const std::vector<Point3>& corners);
    Point3 profilePoint(const Point3& a, const Point3& b, double factor);
    double interpolateQuadratic(double t1, double t2, double t3, double value1, double value2, double value3,
                                double x);
    Point3 rotateAboutVertical(const Point3& point, double angleDeg, double centreX, double centreZ);

    std::vector<std::vector<Point3>> sections;
    std::vector<NurbsCurve> sectionCurves;
    NurbsCurve marginCurve;
    NurbsCurve sectionZeroCurve;
    std::vector<Point3> marginLandmarks;
    std::vector<Point3> cejLandmarks;
    std::vector<Point3> lingualLine;

private:
    // The first surface's point at the given shares of its u and v ranges; updates first.
    Point3 surfacePointAt(double uShare, double vShare);
    // Middle of two points of a section; updates first.
    Point3 sectionMiddle(std::size_t section, std::size_t a, std::size_t b);
    // Fills the violation fields; false when the crown cannot be built.
    bool checkValid();
    void computePenalties();
};

} // namespace KTV
