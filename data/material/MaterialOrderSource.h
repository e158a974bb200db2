#pragma once
// The order data the material rules read: order options and the core-file test of order items.

#include "data/options/CoOptionDAO.h"
#include "data/orders/CoItem.h"

#include <memory>
#include <vector>

namespace KTV
{

// Reads through the order-option and order-item helpers of the default pool unless a source is
// installed with setMaterialOrderSource. Failures of the reads other than empty answers pass to
// the caller.
class MaterialOrderSource
{
public:
    virtual ~MaterialOrderSource();
    // The options of the case tooth; of the whole case when wholeCase is set.
    virtual CoOptionList options(int caseNumber, int tooth, bool wholeCase) = 0;
    // One entry per order item of the case tooth (whole case when wholeCase is set): whether the
    // item is a core-file-out item.
    virtual std::vector<bool> coreFileOutItems(int caseNumber, int tooth, bool wholeCase) = 0;
};

// The order item's item code, upper-cased, is one of the comma-separated codes of the setting
// "TqdClient" / "CFOItemReference" (ConfigItemNotFound when the setting is absent).
bool isCoreFileOutItem(const CoItem& item);

// Installs the source the material rules read (null: the default); returns the one replaced.
std::shared_ptr<MaterialOrderSource> setMaterialOrderSource(std::shared_ptr<MaterialOrderSource> source);
// The installed source, or the default one.
std::shared_ptr<MaterialOrderSource> materialOrderSource();

} // namespace KTV
