/*
 * Adjusts the crown's four emergence angles through computeLeadInAngles() and writes the results
 * into the abutment's parameters. Only changed angles are set and flagged, after which the record
 * is handed back and the base surface updated. Conus overdentures leave before the record is
 * touched.
 */
#include "design/constraints/crown/margin/CrownEmergenceAngles.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"

#include <array>
#include <cmath>

namespace KTV
{

CrownEmergenceAngles::CrownEmergenceAngles() : EmergenceAngle()
{
    name = "CrownEmergenceAngles";
    parallelSafe = false;
}

CrownEmergenceAngles::~CrownEmergenceAngles() = default;

void CrownEmergenceAngles::solve()
{
    CrownComp* crownComp = getCrownComp();
    Crown* crown = crownComp ? crownComp->getModel() : nullptr;
    AbutmentComp* abutment = getAbutmentComp();
    if (!crown || !abutment)
        return;
    double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
    crown->getEmergenceAngles(facial, lingual, left, right);
    // The array runs facial, left, lingual, right, while getEmergenceAngles() fills facial,
    // lingual, left, right. The table below therefore takes lingual from result[2] and left from
    // result[1].
    const std::array<double, 4> current = {facial, left, lingual, right};
    std::array<double, 4> result = current;
    computeLeadInAngles(current, result);
    if (DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isConusOverdenture())
        return;

    AbutmentParameters& record = abutment->getParams();
    const struct
    {
        double (AbutmentParameters::*get)() const;
        void (AbutmentParameters::*set)(const double&);
        double value;
    } fields[] = {
        {&AbutmentParameters::getEmergAngleFace, &AbutmentParameters::setEmergAngleFace, result[0]},
        {&AbutmentParameters::getEmergAngleLing, &AbutmentParameters::setEmergAngleLing, result[2]},
        {&AbutmentParameters::getEmergAngleLeft, &AbutmentParameters::setEmergAngleLeft, result[1]},
        {&AbutmentParameters::getEmergAngleRight, &AbutmentParameters::setEmergAngleRight, result[3]}};
    for (const auto& field : fields)
    {
        // The exact comparison keeps an unchanged angle from marking the record as modified.
        if ((record.*field.get)() == field.value)
            continue;
        (record.*field.set)(field.value);
        record.setModified(true);
        record.setBaseChanged(true);
        record.refreshModified();
    }
    abutment->setAbutmentParameters(record);
    // The update comes last so that the record already holds the new angles when the surface is
    // refreshed.
    if (BaseSurface* base = abutment->getBaseSurface())
        base->update();
}

} // namespace KTV
