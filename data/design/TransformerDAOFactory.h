#pragma once
// Chooses the back end of the placement transform data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/design/TransformerDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager: kind 1 on SQL Server gives
// MsSqlTransformerDAO, 2 XmlTransformerDAO, 3 QmfTransformerDAO; anything else null.
class TransformerDAOFactory : public DAOFactory<TransformerDAOFactory, TransformerDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
};

} // namespace KTV
