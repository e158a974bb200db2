#pragma once
// Base of the crown components of a tooth unit (declared minimal here; its own members come with the crowns).

#include "components/ToothPartComp.h"

#include <string>

namespace KTV
{

// Number 201-232 for the tooth-type crowns.
class CrownComp : public ToothPartComp
{
public:
    CrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~CrownComp() override;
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

    // The cached keep-contact test: measured once while the state is not yet known (contact closer
    // than the contact threshold keeps contact), then answered from the state.
    bool isKeepContact();
};

} // namespace KTV
