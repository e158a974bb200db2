#pragma once
// Values of the DB2 order tables as the order back ends pass them on.

#include <string>

namespace KTV
{

// The order status of an order header: "O" (open) for an `oaorsl` up to 65, "C" (closed) from 66.
std::string db2OrderStatus(int oaorsl);

// A machining date "YYYYMMDD" (exactly eight characters) as "YYYY-MM-DD 00:00:00"; any other text
// is returned as it is.
std::string db2MachineDate(const std::string& machineDate);

} // namespace KTV
