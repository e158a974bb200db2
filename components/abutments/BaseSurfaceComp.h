#pragma once
// The abutment's base surface child: applies the emergence-profile edits and sets up the
// base-surface optimisation.

#include "components/teeth/ToothPartComp.h"

#include <string>

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class BaseSurface;
class DetermineMaterial;
class EpsUiComp;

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
    // The base-surface rules of the abutment's tissue option into the solver; throws
    // std::runtime_error "Blanching and/or gap limits are not defined." without tissue limits.
    static void addBaseSurfaceRules(CSolver& solver, AbutmentComp& abutment);

private:
    // "eps_style" 0 to 4 and "eps_orient" by quadrant; nothing without the panel component.
    void applyStyle(AbutmentComp& abutment, EpsUiComp* eps, AbutmentParameters& record, BaseSurface* model,
                    DetermineMaterial& material, int style);
    void applyOrientation(EpsUiComp* eps, bool firstOrThird, int side);
};

} // namespace KTV
