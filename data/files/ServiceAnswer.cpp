/*
 * Reads the messages out of a web service's XML answer. One pass over the root's element children
 * prints warnings as they come and stops at the first error, whose text becomes the result;
 * directTextOf supplies the message text for both.
 */
#include "data/files/ServiceAnswer.h"

#include "data/files/XmlText.h"
#include "services/ConsoleLine.h"

#include <xercesc/dom/DOM.hpp>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{

// Text inside nested elements is left out: "a<b>x</b>c" gives "ac".
std::string directTextOf(const DOMElement& element)
{
    std::string text;
    for (const DOMNode* child = element.getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::TEXT_NODE || child->getNodeType() == DOMNode::CDATA_SECTION_NODE)
            text += detail::fromXmlText(child->getNodeValue());
    return text;
}

std::string serviceAnswerError(const DOMElement& root, const std::string& service)
{
    for (const DOMElement* child = root.getFirstElementChild(); child; child = child->getNextElementSibling())
    {
        // Tag names are compared exactly, including case; other elements are skipped.
        const bool warning = XMLString::equals(child->getTagName(), u"warning");
        if (!warning && !XMLString::equals(child->getTagName(), u"error"))
            continue;
        // A missing attribute reads as an empty string and so falls into the usage kind below.
        const std::string type = detail::fromXmlText(child->getAttribute(u"type"));
        const std::string message = directTextOf(*child);
        if (warning)
        {
            if (type == "protocol")
                writeConsoleLine(service + " protocol warning: " + message);
            else if (type == "deprecated")
                writeConsoleLine(service + " deprecated API warning: " + message);
            else
                writeConsoleLine(service + " usage warning: " + message);
            continue;
        }
        if (type == "protocol")
            return service + " protocol error: " + message;
        if (type == "server")
            return service + " server error: " + message;
        // Even an error without text gives a non-empty result, so an empty return can only mean
        // that no error was found. For service "Orders", type "server" and text "full" the result
        // would be "Orders server error: full".
        return service + " usage error: " + message;
    }
    return std::string();
}

} // namespace KTV
