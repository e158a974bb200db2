// The order-side classes of each back end, registered in their families' factories.
#include "data/access/ConnectionManager.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"
#include "data/options/DesignOptionsCoOptionDAOFactory.h"
#include "data/orders/CoDAOs.h"
#include "data/orders/CoItemDAOs.h"

namespace KTV
{

namespace
{
// Makes a maker for classes whose constructor takes just the pool name; the connection manager
// argument is accepted to fit the Maker signature and ignored. Class is what gets built, Interface
// fixes the maker type and the pointer type returned. The object comes from a plain new, so the
// caller of the maker takes it over.
template <class Class, class Interface> typename DAOBackEnds<Interface>::Maker byPoolName()
{
    return [](const std::string& poolName, ConnectionManager&) -> Interface* { return new Class(poolName); };
}

// Orders files are made from the pool's folder.
template <class Class> DAOBackEnds<CoDAO>::Maker byPoolDirectory()
{
    // The folder is looked up each time the maker runs, not at registration, so pools need not be
    // known when this code is loaded.
    return [](const std::string& poolName, ConnectionManager& manager) -> CoDAO*
    {
        std::string folder;
        // A pool without a path yields an empty folder; clear drops anything the failed call may
        // have written.
        if (!manager.getPoolPath(poolName, folder))
            folder.clear();
        return new Class(folder);
    };
}

// Ties each back end value to a class in the factory of its family. A new order-side class must be
// added here to be reachable through its factory's table. The business option families get DB2 and
// the design option families SQL Server, while orders have both.
bool registerOrderBackEnds()
{
    BusinessOptionsCoOptionDAOFactory::backEnds()
        .add(DAOBackEnd::Db2, byPoolName<Db2BusinessOptionsCoOptionDAO, CoOptionDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlBusinessOptionsCoOptionDAO, CoOptionDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfBusinessOptionsCoOptionDAO, CoOptionDAO>());
    DesignOptionsCoOptionDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, byPoolName<MsSqlDesignOptionsCoOptionDAO, CoOptionDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlDesignOptionsCoOptionDAO, CoOptionDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfDesignOptionsCoOptionDAO, CoOptionDAO>());
    // This family alone also registers a mock, through a maker that ignores both the pool name and
    // the manager.
    BusinessOptionsCoItemDAOFactory::backEnds()
        .add(DAOBackEnd::Db2, byPoolName<Db2BusinessOptionsCoItemDAO, CoItemDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlBusinessOptionsCoItemDAO, CoItemDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfBusinessOptionsCoItemDAO, CoItemDAO>())
        .addMockByName([](const std::string&, ConnectionManager&) -> CoItemDAO*
                       { return new MockCoItemDAO(); });
    BusinessOptionsCaseItemDAOFactory::backEnds()
        .add(DAOBackEnd::Db2, byPoolName<Db2BusinessOptionsCaseItemDAO, CaseItemDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlBusinessOptionsCaseItemDAO, CaseItemDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfBusinessOptionsCaseItemDAO, CaseItemDAO>());
    DesignOptionsCaseItemDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, byPoolName<MsSqlDesignOptionsCaseItemDAO, CaseItemDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlDesignOptionsCaseItemDAO, CaseItemDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfDesignOptionsCaseItemDAO, CaseItemDAO>());
    // The two database classes take the pool name, the two file classes the pool's folder;
    // swapping the helpers would still compile, as both constructors take a string.
    CoDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, byPoolName<MsSqlCoDAO, CoDAO>())
        .add(DAOBackEnd::Db2, byPoolName<Db2CoDAO, CoDAO>())
        .add(DAOBackEnd::Xml, byPoolDirectory<XmlCoDAO>())
        .add(DAOBackEnd::Qmf, byPoolDirectory<QmfCoDAO>());
    return true;
}

// Initialising this constant runs the registration at program start-up; its value is not read. It
// takes effect only where this object file is linked in.
const bool registered = registerOrderBackEnds();
} // namespace

} // namespace KTV
