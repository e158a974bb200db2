/*
 * Gives the counterbore's virtual destructor its single out-of-line definition.
 */
#include "design/solids/CounterBore.h"

namespace KTV
{

CounterBore::~CounterBore() = default;

} // namespace KTV
