#pragma once
// The abutment's base surface child: applies the emergence-profile edits and sets up the
// base-surface optimisation.

#include "components/teeth/ToothPartComp.h"

#include <string>

namespace KTV
{

// Child "BaseSurface" of the abutment (created by the abutment factory, case and number of the
// abutment); type identifier 9134. Edits go to the abutment's record and base surface model, or for
// a Dovren crown to the unit's tooth-root surface; it keeps no records of its own, so its parameter
// hooks do nothing.
class BaseSurfaceComp : public ToothPartComp
{
public:
    BaseSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~BaseSurfaceComp() override;

    // The number given at construction.
    int getId() const override;
    // 9134, else the tooth-part chain.
    bool isA(int typeId) const override;
    // The emergence-profile keys, then the model's copy of the record.
    void setParameter(UpdateExpressionCmd& command) override;
    void afterSolve() override;
    int getTypeId() const override;
    // Updates the parent abutment's base surface model.
    virtual void recomputeModels();
    // Adds the base-surface rules to the solver (nothing without one); the further arguments are not
    // used. Serves the tooth-root surface too.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // The abutment's.
    TransformParameters* getTransformParameters() override;
    // Answers (0, 0, 0).
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    // The abutment's.
    virtual void setTransformParameters(const TransformParameters& parameters);
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    // False.
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;
    void addFrozenConstraints() override;
};

} // namespace KTV
