#pragma once
// The tooth-root surface of a Dovren-crown tooth: its own margin, emergence record and transform, and
// the base surface built from them.

#include "components/teeth/ToothPartComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;

namespace detail
{
// One side of the abutment's emergence record (mm).
struct RootSide
{
    double height;
    double width;
    double radius;
};
// The point at depth (-y) on the fillet arc about q6 through q2 in the profile's plane; q2 when the
// depth line misses it.
Point3 arcPointAtDepth(const Point3& q2, const Point3& q3, const Point3& q4, const Point3& q6, double depth);
// The point of a side profile (points Q0 to Q6 or more, model frame) at the depth, clamped into
// [depth of Q1, depth of Q5]; arcSize above 0.01 follows the fillet arc between Q2 and Q4.
Point3 rootPointOnProfile(const std::vector<Point3>& profile, double arcSize, double depth);
// The abutment side whose profile meets the root point: start kept below Q4, collapsed onto Q1 at or
// above Q2, else the fillet point limited to the allowed depth by lambda.
RootSide emergenceFromRoot(const std::vector<Point3>& profile, const Point3& root, const RootSide& start,
                           double lambda);
} // namespace detail

// Child "ToothRootSurface" of the tooth unit (added by the case factory for a Dovren crown); type
// identifier 9407. The emergence edits of the abutment's base surface child write its record and
// then recompute it; the unit's margin and the abutment's emergence values follow the root. Side
// order of the root points: facial, left, lingual, right.
class ToothRootSurfaceComp : public ToothPartComp
{
public:
    ToothRootSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~ToothRootSurfaceComp() override;

    // The number given at construction.
    int getId() const override;
    // 9407, else the tooth-part chain.
    bool isA(int typeId) const override;
    // Nothing.
    void setParameter(UpdateExpressionCmd& command) override;
    // Nothing.
    void retrieveParameter(Command& command) override;
    void afterSolve() override;
    int getTypeId() const override;
    // Follows the abutment's angles, rebuilds the base surface and fits the unit's margin and the
    // abutment's emergence values to the root.
    virtual void recomputeModels();
    // The base surface component's rules.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // Its own transform record.
    TransformParameters* getTransformParameters() override;
    // The abutment's conversion, with this component's unit and own transform record.
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    // Field-wise into its own transform record.
    virtual void setTransformParameters(const TransformParameters& parameters);
    void dbinsertParameters() override;
    // recomputeModels.
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    // False.
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;
    void addFrozenConstraints() override;

    BaseSurface& getBaseSurfaceModel() { return m_baseSurface; }
    Margin& getRootMargin() { return m_margin; }
    MarginParameters& getRootMarginParameters() { return m_marginParameters; }
    AbutmentParameters& getRootAbutmentParameters() { return m_abutmentParameters; }

private:
    AbutmentComp* unitAbutment() const;
    // One point per side, in case coordinates of the unit.
    std::vector<Point3> computeRootPoints();
    void fitUnitMargin(const std::vector<Point3>& rootPoints);
    void deriveAbutmentEmergence(const std::vector<Point3>& rootPoints);
    Point3 arcPointAtDepth(const Point3& q2, const Point3& q3, const Point3& q4, const Point3& q6,
                           double depth);

    BaseSurface m_baseSurface;
    Margin m_margin;
    MarginParameters m_marginParameters;
    AbutmentParameters m_abutmentParameters;
    TransformParameters m_transformParameters;
};

} // namespace KTV
