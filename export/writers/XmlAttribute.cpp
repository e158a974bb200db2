#include "export/writers/XmlAttribute.h"

#include "services/Pending.h"

namespace KTV
{

XmlAttribute::XmlAttribute(const std::string& name, const std::string& value) : name(name), value(value) {}

XmlAttribute::XmlAttribute(const std::string& name, const char* value) : name(name), value(value ? value : "")
{
}

XmlAttribute::XmlAttribute(const std::string&, int)
{
    KTV_PENDING();
}

std::string writeXmlElement(const std::string&, const std::string&, const std::vector<XmlAttribute>&)
{
    return KTV_PENDING();
}

} // namespace KTV
