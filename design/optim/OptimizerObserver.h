#pragma once
// Iteration observer of an optimiser: called at each reporting step of a run.

namespace KTV
{

// Attached by the owner of an optimiser (not owned by it); the tooth-part optimisers call it when
// their notify switch is set.
class OptimizerObserver
{
public:
    virtual ~OptimizerObserver() = default;

    virtual void iterationReported() = 0;
};

} // namespace KTV
