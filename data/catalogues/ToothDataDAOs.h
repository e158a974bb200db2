#pragma once
// The back ends of the tooth data table (occlusal clearances per tooth).

#include "data/catalogues/ToothData.h"
#include "data/catalogues/ToothDataDAO.h"
#include "data/files/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_tooth_data". When several rows share an id, the first row the server gives wins.
class MsSqlToothDataDAO : public ToothDataDAO
{
public:
    explicit MsSqlToothDataDAO(const std::string& poolName);
    ~MsSqlToothDataDAO() override;

    // The record of the tooth data id; id -1 when there is none or no connection.
    ToothData read(int toothDataId) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// "toothdata.xml" in the pool's folder (QmfToothDataDAO: "toothdata.qmf"); the record of id N is
// the RECORD "ozt_tooth_data" under TOOTH N. Several records of one id throw
// ToothDataDAOSysException "XmlCase exception: more than one record found".
class XmlToothDataDAO : public ToothDataDAO, public XmlCaseMixin
{
public:
    explicit XmlToothDataDAO(const std::string& poolName);
    ~XmlToothDataDAO() override;

    ToothData read(int toothDataId) override;

private:
    std::shared_ptr<Logger> m_logger;
};

class QmfToothDataDAO : public XmlToothDataDAO
{
public:
    explicit QmfToothDataDAO(const std::string& poolName);
};

} // namespace KTV
