#pragma once
// The back ends of the crown bottom records (bottom control points and bridge indents of a crown).

#include "data/CrownBottomParameters.h"
#include "data/CrownBottomParametersDAO.h"
#include "data/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_crown_root_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// CrownBottomParametersDAOSysException.
class MsSqlCrownBottomParametersDAO : public CrownBottomParametersDAO
{
public:
    explicit MsSqlCrownBottomParametersDAO(const std::string& poolName);
    ~MsSqlCrownBottomParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual CrownBottomParameters create(int caseNumber, int toothNumber,
                                         const CrownBottomParameters& record);
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, const int* seq);
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, int seq);
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    virtual bool update(const CrownBottomParameters& record);
    // True when no row of the record's seq and case-tooth id is left.
    virtual bool destroy(const CrownBottomParameters& record);

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_crown_root_parameters" under the tooth in the case's XML file
// (there is no enciphered form). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlCrownBottomParametersDAO : public CrownBottomParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlCrownBottomParametersDAO(const std::string& poolName);
    ~XmlCrownBottomParametersDAO() override;

    virtual CrownBottomParameters create(int caseNumber, int toothNumber,
                                         const CrownBottomParameters& record);
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, const int* seq);
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, int seq);
    virtual bool update(const CrownBottomParameters& record);
    virtual bool destroy(const CrownBottomParameters& record);

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
