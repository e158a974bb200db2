/*
 * Looks up an interface's material items by pattern and cuts a short code and a number out of the
 * item names.
 */
#include "data/records/InterfaceParameters.h"

#include "data/material/InterfaceMaterialLookup.h"
#include "data/records/RecordText.h"

namespace KTV
{
namespace
{
// "IPN-PA-2" gives "PA2": the text between the first and the last "-", then the character after
// the last "-".
std::string ipnCodeOf(const std::string& item)
{
    const std::string::size_type first = item.find('-');
    const std::string::size_type last = item.rfind('-');
    // Two separate hyphens are needed: "IPN-PA" has one, so first and last coincide and the result
    // is "n/a".
    if (first == std::string::npos || last == first)
        return "n/a";
    return item.substr(first + 1, last - first - 1) + item.substr(last + 1, 1);
}
} // namespace

void InterfaceParameters::getMaterialItemCodes(std::string& ipnCode, int& mccNumber) const
{
    const std::unique_ptr<InterfaceMaterialLookup> lookup = makeInterfaceMaterialLookup("");
    if (!lookup)
    {
        ipnCode = "n/a";
        return;
    }
    const std::string ipn = lookup->find(interfaceId, "^IPN-[A-Z][A-Z]-(\\d{1})");
    ipnCode = ipn.empty() ? "n/a" : ipnCodeOf(ipn);
    const std::string mcc = lookup->find(interfaceId, "^MCC-(\\d{4})");
    // Skips the four characters of "MCC-" and takes the four digits the pattern asks for:
    // "MCC-1234" gives 1234.
    if (!mcc.empty())
        mccNumber = detail::parseInteger(mcc.substr(4, 4));
}

} // namespace KTV
