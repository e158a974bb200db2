/*
 * Chooses a DB2 library name from the environment and puts it into a statement text. Both public
 * resolve methods go through fill and take the name from library, which lets a forcing variable
 * win over the production and the other default. Nothing is cached, so a changed variable counts
 * from the next call.
 */
#include "data/sql/Db2LibraryResolver.h"

#include "data/sql/SqlTemplate.h"
#include "services/Environment.h"

#include <stdexcept>

namespace KTV
{

namespace
{
std::string library(const char* forcing, const char* production, const char* other)
{
    std::string name = getEnv(forcing);
    // An empty value falls to the defaults, which skip the check below: only a forced name is
    // checked.
    if (name.empty())
        return getEnv("QUORVANE_ENV") == "production" ? production : other;
    if (!detail::isPlainIdentifier(name))
        throw std::invalid_argument(std::string(forcing) + " does not hold a plain library name");
    return name;
}

std::string fill(const std::string& placeholder, const std::string& statement, const std::string& value)
{
    SqlTemplate text(statement);
    text.set(placeholder, value);
    return text.getText();
}
} // namespace

std::string Db2LibraryResolver::dataLibrary()
{
    return library("M3_LIBRARY", "MVXCDTA001", "MVXCDTA901");
}

std::string Db2LibraryResolver::customerDataLibrary()
{
    return library("M3_CUSCDTA_LIBRARY", "CUSCDTA001", "CUSCDTA901");
}

std::string Db2LibraryResolver::resolve(const std::string& placeholder, const std::string& statement)
{
    return fill(placeholder, statement, dataLibrary());
}

std::string Db2LibraryResolver::resolveCustomerData(const std::string& placeholder,
                                                    const std::string& statement)
{
    return fill(placeholder, statement, customerDataLibrary());
}

bool detail::isPlainIdentifier(const std::string& text)
{
    // The limit just lets "MVXCDTA001" pass, which has ten characters.
    if (text.empty() || text.size() > 10 || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (char c : text)
    {
        // Plain ASCII ranges, so the answer does not depend on the locale as that of isalpha
        // would.
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_')
            return false;
    }
    return true;
}

} // namespace KTV
