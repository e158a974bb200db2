#include "design/crowninit/InitializationMode.h"

#include <ostream>

#include "services/Pending.h"

namespace KTV
{

std::ostream& operator<<(std::ostream& stream, InitializationMode /*mode*/)
{
    return KTV_PENDING(), stream;
}

} // namespace KTV
