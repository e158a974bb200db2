#pragma once
// The back ends of the crown parameters records.

#include "data/design/CrownParametersDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/CrownParameters.h"

#include <memory>
#include <optional>
#include <string>

namespace odbc
{
class Connection;
}

namespace KTV
{

class Logger;

// Case-file back end of the crown parameters records (RECORD "ozt_crown_parameters").
// Keeps every save as a numbered RECORD under the tooth in the case's XML file (QmfCrown-
// ParametersDAO: the enciphered file); the surface maps are Base64 parameters of the record. A
// create whose file cannot be saved fails; an update stores maps added or emptied since the
// record was created. Errors inside an operation are thrown as CrownParametersDAOSysException.
class XmlCrownParametersDAO : public CrownParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlCrownParametersDAO(const std::string& poolName);
    ~XmlCrownParametersDAO() override;

    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record) override;
    // Operations are not kept in case files: always the default record.
    CrownParameters read(int caseNumber, int tooth, const std::string& operation) override;
    // The record of that seq; several records with it throw.
    CrownParameters read(int caseNumber, int tooth, int seq) override;
    // The record of the highest seq; several records with it throw.
    CrownParameters read(int caseNumber, int tooth) override;
    bool update(const CrownParameters& record) override;
    bool destroy(const CrownParameters& record) override;
    // Appends the record under the given seq unless the highest stored seq equals it.
    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record, int seq);

private:
    CrownParameters createAt(int caseNumber, int tooth, const CrownParameters& record,
                             std::optional<int> seq);
    CrownParameters readSeq(int caseNumber, int tooth, int seq);
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Enciphered case-file back end of the crown parameters records.
// XmlCrownParametersDAO on the case's ".qmf" file.
class QmfCrownParametersDAO : public XmlCrownParametersDAO
{
public:
    explicit QmfCrownParametersDAO(const std::string& poolName) : XmlCrownParametersDAO(poolName)
    {
        setEnciphered(true);
    }
};

// SQL Server back end of the crown parameters records (table "ozt_crown_parameters" with the
// compressed surface maps in "ozt_texture_maps" and "ozt_bump_maps").
// Every save is a numbered row of its case tooth. A surface map is one side-table row shared by
// the rows of its case tooth whose maps are byte-identical, and rewritten in place when one row
// alone refers to it. Each create, update or destroy runs in one transaction, so a failed write
// leaves neither a row nor a map behind. Errors of the database are thrown as
// CrownParametersDAOSysException; corrupt or oversized maps make the read throw
// std::runtime_error.
class MsSqlCrownParametersDAO : public CrownParametersDAO
{
public:
    explicit MsSqlCrownParametersDAO(const std::string& poolName);
    ~MsSqlCrownParametersDAO() override;

    // The stored record (site, operator type and bump scale not copied) with its seq and
    // case-tooth id; the default record when nothing was stored.
    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record) override;
    // The newest row written under the operation text.
    CrownParameters read(int caseNumber, int tooth, const std::string& operation) override;
    CrownParameters read(int caseNumber, int tooth, int seq) override;
    // The newest row of the version in force.
    CrownParameters read(int caseNumber, int tooth) override;
    bool update(const CrownParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const CrownParameters& record) override;

private:
    template <class Bind> CrownParameters readWith(int caseNumber, int tooth, const char* use, Bind bind);
    // Stores the bytes of one map kind for the case tooth; the id of the map row, or -1.
    int storeMap(odbc::Connection& connection, const char* kind, const char* idColumn, int caseToothId,
                 int seq, const std::string& bytes, bool mayOverwrite);
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
