#pragma once
// Base of the abutment components of a tooth unit (declared minimal here).

#include "components/ToothPartComp.h"

#include <string>

namespace KTV
{

// Number = tooth number.
class AbutmentComp : public ToothPartComp
{
public:
    AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AbutmentComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    void setParameter(UpdateExpressionCmd& command) override;
    void afterSolve() override;
    void configureOptimization(CSolver* solver, int mode, int options) override;
    TransformParameters* getTransformParameters() override;
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;
    // Rotates the restoration's path of insertion (case coordinates) into the abutment's frame and
    // hands it to the abutment's surface models.
    void updateRestorationPoi(const Vector3& poi);
};

} // namespace KTV
