#pragma once
// The back ends of the crown bottom records (bottom control points and bridge indents of a crown).

#include "data/access/DAOSysException.h"
#include "data/design/CrownBottomParametersDAO.h"
#include "data/design/VersionedFamily_p.h"
#include "data/records/CrownBottomParameters.h"

#include <string>

namespace KTV
{

namespace detail
{
// What the shared back ends need of the family.
struct CrownBottomParametersFamily
{
    using Interface = CrownBottomParametersDAO;
    using Record = CrownBottomParameters;
    using Exception = CrownBottomParametersDAOSysException;
    static const VersionedTable<Record> table;
};
} // namespace detail

// Table "ozt_crown_root_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// CrownBottomParametersDAOSysException.
class MsSqlCrownBottomParametersDAO : public detail::VersionedSqlDAO<detail::CrownBottomParametersFamily>
{
public:
    using VersionedSqlDAO::VersionedSqlDAO;
};

// RECORDs "ozt_crown_root_parameters" under the tooth in the case's XML file
// (there is no enciphered form). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlCrownBottomParametersDAO : public detail::VersionedFileDAO<detail::CrownBottomParametersFamily>
{
public:
    using VersionedFileDAO::VersionedFileDAO;
};

} // namespace KTV
