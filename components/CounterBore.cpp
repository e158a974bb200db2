#include "components/CounterBore.h"

namespace KTV
{

CounterBore::~CounterBore() = default;

} // namespace KTV
