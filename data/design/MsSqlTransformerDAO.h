#pragma once
// SQL Server back end of the placement transforms (table "ozt_transformer").

#include "data/design/TransformerDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Every create appends a numbered row (seq computed and row inserted in one transaction);
// update rewrites the newest row.
class MsSqlTransformerDAO : public TransformerDAO
{
public:
    explicit MsSqlTransformerDAO(const std::string& poolName);
    ~MsSqlTransformerDAO() override;

    int create(int caseNumber, int toothNumber, const Transformer& transform, const std::string& operation,
               const std::string& status) override;
    bool destroy(int caseNumber, int toothNumber) override;
    void destroyHistory(int caseNumber) override;
    bool update(int caseNumber, int toothNumber, const Transformer& transform, bool createIndex) override;
    bool updateStatus(int caseNumber, int toothNumber, int seq, const std::string& status) override;
    void readRows(int caseNumber, int toothNumber, const std::string* status,
                  std::vector<TransformerRow>& rows, const int* seq) override;
    Transformer read(int caseNumber, int toothNumber, const std::string* status, const int* seq) override;
    int maxSeq(int caseNumber, int toothNumber) override;

private:
    int caseToothId(int caseNumber, int toothNumber, bool mayCreate) const;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
