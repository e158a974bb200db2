#pragma once
// One row of the interface-material cross-reference.

#include <string>

namespace KTV
{

// An implant interface and one material item code that belongs to it ("BLN-0009" a blank,
// "SCN-0309" a screw, "MCC-0620", "IPN-PA-2"...). A plain value.
struct InterfaceMaterialXref
{
    int interfaceId = -1;
    std::string materialItem;
};

} // namespace KTV
