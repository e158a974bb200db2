/*
 * Defines the counterbore record's defaulted destructor out of line, in one place.
 */
#include "components/crowns/CounterBore.h"

namespace KTV
{

CounterBore::~CounterBore() = default;

} // namespace KTV
