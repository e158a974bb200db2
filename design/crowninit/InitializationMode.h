#pragma once
// The initialisation modes of a new crown, shared with the tooth-part optimiser, which prints them.

#include <iosfwd>

namespace KTV
{

enum class InitializationMode : int
{
    NotUsingRestoration = 0,
    UsingRestoration = 1,
    FittingOcclusalAreaUsingRestoration = 2,
    FittingOcclusalAreaUsingOpposingTeeth = 3,
    UsingMirroredCast = 12,
    FittingOcclusalAreaUsingMirroredCast = 13,
};

// Writes "[Mode]: " and the mode's text ("[Mode]: " alone for another number).
std::ostream& operator<<(std::ostream& stream, InitializationMode mode);

} // namespace KTV
