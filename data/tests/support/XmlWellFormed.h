#pragma once
// Well-formedness check of written XML through the system's XML library (test helper).

#include "data/files/XmlPlatform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <string>

namespace KTV::test
{

// True when Xerces parses the text as well-formed XML.
inline bool parsesAsXml(const std::string& text)
{
    startXmlPlatform();
    xercesc::XercesDOMParser parser;
    xercesc::HandlerBase handler;
    parser.setErrorHandler(&handler);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "written");
    try
    {
        parser.parse(source);
    }
    catch (...)
    {
        return false;
    }
    return parser.getErrorCount() == 0;
}

} // namespace KTV::test
