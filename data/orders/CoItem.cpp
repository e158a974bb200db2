/*
 * Tests an order line's item code against comma-separated lists from the configuration, read again
 * at each call.
 */
#include "data/orders/CoItem.h"

#include "services/Config.h"
#include "services/Conversions.h"
#include "services/StringTokenizer.h"

namespace KTV
{

CoItem::CoItem() = default;
CoItem::~CoItem() = default;

bool CoItem::isCfoItem() const
{
    return detail::itemCodeListed(m_item, Config::getString("TqdClient", "CFOItemReference"));
}

bool CoItem::isZirconiaExportItem() const
{
    return detail::itemCodeListed(m_item, Config::getString("ZirconiaExport", "ItemCodes"));
}

namespace detail
{
bool itemCodeListed(const std::string& itemCode, const std::string& list)
{
    std::string code = itemCode;
    // Only the item code is upper-cased: "ab1" matches a listed "AB1", but a listed "ab1" matches
    // nothing.
    toUpper(code);
    StringTokenizer tokens(list, ",");
    // An empty token ends the loop, so an empty list matches no code.
    for (std::string token = tokens.nextToken(); !token.empty(); token = tokens.nextToken())
        if (token == code)
            return true;
    return false;
}
} // namespace detail

} // namespace KTV
