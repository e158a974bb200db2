#pragma once
// Connections through the system's unixODBC driver manager. Private to this folder.

#include "odbc/Connection.h"

#include <memory>
#include <string>

namespace odbc::detail
{

// loginSeconds bounds the opening, querySeconds each statement (0: no limit).
std::unique_ptr<Connection> openUnixOdbc(const std::string& connectionString, unsigned loginSeconds = 0,
                                         unsigned querySeconds = 0);

// UTF-8 to UTF-16 and back; invalid input bytes become U+FFFD.
std::u16string toUtf16(const std::string& text);
std::string toUtf8(const std::u16string& text);

} // namespace odbc::detail
