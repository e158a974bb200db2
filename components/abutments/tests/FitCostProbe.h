#pragma once
// The cost a fit minimises, measured by a fresh optimiser of the fit's kind over a snapshot of the
// tooth as it stands now: the same table, mode, switches and rules as the fit's own run.

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/ToothPartOptParameters.h"
#include "design/setup/SetupOptions.h"
#include "geometry/transforms/XForm.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{
namespace test
{

template <class Base> class CostProbe : public Base
{
public:
    using Base::Base;

    // The cost at the table's current values: the rules' residuals and the table's bound costs.
    double costNow()
    {
        this->readSettings();
        const int n = this->m_parameters->getCount();
        const int m = this->m_functions + (this->m_useBoundsCost ? n : 0);
        std::vector<double> x(static_cast<std::size_t>(n)), f(static_cast<std::size_t>(m));
        this->m_parameters->getVector(x.data());
        this->evaluateAll(m, n, x.data(), f.data(), 1);
        return this->getCost();
    }
    // Each rule's sum of squared weighted penalties of the last evaluation, by rule name.
    std::map<std::string, double> ruleCosts() const
    {
        std::map<std::string, double> costs;
        for (const auto& rule : this->m_solver->getConstraints())
            for (double p : rule->penalties)
                costs[rule->name] += p * p;
        return costs;
    }
    // Each rule's number of penalties of the last evaluation, by rule name.
    std::map<std::string, std::size_t> penaltyCounts() const
    {
        std::map<std::string, std::size_t> counts;
        for (const auto& rule : this->m_solver->getConstraints())
            counts[rule->name] += rule->penalties.size();
        return counts;
    }
};

// The fit's snapshot of the abutment's tooth: the unit's records, the restoration's path of
// insertion, the abutment's preference, interface and automation items.
inline ToothPartOptParameters::SnapshotMap fitSnapshot(AbutmentComp& abutment)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(abutment.getParent());
    AbutmentParameters abutmentCopy;
    if (AbutmentParameters* record = unit ? unit->getAbutmentParametersOfUnit() : nullptr)
        abutmentCopy.assign(*record);
    else
        abutmentCopy.assign(abutment.getParams());
    MarginParameters marginCopy;
    if (MarginParameters* record = unit ? unit->getMarginParametersOfUnit() : nullptr)
        marginCopy.assign(*record);
    TransformParameters abutmentTransform;
    if (TransformParameters* t = abutment.getTransformParameters())
        abutmentTransform.assign(*t);
    TransformParameters crownTransform;
    CrownParameters crownCopy;
    if (unit)
    {
        crownTransform.assign(unit->getCrownTransformParameters());
        if (CrownParameters* c = unit->getCrownParametersOfUnit())
            crownCopy.assign(*c);
    }
    Preference preference;
    abutment.getPreference(preference);
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    const Vector3 poi = restoration ? restoration->getPoi() : Vector3(0.0, 1.0, 0.0);
    const XForm identity;
    ToothPartOptParameters::SnapshotMap snapshots;
    snapshots[abutment.getNumber()] =
        ToothPartSnapshot(crownCopy, CrownOffsetParameters(), marginCopy, abutmentCopy, crownTransform,
                          abutmentTransform, Point3(poi.x, poi.y, poi.z), preference,
                          abutment.getInterfaceParameters(), &identity, 1, &abutment.getAutomationItems());
    return snapshots;
}

} // namespace test
} // namespace KTV
