#pragma once
// Data access interface of the interface-material cross-reference.

#include "data/access/DAO.h"
#include "data/catalogues/InterfaceMaterialXref.h"

#include <string>
#include <vector>

namespace KTV
{

// Made by InterfaceMaterialXrefDAOFactory; owned and deleted by the caller. Errors raise
// InterfaceMaterialXrefDAOSysException.
class InterfaceMaterialXrefDAO : public DAO
{
public:
    using DAO::DAO;
    ~InterfaceMaterialXrefDAO() override;

    virtual void create(const std::vector<InterfaceMaterialXref>& rows) = 0;
    // The greatest whole match of the Perl-style pattern among the interface's items, "^"
    // anchoring at the start of each item; empty when none matches.
    virtual std::string findMaterialItem(int interfaceId, const std::string& pattern) = 0;
    virtual std::vector<std::string> readMaterialItems(int interfaceId) = 0;
    // Appends every row.
    virtual void readAll(std::vector<InterfaceMaterialXref>& rows) = 0;
};

namespace detail
{
// The search of findMaterialItem over a list of items: the items joined, each followed by "\n",
// every non-overlapping match of the pattern (Boost.Regex Perl syntax, "^" at every line start)
// collected, the greatest by byte-wise comparison returned. An invalid pattern throws
// std::invalid_argument naming it.
std::string findMaterialItem(const std::vector<std::string>& items, const std::string& pattern);
} // namespace detail

} // namespace KTV
