/*
 * Hands out shared constants as references to function-local statics, which C++ builds once, on
 * the first call, even when several threads arrive together. The one value that changes, the
 * bounds mapping method, sits beside its mutex in a single object that getter and setter both
 * lock.
 */
#include "services/Constants.h"

#include "services/names/DisplaySettingsNames.h"
#include "services/names/PropertyNames.h"

#include <mutex>

namespace KTV
{

namespace
{
struct BoundsMapping
{
    std::mutex mutex;
    std::string method = "box";
};

BoundsMapping& boundsMapping()
{
    static BoundsMapping instance;
    return instance;
}
} // namespace

const std::string& tokenSeparator()
{
    static const std::string separator = std::string(" ") + "|" + " ";
    return separator;
}

const std::string& morphPointPrefix()
{
    static const std::string prefix = "Crown.MorphPoint";
    return prefix;
}

const std::wstring& distalMarker()
{
    static const std::wstring marker = L"distal";
    return marker;
}

const std::string& archFitTransformName()
{
    static const std::string name(brandel::kArchFit5);
    return name;
}

const brandel::Color& componentColor()
{
    static const brandel::Color color(0.95, 0.9, 0.7, 1.0, std::string(brandel::kColor));
    return color;
}

const std::map<int, int>& profilePointCounts()
{
    static const std::map<int, int> counts = {{2, 3}, {3, 6}, {4, 4}};
    return counts;
}

std::string boundsMappingMethod()
{
    BoundsMapping& mapping = boundsMapping();
    // The returned string is copied while the lock is held, so a setter on another thread cannot
    // change it midway; a returned reference would lose that.
    std::lock_guard<std::mutex> lock(mapping.mutex);
    return mapping.method;
}

void setBoundsMappingMethod(const std::string& method)
{
    BoundsMapping& mapping = boundsMapping();
    std::lock_guard<std::mutex> lock(mapping.mutex);
    mapping.method = method;
}

} // namespace KTV
