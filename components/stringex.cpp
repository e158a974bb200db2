#include "components/stringex.h"

#include "services/Pending.h"

namespace KTV
{

stringex::~stringex() = default;

bool stringex::contains(const std::string&, bool) const
{
    return KTV_PENDING();
}

stringex stringex::before(const std::string&) const
{
    return KTV_PENDING();
}

stringex& stringex::toLower()
{
    return KTV_PENDING().ref<stringex>();
}

} // namespace KTV
