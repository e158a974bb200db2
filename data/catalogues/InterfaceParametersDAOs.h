#pragma once
// The back ends of the implant interface catalogue.

#include "data/catalogues/InterfaceParametersDAO.h"
#include "data/files/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_interface_parameters" joined with "ozt_materials". When several rows match, the
// first row of the query wins.
class MsSqlInterfaceParametersDAO : public InterfaceParametersDAO
{
public:
    explicit MsSqlInterfaceParametersDAO(const std::string& poolName);
    ~MsSqlInterfaceParametersDAO() override;

    InterfaceParameters read(int interfaceId) override;
    InterfaceParameters read(int implantId, int material) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// "interfaceparameters.xml" in the pool's folder (QmfInterfaceParametersDAO: the enciphered
// "interfaceparameters.qmf"), RECORDs "ozt_interface_parameters" under any TOOTH. Several
// matching records give the default record.
class XmlInterfaceParametersDAO : public InterfaceParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlInterfaceParametersDAO(const std::string& poolName);
    ~XmlInterfaceParametersDAO() override;

    InterfaceParameters read(int interfaceId) override;
    InterfaceParameters read(int implantId, int material) override;

private:
    template <class Keep> InterfaceParameters readMatching(Keep keep);
    std::shared_ptr<Logger> m_logger;
};

class QmfInterfaceParametersDAO : public XmlInterfaceParametersDAO
{
public:
    explicit QmfInterfaceParametersDAO(const std::string& poolName);
};

// Interface catalogue access object with one fixed interface.
// Interface 4 (and implant 4 in any material) is a fixed titanium interface; every other
// argument gives the default record.
class MockInterfaceParametersDAO : public InterfaceParametersDAO
{
public:
    MockInterfaceParametersDAO();
    ~MockInterfaceParametersDAO() override;

    InterfaceParameters read(int interfaceId) override;
    InterfaceParameters read(int implantId, int material) override;

    // The fixed record.
    static InterfaceParameters fixedRecord();
};

} // namespace KTV
