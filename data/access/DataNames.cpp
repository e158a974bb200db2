#include "data/access/DataNames.h"

namespace KTV
{

int DataNames::scanTypeCode(const std::string& scanSource)
{
    int code = 1;
    for (const char* name : kScanSources)
    {
        if (scanSource == name)
            return code;
        ++code;
    }
    return 0;
}

std::string DataNames::caseFileName(int caseNumber, bool enciphered)
{
    return std::to_string(caseNumber) + "." + (enciphered ? kQmf : kXml);
}

} // namespace KTV
