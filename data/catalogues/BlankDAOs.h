#pragma once
// The back ends of the milling blank catalogue.

#include "data/catalogues/BlankDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/files/XmlRecord.h"
#include "services/Logger.h"

#include <vector>

namespace KTV
{

// Knows blank 9 (15 x 11 mm, "AB3-1") by id, and the same sizes under id 1 for "BLN-0009".
class MockBlankDAO : public BlankDAO
{
public:
    MockBlankDAO();
    Blank findBlank(int blankId) override;
    Blank readBlank(const std::string& item) override;
};

// Table ozt_blanks.
class MsSqlBlankDAO : public BlankDAO
{
public:
    explicit MsSqlBlankDAO(const std::string& poolName);
    Blank findBlank(int blankId) override;
    Blank readBlank(const std::string& item) override;
    // Appends every blank in row order.
    virtual void readAll(std::vector<Blank>& blanks);

private:
    Blank readOne(const std::string& statementName, int blankId, const std::string& item);
    Logger m_logger{"morvane.data.mssqlblankdao"};
};

// Records "ozt_blanks" of the tooth 2147483647 in "blanks.xml" of the pool's folder (parameters
// Uf_blank_id, Uf_dia, Uf_height, Uf_number, Uf_item). Ids are compared as decimal text.
class XmlBlankDAO : public BlankDAO, public XmlCaseMixin
{
public:
    explicit XmlBlankDAO(const std::string& poolName, const std::string& folder);
    Blank findBlank(int blankId) override;
    Blank readBlank(const std::string& item) override;
    // Adds the blanks and saves; true in every case (a failed save is logged).
    virtual bool create(const std::vector<Blank>& blanks);
    virtual void readAll(std::vector<Blank>& blanks);

    std::string getFilePath() const;

private:
    // The blank records of the file; false (logged) when it cannot be loaded or an unexpected
    // error occurs; a standard exception becomes BlankDAOSysException.
    bool loadRecords(const char* unexpectedText, std::vector<XmlRecord>& records);

    Logger m_logger{"morvane.data.xmlblankdao"};
};

// The same on the enciphered "blanks.qmf".
class QmfBlankDAO : public XmlBlankDAO
{
public:
    QmfBlankDAO(const std::string& poolName, const std::string& folder);
};

} // namespace KTV
