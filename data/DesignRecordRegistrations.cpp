// The back ends of the versioned design-record families, entered in their factories' tables
// when the library loads.
#include "data/AbutmentParametersDAOFactory.h"
#include "data/ConnectionManager.h"
#include "data/CrownParametersDAOFactory.h"
#include "data/MarginParametersDAOFactory.h"
#include "data/MsSqlAbutmentParametersDAO.h"
#include "data/MsSqlCrownParametersDAO.h"
#include "data/MsSqlMarginParametersDAO.h"
#include "data/MsSqlTransformParametersDAO.h"
#include "data/MsSqlTransformerDAO.h"
#include "data/QmfAbutmentParametersDAO.h"
#include "data/QmfCrownParametersDAO.h"
#include "data/QmfMarginParametersDAO.h"
#include "data/QmfTransformParametersDAO.h"
#include "data/QmfTransformerDAO.h"
#include "data/TransformParametersDAOFactory.h"
#include "data/TransformerDAOFactory.h"

namespace KTV
{

namespace
{
// The table's entries making the three classes of a family from the pool name.
template <class Interface, class MsSql, class Xml, class Qmf> void enter(DAOBackEnds<Interface>& table)
{
    table.add(DAOBackEnd::MsSql, [](const std::string& pool, ConnectionManager&) { return new MsSql(pool); });
    table.add(DAOBackEnd::Xml, [](const std::string& pool, ConnectionManager&) { return new Xml(pool); });
    table.add(DAOBackEnd::Qmf, [](const std::string& pool, ConnectionManager&) { return new Qmf(pool); });
}

const bool entered = []
{
    enter<TransformParametersDAO, MsSqlTransformParametersDAO, XmlTransformParametersDAO,
          QmfTransformParametersDAO>(TransformParametersDAOFactory::backEnds());
    enter<MarginParametersDAO, MsSqlMarginParametersDAO, XmlMarginParametersDAO, QmfMarginParametersDAO>(
        MarginParametersDAOFactory::backEnds());
    enter<CrownParametersDAO, MsSqlCrownParametersDAO, XmlCrownParametersDAO, QmfCrownParametersDAO>(
        CrownParametersDAOFactory::backEnds());
    enter<AbutmentParametersDAO, MsSqlAbutmentParametersDAO, XmlAbutmentParametersDAO,
          QmfAbutmentParametersDAO>(AbutmentParametersDAOFactory::backEnds());
    enter<TransformerDAO, MsSqlTransformerDAO, XmlTransformerDAO, QmfTransformerDAO>(
        TransformerDAOFactory::backEnds());
    return true;
}();
} // namespace

} // namespace KTV
