#pragma once
// Reads the case items of a case from the business and design sides and merges them.

#include "data/options/CaseItem.h"

#include <string>
#include <vector>

namespace KTV
{

// The case editor reads a case's items through it when a case opens; component code asks it for
// one tooth. The business list comes first; when the setting "Workflow" / "System" is "TQD" the
// design side adds items for teeth the business side lacks (only when the business list is not
// empty). Factory refusals, errors of the data access objects and ConfigItemNotFound for a missing
// "Workflow" / "System" pass to the caller.
class CaseItemHelper
{
public:
    // poolName is given to both factories; empty: the default pool of each manager.
    explicit CaseItemHelper(const std::string& poolName = std::string());

    // The merged list, sorted by tooth number. businessOnly leaves the design side out.
    std::vector<CaseItem> read(const int& caseNumber, bool businessOnly = false);
    // The item of one tooth (a default item when no source has one).
    CaseItem read(const int& caseNumber, const int& tooth);

private:
    std::string m_poolName;
};

} // namespace KTV
