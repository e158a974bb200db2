/*
 * Case-sensitive search that stops at the first hit; an empty name matches any text.
 */
#include "editor/3DWidgets/ContainsAnyOf.h"

namespace brandel
{

bool containsAnyOf(const std::vector<std::string>& names, const std::string& text)
{
    for (const std::string& name : names)
        if (text.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace brandel
