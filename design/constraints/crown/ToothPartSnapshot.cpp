#include "design/constraints/crown/ToothPartSnapshot.h"

#include "services/Pending.h"

namespace KTV
{

ToothPartSnapshot::ToothPartSnapshot()
{
    KTV_PENDING();
}

ToothPartSnapshot::ToothPartSnapshot(const CrownParameters&, const CrownOffsetParameters&,
                                     const MarginParameters&, const AbutmentParameters&,
                                     const TransformParameters&, const TransformParameters&, const Point3&,
                                     const Preference&, const InterfaceParameters&, const XForm*, int,
                                     const std::vector<AutomationCPP>*)
{
    KTV_PENDING();
}

ToothPartSnapshot& ToothPartSnapshot::operator=(const ToothPartSnapshot&)
{
    return KTV_PENDING().ref<ToothPartSnapshot>();
}

} // namespace KTV
