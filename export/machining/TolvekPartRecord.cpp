#include "export/machining/TolvekPartRecord.h"

#include "services/Pending.h"

namespace KTV
{

std::string writeTolvekPart(const TolvekPartRecord&, const Transformer&, const Transformer&)
{
    return KTV_PENDING();
}

std::string matrixToText(const Transformer&)
{
    return KTV_PENDING();
}

std::string tolvekAbutmentDataFile(int)
{
    return KTV_PENDING();
}

std::string tolvekHealingAbutmentDataFile(int)
{
    return KTV_PENDING();
}

std::string tolvekTempCrownDataFile(int)
{
    return KTV_PENDING();
}

std::string tolvekVirtualCrownDataFile(int)
{
    return KTV_PENDING();
}

std::string tolvekAbutmentColor(const DetermineMaterial&)
{
    return KTV_PENDING();
}

std::string tolvekTempCrownColor()
{
    return KTV_PENDING();
}

std::string tolvekVirtualCrownColor()
{
    return KTV_PENDING();
}

std::string tolvekAbutmentSubtype(const DetermineMaterial&)
{
    return KTV_PENDING();
}

} // namespace KTV
