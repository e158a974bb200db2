#pragma once
// Data access interface of the placement transforms of a case's components.

#include "data/access/DAO.h"
#include "geometry/transforms/Transformer.h"

#include <string>
#include <vector>

namespace KTV
{

// One stored transform of a case tooth as the list operations give it.
struct TransformerRow
{
    Transformer transform;
    int caseNumber = -1;
    int toothNumber = -1;
    int seq = -1;
    std::string operation;
    std::string status;
    std::string version;
};

// One case tooth's new transform of a batch (createAll).
struct TransformerEntry
{
    int toothNumber = -1;
    Transformer transform;
};

// The 4 x 4 transform of each component relative to its parent, per case tooth: SQL Server keeps
// every save as a numbered row, the case files keep one record per tooth. The all-zero transform
// stands for "none". Made by TransformerDAOFactory; owned by the caller. Errors are thrown as
// TransformerDAOSysException.
class TransformerDAO : public DAO
{
public:
    using DAO::DAO;
    ~TransformerDAO() override;

    // The case-tooth id when the transform was stored, else -1.
    virtual int create(int caseNumber, int toothNumber, const Transformer& transform,
                       const std::string& operation = std::string(),
                       const std::string& status = std::string()) = 0;
    // Stores the entries of one case as one unit, each as the case tooth's newest transform with the
    // operation and status texts: true when all were stored, false when none was (every case tooth
    // must exist; SQL Server rolls the rows back, the case files are written once).
    virtual bool createAll(int caseNumber, const std::vector<TransformerEntry>& entries,
                           const std::string& operation, const std::string& status) = 0;
    // True when nothing of the case tooth is left.
    virtual bool destroy(int caseNumber, int toothNumber) = 0;
    // Shrinks every case tooth of the case to its first row and its rows without operation text.
    virtual void destroyHistory(int caseNumber) = 0;
    // Rewrites the newest transform; createIndex makes a missing case-tooth entry first.
    virtual bool update(int caseNumber, int toothNumber, const Transformer& transform, bool createIndex) = 0;
    virtual bool updateStatus(int caseNumber, int toothNumber, int seq, const std::string& status) = 0;
    // The rows in ascending seq; a status filter (when given) keeps rows of exactly that status, a
    // seq (when given) selects one row.
    virtual void readRows(int caseNumber, int toothNumber, const std::string* status,
                          std::vector<TransformerRow>& rows, const int* seq) = 0;
    // The newest transform passing the filters; all zero when none.
    virtual Transformer read(int caseNumber, int toothNumber, const std::string* status = nullptr,
                             const int* seq = nullptr) = 0;
    // The transforms of teeth 1-32, 100-102, 201-232 and 301-332 that are not all zero, in that order.
    void readAll(int caseNumber, std::vector<TransformerRow>& rows);
    // The highest seq of the case tooth, -1 when none.
    virtual int maxSeq(int caseNumber, int toothNumber) = 0;
};

} // namespace KTV
