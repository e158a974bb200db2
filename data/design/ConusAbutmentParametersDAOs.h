#pragma once
// The back ends of the conus abutment parameter records.

#include "data/access/DAOSysException.h"
#include "data/design/ConusAbutmentParametersDAO.h"
#include "data/design/VersionedFamily_p.h"
#include "data/records/ConusAbutmentParameters.h"

#include <string>

namespace KTV
{

namespace detail
{
// What the shared back ends need of the family.
struct ConusAbutmentParametersFamily
{
    using Interface = ConusAbutmentParametersDAO;
    using Record = ConusAbutmentParameters;
    using Exception = ConusAbutmentParametersDAOSysException;
    static const VersionedTable<Record> table;
};
} // namespace detail

// Table "ozt_conusabutment_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// ConusAbutmentParametersDAOSysException.
class MsSqlConusAbutmentParametersDAO : public detail::VersionedSqlDAO<detail::ConusAbutmentParametersFamily>
{
public:
    using VersionedSqlDAO::VersionedSqlDAO;
};

// RECORDs "ozt_conusabutment_parameters" under the tooth in the case's XML file
// (QmfConusAbutmentParametersDAO: the enciphered file). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlConusAbutmentParametersDAO : public detail::VersionedFileDAO<detail::ConusAbutmentParametersFamily>
{
public:
    using VersionedFileDAO::VersionedFileDAO;
};

class QmfConusAbutmentParametersDAO : public detail::EncipheredFileDAO<XmlConusAbutmentParametersDAO>
{
public:
    using EncipheredFileDAO::EncipheredFileDAO;
};

} // namespace KTV
