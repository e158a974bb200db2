/*
 * Holds the registered factory in a process-wide atomic, so registering and creating lookups need
 * no lock between threads.
 */
#include "data/material/InterfaceMaterialLookup.h"

#include <atomic>

namespace KTV
{
namespace
{
std::atomic<InterfaceMaterialLookupFactory> g_factory{nullptr};
}

InterfaceMaterialLookup::~InterfaceMaterialLookup() = default;

void setInterfaceMaterialLookupFactory(InterfaceMaterialLookupFactory factory)
{
    g_factory.store(factory);
}

std::unique_ptr<InterfaceMaterialLookup> makeInterfaceMaterialLookup(const std::string& poolName)
{
    // Loaded once, so the null test and the call use the same pointer even when another thread
    // registers a factory in between.
    const InterfaceMaterialLookupFactory factory = g_factory.load();
    return factory ? factory(poolName) : nullptr;
}

} // namespace KTV
