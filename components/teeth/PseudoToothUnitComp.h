#pragma once
// Base of the tooth units of positions without an implant: pontic, prepped and core-file units.

#include "components/teeth/ToothUnitComp.h"
#include "geometry/transforms/Matrix.h"

#include <string>
#include <vector>

namespace KTV
{

class CementedCrownComp;
class SoftTissueComp;

// A missing transformer gives the identity placement instead of failing the load.
class PseudoToothUnitComp : public ToothUnitComp
{
public:
    PseudoToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~PseudoToothUnitComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The transformer and the two transform sets; errors are logged, never thrown.
    void dbselect(Command& command) override;
    // Copies the 4 x 4 matrix into the unit's transform, touching only changed elements.
    virtual void setMatrix(const Matrix<double>& matrix);
    // Root points of the cemented crown's model from the soft tissue of the unit's gap.
    void initRootPoints();
};

// Three points per list (facial, lingual, left, right); soft tissue may be null.
void computeRootPoints(PseudoToothUnitComp* unit, CementedCrownComp* crown, SoftTissueComp* softTissue,
                       std::vector<Point3>& facial, std::vector<Point3>& lingual, std::vector<Point3>& left,
                       std::vector<Point3>& right, bool anteriorAlt, bool posteriorAlt);

} // namespace KTV
