#pragma once
// Suggests the cusp angle of a crown or abutment cusp from the cast features of its gap; mode 1
// adds the difference to the current angle as a penalty, any other mode sets the angle.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CuspAngle : public ToothPartDesign
{
public:
    // Reads the incisor adjustments "CuspAngle.<set>.CuspAngleAdjustmentCentral" and
    // "...Lateral" (degrees, 5.0) once.
    CuspAngle(int mode, const OptWeightConfig* weights);
    ~CuspAngle() override;

    void solve() override;
    // False.
    bool allowDuplicate() override;

    // Degrees; -9999.0 until a solve succeeds.
    double getSuggestedAngle() const { return suggestedAngle; }

private:
    double m_centralAdjustment = 5.0;
    double m_lateralAdjustment = 5.0;
    double suggestedAngle = -9999.0;
};

} // namespace KTV
