#pragma once
// The back ends of the crown offset parameter records (shoulders, offsets and control points of a crown
// part).

#include "data/access/DAOSysException.h"
#include "data/design/CrownOffsetParametersDAO.h"
#include "data/design/VersionedFamily_p.h"
#include "data/records/CrownOffsetParameters.h"

#include <string>

namespace KTV
{

namespace detail
{
// What the shared back ends need of the family.
struct CrownOffsetParametersFamily
{
    using Interface = CrownOffsetParametersDAO;
    using Record = CrownOffsetParameters;
    using Exception = CrownOffsetParametersDAOSysException;
    static const VersionedTable<Record> table;
};
} // namespace detail

// Table "ozt_srcrown_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// CrownOffsetParametersDAOSysException.
class MsSqlCrownOffsetParametersDAO : public detail::VersionedSqlDAO<detail::CrownOffsetParametersFamily>
{
public:
    using VersionedSqlDAO::VersionedSqlDAO;
};

// RECORDs "ozt_srcrown_parameters" under the tooth in the case's XML file
// (QmfCrownOffsetParametersDAO: the enciphered file). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlCrownOffsetParametersDAO : public detail::VersionedFileDAO<detail::CrownOffsetParametersFamily>
{
public:
    using VersionedFileDAO::VersionedFileDAO;
};

class QmfCrownOffsetParametersDAO : public detail::EncipheredFileDAO<XmlCrownOffsetParametersDAO>
{
public:
    using EncipheredFileDAO::EncipheredFileDAO;
};

} // namespace KTV
