#pragma once
// The order item records of the case files: what the business- and design-options file back
// ends share.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CoItemDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// One record per order item under the TOOTH of its tooth. Reads take every record of the case
// file (or of one TOOTH) whatever its "co_num"; create and update find the case and tooth through
// the item's case-tooth id. A std::exception becomes CoItemDAOSysException ("XmlCase exception: "
// and its text); other failures are logged and answered with the result so far.
class XmlCaseCoItemDAO : public CoItemDAO, public XmlCaseMixin
{
public:
    ~XmlCaseCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;
    // Adds the item under the case and tooth of its case-tooth id; false when the id is unknown,
    // not every field was written or the file was not saved.
    virtual bool create(const CoItem& item);
    // Sets the quantities, order number, tooth, item code and manufacturing numbers of the item
    // records under that case tooth; false only when the id is unknown or the file does not load.
    virtual bool update(const CoItem& item);

protected:
    struct Family
    {
        const char* recordName;
        const char* className;
        const char* loggerName;
        bool hasQuickChangeVersion;
    };

    XmlCaseCoItemDAO(const std::string& poolName, Family family, std::string directory);

private:
    std::vector<CoItem> readRecords(int caseNumber, const int* tooth);
    [[noreturn]] void rethrow(const std::exception& e) const;

    Family m_family;
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
