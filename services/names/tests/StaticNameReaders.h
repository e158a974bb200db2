#pragma once
// Static objects of another translation unit, built during dynamic initialisation from the name
// constants and the built-in defaults.

#include <string>

namespace brandel
{
namespace test
{

struct StaticNameReads
{
    std::string conusItem;          // "*ConusUi*" + the conus angle key
    std::string backgroundColorKey; // the scene background's colour key
    std::string backgroundDefault;  // its built-in default, looked up by the joined key
    std::string colourName;         // the name every settings colour carries
};

const StaticNameReads& staticNameReads();

} // namespace test
} // namespace brandel
