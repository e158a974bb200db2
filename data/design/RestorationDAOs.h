#pragma once
// The back ends of the restoration records (path of insertion per save).

#include "data/design/RestorationDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/Restoration.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_restoration": every create appends a numbered row of the case tooth; reads take the
// newest row of the version in force, or the row of a given seq. The next seq is taken and the row
// inserted in one transaction. Database errors are thrown as RestorationDAOSysException.
class MsSqlRestorationDAO : public RestorationDAO
{
public:
    explicit MsSqlRestorationDAO(const std::string& poolName);
    ~MsSqlRestorationDAO() override;

    // A copy of the record with the stored case-tooth id and seq; the default record (id and seq
    // -1) when nothing was stored.
    Restoration create(int caseNumber, int toothNumber, const Restoration& record) override;
    // The stored row of the seq, or the newest when seq is null; the default record when none.
    Restoration read(int caseNumber, int toothNumber, const int* seq) override;
    // Rewrites the row of the record's case-tooth id and seq; true when exactly one row changed.
    bool update(const Restoration& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_restoration" under the tooth in the case's XML file (QmfRestorationDAO: the
// enciphered file). A brand-new case file is started by the first create; a create or update whose
// file cannot be saved fails. Errors inside an operation are thrown as RestorationDAOSysException.
class XmlRestorationDAO : public RestorationDAO, public XmlCaseMixin
{
public:
    explicit XmlRestorationDAO(const std::string& poolName);
    ~XmlRestorationDAO() override;

    Restoration create(int caseNumber, int toothNumber, const Restoration& record) override;
    // Several records sharing the asked seq give the default record.
    Restoration read(int caseNumber, int toothNumber, const int* seq) override;
    bool update(const Restoration& record) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

class QmfRestorationDAO : public XmlRestorationDAO
{
public:
    explicit QmfRestorationDAO(const std::string& poolName);
};

} // namespace KTV
