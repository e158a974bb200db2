#pragma once
// The parametric crown shape model: from a crown parameter record and the tooth's margin model it
// computes the crown's outer surface as NURBS surfaces in the crown frame (x mesial-distal, left
// negative; y toward the root, heights negated; z facial-lingual, facial negative; millimetres).
// Base of the anterior, posterior and statistical crowns; the surface construction is pure.

#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class vtkPolyData;

namespace KTV
{

class LSMCrown;
class Logger;
class Margin;
class PointMatrix;
class TriangleMesh;

class Crown : public ModelBase
{
public:
    explicit Crown(Crown* partner = nullptr);
    ~Crown() override;

    int update() override;
    bool needsUpdate() override;

    // Assigns into the crown's copy (changed values marked modified).
    virtual void setCrownParameters(const CrownParameters& parameters);
    virtual void setMargin(Margin* margin);
    // Updates, then a copy of the surfaces.
    virtual std::vector<NurbsSurf> getSurfaces();
    virtual void getControlPointMatrices(std::vector<PointMatrix>& out);
    virtual double getWidthFL() = 0;
    virtual void getEmergenceAngles(double& facial, double& lingual, double& left, double& right);
    virtual double getEmergenceAngle(double u) = 0;
    virtual Point3 getFacialCuspTip() = 0;
    virtual Point3 getLingualCuspTip() = 0;
    virtual Point3 getFossaPoint() = 0;
    virtual Point3 getLeftContactPoint();
    virtual Point3 getRightContactPoint();
    // The model's first reference point in its local frame (a statistical crown: morph point 0).
    virtual Point3 getFirstReferencePoint();
    virtual Point3 getLandmark1() = 0;
    virtual Point3 getLandmark2() = 0;
    virtual Point3 getFacialContactPoint() = 0;
    virtual Point3 getLingualContactPoint() = 0;
    virtual double getMinimumRadius() = 0;
    virtual Point3 getSurfacePoint1() = 0;
    virtual Point3 getSurfacePoint2() = 0;
    virtual Point3 getSurfacePoint3() = 0;
    virtual Point3 getSurfacePoint4() = 0;
    virtual Point3 getLandmark3() = 0;
    virtual Point3 getLandmark4() = 0;
    virtual Point3 getLandmark5() = 0;
    virtual Point3 getLandmark6() = 0;
    virtual Point3 getLandmark7() = 0;
    virtual Point3 getLandmark8() = 0;
    virtual Point3 getLandmark9() = 0;
    virtual Point3 getLandmark10() = 0;
    virtual Point3 getLandmark11() = 0;
    virtual Point3 getLandmark12() = 0;
    virtual Point3 getLandmark13() = 0;
    virtual Point3 getLandmark14() = 0;
    virtual std::vector<Point3> sampleCurve(int count) = 0;
    // Clamps the parameters into their ranges; report lists what was clamped.
    virtual bool clampParameters(CrownParameters& out, std::string& report) = 0;
    virtual void getMarginExtremePoints(std::vector<Point3>& out);
    virtual NurbsCurve getMarginCurve(int n);
    virtual NurbsCurve toCejCurve(const NurbsCurve& marginCurve);
    virtual void toCejPoints(const std::vector<Point3>& in, std::vector<Point3>& out);
    virtual void makeShoulderCurves(const NurbsCurve& marginCurve, const NurbsCurve& sectionCurve,
                                    std::vector<NurbsCurve>& out);
    virtual void computeShoulderPoints(const Point3& p, const Point3& q, const Point3& centroid, Point3& low,
                                       Point3& high);
    virtual void offsetPoints(const std::vector<Point3>& in, std::vector<Point3>& out);
    virtual void tessellate(TriangleMesh& out, int horizontal, int vertical) = 0;
    virtual std::vector<NurbsSurf> computeSurfaces() = 0;
    virtual void computePolyData() = 0;

    // The margin in crown coordinates: inverse(crown transform) x margin transform, cached.
    XForm getMarginFrame();

