#include "data/options/CoOptionDAO.h"

#include "data/access/DAOSysException.h"
#include "services/Padding.h"

namespace KTV
{

CoOptionDAO::~CoOptionDAO() = default;

bool CoOptionDAO::create(const CoOptionList& options)
{
    for (const CoOptionPtr& option : options)
        if (!create(option))
            return false;
    return true;
}

CoOptionList CoOptionDAO::read(int orderNumber, int tooth)
{
    return read(blankPadded(orderNumber), tooth);
}

CoOptionList CoOptionDAO::read(int orderNumber)
{
    return read(blankPadded(orderNumber));
}

void CoOptionDAO::clearCache(int orderNumber)
{
    cache().erase(zeroPadded(orderNumber));
    cache().erase(blankPadded(orderNumber));
}

void CoOptionDAO::clearCache(const std::string& orderNumber)
{
    cache().erase(orderNumber);
}

std::map<std::string, CoOptionList>& CoOptionDAO::cache()
{
    static std::map<std::string, CoOptionList> options;
    return options;
}

std::string CoOptionDAO::blankPadded(int orderNumber)
{
    return formatPadded(orderNumber, 10, ' ');
}

std::string CoOptionDAO::zeroPadded(int orderNumber)
{
    return formatPadded(orderNumber, 10, '0');
}

} // namespace KTV
