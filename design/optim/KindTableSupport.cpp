#include "design/optim/KindTableSupport.h"

#include <cstdio>
#include <stdexcept>

namespace KTV
{

void throwMissingPart(const std::string& optimizer, const std::string& part, int tooth)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%s::GetComponent: could not acquire the requested %s component for tooth %d",
                  optimizer.c_str(), part.c_str(), tooth);
    throw std::runtime_error(text);
}

} // namespace KTV
