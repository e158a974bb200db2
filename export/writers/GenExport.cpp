#include "export/writers/GenExport.h"

namespace KTV
{

std::string makeExportName(int, int, const std::string&, const std::string&)
{
    return KTV_PENDING();
}

std::string makeCaseToothName(int, int)
{
    return KTV_PENDING();
}

std::string getExportTypeName(int)
{
    return KTV_PENDING();
}

int normalizeExportType(int)
{
    return KTV_PENDING();
}

std::string getExportResultText(int)
{
    return KTV_PENDING();
}

} // namespace KTV
