#pragma once
// Conversion of crown offset values between the crown components' parameters and the statistical
// crown.

namespace KTV
{

// Forward: max(0, 2 - occlusalOffset) * value * 0.5. Inverse: 2 * value / max(1e-6, 2 -
// occlusalOffset), at most 100.
double convertCrownOffset(double value, double occlusalOffset, bool inverse);
// value unchanged; used where no conversion applies.
double keepValue(double value, double occlusalOffset, bool inverse);

} // namespace KTV
