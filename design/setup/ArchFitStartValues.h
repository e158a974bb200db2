#pragma once
// Start values of an anatomical crown from the case's stored arch fitting (the "ArchFit5" records of
// its crown), taken by the automatic set-up per tooth.

namespace KTV
{

class CrownParameters;
class TransformParameters;
struct SetupOptions;
class ToothPartSnapshot;

// snapshot's crown transform: centres 0, angle FL from fit (5 degrees less for a posterior tooth),
// angle MD from fit; hex rotation from fit (+5 for teeth 5 and 21, -5 for 12 and 28), the single-unit
// rotation instead for a single unit (archAngleMD and archUsedSingleUnitRotation then set), and only
// when the rotation did not come from the estimation service. The crown parameters take fitCrown's
// ACM coefficients and sharpness 0. Writes the stored angles, scales and positions to standard output.
void takeArchFitStartValues(int tooth, const TransformParameters& fit, const CrownParameters& fitCrown,
                            ToothPartSnapshot& snapshot, SetupOptions& options);

} // namespace KTV
