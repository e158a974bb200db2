#pragma once
// Shapes the margin of each tooth against the margin constraints.

#include "design/optim/ToothPartOptimizer.h"

namespace KTV
{

class MarginOptParameters;

// Created by the automatic set-up's phases (multi-threaded solver allowed) and by the soft-tissue
// margin adjustment (single-threaded).
class MarginOptimizer : public ToothPartOptimizer
{
public:
    // Named "MarginOptimizer"; ends with setupSolver.
    MarginOptimizer(bool notifyObserver, MarginOptParameters* parameters, QuorvaneCaseComp* caseComp,
                    const int* setupMode, const SetupOptions* setupOptions, const OptWeightConfig& weights,
                    bool allowMultiThreadedSolver);
    ~MarginOptimizer() override;

    // The case's component numbered tooth + 400, a margin; throws when it is missing.
    ToothPartComp* GetComponent(int tooth) override;
    void apply(int tooth, ToothPartSnapshot& snapshot) override;
};

} // namespace KTV
