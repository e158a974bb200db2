#include "data/options/CaseItem.h"

namespace KTV
{

CaseItem::~CaseItem() = default;

} // namespace KTV
