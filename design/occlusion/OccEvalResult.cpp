/*
 * Words the decision of an evaluation; a result nobody has filled reads "Invalid", as decision
 * starts at 2.
 */
#include "design/occlusion/OccEvalResult.h"

namespace KTV
{

OccEvalResult::OccEvalResult() = default;

OccEvalResult::~OccEvalResult() = default;

std::string OccEvalResult::toString() const
{
    switch (decision)
    {
    case 0:
        return "Pass";
    case 1:
        return "Fail";
    default:
        return "Invalid";
    }
}

} // namespace KTV
