#pragma once
// The back ends of the placement transforms.

#include "data/design/TransformerDAO.h"
#include "data/files/XmlCaseMixin.h"

#include <memory>

namespace KTV
{

class Logger;

// Case-file back end of the placement transforms (one RECORD "ozt_transformer" per tooth).
// Keeps one transform per tooth (Uf_seq 0) in the case's XML file (QmfTransformerDAO: the
// enciphered file); no history, status or operation. A create or update whose file cannot be
// saved fails. Errors inside an operation are thrown as TransformerDAOSysException.
class XmlTransformerDAO : public TransformerDAO, public XmlCaseMixin
{
public:
    explicit XmlTransformerDAO(const std::string& poolName);
    ~XmlTransformerDAO() override;

    // -1 when the tooth has a transform already.
    int create(int caseNumber, int toothNumber, const Transformer& transform, const std::string& operation,
               const std::string& status) override;
    // A tooth's transform is replaced (the files keep one per tooth); one file write for all.
    bool createAll(int caseNumber, const std::vector<TransformerEntry>& entries, const std::string& operation,
                   const std::string& status) override;
    bool destroy(int caseNumber, int toothNumber) override;
    // Nothing: the files keep no history.
    void destroyHistory(int caseNumber) override;
    // createIndex is not used: the file back ends never make case-tooth entries here.
    bool update(int caseNumber, int toothNumber, const Transformer& transform, bool createIndex) override;
    // Always false.
    bool updateStatus(int caseNumber, int toothNumber, int seq, const std::string& status) override;
    // Leaves the rows as they are.
    void readRows(int caseNumber, int toothNumber, const std::string* status,
                  std::vector<TransformerRow>& rows, const int* seq) override;
    // The tooth's transform; the filters are not used.
    Transformer read(int caseNumber, int toothNumber, const std::string* status, const int* seq) override;
    // Always -1.
    int maxSeq(int caseNumber, int toothNumber) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Enciphered case-file back end of the placement transforms.
// XmlTransformerDAO on the case's ".qmf" file.
class QmfTransformerDAO : public XmlTransformerDAO
{
public:
    explicit QmfTransformerDAO(const std::string& poolName) : XmlTransformerDAO(poolName)
    {
        setEnciphered(true);
    }
};

// SQL Server back end of the placement transforms (table "ozt_transformer").
// Every create appends a numbered row (seq computed and row inserted in one transaction);
// update rewrites the newest row.
class MsSqlTransformerDAO : public TransformerDAO
{
public:
    explicit MsSqlTransformerDAO(const std::string& poolName);
    ~MsSqlTransformerDAO() override;

    int create(int caseNumber, int toothNumber, const Transformer& transform, const std::string& operation,
               const std::string& status) override;
    // One transaction on one connection: a numbered row per entry, all or none.
    bool createAll(int caseNumber, const std::vector<TransformerEntry>& entries, const std::string& operation,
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
