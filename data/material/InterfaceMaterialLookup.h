#pragma once
// The lookup of an implant interface's material item texts (the interface-material
// cross-reference). The data access family registers its factory here; the interface record
// asks for the empty pool name.

#include <memory>
#include <string>

namespace KTV
{

class InterfaceMaterialLookup
{
public:
    virtual ~InterfaceMaterialLookup();
    // The first material item of the interface matched by the regular expression (items are
    // searched one per line), or the empty text. Failures raise the family's exception.
    virtual std::string find(int interfaceId, const std::string& pattern) = 0;
};

using InterfaceMaterialLookupFactory =
    std::unique_ptr<InterfaceMaterialLookup> (*)(const std::string& poolName);

// Registers the family's factory; a later call replaces it.
void setInterfaceMaterialLookupFactory(InterfaceMaterialLookupFactory factory);
// A new lookup for the pool, owned by the caller; null when no factory is registered or it can
// make none for that pool.
std::unique_ptr<InterfaceMaterialLookup> makeInterfaceMaterialLookup(const std::string& poolName);

} // namespace KTV
