/*
 * Holds the process-wide accessor through which code reaches the margin template store without
 * knowing its class. The accessor is atomic and runs only when the store is requested.
 */
#include "data/catalogues/MarginTemplateSource.h"

#include <atomic>

namespace KTV
{
namespace
{
std::atomic<MarginTemplateSourceAccessor> g_accessor{nullptr};
}

MarginTemplateSource::~MarginTemplateSource() = default;

void setMarginTemplateSource(MarginTemplateSourceAccessor accessor)
{
    g_accessor.store(accessor);
}

MarginTemplateSource* marginTemplateSource()
{
    const MarginTemplateSourceAccessor accessor = g_accessor.load();
    return accessor ? &accessor() : nullptr;
}

} // namespace KTV
