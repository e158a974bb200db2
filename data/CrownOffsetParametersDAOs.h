#pragma once
// The back ends of the crown offset parameter records (shoulders, offsets and control points of a crown
// part).

#include "data/CrownOffsetParameters.h"
#include "data/CrownOffsetParametersDAO.h"
#include "data/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_srcrown_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// CrownOffsetParametersDAOSysException.
class MsSqlCrownOffsetParametersDAO : public CrownOffsetParametersDAO
{
public:
    explicit MsSqlCrownOffsetParametersDAO(const std::string& poolName);
    ~MsSqlCrownOffsetParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    CrownOffsetParameters create(int caseNumber, int toothNumber,
                                 const CrownOffsetParameters& record) override;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    CrownOffsetParameters read(int caseNumber, int toothNumber, const int* seq) override;
    CrownOffsetParameters read(int caseNumber, int toothNumber, int seq) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const CrownOffsetParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const CrownOffsetParameters& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_srcrown_parameters" under the tooth in the case's XML file
// (QmfCrownOffsetParametersDAO: the enciphered file). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlCrownOffsetParametersDAO : public CrownOffsetParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlCrownOffsetParametersDAO(const std::string& poolName);
    ~XmlCrownOffsetParametersDAO() override;

    CrownOffsetParameters create(int caseNumber, int toothNumber,
                                 const CrownOffsetParameters& record) override;
    CrownOffsetParameters read(int caseNumber, int toothNumber, const int* seq) override;
    CrownOffsetParameters read(int caseNumber, int toothNumber, int seq) override;
    bool update(const CrownOffsetParameters& record) override;
    bool destroy(const CrownOffsetParameters& record) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

class QmfCrownOffsetParametersDAO : public XmlCrownOffsetParametersDAO
{
public:
    explicit QmfCrownOffsetParametersDAO(const std::string& poolName);
};

} // namespace KTV
