#pragma once
// The healing abutment: emergence curves from the margin, a side wall and a dome with a dimple,
// the counterbore cut into it and the base surface appended below. Rebuilt lazily under the model
// lock; the handle points of its heights are read from its margin and bore reference.

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

class vtkPolyData;

namespace KTV
{

class BaseSurface;
class CBoreCut;
class CounterBore;
class Logger;
class Margin;
class TriangleMesh;

class HealingAbutment : public ModelBase
{
public:
    explicit HealingAbutment(bool posterior);
    ~HealingAbutment() override;

    int update() override;
    bool needsUpdate() override;
    // Updates, then a new reference to output.
    virtual vtkSmartPointer<vtkPolyData> getPolyData();

    void setMargin(Margin* model);
    void setPoi(double x, double y, double z);
    void setToolCut(bool enabled, double toolRadius);
    // Marks a rebuild when the flag changes and hands the cut parameters to the counterbore cut.
    void setCBoreCutEnabled(bool enabled);
    // With the base surface appended and the margin ring, where no band meets it, capped
    // (capLoopAlongRing); owned by the model.
    TriangleMesh* getSolidMesh();

    // Handle points of the healing heights; only getBoreHandlePoint updates this model.
    Point3 getBoreHandlePoint();
    Point3 getFacialHeightHandlePoint();
    Point3 getLeftHeightHandlePoint();
    Point3 getLingualHeightHandlePoint();
    Point3 getRightHeightHandlePoint();

    // Surface construction.
    void buildEmergence(TriangleMesh& mesh, std::vector<int>& ends);
    std::vector<Point3> emergenceControlPoints(double angle, const Point3& marginPoint);
    void addCurveVertices(const std::vector<Point3>& controlPoints, int count, TriangleMesh& mesh,
                          std::vector<int>& indices, std::vector<Point3>* points = nullptr);
    void buildSideWall(TriangleMesh& mesh, const std::vector<int>& ring, std::vector<int>& top);
    void buildDome(TriangleMesh& mesh, const std::vector<int>& top, Point3& centre, std::vector<int>& ends);
    void computeDomeCentre(TriangleMesh& mesh, const std::vector<int>& top, Point3& centre);
    bool findDimplePosition(TriangleMesh& mesh, const std::vector<int>& profile, Point3& point,
                            Vector3& direction);
    bool cutDimple(TriangleMesh& mesh, const Point3& point, const Vector3& direction, TriangleMesh& result);

    double poiDirection[3] = {0.0, 0.0, 0.0};
    bool poiChanged = false;
    AbutmentSolidResolutionParameters resolution;
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    Margin* margin = nullptr;           // not owned
    BaseSurface* baseSurface = nullptr; // not owned
    CounterBore* counterBore = nullptr; // not owned
    std::vector<Point3> marginPoints;
    std::vector<Point3> topRingPoints;
    std::vector<Point3> domeControlPoints1;
    std::vector<Point3> domeControlPoints2;
    std::unique_ptr<TriangleMesh> mesh;
    std::unique_ptr<TriangleMesh> meshBeforeCuts;
    std::unique_ptr<CBoreCut> counterboreCut;
    bool built = false;
    bool baseAppended = false;
    bool addBaseSurface = true;
    bool dirty = true;
    vtkSmartPointer<vtkPolyData> output;
    double emergenceLength = 0.5;
    int emergenceSegments = 6;
    double domeRise = 0.6;
    int domeSegments[2] = {8, 60};
    int wallLayers = 10;
    double dimpleSize = 0.3;
    double dimpleRadius = 0.5;
    Point3 dimplePoint{0.0, 0.0, 0.0};
    Vector3 dimpleDirection{0.0, 0.0, 0.0};
    bool dimpleFound = false;
    Point3 domeCentre{0.0, 0.0, 0.0};
    // The bore's reference: the dome centre before the bore height lowers it; set by the dome step.
    Point3 boreReferencePoint{0.0, 0.0, 0.0};

private:
    // The update pipeline; the caller holds the model lock.
    int updateHeld();
    void applyCutParameters();
    // poiDirection normalised.
    Vector3 axis() const;

    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
