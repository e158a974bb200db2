/*
 * Converts DB2 order values to text, without state or database access.
 */
#include "data/orders/Db2OrderValues.h"

namespace KTV
{

std::string db2OrderStatus(int oaorsl)
{
    return oaorsl < 66 ? "O" : "C";
}

std::string db2MachineDate(const std::string& machineDate)
{
    // Checks the length only, not that the characters are digits.
    if (machineDate.size() != 8)
        return machineDate;
    return machineDate.substr(0, 4) + "-" + machineDate.substr(4, 2) + "-" + machineDate.substr(6, 2) +
           " 00:00:00";
}

} // namespace KTV
