#pragma once
// Chooses the back end of the placement transform data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/design/TransformerDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager: kind 1 on SQL Server gives
// MsSqlTransformerDAO, 2 XmlTransformerDAO, 3 QmfTransformerDAO; anything else null.
class TransformerDAOFactory
{
public:
    // A new object owned by the caller, or null.
    static TransformerDAO* getDAO(const std::string& poolName);
    static DAOBackEnds<TransformerDAO>& backEnds();
    static const DAOFactoryRule& rule();
};

} // namespace KTV
