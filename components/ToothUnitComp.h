#pragma once
// The component of one tooth position in a restoration: parent of the tooth's parts.

#include "components/ToothPartComp.h"
#include "data/records/ToothUnitParameters.h"
#include "data/records/TransformParameters.h"

namespace KTV
{

// Number = tooth number (1-32). Owns the abutment and crown transform records.
class ToothUnitComp : public ToothPartComp
{
public:
    ToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~ToothUnitComp() override;

    int getId() const override { return getToothNumber(); }
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // Fills out with the unit's current parameter snapshot and returns it.
    virtual ToothUnitParameters& getToothUnitParameters(ToothUnitParameters& out);
    // The unit's abutment part, else null.
    virtual ToothPartComp* getAbutment();
    virtual AbutmentParameters* getAbutmentParametersOfUnit();
    virtual CrownParameters* getCrownParametersOfUnit();
    virtual MarginParameters* getActiveMarginParameters();
    virtual Margin* getActiveMarginModel();

    TransformParameters& getAbutmentTransformParameters() { return m_abutmentTransform; }
    TransformParameters& getCrownTransformParameters() { return m_crownTransform; }

    void setParameter(UpdateExpressionCmd& command) override;
    void afterSolve() override;
    void configureOptimization(CSolver* solver, int mode, int options) override;
    TransformParameters* getTransformParameters() override { return nullptr; }
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    void dbinsertParameters() override;
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    void dumpModifiedParameters() override;
    void addDesignConstraints() override;

private:
    TransformParameters m_abutmentTransform;
    TransformParameters m_crownTransform;
};

} // namespace KTV
