/*
 * Passes both conversions to the kvt codec; the one-argument fromXmlText first measures its
 * null-terminated text, and null gives an empty string.
 */
#include "data/files/XmlText.h"

#include "kvtutility/Utf8Codec.h"

namespace KTV::detail
{

std::u16string toXmlText(const std::string& text)
{
    return kvt::Utf8ToUtf16(text);
}

std::string fromXmlText(const XMLCh* text, size_t length)
{
    return kvt::Utf16ToUtf8(text, length);
}

std::string fromXmlText(const XMLCh* text)
{
    if (!text)
        return {};
    size_t length = 0;
    while (text[length])
        ++length;
    return fromXmlText(text, length);
}

} // namespace KTV::detail
