#pragma once
// The back ends of the inspection criteria catalogue.

#include "data/files/XmlCaseMixin.h"
#include "data/inspection/InspectionCriteriaDAO.h"
#include "services/Logger.h"

#include <string>

namespace KTV
{

// Adds nothing and reports success.
class MockInspectionCriteriaDAO : public InspectionCriteriaDAO
{
public:
    MockInspectionCriteriaDAO();
    bool read(InspectionCriteria& criteria) override;
};

// Table ozt_inspection_criteria in item order; false without a connection.
class MsSqlInspectionCriteriaDAO : public InspectionCriteriaDAO
{
public:
    explicit MsSqlInspectionCriteriaDAO(const std::string& poolName);
    bool read(InspectionCriteria& criteria) override;

private:
    Logger m_logger{"morvane.data.mssqlinspectioncriteriadao"};
};

// Records "ozt_inspection_criteria" of the tooth 2147483647 in "inspectioncriteria.xml" of the
// pool's folder, with parameters named like the table's columns.
class XmlInspectionCriteriaDAO : public InspectionCriteriaDAO, public XmlCaseMixin
{
public:
    XmlInspectionCriteriaDAO(const std::string& poolName, const std::string& folder);
    bool read(InspectionCriteria& criteria) override;

    std::string getFilePath() const;

private:
    Logger m_logger{"morvane.data.xmlinspectioncriteriadao"};
};

// The same on the enciphered "inspectioncriteria.qmf".
class QmfInspectionCriteriaDAO : public XmlInspectionCriteriaDAO
{
public:
    QmfInspectionCriteriaDAO(const std::string& poolName, const std::string& folder);
};

} // namespace KTV
