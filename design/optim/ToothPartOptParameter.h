#pragma once
// One entry of a tooth-part parameter table.

#include "design/optim/OptParamBounds.h"

#include <string>

namespace KTV
{

class OptParamAdapter;

struct ToothPartOptParameter
{
    std::string name;
    // 0: the parameter is not tied to one tooth.
    int tooth = 0;
    OptParamBounds bounds;
    double scale = 1.0;
    // Owned by the table.
    OptParamAdapter* adapter = nullptr;
};

} // namespace KTV
