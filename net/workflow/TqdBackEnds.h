#pragma once
// The workflow-server back ends of the data access families (order options, orders, order
// items, case items, design preferences, case schedules): their classes are declared in data/ and built here
// on the workflow-server client.

namespace KTV
{

// Registers the workflow-server implementation of the workflow facade as "TQD" and enters the
// back ends in their factories' tables (pool kind 4). Called once at start-up, before
// the first factory call; calling it again changes nothing.
void registerTqdBackEnds();

} // namespace KTV
