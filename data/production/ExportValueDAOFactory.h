#pragma once
// Chooses the back end of the ExportValue data access objects by pool.

#include "data/access/DAOFactoryRule.h"
#include "data/production/ExportValueDAO.h"

#include <string>

namespace KTV
{

// getDAO follows the factory rule on the design manager for
// export values: the mock object when the design manager's environment (its default pool name) is "mock",
// whatever the pool name; kind 1 on SQL Server, 2 XML, 3 qmf; kinds 4 and 5 as kind 1. Other products, kinds
// without a class and missing pools give null. The back-end classes register themselves in backEnds().
class ExportValueDAOFactory : public DAOFactory<ExportValueDAOFactory, ExportValueDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, true};
    // A new object owned by the caller, or null.
    static ExportValueDAO* getDAO(const std::string& poolName);
    // The maker of the mock object chosen by the environment; registered by the mock's family.
    static void setEnvironmentMock(DAOBackEnds<ExportValueDAO>::Maker maker);
};

} // namespace KTV
