#include "design/constraints/crown/ToothPartSnapshot.h"

#include "services/Pending.h"

namespace KTV
{

ToothPartSnapshot::ToothPartSnapshot(const CrownParameters&, const CrownOffsetParameters&,
                                     const MarginParameters&, const AbutmentParameters&,
                                     const TransformParameters&, const TransformParameters&,
                                     const Preference&, const InterfaceParameters&, const XForm*, int,
                                     const std::vector<AutomationCPP>&)
{
}

} // namespace KTV
