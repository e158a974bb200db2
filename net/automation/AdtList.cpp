/*
 * Joins numbered settings into one comma-separated text: the lines "a,", "b" and "c" give "a,b,c".
 * An empty line before the last one still adds its comma.
 */
#include "automation/AdtList.h"

#include "services/Config.h"

#include <stdexcept>

namespace KTV
{

std::string readAdtList()
{
    const int count = Config::getInt("NoteReader", "AdtListRecords");
    if (count < 1)
        throw std::runtime_error("NoteReader*AdtListRecords must be at least 1, is " + std::to_string(count));
    std::string list;
    for (int i = 1; i <= count; ++i)
    {
        const std::string line = Config::getString("NoteReader", "AdtList" + std::to_string(i));
        list += line;
        if (i < count && (line.empty() || line.back() != ','))
            list += ",";
    }
    return list;
}

} // namespace KTV
