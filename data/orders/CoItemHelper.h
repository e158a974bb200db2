#pragma once
// Reads the order lines of a case.

#include "data/orders/CoItem.h"

#include <vector>

namespace KTV
{

// Asks the business order-line factory for the default pool's data access object and reads
// through it; without one the result is empty. Errors of the data access object pass through.
class CoItemHelper
{
public:
    std::vector<CoItem> read(int caseNumber);
    std::vector<CoItem> read(int caseNumber, int tooth);
};

} // namespace KTV
