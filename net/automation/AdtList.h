#pragma once
// The design technicians' list of the case notes interpreter.

#include <string>

namespace KTV
{

// The settings "NoteReader" / "AdtList1" to "AdtList" + n, n from "NoteReader" /
// "AdtListRecords", run together with "," after each line but the last unless it already ends
// with ",". Throws ConfigItemNotFound for a missing setting and std::runtime_error for a count
// below 1; callers take any exception as "no list".
std::string readAdtList();

} // namespace KTV
