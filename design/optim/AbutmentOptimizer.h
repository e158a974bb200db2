#pragma once
// Shapes a custom abutment under its designed crown against the abutment's constraints.

#include "design/optim/ToothPartOptimizer.h"

namespace KTV
{

class AbutmentOptParameters;

// Created by the abutment's fit to the crown; always single-threaded.
class AbutmentOptimizer : public ToothPartOptimizer
{
public:
    // Named "AbutmentOptimizer"; ends with setupSolver.
    AbutmentOptimizer(bool notifyObserver, AbutmentOptParameters* parameters, QuorvaneCaseComp* caseComp,
                      const int* setupMode, const SetupOptions* setupOptions, const OptWeightConfig& weights);
    ~AbutmentOptimizer() override;

    // The case's component numbered tooth, an abutment; throws when it is missing.
    ToothPartComp* GetComponent(int tooth) override;
    void apply(int tooth, ToothPartSnapshot& snapshot) override;
};

} // namespace KTV
