#pragma once
// The back ends of the screw catalogue and of the interface-screw cross-reference.

#include "data/catalogues/InterfaceScrewXrefDAO.h"
#include "data/catalogues/ScrewDataDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "services/Logger.h"

#include <string>

namespace KTV
{

// Knows screw 644; stores nothing.
class MockScrewDataDAO : public ScrewDataDAO
{
public:
    MockScrewDataDAO();
    bool create(const std::vector<ScrewData>& screws) override;
    ScrewData read(int screwId) override;
    void readAll(std::vector<ScrewData>& screws) override;
};

// Table ozt_screws; create stores nothing and answers false.
class MsSqlScrewDataDAO : public ScrewDataDAO
{
public:
    explicit MsSqlScrewDataDAO(const std::string& poolName);
    bool create(const std::vector<ScrewData>& screws) override;
    ScrewData read(int screwId) override;
    void readAll(std::vector<ScrewData>& screws) override;

private:
    Logger m_logger{"morvane.data.mssqlscrewdatadao"};
};

// Table "screws" (parameters "id", "height", "dia", "chamfer_height", "chamfer_angle") of
// "screws.xml" in the pool's folder; readAll finds nothing in this form.
class XmlScrewDataDAO : public ScrewDataDAO, public XmlCaseMixin
{
public:
    XmlScrewDataDAO(const std::string& poolName, const std::string& folder);
    // Adds the screws and saves; true even when saving failed (logged).
    bool create(const std::vector<ScrewData>& screws) override;
    ScrewData read(int screwId) override;
    void readAll(std::vector<ScrewData>& screws) override;

    std::string getFilePath() const;

private:
    std::string m_folder;
    Logger m_logger{"morvane.data.xmlscrewdatadao"};
};

// The same on the enciphered "screws.qmf".
class QmfScrewDataDAO : public XmlScrewDataDAO
{
public:
    QmfScrewDataDAO(const std::string& poolName, const std::string& folder);
};

// Interface 4 has screw 644.
class MockInterfaceScrewXrefDAO : public InterfaceScrewXrefDAO
{
public:
    MockInterfaceScrewXrefDAO();
    int read(int interfaceId) override;
};

// Table ozt_interface_screw_xref: the last of the interface's rows flagged default.
class MsSqlInterfaceScrewXrefDAO : public InterfaceScrewXrefDAO
{
public:
    explicit MsSqlInterfaceScrewXrefDAO(const std::string& poolName);
    int read(int interfaceId) override;

private:
    Logger m_logger{"morvane.data.mssqlinterfacescrewxrefdao"};
};

// Records "ozt_interface_screw_xref" of the tooth 2147483647 in "interfacescrewxref.xml": the
// interface's only record, -1 when it has none or several.
class XmlInterfaceScrewXrefDAO : public InterfaceScrewXrefDAO, public XmlCaseMixin
{
public:
    XmlInterfaceScrewXrefDAO(const std::string& poolName, const std::string& folder);
    int read(int interfaceId) override;

    std::string getFilePath() const;

private:
    Logger m_logger{"morvane.data.xmlinterfacescrewxrefdao"};
};

// The same on the enciphered "interfacescrewxref.qmf".
class QmfInterfaceScrewXrefDAO : public XmlInterfaceScrewXrefDAO
{
public:
    QmfInterfaceScrewXrefDAO(const std::string& poolName, const std::string& folder);
};

} // namespace KTV
