#include "design/optim/Optimizer.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

Optimizer::Optimizer(const std::string& name)
    : m_name(name), m_logger(std::make_shared<Logger>("morvane.optimization.optimizer"))
{
}

Optimizer::~Optimizer() = default;

void Optimizer::printResult()
{
    KTV_PENDING();
}

void Optimizer::printParameters()
{
    KTV_PENDING();
}

} // namespace KTV
