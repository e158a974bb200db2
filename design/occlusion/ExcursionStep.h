#pragma once
// One articulator position of an excursion: track parameters and opening angle.

namespace KTV
{

struct ExcursionStep
{
    double p = 0.0;
    double q = 0.0;
    double alpha = 0.0;
};

} // namespace KTV
