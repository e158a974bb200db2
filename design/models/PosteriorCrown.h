#pragma once
// The parametric crown of premolars and molars: a side surface from the margin up to the
// contact-occlusal junction and an occlusal surface with two cusp rows, the central fossa and the
// cusp ridges. Curves of degree 2 on parameters 0 to 8.

#include "design/models/Crown.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class PosteriorCrown : public Crown
{
public:
    explicit PosteriorCrown(Crown* partner = nullptr);
    ~PosteriorCrown() override;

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

    // Each updates first.
    Point3 getLeftOcclusalPoint();
    Point3 getRightOcclusalPoint();

    void buildContactCurves();
    void buildOcclusalTable();
    void buildJunctionCurve();
    void buildMarginCurve();
    NurbsSurf buildOcclusalSurface();
    // Ten control points at y = 0, built like the anterior sections.
    std::vector<Point3> contactPolygon();
    void insertContactKnots(NurbsCurve& curve);
    // Puts the control points at the contact areas' edges (lower with positive areas).
    void setContactHeights(double lingualArea, double facialArea, double leftArea, double rightArea,
                           std::vector<Point3>& controlPoints);

    NurbsCurve lowerContactCurve;
    NurbsCurve upperContactCurve;
    NurbsCurve cejCurve;
    NurbsCurve marginCurve;
    NurbsCurve junctionCurve;
    std::vector<std::vector<Point3>> occlusalRows; // R0 ... R5

private:
    bool checkValid();
    void computePenalties();
};

} // namespace KTV
