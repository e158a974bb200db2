/*
 * Reduces the four side switches to one index.
 */
#include "data/inspection/EpsUiParameters.h"

namespace KTV
{

// The defaults are the member initialisers.
EpsUiParameters::EpsUiParameters() = default;

EpsUiParameters::~EpsUiParameters() = default;

int EpsUiParameters::selectedSide() const
{
    const bool switches[] = {facialSelected, lingualSelected, leftSelected, rightSelected};
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (switches[i])
        {
            // A second selected switch makes the choice ambiguous: facial with left gives -1, not
            // 0.
            if (chosen >= 0)
                return -1;
            chosen = i;
        }
    return chosen;
}

} // namespace KTV
