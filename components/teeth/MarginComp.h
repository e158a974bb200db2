#pragma once
// The tooth part that owns the margin of one tooth position: its record, its contour model and its edits.

#include "components/abutments/AbutmentFitOutcome.h"
#include "components/teeth/MarginDepths.h"
#include "components/teeth/MarginSetup.h"
#include "components/teeth/ToothPartComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class NurbsCurve;
class ToothRootSurfaceComp;

namespace detail
{

// The trial heights of one side of the margin height fit, from the soft tissue's target and the
// height before the fit (mm): the target stepped away from the start by 0.1 per trial, alternating
// with the target pulled back towards the start and then the start itself stepped back.
class MarginHeightTrials
{
public:
    MarginHeightTrials(double target, double orig);
    double next();
    // Three steps of each kind were tried.
    bool done() const { return m_i >= 3 && m_j >= 3; }

private:
    double m_target;
    double m_orig;
    double m_e;
    double m_diff;
    double m_sign;
    int m_i = 0;
    int m_j = 0;
    int m_n = 0;
};

// Contour weights face left, face right, ling left, ling right of "default_base_shape".
std::array<double, 4> defaultBaseShapeWeights(int tooth);

} // namespace detail

// Number tooth + 400 (401-432). For Dovren crowns the edits, loads and saves act on the unit's
// tooth-root surface instead (the "target").
class MarginComp : public ToothPartComp
{
public:
    // Throws for a tooth outside 1-32.
    MarginComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~MarginComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    void updateTransform() override;
    // 401-432, else std::out_of_range and the number stays.
    void setNumber(int number) override;
    // The named-parameter entry point of every margin edit.
    void setParameter(UpdateExpressionCmd& command) override;
    void afterSolve() override;
    // Adds the margin constraints of the mode and options to the solver.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // The unit's crown transform set when transformSet is 1, else its abutment set.
    TransformParameters* getTransformParameters() override;
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;

    Margin* getMarginModel() const { return m_marginModel; }
    // Stores the record and hands the model a copy.
    void setMarginParameters(const MarginParameters& parameters);
    MarginParameters& getParams() { return m_params; }
    // Raises the four heights of the target by delta.
    void shiftMarginHeights(double delta);
    // Searches margin heights that make the abutment valid, with the targets of this tooth's
    // soft-tissue rule in the process-wide solver.
    void fitMarginHeight();
    // The passes of fitMarginHeight: targets gives the four target heights (facial, left, right,
    // lingual), solve runs one synchronous solve; abutment may be null (then every trial is valid).
    void fitMarginHeightWith(AbutmentComp* abutment,
                             const std::function<void(std::array<double, 4>&)>& targets,
                             const std::function<void()>& solve);
    void addInterfaceHeightOffset(MarginParameters& parameters);
    double computeHeightFromImplant(const Point3& localPoint);
    // Applies only the unit's transform matrix.
    Point3 unitToCasePoint(const Point3& point);
    // Signed depths of local margin points against the soft tissue; the three outputs are cleared first.
    void computeMarginDepths(const std::vector<Point3>& points, const std::vector<double>& curveParams,
                             std::vector<double>& depths, std::vector<Point3>& adjustedPoints,
                             std::vector<bool>& found, bool useContourDirections, double tangentAngle,
                             int mode);
    // The depth-adjusted points of sampleCount samples (1 to the model's point count) of the contour.
    void getDepthAdjustedMarginPoints(int sampleCount, std::vector<Point3>& adjustedPoints);

    int getTransformSet() const { return m_transformSet; }
    void setTransformSet(int transformSet) { m_transformSet = transformSet; }
    bool fitMarginFull() const { return m_fitMarginFull; }
    void setFitMarginFull(bool value) { m_fitMarginFull = value; }
    bool fitMarginRequested() const { return m_fitMarginRequested; }
    void setFitMarginRequested(bool value) { m_fitMarginRequested = value; }
    // Set when the fit switch goes on: the soft-tissue rule is due in the next solve even after
    // the unit's first rules cleared its re-solve mark; the rule clears it.
    bool fitMarginPending() const { return m_fitMarginPending; }
    void setFitMarginPending(bool value) { m_fitMarginPending = value; }
    // What the soft-tissue rule's last margin optimisation came to (evaluations, costs, reason,
    // seconds); ran is false before the first.
    const AbutmentFitOutcome& lastMarginFit() const { return m_lastFit; }
    void setLastMarginFit(const AbutmentFitOutcome& outcome) { m_lastFit = outcome; }
    bool tissueDisplacement() const { return m_tissueDisplacement; }
    void setTissueDisplacement(bool value) { m_tissueDisplacement = value; }
    double tissueWeightFactor() const { return m_tissueWeightFactor; }
    double conusHeight() const { return m_conusHeight; }
    void setConusHeight(double value) { m_conusHeight = value; }

protected:
    int getTransformSetSelector() const override { return m_transformSet; }

private:
    // What the edits, loads and saves act on: the root surface's margin for Dovren crowns (with the
    // unit's abutment record for the linked heights), else this component's.
    struct Target
    {
        MarginParameters* record;
        Margin* model;
        TransformParameters* transform;
        ToothRootSurfaceComp* root;
        AbutmentParameters* abutment;
    };
    Target target();
    void refreshTargetModel(const Target& t);
    // The unit's conus abutment recomputes its cone after a margin change.
    void updateConusGeometry();
    static bool layoutValid(const MarginParameters& record);
    // The quantities the optimisation set-up decides by.
    detail::MarginSetupInputs setupInputs(int mode, const SetupOptions& options);
    // The frame, tissue and gingival curve of the depth rules; false without the case's soft tissue.
    bool depthContext(detail::MarginDepthContext& context, std::unique_ptr<NurbsCurve>& gingival);
    void applyKey(Target& t, const std::string& key, double v, bool shift, bool sync);
    void applyShapeKey(Target& t, const std::string& key, double v, const MarginParameters& snapshot);

    MarginParameters m_params;
    MarginParameters m_paramsLoaded;
    TransformParameters m_tparamsLoaded;
    LoggerPtr m_logger;
    int m_transformSet = 0;
    Margin* m_marginModel = nullptr;
    std::atomic<bool> m_fitMarginFull{false};
    std::atomic<bool> m_fitMarginRequested{false};
    std::atomic<bool> m_fitMarginPending{false};
    std::atomic<bool> m_tissueDisplacement{false};
    double m_tissueWeightFactor = 2.2;
    double m_conusHeight = 0.0;
    AbutmentFitOutcome m_lastFit;
};

// False for 4-13 and 20-29.
bool isMolarTooth(int tooth);

// A new margin component named "Margin" for the case and tooth; the caller owns it.
MarginComp* createMarginComp(const brandel::CaseId& caseId, int tooth);

} // namespace KTV
