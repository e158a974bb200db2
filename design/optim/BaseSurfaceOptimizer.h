#pragma once
// Shapes the emergence profile of a custom abutment against the base-surface constraints.

#include "design/optim/ToothPartOptimizer.h"

namespace KTV
{

class BaseSurfaceOptParameters;

// Created by the abutment's emergence-profile fitting; always single-threaded.
class BaseSurfaceOptimizer : public ToothPartOptimizer
{
public:
    // Named "BaseSurfaceOptimizer"; ends with setupSolver.
    BaseSurfaceOptimizer(bool notifyObserver, BaseSurfaceOptParameters* parameters,
                         QuorvaneCaseComp* caseComp, const int* setupMode, const SetupOptions* setupOptions,
                         const OptWeightConfig& weights);
    ~BaseSurfaceOptimizer() override;

    // The base-surface child of the case's abutment numbered tooth; throws when it is missing.
    ToothPartComp* GetComponent(int tooth) override;
    void apply(int tooth, ToothPartSnapshot& snapshot) override;
};

} // namespace KTV
