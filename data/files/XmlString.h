#pragma once
// A text held both as UTF-8 and as the XML library's 16-bit text.

#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace KTV
{

// Names and values handed to the DOM are built from either form and read in either form.
// Owns both texts; not copyable.
class XmlString
{
public:
    explicit XmlString(const char* text);
    explicit XmlString(const std::string& text);
    explicit XmlString(const XMLCh* text);
    // Takes the text itself when adopt is set (released through the XML library), else copies it.
    XmlString(XMLCh* text, bool adopt);
    ~XmlString();

    XmlString(const XmlString&) = delete;
    XmlString& operator=(const XmlString&) = delete;

    const char* narrow() const { return m_narrow.c_str(); }
    const XMLCh* wide() const { return m_wide.c_str(); }

private:
    std::string m_narrow;
    std::u16string m_wide;
};

} // namespace KTV
