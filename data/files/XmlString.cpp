/*
 * Each constructor builds both forms at once, so narrow and wide only hand out stored text; null
 * becomes empty.
 */
#include "data/files/XmlString.h"

#include "data/files/XmlText.h"

#include <xercesc/util/XMLString.hpp>

namespace KTV
{

// m_wide is built from m_narrow, so m_narrow must stay declared first.
XmlString::XmlString(const char* text) : m_narrow(text ? text : ""), m_wide(detail::toXmlText(m_narrow)) {}

XmlString::XmlString(const std::string& text) : m_narrow(text), m_wide(detail::toXmlText(text)) {}

XmlString::XmlString(const XMLCh* text) : m_narrow(detail::fromXmlText(text)), m_wide(text ? text : u"") {}

XmlString::XmlString(XMLCh* text, bool adopt) : m_narrow(detail::fromXmlText(text)), m_wide(text ? text : u"")
{
    // Both copies exist by now, so the text may go.
    if (adopt && text)
        XERCES_CPP_NAMESPACE::XMLString::release(&text);
}

XmlString::~XmlString() = default;

} // namespace KTV
