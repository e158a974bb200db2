/*
 * Scales a crown offset by half of 2 - occlusalOffset, or back: with occlusalOffset 1, 3 becomes
 * 1.5 and returns to 3.
 */
#include "design/lsmcrown/CrownOffsetConversion.h"

#include <algorithm>

namespace KTV
{

double convertCrownOffset(double value, double occlusalOffset, bool inverse)
{
    if (!inverse)
        return std::max(0.0, 2.0 - occlusalOffset) * value * 0.5;
    // The floor of 1e-6 prevents a division by zero once occlusalOffset reaches 2.
    return std::min(100.0, 2.0 * value / std::max(1e-6, 2.0 - occlusalOffset));
}

double keepValue(double value, double, bool)
{
    return value;
}

} // namespace KTV
