#pragma once
// The back ends of the conus abutment parameter records.

#include "data/ConusAbutmentParameters.h"
#include "data/ConusAbutmentParametersDAO.h"
#include "data/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_conusabutment_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// ConusAbutmentParametersDAOSysException.
class MsSqlConusAbutmentParametersDAO : public ConusAbutmentParametersDAO
{
public:
    explicit MsSqlConusAbutmentParametersDAO(const std::string& poolName);
    ~MsSqlConusAbutmentParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    ConusAbutmentParameters create(int caseNumber, int toothNumber,
                                   const ConusAbutmentParameters& record) override;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    ConusAbutmentParameters read(int caseNumber, int toothNumber, const int* seq) override;
    ConusAbutmentParameters read(int caseNumber, int toothNumber, int seq) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const ConusAbutmentParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const ConusAbutmentParameters& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_conusabutment_parameters" under the tooth in the case's XML file
// (QmfConusAbutmentParametersDAO: the enciphered file). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlConusAbutmentParametersDAO : public ConusAbutmentParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlConusAbutmentParametersDAO(const std::string& poolName);
    ~XmlConusAbutmentParametersDAO() override;

    ConusAbutmentParameters create(int caseNumber, int toothNumber,
                                   const ConusAbutmentParameters& record) override;
    ConusAbutmentParameters read(int caseNumber, int toothNumber, const int* seq) override;
    ConusAbutmentParameters read(int caseNumber, int toothNumber, int seq) override;
    bool update(const ConusAbutmentParameters& record) override;
    bool destroy(const ConusAbutmentParameters& record) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

class QmfConusAbutmentParametersDAO : public XmlConusAbutmentParametersDAO
{
public:
    explicit QmfConusAbutmentParametersDAO(const std::string& poolName);
};

} // namespace KTV
