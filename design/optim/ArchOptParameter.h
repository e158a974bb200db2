#pragma once
// One entry of the arch parameter table.

#include "design/optim/OptParamBounds.h"

#include <string>

namespace KTV
{

class OptParamAdapter;

struct ArchOptParameter
{
    std::string name;
    OptParamBounds bounds;
    double scale = 1.0;
    // Owned by the table.
    OptParamAdapter* adapter = nullptr;
};

} // namespace KTV
