#pragma once
// The back ends of the arch fit records.

#include "data/access/DAOSysException.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/VersionedFamily_p.h"

#include <string>

namespace KTV
{

namespace detail
{
// What the shared back ends need of the family.
struct ArchParametersFamily
{
    using Interface = ArchParametersDAO;
    using Record = ArchParameters;
    using Exception = ArchParametersDAOSysException;
    static const VersionedTable<Record> table;
};
} // namespace detail

// Table "ozt_arch_parameters": the seq of a new row is taken and the row inserted in one
// transaction. A cost per tooth that is not a number or above 9999999999 is stored as 9999999999
// (with a warning).
class MsSqlArchParametersDAO : public detail::VersionedSqlDAO<detail::ArchParametersFamily>
{
public:
    using VersionedSqlDAO::VersionedSqlDAO;
};

// RECORDs "ozt_arch_parameters" under the arch number in the case's XML file (QmfArchParametersDAO:
// the enciphered file); the number of teeth and the cost per tooth are not kept there and read as 0.
// Several records of the case tooth sharing the asked seq throw "XmlCase exception: more than one
// record found".
class XmlArchParametersDAO : public detail::VersionedFileDAO<detail::ArchParametersFamily>
{
public:
    using VersionedFileDAO::VersionedFileDAO;
};

class QmfArchParametersDAO : public detail::EncipheredFileDAO<XmlArchParametersDAO>
{
public:
    using EncipheredFileDAO::EncipheredFileDAO;
};

} // namespace KTV
