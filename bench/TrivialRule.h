#pragma once
// A rule that only appends two penalties: what a solver pass costs beside the rules' own work.

#include "design/constraints/Constraint.h"

namespace KTV::bench
{

class TrivialRule : public KTV::Constraint
{
public:
    TrivialRule() : Constraint("TrivialRule")
    {
        weight = 1.0;
        parallelSafe = true;
    }
    void init(brandel::Component*, brandel::Component*) override {}
    bool isFor(brandel::Component*) override { return false; }
    void solve() override
    {
        resetPenalties();
        addPenalty(0.5);
        addPenalty(0.25);
    }
};

} // namespace KTV::bench
