#pragma once
// When a job's scheduled operation at a kind of work centre ends, and whether it is on hold.

#include <string>

namespace KTV
{

// The answer of the case schedule data access objects; job -1 means that no operation was
// found. Dates where the source gives a day only read "YYYY-MM-DD 00:00:00".
struct CaseSchedule
{
    int job = -1;
    // Work centre of the job route (SQL Server only).
    std::string workCentre;
    std::string endDate;
    // Delivery date of the order (workflow server only).
    std::string deliveryDate;
    bool operationComplete = false;
    bool onHold = false;
    // Account that last changed the routing row (SQL Server only).
    std::string createdBy;
};

} // namespace KTV
