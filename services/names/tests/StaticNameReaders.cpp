/*
 * Copies name constants and one built-in default while a namespace-scope object is being
 * initialised, so that NamedDefaultsTest can check what such early code sees.
 */
#include "services/names/tests/StaticNameReaders.h"

#include "services/DefaultSettings.h"
#include "services/names/DesignParameterKeys.h"
#include "services/names/DisplaySettingsNames.h"

#include <cstring>

namespace brandel
{
namespace test
{
namespace
{

std::string builtInValue(const std::string& key)
{
    for (const KTV::StyleDefault* row = KTV::defaultSettings; row->key[0] != '\0'; ++row)
        if (key == row->key)
            return row->value;
    // A visible marker, since a std::string must not be built from a null pointer.
    return "<missing>";
}

StaticNameReads readAtStart()
{
    StaticNameReads reads;
    reads.conusItem = "*ConusUi*" + std::string(kConusFLAngle);
    reads.backgroundColorKey = std::string(kColorBackground);
    // Uses the key stored one line earlier, so these two must stay in this order.
    reads.backgroundDefault = builtInValue("*QuintorUi*" + reads.backgroundColorKey);
    reads.colourName = std::string(kColor);
    return reads;
}

// Dynamically initialised: runs before main, in an order unrelated to the other files.
const StaticNameReads readsAtStart = readAtStart();

} // namespace

const StaticNameReads& staticNameReads()
{
    return readsAtStart;
}

} // namespace test
} // namespace brandel
