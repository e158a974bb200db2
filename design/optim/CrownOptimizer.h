#pragma once
// Fits the shape and placement parameters of one or more crowns against the crowns' optimisation
// constraints, working on the snapshot map.

#include "design/optim/ToothPartOptimizer.h"

namespace brandel
{
class CombinedArchComponent;
}

namespace KTV
{

class CrownOptParameters;

// Run by the automatic set-up's phases (renamed after construction) and by the crown-restoration
// fitting rule; its weight is read under "CrownOptimizer" whatever it is named afterwards.
class CrownOptimizer : public ToothPartOptimizer
{
public:
    // Allows the multi-threaded solver; ends with setupSolver.
    CrownOptimizer(bool notifyObserver, CrownOptParameters* parameters, QuorvaneCaseComp* caseComp,
                   const int* setupMode, const SetupOptions* setupOptions, const OptWeightConfig& weights);
    ~CrownOptimizer() override;

    // The case's component numbered tooth + 200, a crown; throws when it is missing.
    ToothPartComp* GetComponent(int tooth) override;
    // Writes one tooth's snapshot into its crown, margin and abutment components.
    void apply(int tooth, ToothPartSnapshot& snapshot) override;

    // Set by the set-up when it fits the crowns to the arch; not owned.
    void setArchComponent(brandel::CombinedArchComponent* archComp) { m_archComp = archComp; }

private:
    // Arch fitting: the tooth's crown angles and fit coefficients from its crown on the arch.
    void placeOnArch(int tooth, ToothPartSnapshot& snapshot);

    brandel::CombinedArchComponent* m_archComp = nullptr;
};

} // namespace KTV
