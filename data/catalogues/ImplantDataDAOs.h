#pragma once
// The back ends of the implant catalogue.

#include "data/catalogues/ImplantDataDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "services/Logger.h"

namespace KTV
{

// Knows implant 4, "3i  4mm", by id and by its parts "3i", "", "4.0"; stores nothing.
class MockImplantDataDAO : public ImplantDataDAO
{
public:
    MockImplantDataDAO();
    void create(const std::vector<ImplantData>& implants) override;
    ImplantData find(const std::string& manufacturer, const std::string& system,
                     const std::string& diameter) override;
    ImplantData readByDescription(const std::string& description) override;
    ImplantData read(int implantId) override;
    void readAll(std::vector<ImplantData>& implants) override;
};

// Table ozt_implants; create stores nothing.
class MsSqlImplantDataDAO : public ImplantDataDAO
{
public:
    explicit MsSqlImplantDataDAO(const std::string& poolName);
    void create(const std::vector<ImplantData>& implants) override;
    // The description's row; the given parts are put into the result even when none is found.
    ImplantData find(const std::string& manufacturer, const std::string& system,
                     const std::string& diameter) override;
    ImplantData readByDescription(const std::string& description) override;
    ImplantData read(int implantId) override;
    void readAll(std::vector<ImplantData>& implants) override;

private:
    Logger m_logger{"morvane.data.mssqlimplantdatadao"};
};

// Table "implants" (parameters "id", "description", "diameter") of "implants.xml" in a folder;
// read by id and readAll find nothing in this form.
class XmlImplantDataDAO : public ImplantDataDAO, public XmlCaseMixin
{
public:
    explicit XmlImplantDataDAO(const std::string& folder);
    // Appends the implants and saves; the diameter is stored up to its first "/".
    void create(const std::vector<ImplantData>& implants) override;
    ImplantData find(const std::string& manufacturer, const std::string& system,
                     const std::string& diameter) override;
    ImplantData readByDescription(const std::string& description) override;
    ImplantData read(int implantId) override;
    void readAll(std::vector<ImplantData>& implants) override;

    std::string getFilePath() const;

private:
    std::string m_folder;
    Logger m_logger{"morvane.data.xmlimplantdatadao"};
};

// The same on the enciphered "implants.qmf".
class QmfImplantDataDAO : public XmlImplantDataDAO
{
public:
    explicit QmfImplantDataDAO(const std::string& folder);
};

} // namespace KTV
