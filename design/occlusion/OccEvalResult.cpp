#include "design/occlusion/OccEvalResult.h"

#include "services/Pending.h"

namespace KTV
{

OccEvalResult::OccEvalResult() = default;

OccEvalResult::~OccEvalResult() = default;

std::string OccEvalResult::toString() const
{
    return KTV_PENDING();
}

} // namespace KTV