    CrownParameters parameters;
    MarginParameters marginParameters;
    TransformParameters marginTransform;
    Margin* margin = nullptr; // not owned
    std::vector<NurbsSurf> surfaces;
    XForm marginFrame;
    bool cejCurveEnabled = false;
    bool shoulderEnabled = false;
    double shoulderTransitionHeight = 0.07;
    double shoulderWidth = 0.1;
    double shoulderHeight = 0.4;
    double shoulderArea = 0.0;
    int meshVerticalResolution = 16;
    int meshHorizontalResolution = 60;
    bool meshEnabled = false;
    vtkSmartPointer<vtkPolyData> polyData;
    Crown* partner = nullptr;

protected:
    std::shared_ptr<Logger> m_logger;
};

// Reads a crown parameter record, then a margin parameter record, into the crown and its margin.
std::istream& readCrownAndMarginParameters(std::istream& stream, Crown& crown);
// The statistical crown of the tooth ("PCA" method 2, "k-means" method 1, exact case; an empty
// method is read from "*AnatomicalCrownModel*Method", whose absence throws the settings exception).
// Owned by the caller; null for another method or when the construction throws. Built with the
// statistical crown (link ktv::lsmcrown).
LSMCrown* createLSMCrown(int toothNumber, const std::string& method);

namespace detail
{
// Emergence angle in degrees of a crown surface leaving its margin at s (crown frame) with the
// surface tangent t pointing toward the margin: 90 minus the angle between the radial direction
// and the upward tangent projected into the radial vertical plane, both taken in the margin frame.
// 0 for a vertical surface, positive when it flares outward.
double emergenceAngle(const XForm& marginFrame, const Point3& s, const Vector3& t);
// Fills pd with the grids' points and one quadrilateral per grid cell; pd is emptied first.
void gridsToPolyData(const std::vector<PointMatrix>& grids, vtkPolyData* pd);
// Clamps the field of out into [lo, hi]; a clamp appends " <name> is min clamped : " or
// " <name> is max clamped : " to report. True when the value changed.
bool clampField(CrownParameters& out, double (CrownParameters::*get)() const,
                void (CrownParameters::*set)(const double&), double lo, double hi, const char* name,
                std::string& report);
// One clamp: a field, its range and the name the report uses.
struct ClampRow
{
    double (CrownParameters::*get)() const;
    void (CrownParameters::*set)(const double&);
    double lo;
    double hi;
    const char* name;
};
// clampField over the rows in their order; true when any value changed.
bool clampFields(CrownParameters& out, const std::vector<ClampRow>& rows, std::string& report);
// The four corner roundings (0 .. 1) in the order both parametric crowns clamp them.
std::vector<ClampRow> roundingClampRows();
// The last clamp of both parametric crowns: CuspWidthMD at most 1.1 x ContactWidthMD, appending
// "cusp width adjusted : ". True when it changed.
bool limitCuspWidth(CrownParameters& out, std::string& report);
// Lowers each contact area whose lower edge lies below its reference point (E: facial, right,
// lingual, left; taken in the order facial, lingual, right, left) and sets its height so the edge
// sits on the point, appending "<side> contact height adjusted : ". True when anything changed.
bool adjustContactAreas(CrownParameters& out, const std::vector<Point3>& reference, std::string& report);
// The ten-point rounded section of the parametric crowns: the facial middle, then two points
// toward each corner (right-facial, right-lingual, left-lingual, left-facial) mixed between the
// corner and the middles beside it by the corner's rounding, and the facial middle again.
std::vector<Point3> roundedPolygon(const CrownParameters& c, const Point3& rightFacial,
                                   const Point3& rightLingual, const Point3& leftLingual,
                                   const Point3& leftFacial, const Point3& facial, const Point3& right,
                                   const Point3& lingual, const Point3& left);
// Curvature radius minimum of a degree-2 curve through points, sampled at t = 0, 0.05 ... 0.95;
// straight samples (curvature length at most 1e-6) add nothing; 1e6 when none counts.
double minimumRadius(const std::vector<Point3>& points);
} // namespace detail

} // namespace KTV
