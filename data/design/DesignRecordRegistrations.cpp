// The back ends of the versioned design-record families, entered in their factories' tables
// when the library loads.
#include "data/access/ConnectionManager.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/CrownParametersDAOs.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/MarginParametersDAOs.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformParametersDAOs.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/design/TransformerDAOs.h"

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
