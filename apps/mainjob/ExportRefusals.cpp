/*
 * Cuts the refusal prefix off the log lines it collects and joins them to the reason of a failed
 * export.
 */
#include "apps/mainjob/ExportRefusals.h"

namespace KTV::mainjob
{

namespace
{
const std::string kRefusalPrefix = "Refusing to write ";
}

ExportRefusals::ExportRefusals() : m_log({kRefusalPrefix}) {}

std::vector<std::string> ExportRefusals::take()
{
    std::vector<std::string> refusals = m_log.take();
    // The cut goes by length alone, so it relies on m_log collecting only lines that begin with
    // the prefix.
    for (std::string& line : refusals)
        line.erase(0, kRefusalPrefix.size());
    return refusals;
}

std::string withRefusals(const std::string& reason, const std::vector<std::string>& refusals)
{
    std::string text = reason;
    for (std::size_t k = 0; k < refusals.size(); ++k)
        text += (k == 0 ? ": " : "; ") + refusals[k];
    return text;
}

} // namespace KTV::mainjob
