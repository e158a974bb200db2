#include "data/CaseItem.h"

namespace KTV
{

CaseItem::~CaseItem() = default;

} // namespace KTV
