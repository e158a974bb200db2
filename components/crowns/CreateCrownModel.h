#pragma once
// The shape model of a new tooth's crown: the statistical crown when the session allows anatomical
// crowns and "*AnatomicalCrownModel*Enable" holds, else the anterior (teeth 6-11, 22-27) or posterior
// parametric crown. Sets the session's anatomicalCrownPresent to whether the statistical one was made.
// Lives above the shape models because it reads the session and makes the statistical crown.

namespace KTV
{

class Crown;

// Owned by the caller; never null.
Crown* createCrownModel(int toothNumber);

} // namespace KTV
