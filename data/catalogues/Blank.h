#pragma once
// One milling blank of the blank catalogue.

#include <string>

namespace KTV
{

// Held by the abutment and crown components for the blank chosen for them; a plain value.
struct Blank
{
    int blankId = -1;
    double dia = 0.0;
    double height = 0.0;
    std::string number;
    std::string item;
};

} // namespace KTV
