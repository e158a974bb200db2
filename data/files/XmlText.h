#pragma once
// UTF-8 text to the XML library's 16-bit text and back.

#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace KTV::detail
{

// Invalid UTF-8 bytes and lone surrogates become U+FFFD.
std::u16string toXmlText(const std::string& text);
std::string fromXmlText(const XMLCh* text);
std::string fromXmlText(const XMLCh* text, size_t length);

} // namespace KTV::detail
