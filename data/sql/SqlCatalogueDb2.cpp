// DB2 statements of the catalogue rendered with their M3 library.
#include "data/sql/SqlCatalogue.h"

#include "data/sql/Db2LibraryResolver.h"

#include <stdexcept>

namespace KTV
{

SqlStatement SqlCatalogue::getDb2(const std::string& name)
{
    // A copy, so the shared text keeps its placeholder and the next call can fill in another
    // library.
    SqlStatement statement = get(name);
    // These names must match the catalogue's exactly; a further statement on a customer-data table
    // has to be added here, or it is given the M3 data library.
    const bool customer = name == "Db2CoDAO.readItemFlags" || name == "Db2CoDAO.readEmail";
    const std::string library =
        customer ? Db2LibraryResolver::customerDataLibrary() : Db2LibraryResolver::dataLibrary();
    if (library.size() > 10 || library.find_first_of("$#@") != std::string::npos)
        throw std::invalid_argument(std::string(customer ? "M3_CUSCDTA_LIBRARY" : "M3_LIBRARY") +
                                    " must name a library of at most 10 letters, digits or underscores");
    statement.text = customer ? Db2LibraryResolver::resolveCustomerData("LIBRARY", statement.text)
                              : Db2LibraryResolver::resolve("LIBRARY", statement.text);
    return statement;
}

} // namespace KTV
