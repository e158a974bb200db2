/*
 * Derives revision letters from a tooth's stored exports. The two letter functions read through
 * storedExports and lastPosted, which rely on the read returning records oldest first. Without a
 * data access object they throw, while isFirstRevisionOnly logs and answers false.
 */
#include "automation/ExportRevisions.h"

#include "data/ExportValueDAOFactory.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{
const char* const noStore = "Unable to connect to ExportValue database/table.";

std::unique_ptr<ExportValueDAO> exportValues()
{
    return std::unique_ptr<ExportValueDAO>(ExportValueDAOFactory::getDAO(""));
}

ExportValueList storedExports(int caseNumber, int toothNumber)
{
    std::unique_ptr<ExportValueDAO> dao = exportValues();
    if (!dao)
        throw std::runtime_error(noStore);
    return dao->read(caseNumber, toothNumber, -1);
}

std::string lastPosted(const ExportValueList& records)
{
    std::string posted;
    // No early exit: a later posted record overwrites an earlier one, so the last one counts.
    for (const ExportValue& record : records)
        if (record.getFilePosted())
            posted = record.getRevision();
    return posted;
}
} // namespace

std::string latestPostedRevision(int caseNumber, int toothNumber)
{
    return lastPosted(storedExports(caseNumber, toothNumber));
}

std::string nextExportRevision(int caseNumber, int toothNumber)
{
    const ExportValueList records = storedExports(caseNumber, toothNumber);
    if (records.empty())
        return "a";
    const std::string posted = lastPosted(records);
    const std::string last = records.back().getRevision();
    if (!posted.empty())
    {
        // Posted "b" with last stored "b" gives "c"; with last stored "d" it gives "d", since that
        // letter is already in use. After "z" the result stays "z". Only the first character of a
        // revision is considered.
        const char next = std::min<char>(static_cast<char>(posted[0] + 1), 'z');
        return std::string(1, last.empty() ? next : std::max(next, last[0]));
    }
    return last.empty() ? "a" : last;
}

bool isFirstRevisionOnly(int caseNumber, const std::vector<int>& teeth)
{
    std::unique_ptr<ExportValueDAO> dao = exportValues();
    if (!dao)
    {
        Logger("morvane.automation.exportrevisions").error(noStore);
        return false;
    }
    // The first record that breaks the rule ends the search, so the remaining teeth are not read.
    for (int tooth : teeth)
        for (const ExportValue& record : dao->read(caseNumber, tooth, -1))
            if (record.getRevision() != "a" || record.getFilePosted())
                return false;
    return true;
}

} // namespace KTV
