#pragma once
// The class names of the rules a solver holds, in their order, without a bound rule's
// " [case-part] " (test helper).

#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"

#include <string>
#include <vector>

namespace KTV::test
{

inline std::vector<std::string> ruleNames(const CSolver& solver)
{
    std::vector<std::string> names;
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name.substr(0, rule->name.find(" [")));
    return names;
}

} // namespace KTV::test
