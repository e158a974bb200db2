#pragma once
// One stored setting: type (the settings section), name (the key) and value.

#include <string>

namespace KTV
{

// A plain value read and written by the setting data access objects.
struct Setting
{
    std::string type;
    std::string name;
    std::string value;
};

inline bool operator==(const Setting& a, const Setting& b)
{
    return a.type == b.type && a.name == b.name && a.value == b.value;
}

} // namespace KTV
