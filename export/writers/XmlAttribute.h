#pragma once
// A name and value pair of an XML element.

#include <string>
#include <vector>

namespace KTV
{

// The value of a number is formatted by a default output string stream.
class XmlAttribute
{
public:
    XmlAttribute(const std::string& name, const std::string& value);
    XmlAttribute(const std::string& name, const char* value);
    XmlAttribute(const std::string& name, int value);

    std::string name;
    std::string value;
};

// One element on one line, ending in a line end; attributes with an empty value are left out.
std::string writeXmlElement(const std::string& tag, const std::string& content,
                            const std::vector<XmlAttribute>& attributes);

} // namespace KTV
