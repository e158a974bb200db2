/*
 * Derives both maps from the one switch: getMarginStyleNumbers runs marginStyleName over the
 * styles, and getMarginStyleNames inverts that result.
 */
#include "editor/base/MarginStyleNames.h"

namespace brandel
{

std::string marginStyleName(int style)
{
    switch (style)
    {
    case 0:
        return "Square";
    case 1:
        return "Default";
    case 2:
        return "Round";
    case 3:
        return "Custom";
    case 4:
        return "Init";
    default:
        return std::string();
    }
}

std::map<std::string, int> getMarginStyleNumbers()
{
    static const std::map<std::string, int> numbers = []
    {
        std::map<std::string, int> built;
        // The bound must follow the switch: a style 5 added there alone would be absent from both
        // maps.
        for (int style = 0; style <= 4; ++style)
            built[marginStyleName(style)] = style;
        return built;
    }();
    return numbers;
}

std::map<int, std::string> getMarginStyleNames()
{
    static const std::map<int, std::string> names = []
    {
        std::map<int, std::string> built;
        // Names are distinct, so inverting loses nothing: ("Round", 2) becomes (2, "Round").
        for (const auto& entry : getMarginStyleNumbers())
            built[entry.second] = entry.first;
        return built;
    }();
    return names;
}

} // namespace brandel
