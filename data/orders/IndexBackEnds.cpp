// The case-tooth index classes and the mock case items, registered in their factories.
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"

namespace KTV
{

namespace
{
// Gives a maker that builds the class from the pool name alone and ignores the connection manager.
// The lambda's stated return type turns the new object into an interface pointer, as the factory's
// table expects.
template <class Class, class Interface> typename DAOBackEnds<Interface>::Maker byPoolName()
{
    return [](const std::string& poolName, ConnectionManager&) -> Interface* { return new Class(poolName); };
}

bool registerIndexBackEnds()
{
    CaseToothIndexDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, byPoolName<MsSqlCaseToothIndexDAO, CaseToothIndexDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlCaseToothIndexDAO, CaseToothIndexDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfCaseToothIndexDAO, CaseToothIndexDAO>());
    // The mock is entered both as a back end kind and by name here; the design factory below gets
    // it by name only.
    BusinessOptionsCaseItemDAOFactory::backEnds()
        .add(DAOBackEnd::Mock, byPoolName<MockCaseItemDAO, CaseItemDAO>())
        .addMockByName(byPoolName<MockCaseItemDAO, CaseItemDAO>());
    DesignOptionsCaseItemDAOFactory::backEnds().addMockByName(byPoolName<MockCaseItemDAO, CaseItemDAO>());
    return true;
}

// Initialising this constant runs the registration during static initialisation; its value serves
// no other purpose.
const bool registered = registerIndexBackEnds();
} // namespace

} // namespace KTV
