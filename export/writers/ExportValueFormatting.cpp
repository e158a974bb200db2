#include "export/writers/ExportValueFormatting.h"

#include "services/Pending.h"

namespace KTV
{

void writeXmlElement(std::ostream&, std::string, int, std::string)
{
    KTV_PENDING();
}

void writeXmlElement(std::ostream&, std::string, double, std::string)
{
    KTV_PENDING();
}

void writeXmlElement(std::ostream&, std::string, const std::string&, std::string)
{
    KTV_PENDING();
}

void writeXmlElement(std::ostream&, std::string, bool, std::string)
{
    KTV_PENDING();
}

void writeXmlTag(std::ostream&, const std::string&, const std::string&)
{
    KTV_PENDING();
}

std::string stripShadePrefix(const std::string&)
{
    return KTV_PENDING();
}

std::string mapZirconiaShade(const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
