#pragma once
// The restoration type of a tooth, as the material rules decide it.

namespace KTV
{

enum RestorationType : int
{
    OtherRestoration = 1,
    ScrewRetainedCrownRestoration = 2,
    ConusOverdentureRestoration = 3,
    ConusBridgeRestoration = 4,
    CementRetainedCrownRestoration = 5
};

} // namespace KTV
