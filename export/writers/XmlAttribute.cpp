/*
 * Builds the text of one XML element: attributes hold their values as plain text, and escaping
 * happens when the element is written.
 */
#include "export/writers/XmlAttribute.h"

#include "services/Conversions.h"

namespace KTV
{

XmlAttribute::XmlAttribute(const std::string& name, const std::string& value) : name(name), value(value) {}

// A null pointer becomes an empty value, so writeXmlElement leaves the attribute out.
XmlAttribute::XmlAttribute(const std::string& name, const char* value) : name(name), value(value ? value : "")
{
}

XmlAttribute::XmlAttribute(const std::string& name, int value) : name(name), value(intToString(value)) {}

std::string writeXmlElement(const std::string& tag, const std::string& content,
                            const std::vector<XmlAttribute>& attributes)
{
    std::string text = "<" + tag;
    for (const XmlAttribute& attribute : attributes)
        if (!attribute.value.empty())
            text += " " + attribute.name + "=\"" + escapeXml(attribute.value) + "\"";
    return text + ">" + content + "</" + tag + ">\n";
}

} // namespace KTV
