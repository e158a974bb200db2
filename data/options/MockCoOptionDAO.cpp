/*
 * Makes up order options from the case number and tooth. The text reads convert the number and go
 * on to the int reads, and the whole-case read gathers the tooth reads of those teeth the
 * registered check accepts. That check is one function shared by all objects and guarded by a
 * mutex.
 */
#include "data/options/CoOptionDAOs.h"

#include "data/options/TqdCoOption.h"
#include "services/Conversions.h"

#include <mutex>

namespace KTV
{

namespace
{
std::mutex checkMutex;
// Built on first use, so a check can be registered while other static objects are still being set
// up. It returns a reference, so callers hold checkMutex while they use it.
MockCoOptionDAO::ExportValuesCheck& exportValuesCheck()
{
    static MockCoOptionDAO::ExportValuesCheck check;
    return check;
}
} // namespace

MockCoOptionDAO::MockCoOptionDAO(const std::string& poolName) : CoOptionDAO(poolName) {}
MockCoOptionDAO::~MockCoOptionDAO() = default;

void MockCoOptionDAO::setExportValuesCheck(ExportValuesCheck check)
{
    std::lock_guard<std::mutex> lock(checkMutex);
    exportValuesCheck() = std::move(check);
}

bool MockCoOptionDAO::create(const CoOptionList&)
{
    return false;
}
bool MockCoOptionDAO::create(CoOptionPtr)
{
    return false;
}

CoOptionList MockCoOptionDAO::read(int caseNumber, int tooth)
{
    CoOptionList options;
    if (tooth >= 1 && tooth <= 32)
        options.push_back(std::make_shared<TqdCoOption>(intToString(caseNumber), tooth, "IMPLANT", "1"));
    return options;
}

CoOptionList MockCoOptionDAO::read(const std::string& orderNumber, int tooth)
{
    return read(toInt(orderNumber), tooth);
}

CoOptionList MockCoOptionDAO::read(const std::string& orderNumber)
{
    return read(toInt(orderNumber));
}

CoOptionList MockCoOptionDAO::read(int caseNumber)
{
    ExportValuesCheck check;
    {
        std::lock_guard<std::mutex> lock(checkMutex);
        // The check is copied under the lock and called after its release, so a slow check blocks
        // nobody and one that registers another check cannot deadlock.
        check = exportValuesCheck();
    }
    CoOptionList options;
    if (!check)
        return options;
    for (int tooth = 1; tooth <= 32; ++tooth)
        if (check(caseNumber, tooth))
        {
            CoOptionList more = read(caseNumber, tooth);
            options.insert(options.end(), more.begin(), more.end());
        }
    return options;
}

CoOptionPtr MockCoOptionDAO::read(const std::string&, int, const std::string&)
{
    // Not null, whatever is asked for.
    return std::make_shared<CoOption>();
}

bool MockCoOptionDAO::update(CoOptionPtr)
{
    return false;
}
int MockCoOptionDAO::destroy(const std::string&)
{
    return 0;
}
int MockCoOptionDAO::destroy(const std::string&, int, const std::string&)
{
    return 0;
}

} // namespace KTV
