#include "design/crowninit/ImplantLoader.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

GapLoader::GapLoader() : m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.gaploader")) {}

GapLoader::~GapLoader() = default;

bool GapLoader::read(int, int, bool)
{
    return KTV_PENDING();
}

ImplantInfo GapLoader::GetImplantInfo(int) const
{
    return KTV_PENDING();
}

void GapLoader::selectTeeth(const CoOptionList&, std::vector<int>&)
{
    KTV_PENDING();
}

bool ImplantLoader::load(int, bool)
{
    return KTV_PENDING();
}

void ImplantLoader::selectTeeth(const CoOptionList&, std::vector<int>&)
{
    KTV_PENDING();
}

void flattenImplantGroups(const std::vector<ImplantGroup>&, std::vector<ImplantInfo>&, const XForm&)
{
    KTV_PENDING();
}

} // namespace KTV
