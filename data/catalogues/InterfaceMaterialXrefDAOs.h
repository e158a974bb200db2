#pragma once
// The back ends of the interface-material cross-reference.

#include "data/catalogues/InterfaceMaterialXrefDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "services/Logger.h"

namespace KTV
{

// Interface 4 has eight items; findMaterialItem answers "BLN-0009" only for interface 4 and the
// pattern "^BLN-(\d{4})" (it does not search).
class MockInterfaceMaterialXrefDAO : public InterfaceMaterialXrefDAO
{
public:
    MockInterfaceMaterialXrefDAO();
    void create(const std::vector<InterfaceMaterialXref>& rows) override;
    std::string findMaterialItem(int interfaceId, const std::string& pattern) override;
    std::vector<std::string> readMaterialItems(int interfaceId) override;
    void readAll(std::vector<InterfaceMaterialXref>& rows) override;
};

// Table ozt_interface_material_xref; a search without answer is logged.
class MsSqlInterfaceMaterialXrefDAO : public InterfaceMaterialXrefDAO
{
public:
    explicit MsSqlInterfaceMaterialXrefDAO(const std::string& poolName);
    void create(const std::vector<InterfaceMaterialXref>& rows) override;
    std::string findMaterialItem(int interfaceId, const std::string& pattern) override;
    std::vector<std::string> readMaterialItems(int interfaceId) override;
    void readAll(std::vector<InterfaceMaterialXref>& rows) override;

private:
    Logger m_logger{"morvane.data.mssqlinterfacematerialxrefdao"};
};

// Table "interfaces" (parameters "interface", "material") of "interface-xref.xml" in the pool's
// folder.
class XmlInterfaceMaterialXrefDAO : public InterfaceMaterialXrefDAO, public XmlCaseMixin
{
public:
    XmlInterfaceMaterialXrefDAO(const std::string& poolName, const std::string& folder);
    void create(const std::vector<InterfaceMaterialXref>& rows) override;
    std::string findMaterialItem(int interfaceId, const std::string& pattern) override;
    std::vector<std::string> readMaterialItems(int interfaceId) override;
    void readAll(std::vector<InterfaceMaterialXref>& rows) override;

    std::string getFilePath() const;

private:
    std::string m_folder;
    Logger m_logger{"morvane.data.xmlinterfacematerialxrefdao"};
};

// The same on the enciphered "interface-xref.qmf".
class QmfInterfaceMaterialXrefDAO : public XmlInterfaceMaterialXrefDAO
{
public:
    QmfInterfaceMaterialXrefDAO(const std::string& poolName, const std::string& folder);
};

} // namespace KTV
