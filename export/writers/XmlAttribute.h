#pragma once
// A name and value pair of an XML element.

#include <string>
#include <vector>

namespace KTV
{

// The value of a number is its decimal text.
class XmlAttribute
{
public:
    XmlAttribute(const std::string& name, const std::string& value);
    XmlAttribute(const std::string& name, const char* value);
    XmlAttribute(const std::string& name, int value);

    std::string name;
    std::string value;
};

// One element on one line, ending in a line end: "<tag name="value" …>content</tag>", attributes
// in order, those with an empty value left out, values escaped; without any "<tag>content</tag>".
// The content is written as given (it may hold elements).
std::string writeXmlElement(const std::string& tag, const std::string& content,
                            const std::vector<XmlAttribute>& attributes);

} // namespace KTV
