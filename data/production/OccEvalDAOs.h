#pragma once
// The back ends of the occlusal evaluations.

#include "data/files/XmlCaseMixin.h"
#include "data/production/OccEvalDAO.h"
#include "services/Logger.h"

namespace KTV
{

// Stores nothing; reads leave their output alone and create answers true.
class MockOccEvalDAO : public OccEvalDAO
{
public:
    MockOccEvalDAO();
    void readAll(int orderNumber, std::vector<OccEvalRecord>& records) override;
    bool create(const OccEvalRecord& record) override;
    void update(int orderNumber, int decision, const std::string& comments) override;
    void read(int orderNumber, OccEvalRecord& record) override;
};

// The file pools keep no evaluations: every operation succeeds without touching a file.
class XmlOccEvalDAO : public OccEvalDAO, public XmlCaseMixin
{
public:
    explicit XmlOccEvalDAO(const std::string& poolName);
    void readAll(int orderNumber, std::vector<OccEvalRecord>& records) override;
    bool create(const OccEvalRecord& record) override;
    void update(int orderNumber, int decision, const std::string& comments) override;
    void read(int orderNumber, OccEvalRecord& record) override;
};

class QmfOccEvalDAO : public XmlOccEvalDAO
{
public:
    explicit QmfOccEvalDAO(const std::string& poolName);
};

// Tables ozt_occ_evals and ozt_occ_override_reasons.
class MsSqlOccEvalDAO : public OccEvalDAO
{
public:
    explicit MsSqlOccEvalDAO(const std::string& poolName);
    void readAll(int orderNumber, std::vector<OccEvalRecord>& records) override;
    bool create(const OccEvalRecord& record) override;
    void update(int orderNumber, int decision, const std::string& comments) override;
    void read(int orderNumber, OccEvalRecord& record) override;

private:
    // The id of the order's newest evaluation, 0 when it has none.
    int newestId(int orderNumber);
    Logger m_logger{"morvane.data.mssqloccevaldao"};
};

} // namespace KTV
