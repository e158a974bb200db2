/*
 * Builds query URLs and converts element text into C++ values. Both add forms end in addEncoded,
 * so the separators are handled in one place, and the conversions all start from contentOf.
 */
#include "tqd/TqdQueryFrame.h"

#include "data/files/XmlText.h"
#include "services/Conversions.h"
#include "tqd/TqdClient.h"

#include <cstdlib>

namespace KTV
{
namespace tqd
{

std::string percentEncode(const std::string& text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // char may be signed, and a negative value would give a negative index into hex. Byte 0xE9
        // becomes 233, whose halves 14 and 9 give "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~')
            out += c;
        else
        {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

QueryUrl::QueryUrl(const std::string& serviceUrl, const char* operation)
    : m_text(serviceUrl + "/" + operation)
{
}

QueryUrl& QueryUrl::add(const char* name, int value)
{
    return addEncoded(name, std::to_string(value));
}

QueryUrl& QueryUrl::add(const char* name, const std::string& value)
{
    return addEncoded(name, percentEncode(value));
}

QueryUrl& QueryUrl::addEncoded(const char* name, const std::string& value)
{
    // Parameter names are not encoded, so they must be plain URL text.
    m_text += m_first ? '?' : '&';
    m_first = false;
    m_text += name;
    m_text += '=';
    m_text += value;
    return *this;
}

std::string contentOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    return detail::fromXmlText(element->getTextContent());
}

int intOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    // atoi reports no error: "12 mm" gives 12, and empty or non-numeric text gives 0.
    return std::atoi(contentOf(element).c_str());
}

double doubleOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    // atof expects the decimal sign of the current C locale.
    return std::atof(contentOf(element).c_str());
}

std::string textOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    return contentOf(element);
}

std::wstring wideOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    return toWide(contentOf(element).c_str());
}

bool flagOf(const XERCES_CPP_NAMESPACE::DOMElement* element)
{
    return toBool(contentOf(element));
}

} // namespace tqd
} // namespace KTV
