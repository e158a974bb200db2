/*
 * Gives the material rules their order data through one replaceable, process-wide source. Without
 * an installed source, requests go to a default that builds a fresh order helper for each read. A
 * mutex guards only the exchange and copying of the shared pointer, so reads run outside it and a
 * caller's copy keeps a replaced source alive.
 */
#include "data/material/MaterialOrderSource.h"

#include "data/options/CoOptionHelper.h"
#include "data/orders/CoItemHelper.h"
#include "services/Config.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace KTV
{

namespace
{
// The order helpers of the default pool.
class HelperOrderSource : public MaterialOrderSource
{
public:
    CoOptionList options(int caseNumber, int tooth, bool wholeCase) override
    {
        CoOptionHelper helper;
        return wholeCase ? helper.read(caseNumber) : helper.read(caseNumber, tooth);
    }

    std::vector<bool> coreFileOutItems(int caseNumber, int tooth, bool wholeCase) override
    {
        CoItemHelper helper;
        const std::vector<CoItem> items =
            wholeCase ? helper.read(caseNumber) : helper.read(caseNumber, tooth);
        std::vector<bool> result;
        result.reserve(items.size());
        for (const CoItem& item : items)
            result.push_back(isCoreFileOutItem(item));
        return result;
    }
};

std::mutex g_mutex;
std::shared_ptr<MaterialOrderSource> g_source;
} // namespace

MaterialOrderSource::~MaterialOrderSource() = default;

bool isCoreFileOutItem(const CoItem& item)
{
    std::string code = item.getItem();
    // Only the item's code is upper-cased; the setting's text is compared as written, including
    // case and blanks.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string references = Config::getString("TqdClient", "CFOItemReference");
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = references.find(',', start);
        // Compares one whole entry, so a code that is only part of an entry does not match. With
        // "A1,B2" the first pass compares "A1" (start 0, end 2), the second "B2" (start 3, no
        // further comma).
        if (references.compare(start, end == std::string::npos ? std::string::npos : end - start, code) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

std::shared_ptr<MaterialOrderSource> setMaterialOrderSource(std::shared_ptr<MaterialOrderSource> source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap the parameter holds the previous source, which goes back to the caller and so
    // is not destroyed under the lock.
    g_source.swap(source);
    return source;
}

std::shared_ptr<MaterialOrderSource> materialOrderSource()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_source)
            return g_source;
    }
    static const std::shared_ptr<MaterialOrderSource> fallback = std::make_shared<HelperOrderSource>();
    return fallback;
}

} // namespace KTV
