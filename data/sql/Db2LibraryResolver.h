#pragma once
// Fills the DB2 library into statements whose tables are written "__LIBRARY__.TABLE".

#include <string>

namespace KTV
{

// The M3 data library is "M3_LIBRARY" when set, else "MVXCDTA001" when "QUORVANE_ENV" is exactly
// "production", else "MVXCDTA901"; the customer-data library likewise from "M3_CUSCDTA_LIBRARY",
// "CUSCDTA001" and "CUSCDTA901". The environment is read at each call. A forced library that is
// not a plain identifier (letters, digits, "_", "$", "#", "@", not starting with a digit) would
// change the statement's text: std::invalid_argument is thrown and nothing is run.
class Db2LibraryResolver
{
public:
    // The statement with every "__<placeholder>__" replaced by the M3 data library.
    static std::string resolve(const std::string& placeholder, const std::string& statement);
    // The same with the customer-data library.
    static std::string resolveCustomerData(const std::string& placeholder, const std::string& statement);

    static std::string dataLibrary();
    static std::string customerDataLibrary();
};

namespace detail
{
// Letters, digits and underscore, at most ten characters, not starting with a digit.
bool isPlainIdentifier(const std::string& text);
} // namespace detail

} // namespace KTV
