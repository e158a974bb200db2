#pragma once
// The shape model of a new tooth's crown: the statistical crown when available and enabled, else
// the anterior (teeth 6-11, 22-27) or posterior parametric crown.

namespace KTV
{

class Crown;

// Owned by the caller; never null.
Crown* createCrownModel(int toothNumber);

} // namespace KTV
