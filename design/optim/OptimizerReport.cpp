#include "design/optim/OptimizerReport.h"

#include "services/Pending.h"

namespace KTV
{

OptimizerReport::OptimizerReport() = default;

void OptimizerReport::debug(const std::string&)
{
    KTV_PENDING();
}

void OptimizerReport::info(const std::string&)
{
    KTV_PENDING();
}

void OptimizerReport::warn(const std::string&)
{
    KTV_PENDING();
}

void OptimizerReport::error(const std::string&)
{
    KTV_PENDING();
}

} // namespace KTV
