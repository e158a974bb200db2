#pragma once
// The class names of the rules a solver holds, in order (test helper).

#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"

#include <string>
#include <vector>

namespace KTV
{
namespace test
{

inline std::vector<std::string> ruleNames(const CSolver& solver)
{
    std::vector<std::string> names;
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name);
    return names;
}

} // namespace test
} // namespace KTV
