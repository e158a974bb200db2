// The interface catalogue and tooth data classes of each back end, registered in their factories.
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/InterfaceParametersDAOs.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/catalogues/ToothDataDAOs.h"

namespace KTV
{

namespace
{
// The maker passes on only the pool name and ignores the connection manager. It returns a raw
// pointer from new, so whoever calls the maker owns the object and must delete it.
template <class Class, class Interface> typename DAOBackEnds<Interface>::Maker makerOf()
{
    return [](const std::string& poolName, ConnectionManager&) -> Interface* { return new Class(poolName); };
}

bool registerReferenceTableBackEnds()
{
    // Adds the three stored kinds only; a mock class is not among the makers registered here.
    InterfaceParametersDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, makerOf<MsSqlInterfaceParametersDAO, InterfaceParametersDAO>())
        .add(DAOBackEnd::Xml, makerOf<XmlInterfaceParametersDAO, InterfaceParametersDAO>())
        .add(DAOBackEnd::Qmf, makerOf<QmfInterfaceParametersDAO, InterfaceParametersDAO>());
    ToothDataDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, makerOf<MsSqlToothDataDAO, ToothDataDAO>())
        .add(DAOBackEnd::Xml, makerOf<XmlToothDataDAO, ToothDataDAO>())
        .add(DAOBackEnd::Qmf, makerOf<QmfToothDataDAO, ToothDataDAO>());
    return true;
}

// Initialising this constant is what runs the registration, so nothing has to call the function
// explicitly.
const bool registered = registerReferenceTableBackEnds();
} // namespace

} // namespace KTV
