/*
 * Collects a case tooth's neighbour options, and on request its implant options, into neighborMap
 * by tooth number. Entries from earlier loads stay unless the same tooth is read again.
 */
#include "design/crowninit/NeighborLoader.h"

#include "data/options/CoOptionHelper.h"
#include "services/LeadingNumber.h"
#include "services/Logger.h"

namespace KTV
{

// Uses find, not operator[], so that asking about an unknown tooth adds no entry.
int NeighborMap::getKind(int tooth) const
{
    const auto found = find(tooth);
    return found == end() ? 0 : found->second.value;
}

NeighborLoader::NeighborLoader()
    : m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.neighborloader"))
{
}

NeighborLoader::~NeighborLoader() = default;

bool NeighborLoader::load(int caseToothId, bool includeImplants)
{
    m_caseToothId = caseToothId;
    for (const CoOptionPtr& option : CoOptionHelper().read(caseToothId))
    {
        if (!option)
            continue;
        const int tooth = option->getToothNum();
        if (option->isNeighbor())
        {
            bool parsed = false, fits = false;
            neighborMap[tooth] =
                NeighborInfo{tooth, detail::leadingInt(option->getOptValue(), parsed, fits), XForm()};
        }
        // Runs after the neighbour check, so an option that is both ends up with 100. Across
        // options, the last one read for a tooth wins.
        if (includeImplants && option->isOnImplant())
            neighborMap[tooth] = NeighborInfo{tooth, 100, XForm()};
    }
    return true;
}

} // namespace KTV
