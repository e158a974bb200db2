#pragma once
// The back ends of the arch fit records.

#include "data/ArchParametersDAO.h"
#include "data/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_arch_parameters": the seq of a new row is taken and the row inserted in one
// transaction. A cost per tooth that is not a number or above 9999999999 is stored as 9999999999
// (with a warning).
class MsSqlArchParametersDAO : public ArchParametersDAO
{
public:
    explicit MsSqlArchParametersDAO(const std::string& poolName);
    ~MsSqlArchParametersDAO() override;

    ArchParameters create(int caseNumber, int archNumber, const ArchParameters& record) override;
    ArchParameters read(int caseNumber, int archNumber, const int* seq) override;
    ArchParameters read(int caseNumber, int archNumber, int seq) override;
    bool update(const ArchParameters& record) override;
    bool destroy(const ArchParameters& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_arch_parameters" under the arch number in the case's XML file (QmfArchParametersDAO:
// the enciphered file); the number of teeth and the cost per tooth are not kept there and read as 0.
// Several records of the case tooth sharing the asked seq throw "XmlCase exception: more than one
// record found".
class XmlArchParametersDAO : public ArchParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlArchParametersDAO(const std::string& poolName);
    ~XmlArchParametersDAO() override;

    ArchParameters create(int caseNumber, int archNumber, const ArchParameters& record) override;
    ArchParameters read(int caseNumber, int archNumber, const int* seq) override;
    ArchParameters read(int caseNumber, int archNumber, int seq) override;
    bool update(const ArchParameters& record) override;
    bool destroy(const ArchParameters& record) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

class QmfArchParametersDAO : public XmlArchParametersDAO
{
public:
    explicit QmfArchParametersDAO(const std::string& poolName);
};

} // namespace KTV
