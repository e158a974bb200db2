/*
 * Prints an InitializationMode as readable text for a log or other stream, and returns the stream
 * so that output can be chained.
 */
#include "design/crowninit/InitializationMode.h"

#include <ostream>

namespace KTV
{

std::ostream& operator<<(std::ostream& stream, InitializationMode mode)
{
    stream << "[Mode]: ";
    // Without a default label, compilers that check enum switches can point out a mode that has no
    // text. A number such as 5 matches no case and goes on to the last return.
    switch (mode)
    {
    case InitializationMode::NotUsingRestoration:
        return stream << "Not using restoration...";
    case InitializationMode::UsingRestoration:
        return stream << "Using restoration...";
    case InitializationMode::FittingOcclusalAreaUsingRestoration:
        return stream << "Fitting occlusal area using restoration...";
    case InitializationMode::FittingOcclusalAreaUsingOpposingTeeth:
        return stream << "Fitting occlusal area using opposing teeth...";
    case InitializationMode::UsingMirroredCast:
        return stream << "Using mirrored cast...";
    case InitializationMode::FittingOcclusalAreaUsingMirroredCast:
        return stream << "Fitting occlusal area using mirrored cast...";
    }
    return stream;
}

} // namespace KTV
